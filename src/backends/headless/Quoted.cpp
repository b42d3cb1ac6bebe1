#include "backends/headless/Quoted.hpp"

#include <cstdio>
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

}  // namespace

std::string quoted(std::string_view text) {
    // Each character as it will be shown.
    std::vector<std::string> shown;
    for (std::size_t pos = 0; pos < text.size();) {
        const auto c = static_cast<unsigned char>(text[pos]);
        if (c >= 0x20 && c < 0x7F) {
            shown.emplace_back(c == '\\' ? "\\\\" : c == '"' ? "\\\"" : std::string(1, char(c)));
            ++pos;
        } else if (const std::size_t n = c >= 0x80 ? utf8Length(text, pos) : 0; n > 0) {
            shown.emplace_back(text.substr(pos, n));
            pos += n;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            shown.emplace_back(hex);
            ++pos;
        }
        // Enough for the start; the end is taken from the back below.
        if (shown.size() > kQuoteLength && pos < text.size()) {
            std::vector<std::string> tail;
            std::size_t back = text.size();
            // Walk back over whole characters for the end.
            while (tail.size() < kQuoteLength / 2 && back > pos) {
                std::size_t start = back - 1;
                while (start > pos && back - start < 4 &&
                       (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) {
                    --start;
                }
                std::string piece;
                const std::string part = quoted(text.substr(start, back - start));
                piece = part.substr(1, part.size() - 2);
                tail.insert(tail.begin(), piece);
                back = start;
            }
            std::string out = "\"";
            for (std::size_t i = 0; i < kQuoteLength / 2; ++i) out += shown[i];
            out += "\xE2\x80\xA6";  // …
            for (const std::string& t : tail) out += t;
            return out + "\"";
        }
    }
    std::string out = "\"";
    for (const std::string& s : shown) out += s;
    return out + "\"";
}

}  // namespace opamp
