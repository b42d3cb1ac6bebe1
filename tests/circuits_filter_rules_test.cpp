// The filters' rules as figures: the responses against their closed forms
// over four decades, the limits of the output, the diagram's window and
// test frequencies, the time base, and the texts of the figures.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "circuits/FilterRules.hpp"

namespace opamp::circuits {
namespace {

constexpr float kPi = 3.141593F;
constexpr FilterValues kLowPass{100000, 1e-8F, 10000, 2};
constexpr FilterValues kHighPass{100000, 1e-7F, 10000, 2};

TEST(FilterRules, DefaultsGiveTheExercisesFigures) {
    EXPECT_FLOAT_EQ(maxGain(kLowPass), 10);
    EXPECT_FLOAT_EQ(maxInputPeak(kLowPass), 1.5F);
    EXPECT_NEAR(cutOffFrequency(FilterKind::lowPass, kLowPass, kPi), 159.155, 0.01);
    EXPECT_NEAR(cutOffFrequency(FilterKind::highPass, kHighPass, kPi), 159.155, 0.01);
}

// The drawn circuits with an ideal op-amp, in double precision: vu = -Zf/Zi
// of the impedances in the feedback path and at the input.
std::complex<double> circuitGain(FilterKind kind, const FilterValues& v, double f) {
    using C = std::complex<double>;
    const C capacitor = 1.0 / C(0, 2 * M_PI * f * v.c);
    if (kind == FilterKind::lowPass) {
        const C zk = 1.0 / (1.0 / double{v.rk} + 1.0 / capacitor);  // Rk parallel Ck
        return -zk / double{v.re};
    }
    return -double{v.rk} / (double{v.re} + capacitor);  // Re in series with Ce
}

TEST(FilterRules, ResponsesAreThoseOfTheDrawnCircuitsOverFourDecades) {
    for (const FilterKind kind : {FilterKind::lowPass, FilterKind::highPass}) {
        const FilterValues& v = kind == FilterKind::lowPass ? kLowPass : kHighPass;
        const float fg = cutOffFrequency(kind, v, kPi);
        for (const double x : {0.001, 0.01, 0.1, 0.5, 1.0, 2.0, 10.0, 100.0, 1000.0}) {
            SCOPED_TRACE(x);
            const double f = x * fg;
            const std::complex<double> vu = circuitGain(kind, v, f);
            // The page's phase range: the low-pass 90°...180°, the high-pass -180°...-90°.
            double phase = std::arg(vu) * 180 / M_PI;
            if (kind == FilterKind::lowPass && phase < 0) phase += 360;
            if (kind == FilterKind::highPass && phase > 0) phase -= 360;
            const FilterResponse r = filterResponse(kind, v, static_cast<float>(f), kPi);
            EXPECT_NEAR(r.gain, std::abs(vu), 1e-5 * std::abs(vu));
            EXPECT_NEAR(r.phaseDegrees, phase, 1e-3);
            // And the closed forms of x = f/fg.
            const double closed = kind == FilterKind::lowPass ? 10 / std::sqrt(1 + x * x)
                                                              : 10 * x / std::sqrt(1 + x * x);
            EXPECT_NEAR(r.gain, closed, 1e-5 * closed);
            EXPECT_NEAR(r.phaseDegrees,
                        (kind == FilterKind::lowPass ? 180 : -90) - std::atan(x) * 180 / M_PI,
                        1e-3);
        }
    }
}

TEST(FilterRules, AtTheCutOffTheGainIsDownThreeDecibels) {
    for (const FilterKind kind : {FilterKind::lowPass, FilterKind::highPass}) {
        const FilterValues& v = kind == FilterKind::lowPass ? kLowPass : kHighPass;
        const FilterResponse r = filterResponse(kind, v, cutOffFrequency(kind, v, kPi), kPi);
        EXPECT_NEAR(20 * std::log10(r.gain / maxGain(v)), -3.0103, 1e-3);
        EXPECT_NEAR(r.phaseDegrees, kind == FilterKind::lowPass ? 135 : -135, 1e-3);
    }
}

TEST(FilterRules, TheOutputClipsAtTheSupply) {
    const FilterResponse passBand{10, 180};
    EXPECT_FALSE(overdriven(passBand, 3));  // 15 V exactly
    EXPECT_TRUE(overdriven(passBand, 3.2F));
    EXPECT_FLOAT_EQ(outputVoltage(passBand, 2, kPi / 2, kPi), -10);  // inverted
    EXPECT_FLOAT_EQ(outputVoltage(passBand, 10, kPi / 2, kPi), -15);
    EXPECT_FLOAT_EQ(outputVoltage(passBand, 10, -kPi / 2, kPi), 15);
}

TEST(FilterRules, TheDiagramSpansFourDecadesAroundTheCutOff) {
    struct Case {
        float fg;
        int firstDecade;
    };
    for (const Case c :
         {Case{159.155F, 0}, Case{500, 1}, Case{300, 0}, Case{0.0016F, -5}, Case{1.59e9F, 7}}) {
        SCOPED_TRACE(c.fg);
        const BodeWindow w = bodeWindowOf(c.fg);
        EXPECT_EQ(w.firstDecade, c.firstDecade);
        EXPECT_NEAR(w.xOf(w.start()), kBodeLeft, 1e-3);
        EXPECT_NEAR(w.xOf(w.start() * 1e4F), kBodeRight, 1e-3);
        EXPECT_NEAR(w.xOf(c.fg), 524, 22.5 + 1e-3);  // within half a decade of the middle
    }
    // Test frequencies step by tenths of a decade from fg and stay inside.
    const BodeWindow w = bodeWindowOf(159.155F);
    EXPECT_EQ(clampTestTenths(w, 159.155F, 0), 0);
    EXPECT_EQ(clampTestTenths(w, 159.155F, 17), 17);
    EXPECT_EQ(clampTestTenths(w, 159.155F, 100), 17);    // 10 kHz is 17.98 tenths up
    EXPECT_EQ(clampTestTenths(w, 159.155F, -100), -22);  // 1 Hz is 22.02 tenths down
    EXPECT_NEAR(testFrequency(159.155F, 10), 1591.55, 0.1);
    EXPECT_NEAR(testFrequency(159.155F, -10), 15.9155, 0.001);
}

TEST(FilterRules, TheTimeBaseShowsTwoToFivePeriods) {
    for (const float f : {0.005F, 1.0F, 15.9F, 159.155F, 1000.0F, 1591.5F, 22222.2F, 1.0e9F}) {
        SCOPED_TRACE(f);
        const float d = timeDivisionOf(f);
        const float periods = 9 * d * f;
        EXPECT_GE(periods, 2 * (1 - 1e-6F));
        EXPECT_LT(periods, 5);
        const float mantissa = d / std::pow(10.0F, std::floor(std::log10(d) + 1e-6F));
        EXPECT_TRUE(std::fabs(mantissa - 1) < 1e-4F || std::fabs(mantissa - 2) < 1e-4F ||
                    std::fabs(mantissa - 5) < 1e-4F)
            << mantissa;
    }
    EXPECT_FLOAT_EQ(timeDivisionOf(159.155F), 2e-3F);
}

TEST(FilterRules, FiguresAreWrittenWithThreeFiguresAndTheirUnit) {
    struct Case {
        float value;
        const char* frequency;
        const char* gain;
    };
    for (const Case c : {Case{159.155F, "159Hz", "159"}, Case{1591.55F, "1.59kHz", "1592"},
                         Case{15.9155F, "15.9Hz", "15.9"}, Case{0.0159F, "15.9mHz", "0.0159"},
                         Case{999.7F, "1.00kHz", "1000"}, Case{9.996F, "10.0Hz", "10.0"},
                         Case{1.59e9F, "1.59GHz", "1590000000"}, Case{1, "1.00Hz", "1.00"},
                         Case{0.1F, "100mHz", "0.100"}}) {
        EXPECT_EQ(frequencyText(c.value), c.frequency);
        EXPECT_EQ(gainText(c.value), c.gain);
    }
    EXPECT_EQ(decadeText(0), "1");
    EXPECT_EQ(decadeText(2), "100");
    EXPECT_EQ(decadeText(4), "10k");
    EXPECT_EQ(decadeText(-1), "100m");
    EXPECT_EQ(decadeText(-5), "10µ");
    EXPECT_EQ(decadeText(9), "1G");
    // Time labels in the unit of their division.
    EXPECT_EQ(timeText(2e-3F, 1e-3F), "2ms");
    EXPECT_EQ(timeText(4e-4F, 2e-4F), "400µs");
    EXPECT_EQ(timeText(1.2e-3F, 2e-4F), "1200µs");
    EXPECT_EQ(timeText(8, 1), "8s");
    EXPECT_EQ(timeText(4e-8F, 1e-8F), "40ns");
    EXPECT_EQ(timeText(80000, 20000), "80ks");
}

// Far above fg with 1 Ω against 99.9 MΩ: gains and u2 of a few 1e-12 and
// divisions of picoseconds keep three figures, never all zeros.
TEST(FilterRules, TinyGainsAndTimesKeepTheirFigures) {
    EXPECT_EQ(gainText(5e-10F), "0.000000000500");
    EXPECT_EQ(gainText(3.99e-11F), "0.0000000000399");
    EXPECT_EQ(gainText(3.99e-12F), "0.00000000000399");
    EXPECT_EQ(timeText(2e-11F, 1e-11F), "20ps");
}

}  // namespace
}  // namespace opamp::circuits
