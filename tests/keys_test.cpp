// The one key-code table: every key string, script name and trap number
// once, and the lookups the platform, the key scripts and the desktop use.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "platform/Keys.hpp"
#include "platform/Platform.hpp"

namespace opamp::keys {
namespace {

// Walks the key table and checks that each string, script name and non-zero trap number is unique
// and that looking up an entry's string or name leads back to that same entry. A selection of
// named keys is then compared with fixed PC codes, and unknown keys must give a null pointer or
// trap number 0.
TEST(KeyCodes, EveryKeyStringScriptNameAndTrapNumberIsListedOnce) {
    std::set<std::string> strings;
    std::set<std::string_view> names;
    std::set<int> traps;
    for (const KeyCode& k : kKeyCodes) {
        EXPECT_TRUE(strings.insert(keyString(k)).second) << k.scriptName;
        EXPECT_TRUE(names.insert(k.scriptName).second) << k.scriptName;
        // 0 means the key has no trap. Several entries share it, so it stays out of the uniqueness
        // check.
        if (k.trap != 0) {
            EXPECT_TRUE(traps.insert(k.trap).second) << k.scriptName;
        }
        // Compares addresses: the lookup must return the table's own element, not an equal copy.
        EXPECT_EQ(findKey(keyString(k)), &k) << k.scriptName;
        EXPECT_EQ(findScriptName(k.scriptName), &k);
        EXPECT_EQ(trapNumberOf(keyString(k)), k.trap) << k.scriptName;
    }
    // The 16 trappable keys, each with its entry.
    EXPECT_EQ(traps, std::set<int>(kTrappable.begin(), kTrappable.end()));
}

TEST(KeyCodes, KeysHaveTheirPcCodes) {
    const struct {
        Named key;
        std::string expected;
        int trap;
    } cases[] = {
        {Named::Enter, "\r", 0},
        {Named::F1, extended(59), F1},
        {Named::F3, extended(61), F3},
        {Named::F10, extended(68), F10},
        {Named::F11, extended(133), F11},
        {Named::F12, extended(134), F12},
        {Named::Up, extended(72), CursorUp},
        {Named::Left, extended(75), CursorLeft},
        {Named::Right, extended(77), CursorRight},
        {Named::Down, extended(80), CursorDown},
        {Named::Home, extended(71), 0},
        {Named::Delete, extended(83), 0},
        {Named::Plus, "+", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keyOf(c.key), c.expected) << codeOf(c.key).scriptName;
        EXPECT_EQ(codeOf(c.key).trap, c.trap) << codeOf(c.key).scriptName;
    }
    EXPECT_EQ(findKey("a"), nullptr);
    // Has the two-byte form of an extended key but no entry in the table.
    EXPECT_EQ(findKey(extended(90)), nullptr);
    EXPECT_EQ(trapNumberOf("x"), 0);
    EXPECT_EQ(findScriptName("f13"), nullptr);
}

}  // namespace
}  // namespace opamp::keys
