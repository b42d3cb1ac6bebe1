// The measuring circuits of the transfer-characteristics page: the
// inverting and the non-inverting amplifier (each drawn over a measuring
// op-amp) and the oscilloscope in X-Y operation wired to both.
#pragma once

#include "shell/App.hpp"

namespace opamp::basics {

// Drawn at the origin (387, 22), over a measuring op-amp.
void invertingPart(App& app);
// Drawn at the origin (387, 165), over a measuring op-amp.
void nonInvertingPart(App& app);
// Drawn at the origin (590, 176).
void oscilloscope(App& app);

}  // namespace opamp::basics
