#include "basics/MeasuringOpAmp.hpp"

#include "basics/Placing.hpp"
#include "platform/TextKit.hpp"

namespace opamp::basics {

void measuringOpAmp(App& app) {
    Platform& p = app.p;
    const int ink = app.colours.mainInk;
    p.colour(ink);

    // The triangle, ending with the pen at its tip (117, 73).
    lineAt(app, 77, 48, 117, 73, ink);
    lineAt(app, 77, 48, 77, 98, ink);
    lineAt(app, 77, 98, 117, 73, ink);
    // Output lead, the two input leads, then the plus and minus signs.
    p.draw("C=NR36BL41BU13NL10BD26NL12", {ink});
    p.draw("BR9L3NU3ND3L3BU26NR6");

    circleAt(app, 156, 73, 2);

    junctionDot(app, 97, 134);
    p.draw("NL80NR56");
    p.draw("D10L8D1R16D1L16D1R16U3L8U10");
    circleAt(app, 156, 134, 2);
    circleAt(app, 15, 134, 2);

    circleAt(app, 97, 46, 2);
    p.draw("BD2D13");
    circleAt(app, 97, 100, 2);
    p.draw("BU2U13");

    constexpr auto voltageInk = &Colours::voltageInk;
    labelAt(app, 88, 43, voltageInk, fonts::smallFont, 1, "+");
    labelAt(app, 88, 97, voltageInk, fonts::smallFont, 1, "-");
    labelAt(app, kSupplyLabelDx, kPositiveSupplyLabelDy, voltageInk, fonts::smallFont, 1, "15.0V");
    labelAt(app, kSupplyLabelDx, kNegativeSupplyLabelDy, voltageInk, fonts::smallFont, 1, "15.0V");
    labelAt(app, 162, 66, &Colours::mainInk, fonts::textFont, 1, "A");
    labelAt(app, 162, 127, &Colours::mainInk, fonts::textFont, 1, "0");

    voltageArrow(app, 148, 75, 132);
    labelAt(app, 152, 95, voltageInk, fonts::textFont, 0, "Ua");
}

void inputResistor(App& app) {
    circleAt(app, 15, 60, 2);
    app.p.draw("BR2R15D5R20U10L20D5BR20R20");
}

void openLoopInput(App& app) {
    app.p.colour(app.colours.mainInk);
    app.p.draw("C=", {app.colours.mainInk});
    inputResistor(app);
    junctionDot(app, 64, 134);
    app.p.draw("U47");
    labelAt(app, 10, 47, &Colours::mainInk, fonts::textFont, 1, "EN");
    labelAt(app, 33, 46, &Colours::mainInk, fonts::smallFont, 0, "10kΩ");
    voltageArrow(app, 20, 64, 132);
    labelAt(app, 24, 95, &Colours::voltageInk, fonts::textFont, 0, "UeN");
}

}  // namespace opamp::basics
