// The five colour schemes: one for the screen and four for screen copies
// meant for printing. Each routine sets every logical colour.
#pragma once

#include "shell/Colours.hpp"

namespace opamp {

// clang-format off
void fullColourScheme(Colours& c);       // Enter: full colours on light grey
void whiteOnBlackScheme(Colours& c);     // "w": white on black, one colour
void blackOnWhiteScheme(Colours& c);     // "s": black on white, one colour
void blackBackgroundScheme(Colours& c);  // "f": black background, otherwise coloured
void whiteBackgroundScheme(Colours& c);  // "c": white background, otherwise coloured (the start scheme)
// clang-format on

}  // namespace opamp
