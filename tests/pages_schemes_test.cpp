// Every page in every colour scheme: opened after choosing the scheme, a
// page shows only that scheme's colours, so the four printing schemes stay
// printable (a worksheet in black on white has no stray colour on it).
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/SnapRun.hpp"
#include "circuits_support.hpp"
#include "shell/ColourSchemes.hpp"

namespace opamp {
namespace {

// A page as the main menu opens it. A new page adds its line here.
struct PageCase {
    const char* name;
    const char* keys;  // typed in the main menu
    // Attributes the page draws with on purpose in every scheme.
    std::vector<int> fixed = {};
};

const PageCase kPages[] = {
    {"MainMenu", ""},
    {"GeneralNotes", "<f11>"},
    {"PrintingNotes", "<f12>"},
    {"ColourSelection", "f"},
    {"ExitConfirmation", "0"},
    {"Basics", "g"},
    {"CharacteristicValues", "w"},
    // The gain label: red beside a falling characteristic, green beside a
    // rising one, whatever the scheme.
    {"TransferCharacteristics", "k", {4, 2}},
    {"Comparator", "1"},
    {"SymmetricAstable", "2 a"},
    {"VariableDutyAstable", "2 b"},
    {"Monostable", "3"},
    {"Bistable", "4"},
    {"WienBridge", "5 a"},
    {"TwinT", "5 b"},
    {"LowPass", "6 a"},
    {"HighPass", "6 b"},
    {"Overview", "u"},
    {"OverviewSecondVariants", "u <right>"},
};

void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

struct SchemeCase {
    const char* name;
    const char* key;  // on the colour-selection screen
    void (*set)(Colours&);
};

const SchemeCase kSchemes[] = {
    {"FullColours", "<enter>", &fullColourScheme},
    {"WhiteOnBlack", "w", &whiteOnBlackScheme},
    {"BlackOnWhite", "s", &blackOnWhiteScheme},
    {"BlackBackground", "f", &blackBackgroundScheme},
    {"WhiteBackground", "c", &whiteBackgroundScheme},
};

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

void PrintTo(const SchemeCase& c, std::ostream* os) { *os << c.name; }

using PageInScheme = std::tuple<PageCase, SchemeCase>;

struct PagesInEverySchemeTest : ::testing::TestWithParam<PageInScheme> {};

TEST_P(PagesInEverySchemeTest, DrawOnlyWithTheSchemesColours) {
    const auto& [page, scheme] = GetParam();
    const SnapResult r = circuits_test::run(std::string("f ") + scheme.key + " " + page.keys);
    Colours colours;
    scheme.set(colours);
    ASSERT_EQ(r.screen.background(), colours.paper) << "the scheme was not chosen";
    std::set<int> allowed = attributesOf(colours);
    allowed.insert(page.fixed.begin(), page.fixed.end());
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
                         ::testing::Combine(::testing::ValuesIn(kPages),
                                            ::testing::ValuesIn(kSchemes)),
                         [](const ::testing::TestParamInfo<PageInScheme>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace opamp
