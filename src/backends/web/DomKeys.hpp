// What the browser page makes of the keyboard: the `key` value of a DOM
// keydown event, as the program reads it. The named keys come from the one
// key-code table (their DOM names stand beside their SDL names), so they give
// the same key strings as the desktop window; a key that types a character
// gives that character in code page 437, as typed text does on the desktop.
// Free of Emscripten so that it can be checked on its own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Keys.hpp"
#include "platform/TypedText.hpp"

namespace opamp::web {

// The DOM names of the named keys, separated by blanks, for the page to know
// which keys to keep from the browser. Keys with Ctrl, Alt or Meta held are
// left to the browser; the page decides that (see glue.js).
inline std::string domKeyNames() {
    std::string names;
    for (const keys::KeyCode& k : keys::kKeyCodes) {
        if (k.domName.empty()) continue;
        if (!names.empty()) names += ' ';
        names += k.domName;
    }
    return names;
}

// The program's keys for one keydown: a named key, or the one character that
// a printable key types (UTF-8). Anything else ("Shift", "Dead", "Unidentified",
// characters code page 437 lacks) gives none.
inline std::vector<std::string> keysOfDomKey(std::string_view domKey) {
    if (domKey.empty()) return {};
    for (const keys::KeyCode& k : keys::kKeyCodes) {
        if (!k.domName.empty() && k.domName == domKey) return {keys::keyString(k)};
    }
    std::size_t i = 0;
    keys::detail::nextUtf8(domKey, i);
    if (i != domKey.size()) return {};  // a name, not one character
    return keys::keysOfText(domKey);
}

}  // namespace opamp::web
