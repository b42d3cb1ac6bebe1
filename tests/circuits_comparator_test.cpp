// The comparator page, driven from the main menu: the switching points of
// screen 1, the edges of screen 2, the bounds of every key, the page close.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "circuits_support.hpp"

namespace opamp::circuits_test {
namespace {

// The output level of screen 1 as its line shows it: +1 high, -1 low, 0 none.
int screen1Output(const SnapResult& r) {
    const bool high = r.screen.at(100, 278) == kVoltageInk;
    const bool low = r.screen.at(100, 422) == kVoltageInk;
    if (high == low) return 0;
    return high ? 1 : -1;
}

TEST(ComparatorPage, BuildsItsTextsValuesSchematicAndScreens) {
    const SnapResult r = run("1");
    EXPECT_EQ(
        textsAt(r, ">>>>                invertierender Komparator                <<<<", 40, 0, 15),
        1);
    EXPECT_EQ(textsAt(r, "Uref = 9.0V", 135, 250, kBrownInk), 1);
    EXPECT_EQ(textsAt(r, "Uein = 3.6V", 25, 250, kLightGreenInk), 1);
    EXPECT_EQ(textsAt(r, "±", 5, 181, kMainInk), 1);
    EXPECT_EQ(textsAt(r, "±", 345, 181, kMainInk), 1);
    EXPECT_EQ(textsAt(r, "Ω", 446, 254, kMainInk), 1);
    EXPECT_EQ(textsAt(r, "=15V", 560, 34, kVoltageInk), 1);
    EXPECT_EQ(textsAt(r, "Ua", 206, 274, kVoltageInk), 1);
    EXPECT_EQ(textsAt(r, "Ua", 5, 274, kVoltageInk), 1);
    EXPECT_EQ(textsAt(r, "F5/F6", 450, 466, kKeyInk), 1);
    // The schematic at (427, -16): the op-amp's tip and the ground rail.
    EXPECT_EQ(r.screen.at(427 + 147, -16 + 119), kMainInk);
    EXPECT_EQ(r.screen.at(427 + 11, -16 + 200), kMainInk);
    // Screen 1: reference row 305, input row 332, output high.
    EXPECT_EQ(r.screen.at(17, 305), kBrownInk);
    EXPECT_EQ(r.screen.at(21, 332), kLightGreenInk);
    EXPECT_EQ(screen1Output(r), 1);
    // The screens' grids: dotted rows and columns, solid centre line.
    EXPECT_EQ(r.screen.at(21, 330), kGridInk);
    EXPECT_EQ(r.screen.at(22, 330), kPaper);
    EXPECT_EQ(r.screen.at(101, 350), kMainInk);
    expectGolden(r.screen, "circuits_comparator");
}

// Screen 1's value and output level after each drawing, from the trace: the
// value text (`name` "Uein =" or "Uref =") with "H" or "L" for the row of the
// "Ua" label drawn just before it, e.g. "9.4V L".
std::vector<std::string> screen1Steps(const SnapResult& r, std::string_view name) {
    std::vector<std::string> steps;
    char level = '?';
    for (const headless::TraceRecord& t : r.records(headless::TraceKind::Text)) {
        const std::string text = t.utf8();
        if (text == "Ua" && t.x == 5) level = t.y == 274 ? 'H' : t.y == 418 ? 'L' : '?';
        if (text.starts_with(name)) steps.push_back(text.substr(name.size()) + " " + level);
    }
    return steps;
}

// The last steps of a run, and whether every step before them shows `level`.
std::vector<std::string> lastSteps(const std::vector<std::string>& steps, std::size_t n) {
    return {steps.end() - static_cast<std::ptrdiff_t>(std::min(n, steps.size())), steps.end()};
}
bool allBefore(const std::vector<std::string>& steps, std::size_t n, char level) {
    return std::all_of(steps.begin(), steps.end() - static_cast<std::ptrdiff_t>(n),
                       [&](const std::string& s) { return s.back() == level; });
}

TEST(ComparatorPage, Screen1SwitchesTwoPixelsPastTheReferenceEachWay) {
    // Cursor up from the start: low at Uein 9.4 V, not before; back down:
    // high again at 8.6 V, not before.
    const SnapResult input = run("1" + times(29, "<up>") + times(4, "<down>"));
    const auto ups = screen1Steps(input, "Uein =");
    ASSERT_EQ(ups.size(), 34U);
    EXPECT_EQ(ups.front(), " 3.6V H");
    EXPECT_TRUE(allBefore(ups, 6, 'H'));
    EXPECT_EQ(lastSteps(ups, 6), (std::vector<std::string>{" 9.2V H", " 9.4V L", " 9.2V L",
                                                           " 9.0V L", " 8.8V L", " 8.6V H"}));
    EXPECT_EQ(screen1Output(input), 1);

    // Moving the reference instead: low once it is 2 pixels below the input
    // (3.6 V), high again once it is 2 pixels above.
    const SnapResult ref = run("1" + times(29, "<f3>") + times(4, "<f4>"));
    const auto refs = screen1Steps(ref, "Uref =");
    EXPECT_TRUE(allBefore(refs, 6, 'H'));
    EXPECT_EQ(lastSteps(refs, 6), (std::vector<std::string>{" 3.4V H", " 3.2V L", " 3.4V L",
                                                            " 3.6V L", " 3.8V L", " 4.0V H"}));

    // Presses that arrive together before one redraw carry the input past
    // the switching point; the output switches all the same.
    const SnapResult fast = run("1" + together(30, "<up>") + together(30, "<down>"));
    EXPECT_EQ(screen1Steps(fast, "Uein ="),
              (std::vector<std::string>{" 3.6V H", " 9.6V L", " 3.6V H"}));
}

TEST(ComparatorPage, RedrawingScreen1LeavesNothingBehindAndKeepsScreen2Whole) {
    const SnapResult start = run("1");
    // A reference of -18 V ("%-18.0V" does not fit its mask) reaches past
    // the redraw area; back at 9 V the page looks as it did at the start.
    const SnapResult back = run("1" + together(135, "<f3>") + together(135, "<f4>"));
    EXPECT_TRUE(back.findText("Uref =%-18.0V"));
    EXPECT_TRUE(back.screen.pixels() == start.screen.pixels());
    // Choosing screen 1 again after screen 2 keeps screen 2's "Ua" label at x 206.
    EXPECT_TRUE(run("1 2 1").screen.pixels() == run("1 2").screen.pixels());
}

// Columns of screen 2 at row 300 that show the output's vertical edges.
std::string edgeColumns(const SnapResult& r) {
    std::string s;
    for (int x = 221; x < 400; ++x)
        if (r.screen.at(x, 300) == kVoltageInk) s += std::to_string(x) + " ";
    return s;
}

TEST(ComparatorPage, Screen2SwitchesOnEachFlankInsideTheTriangleAndHoldsOneLevelOutside) {
    const SnapResult r = run("1");
    // Down at x 246 on the rising flank (running row 318), up at 268 on the falling one.
    EXPECT_EQ(edgeColumns(r), "246 268 318 340 390 ");
    EXPECT_EQ(r.screen.at(245, 278), kVoltageInk);
    EXPECT_EQ(r.screen.at(247, 422), kVoltageInk);
    EXPECT_EQ(r.screen.at(267, 422), kVoltageInk);
    EXPECT_EQ(r.screen.at(269, 278), kVoltageInk);
    // The triangle: from row 422 at x 220 to row 278 at 256, 4 rows a column.
    EXPECT_EQ(r.screen.at(220, 422), kLightGreenInk);
    EXPECT_EQ(r.screen.at(230, 382), kLightGreenInk);
    EXPECT_EQ(r.screen.at(256, 278), kLightGreenInk);
    EXPECT_EQ(r.screen.at(218, 323), kBrownInk);

    // F4 raises the reference; 3 pixels below the top (row 281) still
    // switches, 2 pixels (row 280) no longer: the output stays high, as the
    // input never rises past the reference.
    const SnapResult near = run("1 2" + quickly(42, "<f4>"));
    EXPECT_NE(edgeColumns(near), "");
    const SnapResult above = run("1 2" + quickly(43, "<f4>"));
    EXPECT_EQ(edgeColumns(above), "");
    EXPECT_EQ(above.countPixels(220, 278, 400, 278, kVoltageInk), 181);
    EXPECT_EQ(above.countPixels(220, 422, 400, 422, kVoltageInk), 0);
    // F3 lowers it: 3 pixels above the bottom (row 419) still switches, 2
    // pixels (row 420) no longer: the output stays low.
    EXPECT_NE(edgeColumns(run("1 2" + quickly(96, "<f3>"))), "");
    const SnapResult below = run("1 2" + quickly(97, "<f3>"));
    EXPECT_EQ(edgeColumns(below), "");
    EXPECT_EQ(below.countPixels(221, 278, 399, 278, kVoltageInk), 0);
    EXPECT_EQ(below.countPixels(220, 422, 400, 422, kVoltageInk), 181);
}

TEST(ComparatorPage, Screen2AmplitudeShrinksToNothingWithoutFailing) {
    // 72 presses take the 144-pixel triangle to a flat line at row 350.
    const std::string flatKeys = together(70, "<down>") + times(5, "<down>");
    const SnapResult flat = run("1 2" + flatKeys);
    EXPECT_EQ(flat.countPixels(220, 350, 400, 350, kLightGreenInk), 181);
    EXPECT_EQ(flat.countPixels(220, 260, 400, 349, kLightGreenInk), 0);
    EXPECT_EQ(edgeColumns(flat), "");
    // And it grows again from there.
    const SnapResult grown = run("1 2" + flatKeys + times(5, "<up>"));
    EXPECT_GT(grown.countPixels(220, 340, 400, 349, kLightGreenInk), 0);
}

// Presses that arrive together before one drawing stop the triangle where
// presses one by one do: it never turns upside down, never grows past the
// screen, and the output switches on the reference's side.
TEST(ComparatorPage, Screen2KeysThatArriveTogetherStopTheTriangleAtItsBounds) {
    const struct {
        const char* name;
        std::string together, oneByOne;
    } cases[] = {
        {"cursor down to the flat line", together(100, "<down>") + " <down>", times(74, "<down>")},
        {"cursor up from the bottom", times(18, "<f5>") + together(60, "<up>") + " <up>",
         times(18, "<f5>") + times(38, "<up>")},
        {"F6 to the top", together(60, "<f6>") + " <f6>", times(20, "<f6>")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SnapResult fast = run("1 2" + c.together);
        const SnapResult slow = run("1 2" + c.oneByOne);
        EXPECT_TRUE(fast.screen.pixels() == slow.screen.pixels());
    }
    const SnapResult flat = run("1 2" + together(100, "<down>") + " <down>");
    EXPECT_EQ(flat.countPixels(220, 350, 400, 350, kLightGreenInk), 181);
    EXPECT_EQ(edgeColumns(flat), "");
    const SnapResult tall = run("1 2" + times(18, "<f5>") + together(60, "<up>") + " <up>");
    EXPECT_EQ(tall.screen.at(220, 440), kLightGreenInk);
    EXPECT_EQ(tall.screen.at(256, 260), kLightGreenInk);
    EXPECT_EQ(edgeColumns(tall), edgeColumns(run("1 2" + times(18, "<f5>") + times(38, "<up>"))));
}

// At its bound a key has taken its value to the end of its range (the
// probe shows it), and pressing it further changes nothing. The presses on
// the way there arrive together; the last ones come one by one.
TEST(ComparatorPage, EveryKeyStopsAtItsBound) {
    struct Case {
        const char* name;
        std::string prefix;
        const char* key;
        int toBound;
        int x, y, attribute;  // a pixel that shows the value at the bound
        const char* text;     // a text the run shows on its way, or nullptr
    };
    const Case cases[] = {
        {"Uein up to +18 V", "1", "<up>", 72, 100, 260, kLightGreenInk, "Uein =18.0V"},
        {"Uein down to -18 V", "1", "<down>", 108, 100, 440, kLightGreenInk, "Uein =%-18.0V"},
        {"Uref1 up to +18 V", "1", "<f4>", 45, 17, 260, kBrownInk, "Uref =18.0V"},
        // -10 V and lower do not fit the mask "##.#".
        {"Uref1 down to -18 V", "1", "<f3>", 135, 17, 440, kBrownInk, "Uref =%-18.0V"},
        {"Uref2 up to +18 V", "1 2", "<f4>", 63, 218, 260, kBrownInk, nullptr},
        {"triangle down to row 440", "1 2", "<f5>", 18, 220, 440, kLightGreenInk, nullptr},
        {"triangle up to row 260", "1 2", "<f6>", 18, 256, 260, kLightGreenInk, nullptr},
        {"rising flank to 70", "1 2", "<right>", 34, 290, 278, kLightGreenInk, nullptr},
        {"rising flank to 2", "1 2", "<left>", 34, 222, 278, kLightGreenInk, nullptr},
        {"triangle grows to the whole screen", "1 2", "<up>", 18, 220, 440, kLightGreenInk,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SnapResult at = run(c.prefix + quickly(c.toBound, c.key));
        const SnapResult past = run(c.prefix + quickly(c.toBound, c.key) + times(2, c.key));
        EXPECT_EQ(at.screen.at(c.x, c.y), c.attribute);
        EXPECT_TRUE(at.screen.pixels() == past.screen.pixels());
        if (c.text != nullptr) {
            EXPECT_TRUE(at.findText(c.text)) << c.text;
        }
    }
    // Grown to the whole screen, the triangle reaches row 260 too.
    EXPECT_EQ(run("1 2" + quickly(18, "<up>")).screen.at(256, 260), kLightGreenInk);
}

}  // namespace
}  // namespace opamp::circuits_test
