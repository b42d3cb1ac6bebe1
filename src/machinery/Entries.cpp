#include "machinery/Entries.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/Cp437.hpp"
#include "platform/Numbers.hpp"

namespace opamp::machinery {

namespace {

Entry inRange(float value, const EntryRange& range) {
    if (!(value >= range.smallest && value <= range.largest)) return {range.outside, 0};
    return {EntryAction::Set, value};
}

}  // namespace

Entry resistorEntry(float kiloOhms, const EntryRange& range) {
    if (kiloOhms == 0) return {};
    // Exact in double, then rounded once: the same as a float product.
    return inRange(static_cast<float>(static_cast<double>(kiloOhms) * 1000.0), range);
}

Entry numberEntry(float number, const EntryRange& range) {
    if (number == 0) return {};
    return inRange(number, range);
}

namespace {

// µ as the keyboard delivers it, code page 437's 230.
constexpr char kMicro = '\xE6';

// The typed number with "." or "," as its decimal point, or nothing when
// the text is not one number.
std::optional<float> decimalNumber(std::string text) {
    std::replace(text.begin(), text.end(), ',', '.');
    if (text.empty() || text.find_first_not_of("0123456789.+-eE") != std::string::npos) return {};
    if (std::count(text.begin(), text.end(), '.') > 1) return {};
    if (text.find_first_of("0123456789") == std::string::npos) return {};
    return numberOf(text);
}

}  // namespace

Entry capacitorEntry(std::string_view text, const EntryRange& range) {
    if (text.empty()) return {};
    std::string typed;
    for (const char c : toCp437(text)) {
        if (c != ' ') typed += c;
    }
    if (!typed.empty() && (typed.back() == 'F' || typed.back() == 'f')) typed.pop_back();
    if (typed.empty()) return {EntryAction::Keep, 0};
    float single = 0;
    double unit = 0;
    switch (typed.back()) {
    case 'u':
    case kMicro:
        single = 1e-6F;
        unit = 1e-6;
        break;
    case 'n':
        single = 1e-9F;
        unit = 1e-9;
        break;
    default: return {EntryAction::Keep, 0};
    }
    typed.pop_back();
    const std::optional<float> number = decimalNumber(typed);
    if (!number) return {EntryAction::Keep, 0};
    const float farads = range.singlePrecisionUnit
                             ? *number * single
                             : static_cast<float>(static_cast<double>(*number) * unit);
    return inRange(farads, range);
}

}  // namespace opamp::machinery
