// The keys that typed text gives: what a keyboard layout types, as the
// program's key strings (one character in code page 437 a key). The desktop
// window and the browser page both take typed characters through it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Cp437.hpp"

namespace opamp::keys {

namespace detail {

// One character of UTF-8 from `text` at `i`, advancing `i`; U+FFFD for a
// malformed sequence (its first byte is skipped).
inline char32_t nextUtf8(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    if (length == 0 || i + length > text.size()) {
        ++i;
        return U'\uFFFD';
    }
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return U'\uFFFD';
        }
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    i += length;
    return c;
}

// Codes that mean keys of their own (Enter, Escape, ...) or nothing; typed
// text never produces them.
inline bool reservedCode(int code) {
    return code == 0 || code == 8 || code == 9 || code == 10 || code == 13 || code == 27;
}

}  // namespace detail

// The keys that typed text gives: one key a character, in code page 437.
// Characters the code page has no code for, control characters and
// malformed UTF-8 give no key. The graphic forms of the low codes count
// (a German layout types "§" as code 21), except those of the codes that
// Enter, Escape, Backspace and Tab deliver.
inline std::vector<std::string> keysOfText(std::string_view utf8) {
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = detail::nextUtf8(utf8, i);
        if (c < 0x20 || c == 0x7F || c == U'\uFFFD') continue;
        const int code = cp437CodeOf(c);
        if (code < 0 || code > 255 || detail::reservedCode(code)) continue;
        keys.emplace_back(1, static_cast<char>(code));
    }
    return keys;
}

}  // namespace opamp::keys
