// What the circuit-page tests share: a schematic routine drawn alone on the
// headless backend, runs of the whole program, text records and golden
// images.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "backends/headless/Png.hpp"
#include "backends/headless/SnapRun.hpp"
#include "shell/App.hpp"
#include "shell/ColourSchemes.hpp"

namespace opamp::circuits_test {

// The start scheme's logical colours as attributes.
inline constexpr int kMainInk = 8;
inline constexpr int kPaper = 15;
inline constexpr int kVoltageInk = 1;
inline constexpr int kBrownInk = 6;
inline constexpr int kKeyInk = 6;
inline constexpr int kMagentaInk = 5;
inline constexpr int kLightBlueInk = 9;
inline constexpr int kLightGreenInk = 2;
inline constexpr int kGridInk = 8;

// Runs `draw` on a cleared screen with the program's fonts and the start
// colour scheme; the origin is set to (x0, y0) first.
inline SnapResult drawAlone(float x0, float y0, const std::function<void(App&)>& draw) {
    return runSnap("", {.settle = 0.0}, [&](Platform& platform) {
        TextKit kit(platform);
        App app(platform, kit);
        whiteBackgroundScheme(app.colours);
        kit.init();
        kit.installProgramFonts();
        platform.setScreenMode();
        platform.colour(app.colours.mainInk, app.colours.paper);
        platform.clearScreen();
        app.X0 = x0;
        app.Y0 = y0;
        draw(app);
        kit.close();
    });
}

inline SnapResult run(std::string_view keys) {
    SnapResult r = runSnap(keys);
    EXPECT_EQ(r.exitStatus, 0) << r.message;
    return r;
}

// A key written n times, each a token of its own.
inline std::string times(int n, const std::string& key) {
    std::string s;
    for (int i = 0; i < n; ++i) s += " " + key;
    return s;
}

// Text records with this string at (x, y) in this attribute.
inline int textsAt(const SnapResult& r, std::string_view utf8, int x, int y, int attribute) {
    int n = 0;
    for (const TraceRecord& t : r.records(TraceKind::Text)) {
        if (t.utf8() == utf8 && t.x == x && t.y == y && t.attribute == attribute) ++n;
    }
    return n;
}

// Whether a text containing `later` was drawn after the last text
// containing `earlier`.
inline bool drawnAfter(const SnapResult& r, std::string_view earlier, std::string_view later) {
    const std::vector<std::string> texts = r.texts();
    bool seen = false;
    bool after = false;
    for (const std::string& t : texts) {
        if (t.find(earlier) != std::string::npos) {
            seen = true;
            after = false;
        } else if (seen && t.find(later) != std::string::npos) {
            after = true;
        }
    }
    return after;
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
    int firstX = -1, firstY = -1;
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
                            << ")";
}

// Writes the screen to $OPAMP_DUMP_DIR/<name>.png when that is set (to look
// at what a test drew).
inline void dumpIfAsked(const Screen& screen, const std::string& name) {
    if (const char* dir = std::getenv("OPAMP_DUMP_DIR"))
        writeIndexedPng(std::string(dir) + "/" + name + ".png", screen);
}

}  // namespace opamp::circuits_test
