// What the shell's tests share: whole-program runs and the texts they look for.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "basics_support.hpp"
#include "platform/TextKit.hpp"

namespace opamp::shell_test {

using namespace page_test::start_scheme;
using page_test::expectGolden;
using page_test::run;
using page_test::textsAt;

inline const std::string kMenuTitle =
    ">>>>      Anwendungsschaltungen mit Operationsverstärkern      <<<<";
inline const std::string kQuestion =
    "=>    Wollen Sie das Programm wirklich verlassen  j oder      / n  ? ";
inline const std::string kContinue = "-> Weiter mit beliebiger Taste !";

// How often this text was drawn.
inline int timesDrawn(const SnapResult& r, std::string_view utf8) {
    const std::vector<std::string> texts = r.texts();
    return static_cast<int>(std::count(texts.begin(), texts.end(), utf8));
}

}  // namespace opamp::shell_test
