// The desktop window's keys: named keys and typed text as the program reads them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/sdl/KeyMap.hpp"

namespace opamp::sdl {
namespace {

std::string ext(int scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

TEST(SdlKeys, NamedKeysGiveControlCodesAndScanCodes) {
    const struct {
        NamedKey key;
        std::string expected;
    } cases[] = {
        {NamedKey::Enter, "\r"},       {NamedKey::Escape, "\x1b"},  {NamedKey::Backspace, "\b"},
        {NamedKey::Tab, "\t"},         {NamedKey::F1, ext(59)},     {NamedKey::F2, ext(60)},
        {NamedKey::F5, ext(63)},       {NamedKey::F9, ext(67)},     {NamedKey::F10, ext(68)},
        {NamedKey::F11, ext(133)},     {NamedKey::F12, ext(134)},   {NamedKey::Up, ext(72)},
        {NamedKey::Left, ext(75)},     {NamedKey::Right, ext(77)},  {NamedKey::Down, ext(80)},
        {NamedKey::Home, ext(71)},     {NamedKey::End, ext(79)},    {NamedKey::PageUp, ext(73)},
        {NamedKey::PageDown, ext(81)}, {NamedKey::Insert, ext(82)}, {NamedKey::Delete, ext(83)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keyOf(c.key), c.expected) << "named key " << static_cast<int>(c.key);
    }
}

TEST(SdlKeys, TypedTextBecomesOneCodePage437KeyPerCharacter) {
    using Keys = std::vector<std::string>;
    // clang-format off
    const struct {
        const char* utf8;
        Keys expected;
    } cases[] = {
        {"aZ 1", {"a", "Z", " ", "1"}},
        {"äöüÄÖÜß", {"\x84", "\x94", "\x81", "\x8E", "\x99", "\x9A", "\xE1"}},
        {"§", {"\x15"}},          // the German layout's Shift+3
        {"µ°²", {"\xE6", "\xF8", "\xFD"}},
        {"a€b", {"a", "b"}},      // no code for the euro sign
        {"\xC3", {}},             // cut-off sequence
        {"\xC3(x", {"(", "x"}},   // malformed lead byte skipped
        {"\xFF" "a", {"a"}},
        {"\t\r\x1b\x7f", {}},     // control characters come as named keys, not text
        {"◘○", {}},               // graphic forms of Backspace and Tab are not typed
        {"☺", {"\x01"}},
        {"", {}},
    };
    // clang-format on
    for (const auto& c : cases) {
        EXPECT_EQ(keysOfText(c.utf8), c.expected) << "text \"" << c.utf8 << "\"";
    }
}

}  // namespace
}  // namespace opamp::sdl
