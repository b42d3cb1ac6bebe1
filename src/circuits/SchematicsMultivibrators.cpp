// The astable multivibrator: Rk and C1 on the inverting input, the R1/R2
// divider from the output on the non-inverting one, and the sync input
// through C2; its two feedback variants for the duty-cycle page; and the
// monostable, the same circuit with input E and a clamping diode across C1.
#include <cmath>
#include <string_view>

#include "circuits/Schematics.hpp"
#include "circuits/Symbols.hpp"
#include "platform/TextKit.hpp"

namespace opamp::circuits {

namespace {

// The wiring both circuits share: Rk from the output node to the column of
// C1 (dx c1X), C1 down to the rail, C2 from the input terminal, the R1/R2
// divider and its tap on the non-inverting input, the supply pins.
void sharedWiring(App& app, std::string_view rkPath, float c1X, int railLeft, int railRight) {
    Platform& p = app.p;
    setCurrentColour(app, &Colours::mainInk);
    opAmp(app, OutputLead::standard);

    terminalAt(app, 191, 119);
    p.draw(rkPath);
    p.draw(wire({"D37NR15D57", kCapacitorDown, "D33"}));  // junction, C1, to the rail
    groundAt(app, c1X, 200);
    groundRail(app, railLeft, railRight);

    terminalAt(app, 25, 132);
    p.draw(wire({"BR3R15", kCapacitorRight, "R55"}));  // C2 to the non-inverting input
    junctionDot(app, c1X, 106);
    junctionDot(app, 161, 119);
    p.draw(wire({"L1D13", kResistorDown, "BD20D17", kResistorDown, "BD20D12"}));  // R1, R2
    junctionDot(app, 161, 160);
    junctionDot(app, 161, 200);
    junctionDot(app, c1X, 200);
    terminalAt(app, 191, 200);
    terminalAt(app, 25, 200);
    junctionDot(app, 92, 132);
    p.draw("L1D29R69");  // the non-inverting input to the divider tap
    shortSupplyPins(app);
}

void astableWiring(App& app) {
    sharedWiring(app, wire({"BL30U50L35", kResistorLeft, "BL20L35"}), 71, 43, 117);
}

constexpr TextStyle kName{&Colours::mainInk, fonts::textFont, 1};
constexpr TextStyle kArrowName{&Colours::voltageInk, fonts::boldFont, 1};
constexpr TextStyle kOutputName{&Colours::lightBlueInk, fonts::boldFont, 1};

constexpr TextBlock kAstableNames[] = {
    kName(13, 195, "0"),    kName(198, 114, "A"),  kName(198, 195, "0"),
    kName(3, 117, "Sync."), kName(75, 170, "C1"),  kName(109, 52, "Rk"),
    kName(38, 112, "C2"),   kName(140, 133, "R1"), kName(140, 170, "R2"),
};
constexpr NamedArrow kAstableArrows[] = {
    {58, 115, 195, kArrowName(33, 170, "Uc1")},
    {186, 123, 195, kOutputName(189, 160, "Ua")},
    {131, 163, 195, kArrowName(102, 170, "Uref")},
};

void astableLabels(App& app) {
    labelsAt(app, kAstableNames);
    shortSupplyLabels(app);
    voltageArrows(app, kAstableArrows);
}

// A negative trigger spike decaying back to its base line.
void negativeTriggerSketch(App& app) {
    setCurrentColour(app, &Colours::mainInk);
    movePenTo(app, 13, 140);
    setDrawColour(app, &Colours::magentaInk);
    app.p.draw("R10D15");
    const int magenta = app.colours.magentaInk;
    for (float t = 0; t <= 15; t += 0.2F)
        app.p.point(atX(app, 23 + t), atY(app, 140 + 15 * std::exp(-t / 2)), magenta);
}

// One period of the square wave each side of the output lead; "R10" then
// restores only dx 161..171 of the lead, so the later edges stay visible.
void outputSquareSketch(App& app) {
    movePenTo(app, 169, 119);
    setDrawColour(app, &Colours::lightBlueInk);
    app.p.draw("D40R8U80R8D40");
    movePenTo(app, 161, 119);
    setDrawColour(app, &Colours::mainInk);
    app.p.draw("R10");
}

void monostableWiring(App& app) {
    Platform& p = app.p;
    sharedWiring(app, wire({"BL30U50L31", kResistorLeft, "BL20L31"}), 79, 50, 109);

    // The clamping diode D1 across C1, cathode towards C1.
    movePenTo(app, 79, 106);
    p.draw("L21D94");
    p.draw(wire({"BU31", kDiodeUp}));
    junctionDot(app, 58, 200);
}

constexpr TextBlock kMonostableNames[] = {
    kName(13, 195, "0"),   kName(198, 114, "A"),  kName(198, 195, "0"), kName(13, 127, "E"),
    kName(85, 170, "C1"),  kName(42, 149, "D1"),  kName(112, 52, "Rk"), kName(38, 112, "C2"),
    kName(139, 133, "R1"), kName(139, 170, "R2"),
};
constexpr NamedArrow kMonostableArrows[] = {
    {68, 115, 195, kArrowName(42, 173, "Uc1")},
    {186, 123, 195, kOutputName(189, 160, "Ua")},
    {131, 163, 195, kArrowName(102, 170, "Uref")},
};

void monostableLabels(App& app) {
    labelsAt(app, kMonostableNames);
    shortSupplyLabels(app);
    voltageArrows(app, kMonostableArrows);
}

// A positive trigger spike decaying back to its base line.
void positiveTriggerSketch(App& app) {
    movePenTo(app, 13, 155);
    setDrawColour(app, &Colours::magentaInk);
    app.p.draw("R10U15");
    const int magenta = app.colours.magentaInk;
    for (float t = 0; t <= 15; t += 0.2F)
        app.p.point(atX(app, 23 + t), atY(app, 155 - 15 * std::exp(-t / 2)), magenta);
}

}  // namespace

void astableSchematic(App& app) {
    astableWiring(app);
    astableLabels(app);
    negativeTriggerSketch(app);
    outputSquareSketch(app);
}

void symmetricFeedbackPath(App& app) {
    setCurrentColour(app, &Colours::mainInk);
    terminalAt(app, 191, 119);
    app.p.draw(wire({"BL30U50L35", kResistorLeft, "BL20L35D20"}));
    labelAt(app, 109, 52, &Colours::mainInk, fonts::textFont, "Rk");
}

constexpr TextBlock kNetworkNames[] = {
    kName(62, 39, "Rk3"), kName(132, 39, "Rk1"), kName(132, 55, "Rk2"),
    kName(89, 21, "D1"),  kName(89, 73, "D2"),
};

void asymmetricFeedbackNetwork(App& app) {
    Platform& p = app.p;
    setCurrentColour(app, &Colours::mainInk);
    terminalAt(app, 191, 119);
    // Rk2 and into Rk3; Rk1 back to the output wire; to the wiper.
    p.draw(wire({"BL30U48L10", kResistorLeft, "BL20L41U9", kResistorUp, "BU20U9"}));
    p.draw(wire({"R41", kResistorRight, "BR20R10D50"}));
    p.draw("BL90U30R13");
    wiperArrow(app, 77, 51, 79, 55, 77, 52, 82, 54);
    movePenTo(app, 105, 32);
    p.draw(kDiodeLeft);                      // D1
    p.draw(wire({"BD37BR8", kDiodeRight}));  // D2
    junctionDot(app, 161, 71);

    labelsAt(app, kNetworkNames);
}

void monostableSchematic(App& app) {
    monostableWiring(app);
    monostableLabels(app);
    positiveTriggerSketch(app);
    outputSquareSketch(app);
}

}  // namespace opamp::circuits
