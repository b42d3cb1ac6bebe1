// The picture scaling of the desktop and the browser, against the two steps done plainly: the
// picture enlarged pixel by pixel into a picture of its own, then sampled at
// the centre of each output pixel between the four nearest enlarged pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "platform/Letterbox.hpp"
#include "platform/PictureScaling.hpp"
#include "platform/Screen.hpp"
#include "platform/ShownPicture.hpp"

namespace opamp {
namespace {

constexpr int W = kScreenWidth;
constexpr int H = kScreenHeight;

std::vector<std::uint32_t> randomPicture(unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::uint32_t> picture(static_cast<std::size_t>(W) * H);
    for (std::uint32_t& p : picture) p = random() & 0xFFFFFF;
    return picture;
}

// Like a page: areas of one colour, with lines and dots of others.
std::vector<std::uint32_t> patchyPicture(unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::uint32_t> picture(static_cast<std::size_t>(W) * H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            picture[static_cast<std::size_t>(y) * W + x] =
                (x / 37 + y / 23) % 3 == 0 ? 0xFFFFFF : 0x0000AA;
    for (int i = 0; i < 3000; ++i) picture[random() % picture.size()] = random() & 0xFFFFFF;
    return picture;
}

std::vector<std::uint32_t> scaled(const PictureScaling& s,
                                  const std::vector<std::uint32_t>& picture) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(s.width()) * s.height());
    s.scaleRows(picture, 0, s.height() - 1, out.data(), s.width());
    return out;
}

int channel(std::uint32_t rgb, int shift) { return static_cast<int>(rgb >> shift & 0xFF); }

// The two steps, plainly. `exactWeights` samples with the true distances;
// otherwise the distances are rounded to 256ths first, as the scaling does.
struct Reference {
    int width, height, scale;
    std::vector<std::uint32_t> enlarged;
    int ew, eh;

    Reference(const std::vector<std::uint32_t>& picture, int width_, int height_, int scale_)
        : width(width_), height(height_), scale(scale_), ew(W * scale_), eh(H * scale_) {
        enlarged.resize(static_cast<std::size_t>(ew) * eh);
        for (int y = 0; y < eh; ++y)
            for (int x = 0; x < ew; ++x)
                enlarged[static_cast<std::size_t>(y) * ew + x] =
                    picture[static_cast<std::size_t>(y / scale) * W + x / scale];
    }
    std::uint32_t at(int x, int y) const {
        x = std::clamp(x, 0, ew - 1);
        y = std::clamp(y, 0, eh - 1);
        return enlarged[static_cast<std::size_t>(y) * ew + x];
    }
    // The sample point along one side: enlarged pixel and distance past it,
    // in whole numbers over 2 * count to stay exact.
    static void sample(int i, int count, int enlargedSide, int& pixel, double& distance,
                       int& rounded256) {
        const long long num = (2LL * i + 1) * enlargedSide - count;
        const long long den = 2LL * count;
        pixel = static_cast<int>(num / den);
        distance = static_cast<double>(num % den) / static_cast<double>(den);
        rounded256 = static_cast<int>(((num % den) * 256 + count) / den);  // halves up
    }
    double exact(int x, int y, int shift) const {
        int px = 0, py = 0, r = 0;
        double fx = 0, fy = 0;
        sample(x, width, ew, px, fx, r);
        sample(y, height, eh, py, fy, r);
        return (1 - fx) * (1 - fy) * channel(at(px, py), shift) +
               fx * (1 - fy) * channel(at(px + 1, py), shift) +
               (1 - fx) * fy * channel(at(px, py + 1), shift) +
               fx * fy * channel(at(px + 1, py + 1), shift);
    }
    std::uint32_t rounded(int x, int y) const {
        int px = 0, py = 0, wx = 0, wy = 0;
        double f = 0;
        sample(x, width, ew, px, f, wx);
        sample(y, height, eh, py, f, wy);
        std::uint32_t rgb = 0xFF000000u;
        for (int shift : {16, 8, 0}) {
            const int sum = (256 - wx) * (256 - wy) * channel(at(px, py), shift) +
                            wx * (256 - wy) * channel(at(px + 1, py), shift) +
                            (256 - wx) * wy * channel(at(px, py + 1), shift) +
                            wx * wy * channel(at(px + 1, py + 1), shift);
            rgb |= static_cast<std::uint32_t>((sum + 32768) >> 16) << shift;
        }
        return rgb;
    }
};

TEST(PictureScaling, EveryOutputPixelIsTheEnlargedPictureSampledAtItsCentre) {
    const struct {
        int w, h;
    } outputs[] = {
        {1440, 1080},  // 1920 x 1080: three times, down to three quarters
        {1024, 768},   // 1024 x 768 and 1366 x 768: twice, down to 80 %
        {1281, 960},   // one column past twice: three times
        {1023, 767},   // a window of any size
        {2133, 1600},  // 2560 x 1600
        {400, 300},    // smaller than the picture
        {320, 240},    // the smallest window
        {640, 480},    // whole multiples: pixel for pixel
        {1280, 960},
    };
    for (const auto& o : outputs)
        for (const auto& picture : {randomPicture(1), patchyPicture(4)}) {
            const int scale = wholeScaleCovering({0, 0, o.w, o.h});
            const PictureScaling scaling(o.w, o.h, scale);
            const auto out = scaled(scaling, picture);
            const Reference ref(picture, o.w, o.h, scale);
            int mismatches = 0;
            double worst = 0;
            for (int y = 0; y < o.h; ++y) {
                for (int x = 0; x < o.w; ++x) {
                    const std::uint32_t got = out[static_cast<std::size_t>(y) * o.w + x];
                    if (got != ref.rounded(x, y) && ++mismatches <= 3) {
                        ADD_FAILURE() << o.w << " x " << o.h << " at " << x << ", " << y << ": "
                                      << std::hex << got << " against " << ref.rounded(x, y);
                    }
                    for (int shift : {16, 8, 0})
                        worst =
                            std::max(worst, std::abs(channel(got, shift) - ref.exact(x, y, shift)));
                }
            }
            EXPECT_EQ(mismatches, 0) << o.w << " x " << o.h;
            // Against true distances: rounding each side's distance to 256ths
            // moves a channel by at most half a step, the result's rounding by
            // another half.
            EXPECT_LE(worst, 1.5) << o.w << " x " << o.h;
        }
}

TEST(PictureScaling, WholeMultiplesShowEachPicturePixelAsASquare) {
    const auto picture = randomPicture(2);
    for (int scale : {1, 2, 3}) {
        const PictureScaling scaling(W * scale, H * scale, scale);
        const auto out = scaled(scaling, picture);
        for (int y = 0; y < H * scale; ++y)
            for (int x = 0; x < W * scale; ++x)
                ASSERT_EQ(out[static_cast<std::size_t>(y) * W * scale + x] & 0xFFFFFF,
                          picture[static_cast<std::size_t>(y / scale) * W + x / scale])
                    << "scale " << scale << " at " << x << ", " << y;
    }
}

TEST(PictureScaling, ChangedPicturePixelsChangeOnlyTheOutputPixelsShowingThem) {
    const auto before = randomPicture(3);
    using Span = PictureScaling::Span;
    const struct {
        int w, h;
        Span rows, columns;  // of the picture, changed
    } cases[] = {
        {1440, 1080, {100, 100}, {0, 639}},   {1440, 1080, {0, 15}, {0, 0}},
        {1440, 1080, {470, 479}, {639, 639}}, {1024, 768, {33, 200}, {100, 350}},
        {1023, 767, {1, 1}, {7, 8}},          {320, 240, {51, 52}, {51, 52}},
        {1280, 960, {7, 9}, {300, 301}},      {640, 480, {479, 479}, {0, 639}},
        {2133, 1600, {0, 479}, {1, 638}},
    };
    for (const auto& c : cases) {
        const PictureScaling scaling(c.w, c.h, wholeScaleCovering({0, 0, c.w, c.h}));
        auto after = before;
        for (int y = c.rows.first; y <= c.rows.last; ++y)
            for (int x = c.columns.first; x <= c.columns.last; ++x)
                after[static_cast<std::size_t>(y) * W + x] ^= 0x808080;
        const auto old = scaled(scaling, before);
        auto shown = old;
        const Span rows = scaling.rowsShowing(c.rows);
        const Span columns = scaling.columnsShowing(c.columns);
        ASSERT_LE(rows.first, rows.last);
        ASSERT_LE(columns.first, columns.last);
        // Only those pixels drawn again give the whole new picture.
        scaling.scale(after, rows, columns,
                      shown.data() + static_cast<std::size_t>(rows.first) * c.w + columns.first,
                      c.w);
        EXPECT_EQ(shown, scaled(scaling, after)) << c.w << " x " << c.h;
        // And no more: each of those rows and columns blends in a changed
        // one, and the rows and columns just beside them do not.
        auto reaches = [](const PictureScaling::Tap& t, Span changed) {
            return t.from <= changed.last && t.to >= changed.first;
        };
        for (int y = rows.first - 1; y <= rows.last + 1; ++y) {
            if (y < 0 || y >= c.h) continue;
            EXPECT_EQ(reaches(scaling.row(y), c.rows), y >= rows.first && y <= rows.last)
                << c.w << " x " << c.h << " row " << y;
        }
        for (int x = columns.first - 1; x <= columns.last + 1; ++x) {
            if (x < 0 || x >= c.w) continue;
            EXPECT_EQ(reaches(scaling.column(x), c.columns),
                      x >= columns.first && x <= columns.last)
                << c.w << " x " << c.h << " column " << x;
        }
    }
}

}  // namespace
}  // namespace opamp

namespace opamp {
namespace {

// What the backends take from the screen before they scale it: only the
// rows that changed, and in them only the columns that now look different.
TEST(ShownPicture, ConvertsChangedRowsAndTellsWhatLooksDifferent) {
    // The record of changed rows belongs to the one picture shown.
    Screen screen;
    ShownPicture rgb;
    auto changes = rgb.update(screen);
    ASSERT_EQ(changes.size(), 1U);  // the first time: everything
    EXPECT_EQ(changes[0].rows, (PictureScaling::Span{0, H - 1}));
    EXPECT_TRUE(rgb.update(screen).empty());

    screen.set(10, 5, 4);   // red
    screen.set(300, 6, 4);  // the next row: one run
    screen.set(20, 9, 4);
    screen.fillRow(9, 0, 639, 0);  // drawn over with what it showed
    changes = rgb.update(screen);
    ASSERT_EQ(changes.size(), 1U);
    EXPECT_EQ(changes[0].rows, (PictureScaling::Span{5, 6}));
    EXPECT_EQ(changes[0].columns, (PictureScaling::Span{10, 300}));
    const Rgb red = screen.rgbOf(4);
    EXPECT_EQ(rgb.pixels()[5 * W + 10],
              std::uint32_t{red.r} << 16 | std::uint32_t{red.g} << 8 | red.b);
    // Red in the lowest byte, for a canvas.
    Screen other = screen;
    ShownPicture bgr(ShownPicture::Order::bgr);
    bgr.update(other);
    EXPECT_EQ(bgr.pixels()[5 * W + 10],
              std::uint32_t{red.b} << 16 | std::uint32_t{red.g} << 8 | red.r);

    // Another background changes every pixel of attribute 0.
    screen.setBackground(7);
    changes = rgb.update(screen);
    ASSERT_EQ(changes.size(), 1U);
    EXPECT_EQ(changes[0].rows, (PictureScaling::Span{0, H - 1}));
    const Rgb grey = screen.rgbOf(0);
    EXPECT_EQ(rgb.pixels()[0], std::uint32_t{grey.r} << 16 | std::uint32_t{grey.g} << 8 | grey.b);

    rgb.forget();
    EXPECT_EQ(rgb.update(screen).size(), 1U);
}

}  // namespace
}  // namespace opamp
