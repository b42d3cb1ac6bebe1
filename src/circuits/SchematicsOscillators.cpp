// The two sine oscillators. Both share the op-amp (shifted 20 pixels to the
// right) with its negative feedback from the output through the adjustable
// resistor, the fixed resistor and the anti-parallel diodes to the inverting
// input, which a resistor ties to ground. The Wien-bridge oscillator feeds
// the output back through its Wien network (C1 in series with R1, C2 in
// parallel with R2) to the non-inverting input; the twin-T oscillator puts
// its twin-T network into the negative feedback and sets the non-inverting
// input from the divider R7/R8.
#include "circuits/Schematics.hpp"
#include "circuits/Symbols.hpp"
#include "platform/TextKit.hpp"

namespace opamp::circuits {

namespace {

constexpr float kShift = 20;  // the op-amp and its supply pins

// The op-amp of the other circuits with an output lead of 30 pixels and, in
// the twin-T oscillator, a non-inverting input lead of only 11; drawn 20
// pixels to the right, tip at (167, 119).
constexpr OpAmpForm kWienOpAmp{107, 94, 144, 144, "C=NR30BL40BU13NL20BD26NL20"};
constexpr OpAmpForm kTwinTOpAmp{107, 94, 144, 144, "C=NR30BL40BU13NL20BD26NL11"};

// A junction dot whose string ends "U1L1D2R2U2L1": the pen stands one
// pixel above the junction.
void dotAbove(App& app, float dx, float dy) {
    circleAt(app, dx, dy, 2);
    app.p.draw("U1L1D2R2U2L1");
}

constexpr TextStyle kName{&Colours::mainInk, fonts::textFont, 1};

constexpr TextBlock kTerminalNames[] = {
    {5, 195, &Colours::mainInk, fonts::textFont, 5, "0"},
    kName(208, 113, "A"),
    kName(206, 195, "0"),
};

void commonPart(App& app, const OpAmpForm& opAmpForm) {
    Platform& p = app.p;
    setCurrentColour(app, &Colours::mainInk);
    opAmp(app, opAmpForm, kShift);
    shortSupplyPins(app, kShift);
    shortSupplyLabels(app, kShift);

    terminalAt(app, 200, 200);
    terminalAt(app, 15, 200);
    p.draw("BR3R179");  // the ground rail

    // Up from the output node and left through the adjustable and the fixed
    // resistor; the rectangle of the two diodes; down to the inverting node.
    terminalAt(app, 201, 119);
    p.draw("BL10U55L8U5L20D10R20U5BL20L8U5L20D10R20U5BL20");
    p.draw("L8U15L30D30R30U15BL30L8D42NR25");
    p.draw("D49L5D20R10U20L5BD20D24");  // from the inverting node to ground

    movePenTo(app, 109, 48);
    p.draw(kDiodeLeft);                 // upper diode, conducting to the left
    p.draw("BD29BR8H7D16E8BR1NU8ND8");  // lower diode, conducting to the right
    movePenTo(app, 183, 54);
    p.draw("NG20NH2NF2");  // the adjustable resistor's arrow

    dotAbove(app, 89, 200);
    p.draw(kGround);
    junctionDot(app, 89, 106);
    junctionDot(app, 97, 64);
    junctionDot(app, 127, 64);
    junctionDot(app, 191, 119);
    dotAbove(app, 191, 64);

    shortSupplyLabels(app, kShift);
    labelsAt(app, kTerminalNames);
}

// The output voltage, the same in both.
constexpr NamedArrow kOutputArrow{
    200, 125, 193, {202, 156, &Colours::lightBlueInk, fonts::boldFont, 1, "Ua"}};

// The Wien network's parts, then those of the common part: the resistor to
// ground, the fixed and the adjustable resistor and the diodes.
constexpr TextBlock kWienNames[] = {
    kName(30, 49, "C1"),  kName(26, 95, "R1"),  kName(14, 152, "C2"),
    kName(41, 152, "R2"), kName(93, 142, "R3"), kName(138, 46, "R4"),
    kName(164, 46, "R5"), kName(93, 36, "D1"),  kName(93, 82, "D2"),
};
constexpr NamedArrow kWienArrows[] = {
    {110, 135, 195, {113, 164, &Colours::voltageInk, fonts::textFont, 1, "Ue"}},
    kOutputArrow,
};

constexpr TextBlock kTwinTCommonNames[] = {
    kName(93, 142, "R4"), kName(138, 46, "R5"), kName(164, 46, "R6"),
    kName(93, 36, "D1"),  kName(93, 82, "D2"),
};
constexpr NamedArrow kTwinTArrows[] = {
    {110, 109, 195, {113, 170, &Colours::voltageInk, fonts::boldFont, 1, "Ue"}},
    kOutputArrow,
};
constexpr TextBlock kTwinTNames[] = {
    kName(28, 89, "R1"),  kName(65, 89, "R2"),  kName(8, 135, "C1"),   kName(14, 160, "R3"),
    kName(56, 135, "C2"), kName(56, 167, "C3"), kName(171, 135, "R7"), kName(171, 172, "R8"),
};

}  // namespace

void wienBridgeSchematic(App& app) {
    Platform& p = app.p;
    commonPart(app, kWienOpAmp);

    // From above the output node over the top into C1, through R1 to the
    // node of R2 and C2, and on to the non-inverting input.
    p.draw("U31L145D29");
    p.draw(kCapacitorDown);
    p.draw("D25");
    p.draw(kResistorDown);
    p.draw("BD20D22R15NR50");
    p.draw("D23L5D20R10U20L5BD20D24");  // R2 to the rail
    junctionDot(app, 46, 132, 2, true);
    p.draw("L15D32");
    p.draw(kCapacitorDown);
    p.draw("D32");  // C2 to the rail
    junctionDot(app, 61, 132, 2, true);
    junctionDot(app, 61, 200, 2, true);
    junctionDot(app, 31, 200, 2, true);

    labelsAt(app, kWienNames);
    voltageArrows(app, kWienArrows);
}

void twinTSchematic(App& app) {
    Platform& p = app.p;
    commonPart(app, kTwinTOpAmp);
    labelsAt(app, kTwinTCommonNames);
    voltageArrows(app, kTwinTArrows);

    // From the output node over the top to the left edge and down; to the
    // right through C1 and C2 to the inverting node's wire; from the
    // inverting node to the left through R2 and R1.
    junctionDot(app, 191, 119);
    p.draw("BL1U86L180D100R11");
    p.draw(kCapacitorRight);
    p.draw("R45");
    p.draw(kCapacitorRight);
    p.draw("R14BU26L8U5L20D10R20U5BL20L18U5L20D10R20U5BL20L12");
    terminalAt(app, 15, 200);
    p.draw("BR3R178");

    dotAbove(app, 11, 106);
    dotAbove(app, 52, 106);
    p.draw("D55");
    p.draw(kCapacitorDown);
    p.draw("D35");  // C3 from the R1-R2 junction to the rail
    dotAbove(app, 35, 132);
    p.draw("D23L5D20R10U20L5BD20D25");  // R3 from the C1-C2 junction to the rail
    junctionDot(app, 52, 200);
    junctionDot(app, 35, 200);
    junctionDot(app, 89, 132);

    // The divider R7/R8 from the output node to the rail, its tap joined to
    // the short non-inverting lead.
    movePenTo(app, 191, 119);
    p.draw("D13L5D20R10U20L5BD20D17L5D20R10U20L5BD20D11");
    junctionDot(app, 191, 200);
    junctionDot(app, 191, 160);
    p.draw("D1L77U28");

    labelsAt(app, kTwinTNames);
}

}  // namespace opamp::circuits
