// The twin-T oscillator's worked example: from R (R1 = R2) and C (C1 = C2)
// the other parts R3 = R/2 and C3 = 2·C and the oscillator frequency
// fo = 1/(2·π·R·C); and the empty frames of its Bode diagram and
// oscillogram, whose time base follows fo.
#pragma once

#include <string>

#include "machinery/OscillatorValues.hpp"
#include "machinery/ValueFields.hpp"
#include "shell/App.hpp"

namespace opamp::circuits {

// The example's value texts: R and C in the fields of R1, C1, R2 and C2
// (the dialog's fields too), R3 and C3, the numeric formula and fo. R1, C3,
// the formula and fo take their boxes with them where their figures grow
// past them.
namespace twinTField {
enum : int { r1, c1, r2, c2, r3, c3, formula, foResult };
}
// clang-format off
inline constexpr machinery::ValueField kTwinTFields[] = {
    {.id = twinTField::r1, .x = 70, .y = 337, .erase = {70, 337, 100, 348}, .ink = &Colours::accentInk,
     .font = fonts::smallFont, .reach = 106},
    {.id = twinTField::c1, .x = 132, .y = 337, .erase = {132, 337, 167, 348}, .ink = &Colours::accentInk,
     .font = fonts::smallFont},
    {.id = twinTField::r2, .x = 200, .y = 337, .erase = {200, 337, 237, 348}, .ink = &Colours::accentInk,
     .font = fonts::smallFont},
    {.id = twinTField::c2, .x = 270, .y = 337, .erase = {270, 337, 305, 348}, .ink = &Colours::accentInk,
     .font = fonts::smallFont},
    {.id = twinTField::r3, .x = 200, .y = 351, .erase = {200, 351, 240, 362}, .ink = &Colours::accentInk,
     .font = fonts::smallFont},
    {.id = twinTField::c3, .x = 270, .y = 351, .erase = {270, 351, 315, 362}, .ink = &Colours::accentInk,
     .font = fonts::smallFont, .reach = 417},
    {.id = twinTField::formula, .x = 160, .y = 389, .erase = {160, 389, 260, 400},
     .font = fonts::smallFont, .spacing = 1, .reach = 417},
    {.id = twinTField::foResult, .x = 265, .y = 383, .erase = {265, 383, 345, 394}, .prefix = "=",
     .font = fonts::smallFont, .spacing = 1, .reach = 417},
};
// clang-format on
static_assert(machinery::idsInOrder(kTwinTFields));
inline constexpr machinery::OscillatorDialogFields kTwinTDialogFields{
    twinTField::r1, twinTField::c1, twinTField::r2, twinTField::c2};

struct TwinTExample {
    float r3 = 0, c3 = 0;
    float fo = 0;  // whole hertz, rounded down
    std::string r, c, r3Text, c3Text, ub;
    std::string formula;  // "2∙π∙10kΩ∙10nF"
    std::string foText;   // "  1.59kHz" or "   1Hz"
};

TwinTExample computeTwinTExample(float r, float c, float ub, float pi);

// The example's fields (kTwinTFields) and UB.
void showTwinTExample(App& app, machinery::ValueFields& fields, const TwinTExample& ex);

// The Bode frame with its scales (top label "10") and the oscillogram
// frame with the time base of fo; no curves.
void drawTwinTFrames(App& app, float fo);

}  // namespace opamp::circuits
