// The screen as a backend shows it: the 640 x 480 attributes converted to
// colours, kept from frame to frame, so that each frame converts only the
// rows that changed and tells which parts now look different (a page often
// draws a row over with what it showed before, or changes a part of it).
// The picture then goes through PictureScaling to the output.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/PictureScaling.hpp"
#include "platform/Screen.hpp"

namespace opamp {

class ShownPicture {
public:
    // How a colour is put into a 32-bit pixel: 0xRRGGBB, or 0xBBGGRR (red
    // in the lowest byte, as a canvas keeps RGBA bytes in memory).
    enum class Order { rgb, bgr };
    explicit ShownPicture(Order order = Order::rgb);

    // A run of picture rows and the columns in them that look different.
    struct Change {
        PictureScaling::Span rows, columns;
    };
    // Converts the rows of `screen` that changed since the last call (every
    // row the first time, after forget(), and when the colours changed) and
    // returns the parts that look different, top to bottom.
    std::vector<Change> update(const Screen& screen);
    // Nothing counts as shown: the next update converts every row.
    void forget() { shownPixels_.clear(); }

    // The picture, 640 x 480 pixels in the chosen order, the top byte 0.
    [[nodiscard]] const std::vector<std::uint32_t>& pixels() const { return frame_; }

private:
    Order order_;
    std::vector<std::uint32_t> frame_;
    std::vector<std::uint8_t> shownPixels_;         // the screen's pixels as `frame_` shows them
    std::array<std::uint32_t, 16> shownPalette_{};  // and their colours
};

}  // namespace opamp
