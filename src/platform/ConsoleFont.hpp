// The 8 x 16 glyphs of the text cursor, one per code page 437 code: 16 rows
// of one byte, most significant bit leftmost.
#pragma once

#include <array>
#include <cstdint>

namespace opamp {

using ConsoleGlyph = std::array<std::uint8_t, 16>;
const std::array<ConsoleGlyph, 256>& consoleFont();

}  // namespace opamp
