// Text at a position: the one type for every table of screen texts.
//
//   constexpr TextStyle kText{&Colours::mainInk, fonts::textFont, 1};
//   constexpr TextBlock kDescription[] = {
//       kText(5, 35, "Der Komparator ist eine Vergleichsschaltung, ..."),
//       kText(5, 47, "den beiden Eingängen vergleicht. ..."),
//   };
//   drawTexts(app, kDescription);
//
// Positions are the top-left corner of the first character cell, as
// drawText places them; text is transparent.
#pragma once

#include <span>
#include <string_view>

#include "platform/TextKit.hpp"
#include "shell/App.hpp"
#include "shell/Colours.hpp"

namespace opamp {

struct TextBlock {
    int x;
    int y;
    Ink colour;
    int font;
    int spacing;
    std::string_view text;
};

// Colour, font and spacing shared by the rows of a table:
// style(x, y, text) gives a TextBlock.
struct TextStyle {
    Ink colour;
    int font;
    int spacing;
    constexpr TextBlock operator()(int x, int y, std::string_view text) const {
        return {x, y, colour, font, spacing, text};
    }
};

// Draws one block; returns the x after its last character, as drawText does.
inline int drawText(App& app, const TextBlock& t) {
    return app.drawText(t.y, t.x, inkOf(app.colours, t.colour), t.font, t.spacing, t.text);
}

// Draws the blocks in their order.
inline void drawTexts(App& app, std::span<const TextBlock> blocks) {
    for (const TextBlock& t : blocks) drawText(app, t);
}

// A text drawn before a fill flowed round it (the fill stops at its ink),
// drawn again where that ink does not stand out from the fill: the second
// time it takes a legible ink (TextKit::drawText). Elsewhere nothing happens.
inline void keepLegibleOnFill(App& app, const TextBlock& t, int fill) {
    const int ink = inkOf(app.colours, t.colour) & 15;
    if (app.p.legibleInk(ink, fill) != ink) drawText(app, t);
}

// The same text again in paper: how a page erases a text it drew.
inline void eraseText(App& app, const TextBlock& t) {
    app.drawText(t.y, t.x, app.colours.paper, t.font, t.spacing, t.text);
}

}  // namespace opamp
