/*
 * Draws the capacitor and output voltages of a multivibrator on two stacked panels and picks how
 * many pixels a second takes. drawTwoPanelScope clears the area, so it comes before anything else
 * drawn there. A time-base function then turns a time T into the pixel width P and writes the time
 * labels. plotAstableWaveforms repeats its curves every P pixels, with ramps from drawRcRamp,
 * which gets each row from rcCurve. Nothing is kept between calls: P belongs to the caller, and
 * the plot finds the panels by fixed coordinates.
 */
#include "machinery/TwoPanelScope.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Numbers.hpp"

namespace opamp::machinery {

namespace {

constexpr int kLeft = 436;
constexpr int kRight = 636;
constexpr float kRightEdge = 636.0F;
constexpr float kSupplyPixels = 60.0F;  // 15 V at 4 pixels per volt
constexpr int kUpperReach = 44;         // the upper panel's rows inside its frame

// Every label stands under the grid line of its value. In the 1 ms band
// "10ms" belongs to the panel's right edge; it ends one blank column
// left of the frame, as a label centred on it would run past the frame.
constexpr TimeLabel k10ms[] = {{447, "10ms"}, {527, "50ms"}};
constexpr TimeLabel k5ms[] = {{448, "5ms"}, {507, "20ms"}};
constexpr TimeLabel k2ms[] = {{448, "2ms"}, {527, "10ms"}};
constexpr TimeLabel k1ms[] = {{468, "2ms"}, {508, "4ms"}, {610, "10ms"}};
constexpr TimeLabel k05ms[] = {{468, "1ms"}, {508, "2ms"}, {588, "4ms"}};
constexpr TimeLabel k025ms[] = {{508, "1ms"}, {588, "2ms"}};
constexpr TimeLabel k01ms[] = {{467, "0,2ms"}, {527, "0,5ms"}};
constexpr TimeLabel k50us[] = {{507, "0,2ms"}, {587, "0,4ms"}};
constexpr TimeLabel k25us[] = {{507, "0,1ms"}, {587, "0,2ms"}};
constexpr TimeLabel k12us[] = {{507, "50us"}, {587, "100us"}};
constexpr TimeLabel k5us[] = {{507, "20us"}, {587, "40us"}};

// Each band excludes its upper end, where the next begins, so 20 Hz takes the second band. With T
// = 1 / f a period is 32 to 200 pixels wide, so a whole one fits the 200-pixel panel: 10 Hz gives
// 2e3 * 0.1 = 200.
constexpr TimeBand kByFrequency[] = {
    {10.0F, 20.0F, 2e3F, k10ms},   {20.0F, 50.0F, 4e3F, k5ms},     {50.0F, 100.0F, 10e3F, k2ms},
    {100.0F, 200.0F, 20e3F, k1ms}, {200.0F, 400.0F, 40e3F, k05ms}, {400.0F, 2e3F, 80e3F, k025ms},
    {2e3F, 5e3F, 200e3F, k01ms},   {5e3F, 10e3F, 400e3F, k50us},   {10e3F, 20e3F, 800e3F, k25us},
    {20e3F, 50e3F, 1.6e6F, k12us}, {50e3F, 100e3F, 4e6F, k5us},
};

// The scales run in reverse order, as a longer time needs fewer pixels per second. A pulse comes
// out 64 to 200 pixels wide; 1 ms takes the 80e3 band and 80 pixels.
constexpr TimeBand kByPulseTime[] = {
    {20e-6F, 40e-6F, 4e6F, k5us},      {40e-6F, 100e-6F, 1.6e6F, k12us},
    {100e-6F, 200e-6F, 800e3F, k25us}, {200e-6F, 400e-6F, 400e3F, k50us},
    {400e-6F, 1e-3F, 200e3F, k01ms},   {1e-3F, 2e-3F, 80e3F, k025ms},
    {2e-3F, 4e-3F, 40e3F, k05ms},      {4e-3F, 10e-3F, 20e3F, k1ms},
    {10e-3F, 20e-3F, 10e3F, k2ms},     {20e-3F, 40e-3F, 4e3F, k5ms},
    {40e-3F, 100e-3F, 2e3F, k10ms},
};

struct PanelLabel {
    // dy counts from the panel's top and puts a number 3 pixels above its grid line: in the upper
    // panel 10 V lies at 45 - 40 = 5, its label at 2.
    int x, dy;
    const char* text;
    bool named;  // the quantity and its unit in the panel's colour
};
constexpr PanelLabel kUpperLabels[] = {
    {424, 2, "10", false}, {421, 12, "Uc1", true}, {428, 22, "5", false},   {425, 32, "V", true},
    {428, 42, "0", false}, {424, 62, "-5", false}, {420, 82, "-10", false},
};
constexpr PanelLabel kLowerLabels[] = {
    {424, 2, "15", false},  {423, 12, "Ua", true},    {424, 22, "10", false},
    {425, 32, "V", true},   {428, 42, "5", false},    {428, 62, "0", false},
    {424, 82, "-5", false}, {420, 102, "-10", false}, {420, 122, "-15", false},
};

void drawPanel(App& app, int top, int height, int dottedTo, std::span<const PanelLabel> labels,
               int namedInk) {
    Platform& p = app.p;
    const Colours& c = app.colours;
    const int zero = top + height / 2;
    p.box(kLeft, top, kRight, top + height, c.mainInk);
    // The frame bounds this fill and must be there first; the grid follows, or the fill would
    // cover it.
    p.paint(kLeft + 2, top + 2, c.paper, c.mainInk);
    p.line(437, zero, 635, zero, c.gridInk);
    // 20 pixels are 5 V, so 40 gives dotted lines at ±5 and ±10 V, and 60 adds ±15 V.
    for (int d = 20; d <= dottedTo; d += 20) {
        p.line(437, zero - d, 635, zero - d, c.gridInk, 0xAAAA);
        p.line(437, zero + d, 635, zero + d, c.gridInk, 0xAAAA);
    }
    for (int k = 1; k <= 9; ++k) {
        const int x = kLeft + 20 * k;
        p.line(x, top + 1, x, top + height - 1, c.gridInk, 0xAAAA);
    }
    for (const PanelLabel& l : labels) {
        app.drawText(top + l.dy, l.x, l.named ? namedInk : c.mainInk, fonts::smallFont, 0, l.text);
    }
}

bool applyBand(App& app, const TimeBand* band, float& P, float T, int labelBase) {
    if (band == nullptr) return false;
    // T is in seconds: at 50 Hz, 10e3 * 0.02 = 200 pixels.
    P = band->scale * T;
    // With labelBase equal to the scope's y0, these rows lie 2 pixels below the zero lines at y0 +
    // 45 and y0 + 160.
    for (const int row : {labelBase + 47, labelBase + 162}) {
        for (const TimeLabel& l : band->labels) {
            app.drawText(row, l.x, app.colours.mainInk, fonts::textFont, 1, l.text);
        }
    }
    return true;
}

}  // namespace

const TimeBand* bandByFrequency(float hertz) { return bandOf(kByFrequency, hertz); }
const TimeBand* bandByPulseTime(float seconds) { return bandOf(kByPulseTime, seconds); }

void drawTwoPanelScope(App& app, int y0) {
    // This rectangle does not move with y0. At y0 = 230 the panels take rows 230 to 320 and 325 to
    // 455, inside it.
    app.p.fillBox(436, 230, 638, 462, app.colours.paper);
    drawPanel(app, y0, 90, 40, kUpperLabels, app.colours.voltageInk);
    drawPanel(app, y0 + 95, 130, 60, kLowerLabels, app.colours.lightBlueInk);
}

bool chooseTimeBaseByFrequency(App& app, float& P, float f, float T, int labelBase) {
    return applyBand(app, bandByFrequency(f), P, T, labelBase);
}

bool chooseTimeBaseByPulseTime(App& app, float& P, float tm, float T, int labelBase) {
    return applyBand(app, bandByPulseTime(tm), P, T, labelBase);
}

float rcCurve(float from, float to, float target, float s) {
    const float start = target - from;
    // A ramp that starts at its target stays there; dividing by start would fail.
    if (start == 0.0F) return from;
    // A `to` beyond the target would make the ratio negative, and its fractional power not a
    // number.
    const float ratio = std::max((target - to) / start, 0.0F);
    // From -20 to 20 with target 60, start is 80 and ratio 0.5: s = 0 gives -20, s = 0.5 about
    // 3.4, s = 1 gives 20.
    return target - start * std::pow(ratio, std::clamp(s, 0.0F, 1.0F));
}

void drawRcRamp(App& app, int colour, int zeroRow, float x0, float width, float xEnd, float from,
                float to, float target) {
    Platform& p = app.p;
    auto rowAt = [&](float x) {
        // A ramp without width goes straight to `to`. Otherwise s is measured on the full width,
        // so a ramp cut at xEnd keeps its shape.
        const float s = width > 0 ? (x - x0) / width : 1.0F;
        const int row = toPixel(static_cast<float>(zeroRow) - rcCurve(from, to, target, s));
        return std::clamp(row, zeroRow - kUpperReach, zeroRow + kUpperReach);
    };
    int lastX = toPixel(x0);
    int lastY = rowAt(x0);
    // One short line per column, and one to the end of the ramp.
    for (float x = std::floor(x0) + 1; x < xEnd; x += 1) {
        const int y = rowAt(x);
        p.line(lastX, lastY, toPixel(x), y, colour);
        lastX = toPixel(x);
        lastY = y;
    }
    p.line(lastX, lastY, toPixel(xEnd), rowAt(xEnd), colour);
}

void plotAstableWaveforms(App& app, float P, float w1, float w2, float uRefPixels) {
    // The negated comparisons also reject NaN. P of at least 1 moves each pass of the loop below
    // forward, so it reaches the right edge.
    if (!(P >= 1.0F) || !std::isfinite(P) || !(w1 > 0) || !(w2 > 0)) return;
    Platform& p = app.p;
    const int ramp = app.colours.voltageInk;
    const int out = app.colours.lightBlueInk;
    // These rows match a scope drawn at y0 = 230: 230 + 45 = 275 above, 230 + 95 + 65 = 390 below.
    constexpr int kZero = 275;
    constexpr int kHigh = 390 - 60;
    constexpr int kLow = 390 + 60;
    const float r = uRefPixels;
    auto rising = [&](float xa, float xb) {
        drawRcRamp(app, ramp, kZero, xa, w1, xb, -r, r, kSupplyPixels);
    };
    auto falling = [&](float xb, float xa) {
        drawRcRamp(app, ramp, kZero, xb, w2, xa, r, -r, -kSupplyPixels);
    };
    // A level is a point at every column step from `from`, drawn as one
    // run; an edge is a column from the high level to the low one.
    std::vector<Dot> dots;
    dots.reserve(kRight - kLeft + 1);  // a level spans the panel at most
    auto level = [&](float from, float to, int row) {
        dots.clear();
        for (float x = from; x <= to; x += 1) dots.push_back({toPixel(x), row});
        p.points(dots, out);
    };
    auto edge = [&](float x) { p.line(toPixel(x), kHigh, toPixel(x), kLow, out); };

    float xa = kLeft;
    float xb = std::min(xa + w1, kRightEdge);
    rising(xa, xb);
    for (;;) {
        level(xa, xb, kHigh);
        // std::min sets a cut position to exactly kRightEdge, so this test ends the plot without
        // drawing an edge on the frame.
        if (xb >= kRightEdge) return;
        edge(xb);
        // xa still holds the start of this period, so adding P gives the start of the next.
        xa = std::min(xa + P, kRightEdge);
        level(xb, xa, kLow);
        falling(xb, xa);
        if (xa >= kRightEdge) return;
        edge(xa);
        xb = std::min(xa + w1, kRightEdge);
        level(xa, xb, kHigh);
        rising(xa, xb);
        if (xb >= kRightEdge) return;
        edge(xb);
        // The next pass draws the high level from xa to xb once more, as
        // the loop of the oscillogram does.
    }
}

}  // namespace opamp::machinery
