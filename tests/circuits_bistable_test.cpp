// The bistable page, driven from the main menu: the pulse traces column by
// column, the limits of the four cursor keys and the page close.
#include <algorithm>
#include <string>
#include <vector>

#include "circuits_support.hpp"

namespace opamp::circuits_test {
namespace {

struct TraceRows {
    const char* name;
    int high, middle, low, attribute;
};
constexpr TraceRows kUe1{"Ue1", 222, 237, 252, kLightGreenInk};
constexpr TraceRows kUe2{"Ue2", 281, 296, 311, kBrownInk};
constexpr TraceRows kUa{"Ua", 333, 393, 453, kLightBlueInk};

// A trace as drawn, column by column from x 437 to 636 (the scale label
// "Ue2" reaches into column 436): "H" high, "L" low, "|" a vertical edge.
std::string drawn(const SnapResult& r, const TraceRows& t) {
    std::string s;
    for (int x = 437; x <= 636; ++x) {
        if (r.screen.at(x, t.middle) == t.attribute) {
            s += '|';
        } else if (r.screen.at(x, t.high) == t.attribute) {
            s += 'H';
        } else {
            s += r.screen.at(x, t.low) == t.attribute ? 'L' : '?';
        }
    }
    return s;
}

// The same from a list of runs: (first column, level); an edge at the first
// column of every run but the first.
std::string expected(std::initializer_list<std::pair<int, char>> runs) {
    std::string s(201, '?');
    std::vector<std::pair<int, char>> v(runs);
    for (std::size_t i = 0; i < v.size(); ++i) {
        const int end = i + 1 < v.size() ? v[i + 1].first : 637;
        for (int x = v[i].first; x < end; ++x) s[static_cast<std::size_t>(x - 436)] = v[i].second;
        if (i > 0) s[static_cast<std::size_t>(v[i].first - 436)] = '|';
    }
    return s.substr(1);
}

TEST(BistablePage, DefaultTracesSetAtEachUe1PulseAndResetAtTheUe2Pulse) {
    const SnapResult r = run("4");
    EXPECT_EQ(drawn(r, kUe1),
              expected({{436, 'L'}, {456, 'H'}, {461, 'L'}, {616, 'H'}, {621, 'L'}}));
    EXPECT_EQ(drawn(r, kUe2), expected({{436, 'L'}, {556, 'H'}, {561, 'L'}}));
    EXPECT_EQ(drawn(r, kUa), expected({{436, 'L'}, {456, 'H'}, {556, 'L'}, {616, 'H'}}));

    EXPECT_EQ(textsAt(r, "+15V", 427 + 115, -30 + 84, kVoltageInk), 1);
    EXPECT_EQ(textsAt(r, "-10", 420, 430, kMainInk), 1);
    EXPECT_EQ(textsAt(r, "Ue2", 421, 278, kBrownInk), 1);
    EXPECT_EQ(textsAt(r, "1ms", 588, 396, kMainInk), 1);
    EXPECT_EQ(textsAt(r, "Impulsphase Ue2<>=", 220, 466, kMainInk), 1);
    // Frames, zero lines and dotted grids.
    EXPECT_EQ(r.screen.at(500, 209), kMainInk);
    EXPECT_EQ(r.screen.at(500, 393), kGridInk);
    EXPECT_EQ(r.screen.at(437, 373), kGridInk);
    EXPECT_EQ(r.screen.at(438, 373), kPaper);
    EXPECT_EQ(r.screen.at(456, 329), kGridInk);
    expectGolden(r.screen, "circuits_bistable");
}

TEST(BistablePage, CursorDownStopsTheFirstUe1PulseAtTheLeftEdge) {
    const SnapResult r = run("4" + quickly(19, "<down>"));
    EXPECT_EQ(drawn(r, kUe1),
              expected({{436, 'L'}, {437, 'H'}, {442, 'L'}, {597, 'H'}, {602, 'L'}}));
    EXPECT_EQ(drawn(r, kUa), expected({{436, 'L'}, {437, 'H'}, {556, 'L'}, {597, 'H'}}));
    EXPECT_TRUE(run("4" + quickly(21, "<down>")).screen.pixels() == r.screen.pixels());
}

TEST(BistablePage, PulsesThatMeetStopFivePixelsApart) {
    // Ue1 later until it starts 5 pixels before Ue2: Ua high for 5 pixels.
    const SnapResult up = run("4" + quickly(95, "<up>"));
    EXPECT_EQ(drawn(up, kUe1), expected({{436, 'L'}, {551, 'H'}, {556, 'L'}}));
    EXPECT_EQ(drawn(up, kUa), expected({{436, 'L'}, {551, 'H'}, {556, 'L'}}));
    EXPECT_TRUE(run("4" + quickly(97, "<up>")).screen.pixels() == up.screen.pixels());

    // Ue2 earlier until it starts 5 pixels after Ue1.
    const SnapResult left = run("4" + quickly(95, "<left>"));
    EXPECT_EQ(drawn(left, kUe2),
              expected({{436, 'L'}, {461, 'H'}, {466, 'L'}, {621, 'H'}, {626, 'L'}}));
    EXPECT_EQ(drawn(left, kUa),
              expected({{436, 'L'}, {456, 'H'}, {461, 'L'}, {616, 'H'}, {621, 'L'}}));
    EXPECT_TRUE(run("4" + quickly(97, "<left>")).screen.pixels() == left.screen.pixels());

    // Presses that arrive together before one redraw stop at the same places.
    EXPECT_TRUE(run("4" + together(100, "<up>")).screen.pixels() == up.screen.pixels());
    EXPECT_TRUE(run("4" + together(100, "<left>")).screen.pixels() == left.screen.pixels());
}

// Pixels in the trace colours right of the frames.
int rightOfFrames(const SnapResult& r) {
    int n = 0;
    for (int a : {kLightGreenInk, kBrownInk, kLightBlueInk})
        n += r.countPixels(637, 200, 639, 462, a);
    return n;
}

TEST(BistablePage, Ue2MovesRightUntilItMeetsTheNextUe1PulseOrTheFrameEdge) {
    // With phi1 = 0 it stops 5 pixels before the second Ue1 pulse (s2 = 610).
    const SnapResult next = run("4" + quickly(55, "<right>"));
    EXPECT_EQ(drawn(next, kUe2), expected({{436, 'L'}, {611, 'H'}, {616, 'L'}}));
    EXPECT_EQ(drawn(next, kUa), expected({{436, 'L'}, {456, 'H'}, {611, 'L'}, {616, 'H'}}));
    EXPECT_TRUE(run("4" + quickly(57, "<right>")).screen.pixels() == next.screen.pixels());
    // Nor can Ue1 move away to the left from there.
    EXPECT_TRUE(run("4" + quickly(55, "<right>") + " <down>").screen.pixels() ==
                next.screen.pixels());

    // With the second Ue1 pulse out of the frame, the Ue2 pulse stops at the
    // frame's right edge (s2 + 5 = 636); no edge is drawn right of the frame.
    const SnapResult edge = run("4" + quickly(30, "<up>") + quickly(78, "<right>"));
    EXPECT_EQ(drawn(edge, kUe2), expected({{436, 'L'}, {632, 'H'}}));
    EXPECT_EQ(drawn(edge, kUa), expected({{436, 'L'}, {486, 'H'}, {632, 'L'}}));
    EXPECT_EQ(rightOfFrames(edge), 0);
    // The second Ue1 pulse would begin just right of the frame (s1 + P = 636).
    const SnapResult atEdge = run("4" + quickly(21, "<up>"));
    EXPECT_EQ(drawn(atEdge, kUe1), expected({{436, 'L'}, {477, 'H'}, {482, 'L'}}));
    EXPECT_EQ(rightOfFrames(atEdge), 0);
}

}  // namespace
}  // namespace opamp::circuits_test
