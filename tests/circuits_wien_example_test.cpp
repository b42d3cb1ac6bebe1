// The Wien-bridge worked example as figures: the Parts' cases, the network
// at the true fo, and the phase of Ue against Ua over the Bode range.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "circuits/WienExample.hpp"

namespace opamp::circuits {
namespace {

constexpr float kPi = 3.141593F;
constexpr float kUa = 18;

TEST(WienExample, FiguresOfTheWorkedCases) {
    struct Case {
        OscillatorValues values;
        float fo;
        const char* foText;
        const char* ueText;
        const char* kText;
        const char* vText;
        float bodeScale;
    };
    const Case cases[] = {
        {{10000, 1e-8F, 10000, 1e-8F}, 1591, " 1.59kHz", " 6.0Vss", "0.333", " 3.0", 6},
        {{20000, 1e-8F, 10000, 1e-8F}, 1125, " 1.13kHz", " 4.5Vss", "0.250", " 4.0", 6},
        {{100, 1e-5F, 10000, 1e-8F}, 503, "503Hz", "17.8Vss", "0.989", " 1.0", 3},
        // At 1 Hz the rounded figure is far from the true 1.59 Hz; the
        // network is taken at the true one, where k is 1/3.
        {{100000, 1e-6F, 100000, 1e-6F}, 1, "  1Hz", " 6.0Vss", "0.333", " 3.0", 6},
        {{100, 1e-10F, 100, 1e-10F}, 15915493, "15.92MHz", " 6.0Vss", "0.333", " 3.0", 6},
        // v = 1/k past the "##.#" of its mask; k and Ue in smaller units,
        // never as zero.
        {{99.9e6F, 1e-8F, 100, 1e-8F}, 159, "159Hz", "18.0uVss", "1.00µ", "999002", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.foText);
        const WienExample ex = computeWienExample(c.values, kUa, kPi);
        EXPECT_EQ(ex.fo, c.fo);
        EXPECT_EQ(ex.foText, c.foText);
        EXPECT_TRUE(ex.hasNetwork);
        EXPECT_EQ(ex.ueText, c.ueText);
        EXPECT_EQ(ex.kText, c.kText);
        EXPECT_EQ(ex.vText, c.vText);
        EXPECT_EQ(ex.bodeScale, c.bodeScale);
    }
}

TEST(WienExample, DefaultsTextsAndMarker) {
    const WienExample ex = computeWienExample({10000, 1e-8F, 10000, 1e-8F}, kUa, kPi);
    EXPECT_EQ(ex.r1, "10kΩ");
    EXPECT_EQ(ex.c2, "10nF");
    EXPECT_EQ(ex.ua, "18.0V");
    EXPECT_EQ(ex.formula, "2∙π∙√(10kΩ∙10nF∙10kΩ∙10nF)");
    EXPECT_EQ(ex.markerX, 533);
    // 1 Hz lies left of the diagram's frame.
    EXPECT_LT(computeWienExample({100000, 1e-6F, 100000, 1e-6F}, kUa, kPi).markerX, 434);
}

TEST(WienExample, BelowOneHertzThereIsNoNetworkToShow) {
    const WienExample ex = computeWienExample({1e6F, 1e-5F, 1e6F, 1e-5F}, kUa, kPi);
    EXPECT_EQ(ex.fo, 0);
    EXPECT_EQ(ex.foText, "15.9mHz");
    EXPECT_FALSE(ex.hasNetwork);
    EXPECT_EQ(ex.ueText, "");
    EXPECT_EQ(ex.kText, "");
    EXPECT_EQ(ex.vText, "");
    // The largest accepted values are far below one hertz and stay finite.
    const WienExample largest = computeWienExample(
        {machinery::kOscillatorResistors.largest, machinery::kOscillatorCapacitors.largest,
         machinery::kOscillatorResistors.largest, machinery::kOscillatorCapacitors.largest},
        kUa, kPi);
    EXPECT_EQ(largest.fo, 0);
    EXPECT_EQ(largest.formula, "2∙π∙√(99.9MΩ∙999µF∙99.9MΩ∙999µF)");
}

// Ue/Ua = Zp / (Zs + Zp) in double-precision complex numbers.
std::complex<double> ratio(const OscillatorValues& v, double f) {
    const double w = 2 * M_PI * f;
    const std::complex<double> j(0, 1);
    const std::complex<double> zs = double{v.r1} + 1.0 / (j * w * double{v.c1});
    const std::complex<double> zp = 1.0 / (1.0 / double{v.r2} + j * w * double{v.c2});
    return zp / (zs + zp);
}

TEST(WienExample, ResponseIsTheRatioOfUeToUaInAmplitudeAndPhase) {
    const OscillatorValues cases[] = {
        {10000, 1e-8F, 10000, 1e-8F},
        {20000, 1e-8F, 10000, 1e-8F},
        {100, 1e-5F, 10000, 1e-8F},
        {4700, 2.2e-7F, 56000, 1.5e-9F},
    };
    for (const OscillatorValues& v : cases) {
        for (const float f : {10.0F, 100.0F, 567.0F, 1591.0F, 4500.0F, 20000.0F, 100000.0F}) {
            SCOPED_TRACE(std::to_string(v.r1) + " at " + std::to_string(f));
            const WienResponse r = wienResponse(v, f, kPi);
            const std::complex<double> exact = ratio(v, f);
            EXPECT_NEAR(r.zp / r.zt, std::abs(exact), 1e-5);
            EXPECT_NEAR(r.phaseDegrees, std::arg(exact) * 180 / M_PI, 0.01);
        }
    }
}

TEST(WienExample, FormulaAndMarkerLabelLayout) {
    // The default denominator ends at x 245, under the bar of x 75 to 255;
    // a longer one takes the bar and the result along.
    const struct {
        int denominatorEnd, barEnd, resultX;
    } fractions[] = {{245, 255, 265}, {255, 255, 265}, {279, 279, 289}, {307, 307, 317}};
    for (const auto& f : fractions) {
        const FractionLayout l = numericFractionLayout(f.denominatorEnd);
        EXPECT_EQ(l.barEnd, f.barEnd) << f.denominatorEnd;
        EXPECT_EQ(l.resultX, f.resultX) << f.denominatorEnd;
    }
    // The label 12 pixels left of its marker, between x 434 and 614.
    const struct {
        int markerX, width, x;
    } labels[] = {{533, 60, 521}, {389, 40, 434}, {446, 60, 434}, {592, 60, 555},
                  {700, 60, 555}, {560, 60, 548}, {500, 300, 434}};
    for (const auto& l : labels) EXPECT_EQ(foLabelX(l.markerX, l.width), l.x) << l.markerX;
    for (const auto& [x, inside] : {std::pair{433, false}, {434, true}, {614, true}, {615, false}})
        EXPECT_EQ(markerInsideDiagram(x), inside) << x;
}

}  // namespace
}  // namespace opamp::circuits
