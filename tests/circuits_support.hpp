// What the circuit-page tests share: a schematic routine drawn alone on the
// headless backend, runs of the whole program, text records and golden
// images.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "backends/headless/Png.hpp"
#include "app/SnapRun.hpp"
#include "page_test_support.hpp"
#include "shell/App.hpp"
#include "shell/ColourSchemes.hpp"

namespace opamp::circuits_test {

using page_test::expectGolden;
using page_test::run;
using page_test::textsAt;
using page_test::times;

using namespace page_test::start_scheme;

// Runs `body` on a cleared screen with the program's fonts and the start
// colour scheme, with keys from `keys`, settling `settle` s after the last.
inline SnapResult runAlone(std::string_view keys, double settle,
                           const std::function<void(App&)>& body) {
    return runSnap(keys, {.settle = settle}, [&](Platform& platform) {
        TextKit kit(platform);
        App app(platform, kit);
        whiteBackgroundScheme(app.colours);
        kit.init();
        kit.installProgramFonts();
        platform.setScreenMode();
        platform.colour(app.colours.mainInk, app.colours.paper);
        platform.clearScreen();
        body(app);
        kit.close();
    });
}

// Runs `draw` alone, as above, with no keys; the origin is set to (x0, y0) first.
inline SnapResult drawAlone(float x0, float y0, const std::function<void(App&)>& draw) {
    return runAlone("", 0.0, [&](App& app) {
        app.X0 = x0;
        app.Y0 = y0;
        draw(app);
    });
}

// Pixels that look different: the background (0) and paper look alike.
inline int differingLooks(const SnapResult& a, const SnapResult& b) {
    const auto look = [](int attribute) { return attribute == 0 ? kPaper : attribute; };
    int n = 0;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            n += look(a.screen.at(x, y)) != look(b.screen.at(x, y)) ? 1 : 0;
    return n;
}

// A key n times in one group: the presses arrive together, as when typed
// faster than the page redraws, and the page redraws once for all of them.
inline std::string together(int n, const std::string& key) {
    if (n <= 0) return "";
    std::string s = " " + key;
    for (int i = 1; i < n; ++i) s += "+" + key;
    return s;
}

// A key n times, all but the last two together: the page gets there with
// few redraws, and the last two presses are seen one by one.
inline std::string quickly(int n, const std::string& key) {
    return together(n - 2, key) + times(std::min(n, 2), key);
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

// Writes the screen to $OPAMP_DUMP_DIR/<name>.png when that is set (to look
// at what a test drew).
inline void dumpIfAsked(const Screen& screen, const std::string& name) {
    if (const char* dir = std::getenv("OPAMP_DUMP_DIR"))
        writeIndexedPng(std::string(dir) + "/" + name + ".png", screen);
}

}  // namespace opamp::circuits_test
