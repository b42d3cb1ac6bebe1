// The bistable multivibrator: E1 through Re1 to the non-inverting input,
// which Rk feeds back from the output; E2 through Re2 to the inverting
// input, which Rq ties to ground. The crossing wires carry no dot and are
// not connected.
#include "circuits/Schematics.hpp"
#include "circuits/Symbols.hpp"
#include "platform/TextKit.hpp"

namespace opamp::circuits {

namespace {

void wiring(App& app) {
    Platform& p = app.p;
    setCurrentColour(app, &Colours::mainInk);
    opAmp(app, OutputLead::bistable);

    terminalAt(app, 193, 119);
    p.draw(wire({"BL32U50L25", kResistorLeft, "BL20L25"}));      // Rk
    p.draw(wire({"D37ND26L30", kResistorLeft, "BL20L19BR57"}));  // Rk wire down, Re2
    p.draw(wire({"D26L18", kResistorLeft, "BL20L19BR57NR10"}));  // Re1
    p.draw(wire({"D24", kResistorDown, "BD20D24"}));             // Rq to the rail
    groundAt(app, 79, 200);
    groundRail(app, 57, 111);

    terminalAt(app, 19, 106);
    terminalAt(app, 19, 132);
    junctionDot(app, 79, 106);
    junctionDot(app, 91, 132);
    junctionDot(app, 161, 119);
    junctionDot(app, 79, 200);
    terminalAt(app, 193, 200);
    terminalAt(app, 19, 200);
    shortSupplyPins(app);
}

constexpr TextStyle kName{&Colours::mainInk, fonts::textFont, 1};
constexpr TextStyle kValue{&Colours::mainInk, fonts::smallFont, 1};

constexpr TextBlock kNames[] = {
    kName(199, 114, "A"),  kName(200, 195, "0"), kName(1, 100, "E2"),
    kName(1, 127, "E1"),   kName(6, 195, "0"),   kName(89, 156, "Rq"),
    kName(42, 140, "Re1"), kName(42, 88, "Re2"), kName(109, 52, "Rk"),
};
constexpr TextBlock kValues[] = {
    kValue(44, 103, "10k"),
    kValue(44, 129, "10k"),
    kValue(129, 54, "100k"),
    kValue(89, 170, "100k"),
};
constexpr NamedArrow kArrows[] = {
    {27, 135, 195, {3, 170, &Colours::lightGreenInk, fonts::boldFont, 1, "Ue1"}},
    {35, 110, 195, {40, 170, &Colours::brownInk, fonts::boldFont, 1, "Ue2"}},
    {183, 123, 195, {187, 160, &Colours::lightBlueInk, fonts::boldFont, 1, "Ua"}},
};

void labels(App& app) {
    labelsAt(app, kNames);
    shortSupplyLabels(app);
    labelsAt(app, kValues);
    voltageArrows(app, kArrows);
}

// Two reset pulses above E2, two set pulses above E1 (each 8 pixels before
// a reset pulse) and the output, high from each set to the next reset.
void signalSketches(App& app) {
    movePenTo(app, -2, 98);
    setDrawColour(app, &Colours::brownInk);
    app.p.draw("R10U13R2D13R20U13R2D13R3");
    movePenTo(app, -2, 125);
    setDrawColour(app, &Colours::lightGreenInk);
    app.p.draw("R2U13R2D13R20U13R2D13R10");
    movePenTo(app, 150, 159);
    setDrawColour(app, &Colours::lightBlueInk);
    app.p.draw("R7U80R8D80R14U80R8D80R7");
}

}  // namespace

void bistableSchematic(App& app) {
    wiring(app);
    labels(app);
    signalSketches(app);
}

}  // namespace opamp::circuits
