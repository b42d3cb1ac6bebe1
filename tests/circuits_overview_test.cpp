// The overview of all circuits, driven from the main menu: the grid and
// cells as built, the two variants, the blinking prompt, and which page a
// typed number opens in each variant.
#include <string>
#include <vector>

#include "circuits/Schematics.hpp"
#include "circuits_support.hpp"

namespace opamp::circuits_test {
namespace {

// The menu's title bar carries this same text, so the tests also use it to see that the menu has
// been drawn.
const std::string kOverviewTitle =
    ">>>>      Anwendungsschaltungen mit Operationsverstärkern      <<<<";

// Whether two screens show the same colours above the footer (the prompt
// blinks there). The variant handlers erase with paper, which shows as the
// background does.
bool sameCells(const SnapResult& a, const SnapResult& b) {
    // Row 463 is the grid's bottom line, so stopping before 464 covers the whole grid and leaves
    // out the prompt at y 466. The comparison goes through rgbOf because erased and untouched
    // pixels can hold different attributes of one colour.
    for (int y = 0; y < 464; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            if (!(a.screen.rgbOf(a.screen.at(x, y)) == b.screen.rgbOf(b.screen.at(x, y))))
                return false;
    return true;
}

// Stricter than sameCells: paper left by an erase differs here from untouched background. It
// therefore suits only screens whose last variant switch erased the same areas.
bool sameCellAttributes(const SnapResult& a, const SnapResult& b) {
    for (int y = 0; y < 464; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            if (a.screen.at(x, y) != b.screen.at(x, y)) return false;
    return true;
}

TEST(Overview, AsBuilt) {
    const SnapResult r = run("u");
    // The menu's title bar and then the page's, with the same title.
    EXPECT_EQ(textsAt(r, kOverviewTitle, 50, 0, 15), 2);
    // titleX/titleY is where the title text starts; boxX/boxY is the top left corner of the number
    // box, from which the digit and frame probes are derived.
    struct CellProbe {
        const char* title;
        int titleX, titleY;
        int boxX, boxY;
        const char* digit;
    };
    const CellProbe cells[] = {
        {"invertierender Komparator", 20, 18, 2, 34, "1"},
        {"symmetr. astabile Kippstufe", 225, 18, 213, 34, "2"},
        {"monostabile Kippstufe", 460, 18, 429, 34, "3"},
        {"bistabile Kippstufe", 35, 241, 2, 257, "4"},
        {"Wien-Brücken-Sinusoszillator", 225, 241, 213, 257, "5"},
        {"aktives Filter als Tiefpass", 445, 241, 429, 257, "6"},
    };
    for (const CellProbe& c : cells) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(textsAt(r, c.title, c.titleX, c.titleY, kAccentInk), 1);
        // For cell 5 with its box at (213, 257), the digit is expected at (218, 261), the frame's
        // far corner at (229, 275) and a fill pixel at (215, 259).
        EXPECT_EQ(textsAt(r, c.digit, c.boxX + 5, c.boxY + 4, kLightBlueInk), 1);
        EXPECT_EQ(r.screen.at(c.boxX, c.boxY), kLightBlueInk);
        EXPECT_EQ(r.screen.at(c.boxX + 16, c.boxY + 18), kLightBlueInk);
        EXPECT_EQ(r.screen.at(c.boxX + 2, c.boxY + 2), kNumberBoxFill);
    }
    // The grid: title row, the double line, the cells' title strips.
    for (int y : {16, 32, 236, 238, 255, 463}) EXPECT_EQ(r.screen.at(100, y), kMainInk) << y;
    // The blank row between 236 and 238 is what makes the line double; a thick line would pass the
    // loop above.
    EXPECT_EQ(r.screen.at(100, 237), 0);
    // At y 300 the probe lies in the lower row of cells, below the title strip, so it can only
    // meet the column rules.
    for (int x : {211, 427}) EXPECT_EQ(r.screen.at(x, 300), kMainInk) << x;
    // The schematics at the cells' origins: the op-amps' tips.
    EXPECT_EQ(r.screen.at(3 + 147, 16 + 119), kMainInk);
    // Cell 4's origin is (3, 245) and the tip's offset (147, 119), so the pixel probed is (150,
    // 364).
    EXPECT_EQ(r.screen.at(3 + 147, 245 + 119), kMainInk);
    EXPECT_EQ(r.screen.at(427 + 147, 245 + 119), kMainInk);
    EXPECT_EQ(textsAt(r, "Rk", 427 + 100, 245 + 28, kBrownInk), 1);  // the low-pass
    // The footer.
    EXPECT_EQ(textsAt(r, "Wählen Sie !", 5, 466, kKeyInk), 1);
    EXPECT_EQ(textsAt(r, "andere Schaltungen:", 110, 466, kKeyInk), 1);
    EXPECT_EQ(textsAt(r, "Schaltungs-Nr.:", 310, 466, kKeyInk), 1);
    EXPECT_EQ(textsAt(r, "<┘ = Menü", 480, 466, kKeyInk), 1);
    // These two pixels lie on either side of the Enter hint, which starts at x 480.
    EXPECT_EQ(r.screen.at(475, 470), kMainInk);
    EXPECT_EQ(r.screen.at(550, 470), kMainInk);
    expectGolden(r.screen, "circuits_overview");
}

TEST(Overview, RightShowsTheSecondVariantsAndLeftRestoresTheFirstBuild) {
    const SnapResult built = run("u");
    const SnapResult right = run("u <right>");
    EXPECT_EQ(textsAt(right, "asymmetr. astabile Kippstufe", 225, 18, kAccentInk), 1);
    EXPECT_EQ(textsAt(right, "Doppel-T-Sinusoszillator", 240, 241, kAccentInk), 1);
    EXPECT_EQ(textsAt(right, "aktives Filter als Hochpass", 445, 241, kAccentInk), 1);
    EXPECT_EQ(textsAt(right, "Rk3", 211 + 62, 16 + 39, kMainInk), 1);
    EXPECT_EQ(textsAt(right, "Re", 427 + 40, 245 + 116, kBrownInk), 1);
    // A leftover of the low-pass's brown parts would raise the count above that of the high-pass
    // drawn alone at the same origin. The area starts at y 276, just below the number box, which
    // ends at 275.
    EXPECT_EQ(right.countPixels(428, 276, 638, 462, kBrownInk),
              drawAlone(427, 245, circuits::highPassSchematic)
                  .countPixels(428, 276, 638, 462, kBrownInk));
    // The arrow keys do not end the prompt.
    EXPECT_FALSE(right.findTextContaining("« -Programm"));
    expectGolden(right.screen, "circuits_overview_second");

    // Pressing right again must change nothing, not even an attribute.
    EXPECT_TRUE(sameCellAttributes(run("u <right> <right>"), right));
    // Only colours can be compared with the first build, since the handlers have erased with paper
    // where the fresh page has background.
    EXPECT_TRUE(sameCells(run("u <right> <left>"), built));
    EXPECT_TRUE(sameCells(run("u <left>"), built));
    EXPECT_TRUE(sameCellAttributes(run("u <right> <left> <right>"), right));
}

TEST(Overview, PromptBlinksAndTheArrowCapsLightInTurn) {
    const SnapResult r = run("u <wait:3>");
    // Each "?" at (420, 466) is followed by the left cap (255) and the right
    // cap (275): "?" and left in keyInk with right in paper, then the reverse.
    const int paper = 15;
    std::vector<double> times;
    // Stays -1 until the first "?" is traced, so that cap texts drawn before it are not counted as
    // a phase.
    int question = -1;
    std::string phases;
    for (const headless::TraceRecord& t : r.records(headless::TraceKind::Text)) {
        if (t.y != 466) continue;
        if (t.x == 420) {
            question = t.attribute;
            times.push_back(t.time);
        } else if (question >= 0 && t.x == 255) {
            // Capitals stand for a lit cap, small letters for a dark one. "L" and "r" need a lit
            // "?", "l" and "R" a dark one; any other pairing leaves a "?" in the string and fails
            // the comparison below.
            phases += question == kKeyInk && t.attribute == kKeyInk ? 'L' : '?';
            if (question == paper && t.attribute == paper) phases.back() = 'l';
        } else if (question >= 0 && t.x == 275) {
            phases += question == kKeyInk && t.attribute == paper ? 'r' : '?';
            if (question == paper && t.attribute == kKeyInk) phases.back() = 'R';
        }
    }
    // An assertion rather than an expectation: without enough phases the checks below would say
    // little.
    ASSERT_GE(times.size(), 6u);
    // Two full cycles: "Lr" with the question mark lit, "lR" with it dark, then both again.
    EXPECT_EQ(phases.substr(0, 8), "LrlRLrlR");
    // Each "?" drawn marks one half of the blink, so a full cycle lasts 0.6.
    for (std::size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 0.3, 1e-6);
}

TEST(Overview, EveryNumberOpensItsPageInBothVariants) {
    const std::string comparator =
        ">>>>                invertierender Komparator                <<<<";
    const std::string monostable =
        ">>>>             monostabile Kippstufe => Monoflop              <<<<";
    const std::string bistable =
        ">>>>             bistabile Kippstufe = Basis-Flip-Flop                <<<<";
    // Titles expected in the first and second variant; they are equal where the digit opens the
    // same page in both.
    struct Case {
        char digit;
        std::string first, second;
    };
    const Case cases[] = {
        {'1', comparator, comparator},
        {'2', ">>>>   astabile Kippstufe für symmetrische Impulse Tastverhältnis 2 : 1   <<<<",
         ">>>>  astabile Kippstufe für Impulse mit variablem Tastverhältnis    <<<<"},
        {'3', monostable, monostable},
        {'4', bistable, bistable},
        {'5', ">>>>           Sinusoszillator als Wien-Brücken-Oszillator          <<<<",
         ">>>>           Sinusoszillator als Doppel - T - Oszillator         <<<<"},
        {'6', ">>>>           aktives Filter 1.Ordnung als Tiefpass          <<<<",
         ">>>>           aktives Filter 1.Ordnung als Hochpass          <<<<"},
    };
    for (const Case& c : cases) {
        // The blanks around each entry separate the keys: 'u', " <right> " and '2' give "u <right>
        // 2". The third entry goes right and back left, so it must open the first variant's page
        // again.
        for (const char* variant : {" ", " <right> ", " <right> <left> "}) {
            const std::string keys = std::string("u") + variant + c.digit;
            SCOPED_TRACE(keys);
            // Converted to std::string because comparing two char pointers would compare
            // addresses, not text.
            const bool second = std::string(variant) == " <right> ";
            const SnapResult r = run(keys);
            EXPECT_TRUE(r.findText(second ? c.second : c.first));
            // Where both variants share a page, demanding that the other title be absent would
            // contradict the check above.
            if (c.first != c.second) {
                EXPECT_FALSE(r.findText(second ? c.first : c.second));
            }
            EXPECT_EQ(textsAt(r, std::string(1, c.digit), 430, 466, kSelectFill), 1);
            // Enter ends the page and the menu follows the next key.
            const SnapResult back = run(keys + " <enter> y");
            // The title alone would prove nothing, as the menu has already drawn it before the
            // overview; it has to appear again after the page's footer mark.
            EXPECT_TRUE(drawnAfter(back, "« -Programm", kOverviewTitle));
            EXPECT_EQ(back.unusedKeys, 0u);
        }
    }
}

TEST(Overview, SevenToNineReturnWithoutTheFooterMarkOtherKeysWithIt) {
    for (const char* digit : {"7", "9"}) {
        // Run without a further key, so the screen still shows the echoed digit.
        const SnapResult shown = run(std::string("u ") + digit);
        EXPECT_EQ(textsAt(shown, digit, 430, 466, kSelectFill), 1) << digit;
        EXPECT_FALSE(shown.findTextContaining("« -Programm")) << digit;
        EXPECT_TRUE(drawnAfter(run(std::string("u ") + digit + " y"),
                               "Schaltungs-Nr.:", "ein »lernspektra  «- Programm"))
            << digit;
    }
    for (const char* key : {"<enter>", "x", "0", "<esc>"}) {
        const SnapResult frozen = run(std::string("u ") + key);
        EXPECT_TRUE(drawnAfter(frozen, "Schaltungs-Nr.:", "« -Programm")) << key;
        // The area ends at x 549, just before the rule at 550, and takes in the prompt and all the
        // hints, whose key ink must be gone.
        EXPECT_EQ(frozen.countPixels(1, 464, 549, 478, kKeyInk), 0) << key << ": hints left";
        // The menu must not come back by itself; the run with an added "y" below shows that it
        // takes one more key.
        EXPECT_FALSE(drawnAfter(frozen, "Schaltungs-Nr.:", "ein »lernspektra  «- Programm"));
        EXPECT_TRUE(drawnAfter(run(std::string("u ") + key + " y"), "« -Programm",
                               "ein »lernspektra  «- Programm"))
            << key;
    }
    // Enter is not echoed: its code would draw the circled R.
    EXPECT_EQ(run("u <enter>").countPixels(430, 464, 474, 478, kSelectFill), 0);
}

TEST(Overview, TheMenuStartsEveryVisitWithTheFirstVariantsAndKeepsTheCursorKeysTrapped) {
    // The first visit is left by 7 with the second variants showing. If that choice survived, 2 on
    // the second visit would open the variable duty cycle page instead.
    const SnapResult again = run("u <right> 7 y u 2");
    EXPECT_TRUE(again.findText(
        ">>>>   astabile Kippstufe für symmetrische Impulse Tastverhältnis 2 : 1   <<<<"));
    // Back in the menu, the cursor keys and F1/F2 still do nothing.
    const SnapResult menu = run("u x y <left> <right> <f1> <f2>");
    EXPECT_FALSE(menu.findTextContaining("Wollen Sie das Programm"));
    // The keys must be taken and ignored, not left waiting in the queue, or the two absence checks
    // would pass without testing anything.
    EXPECT_EQ(menu.unusedKeys, 0u);
    EXPECT_EQ(textsAt(menu, "= b", 300, 201, kAccentInk), 0);
}

}  // namespace
}  // namespace opamp::circuits_test
