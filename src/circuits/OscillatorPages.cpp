/*
 * Redraws and updates the parts the two oscillator pages have in common. Drawing goes straight to
 * the screen in call order, so erasing comes before new text. The step functions change the
 * caller's values in place and keep their step sizes in app.oscillator; they redraw nothing.
 */
#include "circuits/OscillatorPages.hpp"

#include "circuits/Symbols.hpp"

namespace opamp::circuits {

void schematicSupplyValues(App& app, float textDx) {
    const int paper = app.colours.paper;
    // The boxes stay at dx 135 to 155 whatever textDx is, and each is filled before its label,
    // which it would otherwise wipe out.
    app.p.fillBox(atX(app, 135), atY(app, 84), atX(app, 155), atY(app, 92), paper);
    labelAt(app, textDx, 84, &Colours::voltageInk, fonts::smallFont, "+15V");
    app.p.fillBox(atX(app, 135), atY(app, 148), atX(app, 155), atY(app, 156), paper);
    labelAt(app, textDx, 148, &Colours::voltageInk, fonts::smallFont, "-15V");
}

// Needs at least seven blocks in own, since neither subspan nor the indexing checks the length.
void drawDescription(App& app, std::span<const TextBlock> own) {
    drawTexts(app, own.subspan(0, 3));
    drawTexts(app, kAmplifierLines);
    drawText(app, own[3]);
    drawTexts(app, kConditionLines);
    drawTexts(app, own.subspan(4, 2));
    drawText(app, kBuildUpLine);
    drawText(app, own[6]);
    drawTexts(app, kLimitingLines);
}

void eraseOscillogram(App& app) {
    app.p.fillBox(434, 335, 614, 461, app.colours.paper);
    // Starts one pixel right of the first box and covers only the label row, leaving the area
    // above it untouched.
    app.p.fillBox(615, 452, 638, 461, app.colours.paper);
}

void stepResistance(App& app, OscillatorValues& v, Member member, int direction) {
    const bool first = member == Member::first;
    OscillatorMemory& m = app.oscillator;
    machinery::resistanceSteps(v.r1, v.r2, m);
    // A reference, so the result lands in v itself.
    float& r = first ? v.r1 : v.r2;
    r = machinery::stepped(r, first ? m.r1Step : m.r2Step, direction,
                           machinery::kOscillatorResistorLimits);
}

void stepCapacitance(App& app, OscillatorValues& v, Member member, int direction) {
    const bool first = member == Member::first;
    OscillatorMemory& m = app.oscillator;
    machinery::capacitanceSteps(v.c1, v.c2, m);
    float& c = first ? v.c1 : v.c2;
    c = machinery::stepped(c, first ? m.c1Step : m.c2Step, direction,
                           machinery::kOscillatorCapacitorLimits);
}

}  // namespace opamp::circuits
