// What the tests of the basics pages share: runs of the whole program from
// the main menu, screens compared by the colours they show, and golden
// images.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "backends/headless/Png.hpp"
#include "app/SnapRun.hpp"
#include "page_test_support.hpp"

namespace opamp::basics_test {

using page_test::expectGolden;
using page_test::run;
using page_test::textsAt;
using page_test::times;

using namespace page_test::start_scheme;

struct Area {
    int x1, y1, x2, y2;
};
inline constexpr Area kWholeScreen{0, 0, 639, 479};

// Pixels inside `area` that look different (paper drawn as ink and the
// cleared background both show the background colour).
inline int differingPixels(const Screen& a, const Screen& b, Area area = kWholeScreen) {
    int n = 0;
    for (int y = area.y1; y <= area.y2; ++y) {
        for (int x = area.x1; x <= area.x2; ++x) {
            if (!(a.rgbOf(a.at(x, y)) == b.rgbOf(b.at(x, y)))) ++n;
        }
    }
    return n;
}

// Pixels that differ outside `area`.
inline int differingOutside(const Screen& a, const Screen& b, Area area) {
    return differingPixels(a, b) - differingPixels(a, b, area);
}

}  // namespace opamp::basics_test
