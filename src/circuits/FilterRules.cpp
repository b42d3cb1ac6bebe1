#include "circuits/FilterRules.hpp"

#include <algorithm>
#include <cmath>
#include <complex>

#include "platform/Numbers.hpp"

namespace opamp::circuits {

namespace {

using Complex = std::complex<float>;

// A mask of `digits` integer and `decimals` decimal positions.
std::string maskOf(int digits, int decimals) {
    std::string mask(static_cast<std::size_t>(std::max(digits, 1)), '#');
    if (decimals > 0) mask += "." + std::string(static_cast<std::size_t>(decimals), '#');
    return mask;
}

std::string trimmed(std::string text) {
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

// The decade of a value rounded to three figures (999.7 counts as 1000).
int decadeOf(double value) {
    int e = static_cast<int>(std::floor(std::log10(value)));
    const double scale = std::pow(10.0, e - 2);
    if (std::round(value / scale) >= 1000) ++e;
    return e;
}

constexpr const char* kPrefixes[] = {"n", "µ", "m", "", "k", "M", "G", "T"};
constexpr int kNoPrefix = 3;  // the index of ""

const char* prefixOf(int thousands) {
    return kPrefixes[std::clamp(thousands + kNoPrefix, 0,
                                static_cast<int>(std::size(kPrefixes)) - 1)];
}

int floorDiv3(int e) { return e >= 0 ? e / 3 : -((-e + 2) / 3); }

}  // namespace

bool acceptedInput(float voltsPeakToPeak) {
    return voltsPeakToPeak >= kMinInput && voltsPeakToPeak <= kMaxInput;
}

float maxGain(const FilterValues& v) { return v.rk / v.re; }

float maxInputPeak(const FilterValues& v) { return kFilterSupply / maxGain(v); }

float cutOffFrequency(FilterKind kind, const FilterValues& v, float pi) {
    const float r = kind == FilterKind::lowPass ? v.rk : v.re;
    return 1 / (2 * pi * r * v.c);
}

FilterResponse filterResponse(FilterKind kind, const FilterValues& v, float f, float pi) {
    const float omega = 2 * pi * f;
    Complex vu;
    if (kind == FilterKind::lowPass) {
        // Rk parallel to the capacitor's 1/(jωCk).
        const Complex zk = v.rk / Complex(1, omega * v.rk * v.c);
        vu = -zk / v.re;
    } else {
        const Complex ze = Complex(v.re, -1 / (omega * v.c));
        vu = -v.rk / ze;
    }
    float phase = std::arg(vu) * 180 / pi;
    // The low-pass lies in the upper half plane (90°...180°), the high-pass
    // in the lower (-180°...-90°); arg() gives -180° for the negative real
    // axis, where the low-pass far below fg has 180°.
    if (kind == FilterKind::lowPass && phase < 0) phase += 360;
    if (kind == FilterKind::highPass && phase > 0) phase -= 360;
    return {std::abs(vu), phase};
}

float outputVoltage(const FilterResponse& r, float u1PeakToPeak, float angleRadians, float pi) {
    const float u = r.gain * u1PeakToPeak / 2 * std::sin(angleRadians + r.phaseDegrees * pi / 180);
    return std::clamp(u, -kFilterSupply, kFilterSupply);
}

bool overdriven(const FilterResponse& r, float u1PeakToPeak) {
    return r.gain * u1PeakToPeak / 2 > kFilterSupply;
}

float BodeWindow::start() const { return static_cast<float>(std::pow(10.0, firstDecade)); }

float BodeWindow::xOf(float f) const {
    return static_cast<float>(kBodeLeft + 45 * (std::log10(double{f}) - firstDecade));
}

BodeWindow bodeWindowOf(float fg) {
    return {static_cast<int>(std::lround(std::log10(double{fg}) - 2))};
}

float testFrequency(float fg, int tenths) {
    return static_cast<float>(fg * std::pow(10.0, tenths / 10.0));
}

int clampTestTenths(const BodeWindow& w, float fg, int tenths) {
    const double fromFg = std::log10(double{fg}) - w.firstDecade;  // decades from the left edge
    const int lowest = static_cast<int>(std::ceil(-10 * fromFg - 1e-9));
    const int highest = static_cast<int>(std::floor(10 * (4 - fromFg) + 1e-9));
    return std::clamp(tenths, lowest, highest);
}

float timeDivisionOf(float f) {
    const double wanted = 2.0 / (9.0 * f);  // two periods in nine divisions
    const int e = static_cast<int>(std::floor(std::log10(wanted)));
    for (int decade = e; decade <= e + 1; ++decade) {
        for (const double m : {1.0, 2.0, 5.0}) {
            const double d = m * std::pow(10.0, decade);
            if (d >= wanted * (1 - 1e-9)) return static_cast<float>(d);
        }
    }
    return static_cast<float>(std::pow(10.0, e + 1));
}

std::string timeText(float seconds) {
    const double s = seconds;
    const int thousands =
        std::clamp(floorDiv3(static_cast<int>(std::floor(std::log10(s) + 1e-9))), -3, 4);
    const double inUnit = s / std::pow(10.0, 3 * thousands);
    const bool whole = std::fabs(inUnit - std::round(inUnit)) < 1e-6 * inUnit;
    return trimmed(formatNumber(whole ? "####" : "###.#", static_cast<float>(inUnit))) +
           prefixOf(thousands) + "s";
}

std::string frequencyText(float hertz) {
    const int e = decadeOf(hertz);
    const int thousands = std::clamp(floorDiv3(e), -3, 4);
    const double mantissa = hertz / std::pow(10.0, 3 * thousands);
    const int digits = e - 3 * thousands + 1;
    const std::string text = formatNumber(maskOf(digits, 3 - digits), static_cast<float>(mantissa));
    return trimmed(text) + prefixOf(thousands) + "Hz";
}

std::string decadeText(int exponent) {
    const int thousands = floorDiv3(exponent);
    const int zeros = exponent - 3 * thousands;
    return "1" + std::string(static_cast<std::size_t>(zeros), '0') + prefixOf(thousands);
}

std::string gainText(float gain) {
    const int e = decadeOf(gain);
    if (e >= 2) return trimmed(formatNumber(maskOf(e + 1, 0), gain));
    return trimmed(formatNumber(maskOf(std::max(e, 0) + 1, 2 - e), gain));
}

}  // namespace opamp::circuits
