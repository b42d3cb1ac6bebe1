// What the browser page makes of the keyboard: the `key` value of a DOM
// keydown event, as the program reads it. The named keys give the same key
// strings as the desktop window; a key that types a character gives that
// character in code page 437, as typed text does on the desktop. Free of
// Emscripten so that the table can be checked on its own.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "backends/sdl/KeyMap.hpp"

namespace opamp::web {

using sdl::NamedKey;

struct DomKey {
    std::string_view domName;  // the event's `key` value
    NamedKey key;
};

// The named keys the program takes from the browser. Keys with Ctrl, Alt or
// Meta held are left to the browser; the page decides that (see glue.js).
inline constexpr std::array<DomKey, 26> kDomKeys{{
    {"Enter", NamedKey::Enter},         {"Escape", NamedKey::Escape},
    {"Backspace", NamedKey::Backspace}, {"Tab", NamedKey::Tab},
    {"F1", NamedKey::F1},               {"F2", NamedKey::F2},
    {"F3", NamedKey::F3},               {"F4", NamedKey::F4},
    {"F5", NamedKey::F5},               {"F6", NamedKey::F6},
    {"F7", NamedKey::F7},               {"F8", NamedKey::F8},
    {"F9", NamedKey::F9},               {"F10", NamedKey::F10},
    {"F11", NamedKey::F11},             {"F12", NamedKey::F12},
    {"ArrowUp", NamedKey::Up},          {"ArrowLeft", NamedKey::Left},
    {"ArrowRight", NamedKey::Right},    {"ArrowDown", NamedKey::Down},
    {"Home", NamedKey::Home},           {"End", NamedKey::End},
    {"PageUp", NamedKey::PageUp},       {"PageDown", NamedKey::PageDown},
    {"Insert", NamedKey::Insert},       {"Delete", NamedKey::Delete},
}};

// The DOM names of the named keys, separated by blanks, for the page to know
// which keys to keep from the browser.
inline std::string domKeyNames() {
    std::string names;
    for (const DomKey& k : kDomKeys) {
        if (!names.empty()) names += ' ';
        names += k.domName;
    }
    return names;
}

// The program's keys for one keydown: a named key, or the one character that
// a printable key types (UTF-8). Anything else ("Shift", "Dead", "Unidentified",
// characters code page 437 lacks) gives none.
inline std::vector<std::string> keysOfDomKey(std::string_view domKey) {
    for (const DomKey& k : kDomKeys) {
        if (k.domName == domKey) return {sdl::keyOf(k.key)};
    }
    std::size_t i = 0;
    if (domKey.empty()) return {};
    sdl::detail::nextUtf8(domKey, i);
    if (i != domKey.size()) return {};  // a name, not one character
    return sdl::keysOfText(domKey);
}

}  // namespace opamp::web
