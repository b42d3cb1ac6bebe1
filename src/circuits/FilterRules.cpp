/*
 * Turns the part values of a first-order filter into the gain, phase, scales and label texts that
 * its plots and worked example need. The functions keep no state and take pi from the caller.
 * Nearly everything starts from cutOffFrequency: the response is computed in f/fg, bodeWindowOf
 * places four whole decades around fg, and the test frequency is counted in tenths of a decade
 * from fg. Parts and frequencies must be above zero, since they are divided by or passed to a
 * logarithm.
 */
#include "circuits/FilterRules.hpp"

#include <algorithm>
#include <cmath>

#include "machinery/Formats.hpp"
#include "platform/Numbers.hpp"

namespace opamp::circuits {

namespace {

// Three figures of a frequency, from nanohertz to gigahertz; a figure that
// rounds up out of its range takes the next one's ("999.7Hz" reads
// "1.00kHz").
constexpr machinery::FormatRange kFrequencyRanges[] = {
    {0, "#.##nHz", 1e-9F},     {1e-8F, "##.#nHz", 1e-9F}, {1e-7F, "###nHz", 1e-9F},
    {1e-6F, "#.##µHz", 1e-6F}, {1e-5F, "##.#µHz", 1e-6F}, {1e-4F, "###µHz", 1e-6F},
    {1e-3F, "#.##mHz", 1e-3F}, {1e-2F, "##.#mHz", 1e-3F}, {0.1F, "###mHz", 1e-3F},
    {1, "#.##Hz", 1},          {10, "##.#Hz", 1},         {100, "###Hz", 1},
    {1e3F, "#.##kHz", 1e3F},   {1e4F, "##.#kHz", 1e3F},   {1e5F, "###kHz", 1e3F},
    {1e6F, "#.##MHz", 1e6F},   {1e7F, "##.#MHz", 1e6F},   {1e8F, "###MHz", 1e6F},
    {1e9F, "#.##GHz", 1e9F},   {1e10F, "##.#GHz", 1e9F},  {1e11F, "###GHz", 1e9F},
};
// Three figures of a gain, in whole numbers from 100 up; down to the
// 3e-12 of u2 = vu * u1 with 1 Ω against 99.9 MΩ far above fg.
constexpr machinery::FormatRange kGainRanges[] = {
    {0, "#.###############", 1},
    {1e-12F, "#.##############", 1},
    {1e-11F, "#.#############", 1},
    {1e-10F, "#.############", 1},
    {1e-9F, "#.###########", 1},
    {1e-8F, "#.##########", 1},
    {1e-7F, "#.#########", 1},
    {1e-6F, "#.########", 1},
    {1e-5F, "#.#######", 1},
    {1e-4F, "#.######", 1},
    {1e-3F, "#.#####", 1},
    {1e-2F, "#.####", 1},
    {0.1F, "#.###", 1},
    {1, "#.##", 1},
    {10, "##.#", 1},
    {100, "###", 1},
    {1e3F, "####", 1},
    {1e4F, "#####", 1},
    {1e5F, "######", 1},
    {1e6F, "#######", 1},
    {1e7F, "########", 1},
    {1e8F, "#########", 1},
    {1e9F, "##########", 1},
};
constexpr machinery::FormatTable kFrequency{kFrequencyRanges, machinery::Scaling::DivideByUnit};
constexpr machinery::FormatTable kGain{kGainRanges, machinery::Scaling::DivideByUnit};

// The time labels' units, largest first.
struct TimeUnit {
    double size;
    const char* name;
};
// Picoseconds for the divisions of a test frequency of many gigahertz.
constexpr TimeUnit kTimeUnits[] = {{1e6, "Ms"},  {1e3, "ks"},  {1, "s"},     {1e-3, "ms"},
                                   {1e-6, "µs"}, {1e-9, "ns"}, {1e-12, "ps"}};

constexpr const char* kPrefixes[] = {"n", "µ", "m", "", "k", "M", "G", "T"};
// decadeText counts thousands from this index, so it must move along with any entry added before
// "".
constexpr int kNoPrefix = 3;  // the index of ""

// Rounds towards minus infinity, where plain division would round towards zero: -4 gives -2, not
// -1. That leaves decadeText 0 to 2 zeros within the table's range.
int floorDiv3(int e) { return e >= 0 ? e / 3 : -((-e + 2) / 3); }

}  // namespace

// A magnitude; the inversion appears as the phase in filterResponse.
float maxGain(const FilterValues& v) { return v.rk / v.re; }

float maxInputPeak(const FilterValues& v) { return kFilterSupply / maxGain(v); }

// The resistor beside the capacitor sets fg: Rk for the low-pass, Re for the high-pass. 100 kΩ
// with 10 nF gives about 159 Hz.
float cutOffFrequency(FilterKind kind, const FilterValues& v, float pi) {
    const float r = kind == FilterKind::lowPass ? v.rk : v.re;
    return 1 / (2 * pi * r * v.c);
}

FilterResponse filterResponse(FilterKind kind, const FilterValues& v, float f, float pi) {
    // The closed forms of the header, in x = f/fg. The high-pass's x / √(1 + x²)
    // is written 1 / √(1 + 1/x²), which stays finite for every x.
    const float x = f / cutOffFrequency(kind, v, pi);
    // Runs from 0° to 90°, 45° at fg, so the low-pass phase falls from 180° to 90° and the
    // high-pass phase from -90° to -180°.
    const float turn = std::atan(x) * 180 / pi;
    const float vumax = maxGain(v);
    if (kind == FilterKind::lowPass) return {vumax / std::sqrt(1 + x * x), 180 - turn};
    return {vumax / std::sqrt(1 + 1 / (x * x)), -90 - turn};
}

float outputVoltage(const FilterResponse& r, float u1PeakToPeak, float angleRadians, float pi) {
    // Half the peak-to-peak value is the amplitude; overdriven compares the same product with the
    // supply, so the two must change together.
    const float u = r.gain * u1PeakToPeak / 2 * std::sin(angleRadians + r.phaseDegrees * pi / 180);
    return std::clamp(u, -kFilterSupply, kFilterSupply);
}

bool overdriven(const FilterResponse& r, float u1PeakToPeak) {
    return r.gain * u1PeakToPeak / 2 > kFilterSupply;
}

float BodeWindow::start() const { return static_cast<float>(std::pow(10.0, firstDecade)); }

float BodeWindow::xOf(float f) const {
    // 45 pixels a decade; a frequency outside the window is not clamped and lands beyond the
    // diagram.
    return static_cast<float>(kBodeLeft + 45 * (std::log10(double{f}) - firstDecade));
}

BodeWindow bodeWindowOf(float fg) {
    // Rounding keeps fg 1.5 to 2.5 decades from the left edge: 159 Hz has logarithm 2.2, giving
    // firstDecade 0 and a window from 1 Hz to 10 kHz.
    return {static_cast<int>(std::lround(std::log10(double{fg}) - 2))};
}

float testFrequency(float fg, int tenths) {
    return static_cast<float>(fg * std::pow(10.0, tenths / 10.0));
}

int clampTestTenths(const BodeWindow& w, float fg, int tenths) {
    const double fromFg = std::log10(double{fg}) - w.firstDecade;  // decades from the left edge
    // For fg = 159 Hz, 2.2 decades from the left edge, the limits are -22 and 17. The 1e-9 keeps a
    // step lying exactly on an edge from being lost to rounding.
    const int lowest = static_cast<int>(std::ceil(-10 * fromFg - 1e-9));
    const int highest = static_cast<int>(std::floor(10 * (4 - fromFg) + 1e-9));
    return std::clamp(tenths, lowest, highest);
}

float timeDivisionOf(float f) {
    const double wanted = 2.0 / (9.0 * f);  // two periods in nine divisions
    const int e = static_cast<int>(std::floor(std::log10(wanted)));
    // Takes the first 1-2-5 step not below the wanted one: 159 Hz wants 1.4 ms and gets 2 ms. The
    // second decade serves values above 5, as 6 ms gets 10 ms.
    for (int decade = e; decade <= e + 1; ++decade) {
        for (const double m : {1.0, 2.0, 5.0}) {
            const double d = m * std::pow(10.0, decade);
            if (d >= wanted * (1 - 1e-9)) return static_cast<float>(d);
        }
    }
    return static_cast<float>(std::pow(10.0, e + 1));
}

std::string timeText(float seconds, float division) {
    const TimeUnit* unit = &kTimeUnits[std::size(kTimeUnits) - 1];
    for (const TimeUnit& u : kTimeUnits) {
        // The division, not the time itself, picks the unit, so all labels of one axis share it:
        // 500 µs gives 1000µs to 4000µs. The tolerance accepts floats such as 1e-6F, which lies
        // just under 1e-6.
        if (division >= u.size * (1 - 1e-6)) {
            unit = &u;
            break;
        }
    }
    std::string text = formatNumber("####", static_cast<float>(seconds / unit->size));
    text.erase(0, text.find_first_not_of(' '));
    return text + unit->name;
}

std::string frequencyText(float hertz) { return machinery::formatOrEmpty(kFrequency, hertz); }

std::string decadeText(int exponent) {
    const int thousands = floorDiv3(exponent);
    const int index =
        std::clamp(thousands + kNoPrefix, 0, static_cast<int>(std::size(kPrefixes)) - 1);
    // Counted from the clamped index, so exponents past the last prefix gain zeros: 4 gives "10k",
    // -4 gives "100µ", 15 gives "1000T".
    const int zeros = exponent - 3 * (index - kNoPrefix);
    return "1" + std::string(static_cast<std::size_t>(std::max(zeros, 0)), '0') + kPrefixes[index];
}

std::string gainText(float gain) { return machinery::formatOrEmpty(kGain, gain); }

}  // namespace opamp::circuits
