// Lines, boxes, circles and points. Every routine touches only the pixels
// that lie on the screen, and its work is bounded by the screen's size, not
// by the size of the figure: a line from -1e9 to +1e9 costs one screen row.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "platform/Graphics.hpp"

namespace opamp {

namespace {

__extension__ using Wide = __int128;

// Indices i in [0, n] with from + step * i in [0, limit).
struct Range {
    std::int64_t first, last;
};
Range visibleSteps(std::int64_t from, int step, std::int64_t n, int limit) {
    std::int64_t lo = 0;
    std::int64_t hi = 0;
    if (step > 0) {
        lo = -from;
        hi = limit - 1 - from;
    } else {
        lo = from - (limit - 1);
        hi = from;
    }
    return {std::max<std::int64_t>(lo, 0), std::min<std::int64_t>(hi, n)};
}

}  // namespace

void Graphics::setForeground(int attribute) {
    foreground_ = attribute;
    drawColour_ = attribute;
}

void Graphics::clear() {
    screen_.clear();
    pen_ = {kScreenWidth / 2, kScreenHeight / 2};
}

// Bresenham's line: along the major axis one pixel per step, the minor
// coordinate of step i being i * minor / major rounded to nearest, halves
// away from the start point. Only the steps whose major coordinate is on
// the screen are visited; the rounding is carried from step to step as an
// error term, so one wide division serves the whole line.
void Graphics::segment(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                       int attribute, std::uint16_t pattern) {
    if (pattern == 0xFFFF && y1 == y2) {
        if (y1 >= 0 && y1 < kScreenHeight) {
            screen_.fillRow(static_cast<int>(y1),
                            static_cast<int>(std::clamp<std::int64_t>(x1, -1, kScreenWidth)),
                            static_cast<int>(std::clamp<std::int64_t>(x2, -1, kScreenWidth)),
                            attribute);
        }
        return;
    }
    const std::int64_t dx = x2 - x1;
    const std::int64_t dy = y2 - y1;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t major = xMajor ? std::llabs(dx) : std::llabs(dy);
    const std::int64_t minor = xMajor ? std::llabs(dy) : std::llabs(dx);
    const int majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const std::int64_t majorFrom = xMajor ? x1 : y1;
    const std::int64_t minorFrom = xMajor ? y1 : x1;

    const Range steps =
        visibleSteps(majorFrom, majorStep, major, xMajor ? kScreenWidth : kScreenHeight);
    if (steps.first > steps.last) return;
    // Steps count from 0, so the pattern's bit of step i is bit 15 - (i & 15).
    if (minor == 0) {
        // Horizontal or vertical: the minor coordinate stays.
        if (minorFrom < 0 || minorFrom >= (xMajor ? kScreenHeight : kScreenWidth)) return;
        const auto fixed = static_cast<int>(minorFrom);
        const auto moving = static_cast<int>(majorFrom + majorStep * steps.first);
        const auto count = static_cast<int>(steps.last - steps.first + 1);
        const auto phase = static_cast<int>(steps.first & 15);
        if (xMajor) {
            screen_.patternRun(moving, fixed, majorStep, 0, count, pattern, phase, attribute);
        } else {
            screen_.patternRun(fixed, moving, 0, majorStep, count, pattern, phase, attribute);
        }
        return;
    }
    // offset(i) = (2 i minor + major) div (2 major), kept as offset and the
    // remainder of that division.
    const std::int64_t twiceMajor = 2 * std::max<std::int64_t>(major, 1);
    // A line that starts on the screen starts at offset 0 (minor <= major),
    // without the wide division.
    std::int64_t offset = 0;
    std::int64_t rest = major;
    if (steps.first != 0) {
        const Wide start = Wide{2} * steps.first * minor + major;
        offset = static_cast<std::int64_t>(start / twiceMajor);
        rest = static_cast<std::int64_t>(start % twiceMajor);
    }
    const std::int64_t twiceMinor = 2 * minor;
    for (std::int64_t i = steps.first; i <= steps.last; ++i) {
        if (((pattern >> (15 - (i & 15))) & 1) != 0) {
            const std::int64_t a = majorFrom + majorStep * i;
            const std::int64_t b = minorFrom + minorStep * offset;
            const std::int64_t x = xMajor ? a : b;
            const std::int64_t y = xMajor ? b : a;
            if (x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight)
                plot(static_cast<int>(x), static_cast<int>(y), attribute);
        }
        rest += twiceMinor;  // minor <= major: at most one carry a step
        if (rest >= twiceMajor) {
            rest -= twiceMajor;
            ++offset;
        }
    }
}

void Graphics::line(int x1, int y1, int x2, int y2) { line(x1, y1, x2, y2, foreground_); }

void Graphics::line(int x1, int y1, int x2, int y2, int attribute, std::uint16_t pattern) {
    segment(x1, y1, x2, y2, attribute, pattern);
    pen_ = {x2, y2};
}

void Graphics::horizontalRun(int y, int xFrom, int xTo, int attribute) {
    screen_.fillRow(y, xFrom, xTo, attribute);
}

void Graphics::verticalRun(int x, int yFrom, int yTo, int attribute) {
    if (x < 0 || x >= kScreenWidth) return;
    const int from = std::max(std::min(yFrom, yTo), 0);
    const int to = std::min(std::max(yFrom, yTo), kScreenHeight - 1);
    if (from <= to) screen_.patternRun(x, from, 0, 1, to - from + 1, 0xFFFF, 0, attribute);
}

void Graphics::box(int x1, int y1, int x2, int y2) { box(x1, y1, x2, y2, foreground_); }

void Graphics::box(int x1, int y1, int x2, int y2, int attribute) {
    horizontalRun(y1, x1, x2, attribute);
    horizontalRun(y2, x1, x2, attribute);
    verticalRun(x1, y1, y2, attribute);
    verticalRun(x2, y1, y2, attribute);
    pen_ = {x2, y2};
}

void Graphics::fillBox(int x1, int y1, int x2, int y2) { fillBox(x1, y1, x2, y2, foreground_); }

void Graphics::fillBox(int x1, int y1, int x2, int y2, int attribute) {
    screen_.fillRect(x1, y1, x2, y2, attribute);
    pen_ = {x2, y2};
}

namespace {

// Largest t with t * t <= v. The floating-point root is a first guess,
// within a step or two: in double where v is exact there (every circle of
// the screen), in long double beyond.
std::int64_t isqrt(Wide v) {
    constexpr Wide kExactInDouble = Wide{1} << 53;
    auto t = v < kExactInDouble
                 ? static_cast<std::int64_t>(std::sqrt(static_cast<double>(v)))
                 : static_cast<std::int64_t>(__builtin_sqrtl(static_cast<long double>(v)));
    while (t > 0 && Wide{t} * t > v) --t;
    while (Wide{t + 1} * (t + 1) <= v) ++t;
    return t;
}

// The midpoint circle of radius r in its first octant: for column x (0 <= x
// < r) the row y the midpoint rule chooses, which is the largest y whose
// midpoint (x, y - 1/2) lies strictly inside the circle. Computed directly
// so that only the visible part of a huge circle need be visited.
struct Octant {
    std::int64_t r;
    [[nodiscard]] std::int64_t rowAt(std::int64_t x) const {
        const Wide q = Wide{4} * (Wide{r} * r - Wide{x} * x);  // (2y - 1)^2 < q
        std::int64_t m = isqrt(q);
        if (Wide{m} * m == q) --m;
        return (m + 1) / 2;
    }
    // The last column of the octant, where x <= y still holds (it holds at
    // 0 and fails at r): from r / sqrt(2), a column or two away.
    [[nodiscard]] std::int64_t lastColumn() const {
        const auto holds = [this](std::int64_t x) { return x <= rowAt(x); };
        std::int64_t x = std::clamp<std::int64_t>(
            static_cast<std::int64_t>(static_cast<double>(r) / std::sqrt(2.0)), 0, r - 1);
        while (x + 1 < r && holds(x + 1)) ++x;
        while (x > 0 && !holds(x)) --x;
        return x;
    }
};

// rowAt over ascending columns: the first directly, each next from the one
// before, which it never lies below (the row falls by at most a pixel or two
// a column within the octant), so no square root is needed.
class OctantWalk {
public:
    explicit OctantWalk(const Octant& octant) : octant_(octant) {}
    std::int64_t rowAt(std::int64_t x) {
        if (x != next_) {
            row_ = octant_.rowAt(x);
        } else {
            const Wide q = Wide{4} * (Wide{octant_.r} * octant_.r - Wide{x} * x);
            while (row_ > 0 && Wide{2 * row_ - 1} * (2 * row_ - 1) >= q) --row_;
        }
        next_ = x + 1;
        return row_;
    }

private:
    const Octant& octant_;
    std::int64_t next_ = -1;
    std::int64_t row_ = 0;
};

// Circles up to this radius (every one the pages draw) are walked once
// into a table of the octant's rows; an octant of radius r has fewer than
// r / sqrt(2) + 2 columns.
constexpr int kTabledRadius = 1024;
constexpr std::size_t kTabledColumns = 1024 * 3 / 4;

}  // namespace

void Graphics::circle(int x, int y, int radius) { circle(x, y, radius, foreground_); }

void Graphics::circle(int x, int y, int radius, int attribute) {
    pen_ = {x, y};
    if (radius < 0) return;
    if (radius == 0) {
        plot(x, y, attribute);
        return;
    }
    auto put = [&](std::int64_t px, std::int64_t py) {
        if (px >= 0 && px < kScreenWidth && py >= 0 && py < kScreenHeight)
            plot(static_cast<int>(px), static_cast<int>(py), attribute);
    };
    if (radius <= kTabledRadius) {
        // The octant's rows column by column, once for all eight octants:
        // from row r at column 0, each row the last one or a little less,
        // up to the last column where the column does not pass the row.
        std::array<int, kTabledColumns> rowOf;  // written up to `last` before read
        const std::int64_t r2 = std::int64_t{radius} * radius;
        int last = -1;
        for (int u = 0, row = radius; u <= row; ++u) {
            const std::int64_t q = 4 * (r2 - std::int64_t{u} * u);  // (2 row - 1)^2 < q
            while (row > 0 && std::int64_t{2 * row - 1} * (2 * row - 1) >= q) --row;
            if (u > row) break;
            rowOf[static_cast<std::size_t>(u)] = row;
            last = u;
        }
        for (int sa : {-1, 1}) {
            for (int sb : {-1, 1}) {
                const Range columns = visibleSteps(x, sa, last, kScreenWidth);
                for (std::int64_t u = columns.first; u <= columns.last; ++u)
                    put(x + sa * u, y + sb * rowOf[static_cast<std::size_t>(u)]);
                const Range rows = visibleSteps(y, sb, last, kScreenHeight);
                for (std::int64_t u = rows.first; u <= rows.last; ++u)
                    put(x + sa * rowOf[static_cast<std::size_t>(u)], y + sb * u);
            }
        }
        return;
    }
    const Octant octant{radius};
    const std::int64_t last = octant.lastColumn();
    for (int sa : {-1, 1}) {
        for (int sb : {-1, 1}) {
            // The steep octants: one pixel per column u, visible columns only.
            const Range columns = visibleSteps(x, sa, last, kScreenWidth);
            OctantWalk steep(octant);
            for (std::int64_t u = columns.first; u <= columns.last; ++u)
                put(x + sa * u, y + sb * steep.rowAt(u));
            // The flat octants: one pixel per row u, visible rows only.
            const Range rows = visibleSteps(y, sb, last, kScreenHeight);
            OctantWalk flat(octant);
            for (std::int64_t u = rows.first; u <= rows.last; ++u)
                put(x + sa * flat.rowAt(u), y + sb * u);
        }
    }
}

}  // namespace opamp
