// What the basics pages draw with: the shared schematic vocabulary
// (basics::labelAt, basics::junctionDot and the rest are those of
// shell/SchematicKit.hpp), text blocks, and boxes (platform/Box.hpp) filled with paper.
#pragma once

#include "platform/Box.hpp"
#include "shell/App.hpp"
#include "shell/SchematicKit.hpp"
#include "shell/TextBlock.hpp"

namespace opamp::basics {

using namespace opamp::schematic;  // NOLINT: the vocabulary is the basics pages' own

inline void fillPaper(App& app, const Box& b) {
    app.p.fillBox(b.x1, b.y1, b.x2, b.y2, app.colours.paper);
}

}  // namespace opamp::basics
