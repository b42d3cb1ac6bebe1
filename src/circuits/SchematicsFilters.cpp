// The active first-order filters, both inverting. The low-pass is an
// integrator whose feedback capacitor Ck has Rk in parallel; the high-pass a
// differentiator with Re in series with its input capacitor Ce. Each marks
// in brownInk the component its note explains: Rk in the low-pass, which
// bounds the gain at low frequencies, Re in the high-pass, which bounds it
// at high frequencies.
#include <initializer_list>
#include <string_view>

#include "circuits/Schematics.hpp"
#include "circuits/Symbols.hpp"
#include "platform/TextKit.hpp"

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

// The terminal letters, one component label in brownInk and the supply labels.
struct Label {
    float dx, dy;
    std::string_view text;
    bool brown;
};

void labels(App& app, std::initializer_list<Label> components) {
    constexpr Ink ink = &Colours::mainInk;
    labelAt(app, 11, 100, ink, fonts::textFont, "E");
    labelAt(app, 11, 195, ink, fonts::textFont, "0");
    labelAt(app, 199, 114, ink, fonts::textFont, "A");
    labelAt(app, 200, 195, ink, fonts::textFont, "0");
    for (const Label& l : components)
        labelAt(app, l.dx, l.dy, l.brown ? &Colours::brownInk : ink, fonts::textFont, l.text);
    shortSupplyLabels(app);
}

// The note beside the schematic, in smallFont and brownInk at dx 3.
struct NoteLine {
    float dy;
    std::string_view text;
};

void note(App& app, std::initializer_list<NoteLine> lines) {
    for (const NoteLine& l : lines)
        labelAt(app, 3, l.dy, &Colours::brownInk, fonts::smallFont, l.text);
}

void voltageArrows(App& app) {
    voltageArrow(app, 30, 110);
    labelAt(app, 12, 160, &Colours::voltageInk, fonts::boldFont, "u1");
    voltageArrow(app, 186, 123);
    labelAt(app, 189, 160, &Colours::lightBlueInk, fonts::boldFont, "u2");
}

}  // namespace

void lowPassSchematic(App& app) {
    Platform& p = app.p;
    setCurrentColour(app, &Colours::mainInk);
    opAmp(app, OutputLead::standard);

    terminalAt(app, 191, 119);
    p.draw("BL24U50");                                       // up the output side
    setDrawColour(app, &Colours::brownInk);
    p.draw(wire({"U29L30", kResistorLeft, "BL20L30D29"}));  // Rk on its bracket
    setDrawColour(app, &Colours::mainInk);
    p.draw(wire({"R37", kCapacitorRight, "R38BL79"}));      // Ck along dy 69
    p.draw(wire({"D37L20", kResistorLeft, "BL20L19"}));     // to the node, Re
    inputGroundAndRail(app);
    setCurrentColour(app, &Colours::brownInk);  // the dots at Rk's ends, ring and centre
    junctionDot(app, 87, 69);
    junctionDot(app, 167, 69);
    setCurrentColour(app, &Colours::mainInk);

    labels(app, {{50, 88, "Re", false}, {100, 28, "Rk", true}, {106, 57, "Ck", false}});
    note(app, {{41, "Rk ist sinnvoll"},
               {50, "für definierte"},
               {59, "Verstärkung "},
               {68, "bei kleinen"},
               {77, "Frequenzen."}});
    voltageArrows(app);
}

void highPassSchematic(App& app) {
    Platform& p = app.p;
    setCurrentColour(app, &Colours::mainInk);
    opAmp(app, OutputLead::standard);

    terminalAt(app, 191, 119);
    p.draw(wire({"BL24U50L30", kResistorLeft, "BL20L30"}));  // Rk along dy 69
    p.draw(wire({"D37L13", kCapacitorLeft, "L7"}));          // to the node, Ce
    setDrawColour(app, &Colours::brownInk);
    p.draw(wire({"L7", kResistorLeft, "BL20L7"}));           // Re
    setDrawColour(app, &Colours::mainInk);
    inputGroundAndRail(app);

    labels(app, {{66, 116, "Ce", false}, {119, 52, "Rk", false}, {40, 116, "Re", true}});
    note(app, {{51, "Re ist notwendig"},
               {59, "für definierte"},
               {67, "Verstärkung"},
               {75, "bei hohen"},
               {83, "Frequenzen"}});
    voltageArrows(app);
}

}  // namespace opamp::circuits
