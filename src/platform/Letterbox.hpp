// Where the 640 x 480 picture goes in a window or on a display. Two ways:
// - full size (the default): the largest rectangle of the picture's aspect
//   that fits, centred. The picture is first enlarged with whole pixels to
//   the smallest whole multiple that covers that rectangle, and that is then
//   scaled smoothly down to it: sharp pixels without uneven columns.
// - whole-number scaling: the largest whole multiple that fits, centred; an
//   output smaller than the picture shrinks it to fit, keeping its aspect.
// Black bars fill the rest.
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/Screen.hpp"

namespace opamp {

struct ViewRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const ViewRect&) const = default;
};

namespace detail {

// The largest rectangle of the picture's aspect inside the output, centred.
inline ViewRect fitted(int outputWidth, int outputHeight) {
    ViewRect r;
    if (outputWidth * kScreenHeight <= outputHeight * kScreenWidth) {
        r.w = outputWidth;
        r.h = outputWidth * kScreenHeight / kScreenWidth;
    } else {
        r.h = outputHeight;
        r.w = outputHeight * kScreenWidth / kScreenHeight;
    }
    r.x = (outputWidth - r.w) / 2;
    r.y = (outputHeight - r.h) / 2;
    return r;
}

}  // namespace detail

// Whole-number scaling.
inline ViewRect letterbox(int outputWidth, int outputHeight) {
    if (outputWidth <= 0 || outputHeight <= 0) return {};
    const int scale = std::min(outputWidth / kScreenWidth, outputHeight / kScreenHeight);
    if (scale < 1) return detail::fitted(outputWidth, outputHeight);
    ViewRect r;
    r.w = kScreenWidth * scale;
    r.h = kScreenHeight * scale;
    r.x = (outputWidth - r.w) / 2;
    r.y = (outputHeight - r.h) / 2;
    return r;
}

// Full size.
inline ViewRect fullSize(int outputWidth, int outputHeight) {
    if (outputWidth <= 0 || outputHeight <= 0) return {};
    return detail::fitted(outputWidth, outputHeight);
}

// The picture pixel shown at (x, y) of the output, where the picture lies
// in `view`; none in the bars around it.
struct PicturePoint {
    int x = 0, y = 0;
    bool operator==(const PicturePoint&) const = default;
};
inline std::optional<PicturePoint> pictureAt(const ViewRect& view, double x, double y) {
    if (view.w <= 0 || view.h <= 0) return std::nullopt;
    const double px = std::floor((x - view.x) * kScreenWidth / view.w);
    const double py = std::floor((y - view.y) * kScreenHeight / view.h);
    if (!(px >= 0 && px < kScreenWidth && py >= 0 && py < kScreenHeight)) return std::nullopt;
    return PicturePoint{static_cast<int>(px), static_cast<int>(py)};
}

// The whole multiple the picture is first enlarged to for `view`: the
// smallest that covers it, at least 1.
inline int wholeScaleCovering(const ViewRect& view) {
    const int across = (view.w + kScreenWidth - 1) / kScreenWidth;
    const int down = (view.h + kScreenHeight - 1) / kScreenHeight;
    return std::max({1, across, down});
}

}  // namespace opamp
