// The inverting comparator: E1 through Re1 to the inverting input, the
// reference picked off the potentiometer Rref between the supply pins and
// fed through Re2 to the non-inverting input.
#include <cmath>

#include "circuits/Schematics.hpp"
#include "circuits/Symbols.hpp"
#include "platform/TextKit.hpp"

namespace opamp::circuits {

namespace {

void wiring(App& app) {
    Platform& p = app.p;
    setCurrentColour(app, &Colours::mainInk);
    opAmp(app, OutputLead::comparator);

    terminalAt(app, 191, 119, 2);
    terminalAt(app, 6, 106, 2);
    p.draw(wire({"BR2R54", kResistorRight, "BR20R7"}));      // E1, Re1, inverting input
    p.draw(wire({"BD26L7", kResistorLeft, "BL20L38BR75"}));  // Re2 and the wiper wire
    p.draw(wire({"BD68", kGround}));                         // ground at (99, 200)
    groundRail(app, 88, 90);
    longSupplyPins(app);
    wiperArrow(app, 27, 131, 33, 133, 32, 130, 33, 134);
    junctionDot(app, 99, 200, 1);
    terminalAt(app, 191, 200, 2);
    terminalAt(app, 8, 200, 2);

    // The reference potentiometer between the supply pins.
    setDrawColour(app, &Colours::brownInk);
    junctionDot(app, 127, 72, 1, true);
    p.draw(wire({"L109D40", kLongResistorDown}));
    junctionDot(app, 127, 166, 1, true);
    p.draw("L109U14");
    setDrawColour(app, &Colours::mainInk);
}

constexpr TextStyle kName{&Colours::mainInk, fonts::textFont, 1};
constexpr TextStyle kValue{&Colours::mainInk, fonts::smallFont, 1};
constexpr TextStyle kReference{&Colours::brownInk, fonts::smallFont, 1};

constexpr TextBlock kNames[] = {
    kName(-1, 91, "E1"),
    kName(36, 120, "E2"),
    {-1, 195, &Colours::mainInk, fonts::textFont, 5, "0"},
    kName(196, 114, "A"),
    kName(196, 195, "0"),
    kName(62, 140, "Re2"),
    kName(62, 88, "Re1"),
};
constexpr TextBlock kValues[] = {
    kValue(64, 103, "10k"),
    kValue(64, 129, "10k"),
    kReference(25, 139, "Rref"),
    kReference(25, 148, "10k"),
};
constexpr NamedArrow kArrows[] = {
    {49, 135, 195, {24, 170, &Colours::brownInk, fonts::textFont, 1, "Uref"}},
    {57, 110, 195, {61, 170, &Colours::lightGreenInk, fonts::textFont, 1, "Ue"}},
    {186, 123, 195, {189, 160, &Colours::lightBlueInk, fonts::textFont, 1, "Ua"}},
};

void labels(App& app) {
    labelsAt(app, kNames);
    longSupplyLabels(app);
    labelsAt(app, kValues);
    voltageArrows(app, kArrows);
}

// The input sine on the E1 wire, the output square wave right of the
// op-amp (a one-column gap where the sine passes 39..41) and the sine again
// over it; then the output lead is drawn anew over the sketch.
void signalSketch(App& app) {
    Platform& p = app.p;
    setCurrentColour(app, &Colours::mainInk);
    const int green = app.colours.lightGreenInk;
    const int blue = app.colours.lightBlueInk;
    const auto sine = [&](float t) { return 60.0F * std::sin(8.0F * app.piValue * t / 72.0F); };
    for (float t = 0; t <= 27; t += 0.04F) {
        const float v = sine(t);
        p.point(atX(app, 28 + t), atY(app, 106 - v / 6), green);
        const int x = atX(app, 152 + t);
        if (v > 41) p.line(x, atY(app, 119), x, atY(app, 159), blue);
        if (v < 39) p.line(x, atY(app, 119), x, atY(app, 79), blue);
    }
    for (float t = 0; t <= 27; t += 0.04F)
        p.point(atX(app, 152 + t), atY(app, 119 - sine(t) / 6), green);
    movePenTo(app, 191, 119);
    p.draw("C=BL2L40", {app.colours.mainInk});
}

}  // namespace

void comparatorSchematic(App& app) {
    wiring(app);
    labels(app);
    signalSketch(app);
}

}  // namespace opamp::circuits
