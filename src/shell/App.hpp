// The program-wide state every page shares, in one explicit object: the
// services, the text kit, the logical colours, the drawing origin and the
// variant flag.
#pragma once

#include <string>

#include "platform/Platform.hpp"
#include "platform/TextKit.hpp"
#include "shell/Colours.hpp"

namespace opamp {

struct NoteTable {
    float f5 = 698.46F;
    float a4 = 440.0F;
    float c6 = 1046.5F;
};

// What the two sine-oscillator pages remember as long as the program runs:
// the step sizes of R1, R2, C1 and C2 (0 before one was computed) and the
// oscillogram's time base τ, milliseconds per 360 pixels (0 before one was
// chosen).
struct OscillatorMemory {
    float r1Step = 0, r2Step = 0;
    float c1Step = 0, c2Step = 0;
    float timeBase = 0;
};

struct App {
    App(Platform& platform, TextKit& textKit) : p(platform), text(textKit) {}

    Platform& p;
    TextKit& text;
    Colours colours;
    float piValue = 3.141593F;
    NoteTable notes;
    std::string cornerTag;
    float X0 = 0.0F;  // drawing origin of the schematics
    float Y0 = 0.0F;
    int variantFlag = 0;    // 0 first variants, 1 second (set by the overview)
    std::string colourKey;  // the key typed on the colour-selection screen
    OscillatorMemory oscillator;

    // drawText(y, x, colour, font, spacing, text) of the text kit.
    int drawText(int y, int x, int colour, int font, int spacing, std::string_view s) {
        return text.drawText(y, x, colour, font, spacing, s);
    }
};

}  // namespace opamp
