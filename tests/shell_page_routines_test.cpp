// The routines every content page shares, on a small sample page that runs
// before the main menu loop, and the start-up's failure path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell_support.hpp"
#include "shell/KeyBar.hpp"
#include "shell/PageRoutines.hpp"
#include "shell/Pages.hpp"
#include "shell/Program.hpp"

namespace opamp {
namespace {

using headless::TraceKind;
using headless::TraceRecord;
using namespace shell_test;

constexpr int kWhite = 15;  // paper 63 as ink

const std::string kMark = "ein »lernspektra\x0d« -Programm";

// A content page as the pages build theirs: start, frame, title, footer,
// then an untrapped key ends it and the page close follows.
void samplePage(App& app) {
    Platform& p = app.p;
    pageStart(app);
    pageFrame(app);
    titleBar(app, 40, ">>>>  Probe  <<<<");
    cornerTag(app);
    sectionHeading(app, 0, 16, 230, 5, "Schaltung");
    footerChangeLabel(app);
    drawKeyBarItem(app, arrowCap(90, Arrow::left));
    footerSeparator(app, 119);
    drawKeyBarItem(app, selectedDigitCap(209, 213, '1', &Colours::lightBlueInk));
    KeyBarItem other = digitCap(242, 246, '2');
    other.colour = &Colours::lightBlueInk;
    drawKeyBarItem(app, other);
    footerSeparator(app, 489);
    footerMenuHint(app);
    while (p.inkey().empty()) {
    }
    pageClose(app);
}

// Start-up as the program does it, the sample page first, then the menu loop.
void sampleProgram(Platform& p) {
    TextKit kit(p);
    ASSERT_TRUE(kit.init());
    ASSERT_TRUE(kit.installProgramFonts());
    App app(p, kit);
    app.cornerTag = "V" OPAMP_VERSION;
    for (int key : keys::kTrappable) p.keyOn(key);
    p.setScreenMode();
    // The menu's notes handlers are in force when a page starts.
    p.onKey(keys::F11, [&app] { generalNotes(app); });
    samplePage(app);
    for (;;) {
        Page next = mainMenu(app);
        if (next != nullptr) next(app);
    }
}

TEST(PageRoutines, FrameTitleHeadingCornerTagAndKeyCapsSitWhereTheyBelong) {
    const SnapResult r = run("", sampleProgram);
    const Screen& s = r.screen;
    for (int x : {0, 639, 418, 420}) EXPECT_EQ(s.at(x, 240), kMainInk) << x;
    EXPECT_EQ(s.at(419, 240), 0);  // between the double rule
    for (int y : {0, 16, 463, 479}) EXPECT_EQ(s.at(320, y), kMainInk) << y;
    EXPECT_EQ(s.at(630, 8), 9);         // title bar in headerBar
    EXPECT_EQ(s.at(300, 470), kWhite);  // footer strip cleared in paper
    EXPECT_EQ(textsAt(r, ">>>>  Probe  <<<<", 40, 0, kWhite), 1);
    // The heading's box (0,16)-(230,33), its text 3 below the top.
    EXPECT_EQ(s.at(230, 25), kMainInk);
    EXPECT_EQ(s.at(100, 33), kMainInk);
    EXPECT_EQ(textsAt(r, "Schaltung", 5, 19, kMainInk), 1);
    EXPECT_EQ(textsAt(r, "V" OPAMP_VERSION, 555, 466, kMainInk), 1);
    EXPECT_EQ(s.at(550, 471), kMainInk);
    // Key caps: the frame glyph with its symbol inside.
    EXPECT_EQ(textsAt(r, "\x12", 90, 466, kKeyInk), 1);
    EXPECT_EQ(textsAt(r, "\x18", 92, 468, kKeyInk), 1);
    EXPECT_EQ(textsAt(r, "\x12", 209, 466, kMainInk), 1);  // the selected cap's frame
    EXPECT_EQ(textsAt(r, "1", 213, 468, kLightBlueInk), 1);
    EXPECT_EQ(s.at(211, 468), kSelectFill);
    EXPECT_EQ(s.at(244, 468), kWhite);  // the other cap stays unfilled
    // The fill stays inside its cap.
    const int filled = r.countPixels(205, 464, 225, 478, kSelectFill);
    EXPECT_GT(filled, 20);
    EXPECT_EQ(filled, r.countPixels(210, 467, 218, 475, kSelectFill));
    EXPECT_EQ(textsAt(r, "Ändern:", 4, 466, kKeyInk), 1);
    EXPECT_EQ(textsAt(r, "<┘=Menü", 492, 466, kKeyInk), 1);
    EXPECT_EQ(s.at(489, 470), kMainInk);
}

TEST(PageRoutines, MenuHandlersGiveWayToDoNothingOnAPage) {
    const SnapResult r = run("<f11> <f12> <up>", sampleProgram);
    EXPECT_EQ(r.findText(kContinue), nullptr);
    EXPECT_EQ(r.findText(kMark), nullptr);  // trapped keys never end the page
    EXPECT_EQ(r.unusedKeys, 0u);
}

TEST(PageRoutines, FooterMarkLeavesOnlyTheMarkAndTheCornerTag) {
    const SnapResult r = run("<enter>", sampleProgram);
    EXPECT_EQ(textsAt(r, kMark, 222, 466, kMainInk), 1);
    EXPECT_EQ(r.countPixels(1, 464, 553, 478, kKeyInk), 0);
    EXPECT_EQ(r.countPixels(1, 464, 553, 478, kSelectFill), 0);
    EXPECT_GT(r.countPixels(222, 466, 420, 477, kMainInk), 0);
    EXPECT_GT(r.countPixels(556, 466, 637, 477, kMainInk), 0);
    EXPECT_EQ(r.findText(kMenuTitle), nullptr);  // the page waits for one more key
}

TEST(PageRoutines, KeysTypedTogetherDuringThePageCloseAreAllDiscarded) {
    for (const char* keys : {"<enter> a+b", "<enter> x+0+<enter>", "<enter> <f1> a"}) {
        const SnapResult r = run(keys, sampleProgram);
        EXPECT_EQ(r.stop, SnapStop::Settled) << keys;
        EXPECT_EQ(r.unusedKeys, 0u) << keys;
        // The menu is drawn and waits: nothing opened in its lower panel.
        EXPECT_EQ(timesDrawn(r, kMenuTitle), 1) << keys;
        EXPECT_EQ(r.countPixels(1, 342, 638, 462, 0), 638 * 121) << keys;
        EXPECT_GE(r.records(TraceKind::Print).size(), 2u) << keys;
    }
}

TEST(Startup, TextKitFailureBeepsPrintsTwoLinesWaitsForAKeyAndEnds) {
    const ProgramFn starved = [](Platform& p) { runProgram(p, 512); };
    const char* first =
        "LAUFZEITFEHLER: GRAPHIKPUFFER FÜR DIE SCHRIFTEN KONNTE NICHT EINGERICHTET WERDEN.";
    const char* second = "DAS PROGRAMM BRAUCHT MINDESTENS 1024 BYTES FREIEN ARBEITSSPEICHER.";

    const SnapResult waiting = runSnap("", {}, starved);
    EXPECT_EQ(waiting.stop, SnapStop::Settled);  // still waiting for the key

    const SnapResult r = runSnap("a", {}, starved);
    EXPECT_EQ(r.stop, SnapStop::Ended);
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_EQ(r.tones(), (std::vector<std::pair<int, int>>{{800, 8}}));
    EXPECT_EQ(r.errors, (std::vector<std::string>{first, second}));
    EXPECT_TRUE(r.records(TraceKind::Text).empty());  // nothing in graphics mode
    const std::vector<TraceRecord> prints = r.records(TraceKind::Print);
    ASSERT_EQ(prints.size(), 2u);
    EXPECT_EQ(prints[0].utf8(), first);
    EXPECT_EQ(prints[0].row(), 1);
    EXPECT_EQ(prints[0].column(), 1);
    EXPECT_EQ(prints[1].utf8(), second);
    EXPECT_GT(prints[1].row(), 1);
    EXPECT_EQ(prints[1].column(), 1);
}

}  // namespace
}  // namespace opamp
