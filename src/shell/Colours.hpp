// The logical colours: every drawing names one of these, never a colour number.
#pragma once

#include <cstdint>

namespace opamp {

struct Colours {
    std::int16_t mainInk = 8;
    std::int16_t paper = 63;
    std::int16_t headerBar = 9;
    std::int16_t frameBar = 63;
    std::int16_t titleInk = 15;
    std::int16_t keyInk = 6;
    std::int16_t accentInk = 6;
    std::int16_t voltageInk = 1;
    std::int16_t warningInk = 4;
    std::int16_t greenInk = 2;
    std::int16_t magentaInk = 5;
    std::int16_t brownInk = 6;
    std::int16_t greyInk = 8;
    std::int16_t lightBlueInk = 9;
    std::int16_t lightGreenInk = 2;
    std::int16_t gridInk = 8;
    std::int16_t highlightFill = 14;
    std::int16_t selectFill = 14;
    std::int16_t numberBoxFill = 63;
};

// A colour role: one of the logical colours, named by its member
// (&Colours::voltageInk) so that tables can hold it and it is read from the
// scheme in force when drawn.
using Ink = std::int16_t Colours::*;

inline int inkOf(const Colours& colours, Ink role) { return colours.*role; }

}  // namespace opamp
