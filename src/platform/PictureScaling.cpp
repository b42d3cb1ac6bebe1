#include "platform/PictureScaling.hpp"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/Screen.hpp"

namespace opamp {

namespace {

// The taps of `count` output pixels along a picture side of `side` pixels
// enlarged `scale` times. Output pixel i samples the enlarged side at
// (i + 1/2) * enlarged / count - 1/2, in whole numbers:
// ((2i + 1) * enlarged - count) / (2 * count).
std::vector<PictureScaling::Tap> tapsAlong(int count, int side, int scale) {
    std::vector<PictureScaling::Tap> taps(static_cast<std::size_t>(count));
    const std::int64_t enlarged = std::int64_t{side} * scale;
    const std::int64_t twice = 2 * std::int64_t{count};
    for (int i = 0; i < count; ++i) {
        const std::int64_t at = (2 * std::int64_t{i} + 1) * enlarged - count;
        const std::int64_t left = at / twice;
        const std::int64_t weight = ((at % twice) * 256 + count) / twice;  // rounded
        const std::int64_t right = std::min(left + 1, enlarged - 1);
        PictureScaling::Tap& t = taps[static_cast<std::size_t>(i)];
        t.from = static_cast<std::uint16_t>(left / scale);
        t.to = static_cast<std::uint16_t>(right / scale);
        t.weight = static_cast<std::uint16_t>(weight);
        // One picture pixel on either side, or all the weight on one: no blend.
        if (t.from == t.to || t.weight == 0) t = {t.from, t.from, 0};
        if (t.weight == 256) t = {t.to, t.to, 0};
    }
    return taps;
}

}  // namespace

PictureScaling::PictureScaling(int width, int height, int wholeScale)
    : columns_(tapsAlong(width, kScreenWidth, wholeScale)),
      rows_(tapsAlong(height, kScreenHeight, wholeScale)) {}

namespace {

// The outputs whose taps reach into `picture`: both ends of the taps grow
// with the output.
PictureScaling::Span showing(const std::vector<PictureScaling::Tap>& taps,
                             PictureScaling::Span picture) {
    using Tap = PictureScaling::Tap;
    const auto begin = std::partition_point(taps.begin(), taps.end(),
                                            [&](const Tap& t) { return t.to < picture.first; });
    const auto end = std::partition_point(begin, taps.end(),
                                          [&](const Tap& t) { return t.from <= picture.last; });
    return {static_cast<int>(begin - taps.begin()), static_cast<int>(end - taps.begin()) - 1};
}

}  // namespace

PictureScaling::Span PictureScaling::rowsShowing(Span picture) const {
    return showing(rows_, picture);
}

PictureScaling::Span PictureScaling::columnsShowing(Span picture) const {
    return showing(columns_, picture);
}

namespace {

// Two pixels blended, `right` weighing `weight` 256ths, rounded: red and
// blue side by side in one word, green in another.
std::uint32_t blended(std::uint32_t left, std::uint32_t right, std::uint32_t weight) {
    const std::uint32_t keep = 256 - weight;
    const std::uint32_t redBlue =
        ((left & 0xFF00FF) * keep + (right & 0xFF00FF) * weight + 0x800080) >> 8 & 0xFF00FF;
    const std::uint32_t green =
        ((left & 0xFF00) * keep + (right & 0xFF00) * weight + 0x8000) >> 8 & 0xFF00;
    return redBlue | green;
}

}  // namespace

void PictureScaling::scale(std::span<const std::uint32_t> picture, Span rows, Span columns,
                           std::uint32_t* out, std::ptrdiff_t pitch) const {
    if (rows.first > rows.last || columns.first > columns.last) return;
    // A row between two picture rows blends them first into one row of
    // colour sums in 256ths (red and blue side by side in one word, green
    // in another), and then blends along it: the same sums as blending four
    // pixels at once, rounded once at the end. The sums are written before
    // they are read, for the picture columns the output reads only; left
    // uninitialised, as a change of a few pixels would clear them all.
    std::array<std::uint64_t, kScreenWidth> redBlue;
    std::array<std::uint32_t, kScreenWidth> green;
    const Tap* taps = columns_.data() + columns.first;
    const std::size_t width = static_cast<std::size_t>(columns.last - columns.first) + 1;
    const std::size_t from = taps[0].from;  // the picture columns they read
    const std::size_t to = std::size_t{taps[width - 1].to} + 1;
    for (int y = rows.first; y <= rows.last; ++y, out += pitch) {
        const Tap& down = row(y);
        if (y > rows.first && down == row(y - 1)) {
            std::memcpy(out, out - pitch, width * sizeof(std::uint32_t));  // the row above again
            continue;
        }
        const std::uint32_t* upper = picture.data() + std::size_t{down.from} * kScreenWidth;
        if (down.weight == 0) {
            for (std::size_t x = 0; x < width; ++x) {
                const Tap& across = taps[x];
                const std::uint32_t left = upper[across.from];
                const std::uint32_t right = upper[across.to];
                out[x] = 0xFF000000u | (left == right ? left : blended(left, right, across.weight));
            }
            continue;
        }
        const std::uint32_t* lower = picture.data() + std::size_t{down.to} * kScreenWidth;
        const std::uint64_t wLower = down.weight;
        const std::uint64_t wUpper = 256 - wLower;
        for (std::size_t x = from; x < to; ++x) {
            const std::uint64_t a = upper[x];
            const std::uint64_t b = lower[x];
            redBlue[x] = wUpper * ((a & 0xFF0000) << 16 | (a & 0xFF)) +
                         wLower * ((b & 0xFF0000) << 16 | (b & 0xFF));
            green[x] =
                static_cast<std::uint32_t>(wUpper * (a >> 8 & 0xFF) + wLower * (b >> 8 & 0xFF));
        }
        for (std::size_t x = 0; x < width; ++x) {
            const Tap& across = taps[x];
            // Mostly the four pixels are of one colour (paper).
            const std::uint32_t pixel = upper[across.from];
            if (((pixel ^ upper[across.to]) | (pixel ^ lower[across.from]) |
                 (pixel ^ lower[across.to])) == 0) {
                out[x] = 0xFF000000u | pixel;
                continue;
            }
            const std::uint64_t wRight = across.weight;
            const std::uint64_t wLeft = 256 - wRight;
            const std::uint64_t rb = (wLeft * redBlue[across.from] + wRight * redBlue[across.to] +
                                      (std::uint64_t{32768} << 32 | 32768));
            const std::uint32_t g =
                (static_cast<std::uint32_t>(wLeft) * green[across.from] +
                 static_cast<std::uint32_t>(wRight) * green[across.to] + 32768) >>
                16;
            out[x] = 0xFF000000u | static_cast<std::uint32_t>(rb >> 48 & 0xFF) << 16 | g << 8 |
                     static_cast<std::uint32_t>(rb >> 16 & 0xFF);
        }
    }
}

}  // namespace opamp
