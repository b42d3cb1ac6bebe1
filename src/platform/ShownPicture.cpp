/*
 * Turns the screen's attributes into 32-bit colours and works out which parts a backend has to
 * show again. update() builds the palette, takes the screen's changed rows, and compares each with
 * the attributes held from the last call. Differing stretches are copied, converted into frame_
 * and returned as changes. shownPixels_ doubles as state: while it is empty, the next update
 * converts the whole picture.
 */
#include "platform/ShownPicture.hpp"

#include <algorithm>
#include <cstring>

namespace opamp {

ShownPicture::ShownPicture(Order order)
    : order_(order), frame_(static_cast<std::size_t>(kScreenWidth) * kScreenHeight) {}

std::vector<ShownPicture::Change> ShownPicture::update(const Screen& screen) {
    std::array<std::uint32_t, 16> palette{};
    for (int attribute = 0; attribute < 16; ++attribute) {
        const Rgb c = screen.rgbOf(attribute);
        const std::uint32_t high = order_ == Order::rgb ? c.r : c.b;
        const std::uint32_t low = order_ == Order::rgb ? c.b : c.r;
        palette[static_cast<std::size_t>(attribute)] =
            (high << 16) | (std::uint32_t{c.g} << 8) | low;
    }
    std::vector<Screen::RowRun> runs = screen.takeChangedRows();
    if (palette != shownPalette_) {
        shownPalette_ = palette;
        // The attributes can be equal while their colours are not, so comparing pixels would miss
        // a palette change. Emptying the copy forces a full conversion.
        shownPixels_.clear();
    }
    // Nothing shown yet, or in other colours: every row looks different.
    const bool all = shownPixels_.empty();
    if (all) {
        shownPixels_.assign(frame_.size(), 0);
        runs = {{0, kScreenHeight - 1}};
    }
    std::vector<Change> differ;
    for (const Screen::RowRun& run : runs) {
        for (int y = run.first; y <= run.last; ++y) {
            const std::size_t from = static_cast<std::size_t>(y) * kScreenWidth;
            const std::uint8_t* pixels = screen.pixels().data() + from;
            std::uint8_t* shown = shownPixels_.data() + from;
            int left = 0;
            int right = kScreenWidth - 1;
            if (!all) {
                while (left < kScreenWidth && pixels[left] == shown[left]) ++left;
                // A row redrawn with the same pixels is dropped here. Past this test at least one
                // pixel differs, which stops the search from the right without a bounds check.
                if (left == kScreenWidth) continue;
                while (pixels[right] == shown[right]) --right;
            }
            std::memcpy(shown + left, pixels + left, static_cast<std::size_t>(right - left + 1));
            std::uint32_t* row = frame_.data() + from;
            for (int x = left; x <= right; ++x) row[x] = palette[pixels[x] & 15];
            // Adjacent rows merge into one change whose columns cover both: columns 5 to 20 in row
            // 10 and 30 to 40 in row 11 give rows 10 to 11, columns 5 to 40.
            if (!differ.empty() && differ.back().rows.last == y - 1) {
                Change& c = differ.back();
                c.rows.last = y;
                c.columns = {std::min(c.columns.first, left), std::max(c.columns.last, right)};
            } else {
                differ.push_back({{y, y}, {left, right}});
            }
        }
    }
    return differ;
}

}  // namespace opamp
