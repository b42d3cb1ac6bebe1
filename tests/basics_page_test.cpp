// The basics page and its thirteen gaps, driven from the main menu.
#include <string>

#include "basics_support.hpp"

namespace opamp::basics_test {
namespace {

// The box that holds every gap of the page.
constexpr Area kGapArea{42, 125, 326, 449};

TEST(BasicsPage, FirstRevealWritesTheSupplyAnswerInVoltageInkBesideTheEqualsSign) {
    const SnapResult before = run("g");
    const SnapResult after = run("g <right>");
    constexpr Area firstGap{42, 125, 326, 139};
    EXPECT_EQ(
        textsAt(after, "massesymmetrische Betriebsspannung, meist +-15V", 43, 125, kVoltageInk), 1);
    EXPECT_GT(after.countPixels(42, 125, 326, 139, kVoltageInk), 100);
    EXPECT_EQ(after.countPixels(42, 125, 326, 139, kMainInk), 0) << "full stops left";
    // The "=" and the label before the gap stay; nothing outside the gap changes.
    EXPECT_EQ(differingPixels(before.screen, after.screen, {0, 125, 41, 139}), 0);
    EXPECT_EQ(differingOutside(before.screen, after.screen, firstGap), 0);
}

TEST(BasicsPage, RevealsAfterTheThirteenthChangeNothingAndTheResetRestoresTheGaps) {
    const SnapResult blank = run("g");
    const SnapResult thirteen = run("g" + times(13, "<right>"));
    const SnapResult fourteen = run("g" + times(14, "<right>"));
    EXPECT_GT(differingPixels(blank.screen, thirteen.screen, kGapArea), 1000);
    EXPECT_EQ(differingPixels(thirteen.screen, fourteen.screen), 0);
    EXPECT_EQ(differingOutside(blank.screen, thirteen.screen, kGapArea), 0);

    const SnapResult reset = run("g" + times(14, "<right>") + " <left>");
    EXPECT_EQ(differingPixels(blank.screen, reset.screen, kGapArea), 0);
    EXPECT_EQ(differingPixels(blank.screen, reset.screen), 0);

    // The count starts again at the first gap.
    const SnapResult again = run("g" + times(14, "<right>") + " <left> <right>");
    const SnapResult first = run("g <right>");
    EXPECT_EQ(differingPixels(first.screen, again.screen), 0);
}

TEST(BasicsPage, GapsRevealInTheirOrderWithTheirAnswers) {
    // Step 12: "180" with its degree sign, "gedreht." moved after it, and the
    // words after the erase box untouched.
    const SnapResult r = run("g" + times(12, "<right>"));
    EXPECT_EQ(textsAt(r, "180", 142, 426, kAccentInk), 1);
    EXPECT_EQ(textsAt(r, "°", 159, 427, kAccentInk), 1);
    EXPECT_EQ(textsAt(r, "gedreht.", 167, 426, kMainInk), 1);
    EXPECT_EQ(textsAt(r, "nicht", 91, 438, kAccentInk), 0);
    // Steps 8 and 10 fill both gaps of their line.
    EXPECT_EQ(textsAt(r, "zu", 311, 378, kAccentInk), 1);
    EXPECT_EQ(textsAt(r, "auf", 153, 402, kAccentInk), 1);
}

TEST(BasicsPage, ResetBeforeAnyRevealAndUnusedKeysChangeNothing) {
    const SnapResult blank = run("g");
    const SnapResult reset = run("g <left>");
    EXPECT_EQ(differingPixels(blank.screen, reset.screen), 0);
    const SnapResult others =
        run("g <f1> <f2> <f3> <f4> <f5> <f6> <f7> <f8> <f9> <f10> <f11> <f12> <up> <down>");
    EXPECT_EQ(differingPixels(blank.screen, others.screen), 0);
}

TEST(BasicsPage, Golden) { expectGolden(run("g").screen, "basics_page"); }

}  // namespace
}  // namespace opamp::basics_test
