// The component values of the two sine-oscillator pages: how resistances
// and capacitances are written, how large one step of a step key is, the
// dialog that types new values (F10), and the oscillogram's time base for
// an oscillator frequency.
#pragma once

#include <span>
#include <string>

#include "shell/App.hpp"

namespace opamp {

// Display formats of the worked examples: "###Ω", "#.#kΩ", "##kΩ", "###kΩ",
// "##.#MΩ"; "##.#nF", "##nF", "###nF", "##.#µF", and "###µF" from 100 µF
// up, where "##.#µF" has no room. A resistance below 1 Ω (the twin-T's R3
// of a typed R of 1 Ω; never accepted as a value) is written "#.##Ω".
std::string formatResistance(float ohms);
std::string formatCapacitance(float farads);
// The formats the dialog shows a value in until the page redraws its
// fields: kΩ and MΩ only, and a plain "u" for µ.
std::string formatEntryResistance(float ohms);
std::string formatEntryCapacitance(float farads);

// The values the pages accept: a typed value outside these leaves the
// component as it was, and a step that would leave them is not taken.
// Resistances from 1 Ω to 99.9 MΩ, capacitances from 0.1 nF to 999 µF: the
// largest values their formats show.
inline constexpr float kMinResistance = 1.0F;
inline constexpr float kMaxResistance = 99.9e6F;
inline constexpr float kMinCapacitance = 1e-10F;
inline constexpr float kMaxCapacitance = 999e-6F;
bool acceptedResistance(float ohms);
bool acceptedCapacitance(float farads);

// The step tables, from the values before a change; both remembered steps
// of a pair are brought up to date. A capacitance of 100 µF or more keeps
// its remembered step, or takes 1 µF when none was remembered yet.
void resistanceSteps(float r1, float r2, OscillatorMemory& memory);
void capacitanceSteps(float c1, float c2, OscillatorMemory& memory);

// One press of a step key: `value` one `step` up (direction +1) or down
// (-1), landed on a whole multiple of the step. Down to nothing, a
// resistance stops at one step (or stays, when it is below one step
// already); a capacitance stops at 0.1 nF. A step past the largest accepted
// value is not taken.
float resistanceAfterStep(float ohms, float step, int direction);
float capacitanceAfterStep(float farads, float step, int direction);

// The four components of the oscillator pages.
struct OscillatorValues {
    float r1, c1, r2, c2;
};

// Where the dialog shows the values typed: the left edges of the R1, C1, R2
// and C2 fields (at y 337) and the boxes it clears first.
struct DialogFields {
    int x[4];
    int eraseTo[4];  // the boxes (x, 337)-(eraseTo, 348)
};
inline constexpr DialogFields kWienFields{{70, 137, 212, 280}, {110, 177, 252, 320}};

// The new-values dialog (F10): asks for R1 in kΩ, C1 with its unit "n" or
// "u", R2 and C2 at text row 23, column 48. A 0 for a resistance or an
// empty line for a capacitance ends it; what was typed before stays.
void enterOscillatorValues(App& app, OscillatorValues& values,
                           const DialogFields& fields = kWienFields);

// The leading number of a capacitance text and its unit letter (the last
// character): "n" nanofarads, "u" microfarads. Any other last character
// (an upper-case letter too) leaves `farads` as it was; so does a value
// that is not accepted.
float capacitanceOfText(const std::string& text, float farads);

// Time bases of the oscillogram: from oscillator frequencies of `from` Hz
// up, τ milliseconds per 360 pixels, with the times of some grid lines
// written under it.
struct TimeLabel {
    int x;
    const char* text;
};
struct TimeBand {
    float from;
    float tau;
    std::span<const TimeLabel> labels;
};
// The band of an oscillator frequency; none below 5 Hz.
const TimeBand* timeBandOf(float fo);
// Chooses the time base for fo (kept below 5 Hz) and writes its time
// labels at y 454, smallFont, mainInk. Returns τ.
float chooseOscillatorTimeBase(App& app, float fo);

}  // namespace opamp
