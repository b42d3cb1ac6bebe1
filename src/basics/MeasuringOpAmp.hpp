// The measuring op-amp: the open op-amp with its output, ground rail and
// supply pins, drawn at the drawing origin (X0, Y0). The measuring circuits
// of the characteristic-values and transfer-characteristics pages add their
// input parts to it.
#pragma once

#include "shell/App.hpp"

namespace opamp::basics {

void measuringOpAmp(App& app);

// The input EN (terminal at (15, 60)) through a 10k box to the inverting input.
void inputResistor(App& app);

// The open-loop input: EN through 10k to the inverting input, the
// non-inverting input on the ground rail, with EN, 10kΩ and the UeN arrow.
void openLoopInput(App& app);

// The screen points of its two supply labels ("15.0V" at the pins), for a
// page that writes the supply voltage there again.
inline constexpr float kSupplyLabelDx = 102.0F;
inline constexpr float kPositiveSupplyLabelDy = 43.0F;
inline constexpr float kNegativeSupplyLabelDy = 97.0F;

}  // namespace opamp::basics
