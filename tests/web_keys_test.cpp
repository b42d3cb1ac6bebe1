// The browser page's keys: DOM key values as the program reads them, the
// same key strings as the desktop window gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/web/DomKeys.hpp"

namespace opamp::web {
namespace {

std::string ext(int scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

TEST(WebKeys, DomKeyValuesGiveTheDesktopsKeys) {
    using Keys = std::vector<std::string>;
    const struct {
        const char* domKey;
        Keys expected;
    } cases[] = {
        {"Enter", {"\r"}},
        {"Escape", {"\x1b"}},
        {"Backspace", {"\b"}},
        {"Tab", {"\t"}},
        {"F1", {ext(59)}},
        {"F10", {ext(68)}},
        {"F11", {ext(133)}},
        {"F12", {ext(134)}},
        {"ArrowUp", {ext(72)}},
        {"ArrowLeft", {ext(75)}},
        {"ArrowRight", {ext(77)}},
        {"ArrowDown", {ext(80)}},
        {"Home", {ext(71)}},
        {"PageDown", {ext(81)}},
        {"Delete", {ext(83)}},
        {"a", {"a"}},
        {"Z", {"Z"}},
        {" ", {" "}},
        {"ä", {"\x84"}},
        {"Ü", {"\x9A"}},
        {"ß", {"\xE1"}},
        {"§", {"\x15"}},
        {"µ", {"\xE6"}},
        // Keys that type nothing the program knows.
        {"Shift", {}},
        {"Dead", {}},
        {"Unidentified", {}},
        {"F13", {}},
        {"€", {}},
        {"", {}},
        {"ab", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keysOfDomKey(c.domKey), c.expected) << "key \"" << c.domKey << "\"";
    }
}

TEST(WebKeys, ThePageKeepsEveryNamedKeyFromTheBrowser) {
    const std::string names = " " + domKeyNames() + " ";
    for (const keys::KeyCode& k : keys::kKeyCodes) {
        if (k.domName.empty()) continue;  // typed as its character
        EXPECT_NE(names.find(" " + std::string(k.domName) + " "), std::string::npos) << k.domName;
        EXPECT_EQ(keysOfDomKey(k.domName), std::vector<std::string>{keys::keyString(k)});
    }
}

}  // namespace
}  // namespace opamp::web
