// The transfer-characteristics page: the characteristic for circuit, gain
// and supply voltage, the switch line, and the statements with their gaps.
// Most scripts start with "1" (circuit 1, as at the start).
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
    const auto texts = up.records(headless::TraceKind::Text);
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
        for (const char* gain : {"1", "0,5", "-1", "0,01"}) {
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

// A gain typed with the "wrong" sign: the inverting circuit inverts
// whatever sign was typed; the non-inverting circuit takes a negative gain
// as typed, with the saturation parts of a falling line. With a gain so
// small that the end points leave the plot the straight part crosses the
// whole plot. Nothing of a characteristic lies outside the plot.
TEST(TransferPage, SaturationPartsFollowTheCircuitAndStayInsideThePlot) {
    struct Pixel {
        int x, y, attribute;
    };
    const struct {
        const char* keys;
        std::vector<Pixel> pixels;
    } cases[] = {
        // -10 typed for circuit 1 is its gain -10: the falling characteristic,
        // at +UB left of x+ only and at -UB right of x- only.
        {"k 1 <f10> 1 -10 <enter>",
         {{10, 98, kWarningInk},
          {120, 98, kWarningInk},
          {150, 173, kWarningInk},
          {240, 398, kWarningInk},
          {350, 398, kWarningInk},
          {300, 98, kLightBlueInk},
          {60, 398, kLightBlueInk}}},
        // vu -10 in circuit 2: the falling characteristic of the start, green.
        {"k 1 <f10> 2 -10 <enter>",
         {{10, 98, kGreenInk},
          {120, 98, kGreenInk},
          {150, 173, kGreenInk},
          {240, 398, kGreenInk},
          {350, 398, kGreenInk}}},
        // vu -1 in circuit 1: x+ at -420 and x- at 780, so the straight part
        // runs across the plot through the origin, cut at its edges.
        {"k 1 <f10> 1 1 <enter>",
         {{180, 248, kWarningInk}, {100, 228, kWarningInk}, {300, 278, kWarningInk}}},
        // The largest gain the label shows: a step at Ue = 0.
        {"k 1 <f10> 2 9999 <enter>",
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
    // The same gain typed with either sign for circuit 1 draws the same.
    EXPECT_EQ(differingPixels(run("k 1 <f10> 1 -10 <enter>").screen,
                              run("k 1 <f10> 1 10 <enter>").screen),
              0);
}

TEST(TransferPage, ACurveKeepsTheCircuitItsGainWasTypedFor) {
    // Circuit 2 with gain 5, then the switch to circuit 1 and a new supply
    // voltage: the rising curve is drawn again as it was, saturating at
    // -UB on the left and +UB on the right, and not at both on each side.
    const SnapResult r = run("k 1 <f10> 2 5 <enter> 1 <up>");
    EXPECT_EQ(r.screen.at(30, 399), kGreenInk);
    EXPECT_EQ(r.screen.at(330, 97), kGreenInk);
    EXPECT_NE(r.screen.at(30, 97), kGreenInk);
    EXPECT_NE(r.screen.at(330, 399), kGreenInk);
    EXPECT_GT(r.countPixels(545, 98, 563, 133, kAccentInk), 15) << "switch on circuit 1";
}

TEST(TransferPage, GainLabelsShowTheGainAndRefusedGainsAreAskedAgain) {
    EXPECT_EQ(textsAt(run("k 1 <f10> 1 100 <enter>"), "-100", 160, 170, 4), 1);
    EXPECT_EQ(textsAt(run("k 1 <f10> 2 0,5 <enter>"), "0.5", 780, 170, 2), 0);
    const SnapResult half = run("k 1 <f10> 2 0,5 <enter>");
    EXPECT_NE(half.findText("0.5"), nullptr);
    EXPECT_EQ(half.findText("  1"), nullptr);
    // 1e30 cannot be labelled: the entry is cleared and asked for again.
    const SnapResult asked = run("k 1 <f10> 2");
    const SnapResult again = run("k 1 <f10> 2 1e30 <enter> <wait:1>");
    EXPECT_EQ(differingPixels(asked.screen, again.screen, {80, 288, 130, 305}), 0) << "cleared";
    EXPECT_NE(again.findTextContaining("nun vu"), nullptr);
    const SnapResult r = run("k 1 <f10> 2 1e30 <enter> 5 <enter>");
    EXPECT_EQ(textsAt(r, "  5", 240, 170, 2), 1);
    EXPECT_EQ(r.screen.at(300, 98), kGreenInk);
    EXPECT_EQ(r.findTextContaining("1e30"), nullptr) << "never a label";
}

TEST(TransferPage, ClearingThePromptsLeavesTheNewCurveWhole) {
    // Gain 2 crosses the prompt rows at x 66 to 147, gain 0.5 at x 10 to 52.
    const struct {
        const char* keys;
        int from, to;
    } cases[] = {{"k 1 <f10> 2 2 <enter>", 66, 147}, {"k 1 <f10> 2 0,5 <enter>", 10, 52}};
    for (const auto& c : cases) {
        const SnapResult r = run(c.keys);
        for (int x = c.from; x <= c.to; ++x) {
            EXPECT_GT(r.countPixels(x, 255, x, 310, kGreenInk), 0) << c.keys << " at x " << x;
        }
    }
}

TEST(TransferPage, LongGainEntryStaysInItsBox) {
    // Five characters are taken: "1000," of "1000,5".
    const SnapResult before = run("k 1");
    const SnapResult r = run("k 1 <f10> 2 1000,5 <enter>");
    EXPECT_EQ(differingPixels(before.screen, r.screen, {131, 288, 170, 305}), 0);
    EXPECT_EQ(r.findText("1000.5"), nullptr);
    EXPECT_NE(r.findText("1000"), nullptr);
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

TEST(TransferPage, TheFirstKeyActsAndNoKeyActsWhileThePageCloses) {
    EXPECT_EQ(textsAt(run("k <up>"), "-UB=15.1V", 300, 401, kVoltageInk), 1);
    EXPECT_EQ(textsAt(run("k <right>"), "Betriebsspannung UB.", 105, 450, kAccentInk), 1);
    EXPECT_EQ(textsAt(run("k <f10> 2 5 <enter>"), "  5", 240, 170, 2), 1);
    // After Enter the footer mark stands and the cursor keys and F10 do nothing.
    const SnapResult closing = run("k <enter>");
    const SnapResult keys = run("k <enter> <up> <down> <right> <f10>");
    EXPECT_EQ(differingPixels(closing.screen, keys.screen), 0);
}

TEST(TransferPage, Golden) { expectGolden(run("k").screen, "basics_transfer_characteristics"); }

}  // namespace
}  // namespace opamp::basics_test
