// Screen pictures as 8-bit indexed PNG files: one byte per pixel, the pixel's
// colour attribute, with a 16-entry palette whose entry 0 is the background.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/Screen.hpp"

namespace opamp {

// Pictures print 24 cm wide (a screen pixel 0.375 mm), whatever their scale.
inline constexpr double kPrintedWidthMetres = 0.24;
inline constexpr int kMaxPictureScale = 8;

// Writes the screen as an indexed PNG (colour type 3, 8 bits): palette entry
// 0 the screen's current background colour, entries 1-15 the standard
// palette, each pixel its attribute. `scale` (1-8) enlarges every screen
// pixel to a block of scale x scale; the pHYs chunk gives the resolution at
// which the picture prints kPrintedWidthMetres wide. False when the file
// cannot be written; the path then stays as it was (the picture replaces it
// only once complete).
bool writeIndexedPng(const std::string& path, const Screen& screen, int scale = 1);
// The same into an open stream; false when libpng or a write failed. Nothing
// is printed: libpng's messages are kept from the user.
bool writeIndexedPng(std::FILE* file, const Screen& screen, int scale = 1);

// Pixels per metre for a picture of `scale`: 640 * scale across 24 cm.
int pixelsPerMetre(int scale);

// The 640 x 480 attribute values (row by row) of an indexed PNG such as
// writeIndexedPng writes; nothing when the file is missing, is not a PNG,
// has another size or is not 8-bit indexed.
std::optional<std::vector<std::uint8_t>> readPngAttributes(const std::string& path);

// The palette of such a file (nothing under the same conditions).
std::optional<std::vector<Rgb>> readPngPalette(const std::string& path);

}  // namespace opamp
