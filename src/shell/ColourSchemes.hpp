// The five colour schemes: one for the screen and four for screen copies
// meant for printing. Each routine sets every logical colour.
#pragma once

#include <string_view>

#include "shell/Colours.hpp"

namespace opamp {

struct App;

// clang-format off
void fullColourScheme(Colours& c);       // Enter: full colours on light grey
void whiteOnBlackScheme(Colours& c);     // "w": white on black, one colour
void blackOnWhiteScheme(Colours& c);     // "s": black on white, one colour
void blackBackgroundScheme(Colours& c);  // "f": black background, otherwise coloured
void whiteBackgroundScheme(Colours& c);  // "c": white background, otherwise coloured (the start scheme)
// clang-format on

// The scheme the colour selection chooses with `key` ("\r" for Enter; the
// letters in lower case only): sets every logical colour, and whether texts
// that hardly stand out take legible inks (in every scheme but the start
// scheme, which keeps every text as drawn). False, changing nothing, for
// any other key.
bool chooseScheme(App& app, std::string_view key);

}  // namespace opamp
