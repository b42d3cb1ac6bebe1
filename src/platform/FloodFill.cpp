// Flood fill by spans. The filled area is the 4-connected region of pixels
// not of the border colour around the seed; it is made of whole spans (runs
// of such pixels ending at the border colour or the screen's edge), so each
// span is found once, marked as done and filled in one row write, and the
// rows above and below are searched along it for spans not yet done. Work
// and memory stay bounded by the screen; an area that already shows the
// fill colour is still walked once and then left as it was.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/Graphics.hpp"

namespace opamp {

namespace {

// Which pixels the fill in progress has done: a bit a pixel, so that the
// marks of a fill stay few cache lines (a byte a pixel would be as large as
// the screen). The rows a fill marked are cleared when it ends.
class DoneMarks {
public:
    [[nodiscard]] bool done(int x, int y) const {
        return ((rows_[static_cast<std::size_t>(y)][static_cast<std::size_t>(x / 64)] >> (x % 64)) &
                1U) != 0;
    }
    void markRun(int y, int from, int to) {
        Row& row = rows_[static_cast<std::size_t>(y)];
        const int first = from / 64;
        const int last = to / 64;
        const std::uint64_t head = ~std::uint64_t{0} << (from % 64);
        const std::uint64_t tail = ~std::uint64_t{0} >> (63 - to % 64);
        if (first == last) {
            row[static_cast<std::size_t>(first)] |= head & tail;
        } else {
            row[static_cast<std::size_t>(first)] |= head;
            for (int w = first + 1; w < last; ++w)
                row[static_cast<std::size_t>(w)] = ~std::uint64_t{0};
            row[static_cast<std::size_t>(last)] |= tail;
        }
        top_ = std::min(top_, y);
        bottom_ = std::max(bottom_, y);
    }
    void clear() {
        for (int y = top_; y <= bottom_; ++y) rows_[static_cast<std::size_t>(y)].fill(0);
        top_ = kScreenHeight;
        bottom_ = -1;
    }

private:
    using Row = std::array<std::uint64_t, (kScreenWidth + 63) / 64>;
    std::array<Row, kScreenHeight> rows_{};
    int top_ = kScreenHeight;  // the rows marked since the last clearing
    int bottom_ = -1;
};

// The first x in [from, to] whose pixel is the border colour, or to + 1.
int nextBorder(const std::uint8_t* row, int from, int to, std::uint8_t border) {
    if (from > to) return to + 1;
    const void* hit = std::memchr(row + from, border, static_cast<std::size_t>(to - from + 1));
    return hit == nullptr ? to + 1 : static_cast<int>(static_cast<const std::uint8_t*>(hit) - row);
}

// The first x in [from, to] whose pixel is not the border colour, or to + 1.
int nextOpen(const std::uint8_t* row, int from, int to, std::uint8_t border) {
    while (from <= to && row[from] == border) ++from;
    return from;
}

}  // namespace

void Graphics::paint(int x, int y, int fillAttribute, int borderAttribute) {
    if (!Screen::inside(x, y)) return;
    const auto border = static_cast<std::uint8_t>(borderAttribute & 15);
    if (screen_.at(x, y) == border) return;

    static thread_local DoneMarks marks;
    struct Clearing {
        DoneMarks& marks;
        ~Clearing() { marks.clear(); }
    } clearing{marks};
    // Seeds: one span still to be filled, the open pixel it was found at and
    // its right end, with the span it was found from, whose row need not be
    // searched again where that span lay. A pixel is pushed at most once
    // from the row above and once from the row below (the spans of a row are
    // disjoint), so the stack stays within twice the pixels of the screen.
    // It is kept from fill to fill.
    struct Seed {
        int x, right, y;
        int parentDy;  // the parent span's row is y + parentDy; 0 for the first seed
        int parentLeft, parentRight;
    };
    static thread_local std::vector<Seed> seeds;
    seeds.clear();
    seeds.push_back({x, nextBorder(screen_.row(y), x, kScreenWidth - 1, border) - 1, y, 0, 0, -1});
    // Whether row `next` holds exactly the span [left, right], not yet done:
    // the border colour (or the screen's edge) on both sides and none between.
    const auto sameSpan = [&](int next, int left, int right) {
        if (next < 0 || next >= kScreenHeight) return false;
        const std::uint8_t* r = screen_.row(next);
        return (left == 0 || r[left - 1] == border) &&
               (right == kScreenWidth - 1 || r[right + 1] == border) &&
               nextBorder(r, left, right, border) > right && !marks.done(left, next);
    };
    while (!seeds.empty()) {
        Seed seed = seeds.back();
        seeds.pop_back();
        // The seed's span: whole spans are filled, so one pixel done means
        // the whole span is, and the border colour ends the span on both sides.
        if (marks.done(seed.x, seed.y)) continue;
        const std::uint8_t* row = screen_.row(seed.y);
        int left = seed.x;
        while (left > 0 && row[left - 1] != border) --left;
        const int right = seed.right;

        // Pushes every span of a neighbour row that meets [from, to] and is
        // not done; each span's right end is found once, here.
        auto search = [&](int next, int from, int to) {
            if (next < 0 || next >= kScreenHeight || from > to) return;
            const std::uint8_t* nextRow = screen_.row(next);
            for (int at = nextOpen(nextRow, from, to, border); at <= to;) {
                const int end = nextBorder(nextRow, at, kScreenWidth - 1, border);
                if (!marks.done(at, next))
                    seeds.push_back({at, end - 1, next, seed.y - next, left, right});
                at = nextOpen(nextRow, end, to, border);
            }
        };
        // The span, and the spans straight on from it (away from its parent)
        // for as long as each row beyond holds the very same span: those are
        // filled at once, as such a row has no other span meeting this one.
        for (;;) {
            marks.markRun(seed.y, left, right);
            screen_.fillRow(seed.y, left, right, fillAttribute);
            const int ahead = seed.parentDy == 0 ? 1 : -seed.parentDy;
            // The row the span was found from is done where its span lay.
            const int behind = -ahead;
            if (seed.parentDy == behind) {
                search(seed.y + behind, left, std::min(right, seed.parentLeft - 1));
                search(seed.y + behind, std::max(left, seed.parentRight + 1), right);
            } else {
                search(seed.y + behind, left, right);
            }
            if (!sameSpan(seed.y + ahead, left, right)) {
                search(seed.y + ahead, left, right);
                break;
            }
            seed = {left, right, seed.y + ahead, behind, left, right};
        }
    }
}

}  // namespace opamp
