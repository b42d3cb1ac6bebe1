// Worksheets: screen pictures as the pages of a PDF, one picture a page.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/Screen.hpp"

namespace opamp::headless {

// Writes one A4 landscape page for each screen, the picture centred at its
// printed size (24 cm wide, as the PNG pictures say), every pixel kept as it
// is: lossless and without smoothing, so the pixels stay sharp in any
// viewer and printer. `title` (UTF-8) becomes the document's title. False
// when the file cannot be written or there is no page; the path then stays
// as it was (the document replaces it only once complete).
bool writePdf(const std::string& path, const std::vector<const Screen*>& pages,
              const std::string& title);
// The same into an open stream.
bool writePdf(std::FILE* file, const std::vector<const Screen*>& pages, const std::string& title);

}  // namespace opamp::headless
