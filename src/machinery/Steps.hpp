// The step keys of every value page: how large one step of a value is (a
// table of bands by the value's decade), where a step lands (the one grid
// rule), and what the ends of a value's range do to a step.
#pragma once

#include <limits>
#include <span>

namespace opamp::machinery {

// One band of a step table: the values below `below` (up to and including
// it when `belowIncluded`) step by `step`. A step of kKeepStep keeps the
// step remembered from before.
inline constexpr float kKeepStep = 0;
struct StepBand {
    float below;
    float step;
    bool belowIncluded = false;
};

// The bands lowest first. A value past the last band, or not a number, keeps
// its remembered step; where none was remembered yet (0), it takes
// `noneRemembered`.
struct StepTable {
    std::span<const StepBand> bands;
    float noneRemembered = 0;
};

// The step of `value`; `remembered` is the step the value had before.
float stepOf(const StepTable& table, float value, float remembered);

inline constexpr float kUnlimited = std::numeric_limits<float>::infinity();

// What the ends of a value's range do to a step key.
struct StepLimits {
    // A step past it is not taken: the value stays.
    float largest = kUnlimited;
    // A step below it lands on it (capacitors); 0: a step down to nothing or
    // below stops at one step, or leaves a value that is smaller than one
    // step where it is (resistors, frequencies).
    float smallest = 0;
};

// One press of a step key: `value` moved by `direction` (+1 up, -1 down)
// steps from where it stands (a typed 56.3 kΩ goes to 57.3 kΩ), reckoned
// with the decimal numbers value and step stand for, so that stepping
// reaches the decade values exactly and piles up no rounding errors; then
// the limits. A step that is not positive leaves the value as it is.
float stepped(float value, float step, int direction, const StepLimits& limits);

// The tables of the pages. Resistors: Rk of the multivibrators and every
// resistor of the oscillator pages; R1 and R2 of the multivibrators (100 kΩ
// from 1 MΩ); R1 and R2 of the variable-duty astable.
extern const StepTable kResistorSteps;
extern const StepTable kDividerSteps;
extern const StepTable kDutyDividerSteps;
// Capacitors, 0.1 nF to 1 µF steps up to 100 µF; above, the remembered
// step, or 1 µF (the last band's) for a value typed this large before any
// step was computed.
extern const StepTable kCapacitorSteps;
// The monostable's trigger frequency, 1 Hz to 100 Hz steps; below 1 Hz the
// remembered step stays.
extern const StepTable kTriggerFrequencySteps;

}  // namespace opamp::machinery
