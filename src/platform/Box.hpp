// A rectangle of the screen by its corners, both inclusive, as fillBox and
// box take them.
#pragma once

namespace opamp {

struct Box {
    int x1, y1, x2, y2;
};

}  // namespace opamp
