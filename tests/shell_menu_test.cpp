// The main menu, run as the whole program on the headless backend: what it
// draws, its two-phase prompt, where each key leads, and the notes pages
// that open over its lower panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shell_support.hpp"

namespace opamp {
namespace {

using headless::TraceKind;
using headless::TraceRecord;
using namespace shell_test;

// Paper, 63: 15 as ink, 0 as the cleared background.
constexpr int kWhite = 15;

const std::string kFirstChoice = "* Farbdarstellung in vollen Farben                        ";

bool isBackground(const Screen& s, int x, int y) { return s.at(x, y) == 0 || s.at(x, y) == kWhite; }

TEST(MainMenu, DrawsBarsRulesTableAndFooterWhereTheyBelong) {
    const SnapResult r = run("");
    const Screen& s = r.screen;
    EXPECT_EQ(s.background(), 63);
    // Header bar, the frame and the rules at y 16, 341 and 463.
    EXPECT_EQ(s.at(20, 8), kHeaderBar);
    EXPECT_EQ(s.at(630, 1), kHeaderBar);
    for (int x : {0, 639}) EXPECT_EQ(s.at(x, 240), kMainInk) << x;
    for (int y : {0, 16, 341, 463, 479}) EXPECT_EQ(s.at(320, y), kMainInk) << y;
    // Footer bar in frameBar (63, drawn as 15); the lower panel stays empty.
    EXPECT_EQ(s.at(100, 470), kWhite);
    EXPECT_EQ(r.countPixels(1, 342, 638, 462, 0), 638 * 121);

    EXPECT_EQ(textsAt(r, kMenuTitle, 50, 0, kWhite), 1);
    struct Row {
        int y;
        const char* label;
        const char* key;
    };
    const Row rows[] = {
        {30, "*  Grundlagen des Operationsverstärkers", "=   g"},
        {75, "*  Übersicht aller Schaltungen      ", "=   u"},
        {147, "*  bistabile Kippstufe = Basis-Flip-Flop", "=   4"},
        {225, "*  ENDE                            ", "=   0  oder RETURN <┘"},
        {320, "*  Hinweise zum Ausdrucken         ", "=   F12"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(textsAt(r, row.label, 80, row.y, kMainInk), 1) << row.label;
        EXPECT_EQ(textsAt(r, row.key, 460, row.y, kMainInk), 1) << row.key;
    }
    const TraceRecord* second = r.findText("  mit Wien-Brücke           mit Doppel-T-Glied");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->y, 174);
    EXPECT_EQ(second->x, 90);
    EXPECT_EQ(second->font, fonts::textFont);

    // The maker mark with the circled R in its gap, and the corner tag.
    EXPECT_EQ(textsAt(r, "ein »lernspektra  «- Programm", 220, 466, kMainInk), 1);
    EXPECT_EQ(textsAt(r, "\x0d", 328, 466, kMainInk), 1);
    const TraceRecord* tag = r.findTextContaining(OPAMP_VERSION);
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->x, 555);
    EXPECT_EQ(tag->y, 466);
    EXPECT_GT(r.countPixels(556, 466, 637, 477, kMainInk), 0);
    EXPECT_EQ(s.at(638, 470), kWhite);  // the tag ends inside the frame
}

TEST(MainMenu, Golden) {
    // Stopped between two blinks, so that the prompt's state is certain.
    expectGolden(runSnap("", SnapOptions{.settle = 2.1}).screen, "shell_menu");
}

TEST(MainMenu, PromptAlternatesEveryFifthOfASecondAtRowNineColumnSeventy) {
    const SnapResult r = run("<wait:3>");
    const std::vector<TraceRecord> prints = r.records(TraceKind::Print);
    ASSERT_GE(prints.size(), 10u);
    for (std::size_t i = 0; i < prints.size(); ++i) {
        EXPECT_EQ(prints[i].row(), 9);
        EXPECT_EQ(prints[i].column(), 70);
        EXPECT_EQ(prints[i].attribute, kMainInk);
        EXPECT_EQ(prints[i].utf8(), i % 2 == 0 ? "?" : "¿");
        const double previous = i == 0 ? 0.0 : prints[i - 1].time;
        EXPECT_NEAR(prints[i].time - previous, 0.2, 0.002) << i;
    }
}

TEST(MainMenu, KeyTakesEffectOnlyAfterOneMoreBlinkCycle) {
    const SnapResult r = run("x");
    const std::vector<TraceRecord> keys = r.records(TraceKind::Key);
    ASSERT_EQ(keys.size(), 1u);
    const TraceRecord* question = r.findText(kQuestion);
    ASSERT_NE(question, nullptr);
    // The cycle in progress ends, then the poll and one full cycle.
    EXPECT_GE(question->time, keys[0].time + 0.4 - 1e-9);
    EXPECT_LE(question->time, keys[0].time + 0.8 + 0.01);
}

// Where each key leads: the first text that only that screen draws.
TEST(MainMenu, DispatchesLettersInBothCasesDigitsEnterAndEverythingElse) {
    struct Case {
        const char* keys;
        const std::string& expected;
    };
    const Case cases[] = {
        {"f", kFirstChoice}, {"F", kFirstChoice},    {"7", kFirstChoice},    {"8", kFirstChoice},
        {"9", kFirstChoice}, {"0", kQuestion},       {"<enter>", kQuestion}, {"x", kQuestion},
        {"X", kQuestion},    {"<space>", kQuestion}, {"<esc>", kQuestion},   {"<home>", kQuestion},
        {".", kQuestion},    {"ä", kQuestion},
    };
    for (const Case& c : cases) {
        const SnapResult r = run(c.keys);
        EXPECT_EQ(timesDrawn(r, c.expected), 1) << c.keys;
        EXPECT_EQ(r.unusedKeys, 0u) << c.keys;
    }
}

TEST(MainMenu, ExitConfirmationAnsweredNoRedrawsTheMenu) {
    for (const char* keys : {"x n", "x N"}) {
        const SnapResult r = run(keys);
        EXPECT_EQ(r.stop, SnapStop::Settled) << keys;
        EXPECT_EQ(timesDrawn(r, kMenuTitle), 2) << keys;
        // The redrawn menu has an empty lower panel again.
        EXPECT_EQ(r.countPixels(1, 342, 638, 462, 0), 638 * 121) << keys;
    }
}

TEST(MainMenu, FunctionAndCursorKeysWithoutEntryChangeNothing) {
    const SnapResult quiet = run("<wait:8>");
    const SnapResult r = run("<f1> <up> <left> <right> <down> <f5> <f10>");
    EXPECT_EQ(r.stop, SnapStop::Settled);
    EXPECT_EQ(r.unusedKeys, 0u);  // swallowed counts as taken
    EXPECT_EQ(timesDrawn(r, kMenuTitle), 1);
    EXPECT_EQ(r.texts(), quiet.texts());
    // Everything but the prompt's cell looks as before.
    int differing = 0;
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            const bool promptCell = x >= 552 && x < 560 && y >= 128 && y < 144;
            if (!promptCell && r.screen.at(x, y) != quiet.screen.at(x, y)) ++differing;
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST(MainMenu, GeneralNotesOpenWhileThePromptBlinksAndFitThePanel) {
    const SnapResult r = run("<f11>");
    const TraceRecord* first = r.findText(
        "* Das Programm stellt neun verschiedene Operationsverstärkerschaltungen gegenüber, gibt "
        "Dimensionierungs-");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->x, 5);
    EXPECT_EQ(first->y, 343);
    EXPECT_EQ(first->font, fonts::textFont);
    EXPECT_EQ(first->spacing, 1);
    // The closing rows: name and version, licence, help, and the notice in accentInk.
    std::vector<int> closingRows;
    for (const TraceRecord& t : r.records(TraceKind::Text)) {
        if (t.y >= 419 && t.y <= 452 && t.x == 5) {
            closingRows.push_back(t.y);
            EXPECT_EQ(t.attribute, t.y == 452 ? kAccentInk : kMainInk) << t.y;
        }
    }
    EXPECT_EQ(closingRows, (std::vector<int>{419, 430, 441, 452}));
    EXPECT_NE(r.findTextContaining("Version " OPAMP_VERSION), nullptr);
    EXPECT_NE(r.findTextContaining("MIT"), nullptr);
    EXPECT_NE(r.findTextContaining("docs/bedienung.md"), nullptr);
    // No ink right of x 634 in the panel, and the rule below it stays whole
    // under the descenders of the last row.
    EXPECT_EQ(r.countPixels(635, 342, 638, 462, kWhite), 4 * 121);
    EXPECT_EQ(r.countPixels(0, 463, 639, 463, kMainInk), 640);
    EXPECT_EQ(textsAt(r, kContinue, 5, 466, kAccentInk), 1);
    // The prompt stands still while the notes wait.
    const double opened = r.records(TraceKind::Key)[0].time;
    for (const TraceRecord& p : r.records(TraceKind::Print)) EXPECT_LT(p.time, opened + 0.21);
}

TEST(MainMenu, KeyClosingTheNotesEmptiesThePanelAndTheMenuWaitsOn) {
    for (const char* keys : {"<f11> a", "<f12> <enter>"}) {
        const SnapResult r = run(std::string(keys) + " <wait:2>");
        EXPECT_EQ(r.stop, SnapStop::Settled) << keys;
        EXPECT_EQ(r.unusedKeys, 0u) << keys;
        // The panel is plain paper, the footer's left end plain frameBar.
        EXPECT_EQ(r.countPixels(1, 342, 638, 462, kWhite), 638 * 121) << keys;
        EXPECT_EQ(r.countPixels(1, 464, 200, 478, kWhite), 200 * 15) << keys;
        EXPECT_EQ(r.countPixels(0, 463, 639, 463, kMainInk), 640) << keys;
        // The key that closed the notes opened nothing, and the prompt blinks again.
        EXPECT_EQ(timesDrawn(r, kQuestion), 0) << keys;
        EXPECT_EQ(timesDrawn(r, kMenuTitle), 1) << keys;
        const double closed = r.records(TraceKind::Key).back().time;
        int blinksAfter = 0;
        for (const TraceRecord& p : r.records(TraceKind::Print))
            blinksAfter += p.time > closed ? 1 : 0;
        EXPECT_GE(blinksAfter, 8) << keys;
    }
}

TEST(MainMenu, TrappedKeysWhileTheNotesShowActOnlyOnceAKeyHasClosedThem) {
    // A cursor key does not close the notes; the letter after it does.
    const SnapResult up = run("<f11> <up> x <wait:2>");
    EXPECT_EQ(up.stop, SnapStop::Settled) << up.message;
    EXPECT_EQ(up.unusedKeys, 0u);
    EXPECT_EQ(up.countPixels(1, 342, 638, 462, kWhite), 638 * 121);
    EXPECT_EQ(timesDrawn(up, kMenuTitle), 1);
    // F12 during the general notes opens the printing notes after them.
    const SnapResult both = run("<f11> <f12> x");
    EXPECT_EQ(both.stop, SnapStop::Settled) << both.message;
    EXPECT_EQ(both.unusedKeys, 0u);
    const TraceRecord* printing = both.findText("=> --pdf blatt.pdf");
    ASSERT_NE(printing, nullptr);
    const auto closing =
        std::find_if(both.trace.rbegin(), both.trace.rend(),
                     [](const TraceRecord& t) { return t.kind == TraceKind::Key; });
    ASSERT_EQ(closing->string, "x");
    EXPECT_GT(printing, &*closing);  // drawn after the key that closed the general notes
    EXPECT_EQ(timesDrawn(both, kContinue), 2);
}

TEST(MainMenu, PrintingNotesTellHowToPrintInTheirFrameAndLayout) {
    const SnapResult r = run("<f12>");
    struct Line {
        int y, x, attribute;
        const char* text;
    };
    const Line lines[] = {
        {343, 5, kMainInk,
         "Die Auflösung des Programms ist VGA (640*480 Pixel).  Ausdrucken einer Bildschirmseite: "
         "Das Programm speichert sie selbst."},
        {403, 338, 1, "=> --keys 1"},
        {413, 433, kAccentInk, "<=  A4 quer, die Seite 24 cm breit"},
        {453, 5, kAccentInk,
         "Achtung: Bilder und PDF drucken nur dann 24 cm breit, wenn das Druckprogramm die "
         "Originalgröße der Datei übernimmt."},
    };
    for (const Line& l : lines) {
        EXPECT_EQ(textsAt(r, l.text, l.x, l.y, l.attribute), 1) << l.text;
        const TraceRecord* t = r.findText(l.text);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->font, fonts::smallFont);
        EXPECT_EQ(t->spacing, 0);
    }
    EXPECT_EQ(textsAt(r, kContinue, 5, 466, kAccentInk), 1);
    EXPECT_TRUE(isBackground(r.screen, 638, 400));
    // Every line fits the panel, and the three columns of the rows 393 to
    // 413 (from x 5, 338 and 433) stay apart.
    const Font small = Font::parse(programFontData(fonts::smallFont));
    for (const TraceRecord& t : r.records(TraceKind::Text)) {
        if (t.y < 343 || t.y > 453) continue;
        int end = t.x;
        for (const char c : t.string) end += small.glyphs[static_cast<unsigned char>(c)].width;
        const int room = t.y >= 393 && t.y <= 413 && t.x < 433 ? (t.x < 338 ? 334 : 429) : 634;
        EXPECT_LE(end, room) << t.utf8();
    }
    expectGolden(r.screen, "shell_printing_notes");
}

}  // namespace
}  // namespace opamp
