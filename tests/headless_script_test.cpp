// Key scripts of the snapshot tool: named keys, typed characters, groups,
// waits, keys files, and the refusals.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/KeyScript.hpp"
#include "platform/Quoted.hpp"
#include "temp_files.hpp"

namespace opamp::headless {
namespace {

// Turns key scripts and keys files into groups of keys and compares them with tables of expected
// groups, then checks the refusals and the quoting used in messages. A key is held as the string
// the program will read: one code page 437 byte, or a zero byte followed by a scan code for keys
// such as the arrows, which is what ext builds. Bad input is expected to throw KeyScriptError with
// the offending token or path in its text.
std::string ext(int scan) { return std::string{'\0', static_cast<char>(scan)}; }

// The tables fill this by position, so the order of the fields matters. The default wait of one
// second lets a case name a wait only where it differs.
struct Group {
    std::vector<std::string> keys;
    std::string token;
    double waitBefore = 1.0;
};

// Copies the parser's groups into the plain type of the tables, so both sides are compared field
// by field.
std::vector<Group> groupsOf(const KeyScript& s) {
    std::vector<Group> out;
    for (const KeyGroup& g : s.groups()) out.push_back({g.keys, g.token, g.waitBefore});
    return out;
}

struct ParseCase {
    const char* script;
    std::vector<Group> groups;
    // A wait with no key after it has no group to belong to and is kept for the script as a whole.
    double trailingWait = 0;
};

TEST(KeyScriptTest, ParsesNamedKeysTypedCharactersGroupsAndWaits) {
    // Characters written together are separate groups, as in "ab", unless a "+" appears in the
    // word: "ab+<F1>" is one group of three keys. Names are read in any case, but the token keeps
    // the spelling of the script.
    const std::vector<ParseCase> cases = {
        {"", {}},
        {"  \t ", {}},
        {"<enter> <esc> <bksp> <tab> <space>",
         {{{"\r"}, "<enter>"},
          {{"\x1b"}, "<esc>"},
          {{"\b"}, "<bksp>"},
          {{"\t"}, "<tab>"},
          {{" "}, "<space>"}}},
        {"<up> <down> <left> <right> <home> <end> <pgup> <pgdn> <ins> <del>",
         {{{ext(72)}, "<up>"},
          {{ext(80)}, "<down>"},
          {{ext(75)}, "<left>"},
          {{ext(77)}, "<right>"},
          {{ext(71)}, "<home>"},
          {{ext(79)}, "<end>"},
          {{ext(73)}, "<pgup>"},
          {{ext(81)}, "<pgdn>"},
          {{ext(82)}, "<ins>"},
          {{ext(83)}, "<del>"}}},
        {"<f1> <f10> <F11> <f12>",
         {{{ext(59)}, "<f1>"}, {{ext(68)}, "<f10>"}, {{ext(133)}, "<F11>"}, {{ext(134)}, "<f12>"}}},
        {"<plus> <LT> <Gt> <ENTER>",
         {{{"+"}, "<plus>"}, {{"<"}, "<LT>"}, {{">"}, "<Gt>"}, {{"\r"}, "<ENTER>"}}},
        // typed character by character, UTF-8 to code page 437
        {"ab ä", {{{"a"}, "a"}, {{"b"}, "b"}, {{"\x84"}, "ä"}}},
        {"Öß\\", {{{"\x99"}, "Ö"}, {{"\xE1"}, "ß"}, {{"\\"}, "\\"}}},
        {"x<enter>", {{{"x"}, "x"}, {{"\r"}, "<enter>"}}},
        // every character the desktop and the browser deliver, the graphic
        // forms of the low codes too: "§" is 21, "¶" 20, "⌂" 127, "☺" 1
        {"§¶⌂☺", {{{"\x15"}, "§"}, {{"\x14"}, "¶"}, {{"\x7F"}, "⌂"}, {{"\x01"}, "☺"}}},
        // groups arrive together and keep their token as written
        {"a+b <enter>+x", {{{"a", "b"}, "a+b"}, {{"\r", "x"}, "<enter>+x"}}},
        {"ab+<F1>", {{{"a", "b", ext(59)}, "ab+<F1>"}}},
        // waits: at least the one second every key waits; waits in a row add up
        {"<wait:3> a", {{{"a"}, "a", 3.0}}},
        {"a <wait:0.5> b", {{{"a"}, "a"}, {{"b"}, "b", 1.0}}},
        {"a <WAIT:2> <wait:2.5> b", {{{"a"}, "a"}, {{"b"}, "b", 4.5}}},
        {"a <wait:4>", {{{"a"}, "a"}}, 4.0},
        {"a<wait:2>b", {{{"a"}, "a"}, {{"b"}, "b", 2.0}}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.script);
        const KeyScript s = parseKeyScript(c.script);
        const std::vector<Group> got = groupsOf(s);
        // Stops here on a wrong count, since the loop indexes both lists.
        ASSERT_EQ(got.size(), c.groups.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].keys, c.groups[i].keys) << "group " << i;
            EXPECT_EQ(got[i].token, c.groups[i].token) << "group " << i;
            EXPECT_DOUBLE_EQ(got[i].waitBefore, c.groups[i].waitBefore) << "group " << i;
        }
        EXPECT_DOUBLE_EQ(s.trailingWait, c.trailingWait);
    }
}

TEST(KeyScriptTest, RefusesBadScriptsNamingTheToken) {
    // The second text only has to occur somewhere in the message. As "<", ">" and "+" have a
    // meaning in scripts, "a>b" and a lone "+" are refused; the typed characters are written <lt>,
    // <gt> and <plus>. A wait takes plain figures with a decimal point, with no sign and no comma.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"a <foo> b", "<foo>"},
        {"<f13>", "<f13>"},
        {"<wait:x>", "<wait:x>"},
        {"<wait:-1>", "<wait:-1>"},
        {"<wait:>", "<wait:>"},
        {"<wait:1,5>", "<wait:1,5>"},
        {"<wait:inf>", "<wait:inf>"},
        {"€", "€"},
        // the codes of Enter, Backspace, Tab and Escape come from named keys only
        {"a♪", "\"♪\" in \"a♪\" is not a key one can type"},
        {"◘", "◘"},
        {"○", "○"},
        {"←", "←"},
        {"a\x7F", "\\x7F"},  // the control character DEL, not "⌂"
        {"+", "+"},
        {"a+", "a+"},
        {"a++b", "a++b"},
        {"a+<wait:1>", "a+<wait:1>"},
        {"<enter", "<enter"},
        {"a>b", "a>b"},
        {"\xC3", "\"\\xC3\""},  // cut-off UTF-8, quoted escaped
        {"<wait:+1>", "bad wait value in \"<wait:+1>\""},
        {"a<wait:+1>", "bad wait value"},
    };
    for (const auto& [script, named] : cases) {
        SCOPED_TRACE(script);
        try {
            parseKeyScript(script);
            // Reached only when the parser did not throw.
            ADD_FAILURE() << "accepted";
        } catch (const KeyScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(named), std::string::npos) << e.what();
        }
    }
}

TEST(KeyScriptTest, KeysFileSeparatesByLineEndsAndSkipsComments) {
    // A "#" starts a comment only as the first visible character of a line; in "x#y" it is a typed
    // key. The last line would be refused for <foo> if comments were parsed at all.
    const KeyScript s =
        parseKeysFileText("# the menu\r\ng\n  # indented comment\n<enter> x#y\n\n#<foo>\n");
    const std::vector<Group> got = groupsOf(s);
    std::vector<std::string> tokens;
    for (const Group& g : got) tokens.push_back(g.token);
    EXPECT_EQ(tokens, (std::vector<std::string>{"g", "<enter>", "x", "#", "y"}));
}

TEST(KeyScriptTest, ReadsAKeysFileAndRefusesAnUnreadableOne) {
    const std::string path = test_files::tempPath("headless_script_test_keys.txt");
    {
        // The stream lives in its own block so that it is flushed and closed before the file is
        // read.
        std::ofstream out(path);
        out << "a\n<f1>+b\n";
    }
    // Keys are counted, not groups: "a", <f1> and "b".
    EXPECT_EQ(readKeysFile(path).keyCount(), 3U);
    std::remove(path.c_str());
    // The first path has just been removed and the second is a directory, so both a missing file
    // and one that cannot be read as text must be refused by name.
    for (const std::string& bad : {path, ::testing::TempDir()}) {
        try {
            readKeysFile(bad);
            ADD_FAILURE() << "read " << bad;
        } catch (const KeyScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(bad), std::string::npos) << e.what();
        }
    }
}

TEST(KeyScriptTest, MessagesQuoteTextEscapedAndShort) {
    // Text containing a zero byte is built with its length, 7, because a plain literal would end
    // at the zero. Long text keeps 40 shown characters at each end. They are counted after
    // escaping: a byte written \x01 takes four, so ten of them fill one side.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "\"\""},
        {"<frob> ä€", "\"<frob> ä€\""},
        {std::string("a\0b\x01\x7F\xFF\xC3", 7), "\"a\\x00b\\x01\\x7F\\xFF\\xC3\""},
        {"\"\\\n", "\"\\\"\\\\\\x0A\""},
        {"\xC2\x85", "\"\\xC2\\x85\""},  // a C1 control code
        {std::string(100, 'x') + "END",
         "\"" + std::string(40, 'x') + "…" + std::string(37, 'x') + "END\""},
        {std::string(1000000, '\x01'), "\"" +
                                           [] {
                                               std::string s;
                                               for (int i = 0; i < 10; ++i) s += "\\x01";
                                               return s;
                                           }() +
                                           "…" +
                                           [] {
                                               std::string s;
                                               for (int i = 0; i < 10; ++i) s += "\\x01";
                                               return s;
                                           }() +
                                           "\""},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(opamp::quoted(text), shown);
    // A cut keeps whole characters.
    const std::string umlauts = opamp::quoted(std::string(50, 'a') + std::string(100, 'b') + "äöü");
    EXPECT_NE(umlauts.find("…"), std::string::npos);
    // Each umlaut takes two bytes in UTF-8, so the last 7 bytes are the three letters and the
    // closing quote.
    EXPECT_EQ(umlauts.substr(umlauts.size() - 7), "äöü\"");
}

}  // namespace
}  // namespace opamp::headless
