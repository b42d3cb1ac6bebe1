#include "backends/headless/Quoted.hpp"

#include <cstdio>
#include <utility>
#include <vector>

namespace opamp {
namespace {

// The length of the UTF-8 character at `pos` (a valid encoding of a code
// point at or above 0x80), or 0 when the bytes there are not one.
std::size_t utf8Length(std::string_view s, std::size_t pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(pos);
    std::size_t extra = 0;
    char32_t c = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        c = lead & 0x07;
    } else {
        return 0;
    }
    if (pos + extra >= s.size()) return 0;
    for (std::size_t i = 1; i <= extra; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) return 0;
        c = (c << 6) | (byte(pos + i) & 0x3F);
    }
    static constexpr char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
    if (c < minimum[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    // C1 control codes show as nothing: escape them like the C0 ones.
    if (c < 0xA0) return 0;
    return extra + 1;
}

// How the character at `pos` is shown, and how many bytes it takes.
std::pair<std::string, std::size_t> shownAt(std::string_view text, std::size_t pos) {
    const auto c = static_cast<unsigned char>(text[pos]);
    if (c >= 0x20 && c < 0x7F) {
        return {c == '\\' ? "\\\\" : c == '"' ? "\\\"" : std::string(1, static_cast<char>(c)), 1};
    }
    if (const std::size_t n = c >= 0x80 ? utf8Length(text, pos) : 0; n > 0) {
        return {std::string(text.substr(pos, n)), n};
    }
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02X", c);
    return {hex, 1};
}

}  // namespace

std::string quoted(std::string_view text) {
    std::string head;
    std::size_t pos = 0;
    while (pos < text.size() && head.size() < kQuoteLength / 2) {
        auto [shown, n] = shownAt(text, pos);
        head += shown;
        pos += n;
    }
    // The rest, when short enough, as it is; else its last part after a "…".
    std::size_t from = text.size() > pos + 4 * kQuoteLength ? text.size() - 4 * kQuoteLength : pos;
    for (int i = 0; i < 3 && from > pos && from < text.size() &&
                    (static_cast<unsigned char>(text[from]) & 0xC0) == 0x80;
         ++i) {
        --from;  // start on the first byte of a character
    }
    std::vector<std::string> rest;
    std::size_t restBytes = 0;
    for (std::size_t at = from; at < text.size();) {
        auto [shown, n] = shownAt(text, at);
        restBytes += shown.size();
        rest.push_back(std::move(shown));
        at += n;
    }
    std::string out = "\"" + head;
    if (from == pos && head.size() + restBytes <= kQuoteLength) {
        for (const std::string& r : rest) out += r;
        return out + "\"";
    }
    std::size_t first = 0;
    while (restBytes > kQuoteLength / 2) restBytes -= rest[first++].size();
    out += "\xE2\x80\xA6";  // …
    for (std::size_t i = first; i < rest.size(); ++i) out += rest[i];
    return out + "\"";
}

}  // namespace opamp
