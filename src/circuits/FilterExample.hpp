// The filter pages' worked example: the texts that fill the exercise's
// blanks (the given values, vumax, u1max, the input voltage, fg with its
// numbers) and the readout of the test frequency, computed from the values
// alone. The page draws them into its value fields.
#pragma once

#include <string>

#include "circuits/FilterPlots.hpp"

namespace opamp::circuits {

struct FilterExample {
    std::string rk, c, re;          // the parts in their display formats
    std::string u1;                 // "2.0 Vss"
    std::string gainLine;           // "100kΩ/10kΩ = 10.0"
    std::string inputLine;          // "+-15V/10.0 = +-1.50V = 3.00Vss"
    std::string cutOffDenominator;  // "2∙π∙10nF∙100kΩ"
    std::string cutOff;             // "159Hz"
    std::string readout;            // "159Hz:  vu = 7.07   phi = 135°", the test frequency's
    std::string output;             // "14.1Vss", vu · u1 unclipped
    bool overdriven = false;
};

// `c` is Ck (low-pass) or Ce (high-pass); the cut-off formula takes Rk
// (low-pass) or Re (high-pass) for the reactance it equals there.
FilterExample filterExampleOf(const FilterPlot& plot);

// u1 as the page writes it: "2.0 Vss".
std::string inputText(float voltsPeakToPeak);

}  // namespace opamp::circuits
