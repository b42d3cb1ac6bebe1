// The fast paths of drawing (row writes, the span flood fill, lines with an
// error term, text by glyph rows) against plain pixel-by-pixel references,
// on cases that the page pictures do not reach: the screen's edges, huge
// coordinates, patterns, fills with holes and narrow passages. Also the
// record of changed rows that backends repaint from.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <vector>

#include "app/SnapRun.hpp"
#include "platform/Cp437.hpp"
#include "platform/Graphics.hpp"
#include "platform/TextKit.hpp"

namespace opamp {
namespace {

__extension__ using Wide = __int128;

// The line as its definition states it: step i of the major axis, minor
// offset i * minor / major rounded half away from the start, one wide
// division a pixel, every step of the line tried.
void referenceLine(Screen& s, std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                   int attribute, std::uint16_t pattern) {
    const std::int64_t dx = x2 - x1;
    const std::int64_t dy = y2 - y1;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t major = xMajor ? std::llabs(dx) : std::llabs(dy);
    const std::int64_t minor = xMajor ? std::llabs(dy) : std::llabs(dx);
    const int majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
    for (std::int64_t i = 0; i <= major; ++i) {
        if (((pattern >> (15 - i % 16)) & 1) == 0) continue;
        const std::int64_t offset =
            major == 0
                ? 0
                : static_cast<std::int64_t>((Wide{2} * i * minor + major) / (Wide{2} * major));
        const std::int64_t a = (xMajor ? x1 : y1) + majorStep * i;
        const std::int64_t b = (xMajor ? y1 : x1) + minorStep * offset;
        const std::int64_t x = xMajor ? a : b;
        const std::int64_t y = xMajor ? b : a;
        if (x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight)
            s.set(static_cast<int>(x), static_cast<int>(y), attribute);
    }
}

// The 4-connected region of non-border pixels around the seed, pixel by pixel.
void referencePaint(Screen& s, int x, int y, int fill, int borderAttribute) {
    const int border = borderAttribute & 15;
    if (!Screen::inside(x, y) || s.at(x, y) == border) return;
    std::vector<bool> seen(kScreenWidth * kScreenHeight);
    std::vector<std::pair<int, int>> stack{{x, y}};
    seen[y * kScreenWidth + x] = true;
    std::vector<std::pair<int, int>> region;
    while (!stack.empty()) {
        const auto [px, py] = stack.back();
        stack.pop_back();
        region.push_back({px, py});
        for (const auto& [nx, ny] :
             {std::pair{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}}) {
            if (!Screen::inside(nx, ny) || seen[ny * kScreenWidth + nx] || s.at(nx, ny) == border)
                continue;
            seen[ny * kScreenWidth + nx] = true;
            stack.push_back({nx, ny});
        }
    }
    for (const auto& [px, py] : region) s.set(px, py, fill);
}

// Where two screens differ first, or "" when they are the same.
std::string firstDifference(const Screen& a, const Screen& b) {
    if (a.pixels() == b.pixels()) return "";
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            if (a.at(x, y) != b.at(x, y))
                return "(" + std::to_string(x) + ", " + std::to_string(y) +
                       "): " + std::to_string(a.at(x, y)) + " against " +
                       std::to_string(b.at(x, y));
    return "";
}

TEST(FastPaths, LinesMatchTheReferenceInEveryDirectionAndPattern) {
    std::mt19937 random(17);
    std::uniform_int_distribution<int> near(-40, kScreenWidth + 40);
    const std::uint16_t patterns[] = {0xFFFF, 0xAAAA, 0xFAFA, 0x8001, 0x0000, 0xF0C3};
    Screen fast;
    Screen slow;
    Graphics g(fast);
    for (int n = 0; n < 3000; ++n) {
        int x1 = near(random), y1 = near(random), x2 = near(random), y2 = near(random);
        if (n % 5 == 1) y2 = y1;              // horizontal
        if (n % 5 == 2) x2 = x1;              // vertical
        if (n % 5 == 3) y2 = y1 + (x2 - x1);  // diagonal
        const std::uint16_t pattern = patterns[n % 6];
        const int colour = 1 + n % 15;
        g.line(x1, y1, x2, y2, colour, pattern);
        referenceLine(slow, x1, y1, x2, y2, colour, pattern);
        const std::string diff = firstDifference(fast, slow);
        ASSERT_EQ(diff, "") << "line (" << x1 << ", " << y1 << ")-(" << x2 << ", " << y2
                            << ") pattern " << std::hex << pattern;
        // The rows a backend repaints: those where a pixel changed.
        ASSERT_EQ(fast.takeChangedRows(), slow.takeChangedRows())
            << "line (" << x1 << ", " << y1 << ")-(" << x2 << ", " << y2 << ") pattern " << std::hex
            << pattern;
    }
}

TEST(FastPaths, BoxFillsMatchTheReferenceAtEveryWidth) {
    // Widths around the pieces of eight and sixteen pixels a row write takes,
    // over paper, over boxes of other colours and over the same colour, and
    // boxes reaching past the screen's edges.
    std::mt19937 random(5);
    std::uniform_int_distribution<int> x(-40, kScreenWidth + 40);
    std::uniform_int_distribution<int> y(-40, kScreenHeight + 40);
    std::uniform_int_distribution<int> colour(0, 3);
    Screen fast;
    Screen slow;
    Graphics g(fast);
    for (int n = 0; n < 2000; ++n) {
        const int x1 = x(random), y1 = y(random);
        const int x2 = n < 200 ? x1 + n % 70 : x(random), y2 = y1 + n % 9;
        const int c = colour(random);
        g.fillBox(x1, y1, x2, y2, c);
        for (int py = std::min(y1, y2); py <= std::max(y1, y2); ++py)
            for (int px = std::min(x1, x2); px <= std::max(x1, x2); ++px) slow.set(px, py, c);
        ASSERT_EQ(firstDifference(fast, slow), "")
            << "box (" << x1 << ", " << y1 << ")-(" << x2 << ", " << y2 << ")";
        ASSERT_EQ(fast.takeChangedRows(), slow.takeChangedRows())
            << "box (" << x1 << ", " << y1 << ")-(" << x2 << ", " << y2 << ")";
    }
}

TEST(FastPaths, FarOffLinesMatchTheReferenceWhereTheyCrossTheScreen) {
    // Lines whose ends lie far outside; the reference walks them whole, so
    // they are long but not huge.
    const int lines[][4] = {
        {-300000, 240, 300000, 240},
        {320, -200000, 320, 200000},
        {-250000, -187000, 250000, 188000},
        {-90000, 479, 90000, 0},
        {640, -100000, 0, 100000},
        {-5, -3, 700000, 480},
        {639, 0, -639, 1},
        {-1, 100, 640, 100},
        {100, -1, 100, 480},
    };
    for (const auto& l : lines) {
        for (const std::uint16_t pattern : {std::uint16_t{0xFFFF}, std::uint16_t{0xFAFA}}) {
            Screen fast;
            Screen slow;
            Graphics(fast).line(l[0], l[1], l[2], l[3], 12, pattern);
            referenceLine(slow, l[0], l[1], l[2], l[3], 12, pattern);
            EXPECT_EQ(firstDifference(fast, slow), "")
                << "(" << l[0] << ", " << l[1] << ")-(" << l[2] << ", " << l[3] << ")";
        }
    }
    // The extremes of int: the reference cannot walk them, the picture is known.
    Screen s;
    Graphics g(s);
    g.line(INT_MIN, 7, INT_MAX, 7, 3);
    g.line(9, INT_MAX, 9, INT_MIN, 4, 0xAAAA);
    int row = 0;
    int column = 0;
    for (int x = 0; x < kScreenWidth; ++x) row += s.at(x, 7) == 3;
    for (int y = 0; y < kScreenHeight; ++y) column += s.at(9, y) == 4;
    EXPECT_EQ(row, kScreenWidth - 1);  // (9, 7) is the vertical line's
    EXPECT_EQ(column, kScreenHeight / 2);
}

// A screen of obstacles: outlines, holes, gaps of one pixel, diagonal
// touches (which do not connect) and areas reaching the screen's edges.
void drawObstacles(Graphics& g, std::mt19937& random, int border) {
    std::uniform_int_distribution<int> x(-20, kScreenWidth + 20);
    std::uniform_int_distribution<int> y(-20, kScreenHeight + 20);
    std::uniform_int_distribution<int> size(1, 120);
    std::uniform_int_distribution<int> other(0, 15);
    for (int i = 0; i < 40; ++i) {
        const int x1 = x(random), y1 = y(random);
        switch (i % 6) {
        case 0: g.box(x1, y1, x1 + size(random), y1 + size(random), border); break;
        case 1: g.circle(x1, y1, size(random), border); break;
        case 2: g.line(x1, y1, x(random), y(random), border); break;
        case 3: g.line(x1, y1, x(random), y(random), border, 0xAAAA); break;
        case 4:
            g.fillBox(x1, y1, x1 + size(random) / 4, y1 + size(random) / 4, other(random));
            break;
        case 5:
            g.point(x1 + 1, y1, border);
            g.point(x1, y1 + 1, border);
            break;
        }
    }
    // A comb of narrow passages, one pixel wide.
    for (int cx = 200; cx < 260; cx += 2) g.line(cx, 300, cx, 400, border);
    g.line(200, 300, 260, 300, border);
}

TEST(FastPaths, FloodFillMatchesTheReferenceAroundHolesAndNarrowPassages) {
    std::mt19937 random(4);
    std::uniform_int_distribution<int> x(0, kScreenWidth - 1);
    std::uniform_int_distribution<int> y(0, kScreenHeight - 1);
    for (int n = 0; n < 40; ++n) {
        Screen fast;
        Graphics g(fast);
        const int border = 1 + n % 15;
        drawObstacles(g, random, border);
        Screen slow = fast;
        // Several fills on the same screen: over paper, over an earlier
        // fill, in the border colour itself, in the colour already shown.
        for (int k = 0; k < 4; ++k) {
            const int sx = k == 3 ? 230 : x(random), sy = k == 3 ? 350 : y(random);
            const int fill = k == 1 ? border : k == 2 ? slow.at(sx, sy) : (border + 3 + k) % 16;
            g.paint(sx, sy, fill, border + 16 * k);  // attributes count by their low 4 bits
            referencePaint(slow, sx, sy, fill, border);
            ASSERT_EQ(firstDifference(fast, slow), "")
                << "screen " << n << ", fill " << k << " from (" << sx << ", " << sy << ")";
        }
    }
}

TEST(FastPaths, TextMatchesItsGlyphsPixelByPixelAtTheEdges) {
    const SnapResult r = runSnap("", {.settle = 0.0}, [](Platform& p) {
        TextKit kit(p);
        kit.init();
        kit.installProgramFonts();
        Screen reference;
        const std::string text = "Wg|Ä»ß█";
        const int places[][2] = {{-7, -5},   {-30, 100}, {630, 200},        {636, 474},
                                 {100, 470}, {300, -10}, {INT_MIN / 2, 50}, {INT_MAX / 2, 50},
                                 {200, 200}, {624, 300}, {0, 468}};
        for (const int font :
             {fonts::boldFont, fonts::smallFont, fonts::titleFont, fonts::textFont}) {
            for (const auto& place : places) {
                p.screen().clear();
                reference.clear();
                kit.drawText(place[1], place[0], 9, font, 1, text);
                int x = place[0];
                for (const char c : toCp437(text)) {
                    const auto code = static_cast<unsigned char>(c);
                    const Font* f = kit.font(font);
                    if (code > f->lastCode) continue;
                    const Glyph& glyph = f->glyphs[code];
                    for (int gy = 0; gy < glyph.height; ++gy)
                        for (int gx = 0; gx < glyph.width; ++gx)
                            if (glyph.pixel(gx, gy)) reference.set(x + gx, place[1] + gy, 9);
                    x += glyph.width + 1;
                }
                ASSERT_EQ(firstDifference(p.screen(), reference), "")
                    << "font " << font << " at (" << place[0] << ", " << place[1] << ")";
            }
        }
    });
    EXPECT_EQ(r.exitStatus, 0);
}

// The midpoint circle as its definition states it: for each column x of the
// first octant the largest row y whose midpoint (x, y - 1/2) lies strictly
// inside the circle, found by counting down; mirrored eight ways.
void referenceCircle(Screen& s, int cx, int cy, int r, int attribute) {
    if (r == 0) s.set(cx, cy, attribute);
    auto rowAt = [r](long long x) {
        long long y = r;
        while (y > 0 && (2 * y - 1) * (2 * y - 1) >= 4 * (static_cast<long long>(r) * r - x * x))
            --y;
        return y;
    };
    for (long long u = 0; u <= r && u <= rowAt(u); ++u) {
        const long long v = rowAt(u);
        for (const int sa : {-1, 1}) {
            for (const int sb : {-1, 1}) {
                for (const auto& [px, py] :
                     {std::pair{cx + sa * u, cy + sb * v}, {cx + sa * v, cy + sb * u}}) {
                    if (px >= 0 && px < kScreenWidth && py >= 0 && py < kScreenHeight)
                        s.set(static_cast<int>(px), static_cast<int>(py), attribute);
                }
            }
        }
    }
}

TEST(FastPaths, CirclesMatchTheMidpointReferenceOnAndOffTheScreen) {
    std::mt19937 random(9);
    std::uniform_int_distribution<int> centre(-300, 900);
    std::uniform_int_distribution<int> radius(0, 700);
    for (int n = 0; n < 400; ++n) {
        const int cx = centre(random), cy = centre(random);
        // Small ones, then around the largest radius walked into a table.
        const int r = n < 40 ? n : n < 60 ? 1014 + n % 20 : radius(random);
        Screen fast;
        Screen slow;
        Graphics(fast).circle(cx, cy, r, 1 + n % 15);
        referenceCircle(slow, cx, cy, r, 1 + n % 15);
        ASSERT_EQ(firstDifference(fast, slow), "")
            << "circle at (" << cx << ", " << cy << ") r " << r;
    }
}

TEST(ChangedRows, OnlyRowsWhoseShowingChangedAreTakenAndTheRevisionMoves) {
    Screen s;
    Graphics g(s);
    EXPECT_EQ(s.takeChangedRows(), (std::vector<Screen::RowRun>{{0, kScreenHeight - 1}}));
    EXPECT_FALSE(s.anyRowChanged());
    const std::uint64_t start = s.revision();

    g.fillBox(0, 10, 639, 20, 0);  // paper over paper
    g.paint(5, 5, 0, 4);
    s.set(3, 3, 16);  // 16 draws as 0
    EXPECT_FALSE(s.anyRowChanged());
    EXPECT_EQ(s.revision(), start);

    g.line(0, 5, 639, 5, 2);
    g.point(7, 6, 3);
    g.line(10, 100, 10, 102, 4);
    g.fillBox(-5, 479, 2000, 600, 5);
    EXPECT_TRUE(s.anyRowChanged());
    EXPECT_NE(s.revision(), start);
    EXPECT_EQ(s.takeChangedRows(), (std::vector<Screen::RowRun>{{5, 6}, {100, 102}, {479, 479}}));
    EXPECT_EQ(s.takeChangedRows(), std::vector<Screen::RowRun>{});

    // The background changes how every row of attribute 0 looks.
    s.setBackground(7);
    EXPECT_EQ(s.takeChangedRows(), (std::vector<Screen::RowRun>{{0, kScreenHeight - 1}}));
    s.setBackground(7 + 64);
    EXPECT_FALSE(s.anyRowChanged());
}

}  // namespace
}  // namespace opamp
