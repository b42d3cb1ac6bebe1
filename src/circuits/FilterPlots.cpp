#include "circuits/FilterPlots.hpp"

#include <cmath>
#include <span>
#include <string>

#include "circuits/WienExample.hpp"
#include "platform/Numbers.hpp"
#include "platform/TextKit.hpp"

namespace opamp::circuits {

namespace {

constexpr int kScopeLeft = 434, kScopeTop = 331, kScopeBottom = 451, kZeroLine = 391;
constexpr float kPixelsPerVolt = 4;
constexpr std::uint16_t kDashed = 0xFAFA;
constexpr float kHalfPower = 0.70710678F;  // 1/√2: -3 dB

struct Label {
    int y;
    const char* text;
};

// The phase axis at x 616: the top, middle and bottom values with the
// axis's name and the fraction u2/u1 between them, as on the Wien page.
constexpr Label kLowPassPhase[] = {{250, "180"}, {258, "↑"},  {267, "phi°"}, {278, "135"},
                                   {288, "u2"},  {293, "--"}, {298, "u1"},   {309, "90"}};
constexpr Label kHighPassPhase[] = {{250, "-90"}, {258, "↑"},  {267, "phi°"}, {278, "-135"},
                                    {288, "u2"},  {293, "--"}, {298, "u1"},   {309, "-180"}};
// The amplitude axis at x 425, and its name over the diagram's left end.
constexpr Label kAmplitude[] = {{255, "1"}, {264, "↑"}, {309, "0"}};

void labels(App& app, int x, int ink, std::span<const Label> table) {
    for (const Label& l : table) app.drawText(l.y, x, ink, fonts::smallFont, 0, l.text);
}

int widthOf(App& app, const std::string& text) {
    return app.text.textWidth(fonts::smallFont, 0, text);
}

// The decades under their grid lines: the first beginning at its line, the
// middle ones centred on theirs, the last with the unit at the right edge.
void frequencyAxis(App& app, const BodeWindow& w) {
    const int ink = app.colours.mainInk;
    const auto at = [&](int x, const std::string& text) {
        app.drawText(317, x, ink, fonts::smallFont, 0, text);
    };
    at(kBodeLeft - 1, decadeText(w.firstDecade));
    for (int i = 1; i <= 3; ++i) {
        const std::string text = decadeText(w.firstDecade + i);
        at(kBodeLeft + 45 * i - widthOf(app, text) / 2, text);
    }
    const std::string last = "→f  " + decadeText(w.firstDecade + 4) + "Hz";
    at(639 - widthOf(app, last), last);
}

}  // namespace

FilterPlot filterPlotOf(FilterKind kind, const FilterValues& v, int testTenths, float pi) {
    FilterPlot plot{kind, v, cutOffFrequency(kind, v, pi), {}, 0, {}};
    plot.window = bodeWindowOf(plot.fg);
    plot.testF = testFrequency(plot.fg, clampTestTenths(plot.window, plot.fg, testTenths));
    plot.atTest = filterResponse(kind, v, plot.testF, pi);
    return plot;
}

float amplitudeY(float relative) {
    return static_cast<float>(kBodeBottom) -
           static_cast<float>(kBodeBottom - kFullAmplitudeY) * relative;
}

float phaseY(FilterKind kind, float degrees) {
    const float top = kind == FilterKind::lowPass ? 180.0F : -90.0F;
    return static_cast<float>(kBodeTop) + (top - degrees) / 1.5F;
}

void drawFilterBode(App& app, const FilterPlot& plot) {
    Platform& p = app.p;
    const Colours& c = app.colours;
    drawBodeGrid(app);
    frequencyAxis(app, plot.window);
    labels(app, 425, c.voltageInk, kAmplitude);
    app.drawText(242, 421, c.voltageInk, fonts::smallFont, 0, "vu/vumax");
    labels(app, 616, c.magentaInk,
           plot.kind == FilterKind::lowPass ? std::span<const Label>(kLowPassPhase)
                                            : std::span<const Label>(kHighPassPhase));

    // The test frequency, a line across the diagram under the curves.
    const int testX = toPixel(plot.window.xOf(plot.testF));
    p.line(testX, kBodeTop + 1, testX, kBodeBottom - 1, c.lightBlueInk);

    // 180 frequencies a decade, a quarter of a pixel apart.
    const float vumax = maxGain(plot.values);
    const float pi = app.piValue;
    const double ratio = std::pow(10.0, 1.0 / 180);
    double f = plot.window.start();
    for (int i = 0; i <= 4 * 180; ++i, f *= ratio) {
        const FilterResponse r = filterResponse(plot.kind, plot.values, static_cast<float>(f), pi);
        const int x = toPixel(kBodeLeft + static_cast<float>(i) / 4);
        p.point(x, toPixel(amplitudeY(r.gain / vumax)), c.lightGreenInk);
        p.point(x, toPixel(phaseY(plot.kind, r.phaseDegrees)), c.magentaInk);
    }

    // fg, and the -3 dB point on the amplitude curve with its level.
    const int fgX = toPixel(plot.window.xOf(plot.fg));
    p.line(fgX, 250, fgX, 314, c.accentInk, kDashed);
    app.drawText(242, fgX - 12, c.accentInk, fonts::smallFont, 0,
                 "fg=" + frequencyText(plot.fg) + " (-3dB)");
    const int halfPowerY = toPixel(amplitudeY(kHalfPower));
    p.line(kBodeLeft + 1, halfPowerY, fgX - 3, halfPowerY, c.accentInk, kDashed);
    p.circle(fgX, halfPowerY, 2, c.accentInk);
}

void drawFilterOscillogram(App& app, const FilterPlot& plot) {
    Platform& p = app.p;
    const Colours& c = app.colours;
    drawOscillogramGrid(app);
    const float division = timeDivisionOf(plot.testF);  // seconds per 20 pixels
    for (int k = 2; k <= 8; k += 2) {
        const std::string text = timeText(static_cast<float>(k) * division, division);
        app.drawText(454, kScopeLeft + 20 * k - widthOf(app, text) / 2, c.mainInk, fonts::smallFont,
                     0, text);
    }

    const float pi = app.piValue;
    const float u1 = plot.values.u1;
    const float periodsPerPixel = plot.testF * division / 20;
    // Points 0.2 pixels apart, joined, so that the steep flanks of a large
    // u2 stay whole.
    int lastX = 0, lastY1 = 0, lastY2 = 0;
    for (int i = 0; i <= 900; ++i) {
        const float t = static_cast<float>(i) * 0.2F;
        const float angle = 2 * pi * periodsPerPixel * t;
        const int x = toPixel(kScopeLeft + t);
        // u1 beyond the scale is left out; u2 never leaves it.
        const int y1 = toPixel(kZeroLine - kPixelsPerVolt * u1 / 2 * std::sin(angle));
        const bool inside = y1 >= kScopeTop && y1 <= kScopeBottom;
        const bool lastInside = lastY1 >= kScopeTop && lastY1 <= kScopeBottom;
        if (inside && (i == 0 || !lastInside)) p.point(x, y1, c.voltageInk);
        if (inside && i > 0 && lastInside) p.line(lastX, lastY1, x, y1, c.voltageInk);
        const int y2 =
            toPixel(kZeroLine - kPixelsPerVolt * outputVoltage(plot.atTest, u1, angle, pi));
        if (i == 0)
            p.point(x, y2, c.lightBlueInk);
        else
            p.line(lastX, lastY2, x, y2, c.lightBlueInk);
        lastX = x;
        lastY1 = y1;
        lastY2 = y2;
    }
    app.drawText(356, 617, c.voltageInk, fonts::smallFont, 0, "u1");
    app.drawText(378, 617, c.lightBlueInk, fonts::smallFont, 0, "u2");
}

void eraseFilterPlots(App& app) {
    Platform& p = app.p;
    const int paper = app.colours.paper;
    p.fillBox(421, 242, 638, 326, paper);
    // The whole oscillogram, frame included: a clipped u2 runs on its edges.
    p.fillBox(kScopeLeft, kScopeTop, 614, 461, paper);
    p.fillBox(615, 452, 638, 461, paper);
}

}  // namespace opamp::circuits
