// The Wien-bridge oscillator's worked example and its two plots: the
// oscillator frequency fo, the output voltage Ue of the Wien network at fo,
// the coupling factor k = Ue/Ua and the gain v = 1/k the amplifier needs;
// the Bode diagram of the network (10 Hz to 100 kHz) and the oscillogram of
// Ua and Ue. Everything is single precision, as the figures shown are.
#pragma once

#include <string>

#include "machinery/OscillatorValues.hpp"
#include "shell/App.hpp"

namespace opamp::circuits {

struct WienExample {
    float fo = 0;             // whole hertz, rounded down
    bool hasNetwork = false;  // false when fo rounds down to 0: no marker, network values or curves
    float ue = 0;             // volts peak to peak, at the unrounded fo
    float k = 0;
    float v = 0;
    float bodeScale = 6;  // pixels per volt of the amplitude curve
    int markerX = 0;
    // The texts as the page shows them.
    std::string r1, c1, r2, c2, ua;
    std::string foText;   // " 1.59kHz" or "###Hz"
    std::string formula;  // "2∙π∙√(10kΩ∙10nF∙10kΩ∙10nF)"
    std::string ueText;   // " 6.0Vss"
    std::string kText, vText;
};

// The Wien network at frequency f: the magnitudes of the parallel arm and
// of the whole network, whose ratio is Ue/Ua, and the phase of Ue against
// Ua in degrees.
struct WienResponse {
    float zp, zt;
    float phaseDegrees;
    [[nodiscard]] float ue(float ua) const { return zp * ua / zt; }
};
WienResponse wienResponse(const OscillatorValues& v, float f, float pi);

WienExample computeWienExample(const OscillatorValues& v, float ua, float pi);

// The example's value fields, numeric formula, fo result, fo marker, Ue
// beside the schematic and the two result lines. Returns the x after each
// text whose figures may grow past their place (0 for one not drawn).
struct WienTextEnds {
    int formula = 0, foResult = 0, ueBeside = 0, resultLine = 0, gainLine = 0;
};
WienTextEnds showWienExample(App& app, const WienExample& ex);

// The Bode diagram's frame: box, dotted grid, axis texts; the amplitude
// axis's top label "10" at 6 px/V, "20" at 3 px/V.
void drawBodeFrame(App& app, float bodeScale);
void drawWienBode(App& app, const OscillatorValues& v, float ua, const WienExample& ex);

// The oscillogram's frame (box, dotted grid, zero line, voltage labels, the
// time base with its labels chosen from fo) and its legend; returns τ.
float drawOscillogramFrame(App& app, float fo);
void drawOscillogramLegend(App& app);
void drawWienOscillogram(App& app, float ua, const WienExample& ex);

}  // namespace opamp::circuits
