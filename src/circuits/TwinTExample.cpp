/*
 * Works out the twin-T example and puts it on the page in separate steps. computeTwinTExample
 * draws nothing and returns the figures together with their finished texts; showTwinTExample
 * writes those texts, and drawTwinTFrames needs just fo, so the computation has to come first.
 */
#include "circuits/TwinTExample.hpp"

#include <cmath>

#include "circuits/WienExample.hpp"
#include "machinery/Formats.hpp"
#include "platform/Numbers.hpp"
#include "platform/TextKit.hpp"

namespace opamp::circuits {

TwinTExample computeTwinTExample(float r, float c, float ub, float pi) {
    TwinTExample ex;
    ex.r3 = r / 2;
    ex.c3 = 2 * c;
    using machinery::formatOrEmpty;
    ex.r = formatOrEmpty(machinery::kResistance, r);
    ex.c = formatOrEmpty(machinery::kCapacitance, c);
    ex.r3Text = formatOrEmpty(machinery::kResistance, ex.r3);
    ex.c3Text = formatOrEmpty(machinery::kCapacitance, ex.c3);
    ex.ub = formatNumber("##.#V", ub);
    const float foTrue = 1 / (2 * pi * r * c);
    // For 10 kΩ and 10 nF, 1/(2·π·0.0001 s) is 1591.5 Hz, so fo becomes 1591.
    ex.fo = intPart(foTrue);
    // Below 1 Hz, where the whole hertz are 0, the figure is fo itself.
    ex.foText = formatOrEmpty(machinery::kTwinTFrequency, ex.fo >= 1 ? ex.fo : foTrue);
    ex.formula = "2∙π∙" + ex.r + "∙" + ex.c;
    return ex;
}

void showTwinTExample(App& app, machinery::ValueFields& fields, const TwinTExample& ex) {
    fields.show(twinTField::r1, ex.r);
    fields.show(twinTField::c1, ex.c);
    // R2 and C2 repeat the texts of R1 and C1, since the example has a single R and C.
    fields.show(twinTField::r2, ex.r);
    fields.show(twinTField::c2, ex.c);
    // UB has no entry in kTwinTFields and is therefore drawn directly.
    app.drawText(337, 352, app.colours.accentInk, fonts::smallFont, 0, "±" + ex.ub);
    fields.show(twinTField::r3, ex.r3Text);
    fields.show(twinTField::c3, ex.c3Text);
    fields.show(twinTField::formula, ex.formula);
    fields.show(twinTField::foResult, ex.foText);
}

void drawTwinTFrames(App& app, float fo) {
    // No Ue is computed here: the amplitude axis keeps its 6 px/V scale.
    drawBodeFrame(app, 6);
    drawOscillogramFrame(app, fo);
    drawOscillogramLegend(app);
}

}  // namespace opamp::circuits
