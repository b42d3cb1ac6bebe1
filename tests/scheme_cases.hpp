// The five colour schemes as the colour selection chooses them: the tests
// that look at every page in every scheme share this table.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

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

// The name of a test of a page in a scheme: "comparator_FullColours".
template <typename Page>
std::string pageInSchemeName(const ::testing::TestParamInfo<std::tuple<Page, SchemeCase>>& info) {
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

}  // namespace opamp::scheme_cases
