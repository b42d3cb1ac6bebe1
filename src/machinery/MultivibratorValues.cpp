/*
 * Moves one multivibrator value by its own step, within its limits.
 */
#include "machinery/MultivibratorValues.hpp"

namespace opamp::machinery {

void StepValues::computeStepSizes() {
    rkStep = stepOf(kResistorSteps, rkValue, rkStep);
    c1Step = stepOf(kCapacitorSteps, c1Value, c1Step);
    r1Step = stepOf(*dividerSteps, r1Value, r1Step);
    r2Step = stepOf(*dividerSteps, r2Value, r2Step);
}

void StepValues::step(float& value, const float& stepSize, int direction,
                      const StepLimits& limits) {
    // `stepSize` refers to one of the fields refreshed here; passed by value it would still hold
    // the old step.
    computeStepSizes();
    value = stepped(value, stepSize, direction, limits);
}

}  // namespace opamp::machinery
