// The transfer-characteristics page: the characteristic for circuit, gain
// and supply voltage, the switch line, and the statements with their gaps.
// The page installs its handlers after its first key, so most scripts start
// with "1" (circuit 1, as at the start).
#include <string>
#include <vector>

#include "basics_support.hpp"

namespace opamp::basics_test {
namespace {

// The box both switch lines lie in.
constexpr Area kSwitch{544, 98, 563, 235};
// The plot area.
constexpr Area kPlot{1, 60, 358, 436};

TEST(TransferPage, InitialPictureFallsBetweenTheSupplyLines) {
    const SnapResult r = run("k");
    for (auto [x, y] : {std::pair{10, 98}, {120, 98}, {240, 398}, {350, 398}, {150, 173}}) {
        EXPECT_EQ(r.screen.at(x, y), kWarningInk) << x << "," << y;
    }
    EXPECT_EQ(r.screen.at(60, 398), kLightBlueInk) << "dotted supply line";
    EXPECT_EQ(r.countPixels(200, 98, 215, 98, kLightBlueInk), 8);
    EXPECT_EQ(r.countPixels(200, 398, 215, 398, kLightBlueInk), 8);
    EXPECT_EQ(textsAt(r, "+UB=15.0V", 300, 90, kVoltageInk), 1);
    EXPECT_EQ(textsAt(r, "-UB=15.0V", 300, 400, kVoltageInk), 1);
    EXPECT_EQ(textsAt(r, "-10", 133, 170, 4), 1);
    EXPECT_GT(r.countPixels(545, 98, 563, 133, kAccentInk), 15) << "switch on circuit 1";
}

TEST(TransferPage, SupplyVoltageStopsAtEighteenAndAtTenVolts) {
    const SnapResult up = run("k 1" + times(31, "<up>"));
    EXPECT_EQ(up.countPixels(200, 68, 215, 68, kLightBlueInk), 8);
    EXPECT_EQ(up.countPixels(200, 428, 215, 428, kLightBlueInk), 8);
    const auto texts = up.records(TraceKind::Text);
    int last = -1;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (texts[i].utf8().rfind("+UB=", 0) == 0) last = static_cast<int>(i);
    }
    ASSERT_GE(last, 0);
    EXPECT_EQ(texts[last].utf8(), "+UB=18.0V");
    EXPECT_EQ(texts[last].y, 60);
    EXPECT_EQ(textsAt(up, "18.0V", 489, 262, kVoltageInk), 2) << "the last two presses stay at 18";
    EXPECT_EQ(up.screen.at(100, 68), kWarningInk) << "curve saturates at +18 V";

    const SnapResult down = run("k 1" + times(51, "<down>"));
    EXPECT_EQ(down.countPixels(200, 148, 215, 148, kLightBlueInk), 8);
    EXPECT_EQ(down.countPixels(200, 348, 215, 348, kLightBlueInk), 8);
    EXPECT_EQ(down.countPixels(200, 98, 215, 98, kLightBlueInk), 0) << "old lines erased";
    EXPECT_NE(down.findText("-UB=10.0V"), nullptr);
}

TEST(TransferPage, NonInvertingGainFiveRisesInGreenBesideTheEarlierCurve) {
    const SnapResult r = run("k 1 <f10> 2 5 <enter>");
    for (auto [x, y] : {std::pair{10, 398}, {60, 398}, {300, 98}, {350, 98}, {240, 173}}) {
        EXPECT_EQ(r.screen.at(x, y), kGreenInk) << x << "," << y;
    }
    EXPECT_EQ(r.screen.at(120, 98), kWarningInk) << "the earlier characteristic stays";
    EXPECT_EQ(textsAt(r, "  5", 240, 170, 2), 1);
    EXPECT_EQ(textsAt(r, "nicht invertierender Betrieb", 5, 264, kAccentInk), 1);
    // The prompts are gone again.
    EXPECT_EQ(r.countPixels(5, 264, 147, 276, kAccentInk), 0);
    EXPECT_EQ(r.countPixels(5, 290, 130, 305, kAccentInk), 0);
    EXPECT_GT(r.countPixels(545, 133, 563, 235, kAccentInk), 50) << "switch on circuit 2";
}

TEST(TransferPage, InvertingGainTenFalls) {
    const SnapResult r = run("k 1 <f10> 2 5 <enter> <f10> 1 10 <enter>");
    EXPECT_EQ(r.screen.at(120, 98), kWarningInk);
    EXPECT_EQ(r.screen.at(240, 398), kWarningInk);
    EXPECT_EQ(r.screen.at(300, 98), kGreenInk) << "earlier curve stays";
    EXPECT_EQ(textsAt(r, "-10", 133, 170, 4), 2);
    EXPECT_EQ(textsAt(r, "invertierender Betrieb", 5, 264, kAccentInk), 1);
}

TEST(TransferPage, GainZeroKeepsTheEndPointsAndTheLabelPlace) {
    const SnapResult r = run("k 1 <f10> 2 0 <enter>");
    // The straight part again between the old end points, now green, with no
    // saturation parts (circuit 2 without a positive gain).
    EXPECT_EQ(r.screen.at(150, 173), kGreenInk);
    EXPECT_EQ(r.screen.at(60, 98), kWarningInk);
    EXPECT_EQ(r.screen.at(300, 398), kWarningInk);
    EXPECT_EQ(textsAt(r, "  0", 133, 170, 4), 1);
}

TEST(TransferPage, OtherCircuitKeyKeepsColourAndSwitchAndSaturatesOnlyFallingGains) {
    const SnapResult before = run("k 1");
    const SnapResult r = run("k 1 <f10> x 5 <enter>");
    EXPECT_EQ(r.screen.at(240, 173), kAccentInk) << "the current colour of the gain entry";
    EXPECT_NE(r.screen.at(330, 98), kAccentInk) << "no saturation for a positive gain";
    EXPECT_NE(r.screen.at(30, 398), kAccentInk);
    EXPECT_EQ(r.findText("invertierender Betrieb"), nullptr);
    EXPECT_EQ(r.findText("nicht invertierender Betrieb"), nullptr);
    EXPECT_EQ(differingPixels(before.screen, r.screen, kSwitch), 0);

    const SnapResult falling = run("k 1 <f10> 7 -5 <enter>");
    EXPECT_EQ(falling.screen.at(330, 398), kAccentInk) << "saturation for a negative gain";
    EXPECT_EQ(falling.screen.at(30, 98), kAccentInk);
    EXPECT_EQ(falling.screen.at(180, 248), kAccentInk);
}

TEST(TransferPage, KeysOneAndTwoMoveOnlyTheSwitchLine) {
    const SnapResult one = run("k 1");
    const SnapResult two = run("k 2");
    EXPECT_GT(differingPixels(one.screen, two.screen, kSwitch), 50);
    EXPECT_EQ(differingOutside(one.screen, two.screen, kSwitch), 0);
    const SnapResult back = run("k 2 1");
    EXPECT_EQ(differingPixels(one.screen, back.screen), 0);
}

TEST(TransferPage, SmallGainsStayInsideThePlot) {
    for (const char* circuit : {"1", "2"}) {
        const SnapResult before = run(std::string("k ") + circuit);
        for (const char* gain : {"1", "0,5", "-1", "1e-45"}) {
            const SnapResult r =
                run(std::string("k ") + circuit + " <f10> " + circuit + " " + gain + " <enter>");
            EXPECT_EQ(differingOutside(before.screen, r.screen, kPlot), 0)
                << circuit << " " << gain;
            EXPECT_EQ(r.countPixels(0, 60, 9, 436, kWarningInk), 0) << gain;
            EXPECT_EQ(r.countPixels(0, 60, 9, 436, kGreenInk), 0) << gain;
            EXPECT_GT(
                r.countPixels(10, 60, 350, 436, circuit[0] == '1' ? kWarningInk : kGreenInk),
                before.countPixels(10, 60, 350, 436, circuit[0] == '1' ? kWarningInk : kGreenInk))
                << "the straight part inside the plot";
        }
    }
}

// A gain typed with the "wrong" sign: the straight part follows the sign of
// vu, the saturation parts follow the circuit (circuit 1 always saturates as
// a falling line does), and with a gain so small that the end points leave
// the plot the saturation parts of circuit 1 still cross the whole plot.
// Nothing of a characteristic lies outside the plot.
TEST(TransferPage, SaturationPartsFollowTheCircuitAndStayInsideThePlot) {
    struct Pixel {
        int x, y, attribute;
    };
    const struct {
        const char* keys;
        std::vector<Pixel> pixels;
    } cases[] = {
        // vu +10 in circuit 1: rising from (120, 398) to (240, 98), +UB from
        // the left edge to x+, -UB from x- to the right edge.
        {"k 1 <f10> 1 -10 <enter>",
         {{150, 323, kWarningInk},
          {200, 98, kWarningInk},
          {60, 398, kLightBlueInk},
          {300, 398, kWarningInk},
          {300, 98, kLightBlueInk}}},
        // vu -10 in circuit 2: the falling characteristic of the start, green.
        {"k 1 <f10> 2 -10 <enter>",
         {{10, 98, kGreenInk},
          {120, 98, kGreenInk},
          {150, 173, kGreenInk},
          {240, 398, kGreenInk},
          {350, 398, kGreenInk}}},
        // vu +1 in circuit 1: x+ at 780 and x- at -420, so both saturation
        // parts run across the plot and are cut at its edges.
        {"k 1 <f10> 1 -1 <enter>",
         {{10, 98, kWarningInk},
          {200, 98, kWarningInk},
          {350, 98, kWarningInk},
          {10, 398, kWarningInk},
          {60, 398, kWarningInk},
          {350, 398, kWarningInk}}},
        // A gain too large for a float: the largest float, a step at Ue = 0.
        {"k 1 <f10> 2 9e99 <enter>",
         {{180, 120, kGreenInk},
          {180, 380, kGreenInk},
          {300, 98, kGreenInk},
          {60, 398, kGreenInk}}},
    };
    for (const auto& c : cases) {
        const SnapResult r = run(c.keys);
        for (const Pixel& p : c.pixels) {
            EXPECT_EQ(r.screen.at(p.x, p.y), p.attribute) << c.keys << " at " << p.x << "," << p.y;
        }
        for (int curve : {kWarningInk, kGreenInk}) {
            EXPECT_EQ(r.countPixels(0, 60, 9, 436, curve), 0) << c.keys;
            EXPECT_EQ(r.countPixels(351, 60, 359, 436, curve), 0) << c.keys;
        }
    }
}

TEST(TransferPage, LongGainEntryStaysInItsBox) {
    const SnapResult before = run("k 1");
    const SnapResult r = run("k 1 <f10> 1 123456789 <enter>");
    EXPECT_EQ(differingPixels(before.screen, r.screen, {131, 288, 170, 305}), 0);
    EXPECT_EQ(r.findText("-12345"), nullptr);
    EXPECT_NE(r.findTextContaining("12345"), nullptr);
}

TEST(TransferPage, StatementGapsRevealInOrderAndResetToBlank) {
    const SnapResult blank = run("k 1");
    const SnapResult six = run("k 1" + times(6, "<right>"));
    const SnapResult seven = run("k 1" + times(7, "<right>"));
    EXPECT_EQ(differingPixels(six.screen, seven.screen), 0);
    EXPECT_EQ(textsAt(six, "Betriebsspannung UB.", 105, 450, kAccentInk), 1);
    EXPECT_EQ(textsAt(six, "IV", 492, 383, kAccentInk), 1);
    EXPECT_EQ(textsAt(six, "III", 532, 410, kAccentInk), 1);
    EXPECT_EQ(textsAt(six, "gleichmäßige", 377, 437, kAccentInk), 1);
    const SnapResult reset = run("k 1" + times(6, "<right>") + " <left>");
    EXPECT_EQ(differingPixels(blank.screen, reset.screen), 0);
}

TEST(TransferPage, HandlersComeOnlyAfterTheFirstKey) {
    const SnapResult blank = run("k");
    const SnapResult early = run("k <right>");
    EXPECT_EQ(differingPixels(blank.screen, early.screen), 0);
    const SnapResult later = run("k <right> <right>");
    EXPECT_GT(differingPixels(blank.screen, later.screen), 50);
}

TEST(TransferPage, Golden) { expectGolden(run("k").screen, "basics_transfer_characteristics"); }

}  // namespace
}  // namespace opamp::basics_test
