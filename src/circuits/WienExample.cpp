/*
 * Computes a Wien-bridge oscillator's worked example and draws its figures, Bode diagram and
 * oscillogram. computeWienExample finds fo first, then the network's response there, and collects
 * numbers and finished texts in a WienExample that the drawing functions read. wienResponse serves
 * both the example and each point of the Bode curves, so the two rest on the same calculation. If
 * fo is below 1 Hz, hasNetwork stays false: the frames and component values still appear, but
 * marker, network results and curves are left out.
 */
#include "circuits/WienExample.hpp"

#include <algorithm>
#include <cmath>

#include "machinery/Formats.hpp"
#include "platform/Numbers.hpp"
#include "platform/TextKit.hpp"

namespace opamp::circuits {

namespace {

// The Wien network at f: the parallel arm R2 ∥ C2 and the whole network
// with the series arm R1, C1.
struct Network {
    float xc1;     // reactance of C1
    float zp;      // |Zp|
    float phiP;    // angle of the parallel arm, radians
    float rp, xp;  // its real part and imaginary magnitude
    float zt;      // |Zt|
};

// With 10 kΩ and 10 nF in both arms at 1591.5 Hz, zp is 7071 Ω at 45°, so rp and xp are 5 kΩ each;
// the whole network has 15 kΩ real and 15 kΩ reactive, and zt is 21213 Ω. f, C1 and R2 are
// divisors and must not be zero.
Network networkAt(const OscillatorValues& v, float f, float pi) {
    Network n{};
    n.xc1 = 1 / (2 * pi * f * v.c1);
    const float g2 = 1 / v.r2;
    const float b2 = 2 * pi * f * v.c2;
    n.zp = 1 / std::sqrt(g2 * g2 + b2 * b2);
    n.phiP = std::atan(b2 * v.r2);
    n.rp = std::cos(n.phiP) * n.zp;
    n.xp = std::sin(n.phiP) * n.zp;
    const float re = v.r1 + n.rp;
    // Both reactances are capacitive, so their magnitudes add and the common minus sign can be
    // dropped.
    const float im = n.xc1 + n.xp;
    n.zt = std::sqrt(re * re + im * im);
    return n;
}

// 19.5 pixels per unit of the natural logarithm, 10 Hz at x 434.
float logX(float f) { return 434 + 19.5F * std::log(f / 10); }

// The width of 180 pixels holds four decades of 45, which matches logX: 100 kHz falls at 434 +
// 19.5 * ln(10000) = 613.6.
constexpr int kBodeLeft = 434, kBodeRight = 614, kBodeTop = 252, kBodeBottom = 312;
constexpr int kScopeLeft = 434, kScopeRight = 614, kScopeTop = 331, kScopeBottom = 451;
constexpr int kZeroLine = 391;
constexpr std::uint16_t kDotted = 0xAAAA;

}  // namespace

WienResponse wienResponse(const OscillatorValues& v, float f, float pi) {
    const Network n = networkAt(v, f, pi);
    const float toDegrees = 180 / pi;
    // Ue/Ua = Zp / (Zs + Zp): the angle of the whole network less the angle
    // of the parallel arm.
    const float phase = std::atan((n.xc1 + n.xp) / (v.r1 + n.rp)) * toDegrees - n.phiP * toDegrees;
    // The phase runs from near +90° at low frequencies through 0 at fo, where equal arms give 45°
    // - 45°, to near -90° at high ones.
    return {n.zp, n.zt, phase};
}

WienExample computeWienExample(const OscillatorValues& v, float ua, float pi) {
    WienExample ex;
    using machinery::formatOrEmpty;
    ex.r1 = formatOrEmpty(machinery::kResistance, v.r1);
    ex.c1 = formatOrEmpty(machinery::kCapacitance, v.c1);
    ex.r2 = formatOrEmpty(machinery::kResistance, v.r2);
    ex.c2 = formatOrEmpty(machinery::kCapacitance, v.c2);
    ex.ua = formatNumber("##.#V", ua);

    const float foTrue = 1 / (2 * pi * std::sqrt(v.r2 * v.r1 * v.c1 * v.c2));
    // A zero component makes the division infinite; fo then becomes 0, which also switches off the
    // network part below.
    ex.fo = std::isfinite(foTrue) ? intPart(foTrue) : 0;
    // Below 1 Hz, where the whole hertz are 0, the figure is fo itself.
    ex.foText = formatOrEmpty(machinery::kWienFrequency, ex.fo >= 1 ? ex.fo : foTrue);
    ex.formula = "2∙π∙√(" + ex.r1 + "∙" + ex.c1 + "∙" + ex.r2 + "∙" + ex.c2 + ")";

    ex.hasNetwork = ex.fo >= 1;
    // The remaining members keep their defaults, so callers have to check hasNetwork before using
    // them.
    if (!ex.hasNetwork) return ex;
    ex.markerX = toPixel(logX(ex.fo));
    // The network at the frequency the circuit oscillates at, not at the
    // rounded figure shown (which would be far off at a few hertz).
    const WienResponse atFo = wienResponse(v, foTrue, pi);
    // For equal arms k is 1/3: 18 V at the output gives Ue = 6 V and a required gain of 3.
    ex.ue = atFo.ue(ua);
    ex.k = atFo.zp / atFo.zt;
    ex.v = 1 / ex.k;
    // The diagram is 60 pixels high, room for 10 V at 6 pixels per volt or 20 V at 3. Ue at fo is
    // the curve's peak, so it decides.
    ex.bodeScale = ex.ue <= 10 ? 6.0F : 3.0F;
    ex.ueText = formatOrEmpty(machinery::kOscillatorPeakToPeak, ex.ue);
    ex.kText = formatOrEmpty(machinery::kFeedbackFactor, ex.k);
    ex.vText = formatOrEmpty(machinery::kGainFactor, ex.v);
    return ex;
}

FractionLayout numericFractionLayout(int denominatorEnd) {
    // A denominator ending at 300 gives a bar to 300 and the result at 310; a short one keeps 255
    // and 265.
    const int barEnd = std::max(255, denominatorEnd);
    return {barEnd, std::max(265, barEnd + 10)};
}

int foLabelX(int markerX, int labelWidth) {
    // The inner max keeps the upper limit from dropping below the lower one for a very wide label,
    // which std::clamp does not allow. A 60-pixel label for a marker at 600 moves from 588 to 555.
    return std::clamp(markerX - 12, kBodeLeft, std::max(kBodeLeft, kBodeRight + 1 - labelWidth));
}

bool markerInsideDiagram(int markerX) { return markerX >= kBodeLeft && markerX <= kBodeRight; }

void showWienExample(App& app, machinery::ValueFields& fields, const WienExample& ex) {
    const Colours& c = app.colours;
    fields.show(wienField::r1, ex.r1);
    fields.show(wienField::c1, ex.c1);
    fields.show(wienField::r2, ex.r2);
    fields.show(wienField::c2, ex.c2);
    app.drawText(337, 352, c.accentInk, fonts::smallFont, 0, ex.ua);

    app.drawText(385, 160, c.mainInk, fonts::smallFont, 1, "1");
    app.drawText(391, 64, c.mainInk, fonts::smallFont, 1, "=");
    fields.show(wienField::formula, ex.formula);
    // The formula has to be shown before this, because lastEnd tells where its text ended.
    const FractionLayout fraction = numericFractionLayout(fields.lastEnd(wienField::formula));
    app.p.line(75, 394, fraction.barEnd, 394, c.mainInk);
    fields.showMoved(wienField::foResult, fraction.resultX - fields[wienField::foResult].x,
                     ex.foText);
    if (!ex.hasNetwork) return;

    // An fo of 5 Hz lies left of the diagram and gets no line, but its label is still shown at the
    // edge.
    if (markerInsideDiagram(ex.markerX)) {
        app.p.line(ex.markerX, 250, ex.markerX, 314, c.accentInk, 0xFAFA);
    }
    const std::string label = "fo=" + ex.foText;
    const int labelX = foLabelX(ex.markerX, app.text.textWidth(fonts::smallFont, 0, label));
    app.drawText(242, labelX, c.accentInk, fonts::smallFont, 0, label);
    fields.show(wienField::ueBeside, ex.ueText);
    fields.show(wienField::resultLine, ex.ua + "∙" + ex.kText + " = " + ex.ueText);
    fields.show(wienField::gainLine, ex.kText + " = " + ex.vText);
}

void drawBodeGrid(App& app) {
    Platform& p = app.p;
    const int ink = app.colours.mainInk;
    p.box(kBodeLeft, kBodeTop, kBodeRight, kBodeBottom, ink);
    for (int x = kBodeLeft; x <= kBodeRight; x += 45)
        p.line(x, kBodeTop, x, kBodeBottom, ink, kDotted);
    for (int y = 258; y <= 306; y += 6) p.line(kBodeLeft, y, kBodeRight, y, ink, kDotted);
}

void drawBodeFrame(App& app, float bodeScale) {
    Platform& p = app.p;
    const Colours& c = app.colours;
    drawBodeGrid(app);
    app.drawText(317, 433, c.mainInk, fonts::smallFont, 0,
                 "10       100         1k        10k  →f  100kHz");
    p.colour(c.lightGreenInk);

    const int volts = c.voltageInk;
    // The exact comparison works because bodeScale is set only from the constants 6 and 3.
    app.drawText(250, 422, volts, fonts::smallFont, 1, bodeScale == 6 ? "10" : "20");
    app.drawText(262, 425, volts, fonts::smallFont, 1, "↑");
    app.drawText(272, 422, volts, fonts::smallFont, 0, "Ue");
    app.drawText(282, 425, volts, fonts::smallFont, 0, "V");
    app.drawText(309, 425, volts, fonts::smallFont, 1, "0");

    struct Label {
        int y;
        const char* text;
    };
    constexpr Label kPhase[] = {{250, "+90°"}, {258, "↑"},  {267, "phi"}, {278, "0°"},
                                {288, "Ue"},   {293, "--"}, {298, "Ua"},  {309, "-90°"}};
    for (const Label& l : kPhase) app.drawText(l.y, 616, c.magentaInk, fonts::smallFont, 0, l.text);
}

void drawWienBode(App& app, const OscillatorValues& v, float ua, const WienExample& ex) {
    drawBodeFrame(app, ex.bodeScale);
    if (!ex.hasNetwork) return;
    const float pi = app.piValue;
    const int green = app.colours.lightGreenInk;
    const int magenta = app.colours.magentaInk;
    for (int d = 0; d < 4; ++d) {
        const float fa = 10 * std::pow(10.0F, static_cast<float>(d));
        // Steps of 5 % of the decade's start end exactly on the next decade: 10 + 180 * 0.5 = 100
        // Hz.
        const float df = 0.05F * fa;
        // 181 frequencies a decade, both ends included.
        for (int i = 0; i <= 180; ++i) {
            const float f = fa + static_cast<float>(i) * df;
            const WienResponse r = wienResponse(v, f, pi);
            const int x = toPixel(logX(f));
            app.p.point(x, toPixel(312 - ex.bodeScale * r.ue(ua)), green);
            // 15° take 5 pixels around the zero row 282, so ±90° reach the box's edges at 252 and
            // 312.
            app.p.point(x, toPixel(282 - 5 * r.phaseDegrees / 15), magenta);
        }
    }
}

void drawOscillogramGrid(App& app) {
    Platform& p = app.p;
    const Colours& c = app.colours;
    p.box(kScopeLeft, kScopeTop, kScopeRight, kScopeBottom, c.mainInk);
    for (int y = 335; y <= 447; y += 8) p.line(435, y, kScopeRight, y, c.mainInk, kDotted);
    for (int x = 454; x <= 594; x += 20) p.line(x, 332, x, 450, c.mainInk, kDotted);
    // Drawn last, as a solid line over the dotted one that the grid loop puts on the same row.
    p.line(kScopeLeft, kZeroLine, kScopeRight, kZeroLine, c.mainInk);
    const int volts = c.voltageInk;
    app.drawText(328, 422, volts, fonts::smallFont, 0, "15");
    app.drawText(338, 425, volts, fonts::smallFont, 0, "V");
    app.drawText(348, 422, volts, fonts::smallFont, 0, "10");
    app.drawText(388, 425, volts, fonts::smallFont, 0, "0");
}

float drawOscillogramFrame(App& app, float fo) {
    drawOscillogramGrid(app);
    return machinery::chooseOscillatorTimeBase(app, fo);
}

void drawOscillogramLegend(App& app) {
    app.drawText(356, 617, app.colours.voltageInk, fonts::smallFont, 0, "Ua");
    app.drawText(378, 617, app.colours.lightGreenInk, fonts::smallFont, 0, "Ue");
}

void drawWienOscillogram(App& app, float ua, const WienExample& ex) {
    const float tau = drawOscillogramFrame(app, ex.fo);
    if (ex.hasNetwork) {
        const float degreesPerPixel = ex.fo * tau / 1000;
        const float pi = app.piValue;
        for (int i = 0; i <= 900; ++i) {
            // t counts pixels, in fifths, so that steep parts of the curve stay dense; 900 steps
            // span the box's 180 pixels.
            const float t = static_cast<float>(i) * 0.2F;
            const float s = std::sin(degreesPerPixel * t * pi / 180);
            const int x = toPixel(kScopeLeft + t);
            // The voltages are peak to peak, so 2 pixels per volt equal 4 per volt of amplitude:
            // 18 V swings 36 pixels either way. Both curves share s because Ue is in phase with Ua
            // at fo.
            app.p.point(x, toPixel(kZeroLine - 2 * ua * s), app.colours.voltageInk);
            app.p.point(x, toPixel(kZeroLine - 2 * ex.ue * s), app.colours.lightGreenInk);
        }
    }
    drawOscillogramLegend(app);
}

}  // namespace opamp::circuits
