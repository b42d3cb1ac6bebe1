// The whole program: start-up, then the loop of pages around the main menu.
#pragma once

#include "platform/Platform.hpp"

namespace opamp {

// Runs until the program ends (ProgramEnd) or is stopped from outside
// (Shutdown); both propagate to the caller.
[[noreturn]] void runProgram(Platform& platform);

}  // namespace opamp
