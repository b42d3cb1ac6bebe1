// The values the step keys of the multivibrator pages act on: Rk, C1, R1
// and R2 with their step sizes (machinery/Steps.hpp holds the tables).
#pragma once

#include "machinery/Entries.hpp"
#include "machinery/Steps.hpp"

namespace opamp::machinery {

// Resistors step down to one step and up to 999 MΩ; C1 never goes below
// 0.1 nF nor above 999 µF, the largest values the dialog takes and the
// formats show; the monostable's trigger frequency steps as a resistor does.
inline constexpr float kSmallestCapacitor = 0.1e-9F;
inline constexpr StepLimits kMultivibratorResistorLimits{.largest =
                                                             kMultivibratorResistors.largest};
inline constexpr StepLimits kMultivibratorCapacitorLimits{
    .largest = kMultivibratorCapacitors.largest, .smallest = kSmallestCapacitor};

// Every key steps by the step of the decade its value has just before the
// press, so that presses arriving together before one redraw end where
// single ones do.
struct StepValues {
    float rkValue, c1Value, r1Value, r2Value;
    const StepTable* dividerSteps = &kDividerSteps;  // R1 and R2
    float rkStep = 0, c1Step = 0, r1Step = 0, r2Step = 0;

    void computeStepSizes();
    void rkUp() { step(rkValue, rkStep, +1, kMultivibratorResistorLimits); }
    void rkDown() { step(rkValue, rkStep, -1, kMultivibratorResistorLimits); }
    void c1Up() { step(c1Value, c1Step, +1, kMultivibratorCapacitorLimits); }
    void c1Down() { step(c1Value, c1Step, -1, kMultivibratorCapacitorLimits); }
    void r1Up() { step(r1Value, r1Step, +1, kMultivibratorResistorLimits); }
    void r1Down() { step(r1Value, r1Step, -1, kMultivibratorResistorLimits); }
    void r2Up() { step(r2Value, r2Step, +1, kMultivibratorResistorLimits); }
    void r2Down() { step(r2Value, r2Step, -1, kMultivibratorResistorLimits); }

private:
    void step(float& value, const float& stepSize, int direction, const StepLimits& limits);
};

}  // namespace opamp::machinery
