#include "machinery/Steps.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace opamp::machinery {

namespace {

constexpr StepBand kResistorBands[] = {{10e3F, 100.0F}, {100e3F, 1e3F}, {kUnlimited, 10e3F}};
constexpr StepBand kDividerBands[] = {
    {10e3F, 100.0F}, {100e3F, 1e3F}, {1e6F, 10e3F}, {kUnlimited, 100e3F}};
constexpr StepBand kDutyDividerBands[] = {{100e3F, 1e3F}, {kUnlimited, 10e3F}};
// 99 nF itself still steps by 1 nF.
constexpr StepBand kCapacitorBands[] = {
    {10e-9F, 0.1e-9F}, {99e-9F, 1e-9F, true}, {1e-6F, 10e-9F}, {10e-6F, 0.1e-6F}, {100e-6F, 1e-6F},
};
constexpr StepBand kTriggerFrequencyBands[] = {
    {1.0F, kKeepStep}, {200.0F, 1.0F}, {500.0F, 5.0F},       {2e3F, 10.0F},
    {5e3F, 20.0F},     {10e3F, 50.0F}, {kUnlimited, 100.0F},
};

// A value as the decimal number it stands for, in the seven digits a
// float holds (0.1 nF, not the float nearest to it), so that ten steps of
// 1 nF from 90 nF give the float nearest 100 nF, and a typed 56.3 kΩ
// steps to 57.3 kΩ.
double decimalOf(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return std::strtod(text, nullptr);
}

}  // namespace

const StepTable kResistorSteps{kResistorBands};
const StepTable kDividerSteps{kDividerBands};
const StepTable kDutyDividerSteps{kDutyDividerBands};
const StepTable kCapacitorSteps{kCapacitorBands, 1e-6F};
const StepTable kTriggerFrequencySteps{kTriggerFrequencyBands};

float stepOf(const StepTable& table, float value, float remembered) {
    float step = kKeepStep;
    for (const StepBand& band : table.bands) {
        if (value < band.below || (band.belowIncluded && value == band.below)) {
            step = band.step;
            break;
        }
    }
    if (step != kKeepStep) return step;
    return remembered != 0 ? remembered : table.noneRemembered;
}

float stepped(float value, float step, int direction, const StepLimits& limits) {
    if (!(step > 0) || !std::isfinite(value)) return value;
    const auto next = static_cast<float>(decimalOf(value) + direction * decimalOf(step));
    if (next > limits.largest) return value;
    if (limits.smallest > 0) return std::max(next, limits.smallest);
    return next > 0 ? next : std::min(value, step);
}

}  // namespace opamp::machinery
