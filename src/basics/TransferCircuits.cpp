#include "basics/TransferCircuits.hpp"

#include "basics/MeasuringOpAmp.hpp"
#include "basics/Placing.hpp"
#include "platform/TextKit.hpp"

namespace opamp::basics {
namespace {

using fonts::boldFont;
using fonts::smallFont;
using fonts::textFont;

constexpr auto mainInk = &Colours::mainInk;
constexpr auto accentInk = &Colours::accentInk;

// The key cap that names a circuit, filled with selectFill, and its digit
// (given as an offset from the origin).
void selectionMark(App& app, float capDy, TextBlock digit) {
    const Colours& c = app.colours;
    labelAt(app, 172, capDy, mainInk, boldFont, "\x12");
    app.p.paint(atX(app, 177), atY(app, capDy + 2), c.selectFill, app.text.lastInk());
    labelAt(app, static_cast<float>(digit.x), static_cast<float>(digit.y), digit.colour, digit.font,
            digit.text, digit.spacing);
}

}  // namespace

// Origin (387, 22): EN through 10k to the inverting input, 100k feedback.
void invertingPart(App& app) {
    Platform& p = app.p;
    const Colours& c = app.colours;
    openLoopInput(app);
    p.draw("C=", {c.mainInk});
    junctionDot(app, 64, 60, 1, basics::kPenBack);
    p.draw(wire({"U30R25", kResistorRight, "BR20R25D43"}));
    junctionDot(app, 134, 73, 1, basics::kPenBack);
    labelAt(app, 88, 17, mainInk, smallFont, "100kΩ", 0);

    selectionMark(app, 28, {176, 30, &Colours::lightBlueInk, smallFont, 0, "1"});
    labelAt(app, 176, 43, accentInk, textFont, "invertierender", 0);
    labelAt(app, 192, 55, accentInk, textFont, "Betrieb", 0);
}

// Origin (387, 165): EP straight to the non-inverting input, 100k feedback
// and 10k to ground at the inverting input.
void nonInvertingPart(App& app) {
    Platform& p = app.p;
    const Colours& c = app.colours;
    p.colour(c.mainInk);
    junctionDot(app, 64, 134, 1, basics::kPenBack);
    p.draw("C=", {c.mainInk});
    p.draw(wire({"U14", kResistorUp, "BU20U14"}));
    circleAt(app, 15, 86, 2);
    p.draw("BR2R65");
    junctionDot(app, 64, 60, 1, basics::kPenBack);
    p.draw(wire({"ND26U30R25", kResistorRight, "BR20R25D43"}));
    junctionDot(app, 134, 73, 1, basics::kPenBack);
    labelAt(app, 88, 17, mainInk, smallFont, "100kΩ", 0);
    labelAt(app, 73, 107, mainInk, smallFont, "10kΩ", 0);
    labelAt(app, 10, 73, mainInk, textFont, "EP");
    voltageArrow(app, 20, 88, 132);
    labelAt(app, 23, 104, &Colours::voltageInk, textFont, "UeP", 0);

    selectionMark(app, 78, {175, 80, &Colours::lightBlueInk, smallFont, 1, "2"});
    labelAt(app, 196, 93, accentInk, textFont, "nicht", 0);
    labelAt(app, 176, 105, accentInk, textFont, "invertierender", 0);
    labelAt(app, 192, 117, accentInk, textFont, "Betrieb", 0);
}

// Origin (590, 176): the tube with its plates, the X and Y inputs, and the
// input E wired to EN and EP.
void oscilloscope(App& app) {
    Platform& p = app.p;
    const Colours& c = app.colours;
    p.colour(c.mainInk);
    p.draw("C=", {c.mainInk});
    circleAt(app, 0, 0, 27);
    p.draw("BR16U13R2D26L2U26R1D26U13R24");
    p.draw("D8R1U16R1D16R1U16L3D8");
    p.draw("BL41BD16R13D2L26U2R26D1L26R13D24");
    p.draw("R8D1L16D1R16D1L16U3R8");
    p.draw("BU41BL16U13L2D26R2U26L1D26U13L24");
    p.draw("BR41BU16L13U2R26D2L26U1R26L13U24");
    circleAt(app, -218, 0, 2);
    circleAt(app, -43, 0, 2);
    p.draw("BL2L170");
    junctionDot(app, -205, 0, 1, basics::kPenBack);
    p.draw("C=U94R15BL15BD94D75R15", {c.accentInk});
    // The Y wire to the switch keeps the draw colour of the input wiring.
    circleAt(app, 0, -43, 2);
    p.draw("BL2L25");
    labelAt(app, -220, -15, mainInk, textFont, "E", 0);
    labelAt(app, 5, -50, mainInk, textFont, "Y");
    labelAt(app, -53, -12, mainInk, textFont, "X");
}

}  // namespace opamp::basics
