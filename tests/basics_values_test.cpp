// The characteristic-values page and its six gaps.
#include <string>

#include "basics_support.hpp"

namespace opamp::basics_test {
namespace {

// One key press fills two separate boxes, the answer in the left line and the same number in the
// calculation.
TEST(CharacteristicValuesPage, GapFiveFillsTheLeftLineAndTheCalculationAtOnce) {
    const SnapResult four = run("w" + times(4, "<right>"));
    const SnapResult five = run("w" + times(5, "<right>"));
    constexpr Area leftLine{224, 392, 326, 403};
    constexpr Area calculation{338, 394, 388, 405};
    EXPECT_GT(five.countPixels(224, 392, 326, 403, kAccentInk), 20);
    EXPECT_GT(five.countPixels(338, 394, 388, 405, kAccentInk), 20);
    EXPECT_EQ(textsAt(five, "31623", 229, 392, kAccentInk), 1);
    EXPECT_EQ(textsAt(five, "31623", 360, 394, kAccentInk), 1);
    // The words after the answer are written again in the main ink, 30 pixels to the right of
    // where the number starts.
    EXPECT_EQ(textsAt(five, "* Uausg .", 259, 392, kMainInk), 1);
    // The boxes do not overlap, as the left one ends at column 326 and the other starts at 338.
    // Their two counts can therefore be added, and equality with the whole screen's count proves
    // that no pixel outside them changed.
    const int changed = differingPixels(four.screen, five.screen);
    EXPECT_EQ(changed, differingPixels(four.screen, five.screen, leftLine) +
                           differingPixels(four.screen, five.screen, calculation));
}

// The run with three reveals must differ from the blank page first; without that, a page ignoring
// both keys would pass the reset check. The last runs show that the reset also takes the count
// back to the first gap.
TEST(CharacteristicValuesPage, ResetAfterThreeRevealsBlanksEveryGapAndStartsAgain) {
    const SnapResult blank = run("w");
    const SnapResult three = run("w" + times(3, "<right>"));
    EXPECT_GT(differingPixels(blank.screen, three.screen), 100);
    const SnapResult reset = run("w" + times(3, "<right>") + " <left>");
    EXPECT_EQ(differingPixels(blank.screen, reset.screen), 0);
    const SnapResult again = run("w" + times(3, "<right>") + " <left> <right>");
    const SnapResult first = run("w <right>");
    EXPECT_EQ(differingPixels(first.screen, again.screen), 0);
    EXPECT_EQ(textsAt(first, "Gegen", 175, 62, kAccentInk), 1);
}

// Six reveals are the limit: a further one must neither draw nor wrap round to the first gap. A
// reset with nothing revealed must leave the page as it opened.
TEST(CharacteristicValuesPage, TheSeventhRevealAndAnEarlyResetChangeNothing) {
    const SnapResult six = run("w" + times(6, "<right>"));
    const SnapResult seven = run("w" + times(7, "<right>"));
    EXPECT_EQ(differingPixels(six.screen, seven.screen), 0);
    EXPECT_EQ(textsAt(six, "größer", 165, 435, kAccentInk), 1);
    const SnapResult blank = run("w");
    const SnapResult reset = run("w <left>");
    EXPECT_EQ(differingPixels(blank.screen, reset.screen), 0);
    // The full reset after all six answers too.
    const SnapResult all = run("w" + times(6, "<right>") + " <left>");
    EXPECT_EQ(differingPixels(blank.screen, all.screen), 0);
}

TEST(CharacteristicValuesPage, TheSignalInputResistanceIsHighAndTheInvertingInputNearZero) {
    // Between the inputs the signal resistance is high, like the DC one;
    // what lies near 0 Ω is the inverting input of a grounded EP, to ground.
    const SnapResult r = run("w");
    // The three blanks after "M" leave room for the ohm sign, which is a text of its own at column
    // 257, so both records have to be checked.
    EXPECT_EQ(textsAt(r, "   beiden Eingängen EN und EP. Er liegt ebenfalls im M   -Bereich.", 5,
                      186, kMainInk),
              1);
    EXPECT_EQ(textsAt(r, "Ω", 257, 189, kMainInk), 1);  // in the blanks after "M"
    EXPECT_EQ(textsAt(r, "   Masse, so ist aber der Signaleingangswiderstand vom N-Eingang", 5, 210,
                      kMainInk),
              1);
    EXPECT_EQ(r.findTextContaining("nahe 0"), nullptr);
}

// The stored picture shows the page as it opens, with its gaps blank; the answers are covered by
// the tests above.
TEST(CharacteristicValuesPage, Golden) {
    expectGolden(run("w").screen, "basics_characteristic_values");
}

}  // namespace
}  // namespace opamp::basics_test
