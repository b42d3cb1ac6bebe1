// Where the 640 x 480 picture goes in a window or on a display: the largest
// whole-number scale that fits, centred, black bars around it. An output
// smaller than the picture shrinks it to fit, keeping its aspect.
#pragma once

#include <algorithm>

#include "platform/Screen.hpp"

namespace opamp::sdl {

struct ViewRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const ViewRect&) const = default;
};

inline ViewRect letterbox(int outputWidth, int outputHeight) {
    if (outputWidth <= 0 || outputHeight <= 0) return {};
    ViewRect r;
    const int scale = std::min(outputWidth / kScreenWidth, outputHeight / kScreenHeight);
    if (scale >= 1) {
        r.w = kScreenWidth * scale;
        r.h = kScreenHeight * scale;
    } else if (outputWidth * kScreenHeight <= outputHeight * kScreenWidth) {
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

}  // namespace opamp::sdl
