/*
 * Draws circuit parts at offsets from the origin held in App, turning each offset into a screen
 * pixel on the way. Circles, lines and pen moves set an absolute position, and the relative draw
 * strings carry on from there, so each pair has to stay together and in order. Pen and current
 * colour are shared state that one routine leaves to the next.
 */
#include "shell/SchematicKit.hpp"

#include <string>

#include "platform/Numbers.hpp"
#include "platform/TextKit.hpp"

namespace opamp::schematic {

// Origin and offset are added before the conversion, so their fractions count together instead of
// being converted one by one.
int atX(const App& app, float dx) { return toPixel(app.X0 + dx); }
int atY(const App& app, float dy) { return toPixel(app.Y0 + dy); }

void movePenTo(App& app, float dx, float dy) {
    app.p.graphics().setPen({atX(app, dx), atY(app, dy)});
}

void setCurrentColour(App& app, Ink colour) { app.p.colour(inkOf(app.colours, colour)); }

void setDrawColour(App& app, Ink colour) { app.p.draw("C=", {inkOf(app.colours, colour)}); }

void circleAt(App& app, float dx, float dy, int radius) {
    app.p.circle(atX(app, dx), atY(app, dy), radius);
}

void fillBoxAt(App& app, float dx1, float dy1, float dx2, float dy2) {
    app.p.fillBox(atX(app, dx1), atY(app, dy1), atX(app, dx2), atY(app, dy2));
}

void lineAt(App& app, float dx1, float dy1, float dx2, float dy2, int attribute) {
    app.p.line(atX(app, dx1), atY(app, dy1), atX(app, dx2), atY(app, dy2), attribute);
}

void opAmp(App& app, const OpAmpForm& form, float shiftX) {
    Platform& p = app.p;
    const auto line = [&](float x1, float y1, float x2, float y2) {
        p.line(atX(app, x1 + shiftX), atY(app, y1), atX(app, x2 + shiftX), atY(app, y2));
    };
    const float tipX = form.left + 40;
    const float tipY = form.top + 25;
    line(form.left, form.top, tipX, tipY);
    line(form.left, form.top, form.left, form.sideBottom);
    line(form.left, form.baseBottom, tipX, tipY);  // the pen ends at the tip
    p.draw(form.leads, {app.colours.mainInk});
    // Relies on the leads ending at the lower input: in the standard form the pen goes from the
    // tip (147, 119) to (107, 132). BR9L3 then reaches dx 113, the centre of the plus; L3BU26
    // leads to (110, 106), where NR6 draws the minus.
    p.draw("BR9L3NU3ND3L3BU26NR6");
}

void opAmp(App& app, OutputLead lead, float shiftX) {
    switch (lead) {
    case OutputLead::comparator: return opAmp(app, kComparatorOpAmp, shiftX);
    case OutputLead::bistable: return opAmp(app, kBistableOpAmp, shiftX);
    case OutputLead::standard: return opAmp(app, kStandardOpAmp, shiftX);
    }
}

void longSupplyPins(App& app) {
    circleAt(app, 127, 60, 2);
    // BD2 skips from the centre to the circle's edge. The pin ends at 60 + 2 + 44 = 106, where the
    // triangle's upper edge passes dx 127; the lower pin ends at 178 - 2 - 44 = 132.
    app.p.draw("BD2D44");
    circleAt(app, 127, 178, 2);
    app.p.draw("BU2U44");
}

void shortSupplyPins(App& app, float shiftX) {
    circleAt(app, 127 + shiftX, 95, 2);
    app.p.draw("BD2D9");
    circleAt(app, 127 + shiftX, 143, 2);
    app.p.draw("BU2U9");
}

void longSupplyLabels(App& app) {
    labelAt(app, 110, 50, &Colours::voltageInk, fonts::smallFont, "+UB");
    labelAt(app, 110, 183, &Colours::voltageInk, fonts::smallFont, "-UB");
}

void shortSupplyLabels(App& app, float shiftX) {
    labelAt(app, 116 + shiftX, 84, &Colours::voltageInk, fonts::smallFont, "+UB");
    labelAt(app, 116 + shiftX, 148, &Colours::voltageInk, fonts::smallFont, "-UB");
}

void junctionDot(App& app, float dx, float dy, int radius, bool penBack) {
    circleAt(app, dx, dy, radius);
    app.p.draw(penBack ? "U1L1D2R2U2L1D1" : "U1L1D2R2U2");
}

void groundAt(App& app, float dx, float dy) {
    movePenTo(app, dx, dy);
    app.p.draw(kGround);
}

void groundRail(App& app, int left, int right) {
    app.p.draw("NL" + std::to_string(left) + "NR" + std::to_string(right));
}

// Pieces are joined without separators, so each must be complete in itself. A resistor piece ends
// where it began, which is why the example in the header goes on with BR20 to step across the box.
std::string wire(std::initializer_list<std::string_view> pieces) {
    std::string path;
    for (std::string_view piece : pieces) path += piece;
    return path;
}

void wiperArrow(App& app, float shaftX1, float shaftY1, float shaftX2, float shaftY2, float headX1,
                float headY1, float headX2, float headY2) {
    fillBoxAt(app, shaftX1, shaftY1, shaftX2, shaftY2);
    fillBoxAt(app, headX1, headY1, headX2, headY2);
}

void voltageArrow(App& app, float dx, float top, float base) {
    const int x = atX(app, dx);
    const int yb = atY(app, base);
    const int ink = app.colours.voltageInk;
    app.p.line(x, atY(app, top), x, yb, ink);
    // The head is measured in whole pixels from the converted base, so its shape is the same at
    // every origin: three pixels wide, five in its top two rows, with the bare line as its point
    // in the last two.
    app.p.fillBox(x - 1, yb - 7, x + 1, yb - 2, ink);
    app.p.fillBox(x - 2, yb - 7, x + 2, yb - 6, ink);
}

void labelAt(App& app, float dx, float dy, Ink colour, int font, std::string_view text,
             int spacing) {
    app.drawText(atY(app, dy), atX(app, dx), inkOf(app.colours, colour), font, spacing, text);
}

void voltageArrows(App& app, std::span<const NamedArrow> arrows) {
    for (const NamedArrow& a : arrows) {
        voltageArrow(app, a.dx, a.top, a.base);
        labelsAt(app, {&a.name, 1});
    }
}

void labelsAt(App& app, std::span<const TextBlock> labels) {
    for (const TextBlock& l : labels) {
        // Here x and y count from the origin, whereas drawTexts takes the same fields as screen
        // positions.
        labelAt(app, static_cast<float>(l.x), static_cast<float>(l.y), l.colour, l.font, l.text,
                l.spacing);
    }
}

}  // namespace opamp::schematic
