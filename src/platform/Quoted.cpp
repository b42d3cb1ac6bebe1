#include "platform/Quoted.hpp"

#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "platform/Cp437.hpp"

namespace opamp {
namespace {

// The length of the UTF-8 character at `pos` (a well-formed encoding of a
// code point at or above 0xA0), or 0 when the bytes there are not one. C1
// control codes show as nothing: they are escaped like the C0 ones.
std::size_t utf8Length(std::string_view s, std::size_t pos) {
    std::size_t end = pos;
    const std::optional<char32_t> c = decodeUtf8(s, end);
    return c && *c >= 0xA0 ? end - pos : 0;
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
