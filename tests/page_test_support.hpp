// What the end-to-end tests of every page share: runs of the program, keys
// written many times, trace look-ups and golden images of the whole screen.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backends/headless/Png.hpp"
#include "app/SnapRun.hpp"

namespace opamp::page_test {

// The start scheme's logical colours (white background) as the attributes
// they draw: paper, 63, draws as 15.
namespace start_scheme {
inline constexpr int kMainInk = 8;
inline constexpr int kPaper = 15;
inline constexpr int kHeaderBar = 9;
inline constexpr int kTitleInk = 15;
inline constexpr int kKeyInk = 6;
inline constexpr int kAccentInk = 6;
inline constexpr int kVoltageInk = 1;
inline constexpr int kWarningInk = 4;
inline constexpr int kGreenInk = 2;
inline constexpr int kMagentaInk = 5;
inline constexpr int kBrownInk = 6;
inline constexpr int kGreyInk = 8;
inline constexpr int kLightBlueInk = 9;
inline constexpr int kLightGreenInk = 2;
inline constexpr int kGridInk = 8;
inline constexpr int kHighlightFill = 14;
inline constexpr int kSelectFill = 14;
inline constexpr int kNumberBoxFill = 15;
}  // namespace start_scheme

// A run of the program (the whole program unless told) that must end as
// planned.
inline SnapResult run(std::string_view keys, const ProgramFn& program = wholeProgram) {
    SnapResult r = runSnap(keys, {}, program);
    EXPECT_EQ(r.exitStatus, 0) << r.message;
    return r;
}

// A key written n times, each a token of its own (to append to a script).
inline std::string times(int n, std::string_view key) {
    std::string s;
    for (int i = 0; i < n; ++i) (s += ' ') += key;
    return s;
}

// Text records with this string at (x, y) in this attribute.
inline int textsAt(const SnapResult& r, std::string_view utf8, int x, int y, int attribute) {
    int n = 0;
    for (const headless::TraceRecord& t : r.records(headless::TraceKind::Text)) {
        if (t.utf8() == utf8 && t.x == x && t.y == y && t.attribute == attribute) ++n;
    }
    return n;
}

// Golden images: tests/data/golden/<name>.png, compared attribute by
// attribute. With OPAMP_UPDATE_GOLDEN=1 (that value only) the test writes the
// file instead. On a mismatch it writes beside the golden what the screen
// showed (<name>.actual.png) and where the two differ (<name>.diff.png: the
// differing pixels in red over the golden's drawing in light grey), and
// names both in the failure.
namespace golden_detail {

inline bool updating() {
    const char* update = std::getenv("OPAMP_UPDATE_GOLDEN");
    return update != nullptr && std::string_view(update) == "1";
}

inline std::string pathOf(const std::string& name, std::string_view kind) {
    return std::string(OPAMP_TEST_DATA) + "/golden/" + name + std::string(kind) + ".png";
}

inline void writeDifference(const std::string& path, const std::vector<std::uint8_t>& golden,
                            const Screen& screen) {
    const auto diff = std::make_unique<Screen>();
    diff->setBackground(63);
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            const int was = golden[static_cast<std::size_t>(y * kScreenWidth + x)];
            diff->set(x, y, was != screen.at(x, y) ? 4 : was != 0 ? 7 : 0);
        }
    }
    writeIndexedPng(path, *diff);
}

}  // namespace golden_detail

inline void expectGolden(const Screen& screen, const std::string& name) {
    using namespace golden_detail;
    const std::string path = pathOf(name, "");
    const std::string actual = pathOf(name, ".actual");
    const std::string difference = pathOf(name, ".diff");
    std::remove(actual.c_str());
    std::remove(difference.c_str());
    if (updating()) {
        ASSERT_TRUE(writeIndexedPng(path, screen)) << path;
        return;
    }
    const auto golden = headless::readPngAttributes(path);
    if (!golden) {
        writeIndexedPng(actual, screen);
        FAIL() << "missing golden image " << path << "; the screen is in " << actual
               << "; look at it, then write the golden with OPAMP_UPDATE_GOLDEN=1";
    }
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
    if (differing == 0) return;
    writeIndexedPng(actual, screen);
    writeDifference(difference, *golden, screen);
    ADD_FAILURE() << name << ": " << differing << " pixels differ from the golden, the first at ("
                  << firstX << ", " << firstY << ")\n  golden:     " << path
                  << "\n  screen:     " << actual << "\n  difference: " << difference
                  << "\nif the change is meant, rewrite the golden with OPAMP_UPDATE_GOLDEN=1";
}

}  // namespace opamp::page_test
