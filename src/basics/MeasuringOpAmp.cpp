/*
 * Draws the op-amp of the measuring circuits with its supply, output and ground terminals, and the
 * input wiring that goes with it. Everything is placed from the page's origin, so the caller sets
 * X0 and Y0 first. The pen strings go on from the circle or dot drawn just before them, which
 * fixes their order.
 */
#include "basics/MeasuringOpAmp.hpp"

#include "basics/Placing.hpp"
#include "platform/TextKit.hpp"

namespace opamp::basics {

void measuringOpAmp(App& app) {
    Platform& p = app.p;
    const int ink = app.colours.mainInk;
    p.colour(ink);

    opAmp(app, kMeasuringOpAmp);

    circleAt(app, 156, 73, 2);

    junctionDot(app, 97, 134, 1, basics::kPenBack);
    p.draw("NL80NR56");
    p.draw(kGround);
    circleAt(app, 156, 134, 2);
    circleAt(app, 15, 134, 2);

    circleAt(app, 97, 46, 2);
    p.draw("BD2D13");
    circleAt(app, 97, 100, 2);
    p.draw("BU2U13");

    constexpr auto voltageInk = &Colours::voltageInk;
    labelAt(app, 88, 43, voltageInk, fonts::smallFont, "+");
    labelAt(app, 88, 97, voltageInk, fonts::smallFont, "-");
    labelAt(app, kSupplyLabelDx, kPositiveSupplyLabelDy, voltageInk, fonts::smallFont, "15.0V");
    labelAt(app, kSupplyLabelDx, kNegativeSupplyLabelDy, voltageInk, fonts::smallFont, "15.0V");
    labelAt(app, 162, 66, &Colours::mainInk, fonts::textFont, "A");
    labelAt(app, 162, 127, &Colours::mainInk, fonts::textFont, "0");

    voltageArrow(app, 148, 75, 132);
    labelAt(app, 152, 95, voltageInk, fonts::textFont, "Ua", 0);
}

void inputResistor(App& app) {
    circleAt(app, 15, 60, 2);
    // The lead runs from the rim at x 17 to 32, the resistor to 52 and the second lead to 72.
    app.p.draw(wire({"BR2R15", kResistorRight, "BR20R20"}));
}

void openLoopInput(App& app) {
    app.p.colour(app.colours.mainInk);
    app.p.draw("C=", {app.colours.mainInk});
    inputResistor(app);
    // EP goes to ground: from the dot at y 134, U47 rises to y 87 at the lower input.
    junctionDot(app, 64, 134, 1, basics::kPenBack);
    app.p.draw("U47");
    labelAt(app, 10, 47, &Colours::mainInk, fonts::textFont, "EN");
    labelAt(app, 33, 46, &Colours::mainInk, fonts::smallFont, "10kΩ", 0);
    voltageArrow(app, 20, 64, 132);
    labelAt(app, 24, 95, &Colours::voltageInk, fonts::textFont, "UeN", 0);
}

}  // namespace opamp::basics
