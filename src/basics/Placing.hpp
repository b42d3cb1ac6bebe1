// What the basics pages draw with: the shared schematic vocabulary
// (basics::labelAt, basics::junctionDot and the rest are those of
// shell/SchematicKit.hpp), text blocks, and boxes filled with paper.
#pragma once

#include "shell/App.hpp"
#include "shell/SchematicKit.hpp"
#include "shell/TextBlock.hpp"

namespace opamp::basics {

using namespace opamp::schematic;  // NOLINT: the vocabulary is the basics pages' own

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

}  // namespace opamp::basics
