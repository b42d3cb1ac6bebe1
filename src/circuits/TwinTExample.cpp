#include "circuits/TwinTExample.hpp"

#include <cmath>

#include "circuits/WienExample.hpp"
#include "machinery/OscillatorValues.hpp"
#include "platform/Numbers.hpp"
#include "platform/TextKit.hpp"

namespace opamp::circuits {

TwinTExample computeTwinTExample(float r, float c, float ub, float pi) {
    TwinTExample ex;
    ex.r3 = r / 2;
    ex.c3 = 2 * c;
    ex.r = formatResistance(r);
    ex.c = formatCapacitance(c);
    ex.r3Text = formatResistance(ex.r3);
    ex.c3Text = formatCapacitance(ex.c3);
    ex.ub = formatNumber("##.#V", ub);
    ex.fo = intPart(1 / (2 * pi * r * c));
    ex.foText =
        ex.fo >= 1000 ? formatNumber("###.##kHz", ex.fo / 1000) : formatNumber(" ###Hz", ex.fo);
    ex.formula = "2∙π∙" + ex.r + "∙" + ex.c;
    return ex;
}

TwinTTextEnds showTwinTExample(App& app, const TwinTExample& ex) {
    const Colours& c = app.colours;
    const auto field = [&](int y, int x, const std::string& text) {
        return app.drawText(y, x, c.accentInk, fonts::smallFont, 0, text);
    };
    TwinTTextEnds ends;
    ends.r1Field = field(337, 70, ex.r);
    field(337, 132, ex.c);
    field(337, 200, ex.r);
    field(337, 270, ex.c);
    field(337, 352, "±" + ex.ub);
    field(351, 200, ex.r3Text);
    ends.c3Field = field(351, 270, ex.c3Text);
    ends.formula = app.drawText(389, 160, c.mainInk, fonts::smallFont, 1, ex.formula);
    ends.foResult = app.drawText(383, 265, c.mainInk, fonts::smallFont, 1, "=" + ex.foText);
    return ends;
}

void drawTwinTFrames(App& app, float fo) {
    // No Ue is computed here: the amplitude axis keeps its 6 px/V scale.
    drawBodeFrame(app, 6);
    drawOscillogramFrame(app, fo);
    drawOscillogramLegend(app);
}

}  // namespace opamp::circuits
