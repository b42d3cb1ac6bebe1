// What the end-to-end tests of every page share: trace look-ups and golden
// images of the whole screen.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "backends/headless/Png.hpp"
#include "backends/headless/SnapRun.hpp"

namespace opamp::page_test {

// Text records with this string at (x, y) in this attribute.
inline int textsAt(const SnapResult& r, std::string_view utf8, int x, int y, int attribute) {
    int n = 0;
    for (const TraceRecord& t : r.records(TraceKind::Text)) {
        if (t.utf8() == utf8 && t.x == x && t.y == y && t.attribute == attribute) ++n;
    }
    return n;
}

// Compares the screen with tests/data/golden/<name>.png attribute by
// attribute; OPAMP_UPDATE_GOLDEN=1 writes the file instead.
inline void expectGolden(const Screen& screen, const std::string& name) {
    const std::string path = std::string(OPAMP_TEST_DATA) + "/golden/" + name + ".png";
    if (const char* update = std::getenv("OPAMP_UPDATE_GOLDEN");
        update && std::string(update) == "1") {
        ASSERT_TRUE(writeIndexedPng(path, screen)) << path;
        return;
    }
    const auto golden = readPngAttributes(path);
    ASSERT_TRUE(golden.has_value()) << "missing golden image " << path;
    int differing = 0;
    int firstX = -1;
    int firstY = -1;
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            if ((*golden)[static_cast<std::size_t>(y * kScreenWidth + x)] != screen.at(x, y)) {
                if (differing++ == 0) {
                    firstX = x;
                    firstY = y;
                }
            }
        }
    }
    EXPECT_EQ(differing, 0) << name << ": first difference at (" << firstX << ", " << firstY
                            << "); if the change is meant, rewrite with OPAMP_UPDATE_GOLDEN=1";
}

}  // namespace opamp::page_test
