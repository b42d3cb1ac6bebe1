// The circuits' names for the schematic vocabulary that every page shares
// (shell/SchematicKit.hpp): circuits::opAmp, circuits::labelAt and the rest
// are the routines and draw strings declared there.
#pragma once

#include "shell/SchematicKit.hpp"

namespace opamp::circuits {

using namespace opamp::schematic;  // NOLINT: the vocabulary is the circuits' own
using Ink = opamp::Ink;

}  // namespace opamp::circuits
