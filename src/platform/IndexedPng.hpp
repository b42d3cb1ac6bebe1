// Screen pictures as 8-bit indexed PNG files, made without any library: one
// byte per pixel, the pixel's colour attribute, with a 16-entry palette whose
// entry 0 is the background. The desktop program, the browser edition and
// the snapshot tool all write their pictures with it, so the same screen
// gives the same file, byte for byte, in all three.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "platform/Screen.hpp"

namespace opamp {

// Pictures print 24 cm wide (a screen pixel 0.375 mm), whatever their scale.
inline constexpr double kPrintedWidthMetres = 0.24;
inline constexpr int kMaxPictureScale = 8;

// Pixels per metre for a picture of `scale`: 640 * scale across 24 cm.
int pixelsPerMetre(int scale);

// The screen as the bytes of an indexed PNG (colour type 3, 8 bits): palette
// entry 0 the screen's current background colour, entries 1-15 the standard
// palette, each pixel its attribute. `scale` (1-8) enlarges every screen
// pixel to a block of scale x scale; the pHYs chunk gives the resolution at
// which the picture prints kPrintedWidthMetres wide. Empty for a scale
// outside 1-8.
std::vector<std::uint8_t> encodeIndexedPng(const Screen& screen, int scale = 1);

// The same into an open stream; false when a write failed (or the scale is
// outside 1-8).
bool writeIndexedPng(std::FILE* file, const Screen& screen, int scale = 1);

// The same into the file `path`, through a temporary file that replaces it
// only once complete: false when it cannot be written, and the path then
// stays as it was.
bool writeIndexedPng(const std::string& path, const Screen& screen, int scale = 1);

// The CRC-32 (ISO 3309, as PNG chunks and gzip use it) and Adler-32 (as the
// zlib stream ends with) of some bytes.
std::uint32_t crc32(std::span<const std::uint8_t> bytes);
std::uint32_t adler32(std::span<const std::uint8_t> bytes);

// A zlib stream (RFC 1950) holding `bytes`, deflated (RFC 1951) in one block
// of fixed Huffman codes with matches found along a short hash chain, the
// previous byte and the previous row of `rowLength` bytes tried first.
std::vector<std::uint8_t> zlibCompress(std::span<const std::uint8_t> bytes, int rowLength = 0);

}  // namespace opamp
