// What the desktop window makes of the keyboard: the program's key strings
// (code page 437; character 0 plus the PC scan code for extended keys) for the
// named keys, and for the text the user's keyboard layout types. The names
// come from the program's one key-code table; tests/sdl_backend_test.cpp
// checks them through the window's events.
#pragma once

#include "platform/Keys.hpp"
#include "platform/TypedText.hpp"

namespace opamp::sdl {

// The named keys of the program's one key-code table.
using NamedKey = keys::Named;

// The key string of a named key: keyOf(NamedKey).
using keys::keyOf;

// Typed text: keys::keysOfText (platform/TypedText.hpp).
using keys::keysOfText;

}  // namespace opamp::sdl
