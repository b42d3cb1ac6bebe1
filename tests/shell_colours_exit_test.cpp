// The colour selection with the five schemes as the main menu shows them,
// and the exit confirmation with its chimes.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "shell_support.hpp"

namespace opamp {
namespace {

using headless::TraceKind;
using headless::TraceRecord;
using namespace shell_test;
using Tones = std::vector<std::pair<int, int>>;

const std::string kEndeLabel = "*  ENDE                            ";

// The last record of this text: the one the menu drew after the choice.
const TraceRecord* lastText(const SnapResult& r, std::string_view utf8) {
    const TraceRecord* found = nullptr;
    for (const TraceRecord& t : r.trace) {
        if (t.kind == TraceKind::Text && t.utf8() == utf8) found = &t;
    }
    return found;
}

TEST(ColourSchemes, EachChoiceShowsOnTheRedrawnMenu) {
    struct Case {
        const char* keys;
        int paper, mainInk, headerBar, frameBar, titleInk;
        int textInk;  // the menu's texts in mainInk, as they show
    };
    // Attributes as drawn: 63 shows as 15. White on light grey is hard to
    // read: there the texts take blue.
    const Case cases[] = {
        {"", 63, 8, 9, 15, 15, 8},          // scheme c at start
        {"f <enter>", 7, 15, 1, 1, 15, 1},  // full colours
        {"f w", 0, 15, 0, 0, 15, 15},       // white on black
        {"f s", 63, 8, 15, 15, 8, 8},       // black on white
        {"f f", 0, 15, 9, 0, 15, 15},       // black background
        {"f c", 63, 8, 9, 15, 15, 8},       // white background
        {"f S", 63, 8, 9, 15, 15, 8},       // upper case: nothing changes
        {"f x", 63, 8, 9, 15, 15, 8},       // nor does any other key
        {"f s f W", 63, 8, 15, 15, 8, 8},   // ... and the scheme in force stays
    };
    for (const Case& c : cases) {
        const SnapResult r = run(c.keys);
        const Screen& s = r.screen;
        EXPECT_EQ(r.stop, SnapStop::Settled) << c.keys;
        EXPECT_EQ(s.background(), c.paper) << c.keys;
        EXPECT_EQ(s.at(320, 341), c.mainInk) << c.keys;
        EXPECT_EQ(s.at(20, 8), c.headerBar & 15) << c.keys;
        EXPECT_EQ(s.at(100, 470), c.frameBar) << c.keys;
        const TraceRecord* title = lastText(r, kMenuTitle);
        const TraceRecord* ende = lastText(r, kEndeLabel);
        ASSERT_NE(title, nullptr);
        ASSERT_NE(ende, nullptr);
        EXPECT_EQ(title->attribute, c.titleInk) << c.keys;
        EXPECT_EQ(ende->attribute, c.textInk) << c.keys;
        // The lower panel shows the background only.
        const int filled = (c.paper & 15) == 0 ? 0 : r.countPixels(1, 342, 638, 462, c.paper & 15);
        EXPECT_EQ(r.countPixels(1, 342, 638, 462, 0) + filled, 638 * 121) << c.keys;
    }
}

TEST(ColourSelection, DrawsItsChoicesOverTheLowerPanelAndBlinksInTwoColours) {
    const SnapResult r = run("f");
    EXPECT_EQ(textsAt(r, "* Hintergrund weiß,    sonst farbig für Windows-Farbdruck ", 30, 420, 8),
              1);
    EXPECT_EQ(textsAt(r, "=  RETURN = ", 470, 360, 8), 1);
    EXPECT_EQ(textsAt(r, "=  c ", 470, 420, 8), 1);
    // The Enter symbol after "RETURN =".
    EXPECT_EQ(textsAt(r, "\x07", 558, 363, 8), 1);
    EXPECT_EQ(textsAt(r, "─", 562, 360, 8), 1);
    EXPECT_EQ(textsAt(r, "┘", 568, 359, 8), 1);
    // "?" in warningInk and "¿" in lightGreenInk, each erased in paper.
    std::vector<std::pair<std::string, int>> prompt;
    for (const TraceRecord& t : r.records(TraceKind::Text)) {
        if (t.x == 560 && t.y == 390 && prompt.size() < 4)
            prompt.emplace_back(t.utf8(), t.attribute);
    }
    EXPECT_EQ(prompt,
              (std::vector<std::pair<std::string, int>>{{"?", 4}, {"?", 15}, {"¿", 2}, {"¿", 15}}));
}

TEST(ColourSelection, EchoesTheKeyAtRowTwentySevenAndClearsThePanel) {
    const SnapResult r = run("f w");
    const TraceRecord* echo = r.findPrint("w");
    ASSERT_NE(echo, nullptr);
    EXPECT_EQ(echo->row(), 27);
    EXPECT_EQ(echo->column(), 73);
    EXPECT_EQ(echo->attribute, 8);  // in the current colour, before the change

    // A key beyond ASCII is echoed as the character typed.
    const SnapResult umlaut = run("f ä");
    const TraceRecord* typed = umlaut.findPrint("ä");
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->row(), 27);
    EXPECT_EQ(typed->column(), 73);
}

TEST(ExitConfirmation, AsksWithTheEnterSymbolWhileTheOpeningChimeSounds) {
    const SnapResult r = run("0");
    EXPECT_EQ(textsAt(r, kQuestion, 50, 440, 4), 1);
    EXPECT_EQ(textsAt(r, "\x07", 425, 443, 4), 1);
    EXPECT_EQ(textsAt(r, "─", 429, 440, 4), 1);
    EXPECT_EQ(textsAt(r, "┘", 435, 439, 4), 1);
    EXPECT_GE(textsAt(r, "?", 560, 440, 4), 1);
    EXPECT_GE(textsAt(r, "¿", 560, 440, 4), 1);
    EXPECT_EQ(r.tones(), (Tones{{698, 3}, {440, 3}, {1046, 5}}));
    EXPECT_EQ(r.stop, SnapStop::Settled);  // still asking
}

TEST(ExitConfirmation, YesEndsAfterTheClosingChimeAnyOtherKeyAtOnce) {
    const Tones opening{{698, 3}, {440, 3}, {1046, 5}};
    Tones both = opening;
    both.insert(both.end(), {{1046, 3}, {440, 3}, {698, 5}});
    struct Case {
        const char* keys;
        Tones tones;
    };
    const Case cases[] = {
        {"x j", both},    {"x J", both},        {"x <enter>", both},
        {"x x", opening}, {"x <esc>", opening}, {"x 1", opening},
    };
    for (const Case& c : cases) {
        const SnapResult r = run(c.keys);
        EXPECT_EQ(r.stop, SnapStop::Ended) << c.keys;
        EXPECT_EQ(r.unusedKeys, 0u) << c.keys;
        EXPECT_EQ(r.tones(), c.tones) << c.keys;
        // The end waits until every queued tone has sounded.
        const std::vector<TraceRecord> tones = r.records(TraceKind::Tone);
        const std::vector<TraceRecord> keys = r.records(TraceKind::Key);
        if (c.tones.size() == 6) {
            EXPECT_GE(r.endTime, tones[3].time + 11 / 18.2 - 1e-6) << c.keys;
        } else {
            EXPECT_LT(r.endTime, keys.back().time + 0.81) << c.keys;
        }
    }
}

TEST(ExitConfirmation, NotesKeysDoNothingWhileItAsks) {
    const SnapResult r = run("x <f11> <f12>");
    EXPECT_EQ(r.findText(kContinue), nullptr);
    EXPECT_EQ(r.unusedKeys, 0u);
    EXPECT_EQ(r.stop, SnapStop::Settled);
}

}  // namespace
}  // namespace opamp
