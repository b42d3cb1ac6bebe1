/*
 * Turns supply voltage and gain into plot coordinates and label text, in pure functions without
 * shared state. A typed number passes enteredGain first; the resulting gain then feeds the end
 * points, the saturation direction and the label. Segments built from these are cut by insidePlot
 * before drawing.
 */
#include "basics/TransferRules.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace opamp::basics {

namespace {
constexpr float kFarAway = 1.0e9F;
}  // namespace

float plusRow(float UB) { return kOriginY - 10.0F * UB; }
float minusRow(float UB) { return kOriginY + 10.0F * UB; }

std::optional<EndPoints> endPointsOf(float UB, float vu) {
    if (vu == 0.0F) return {};
    // UB 15 and vu -10 give reach -60, so xPlus is 120 and xMinus 240.
    const float reach = std::clamp(40.0F * UB / vu, -kFarAway, kFarAway);
    return EndPoints{reach + kOriginX, kOriginX - reach};
}

Saturation saturationOf(int circuitMode, float vu) {
    // Inverting yields falling even at gain 0; a mode other than 1 or 2 with positive gain yields
    // none.
    if (circuitMode == kInverting || vu < 0.0F) return Saturation::falling;
    if (circuitMode == kNonInverting && vu > 0.0F) return Saturation::rising;
    return Saturation::none;
}

std::optional<Segment> insidePlot(Segment s) {
    const float lo = std::min(s.x1, s.x2);
    const float hi = std::max(s.x1, s.x2);
    if (hi < kPlotLeft || lo > kPlotRight) return {};
    if ((hi == kPlotLeft && lo < kPlotLeft) || (lo == kPlotRight && hi > kPlotRight)) return {};
    auto cut = [](float& x, float& y, float x0, float y0, float edge) {
        if (x == x0) return;
        // y must come before x, because the interpolation still needs the uncut x.
        y = y0 + (y - y0) * (edge - x0) / (x - x0);
        x = edge;
    };
    if (s.x1 < kPlotLeft) cut(s.x1, s.y1, s.x2, s.y2, kPlotLeft);
    if (s.x1 > kPlotRight) cut(s.x1, s.y1, s.x2, s.y2, kPlotRight);
    if (s.x2 < kPlotLeft) cut(s.x2, s.y2, s.x1, s.y1, kPlotLeft);
    if (s.x2 > kPlotRight) cut(s.x2, s.y2, s.x1, s.y1, kPlotRight);
    return s;
}

std::optional<GainLabel> gainLabelOf(float vu) {
    if (vu < 0.0F) return GainLabel{7.5F * 40.0F / vu + 163.0F, kFallingLabelAttribute};
    if (vu > 0.0F) return GainLabel{7.5F * 40.0F / vu + 180.0F, kRisingLabelAttribute};
    return {};
}

std::optional<float> enteredGain(int circuitMode, float typed) {
    const float size = std::fabs(typed);
    // The negated comparison also rejects NaN.
    if (!(size <= 9999.0F) || (size > 0.0F && size < 0.01F)) return {};
    if (size == 0.0F) return 0.0F;
    return circuitMode == kInverting ? -size : typed;
}

std::string gainText(float vu) {
    if (vu == 0.0F) vu = 0.0F;  // no "-0"
    const auto v = static_cast<double>(vu);
    int decimals = 2;
    if (std::fabs(v - std::round(v)) < 0.005) {
        decimals = 0;
    } else if (std::fabs(v * 10 - std::round(v * 10)) < 0.05) {
        // Scaled by ten, 0.05 is the same tolerance as above: 0.5 gets one decimal, 0.25 two.
        decimals = 1;
    }
    char text[48];
    std::snprintf(text, sizeof text, "%3.*f", decimals, v);
    return text;
}

}  // namespace opamp::basics
