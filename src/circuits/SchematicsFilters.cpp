// The active first-order filters, both inverting. The low-pass is an
// integrator whose feedback capacitor Ck has Rk in parallel; the high-pass a
// differentiator with Re in series with its input capacitor Ce. Each marks
// in brownInk the component its note explains: Rk in the low-pass, which
// bounds the gain at low frequencies, Re in the high-pass, which bounds it
// at high frequencies.
#include <span>

#include "circuits/Schematics.hpp"
#include "circuits/Symbols.hpp"
#include "platform/TextKit.hpp"
#include "shell/TextBlock.hpp"

namespace opamp::circuits {

namespace {

// From the input terminal at (25, 106): the non-inverting input from
// (87, 132) straight down past the rail to its ground bar, the rail from
// dx 28 to 187, the dots, the other terminals and the supply pins.
void inputGroundAndRail(App& app) {
    Platform& p = app.p;
    terminalAt(app, 25, 106);
    p.draw(wire({"BR62BD26D68", kGround, "NL59NR100"}));
    junctionDot(app, 87, 106);
    junctionDot(app, 167, 119);
    junctionDot(app, 87, 200);
    terminalAt(app, 191, 200);
    terminalAt(app, 25, 200);
    shortSupplyPins(app);
}

constexpr TextStyle kName{&Colours::mainInk, fonts::textFont, 1};
constexpr TextStyle kMarkedName{&Colours::brownInk, fonts::textFont, 1};
constexpr TextStyle kNote{&Colours::brownInk, fonts::smallFont, 1};

constexpr TextBlock kTerminals[] = {
    kName(11, 100, "E"),
    kName(11, 195, "0"),
    kName(199, 114, "A"),
    kName(200, 195, "0"),
};

// The component names, the one the note explains in brownInk; the note at
// dx 3, its lines 9 pixels apart in the low-pass and 8 in the high-pass.
constexpr TextBlock kLowPassNames[] = {
    kName(50, 88, "Re"),
    kMarkedName(100, 28, "Rk"),
    kName(106, 57, "Ck"),
};
constexpr TextBlock kLowPassNote[] = {
    kNote(3, 41, "Rk ist sinnvoll"), kNote(3, 50, "für definierte"), kNote(3, 59, "Verstärkung "),
    kNote(3, 68, "bei kleinen"),     kNote(3, 77, "Frequenzen."),
};
constexpr TextBlock kHighPassNames[] = {
    kName(66, 116, "Ce"),
    kName(119, 52, "Rk"),
    kMarkedName(40, 116, "Re"),
};
constexpr TextBlock kHighPassNote[] = {
    kNote(3, 51, "Re ist notwendig"), kNote(3, 59, "für definierte"), kNote(3, 67, "Verstärkung"),
    kNote(3, 75, "bei hohen"),        kNote(3, 83, "Frequenzen"),
};

// The terminal letters, the component names, the supply labels and the note.
void labels(App& app, std::span<const TextBlock> names, std::span<const TextBlock> note) {
    labelsAt(app, kTerminals);
    labelsAt(app, names);
    shortSupplyLabels(app);
    labelsAt(app, note);
}

// The same voltage arrows on both: u1 at the input, u2 at the output.
constexpr NamedArrow kArrows[] = {
    {30, 110, 195, {12, 160, &Colours::voltageInk, fonts::boldFont, 1, "u1"}},
    {186, 123, 195, {189, 160, &Colours::lightBlueInk, fonts::boldFont, 1, "u2"}},
};

}  // namespace

void lowPassSchematic(App& app) {
    Platform& p = app.p;
    setCurrentColour(app, &Colours::mainInk);
    opAmp(app, OutputLead::standard);

    terminalAt(app, 191, 119);
    p.draw("BL24U50");  // up the output side
    setDrawColour(app, &Colours::brownInk);
    p.draw(wire({"U29L30", kResistorLeft, "BL20L30D29"}));  // Rk on its bracket
    setDrawColour(app, &Colours::mainInk);
    p.draw(wire({"R37", kCapacitorRight, "R38BL79"}));   // Ck along dy 69
    p.draw(wire({"D37L20", kResistorLeft, "BL20L19"}));  // to the node, Re
    inputGroundAndRail(app);
    setCurrentColour(app, &Colours::brownInk);  // the dots at Rk's ends, ring and centre
    junctionDot(app, 87, 69);
    junctionDot(app, 167, 69);
    setCurrentColour(app, &Colours::mainInk);

    labels(app, kLowPassNames, kLowPassNote);
    voltageArrows(app, kArrows);
}

void highPassSchematic(App& app) {
    Platform& p = app.p;
    setCurrentColour(app, &Colours::mainInk);
    opAmp(app, OutputLead::standard);

    terminalAt(app, 191, 119);
    p.draw(wire({"BL24U50L30", kResistorLeft, "BL20L30"}));  // Rk along dy 69
    p.draw(wire({"D37L13", kCapacitorLeft, "L7"}));          // to the node, Ce
    setDrawColour(app, &Colours::brownInk);
    p.draw(wire({"L7", kResistorLeft, "BL20L7"}));  // Re
    setDrawColour(app, &Colours::mainInk);
    inputGroundAndRail(app);

    labels(app, kHighPassNames, kHighPassNote);
    voltageArrows(app, kArrows);
}

}  // namespace opamp::circuits
