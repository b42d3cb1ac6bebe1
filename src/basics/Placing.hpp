// Small drawing helpers of the basics pages: logical colours named by
// member, text items as the pages' tables list them, and points given as
// offsets from the drawing origin.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "circuits/Symbols.hpp"
#include "platform/Numbers.hpp"
#include "shell/App.hpp"

namespace opamp::basics {

// A logical colour, named by its member so that it is read when drawn.
using Ink = std::int16_t Colours::*;

inline int ink(const App& app, Ink which) { return app.colours.*which; }

// One piece of graphic text at its absolute top-left corner.
struct TextItem {
    int x;
    int y;
    Ink colour;
    int font;
    int spacing;
    std::string_view text;
};

inline void drawItem(App& app, const TextItem& t) {
    app.drawText(t.y, t.x, ink(app, t.colour), t.font, t.spacing, t.text);
}

inline void drawItems(App& app, std::span<const TextItem> items) {
    for (const TextItem& t : items) drawItem(app, t);
}

// Corners of a box, inclusive.
struct Box {
    int x1;
    int y1;
    int x2;
    int y2;
};

inline void fillPaper(App& app, const Box& b) {
    app.p.fillBox(b.x1, b.y1, b.x2, b.y2, app.colours.paper);
}

// Points as offsets from the drawing origin, circles in the current
// colour, and the voltage arrow, as the schematics draw them.
using circuits::atX;
using circuits::atY;
using circuits::circleAt;
using circuits::voltageArrow;

// A junction dot at an offset: circle of radius 1 filled by the draw
// string, which leaves the pen at the centre again.
inline void junctionDot(App& app, float dx, float dy) {
    circuits::junctionDot(app, dx, dy, 1, true);
}

// A line between two offsets, in `attribute`.
inline void lineAt(App& app, float dx1, float dy1, float dx2, float dy2, int attribute) {
    app.p.line(atX(app, dx1), atY(app, dy1), atX(app, dx2), atY(app, dy2), attribute);
}

// Graphic text whose top-left corner is an offset from the origin.
inline void labelAt(App& app, float dx, float dy, Ink colour, int font, int spacing,
                    std::string_view text) {
    app.drawText(atY(app, dy), atX(app, dx), ink(app, colour), font, spacing, text);
}

// The frame of the basics pages: the outline, the rules under the title
// bar and over the footer, and the double rule between the two columns at
// ruleX and ruleX + 2.
inline void twoColumnFrame(App& app, int ruleX) {
    Platform& p = app.p;
    const int ink = app.colours.mainInk;
    p.box(0, 0, 639, 479, ink);
    p.line(1, 16, 638, 16, ink);
    p.line(1, 463, 638, 463, ink);
    p.line(ruleX, 17, ruleX, 463, ink);
    p.line(ruleX + 2, 17, ruleX + 2, 463, ink);
}

}  // namespace opamp::basics
