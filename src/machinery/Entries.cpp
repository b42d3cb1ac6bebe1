#include "machinery/Entries.hpp"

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

Entry capacitorEntry(std::string_view text, const EntryRange& range) {
    if (text.empty()) return {};
    const float number = numberOf(text);
    float single = 0;
    double unit = 0;
    switch (text.back()) {
    case 'u':
        single = 1e-6F;
        unit = 1e-6;
        break;
    case 'n':
        single = 1e-9F;
        unit = 1e-9;
        break;
    default: return {EntryAction::Keep, 0};
    }
    const float farads = range.singlePrecisionUnit
                             ? number * single
                             : static_cast<float>(static_cast<double>(number) * unit);
    return inRange(farads, range);
}

}  // namespace opamp::machinery
