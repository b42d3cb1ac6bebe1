/*
 * Draws directly through the App it is given and keeps no state here; the oscillogram's scale
 * lives in the caller's P, passed by reference.
 */
#include "circuits/MultivibratorParts.hpp"

#include <string>

#include "machinery/TwoPanelScope.hpp"

namespace opamp::circuits {

void drawLineTable(App& app, std::span<const LineAt> lines, int colour) {
    for (const LineAt& l : lines) app.p.line(l.x1, l.y1, l.x2, l.y2, colour);
}

void formulaBox(App& app, Box box, int seedX, int seedY) {
    const Colours& c = app.colours;
    app.p.box(box.x1, box.y1, box.x2, box.y2, c.greyInk);
    // The fill stops at greyInk, so the outline must be closed first and the seed must lie inside
    // it.
    app.p.paint(seedX, seedY, c.highlightFill, c.greyInk);
}

void supplyValues(App& app, int plusY, int minusY) {
    const Colours& c = app.colours;
    app.p.fillBox(542, plusY, 562, plusY + 8, c.paper);
    app.drawText(plusY, 542, c.voltageInk, fonts::smallFont, 1, "+15V");
    app.p.fillBox(542, minusY, 562, minusY + 8, c.paper);
    app.drawText(minusY, 542, c.voltageInk, fonts::smallFont, 1, "-15V");
}

void astableOscillogram(App& app, float& P, float f, float T, float t1, float t2, float r1,
                        float r2, std::string_view fastWarning) {
    using namespace machinery;
    drawTwoPanelScope(app, 230);
    chooseTimeBaseByFrequency(app, P, f, T, 230);
    // P must be settled first: P / T turns seconds into pixels, so at P = 200 a t1 of T/4 spans 50
    // pixels. Equal r1 and r2 put the switching level at 30.
    plotAstableWaveforms(app, P, t1 * P / T, t2 * P / T, uRefPixels(r1, r2));
    const int warning = app.colours.warningInk;
    // Exactly 100 kHz warns, exactly 10 Hz does not; both texts can share one position because the
    // conditions exclude each other.
    if (f >= 100e3F) app.drawText(300, 460, warning, fonts::textFont, 0, fastWarning);
    if (f < 10.0F) {
        app.drawText(300, 460, warning, fonts::textFont, 0, "Impulsdarstellung nur bis 10Hz !");
    }
}

}  // namespace opamp::circuits
