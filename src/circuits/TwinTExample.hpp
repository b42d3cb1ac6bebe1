// The twin-T oscillator's worked example: from R (R1 = R2) and C (C1 = C2)
// the other parts R3 = R/2 and C3 = 2·C and the oscillator frequency
// fo = 1/(2·π·R·C); and the empty frames of its Bode diagram and
// oscillogram, whose time base follows fo.
#pragma once

#include <string>

#include "shell/App.hpp"

namespace opamp::circuits {

struct TwinTExample {
    float r3 = 0, c3 = 0;
    float fo = 0;  // whole hertz, rounded down
    std::string r, c, r3Text, c3Text, ub;
    std::string formula;  // "2∙π∙10kΩ∙10nF"
    std::string foText;   // "  1.59kHz" or "   1Hz"
};

TwinTExample computeTwinTExample(float r, float c, float ub, float pi);

// The value fields, the numeric formula and fo. Returns the x after the
// R1 field, the formula and the fo result, whose figures may grow past
// their boxes.
struct TwinTTextEnds {
    int r1Field = 0, c3Field = 0, formula = 0, foResult = 0;
};
TwinTTextEnds showTwinTExample(App& app, const TwinTExample& ex);

// The Bode frame with its scales (top label "10") and the oscillogram
// frame with the time base of fo; no curves.
void drawTwinTFrames(App& app, float fo);

}  // namespace opamp::circuits
