// The oscilloscope of the multivibrator pages: two stacked panels in the
// right column, the capacitor voltage Uc1 above and the output voltage Ua
// below, at 4 pixels per volt; the time base chosen by band from the
// frequency or from the pulse time; and the astable waveforms.
#pragma once

#include <span>

#include "machinery/TimeBase.hpp"
#include "shell/App.hpp"

namespace opamp::machinery {

// The time bases here scale in pixels per second (K); their labels stand
// under the zero lines.

// The band of a frequency (10 Hz up to 100 kHz), or none.
const TimeBand* bandByFrequency(float hertz);
// The band of a pulse time (20 µs up to 100 ms), or none. Its labels are
// those of the frequency band with the same scale factor.
const TimeBand* bandByPulseTime(float seconds);

// Clears (436,230)-(638,462) and draws both empty panels, the upper one
// from row y0, with grids and voltage labels.
void drawTwoPanelScope(App& app, int y0);

// Sets P = K * T (K the band's scale) for the band of f (or of tm) and draws the band's labels
// at rows labelBase + 47 and labelBase + 162. Outside every band P keeps
// its value and no label is drawn; the result says whether a band applied.
bool chooseTimeBaseByFrequency(App& app, float& P, float f, float T, int labelBase);
bool chooseTimeBaseByPulseTime(App& app, float& P, float tm, float T, int labelBase);

// The capacitor voltage of an RC charge along a ramp: it starts at `from`,
// heads for `target` and passes `to` at s = 1; `s` is the part of the ramp
// gone by (0 to 1). Any unit, as long as all three share it.
float rcCurve(float from, float to, float target, float s);

// The ramp of an RC charge drawn column by column in `colour` on the upper
// panel whose zero row is `zeroRow`, voltages in pixels: from x0 (voltage
// `from`) towards x0 + width (voltage `to`), heading for `target`, up to
// xEnd. A voltage beyond the panel's ±11 V is drawn at its edge.
void drawRcRamp(App& app, int colour, int zeroRow, float x0, float width, float xEnd, float from,
                float to, float target);

// Uc1 and Ua of an astable whose rising ramp is w1 and falling ramp w2
// pixels wide (w1 + w2 = P), switching at uRefPixels = 4 * Uref. The
// capacitor charges towards the output level, so its ramps are pieces of
// e-curves between -Uref and +Uref; the last ramp is cut at x 636.
void plotAstableWaveforms(App& app, float P, float w1, float w2, float uRefPixels);

}  // namespace opamp::machinery
