// The five colour schemes as the colour selection chooses them: the tests
// that look at every page in every scheme share this table.
#pragma once

#include <ostream>

#include "shell/ColourSchemes.hpp"

namespace opamp::scheme_cases {

struct SchemeCase {
    const char* name;
    const char* key;  // on the colour-selection screen
    void (*set)(Colours&);
};

inline const SchemeCase kSchemes[] = {
    {"FullColours", "<enter>", &fullColourScheme},
    {"WhiteOnBlack", "w", &whiteOnBlackScheme},
    {"BlackOnWhite", "s", &blackOnWhiteScheme},
    {"BlackBackground", "f", &blackBackgroundScheme},
    {"WhiteBackground", "c", &whiteBackgroundScheme},
};

inline void PrintTo(const SchemeCase& c, std::ostream* os) { *os << c.name; }

}  // namespace opamp::scheme_cases
