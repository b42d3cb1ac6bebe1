#include "circuits/FilterExample.hpp"

#include "machinery/Formats.hpp"
#include "platform/Numbers.hpp"

namespace opamp::circuits {

namespace {

// u1 with two decimals below 10 V, one from 10 V up.
constexpr machinery::FormatRange kInputRanges[] = {{0, "#.## Vss", 1}, {10, "##.# Vss", 1}};
constexpr machinery::FormatTable kInputVoltage{kInputRanges, machinery::Scaling::DivideByUnit};

// From 1 kV (u1max of a gain far below 1: 1 Ω against 99.9 MΩ asks for
// ±1.50 GV) three figures in kV, MV and GV, where whole volts would run
// over the double rule.
constexpr machinery::FormatRange kHighVoltRanges[] = {
    {0, "#.##kV", 1e3F},    {1e4F, "##.#kV", 1e3F},  {1e5F, "###kV", 1e3F},
    {1e6F, "#.##MV", 1e6F}, {1e7F, "##.#MV", 1e6F},  {1e8F, "###MV", 1e6F},
    {1e9F, "#.##GV", 1e9F}, {1e10F, "##.#GV", 1e9F}, {1e11F, "###GV", 1e9F},
};
constexpr machinery::FormatTable kHighVolts{kHighVoltRanges, machinery::Scaling::DivideByUnit};

// Below 1 kV with the gain's figures.
std::string volts(float v) {
    return v < 999.5F ? gainText(v) + "V" : machinery::formatOrEmpty(kHighVolts, v);
}

std::string degrees(float phase) {
    std::string text = formatNumber("####", phase);
    text.erase(0, text.find_first_not_of(' '));
    return text + "°";
}

}  // namespace

std::string inputText(float voltsPeakToPeak) {
    return machinery::formatOrEmpty(kInputVoltage, voltsPeakToPeak);
}

FilterExample filterExampleOf(const FilterPlot& plot) {
    const FilterValues& v = plot.values;
    FilterExample ex;
    ex.rk = machinery::formatOrEmpty(machinery::kResistance, v.rk);
    ex.c = machinery::formatOrEmpty(machinery::kCapacitance, v.c);
    ex.re = machinery::formatOrEmpty(machinery::kResistance, v.re);
    ex.u1 = inputText(v.u1);

    const float vumax = maxGain(v);
    const std::string gain = gainText(vumax);
    ex.gainLine = ex.rk + "/" + ex.re + " = " + gain;
    const float u1max = maxInputPeak(v);
    ex.inputLine = "+-15V/" + gain + " = +-" + volts(u1max) + " = " + volts(2 * u1max) + "ss";

    // At fg the capacitor's reactance equals Rk (low-pass) or Re (high-pass).
    const std::string& reactance = plot.kind == FilterKind::lowPass ? ex.rk : ex.re;
    ex.cutOffDenominator = "2∙π∙" + ex.c + "∙" + reactance;
    ex.cutOff = frequencyText(plot.fg);

    ex.readout = frequencyText(plot.testF) + ":  vu = " + gainText(plot.atTest.gain) +
                 "   phi = " + degrees(plot.atTest.phaseDegrees);
    ex.overdriven = overdriven(plot.atTest, v.u1);
    // What the stage asks for; past ±UB the warning line says that it clips.
    ex.output = gainText(plot.atTest.gain * v.u1) + "Vss";
    return ex;
}

}  // namespace opamp::circuits
