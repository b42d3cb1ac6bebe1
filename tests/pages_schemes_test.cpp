// Every page of the catalogue in every colour scheme: opened after choosing
// the scheme, a page shows only that scheme's colours, so the four printing schemes stay
// printable (a worksheet in black on white has no stray colour on it).
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/SnapRun.hpp"
#include "circuits_support.hpp"
#include "page_catalogue.hpp"
#include "scheme_cases.hpp"
#include "shell/ColourSchemes.hpp"

namespace opamp {
namespace {

using catalogue::CataloguePage;
using scheme_cases::kSchemes;
using scheme_cases::SchemeCase;

// Attributes a page draws with on purpose in every scheme.
std::vector<int> fixedAttributesOf(const CataloguePage& page) {
    // The gain label: red beside a falling characteristic, green beside a
    // rising one, whatever the scheme (light red where red is hard to read).
    if (page.name == "transfer") return {4, 2, 12};
    return {};
}

// The attributes a scheme draws with: its logical colours (a 6-bit value
// such as paper 63 draws as its low four bits) and 0, the background.
std::set<int> attributesOf(const Colours& c) {
    std::set<int> a{0};
    for (const int v : {c.mainInk, c.paper, c.headerBar, c.frameBar, c.titleInk, c.keyInk,
                        c.accentInk, c.voltageInk, c.warningInk, c.greenInk, c.magentaInk,
                        c.brownInk, c.greyInk, c.lightBlueInk, c.lightGreenInk, c.gridInk,
                        c.highlightFill, c.selectFill, c.numberBoxFill}) {
        a.insert(v & 15);
    }
    return a;
}

using PageInScheme = std::tuple<CataloguePage, SchemeCase>;

struct PagesInEverySchemeTest : ::testing::TestWithParam<PageInScheme> {};

TEST_P(PagesInEverySchemeTest, DrawOnlyWithTheSchemesColours) {
    const auto& [page, scheme] = GetParam();
    const SnapResult r = circuits_test::run(std::string("f ") + scheme.key + " " + page.open);
    Colours colours;
    scheme.set(colours);
    ASSERT_EQ(r.screen.background(), colours.paper) << "the scheme was not chosen";
    std::set<int> allowed = attributesOf(colours);
    const std::vector<int> fixed = fixedAttributesOf(page);
    allowed.insert(fixed.begin(), fixed.end());
    int strays = 0;
    int firstX = -1;
    int firstY = -1;
    int stray = -1;
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            if (allowed.count(r.screen.at(x, y)) == 0 && strays++ == 0) {
                firstX = x;
                firstY = y;
                stray = r.screen.at(x, y);
            }
        }
    }
    EXPECT_EQ(strays, 0) << page.name << " in " << scheme.name << ": colour " << stray
                         << " first at (" << firstX << ", " << firstY << ")";
    EXPECT_GT(r.countPixels(0, 0, 639, 479, colours.mainInk & 15), 0) << "nothing drawn";
}

INSTANTIATE_TEST_SUITE_P(Pages, PagesInEverySchemeTest,
                         ::testing::Combine(::testing::ValuesIn(catalogue::pages()),
                                            ::testing::ValuesIn(kSchemes)),
                         scheme_cases::pageInSchemeName<CataloguePage>);

}  // namespace
}  // namespace opamp
