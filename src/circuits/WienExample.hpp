// The Wien-bridge oscillator's worked example and its two plots: the
// oscillator frequency fo, the output voltage Ue of the Wien network at fo,
// the coupling factor k = Ue/Ua and the gain v = 1/k the amplifier needs;
// the Bode diagram of the network (10 Hz to 100 kHz) and the oscillogram of
// Ua and Ue. Everything is single precision, as the figures shown are.
#pragma once

#include <string>

#include "machinery/OscillatorValues.hpp"
#include "machinery/ValueFields.hpp"
#include "shell/App.hpp"

namespace opamp::circuits {

using machinery::OscillatorValues;

// The example's value texts: the four parts (the dialog's fields too), the
// numeric formula, the fo result, Ue beside the schematic and the two
// result lines. The texts whose figures may grow past their boxes take the
// boxes with them, up to the double rule (Ue: the screen's edge).
namespace wienField {
enum : int { r1, c1, r2, c2, formula, foResult, ueBeside, resultLine, gainLine };
}
// clang-format off
inline constexpr machinery::ValueField kWienFields[] = {
    {.id = wienField::r1, .x = 70, .y = 337, .erase = {70, 337, 110, 348}, .ink = &Colours::accentInk,
     .font = fonts::smallFont},
    {.id = wienField::c1, .x = 137, .y = 337, .erase = {137, 337, 177, 348}, .ink = &Colours::accentInk,
     .font = fonts::smallFont},
    {.id = wienField::r2, .x = 212, .y = 337, .erase = {212, 337, 252, 348}, .ink = &Colours::accentInk,
     .font = fonts::smallFont},
    {.id = wienField::c2, .x = 280, .y = 337, .erase = {280, 337, 320, 348}, .ink = &Colours::accentInk,
     .font = fonts::smallFont},
    // The erase takes the fraction bar's row too, which follows the formula.
    {.id = wienField::formula, .x = 77, .y = 397, .erase = {97, 394, 280, 407}, .font = fonts::smallFont,
     .spacing = 1, .reach = 417},
    {.id = wienField::foResult, .x = 265, .y = 391, .erase = {265, 391, 330, 401}, .prefix = "= ",
     .font = fonts::smallFont, .spacing = 1, .reach = 417},
    {.id = wienField::ueBeside, .x = 552, .y = 170, .erase = {552, 170, 600, 180},
     .ink = &Colours::voltageInk, .prefix = "=", .reach = 638},
    {.id = wienField::resultLine, .x = 246, .y = 430, .erase = {246, 430, 400, 440}, .font = fonts::smallFont,
     .reach = 417},
    {.id = wienField::gainLine, .x = 300, .y = 441, .erase = {300, 441, 380, 450}, .prefix = "1/",
     .font = fonts::smallFont, .reach = 417},
};
// clang-format on
static_assert(machinery::idsInOrder(kWienFields));
inline constexpr machinery::OscillatorDialogFields kWienDialogFields{wienField::r1, wienField::c1,
                                                                     wienField::r2, wienField::c2};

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

// The example's fields (kWienFields), Ua, the fraction of the formula and
// the fo marker.
void showWienExample(App& app, machinery::ValueFields& fields, const WienExample& ex);

// Where the numeric formula's parts stand, from the x after its
// denominator: the fraction bar reaches over the whole denominator, and
// the result "= fo" follows the bar, so that a long denominator never runs
// into it.
struct FractionLayout {
    int barEnd, resultX;
};
FractionLayout numericFractionLayout(int denominatorEnd);

// The fo marker's label over the Bode diagram, 12 pixels left of the
// marker, kept between the diagram's left and right edges.
int foLabelX(int markerX, int labelWidth);
// Whether the marker line falls inside the diagram (10 Hz to 100 kHz).
bool markerInsideDiagram(int markerX);

// The Bode diagram's box (434,252)-(614,312) with its dotted grid: a line
// every 45 pixels (a decade) and every 6 pixels. The filter pages draw
// theirs in it too.
void drawBodeGrid(App& app);
// The Bode diagram's frame: the grid and the axis texts; the amplitude
// axis's top label "10" at 6 px/V, "20" at 3 px/V.
void drawBodeFrame(App& app, float bodeScale);
void drawWienBode(App& app, const OscillatorValues& v, float ua, const WienExample& ex);

// The oscillogram's box (434,331)-(614,451) with its dotted grid, the zero
// line at y 391 and the voltage labels, 4 pixels per volt: ±15 V at its
// top and bottom edges.
void drawOscillogramGrid(App& app);
// The oscillogram's frame (the grid, and the time base with its labels
// chosen from fo) and its legend; returns τ.
float drawOscillogramFrame(App& app, float fo);
void drawOscillogramLegend(App& app);
void drawWienOscillogram(App& app, float ua, const WienExample& ex);

}  // namespace opamp::circuits
