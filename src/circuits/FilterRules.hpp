// The rules of the two active first-order filters, both inverting stages
// with an ideal op-amp (infinite open-loop gain, output limited to ±UB):
//
//   low-pass:  Re at the input, Rk ∥ Ck in the feedback path
//              vu = -Zk/Re, Zk = Rk / (1 + jωRkCk)
//              vu = -(Rk/Re) · 1 / (1 + j·f/fg),     fg = 1 / (2π·Rk·Ck)
//              |vu| = vumax / √(1 + (f/fg)²),        φ = 180° - arctan(f/fg)
//   high-pass: Re and Ce in series at the input, Rk in the feedback path
//              vu = -Rk/Ze, Ze = Re + 1/(jωCe)
//              vu = -(Rk/Re) · j·(f/fg) / (1 + j·f/fg), fg = 1 / (2π·Re·Ce)
//              |vu| = vumax · (f/fg) / √(1 + (f/fg)²), φ = -90° - arctan(f/fg)
//
// with vumax = Rk/Re. The phase is that of u2 against u1, the inversion
// included: the low-pass runs from 180° through 135° at fg to 90°, the
// high-pass from -90° through -135° at fg to -180°. An input u1 (volts peak
// to peak) gives u2 of amplitude |vu| · u1/2, clipped at ±UB where that is
// larger than UB. Single precision, as the figures shown are.
#pragma once

#include <string>

namespace opamp::circuits {

enum class FilterKind { lowPass, highPass };

// The three parts and the input voltage. `c` is Ck of the low-pass, Ce of
// the high-pass.
struct FilterValues {
    float rk, c, re;
    float u1;  // volts peak to peak
};

inline constexpr float kFilterSupply = 15;  // UB, volts
// The input voltages the page accepts, volts peak to peak.
inline constexpr float kMinInput = 0.1F;
inline constexpr float kMaxInput = 99.9F;

float maxGain(const FilterValues& v);       // vumax = Rk/Re
float maxInputPeak(const FilterValues& v);  // u1max = UB/vumax, volts peak
float cutOffFrequency(FilterKind kind, const FilterValues& v, float pi);  // fg, Hz

// vu at frequency f: its magnitude and its phase in degrees (low-pass
// 90°...180°, high-pass -180°...-90°).
struct FilterResponse {
    float gain;
    float phaseDegrees;
};
FilterResponse filterResponse(FilterKind kind, const FilterValues& v, float f, float pi);

// u2 at one moment: the amplitude |vu| · u1/2 times sin(angle + φ), clipped
// at ±UB.
float outputVoltage(const FilterResponse& r, float u1PeakToPeak, float angleRadians, float pi);
// Whether the output clips: |vu| · u1/2 > UB.
bool overdriven(const FilterResponse& r, float u1PeakToPeak);

// The Bode diagram spans four decades, 45 pixels each, from x 434 to 614.
// It starts at the power of ten nearest to fg/100, so that fg lies within
// half a decade of its middle.
struct BodeWindow {
    int firstDecade;  // the diagram starts at 10^firstDecade Hz
    [[nodiscard]] float xOf(float f) const;
    [[nodiscard]] float start() const;
};
BodeWindow bodeWindowOf(float fg);

// The test frequency: fg · 10^(tenths / 10), kept inside the diagram.
inline constexpr int kBodeLeft = 434, kBodeRight = 614;
float testFrequency(float fg, int tenths);
int clampTestTenths(const BodeWindow& w, float fg, int tenths);

// The oscillogram's time base: one grid division (20 pixels) lasts
// `division` seconds, from 1, 2, 5 times a power of ten, so that the nine
// divisions show at least two periods of f and fewer than five.
float timeDivisionOf(float f);
// A time label in the unit of the division, so that every label of the
// axis is a whole number of it: "400µs", "1200µs", "4s", "80ks".
std::string timeText(float seconds, float division);

// A frequency with three figures and its unit: "159Hz", "1.59kHz",
// "15.9mHz", "1.59GHz".
std::string frequencyText(float hertz);
// A decade of the frequency axis: "1", "10", "100", "1k", ... "100m", "10µ".
std::string decadeText(int exponent);
// A gain with three figures: "10.0", "1.00", "0.100", "1000"; larger ones
// in whole numbers.
std::string gainText(float gain);

}  // namespace opamp::circuits
