// The one key-code table of the program: for every named key its key string
// (one character, or character 0 and the PC scan code), its trap number when
// it can be trapped, its name in the snapshot tool's key scripts, its name
// in SDL and its DOM key value in a browser. The platform's trapping, the key
// scripts, the desktop window and the browser page all read this table;
// nothing else writes key codes out.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace opamp::keys {

// Trap numbers of the 16 trappable keys, for Platform::onKey / keyOn and
// the pages' handlers.
inline constexpr int F1 = 1;
inline constexpr int F2 = 2;
inline constexpr int F3 = 3;
inline constexpr int F4 = 4;
inline constexpr int F5 = 5;
inline constexpr int F6 = 6;
inline constexpr int F7 = 7;
inline constexpr int F8 = 8;
inline constexpr int F9 = 9;
inline constexpr int F10 = 10;
inline constexpr int CursorUp = 11;
inline constexpr int CursorLeft = 12;
inline constexpr int CursorRight = 13;
inline constexpr int CursorDown = 14;
inline constexpr int F11 = 30;
inline constexpr int F12 = 31;
inline constexpr std::array<int, 16> kTrappable{
    F1, F2,  F3,       F4,         F5,          F6,         F7,  F8,
    F9, F10, CursorUp, CursorLeft, CursorRight, CursorDown, F11, F12};

// The key string of an extended key: character 0 and the scan code.
inline std::string extended(int scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }
inline const std::string kEnter = "\r";
inline const std::string kEscape = "\x1b";
inline const std::string kBackspace = "\b";

// The named keys, in the order of kKeyCodes.
// clang-format off
enum class Named {
    Enter, Escape, Backspace, Tab, Space,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Up, Left, Right, Down, Home, End, PageUp, PageDown, Insert, Delete,
    Plus, Less, Greater,
};
// clang-format on

struct KeyCode {
    Named id;
    char character;               // the key's one character; 0 for an extended key
    int scanCode;                 // of an extended key; 0 for a key of one character
    int trap;                     // trap number; 0 when the key cannot be trapped
    std::string_view scriptName;  // <name> in a key script, lower case
    // SDL's name of the key (SDL_GetKeyFromName), a string literal and so
    // ending in a NUL; "" when the desktop receives the key as typed text.
    std::string_view sdlName;
    // The `key` value of a browser's keydown event; "" when the page
    // receives the key as the character it types.
    std::string_view domName;
};

inline constexpr KeyCode kKeyCodes[] = {
    {Named::Enter, '\r', 0, 0, "enter", "Return", "Enter"},
    {Named::Escape, '\x1b', 0, 0, "esc", "Escape", "Escape"},
    {Named::Backspace, '\b', 0, 0, "bksp", "Backspace", "Backspace"},
    {Named::Tab, '\t', 0, 0, "tab", "Tab", "Tab"},
    {Named::Space, ' ', 0, 0, "space", "", ""},
    {Named::F1, 0, 59, F1, "f1", "F1", "F1"},
    {Named::F2, 0, 60, F2, "f2", "F2", "F2"},
    {Named::F3, 0, 61, F3, "f3", "F3", "F3"},
    {Named::F4, 0, 62, F4, "f4", "F4", "F4"},
    {Named::F5, 0, 63, F5, "f5", "F5", "F5"},
    {Named::F6, 0, 64, F6, "f6", "F6", "F6"},
    {Named::F7, 0, 65, F7, "f7", "F7", "F7"},
    {Named::F8, 0, 66, F8, "f8", "F8", "F8"},
    {Named::F9, 0, 67, F9, "f9", "F9", "F9"},
    {Named::F10, 0, 68, F10, "f10", "F10", "F10"},
    {Named::F11, 0, 133, F11, "f11", "F11", "F11"},
    {Named::F12, 0, 134, F12, "f12", "F12", "F12"},
    {Named::Up, 0, 72, CursorUp, "up", "Up", "ArrowUp"},
    {Named::Left, 0, 75, CursorLeft, "left", "Left", "ArrowLeft"},
    {Named::Right, 0, 77, CursorRight, "right", "Right", "ArrowRight"},
    {Named::Down, 0, 80, CursorDown, "down", "Down", "ArrowDown"},
    {Named::Home, 0, 71, 0, "home", "Home", "Home"},
    {Named::End, 0, 79, 0, "end", "End", "End"},
    {Named::PageUp, 0, 73, 0, "pgup", "PageUp", "PageUp"},
    {Named::PageDown, 0, 81, 0, "pgdn", "PageDown", "PageDown"},
    {Named::Insert, 0, 82, 0, "ins", "Insert", "Insert"},
    {Named::Delete, 0, 83, 0, "del", "Delete", "Delete"},
    {Named::Plus, '+', 0, 0, "plus", "", ""},
    {Named::Less, '<', 0, 0, "lt", "", ""},
    {Named::Greater, '>', 0, 0, "gt", "", ""},
};

namespace detail {
constexpr bool inEnumOrder() {
    for (std::size_t i = 0; i < std::size(kKeyCodes); ++i) {
        if (static_cast<std::size_t>(kKeyCodes[i].id) != i) return false;
    }
    return true;
}
static_assert(detail::inEnumOrder(), "kKeyCodes lists the keys in the order of Named");
}  // namespace detail

inline const KeyCode& codeOf(Named key) { return kKeyCodes[static_cast<std::size_t>(key)]; }

// The key string the program reads for a table entry.
inline std::string keyString(const KeyCode& k) {
    return k.scanCode != 0 ? extended(k.scanCode) : std::string(1, k.character);
}
inline std::string keyOf(Named key) { return keyString(codeOf(key)); }

// The entry of a key string; nullptr for a key the table does not name.
inline const KeyCode* findKey(std::string_view key) {
    for (const KeyCode& k : kKeyCodes) {
        const bool match = k.scanCode != 0 ? key.size() == 2 && key[0] == '\0' &&
                                                 static_cast<unsigned char>(key[1]) == k.scanCode
                                           : key.size() == 1 && key[0] == k.character;
        if (match) return &k;
    }
    return nullptr;
}

// The entry of a script name (lower case); nullptr when there is none.
inline const KeyCode* findScriptName(std::string_view name) {
    for (const KeyCode& k : kKeyCodes) {
        if (k.scriptName == name) return &k;
    }
    return nullptr;
}

}  // namespace opamp::keys
