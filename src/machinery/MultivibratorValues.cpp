/*
 * Steps, formats and checks the part values of a multivibrator. A step method first has
 * computeStepSizes pick step widths from the present values, then moves its own value and rounds
 * it to a multiple of that width, so repeated steps gather no float error. The format functions
 * choose a mask and unit by magnitude, and several return nothing for a value they cannot show.
 * Typed entries take a separate path, which checks limits and returns an Entry instead of changing
 * a value.
 */
#include "machinery/MultivibratorValues.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/Numbers.hpp"

namespace opamp::machinery {

// The width belongs to the value before the move: 9.9 kΩ goes up by 100 Ω to 10 kΩ, and from there
// by 1 kΩ to 11 kΩ.
float resistorStep(float ohms, ResistorRule rule) {
    if (rule == ResistorRule::DutyDivider) return ohms < 100e3F ? 1e3F : 10e3F;
    if (ohms < 10e3F) return 100.0F;
    if (ohms < 100e3F) return 1e3F;
    if (rule == ResistorRule::Divider && ohms >= 1e6F) return 100e3F;
    return 10e3F;
}

float capacitorStep(float farads, float previous) {
    if (farads < 10e-9F) return 0.1e-9F;
    // 99 nF still steps by 1 nF and so reaches 100 nF, where the 10 nF steps begin.
    if (farads <= 99e-9F) return 1e-9F;
    if (farads < 1e-6F) return 10e-9F;
    if (farads < 10e-6F) return 0.1e-6F;
    if (farads < 100e-6F) return 1e-6F;
    // From 100 µF on the last width stays in force; a value that is not a number also ends here,
    // having failed each comparison.
    return previous;
}

float triggerFrequencyStep(float hertz, float previous) {
    // Written as a negation so that a value that is not a number keeps the previous step too, like
    // one below 1 Hz.
    if (!(hertz >= 1.0F)) return previous;
    if (hertz < 200.0F) return 1.0F;
    if (hertz < 500.0F) return 5.0F;
    if (hertz < 2e3F) return 10.0F;
    if (hertz < 5e3F) return 20.0F;
    if (hertz < 10e3F) return 50.0F;
    return 100.0F;
}

float onGrid(float value, float step) {
    // A zero, negative or NaN step has no grid, so the value comes back unchanged and the division
    // below is never by zero.
    if (!(step > 0) || !std::isfinite(value)) return value;
    // The step as the decimal number it stands for (0.1 nF, not the float
    // nearest to it), so that ten steps of 1 nF give the float nearest 10 nF.
    char text[32];
    // Six significant digits drop the float's error: 0.1e-9F prints as 1e-10 and is read back as
    // the double nearest to that.
    std::snprintf(text, sizeof text, "%.6g", static_cast<double>(step));
    const double decimalStep = std::strtod(text, nullptr);
    // A value off the grid is pulled onto it: 12.34 kΩ plus 1 kΩ is 13.34 steps, which gives 13
    // kΩ. Working in double leaves a single rounding to float at the end.
    const double steps = std::round(static_cast<double>(value) / decimalStep);
    return static_cast<float>(steps * decimalStep);
}

float stepUp(float value, float step) { return onGrid(value + step, step); }

float stepDownResistor(float value, float step) {
    const float result = onGrid(value - step, step);
    if (result > 0) return result;
    // Zero is never reached from a positive value, and a step down never raises it: 100 Ω less 100
    // Ω stays 100 Ω, while 1.4 kΩ with a 1 kΩ step rounds to 0 and becomes 1 kΩ.
    return std::min(value, step);
}

float stepDownCapacitor(float value, float step) {
    const float result = onGrid(value - step, step);
    // The floor is applied after rounding, so a grid point of zero cannot get through.
    return result < kSmallestCapacitor ? kSmallestCapacitor : result;
}

// Must run before a value is moved, as the widths depend on the current values. c1Step is passed
// back in as the fallback for large capacitors, so it carries over from call to call.
void StepValues::computeStepSizes() {
    rkStep = resistorStep(rkValue, ResistorRule::Charging);
    c1Step = capacitorStep(c1Value, c1Step);
    r1Step = resistorStep(r1Value, dividerRule);
    r2Step = resistorStep(r2Value, dividerRule);
}

void StepValues::rkUp() {
    computeStepSizes();
    rkValue = stepUp(rkValue, rkStep);
}
void StepValues::rkDown() {
    computeStepSizes();
    rkValue = stepDownResistor(rkValue, rkStep);
}
void StepValues::c1Up() {
    computeStepSizes();
    c1Value = stepUp(c1Value, c1Step);
}
void StepValues::c1Down() {
    computeStepSizes();
    c1Value = stepDownCapacitor(c1Value, c1Step);
}
void StepValues::r1Up() {
    computeStepSizes();
    r1Value = stepUp(r1Value, r1Step);
}
void StepValues::r1Down() {
    computeStepSizes();
    r1Value = stepDownResistor(r1Value, r1Step);
}
void StepValues::r2Up() {
    computeStepSizes();
    r2Value = stepUp(r2Value, r2Step);
}
void StepValues::r2Down() {
    computeStepSizes();
    r2Value = stepDownResistor(r2Value, r2Step);
}

namespace {

std::string format(const char* mask, float value) { return formatNumber(mask, value); }

}  // namespace

// Without a result for NaN, the caller decides what to show. 4700 Ω is scaled to 4.7 for the first
// mask; from 10 kΩ the decimal is dropped.
std::optional<std::string> ohmFormat2(float r) {
    if (std::isnan(r)) return std::nullopt;
    return format(r < 10e3F ? "#.#kOhm" : "####kOhm", r / 1000.0F);
}

std::optional<std::string> ohmFormat3(float r) {
    if (std::isnan(r)) return std::nullopt;
    if (r < 10e3F) return format("#.#kOhm", r / 1000.0F);
    if (r < 100e3F) return format("##kOhm", r / 1000.0F);
    return format("####kOhm", r / 1000.0F);
}

std::optional<std::string> ohmFormatMega(float r) {
    if (std::isnan(r)) return std::nullopt;
    if (r < 10e3F) return format("#.#kOhm", r / 1000.0F);
    if (r < 100e3F) return format("##kOhm", r / 1000.0F);
    if (r < 1e6F) return format("###kOhm", r / 1000.0F);
    return format("##.#MOhm", r / 1e6F);
}

// Limits are in farads and the scaling follows the unit: 47e-9 becomes 47 for the nF mask, 4.7e-6
// becomes 4.7 for the µF one.
std::optional<std::string> capFormat4(float c) {
    if (std::isnan(c)) return std::nullopt;
    if (c >= 10e-6F) return format("##uF", c * 1e6F);
    if (c >= 1e-6F) return format("#.#uF", c * 1e6F);
    if (c >= 10e-9F) return format("###nF", c * 1e9F);
    return format("##.#nF", c * 1e9F);
}

std::optional<std::string> capFormat3(float c) {
    if (std::isnan(c)) return std::nullopt;
    if (c >= 1e-6F) return format("#.#uF", c * 1e6F);
    if (c >= 10e-9F) return format("###nF", c * 1e9F);
    return format("##.#nF", c * 1e9F);
}

std::optional<std::string> freqFormat(float f) {
    if (std::isnan(f) || f >= 1e6F) return std::nullopt;
    if (f < 100.0F) return format("##.#Hz", f);
    if (f < 1e3F) return format("###Hz", f);
    if (f < 10e3F) return format("#.##kHz", f / 1000.0F);
    if (f < 100e3F) return format("##.#kHz", f / 1000.0F);
    return format("###kHz", f / 1000.0F);
}

std::optional<std::string> periodFormat(float t) {
    // Zero, negative values and NaN fail this test as well as times under 0.1 µs.
    if (!(t >= 0.1e-6F)) return std::nullopt;
    if (t >= 1.0F) return format("####ms", t * 1000.0F);
    if (t >= 0.1F) return format("###.#ms", t * 1000.0F);
    if (t >= 1e-3F) return format("##.##ms", t * 1000.0F);
    if (t >= 0.1e-3F) return format("#.##ms", t * 1000.0F);
    if (t >= 10e-6F) return format("##.#us", t * 1e6F);
    if (t >= 1e-6F) return format("#.##us", t * 1e6F);
    return format("#.###us", t * 1e6F);
}

// Differs from periodFormat in two ranges: 0.1 ms to 1 ms gets three decimals instead of two, and
// times from 1 s keep their decimal.
std::optional<std::string> timeFormat(float t) {
    if (!(t >= 0.1e-6F)) return std::nullopt;
    if (t >= 0.1F) return format("###.#ms", t * 1000.0F);
    if (t >= 1e-3F) return format("##.##ms", t * 1000.0F);
    if (t >= 0.1e-3F) return format("#.###ms", t * 1000.0F);
    if (t >= 10e-6F) return format("##.#us", t * 1e6F);
    if (t >= 1e-6F) return format("#.##us", t * 1e6F);
    return format("#.###us", t * 1e6F);
}

std::string voltFormat(float volts) { return format("##.##V", volts); }
std::string peakToPeakFormat(float volts) { return format("##.##Vss", volts); }
std::string ratioFormat(float ratio) { return format("##.##", ratio); }
std::string dividerFormat(float factor) { return format("##", factor); }

namespace {

// These bounds apply to typed entries; the step methods do not consult them.
constexpr float kSmallestResistor = 100.0F;
constexpr float kLargestResistor = 1e9F;
constexpr float kLargestCapacitor = 1.0F;

}  // namespace

Entry resistorEntry(float kiloOhms) {
    // The range is tested after rounding to float, so 0.1 typed as kilohms comes out as exactly
    // 100 Ω and passes the lower bound.
    const auto ohms = static_cast<float>(static_cast<double>(kiloOhms) * 1000.0);
    if (!(ohms >= kSmallestResistor && ohms <= kLargestResistor)) return {};
    return {EntryAction::Set, ohms};
}

Entry capacitorEntry(std::string_view text) {
    if (text.empty()) return {};
    const float number = numberOf(text);
    double unit = 0;
    // The last character alone picks the unit, so a number of 47 with "n" is 47e-9 F. Another
    // ending, a bare digit included, returns Keep, while empty or out-of-range text returns a
    // default Entry.
    switch (text.back()) {
    case 'u': unit = 1e-6; break;
    case 'n': unit = 1e-9; break;
    default: return {EntryAction::Keep, 0};
    }
    const auto farads = static_cast<float>(static_cast<double>(number) * unit);
    if (!(farads >= kSmallestCapacitor && farads <= kLargestCapacitor)) return {};
    return {EntryAction::Set, farads};
}

}  // namespace opamp::machinery
