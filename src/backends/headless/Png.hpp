// Reading the indexed PNG pictures of the screen back (the tests compare
// them pixel by pixel); the pictures themselves are made in
// platform/IndexedPng.hpp.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/IndexedPng.hpp"
#include "platform/Screen.hpp"

namespace opamp::headless {

// The 640 x 480 attribute values (row by row) of an indexed PNG such as
// writeIndexedPng writes; nothing when the file is missing, is not a PNG,
// has another size or is not 8-bit indexed.
std::optional<std::vector<std::uint8_t>> readPngAttributes(const std::string& path);

// The palette of such a file (nothing under the same conditions).
std::optional<std::vector<Rgb>> readPngPalette(const std::string& path);

}  // namespace opamp::headless
