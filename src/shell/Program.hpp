// The whole program: start-up, then the loop of pages around the main menu.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/Platform.hpp"

namespace opamp {

// Runs until the program ends (ProgramEnd) or is stopped from outside
// (Shutdown); both propagate to the caller.
[[noreturn]] void runProgram(Platform& platform);

// The same, with the memory the text kit may use for its buffer (the kit
// fails to start below its minimum, and the program ends with a message).
[[noreturn]] void runProgram(Platform& platform, std::size_t memoryAvailable);

// The same, starting in the colour scheme the colour selection chooses with
// `schemeKey` (see chooseScheme) instead of the start scheme.
[[noreturn]] void runProgram(Platform& platform, std::size_t memoryAvailable,
                             std::string_view schemeKey);

}  // namespace opamp
