// The schematics of the comparator and the multivibrators. Each routine
// draws relative to the drawing origin (App::X0, App::Y0), which the caller
// sets just before; it changes nothing else but the current colour and the
// pen position.
#pragma once

#include "shell/App.hpp"

namespace opamp::circuits {

// Inverting comparator with the reference potentiometer Rref.
void comparatorSchematic(App& app);
// Symmetric astable multivibrator with sync input.
void astableSchematic(App& app);
// The Rk feedback path of the astable schematic alone (drawn after the
// area of the asymmetric network was cleared).
void symmetricFeedbackPath(App& app);
// Rk3 potentiometer with the D1/Rk1 and D2/Rk2 branches, drawn over the
// astable schematic once its Rk path was cleared.
void asymmetricFeedbackNetwork(App& app);
// Monostable multivibrator: input E and the clamping diode across C1.
void monostableSchematic(App& app);
// Bistable multivibrator: set input E1, reset input E2.
void bistableSchematic(App& app);
// Wien-bridge sine oscillator with diode amplitude limiting.
void wienBridgeSchematic(App& app);
// Twin-T sine oscillator with diode amplitude limiting.
void twinTSchematic(App& app);
// Active first-order low-pass: Re at the input, Rk parallel to Ck in the feedback.
void lowPassSchematic(App& app);
// Active first-order high-pass: Re and Ce in series at the input, Rk feedback.
void highPassSchematic(App& app);

}  // namespace opamp::circuits
