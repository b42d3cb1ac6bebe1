// The component values of the two sine-oscillator pages: the step keys'
// limits and remembered steps, the dialog that types new values (F10), and
// the oscillogram's time base for an oscillator frequency.
#pragma once

#include <cstddef>
#include <span>

#include "machinery/Entries.hpp"
#include "machinery/Steps.hpp"
#include "machinery/TimeBase.hpp"
#include "machinery/ValueFields.hpp"
#include "shell/App.hpp"

namespace opamp::machinery {

// The four components of the oscillator pages.
struct OscillatorValues {
    float r1, c1, r2, c2;
};

// A step past the largest value the dialog accepts is not taken; a
// resistance stops at one step, a capacitance at 0.1 nF.
inline constexpr StepLimits kOscillatorResistorLimits{.largest = kOscillatorResistors.largest};
inline constexpr StepLimits kOscillatorCapacitorLimits{.largest = kOscillatorCapacitors.largest,
                                                       .smallest = kOscillatorCapacitors.smallest};

// The step sizes from the values before a change; both remembered steps of
// a pair are brought up to date.
void resistanceSteps(float r1, float r2, OscillatorMemory& memory);
void capacitanceSteps(float c1, float c2, OscillatorMemory& memory);

// Where the oscillator pages' dialog (and the filter pages', which asks
// the same way) takes an answer: the "?" at text column 47, right of the
// longest question, and five characters up to x 417, left of the double
// rule ("0.001", "10000", "4,7nF").
inline constexpr int kAnswerColumn = 47;
inline constexpr int kAnswerRight = 417;
inline constexpr std::size_t kAnswerLength = entryLength(kAnswerColumn, kAnswerRight);
static_assert(kAnswerLength == 5);

// The fields the dialog shows the typed values in, by id.
struct OscillatorDialogFields {
    int r1, c1, r2, c2;
};

// The new-values dialog (F10): clears the four fields' boxes, then asks for
// R1 in kΩ, C1 with its unit "n" or "u", R2 and C2 at text row 23, column
// 47 (five characters each), and echoes each answer in its field. A 0 for
// a resistance or an empty line for a capacitance ends it; what was typed
// before stays; a value outside the accepted range keeps the old one.
void enterOscillatorValues(App& app, OscillatorValues& values, ValueFields& fields,
                           const OscillatorDialogFields& ids);

// Time bases of the oscillogram: from oscillator frequencies of 5 Hz up,
// τ milliseconds per 360 pixels.
std::span<const TimeBand> oscillatorTimeBands();
// Chooses the time base for fo (kept below 5 Hz) and writes its time
// labels at y 454, smallFont, mainInk. Returns τ.
float chooseOscillatorTimeBase(App& app, float fo);

}  // namespace opamp::machinery
