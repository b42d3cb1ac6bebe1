// The value machinery as the multivibrator pages use it: step tables, the
// step keys with their limits, the unit formats and the typed entries.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "machinery/Entries.hpp"
#include "machinery/Formats.hpp"
#include "machinery/MultivibratorValues.hpp"
#include "machinery/TwoPanelScope.hpp"
#include "machinery/ValueFields.hpp"

namespace opamp::machinery {
namespace {

// Checks the value code of the multivibrator pages with tables of inputs and expected results. A
// step table yields a step for a value, stepping adds or takes it off within limits, and the
// format tables turn the result into text, so the step tests chain these calls as the page does.
// Typed entries are tested apart, as the other way a value gets in, and the time bands and the RC
// curve close the file. The step and format results are compared exactly, so a value one float
// beside the expected decimal fails. The tests share no state and can run in any order.
TEST(StepSizes, ResistorRulesAtEveryBandEdge) {
    struct Case {
        const StepTable* rule;
        float ohms;
        float step;
    };
    // A band's lower edge belongs to the band: 9.9 kΩ still steps by 100 Ω, 10 kΩ already by 1 kΩ.
    // The duty divider steps by 1 kΩ even at 100 Ω, so a step can be larger than the value;
    // LowerLimits below covers the press down from there.
    const Case cases[] = {
        {&kResistorSteps, 100.0F, 100.0F},
        {&kResistorSteps, 9.9e3F, 100.0F},
        {&kResistorSteps, 10e3F, 1e3F},
        {&kResistorSteps, 99e3F, 1e3F},
        {&kResistorSteps, 100e3F, 10e3F},
        {&kResistorSteps, 5e6F, 10e3F},  // Rk: 10 kΩ steps however large
        {&kDividerSteps, 9.9e3F, 100.0F},
        {&kDividerSteps, 10e3F, 1e3F},
        {&kDividerSteps, 990e3F, 10e3F},
        {&kDividerSteps, 1e6F, 100e3F},
        {&kDutyDividerSteps, 100.0F, 1e3F},
        {&kDutyDividerSteps, 99e3F, 1e3F},
        {&kDutyDividerSteps, 100e3F, 10e3F},
        {&kDutyDividerSteps, 2e6F, 10e3F},
    };
    for (const Case& c : cases) {
        // The third argument is the step to fall back on outside the bands. 0.123 is no step of
        // these tables, so a lookup that misses its band shows up at once.
        EXPECT_EQ(stepOf(*c.rule, c.ohms, 0.123F), c.step) << c.ohms;
    }
}

TEST(StepSizes, CapacitorAndTriggerFrequencyKeepTheirStepOutsideEveryBand) {
    struct Case {
        float farads, step;
    };
    // From 100 µF no band applies and the fallback 0.123 comes back, which is how the keys keep
    // the step they had.
    const Case caps[] = {
        {0.1e-9F, 0.1e-9F}, {9.9e-9F, 0.1e-9F}, {10e-9F, 1e-9F},   {99e-9F, 1e-9F},
        {100e-9F, 10e-9F},  {990e-9F, 10e-9F},  {1e-6F, 0.1e-6F},  {9.9e-6F, 0.1e-6F},
        {10e-6F, 1e-6F},    {99e-6F, 1e-6F},    {100e-6F, 0.123F}, {5e-3F, 0.123F},
    };
    for (const Case& c : caps)
        EXPECT_EQ(stepOf(kCapacitorSteps, c.farads, 0.123F), c.step) << c.farads;

    // The same Case serves for frequencies, so its farads member holds hertz here. 0.5 Hz lies
    // below the first band and returns the fallback 7, while 1 MHz still has the 100 Hz step of
    // the last one.
    const Case freqs[] = {
        {0.5F, 7.0F},     {1.0F, 1.0F},     {199.0F, 1.0F}, {200.0F, 5.0F},   {495.0F, 5.0F},
        {500.0F, 10.0F},  {1990.0F, 10.0F}, {2e3F, 20.0F},  {4980.0F, 20.0F}, {5e3F, 50.0F},
        {9950.0F, 50.0F}, {10e3F, 100.0F},  {1e6F, 100.0F},
    };
    for (const Case& c : freqs) {
        EXPECT_EQ(stepOf(kTriggerFrequencySteps, c.farads, 7.0F), c.step) << c.farads;
    }
}

// Steps a value as the page loop does: the step of its decade first.
float stepCapacitor(float c, int presses) {
    // Used only if the first value lies outside every band. Each call starts afresh from it, so
    // the step of an earlier call is not carried over.
    float step = 0.1e-9F;
    for (int i = 0; i < std::abs(presses); ++i) {
        // The lookup must come before the move: at 10 nF it gives 1 nF and so 9 nF, and only the
        // next press finds 0.1 nF and reaches 8.9 nF. Passing the last step in as the fallback
        // keeps it alive past the last band.
        step = stepOf(kCapacitorSteps, c, step);
        // The sign of presses is the direction and its size the count, so 0 presses return c
        // unchanged.
        c = stepped(c, step, presses > 0 ? 1 : -1, kMultivibratorCapacitorLimits);
    }
    return c;
}

TEST(StepKeys, SteppingLandsOnTheDecadeValuesAndTakesTheirStep) {
    // 22 nF down: 12 steps of 1 nF reach 10 nF exactly, the 13th 9 nF, then 0.1 nF steps.
    EXPECT_EQ(stepCapacitor(22e-9F, -12), 10e-9F);
    EXPECT_EQ(*format(kFarads, stepCapacitor(22e-9F, -12)), " 10nF");
    EXPECT_EQ(stepCapacitor(22e-9F, -13), 9e-9F);
    EXPECT_EQ(stepCapacitor(22e-9F, -14), 8.9e-9F);
    // Up to 10 µF: through the 10 nF and 0.1 µF decades.
    float c = 22e-9F;
    int presses = 0;
    // The count of 1000 only ends the loop if stepping gets stuck. The way up takes 78 presses of
    // 1 nF to 100 nF, 90 of 10 nF to 1 µF and 90 of 0.1 µF to 10 µF, 258 in all.
    while (c < 10e-6F && presses < 1000) {
        c = stepCapacitor(c, 1);
        ++presses;
    }
    EXPECT_EQ(c, 10e-6F);
    EXPECT_EQ(*format(kFarads, c), "10uF");
    EXPECT_EQ(*format(kFarads, 9.9e-6F), "9.9uF");

    // Rk down from 10 kΩ: 9 kΩ, 8.9 kΩ, 8.8 kΩ.
    float rk = 10e3F;
    const float expected[] = {9e3F, 8.9e3F, 8.8e3F};
    for (float e : expected) {
        // The fallback 0 is never taken, as each of these values lies in a band. 10 kΩ goes down
        // by 1 kΩ, then 9 kΩ and 8.9 kΩ by 100 Ω.
        rk = stepped(rk, stepOf(kResistorSteps, rk, 0), -1, kMultivibratorResistorLimits);
        EXPECT_EQ(rk, e);
    }
}

TEST(StepKeys, BothDirectionsAtEveryBandEdge) {
    struct Case {
        const StepTable* rule;
        float value, up, down;
    };
    const Case resistors[] = {
        {&kResistorSteps, 9.9e3F, 10e3F, 9.8e3F},    {&kResistorSteps, 10e3F, 11e3F, 9e3F},
        {&kResistorSteps, 99e3F, 100e3F, 98e3F},     {&kResistorSteps, 100e3F, 110e3F, 90e3F},
        {&kResistorSteps, 1e6F, 1.01e6F, 990e3F},    {&kDividerSteps, 990e3F, 1e6F, 980e3F},
        {&kDividerSteps, 1e6F, 1.1e6F, 900e3F},      {&kDutyDividerSteps, 99e3F, 100e3F, 98e3F},
        {&kDutyDividerSteps, 100e3F, 110e3F, 90e3F},
    };
    // Rk follows the Charging rule; R1 and R2 the divider rule of their page.
    for (const Case& c : resistors) {
        // The address of the table decides which keys are pressed: the Rk keys for kResistorSteps,
        // the R1 and R2 keys for a divider table. For Rk the divider passed along plays no part in
        // the result.
        const bool rk = c.rule == &kResistorSteps;
        const StepTable* divider = rk ? &kDividerSteps : c.rule;
        StepValues up{c.value, 22e-9F, c.value, c.value, divider};
        // Copied before a key is pressed, so that the press down starts from c.value and not from
        // the value already stepped up.
        StepValues down = up;
        if (rk) {
            up.rkUp();
            down.rkDown();
        } else {
            // R1 is pressed up and R2 down. Both start from the same value and share the divider
            // table, so one row checks both fields.
            up.r1Up();
            down.r2Down();
        }
        EXPECT_EQ(rk ? up.rkValue : up.r1Value, c.up) << c.value;
        EXPECT_EQ(rk ? down.rkValue : down.r2Value, c.down) << c.value;
    }
    struct Capacitor {
        float value, up, down;
    };
    const Capacitor capacitors[] = {
        {9.9e-9F, 10e-9F, 9.8e-9F}, {10e-9F, 11e-9F, 9e-9F},   {99e-9F, 100e-9F, 98e-9F},
        {100e-9F, 110e-9F, 90e-9F}, {1e-6F, 1.1e-6F, 0.9e-6F}, {10e-6F, 11e-6F, 9e-6F},
        {99e-6F, 100e-6F, 98e-6F},
    };
    for (const Capacitor& c : capacitors) {
        // The divider table is left at its default, since only the C1 keys are pressed here.
        StepValues up{10e3F, c.value, 1e6F, 1e6F};
        up.c1Up();
        EXPECT_EQ(up.c1Value, c.up) << c.value;
        StepValues down{10e3F, c.value, 1e6F, 1e6F};
        down.c1Down();
        EXPECT_EQ(down.c1Value, c.down) << c.value;
    }
    // From 100 µF the step of the decade below stays.
    StepValues large{10e3F, 99e-6F, 1e6F, 1e6F};
    // Both presses must go to the same object, because it carries the step. The first takes 99 µF
    // to 100 µF by 1 µF; the second finds no band there and uses that 1 µF again, giving 101 µF.
    large.c1Up();
    large.c1Up();
    EXPECT_EQ(large.c1Value, 101e-6F);
}

TEST(StepKeys, LowerLimits) {
    const StepLimits& r = kMultivibratorResistorLimits;
    const StepLimits& c = kMultivibratorCapacitorLimits;
    EXPECT_EQ(stepped(100.0F, 100.0F, -1, r), 100.0F);   // 0 becomes the step
    EXPECT_EQ(stepped(500.0F, 1000.0F, -1, r), 500.0F);  // never below itself, never negative
    EXPECT_EQ(stepped(200.0F, 100.0F, -1, r), 100.0F);
    EXPECT_EQ(stepped(0.1e-9F, 0.1e-9F, -1, c), 0.1e-9F);
    // Taking the step off would leave 0.05 nF, so the result is the step, 0.1 nF. In the row of
    // 500 Ω with a 1 kΩ step the step is larger than the value, and there the value stays instead.
    EXPECT_EQ(stepped(0.15e-9F, 0.1e-9F, -1, c), 0.1e-9F);
    EXPECT_EQ(stepped(205.0F, 5.0F, -1, r), 200.0F);
}

TEST(StepKeys, ATypedValueMovesByExactlyOneStep) {
    const StepLimits& r = kMultivibratorResistorLimits;
    const StepLimits& c = kMultivibratorCapacitorLimits;
    struct Case {
        float from, step;
        int direction;
        float to;
    };
    // A typed value is not pulled onto the grid of its step: 56.3 kΩ goes to 57.3 kΩ, not to 57
    // kΩ. The sums must also equal the float nearest the decimal figure, which a plain float
    // addition does not ensure.
    const Case cases[] = {
        {56.3e3F, 1e3F, +1, 57.3e3F},
        {56.3e3F, 1e3F, -1, 55.3e3F},
        {150.0F, 100.0F, +1, 250.0F},
        {1.55e3F, 100.0F, +1, 1.65e3F},
        {1.55e3F, 100.0F, -1, 1.45e3F},
        {155e-9F, 10e-9F, +1, 165e-9F},
        {4.7e-9F, 0.1e-9F, +1, 4.8e-9F},
        // The trigger frequency's band edge: 4950 Hz (50 Hz below 5 kHz) then 20 Hz steps.
        {4950.0F, 20.0F, +1, 4970.0F},
        {4950.0F, 20.0F, -1, 4930.0F},
    };
    for (const Case& k : cases) {
        // The size of the value picks the limits: below 1 it is a capacitance in farads, otherwise
        // the resistor limits apply, for the trigger frequency rows too.
        EXPECT_EQ(stepped(k.from, k.step, k.direction, k.from < 1 ? c : r), k.to)
            << k.from << " " << k.direction;
    }
    // Free of drift: a thousand steps of 0.1 nF up and down end where they began,
    // and 0.1 nF steps from 0.1 nF reach 10 nF exactly.
    float v = 22e-9F;
    // The step is fixed instead of looked up, so the path to 122 nF and back has the same length
    // both ways. Rounding errors left in v would add up over these 2000 moves and miss the start.
    for (int i = 0; i < 1000; ++i) v = stepped(v, 0.1e-9F, +1, c);
    for (int i = 0; i < 1000; ++i) v = stepped(v, 0.1e-9F, -1, c);
    EXPECT_EQ(v, 22e-9F);
    v = 0.1e-9F;
    for (int i = 0; i < 99; ++i) v = stepped(v, 0.1e-9F, +1, c);
    EXPECT_EQ(v, 10e-9F);
}

TEST(UnitFormats, EveryRangeEdgeAndTheNextRangeOnOverflow) {
    struct Case {
        const FormatTable& table;
        float value;
        const char* text;  // nullptr: outside every range
    };
    // A figure is placed by its rounded form: 999.6 Hz would round to 1000 and need a fourth
    // digit, so it shows as 1.00kHz. The tables differ in detail, as 0.1 ms is 0.10ms as a period
    // but 0.100ms as a time. Leading blanks are part of the expected text.
    const Case cases[] = {
        {kOhms2, 9.9e3F, "9.9kOhm"},      {kOhms2, 10e3F, "  10kOhm"},
        {kOhms2, 1e6F, "1000kOhm"},       {kOhms2, 10e6F, "10.0MOhm"},
        {kOhms2, 9999.6e3F, "10.0MOhm"},  {kOhms2, 999e6F, "999MOhm"},
        {kOhms3, 9.9e3F, "9.9kOhm"},      {kOhms3, 10e3F, "10kOhm"},
        {kOhms3, 99e3F, "99kOhm"},        {kOhms3, 100e3F, " 100kOhm"},
        {kOhmsMega, 9.9e3F, "9.9kOhm"},   {kOhmsMega, 10e3F, "10kOhm"},
        {kOhmsMega, 100e3F, "100kOhm"},   {kOhmsMega, 990e3F, "990kOhm"},
        {kOhmsMega, 1e6F, " 1.0MOhm"},    {kOhmsMega, 100e6F, "100MOhm"},
        {kOhms3, 10e6F, "10.0MOhm"},      {kOhms3, 999e6F, "999MOhm"},
        {kFarads, 9.9e-9F, " 9.9nF"},     {kFarads, 10e-9F, " 10nF"},
        {kFarads, 990e-9F, "990nF"},      {kFarads, 1e-6F, "1.0uF"},
        {kFarads, 9.9e-6F, "9.9uF"},      {kFarads, 10e-6F, "10uF"},
        {kFarads, 100e-6F, "100uF"},      {kFarads, 9.96e-6F, "10uF"},
        {kFarads, 999e-6F, "999uF"},      {kHertz, 99.9F, "99.9Hz"},
        {kHertz, 100.0F, "100Hz"},        {kHertz, 999.0F, "999Hz"},
        {kHertz, 1e3F, "1.00kHz"},        {kHertz, 1113.0F, "1.11kHz"},
        {kHertz, 10e3F, "10.0kHz"},       {kHertz, 100e3F, "100kHz"},
        {kHertz, 999e3F, "999kHz"},       {kHertz, 1e6F, "1.00MHz"},
        {kHertz, std::nanf(""), nullptr}, {kHertz, 999.6F, "1.00kHz"},
        {kHertz, 2.5e14F, "250000GHz"},   {kPeriod, 1.0F, "1000ms"},
        {kPeriod, 0.1F, "100.0ms"},       {kPeriod, 1e-3F, " 1.00ms"},
        {kPeriod, 0.898e-3F, "0.90ms"},   {kPeriod, 0.1e-3F, "0.10ms"},
        {kPeriod, 10e-6F, "10.0us"},      {kPeriod, 1e-6F, "1.00us"},
        {kPeriod, 0.1e-6F, "0.100us"},    {kPeriod, 0.09e-6F, nullptr},
        {kPeriod, 20.0F, "20.00s"},       {kPeriod, 9.9999F, "10.00s"},
        {kPeriod, 1e6F, "1.00Ms"},        {kTime, 0.1F, "100.0ms"},
        {kTime, 1e-3F, " 1.00ms"},        {kTime, 0.1e-3F, "0.100ms"},
        {kTime, 65.6e-6F, "65.6us"},      {kTime, 1e-6F, "1.00us"},
        {kTime, 0.1e-6F, "0.100us"},      {kTime, 0.0F, nullptr},
        {kTime, -1e-3F, nullptr},         {kTime, 20.0F, "20.00s"},
        {kTime, 0.99999F, " 1.00s"},      {kTime, 99999.0F, "99999s"},
        {kTime, 1e5F, "0.100Ms"},         {kTime, 33553446.0F, "33.6Ms"},
        {kPeriod, 999e6F, "999Ms"},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> text = format(c.table, c.value);
        if (c.text == nullptr) {
            // The message reads *text only when the expectation fails, which is just when there is
            // a text to read.
            EXPECT_FALSE(text.has_value()) << c.value << " gave " << *text;
        } else {
            // ASSERT leaves the test on a missing text, so the next line never reads an empty
            // optional.
            ASSERT_TRUE(text.has_value()) << c.value;
            EXPECT_EQ(*text, c.text) << c.value;
        }
    }
    EXPECT_EQ(voltFormat(2.7049F), " 2.70V");
    EXPECT_EQ(peakToPeakFormat(5.4098F), " 5.41Vss");
    EXPECT_EQ(ratioFormat(2.8F), " 2.80");
    EXPECT_EQ(ratioFormat(501.0F), "  501");
    EXPECT_EQ(dividerFormat(2.0F), " 2");
    EXPECT_EQ(dividerFormat(396.0F), "396");
    EXPECT_EQ(dividerFormat(12345.0F), "12345");  // past the last range: the digits it needs
    // No figure the pages can reach takes the "%" form.
    for (const FormatTable* t :
         {&kOhms2, &kOhms3, &kOhmsMega, &kFarads, &kHertz, &kPeriod, &kTime, &kRatio, &kDivider}) {
        // Factors of 1.7 cover the 19 decades in some 80 values a table. A '%' in front marks a
        // number too wide for its mask. An empty text passes too, so the walk may cross values
        // outside a table's ranges.
        for (float v = 1e-7F; v < 1e12F; v *= 1.7F) {
            EXPECT_FALSE(formatOrEmpty(*t, v).starts_with('%')) << v;
        }
    }
}

// Below 1 Hz and 0.1 V, where the first masks would keep one figure or
// none, three figures in a smaller unit; a figure that rounds up out of
// its range takes the next one's.
TEST(UnitFormats, SmallFiguresTakeASmallerUnitNeverZero) {
    const struct {
        const FormatTable& table;
        float value;
        const char* text;
    } cases[] = {
        {kHertz, 0.9994F, "999mHz"},
        {kHertz, 0.137F, "137mHz"},
        {kHertz, 0.04F, "40.0mHz"},
        {kHertz, 1.5e-3F, "1.50mHz"},
        {kHertz, 2.4e-4F, "240uHz"},
        {kHertz, 3.3e-6F, "3.30uHz"},
        {kHertz, 2.98e-8F, "29.8nHz"},
        {kHertz, 9.9996e-7F, "1.00uHz"},
        {kVolts, 0.0995F, "99.5mV"},
        {kVolts, 2.7e-3F, "2.70mV"},
        {kVolts, 1.5e-6F, "1.50uV"},
        {kVolts, 0.9996e-3F, "1.00mV"},
        {kPeakToPeak, 0.05F, "50.0mVss"},
        {kPeakToPeak, 3e-6F, "3.00uVss"},
        {kWienFrequency, 0.0159F, "15.9mHz"},
        {kWienFrequency, 1.595e-6F, "1.59µHz"},
        {kWienFrequency, 0.9994F, "999mHz"},
        {kTwinTFrequency, 0.5F, " 500mHz"},
        {kTwinTFrequency, 1.59e-6F, " 1.59µHz"},
    };
    // The optional is compared with the text directly. An empty one equals no text, so a value
    // without a range fails here without being read.
    for (const auto& c : cases) EXPECT_EQ(format(c.table, c.value), c.text) << c.value;
}

TEST(ValueFieldText, ALineTooLongKeepsItsResultAndItsUnits) {
    // A width of one a character, fitting up to `room` characters.
    const auto upTo = [](std::size_t room) {
        // room is captured by value because the returned function outlives the call of upTo.
        // size() counts bytes, which equal characters for the plain ASCII lines below.
        return [room](std::string_view t) { return t.size() <= room; };
    };
    // What follows the last equals sign is the result and stays, while words before it give way to
    // two dots from the right. The third line has 67 characters for a room of 63; dropping its
    // last word before the result brings it to 61. A formula without blanks, as in the second
    // line, is a single word and goes whole.
    const struct {
        const char* whole;
        std::size_t room;
        const char* shown;
    } cases[] = {
        {"15V * 220kOhm/(1000kOhm+220kOhm) = 2.70V", 60,
         "15V * 220kOhm/(1000kOhm+220kOhm) = 2.70V"},
        {"15V * 9500kOhm/(1000kOhm+9500kOhm) = 13.57V", 30, "15V * .. = 13.57V"},
        {"= (960kOhm + 35kOhm) * 47nF * ln(1 + 2* 220kOhm/ 820kOhm) = 20.09ms", 63,
         "= (960kOhm + 35kOhm) * 47nF * ln(1 + 2* 220kOhm/ .. = 20.09ms"},
        // No result: whole words give way.
        {"2 * 56kOhm * 22nF * ln(1 + 2* 220kOhm/1000kOhm)", 40, "2 * 56kOhm * 22nF * ln(1 + 2* .."},
        // Nothing left to give way: the last characters go.
        {"12345678 = 1.00ms", 5, "12345"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shortenedToFit(c.whole, upTo(c.room)), c.shown) << c.whole;
    }
}

TEST(TypedEntries, ResistorsInKiloOhmAndCapacitorsWithTheirUnitLetter) {
    struct Case {
        const char* text;
        EntryAction action;
        float value;
    };
    // Text that cannot be read as a number with a unit keeps the old value, while an empty text or
    // a readable number out of range cancels. The case of n and u matters but that of the trailing
    // F does not: 22nf is 22 nF, 22N is refused.
    const Case caps[] = {
        {"22n", EntryAction::Set, 22e-9F},
        {"1.5u", EntryAction::Set, 1.5e-6F},
        {"22N", EntryAction::Keep, 0},
        {"1.5U", EntryAction::Keep, 0},
        {"22", EntryAction::Keep, 0},
        {"", EntryAction::Cancel, 0},
        {"0n", EntryAction::Cancel, 0},
        {"-5n", EntryAction::Cancel, 0},
        {"0.05n", EntryAction::Cancel, 0},
        {"0.1n", EntryAction::Set, 0.1e-9F},
        {"1000u", EntryAction::Cancel, 0},
        {"1e60u", EntryAction::Cancel, 0},
        // The decimal comma, µ beside u, a trailing F, blanks.
        {"4,7n", EntryAction::Set, 4.7e-9F},
        {"4,7nF", EntryAction::Set, 4.7e-9F},
        {"0,1uF", EntryAction::Set, 0.1e-6F},
        {"0,1µF", EntryAction::Set, 0.1e-6F},
        {"1.5µ", EntryAction::Set, 1.5e-6F},
        {"22nf", EntryAction::Set, 22e-9F},
        {" 4,7 nF", EntryAction::Set, 4.7e-9F},
        // What is not a value keeps C1.
        {"4,7,1n", EntryAction::Keep, 0},
        {"x1n", EntryAction::Keep, 0},
        {"nF", EntryAction::Keep, 0},
        {"F", EntryAction::Keep, 0},
        {"22F", EntryAction::Keep, 0},
        {"4,7NF", EntryAction::Keep, 0},
        {"1.5mF", EntryAction::Keep, 0},
    };
    for (const Case& c : caps) {
        const Entry e = capacitorEntry(c.text, kMultivibratorCapacitors);
        EXPECT_EQ(e.action, c.action) << c.text;
        // The value counts only with Set; the zeros in the other rows are placeholders and are not
        // compared.
        if (c.action == EntryAction::Set) {
            EXPECT_FLOAT_EQ(e.value, c.value) << c.text;
        }
    }
    struct Resistor {
        float kiloOhms;
        EntryAction action;
    };
    // The limits apply in ohms: 0.1 kΩ is 100 Ω and accepted, 0.05 kΩ is not, and 999e3 kΩ is 999
    // MΩ. The largest float no longer fits a float once multiplied by 1000, and must still cancel.
    const Resistor resistors[] = {
        {0.0F, EntryAction::Cancel},  {-5.0F, EntryAction::Cancel},
        {0.05F, EntryAction::Cancel}, {0.1F, EntryAction::Set},
        {5.6F, EntryAction::Set},     {999e3F, EntryAction::Set},
        {1e6F, EntryAction::Cancel},  {std::numeric_limits<float>::max(), EntryAction::Cancel},
    };
    for (const Resistor& r : resistors) {
        EXPECT_EQ(resistorEntry(r.kiloOhms, kMultivibratorResistors).action, r.action)
            << r.kiloOhms;
    }
    EXPECT_EQ(resistorEntry(5.6F, kMultivibratorResistors).value, 5600.0F);
    // A plain number: 0 ends the dialog, one outside the range does what it says.
    constexpr EntryRange kVolts{0.1F, 99.9F, EntryAction::Keep};
    // kVolts is the local range here and hides the format table of that name. 0 cancels although
    // it lies below the minimum of 0.1, whereas -1 takes the action given in the range, Keep.
    EXPECT_EQ(numberEntry(0, kVolts).action, EntryAction::Cancel);
    EXPECT_EQ(numberEntry(-1, kVolts).action, EntryAction::Keep);
    EXPECT_EQ(numberEntry(100, kVolts).action, EntryAction::Keep);
    EXPECT_EQ(numberEntry(std::numeric_limits<float>::infinity(), kVolts).action,
              EntryAction::Keep);
    EXPECT_EQ(numberEntry(5, kVolts).action, EntryAction::Set);
    EXPECT_EQ(numberEntry(5, kVolts).value, 5.0F);
}

TEST(TimeBase, BandsByFrequencyAndByPulseTime) {
    struct Case {
        float value;
        float K;  // 0: no band
    };
    const Case byFrequency[] = {
        {9.99F, 0},       {10.0F, 2e3F},  {399.0F, 40e3F},  {400.0F, 80e3F},
        {1113.0F, 80e3F}, {5e3F, 400e3F}, {99999.0F, 4e6F}, {100e3F, 0},
    };
    for (const Case& c : byFrequency) {
        // The result is a null pointer outside the bands, which the next line turns into 0 to
        // match the rows without a band.
        const TimeBand* b = bandByFrequency(c.value);
        EXPECT_EQ(b ? b->scale : 0.0F, c.K) << c.value;
    }
    // Here too the lower edge is inside and the upper one outside: 20 µs has a band, 0.1 s has
    // none. The longer the pulse, the smaller the scale.
    const Case byPulseTime[] = {
        {19e-6F, 0}, {20e-6F, 4e6F}, {65.6e-6F, 1.6e6F}, {1e-3F, 80e3F}, {99e-3F, 2e3F}, {0.1F, 0},
    };
    for (const Case& c : byPulseTime) {
        const TimeBand* b = bandByPulseTime(c.value);
        EXPECT_EQ(b ? b->scale : 0.0F, c.K) << c.value;
    }
    // Every label stands under its grid line; "10ms" of the 1 ms band ends
    // just left of the panel's right edge, its grid line.
    auto labelX = [](float hertz, const std::string& text) {
        // The band is used without a null check, so hertz must lie in a band, from 10 Hz to below
        // 100 kHz.
        for (const TimeLabel& l : bandByFrequency(hertz)->labels) {
            if (text == l.text) return l.x;
        }
        // No expected position is 0, so a missing label fails the comparison.
        return 0;
    };
    // At 300 Hz the labels for 2 ms and 4 ms stand at 508 and 588, 40 pixels a millisecond, which
    // puts 0 at 428. At 150 Hz 4 ms stands at 508, 20 pixels a millisecond, so even spacing would
    // put 10 ms at 628; 610 is 18 pixels to the left.
    EXPECT_EQ(labelX(150.0F, "10ms"), 610);
    EXPECT_EQ(labelX(150.0F, "4ms"), 508);
    EXPECT_EQ(labelX(300.0F, "4ms"), 588);
    EXPECT_EQ(labelX(300.0F, "2ms"), 508);
    // A pulse-time band shows the labels of the frequency band with its scale.
    EXPECT_EQ(bandByPulseTime(65.6e-6F)->labels.data(), bandByFrequency(30e3F)->labels.data());
}

TEST(RcCurve, PassesBothEndPointsAndBulgesTowardsItsTarget) {
    // The defaults of the symmetric astable: Uref 2.70 V, 10.8 pixels.
    const float r = 60.0F * 220.0F / 1220.0F;
    // The arguments are the start, the end, the level the charge tends to, and the part of the
    // time from 0 to 1.
    EXPECT_FLOAT_EQ(rcCurve(-r, r, 60.0F, 0.0F), -r);
    EXPECT_NEAR(rcCurve(-r, r, 60.0F, 1.0F), r, 1e-4);
    // Half-way in time the charge is past the middle, by about 1 pixel (0.25 V).
    EXPECT_NEAR(rcCurve(-r, r, 60.0F, 0.5F), 0.98F, 0.05F);
    // With all signs turned the curve is mirrored, so discharging bulges as far below the middle
    // as charging does above it.
    EXPECT_NEAR(rcCurve(r, -r, -60.0F, 0.5F), -0.98F, 0.05F);
    // R2 = 1 MΩ: Uref 7.5 V, 30 pixels, and 8 pixels off a straight line.
    EXPECT_NEAR(rcCurve(-30.0F, 30.0F, 60.0F, 0.5F), 8.0F, 0.5F);
    // Start, end and target coincide, so a ratio of the distances to the target would be 0/0. The
    // result must be 0 and not NaN.
    EXPECT_FLOAT_EQ(rcCurve(0.0F, 0.0F, 0.0F, 0.5F), 0.0F);
}

}  // namespace
}  // namespace opamp::machinery
