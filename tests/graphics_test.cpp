// Lines, boxes, circles, flood fill and the draw macro language, checked
// pixel by pixel on a bare screen.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/Graphics.hpp"

namespace opamp {
namespace {

// Draws through Graphics on an empty Screen and compares the pixels with rows and columns spelled
// as hex digits, with counts, or with a second picture made another way, such as midpointCircle()
// or plain line() calls for a macro. The fixture is new for each test, so pen, foreground, draw
// colour and turn angle last within one test; loops over cases clear the screen themselves. The
// screen member must stay above g, which is built from it. Many tests check the pen too, since
// draw() goes on from where the last operation left it.
struct GraphicsTest : ::testing::Test {
    Screen screen;
    Graphics g{screen};

    // Pixels from (x, y) on in steps (dx, dy) as hex digits, '.' for 0.
    std::string strip(int x, int y, int dx, int dy, int n) const {
        std::string s;
        for (int i = 0; i < n; ++i) {
            const int a = screen.at(x + i * dx, y + i * dy);
            s += a == 0 ? '.' : "0123456789ABCDEF"[a];
        }
        return s;
    }
    std::string row(int y, int x0, int x1) const { return strip(x0, y, 1, 0, x1 - x0 + 1); }
    std::string column(int x, int y0, int y1) const { return strip(x, y0, 0, 1, y1 - y0 + 1); }
    // Drops the colour and the order of drawing, so two shapes compare equal when they cover the
    // same points. Pixels drawn in colour 0 do not show up.
    std::set<std::pair<int, int>> setPixels() const {
        std::set<std::pair<int, int>> out;
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x)
                if (screen.at(x, y) != 0) out.insert({x, y});
        return out;
    }
    int count(int attribute) const {
        int n = 0;
        for (auto p : screen.pixels()) n += p == attribute;
        return n;
    }
};

// --- lines -----------------------------------------------------------------

TEST_F(GraphicsTest, LinePatternsStartAtTheFirstPoint) {
    // The pattern is taken from its highest bit down, one bit for each step, and starts over after
    // 16. 0xFAFA is 1111 1010 twice, so a line from x 0 gives FFFFF.F. two times and then FFFF for
    // x 16 to 19. A start at x -4 uses up the first four bits outside, and x 0 begins with 1010.
    struct Case {
        std::uint16_t pattern;
        int x1, x2;
        const char* expected;  // row 5, x 0..19
    };
    const Case cases[] = {
        {0xAAAA, 0, 19, "F.F.F.F.F.F.F.F.F.F."},
        {0xFAFA, 0, 19, "FFFFF.F.FFFFF.F.FFFF"},
        // Drawn from the right end: the pattern starts at x 19.
        {0xAAAA, 19, 0, ".F.F.F.F.F.F.F.F.F.F"},
        {0xFAFA, 19, 0, "FFFF.F.FFFFF.F.FFFFF"},
        // Starting off the screen, the steps outside count all the same.
        {0xAAAA, -3, 19, ".F.F.F.F.F.F.F.F.F.F"},
        {0xFAFA, -4, 19, "F.F.FFFFF.F.FFFFF.F."},
        {0xFFFF, 0, 19, "FFFFFFFFFFFFFFFFFFFF"},
    };
    for (const Case& c : cases) {
        screen.clear();
        g.line(c.x1, 5, c.x2, 5, 15, c.pattern);
        EXPECT_EQ(row(5, 0, 19), c.expected) << std::hex << c.pattern << " from " << c.x1;
    }
}

TEST_F(GraphicsTest, PatternGapsLeaveThePixelsAsTheyWere) {
    g.fillBox(0, 0, 7, 9, 2);
    g.line(3, 0, 3, 7, 12, 0xAAAA);
    EXPECT_EQ(column(3, 0, 9), "C2C2C2C222");
    g.line(0, 9, 7, 9, 63);  // attributes count by their low 4 bits
    EXPECT_EQ(row(9, 0, 8), "FFFFFFFF.");
}

TEST_F(GraphicsTest, LinesReachBothEndsAndFollowTheIdealLine) {
    const int lines[][4] = {
        {10, 10, 30, 17}, {30, 17, 10, 10}, {5, 40, 9, 3},    {100, 100, 100, 100},
        {0, 0, 639, 479}, {639, 0, 0, 479}, {50, 60, 80, 60}, {7, 200, 4, 100},
    };
    for (const auto& l : lines) {
        screen.clear();
        g.line(l[0], l[1], l[2], l[3], 9);
        const auto pixels = setPixels();
        // A line has one pixel for each step along its longer axis plus the first: (10, 10) to
        // (30, 17) takes 20 steps and 21 pixels. This holds because all the end points are on the
        // screen.
        const int steps = std::max(std::abs(l[2] - l[0]), std::abs(l[3] - l[1]));
        EXPECT_EQ(static_cast<int>(pixels.size()), steps + 1);
        EXPECT_TRUE(pixels.count({l[0], l[1]}));
        EXPECT_TRUE(pixels.count({l[2], l[3]}));
        // Every pixel lies within half a pixel of the ideal line, measured
        // along the minor axis.
        const double dx = l[2] - l[0], dy = l[3] - l[1];
        for (auto [x, y] : pixels) {
            // For the single point both differences are 0, so neither branch runs and nothing is
            // divided by zero. Equal differences take the first branch, with x as the axis stepped
            // along.
            if (std::abs(dx) >= std::abs(dy) && dx != 0) {
                EXPECT_LE(std::abs(l[1] + dy * (x - l[0]) / dx - y), 0.5);
            } else if (dy != 0) {
                EXPECT_LE(std::abs(l[0] + dx * (y - l[1]) / dy - x), 0.5);
            }
        }
        EXPECT_EQ(g.pen().x, l[2]);
        EXPECT_EQ(g.pen().y, l[3]);
    }
}

TEST_F(GraphicsTest, ClippedLinesKeepTheirCourse) {
    // The part of a line inside the screen does not depend on how far
    // beyond the edge it runs.
    g.line(-100, -50, 300, 150, 3);
    // Both lines gain 1 in y for 2 in x from the same start and pass through (0, 0). Clipping that
    // moved the start to the edge and rounded anew there could shift pixels by one.
    const auto whole = setPixels();
    screen.clear();
    g.line(-100, -50, 700, 350, 3);
    auto longer = setPixels();
    std::set<std::pair<int, int>> cut;
    for (auto p : longer)
        if (p.first <= 300) cut.insert(p);
    EXPECT_EQ(cut, whole);
    EXPECT_TRUE(whole.count({0, 0}));
}

TEST_F(GraphicsTest, HugeCoordinatesAreClippedQuickly) {
    g.line(-1000000, 240, 1000000, 240, 5);
    EXPECT_EQ(row(240, 0, 639), std::string(640, '5'));
    screen.clear();
    // The ends are 4294967295 apart on each axis, more than an int holds. All points have x equal
    // to y, so the 480 rows limit the visible part to (0, 0) up to (479, 479).
    g.line(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 6);
    EXPECT_EQ(count(6), 480);  // the diagonal through (0,0)
    EXPECT_EQ(screen.at(479, 479), 6);
    screen.clear();
    // On this line x + y is -1 throughout, so it passes just outside the corner (0, 0) and leaves
    // no pixel.
    g.line(INT_MAX, INT_MIN, INT_MIN, INT_MAX, 6);
    g.line(INT_MIN, 0, INT_MAX, 0, 7);
    g.box(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 8);
    g.circle(INT_MAX, INT_MAX, INT_MAX, 9);
    g.circle(0, 0, INT_MAX, 9);
    EXPECT_EQ(row(0, 0, 3), "7777");
    EXPECT_EQ(g.pen().x, 0);
    g.fillBox(-1000000, -1000000, 1000000, 1000000, 4);
    EXPECT_EQ(count(4), kScreenWidth * kScreenHeight);
}

// --- boxes -----------------------------------------------------------------

TEST_F(GraphicsTest, BoxCornersAreInclusiveInAnyOrder) {
    const int corners[][4] = {{10, 20, 15, 23}, {15, 23, 10, 20}, {15, 20, 10, 23}};
    for (const auto& c : corners) {
        screen.clear();
        g.box(c[0], c[1], c[2], c[3], 4);
        EXPECT_EQ(row(20, 9, 16), ".444444.");
        EXPECT_EQ(row(21, 9, 16), ".4....4.");
        EXPECT_EQ(row(23, 9, 16), ".444444.");
        EXPECT_EQ(row(24, 9, 16), "........");
        EXPECT_EQ(count(4), 2 * 6 + 2 * 2);
        // The pen goes to the second corner as given, not to a sorted one: (15, 23), (10, 20) and
        // (10, 23) in turn.
        EXPECT_EQ(g.pen().x, c[2]);
        EXPECT_EQ(g.pen().y, c[3]);

        screen.clear();
        g.fillBox(c[0], c[1], c[2], c[3], 4);
        EXPECT_EQ(count(4), 6 * 4);
        EXPECT_EQ(row(22, 9, 16), ".444444.");
        EXPECT_EQ(g.pen().x, c[2]);
    }
}

TEST_F(GraphicsTest, BoxesAtTheEdgesDrawOnlyTheirVisiblePart) {
    g.box(-5, -5, 5, 5, 2);
    // Visible are x 5 with y 0 to 5 and y 5 with x 0 to 5, 6 pixels each with (5, 5) shared: 11.
    // Moving the corners onto the screen instead would add false edges along x 0 and y 0.
    EXPECT_EQ(count(2), 6 + 6 - 1);  // right and bottom edge
    EXPECT_EQ(row(5, 0, 6), "222222.");
    screen.clear();
    g.box(630, 470, 639, 479, 2);
    EXPECT_EQ(row(479, 629, 639), ".2222222222");
    EXPECT_EQ(column(639, 469, 479), ".2222222222");
}

// --- circles and points ----------------------------------------------------

// The midpoint circle stepped the usual incremental way.
std::set<std::pair<int, int>> midpointCircle(int cx, int cy, int r) {
    // The reference for circle(): walks one eighth of the circle from (0, r) until x passes y. For
    // r 3 it visits (0, 3), (1, 3) and (2, 2).
    std::set<std::pair<int, int>> out;
    int x = 0, y = r, d = 1 - r;
    while (x <= y) {
        // Swapping x and y and changing signs makes up to eight points from one. Points on an axis
        // or a diagonal come out more than once, and the set drops the repeats.
        for (auto [a, b] : {std::pair{x, y}, std::pair{y, x}})
            for (int sa : {-1, 1})
                for (int sb : {-1, 1})
                    if (Screen::inside(cx + sa * a, cy + sb * b))
                        out.insert({cx + sa * a, cy + sb * b});
        // x moves on before d is updated, as both sums use the new x, and the second one the new y
        // too. With r 3, d goes from -2 to 1 and then to 2.
        ++x;
        if (d < 0) {
            d += 2 * x + 1;
        } else {
            --y;
            d += 2 * (x - y) + 1;
        }
    }
    return out;
}

TEST_F(GraphicsTest, CirclesAreMidpointCircles) {
    for (int r = 0; r <= 230; r += (r < 20 ? 1 : 13)) {
        screen.clear();
        g.circle(320, 240, r, 7);
        ASSERT_EQ(setPixels(), midpointCircle(320, 240, r)) << "radius " << r;
    }
    // Cut at the corner of the screen.
    screen.clear();
    g.circle(3, 4, 40, 7);
    EXPECT_EQ(setPixels(), midpointCircle(3, 4, 40));
}

TEST_F(GraphicsTest, CircleRadiusZeroAndNegativeAndThePen) {
    g.circle(100, 50, 0, 12);
    EXPECT_EQ(setPixels(), (std::set<std::pair<int, int>>{{100, 50}}));
    EXPECT_EQ(g.pen().x, 100);
    EXPECT_EQ(g.pen().y, 50);
    screen.clear();
    g.circle(100, 50, -3, 12);
    EXPECT_TRUE(setPixels().empty());
    g.point(7, 8, 3);
    EXPECT_EQ(screen.at(7, 8), 3);
    EXPECT_EQ(g.pen().x, 7);
    EXPECT_EQ(g.pen().y, 8);
    g.point(-1, 700, 3);  // off the screen: nothing, but the pen follows
    EXPECT_EQ(g.pen().y, 700);
}

TEST_F(GraphicsTest, HugeCircleShowsOnlyItsArc) {
    // Its lowest point touches (320, 240).
    g.circle(320, -1000000000, 1000000240, 5);
    EXPECT_EQ(screen.at(320, 240), 5);
    EXPECT_EQ(screen.at(320, 241), 0);
    // At 20 pixels from the middle a circle this large has risen by about 400 / 2000000480 of a
    // pixel, so the arc shows as a straight row of 41.
    EXPECT_EQ(row(240, 300, 340), std::string(41, '5'));
}

TEST_F(GraphicsTest, ForegroundIsTheDefaultColour) {
    g.setForeground(10);
    g.line(0, 0, 3, 0);
    g.box(0, 2, 1, 3);
    g.circle(20, 20, 0);
    EXPECT_EQ(row(0, 0, 4), "AAAA.");
    EXPECT_EQ(screen.at(1, 3), 10);
    EXPECT_EQ(screen.at(20, 20), 10);
    g.clear();
    EXPECT_TRUE(setPixels().empty());
    EXPECT_EQ(g.pen().x, 320);
    EXPECT_EQ(g.pen().y, 240);
}

// --- flood fill ------------------------------------------------------------

TEST_F(GraphicsTest, PaintStopsAtTheBorderAndPaintsOverOtherColours) {
    g.box(10, 10, 30, 20, 4);
    g.line(12, 15, 28, 15, 2);  // another colour inside
    g.point(20, 12, 1);         // and one already in the fill colour
    // The fill starts below the line and takes colour 4 alone as its border, so the line in 2 is
    // painted over and the pixel already in 1 does not hold it up.
    g.paint(20, 17, 1, 4);
    EXPECT_EQ(row(15, 9, 31), ".4" + std::string(19, '1') + "4.");
    EXPECT_EQ(count(1), 19 * 9);
    EXPECT_EQ(count(4), 2 * 21 + 2 * 9);
    EXPECT_EQ(count(2), 0);
    EXPECT_EQ(screen.at(9, 15), 0);
}

TEST_F(GraphicsTest, PaintFollowsWindingAreasFourConnected) {
    // A comb whose teeth hang from the top; the fill has to go down and up
    // again between every tooth.
    g.box(0, 0, 100, 50, 4);
    // The teeth end at y 40 and the box at y 50, so rows 41 to 49 are the one way from a gap to
    // the next.
    for (int x = 10; x <= 80; x += 10) g.line(x, 1, x, 40, 4);
    // A diagonal of single pixels closes off a corner: 4-connected filling
    // does not slip through it.
    g.line(80, 49, 99, 30, 4);
    g.paint(5, 5, 3, 4);
    EXPECT_EQ(screen.at(95, 5), 3);
    EXPECT_EQ(screen.at(83, 44), 3);
    EXPECT_EQ(screen.at(75, 20), 3);
    // The diagonal has x + y = 129. (83, 44) adds up to 127 and is filled, while (98, 48) adds up
    // to 146 and lies in the closed corner.
    EXPECT_EQ(screen.at(98, 48), 0);
    EXPECT_EQ(screen.at(5, 49), 3);
}

TEST_F(GraphicsTest, PaintOfAnAreaAlreadyInTheFillColourEnds) {
    g.fillBox(0, 0, 639, 479, 6);
    // All pixels already have the fill colour, so colour cannot tell the painted ones from those
    // still to do; the fill has to come to an end all the same.
    g.paint(100, 100, 6, 4);  // no border at all: the whole screen again
    EXPECT_EQ(count(6), kScreenWidth * kScreenHeight);
    g.paint(100, 100, 6 + 16, 6 + 32);  // seed on the border colour (low bits)
    g.paint(0, 0, 1, 4);
    EXPECT_EQ(count(1), kScreenWidth * kScreenHeight);
}

TEST_F(GraphicsTest, PaintFromABorderPixelOrOffTheScreenDoesNothing) {
    g.box(10, 10, 20, 20, 4);
    g.paint(10, 15, 1, 4);
    g.paint(-1, 15, 1, 4);
    g.paint(15, 480, 1, 4);
    g.paint(INT_MIN, INT_MAX, 1, 4);
    EXPECT_EQ(count(1), 0);
}

// --- draw macro language ---------------------------------------------------

struct Segment {
    int x1, y1, x2, y2, colour;
};
// A string with its numbers and the result it must have. "R=U=" with refs 2 and 3 from (100, 100)
// goes right 2 and up 3, so it has two lines and ends at (102, 97).
struct MacroCase {
    const char* macro;
    // Each = in the string takes the next number from here. When none is left the drawing stops,
    // as in "R4R=U2", which ends after R4.
    std::vector<int> refs;
    Pen start;
    std::vector<Segment> lines;  // what the string must draw
    Pen end;
};

TEST_F(GraphicsTest, DrawMacroCommandsAndThePenTheyLeave) {
    // clang-format off
    const MacroCase cases[] = {
        {"U5", {}, {100, 100}, {{100, 100, 100, 95, 15}}, {100, 95}},
        {"D5", {}, {100, 100}, {{100, 100, 100, 105, 15}}, {100, 105}},
        {"L5", {}, {100, 100}, {{100, 100, 95, 100, 15}}, {95, 100}},
        {"R5", {}, {100, 100}, {{100, 100, 105, 100, 15}}, {105, 100}},
        {"E3", {}, {100, 100}, {{100, 100, 103, 97, 15}}, {103, 97}},
        {"F3", {}, {100, 100}, {{100, 100, 103, 103, 15}}, {103, 103}},
        {"G3", {}, {100, 100}, {{100, 100, 97, 103, 15}}, {97, 103}},
        {"H3", {}, {100, 100}, {{100, 100, 97, 97, 15}}, {97, 97}},
        {"R", {}, {100, 100}, {{100, 100, 101, 100, 15}}, {101, 100}},
        {"R-4", {}, {100, 100}, {{100, 100, 96, 100, 15}}, {96, 100}},
        {"BR5", {}, {100, 100}, {}, {105, 100}},
        {"NR5", {}, {100, 100}, {{100, 100, 105, 100, 15}}, {100, 100}},
        {"NR5BU2NL3", {}, {100, 100}, {{100, 100, 105, 100, 15}, {100, 98, 97, 98, 15}}, {100, 98}},
        {"BM20,30", {}, {100, 100}, {}, {20, 30}},
        {"M20,30", {}, {100, 100}, {{100, 100, 20, 30, 15}}, {20, 30}},
        {"M+5,-3", {}, {100, 100}, {{100, 100, 105, 97, 15}}, {105, 97}},
        {"BM-5,+3", {}, {100, 100}, {}, {95, 103}},
        {"TA90R8", {}, {100, 100}, {{100, 100, 100, 92, 15}}, {100, 92}},
        {"TA90D8", {}, {100, 100}, {{100, 100, 108, 100, 15}}, {108, 100}},
        {"TA180R4", {}, {100, 100}, {{100, 100, 96, 100, 15}}, {96, 100}},
        {"TA-90R4", {}, {100, 100}, {{100, 100, 100, 104, 15}}, {100, 104}},
        // 3 cos 60° = 1.5 and a hair: rounds up; 3 sin 60° = 2.6: to 3.
        {"TA60R3TA0", {}, {100, 100}, {{100, 100, 102, 97, 15}}, {102, 97}},
        {"TA45R3TA0", {}, {100, 100}, {{100, 100, 102, 98, 15}}, {102, 98}},
        // A root sign: its bar runs from x 62 to 147 at y 258.
        {"C=BM55,262D23TA75R28TA0R85", {2}, {0, 0},
         {{55, 262, 55, 285, 2}, {55, 285, 62, 258, 2}, {62, 258, 147, 258, 2}}, {147, 258}},
        {"C2R4", {}, {100, 100}, {{100, 100, 104, 100, 2}}, {104, 100}},
        {"C=R4", {3}, {100, 100}, {{100, 100, 104, 100, 3}}, {104, 100}},
        {"C=;R=;", {5, 7}, {100, 100}, {{100, 100, 107, 100, 5}}, {107, 100}},
        {"R=U=", {2, 3}, {100, 100}, {{100, 100, 102, 100, 15}, {102, 100, 102, 97, 15}}, {102, 97}},
        {"r4 ; u 2;bm 10 , 20", {}, {100, 100}, {{100, 100, 104, 100, 15}, {104, 100, 104, 98, 15}}, {10, 20}},
        // Malformed text ends the drawing where it stands.
        {"R4X U5", {}, {100, 100}, {{100, 100, 104, 100, 15}}, {104, 100}},
        {"R4C", {}, {100, 100}, {{100, 100, 104, 100, 15}}, {104, 100}},
        {"R4R=U2", {}, {100, 100}, {{100, 100, 104, 100, 15}}, {104, 100}},
        {"R4C=", {1}, {100, 100}, {{100, 100, 104, 100, 15}}, {104, 100}},
        {"R4T90U2", {}, {100, 100}, {{100, 100, 104, 100, 15}}, {104, 100}},
        {"R4BM20U2", {}, {100, 100}, {{100, 100, 104, 100, 15}}, {104, 100}},
        {"R4U-", {}, {100, 100}, {{100, 100, 104, 100, 15}}, {104, 100}},
        {"", {}, {100, 100}, {}, {100, 100}},
    };
    // clang-format on
    for (const MacroCase& c : cases) {
        // The expected picture is made with line() on a second screen, so this test rests on the
        // line tests and checks how the string is read, not how lines are stepped.
        Screen expected;
        Graphics reference(expected);
        for (const Segment& s : c.lines) reference.line(s.x1, s.y1, s.x2, s.y2, s.colour);

        screen.clear();
        // Foreground and TA0 undo what the previous case left behind, since a C command and a turn
        // angle outlast their string, as after "TA90R8". The pen is set last, right before the
        // string under test.
        g.setForeground(15);
        g.draw("TA0");
        g.setPen(c.start);
        g.draw(c.macro, std::span<const int>(c.refs));
        EXPECT_TRUE(screen.pixels() == expected.pixels()) << c.macro;
        EXPECT_EQ(g.pen().x, c.end.x) << c.macro;
        EXPECT_EQ(g.pen().y, c.end.y) << c.macro;
    }
}

TEST_F(GraphicsTest, TurnAngleAndDrawColourLastAcrossStrings) {
    g.setPen({100, 100});
    // Draws nothing, yet both settings apply to the next string: R turned by 90 degrees goes up,
    // from y 100 to 92.
    g.draw("TA90C4");
    g.draw("R8");
    EXPECT_EQ(column(100, 92, 100), "444444444");
    EXPECT_EQ(g.drawColour(), 4);
    g.draw("TA0R3");
    EXPECT_EQ(row(92, 100, 104), "4444.");
    g.setForeground(9);  // a new foreground is the new draw colour
    EXPECT_EQ(g.drawColour(), 9);
    g.draw("D2");
    EXPECT_EQ(column(103, 92, 95), "999.");
}

TEST_F(GraphicsTest, DrawStartsWhereThePreviousOperationLeftThePen) {
    // A line leaves the pen at its end, a circle at its centre, a point on itself and a box at its
    // second corner; the macro after each one shows where that was.
    g.line(10, 10, 20, 10, 1);
    g.draw("C2D2");
    EXPECT_EQ(column(20, 10, 13), "222.");
    g.circle(50, 50, 5, 1);
    g.draw("BR1C3R1");
    EXPECT_EQ(row(50, 50, 53), ".33.");
    g.point(70, 70, 1);
    g.draw("C3R2");
    EXPECT_EQ(row(70, 70, 73), "333.");
    g.box(80, 80, 90, 85, 1);
    g.draw("C3BD1D1");
    EXPECT_EQ(column(90, 85, 88), "133.");
}

TEST_F(GraphicsTest, DrawWithHugeNumbersClipsAndEnds) {
    g.setPen({5, 240});
    // The number has more digits than an int can hold, yet the stroke must reach the right edge:
    // 635 pixels from x 5 to 639.
    g.draw("R999999999999999999999");
    EXPECT_EQ(row(240, 5, 639), std::string(635, 'F'));
    g.draw("BM0,0TA33R999999999U999999999L999999999D999999999TA0");
    g.draw("M-999999999,-999999999");
    g.setPen({320, 240});
    g.draw("TA7E2000000000");  // stays well defined: the pen is held in range
    // Widened first, because the absolute value of INT_MIN does not fit an int.
    EXPECT_LT(std::abs(static_cast<long long>(g.pen().x)), INT_MAX);
}

}  // namespace
}  // namespace opamp
