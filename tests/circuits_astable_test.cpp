// The symmetric astable page and the astable choice of the main menu: the
// worked example from the trace, the time base, the oscillogram's cut at
// the right edge, the capacitor's e-curve, the warnings and the typed values.
#include <string>

#include "platform/Box.hpp"
#include "machinery/TwoPanelScope.hpp"
#include "multivibrator_support.hpp"

namespace opamp::circuits_test {
namespace {

constexpr const char* kTitle =
    ">>>>   astabile Kippstufe für symmetrische Impulse Tastverhältnis 2 : 1   <<<<";

TEST(SymmetricAstablePage, DefaultsShowTheWorkedExampleAndTheOscillogram) {
    const SnapResult r = run("2 a");
    EXPECT_EQ(textsAt(r, kTitle, 20, 0, 15), 1);
    struct Field {
        int x, y;
        const char* text;
    };
    const Field fields[] = {
        {75, 284, "  56kOhm"},
        {165, 284, " 22nF"},
        {233, 284, "1000kOhm"},
        {323, 284, " 220kOhm"},
        {73, 369, "2 *   56kOhm *  22nF * ln(1 + 2* 220kOhm/1000kOhm)"},
        {351, 359, "1.11kHz"},
        {110, 404, "1.11kHz"},
        {162, 394, "0.90ms"},
        {170, 424, "15V *  220kOhm/(1000kOhm+ 220kOhm) =  2.70V"},
        {181, 444, "2 *  2.70V =  5.41Vss"},
    };
    for (const Field& f : fields) EXPECT_EQ(lastTextAt(r, f.x, f.y), f.text) << f.x << "," << f.y;
    // The 400 to 2000 Hz band: 80 000 pixels per second, labels under both zero lines.
    for (int y : {277, 392}) {
        EXPECT_EQ(textsAt(r, "1ms", 508, y, kMainInk), 1);
        EXPECT_EQ(textsAt(r, "2ms", 588, y, kMainInk), 1);
    }
    EXPECT_EQ(textsAt(r, "+15V", 542, 68, kVoltageInk), 1);
    EXPECT_EQ(textsAt(r, "F10", 464, 466, kKeyInk), 1);
    // Uc1 starts at -Uref (10.8 pixels below row 275), the output high.
    EXPECT_EQ(r.screen.at(436, 286), kVoltageInk);
    EXPECT_EQ(r.screen.at(440, 330), kLightBlueInk);
    // One period is 71.9 pixels: the output drops at 472 and rises at 508.
    EXPECT_EQ(rowsOf(r, 472, 331, 449, kLightBlueInk).size(), 119U);
    EXPECT_EQ(rowsOf(r, 508, 331, 449, kLightBlueInk).size(), 119U);
    EXPECT_EQ(r.screen.at(490, 450), kLightBlueInk);
    // The formula box, filled with highlightFill; the oscillogram's heading box.
    EXPECT_EQ(r.screen.at(130, 241), kMainInk);
    EXPECT_EQ(r.screen.at(135, 250), 14);
    EXPECT_EQ(r.screen.at(520, 215), kMainInk);
    expectGolden(r.screen, "circuits_astable_symmetric");
}

TEST(SymmetricAstablePage, TimeBaseChangesItsBandAt400Hz) {
    // R1 = R2 = 100 kΩ, C1 = 100 nF: Rk 11.37 kΩ gives 400.3 Hz, 11.40 kΩ 399.2 Hz.
    const SnapResult at400 = run("2 a" + typed({"11.37", "100n", "100", "100"}));
    EXPECT_EQ(lastTextAt(at400, 351, 359), "400Hz");
    EXPECT_EQ(lastTextAt(at400, 508, 277), "1ms");
    EXPECT_EQ(lastTextAt(at400, 588, 277), "2ms");
    EXPECT_EQ(lastTextAt(at400, 468, 277), "");
    // P = 80 000 / 400.3 ≈ 199.9 pixels: the output falls once, at 536.
    EXPECT_EQ(rowsOf(at400, 536, 331, 449, kLightBlueInk).size(), 119U);

    const SnapResult at399 = run("2 a" + typed({"11.40", "100n", "100", "100"}));
    EXPECT_EQ(lastTextAt(at399, 351, 359), "399Hz");
    EXPECT_EQ(lastTextAt(at399, 468, 392), "1ms");
    EXPECT_EQ(lastTextAt(at399, 508, 392), "2ms");
    EXPECT_EQ(lastTextAt(at399, 588, 392), "4ms");
    // P = 40 000 / 399.2 ≈ 100.2 pixels: edges at 486, 536 and 586.
    for (int x : {486, 536, 586}) {
        EXPECT_EQ(rowsOf(at399, x, 331, 449, kLightBlueInk).size(), 119U) << x;
    }
}

TEST(SymmetricAstablePage, TheLastRampEndsAtTheRightEdgeWhateverThePeriod) {
    for (const char* rk : {"56", "47", "33", "82", "100"}) {
        const SnapResult r = run("2 a" + typed({rk, "22n", "1000", "220"}));
        int rampRows = 0;
        for (int y = 231; y <= 319; ++y) {
            if (r.screen.at(636, y) == kVoltageInk) ++rampRows;
            EXPECT_NE(r.screen.at(637, y), kVoltageInk) << rk << " row " << y;
        }
        EXPECT_GE(rampRows, 1) << rk;
        EXPECT_NE(r.screen.at(637, 330), kLightBlueInk) << rk;
        EXPECT_NE(r.screen.at(637, 450), kLightBlueInk) << rk;
    }
}

TEST(SymmetricAstablePage, CapacitorVoltageIsAnECurveBetweenTheSwitchingLevels) {
    // R2 = R1: Uref 7.5 V (30 pixels); f = 1/(2 * 56k * 22n * ln 3) = 369 Hz,
    // one period 108.4 pixels, so the first rising ramp spans 436 to 490.
    const SnapResult r = run("2 a" + typed({"56", "22n", "1000", "1000"}));
    EXPECT_EQ(lastTextAt(r, 351, 359), "369Hz");
    EXPECT_EQ(r.screen.at(436, 305), kVoltageInk);  // -Uref
    // Half-way in time a straight line would cross row 275; the e-curve is
    // 8 pixels higher already.
    const std::vector<int> mid = rowsOf(r, 463, 231, 319, kVoltageInk);
    ASSERT_FALSE(mid.empty());
    EXPECT_NEAR(mid.front(), 267, 1);
    EXPECT_EQ(r.screen.at(463, 275 + 1), kPaper);
}

TEST(SymmetricAstablePage, RangeWarningsOutsideTenHertzToOneHundredKilohertz) {
    const SnapResult fast = run("2 a" + typed({"0.1", "0.1n", "1000", "220"}));
    EXPECT_EQ(textsAt(fast, "Impulsdarstellung nur bis 100kHz", 460, 300, kWarningInk), 1);
    EXPECT_EQ(lastTextAt(fast, 508, 277), "1ms");  // the labels of the drawing before
    const SnapResult slow = run("2 a" + typed({"1000", "10u", "1000", "220"}));
    EXPECT_EQ(textsAt(slow, "Impulsdarstellung nur bis 10Hz !", 460, 300, kWarningInk), 1);
    EXPECT_EQ(lastTextAt(slow, 351, 359), "137mHz");
}

TEST(SymmetricAstablePage, StepKeysFollowTheDecadeAndStopAtTheirLimits) {
    // Rk 56 kΩ down in 1 kΩ steps to 10 kΩ, then 9 kΩ, then 100 Ω steps.
    EXPECT_EQ(lastTextAt(run("2 a" + quickly(46, "<down>")), 75, 284), "  10kOhm");
    EXPECT_EQ(lastTextAt(run("2 a" + quickly(48, "<down>")), 75, 284), "8.9kOhm");
    // C1 22 nF down: 10 nF exactly after 12 presses, then 0.1 nF steps; at
    // the bottom 0.1 nF stays, with presses together or one by one.
    EXPECT_EQ(lastTextAt(run("2 a" + quickly(12, "<left>")), 165, 284), " 10nF");
    EXPECT_EQ(lastTextAt(run("2 a" + quickly(14, "<left>")), 165, 284), " 8.9nF");
    EXPECT_EQ(lastTextAt(run("2 a" + together(150, "<left>")), 165, 284), " 0.1nF");
    // R1 1 MΩ up in 100 kΩ steps; R2 down to 100 Ω and no further.
    EXPECT_EQ(lastTextAt(run("2 a <f4> <f4>"), 233, 284), "1200kOhm");
    EXPECT_EQ(lastTextAt(run("2 a" + together(400, "<f5>")), 323, 284), "0.1kOhm");
}

TEST(SymmetricAstablePage, TypedValuesAndTheirCancelRules) {
    // 1.5u sets C1; R1 then 0 ends the dialog with R1 and R2 unchanged.
    const SnapResult r = run("2 a" + typed({"47", "1.5u", "0"}));
    EXPECT_EQ(lastTextAt(r, 75, 284), "  47kOhm");
    EXPECT_EQ(lastTextAt(r, 165, 284), "1.5uF");
    EXPECT_EQ(lastTextAt(r, 233, 284), "1000kOhm");
    // An upper-case unit keeps C1; a negative or too small value ends the dialog.
    EXPECT_EQ(lastTextAt(run("2 a" + typed({"47", "22N", "0"})), 165, 284), " 22nF");
    const SnapResult refused = run("2 a" + typed({"-5"}));
    EXPECT_EQ(lastTextAt(refused, 75, 284), "  56kOhm");
    EXPECT_EQ(lastTextAt(run("2 a" + typed({"0.01"})), 75, 284), "  56kOhm");
}

TEST(SymmetricAstablePage, RedrawsAndCancelledEntriesLeaveThePageAsItWas) {
    // Every key redraws the example; every entry typed with the defaults
    // and then cancelled leaves nothing of its prompt. The result's double
    // underline keeps its first columns (x 349 and 350).
    const SnapResult start = run("2 a <down> <up>");
    const std::string scripts[] = {
        "2 a <up> <down>",
        "2 a <right> <left>",
        "2 a" + typed({""}),
        "2 a" + typed({"56", ""}),
        "2 a" + typed({"56", "22n", "0"}),
        "2 a" + typed({"56", "22n", "1000", "0"}),
    };
    for (const std::string& keys : scripts) {
        EXPECT_EQ(differingLooks(start, run(keys)), 0) << keys;
    }
    for (const int x : {349, 350}) {
        EXPECT_EQ(start.screen.at(x, 372), kMainInk);
        EXPECT_EQ(start.screen.at(x, 374), kMainInk);
    }
}

// What a pupil types and steps on the multivibrator pages, and the
// figures they then show: the decimal comma, µ and a trailing F; F10 and
// the step keys pressed while the dialog asks, which do nothing; an answer
// of twelve characters on the symmetric astable; values the formats cannot
// show refused; one step from where a value stands; result lines that keep
// their units.
TEST(MultivibratorPages, TypedValuesStepsAndFiguresAsAPupilReadsThem) {
    const struct {
        std::string keys;
        int x, y;
        const char* shown;
    } cases[] = {
        {"2 a" + typed({"56", "4,7n", "1000", "220"}), 165, 284, " 4.7nF"},
        {"2 a" + typed({"56", "0,1µF", "0"}), 165, 284, "100nF"},
        {"2 a <f10> <f10> <up> <enter> <up>", 75, 284, "  57kOhm"},
        {"2 a" + typed({"0000000000056", ""}), 75, 284, "5.0kOhm"},  // "000000000005"
        {"2 a" + typed({"1000000"}), 75, 284, "  56kOhm"},           // above 999 MOhm
        {"2 a" + typed({"999000", ""}), 75, 284, "999MOhm"},
        {"2 b" + typed({"10", "10u", ""}), 71, 284, "10uF"},
        {"3 <f1> <f1>", 169, 284, "4.93kHz"},
        {"3 <f1> <f2>", 169, 284, "4.97kHz"},
        {"2 b" + quickly(176, "<f2>"), 61, 358,
         "= ( 960kOhm +  35kOhm) *  47nF * ln(1 + 2* 220kOhm/ .. = 20.09ms"},
        {"2 a" + quickly(168, "<f6>"), 170, 424, "15V * 10.0MOhm/(1000kOhm+10.0MOhm) = 13.64V"},
    };
    for (const auto& c : cases) {
        const SnapResult r = run(c.keys);
        EXPECT_EQ(lastTextAt(r, c.x, c.y), c.shown) << c.keys.substr(0, 60);
        for (const headless::TraceRecord& t : r.records(headless::TraceKind::Text)) {
            // The worked example's figures (the description above speaks of 5...10%).
            if (t.y >= 260) {
                EXPECT_EQ(t.utf8().find('%'), std::string::npos) << t.utf8();
            }
        }
    }
    // One dialog only, and no echo left over the scale labels.
    const SnapResult twice = run(cases[2].keys);
    EXPECT_EQ(textsAt(twice, "Wählen Sie Rk in kΩ !", 245, 301, kAccentInk), 1);
    const SnapResult echo = run(cases[3].keys);
    EXPECT_EQ(echo.countPixels(411, 295, 435, 345, kAccentInk), 0);
}

// Figures the keys and the dialog drive below 1 Hz or 0.1 V: in mHz, nHz
// and uV, never as 0.0Hz or 0.00V, and each within its place (nothing of
// it in the strip `clear`, right of its field or left of the double rule).
TEST(MultivibratorPages, TinyFrequenciesAndVoltagesTakeASmallerUnitInTheirPlace) {
    const std::string slowest = "2 a" + typed({"999000", "999u", "0.1", "999000"});
    const std::string smallUref = "2 a" + typed({"999000", "999u", "999000", "0.1"});
    const std::string longPulses =
        "3" + together(650, "<right>") + together(650, "<right>") + together(90, "<up>");
    const struct {
        std::string keys;
        int x, y;
        const char* shown;
        opamp::Box clear;
    } cases[] = {
        {slowest, 351, 359, "29.8nHz", {391, 359, 417, 371}},
        {slowest, 110, 404, "29.8nHz", {151, 404, 158, 416}},
        {"2 a" + typed({"1000", "10u", "1000", "220"}), 351, 359, "137mHz", {391, 359, 417, 371}},
        {smallUref, 170, 424, "15V * 0.1kOhm/(999MOhm+0.1kOhm) = 1.50uV", {411, 424, 417, 436}},
        {smallUref, 181, 444, "2 * 1.50uV = 3.00uVss", {411, 444, 417, 456}},
        {"2 b" + typed({"999000", "999u", "0.1", "999000", "10"}),
         161,
         396,
         "29.8nHz",
         {206, 396, 240, 405}},
        {longPulses, 190, 389, "5.00kHz /207553 = 24.1mHz", {411, 389, 417, 400}},
    };
    for (const auto& c : cases) {
        const SnapResult r = run(c.keys);
        EXPECT_EQ(lastTextAt(r, c.x, c.y), c.shown) << c.keys.substr(0, 60);
        EXPECT_EQ(r.countPixels(c.clear.x1, c.clear.y1, c.clear.x2, c.clear.y2, kMainInk), 0)
            << c.shown << " at " << c.x;
    }
}

TEST(SymmetricAstablePage, AValueTooLargeForItsMaskLeavesNothingBehind) {
    const SnapResult normal = run("2 a <down> <up>");
    const SnapResult r = run("2 a" + typed({"999000", ""}) + " <down> <up>" + typed({"56", ""}));
    const SnapResult wide = run("2 a" + typed({"999000", "22n", "1000", "999000"}));
    EXPECT_EQ(lastTextAt(wide, 75, 284), "999MOhm");
    // The long lines of the worked example stop short of the double rule.
    EXPECT_EQ(wide.countPixels(419, 17, 419, 462, kMainInk), 0);
    EXPECT_EQ(wide.countPixels(419, 17, 419, 462, kAccentInk), 0);
    EXPECT_EQ(r.countPixels(1, 17, 417, 462, kAccentInk),
              normal.countPixels(1, 17, 417, 462, kAccentInk));
    EXPECT_EQ(r.countPixels(1, 17, 417, 462, kMainInk),
              normal.countPixels(1, 17, 417, 462, kMainInk));
}

TEST(SymmetricAstablePage, ASwitchingLevelNearTheSupplyStaysInsideTheUpperPanel) {
    // R2 = 10 000 000 * R1: Uref 15 V, beyond the panel's ±11 V.
    const SnapResult r = run("2 a" + typed({"56", "22n", "0.1", "999000"}));
    EXPECT_EQ(lastTextAt(r, 181, 444), "2 * 15.00V = 30.00Vss");
    EXPECT_EQ(r.countPixels(436, 207, 638, 230, kVoltageInk), 0);
    EXPECT_EQ(r.countPixels(436, 320, 638, 325, kVoltageInk), 0);
    EXPECT_GT(r.countPixels(437, 231, 635, 231, kVoltageInk), 0);  // held at the edge
}

TEST(TwoPanelScope, EveryTimeLabelStaysInsideThePanels) {
    // One frequency in each band; "10ms" of the 1 ms band belongs to the
    // right edge and ends one blank column left of the frame.
    for (const float f :
         {15.0F, 30.0F, 70.0F, 150.0F, 300.0F, 1e3F, 3e3F, 7e3F, 15e3F, 30e3F, 70e3F}) {
        const SnapResult r = drawAlone(0, 0, [f](App& app) {
            machinery::drawTwoPanelScope(app, 230);
            float P = 0;
            machinery::chooseTimeBaseByFrequency(app, P, f, 1 / f, 230);
        });
        for (const int top : {277, 392}) {
            for (int y = top; y < top + 12; ++y) {
                EXPECT_EQ(r.screen.at(636, y), kMainInk) << f << " row " << y;
                EXPECT_EQ(r.screen.at(637, y), kPaper) << f << " row " << y;
            }
        }
        if (f == 150.0F) {
            EXPECT_GT(r.countPixels(634, 277, 634, 289, kMainInk), 0);
            EXPECT_EQ(r.countPixels(635, 277, 635, 289, kMainInk), 0);
        }
    }
}

TEST(AstableChoice, LowerCaseLettersOpenThePagesEnterGoesBackAtOnce) {
    const SnapResult choice = run("2");
    EXPECT_EQ(textsAt(choice, "= a", 190, 117, kAccentInk), 1);
    EXPECT_EQ(textsAt(choice, "= b", 390, 117, kAccentInk), 1);
    EXPECT_TRUE(choice.findText("?") != nullptr);

    // Enter: the menu is drawn again at once; "A" waits for one more key.
    const char* menuTitle = ">>>>      Anwendungsschaltungen mit Operationsverstärkern      <<<<";
    auto menus = [&](const SnapResult& r) {
        int n = 0;
        for (const std::string& t : r.texts()) n += t == menuTitle;
        return n;
    };
    EXPECT_EQ(menus(run("2 <enter>")), 2);
    EXPECT_EQ(menus(run("2 A")), 1);
    EXPECT_EQ(menus(run("2 A x")), 2);
    EXPECT_EQ(run("2 A").findText(kTitle), nullptr);
    // The page ends with the footer mark and one more key leads to the menu.
    const SnapResult closed = run("2 a <enter>");
    EXPECT_NE(closed.findTextContaining("-Programm"), nullptr);
    EXPECT_EQ(menus(closed), 1);
    EXPECT_EQ(menus(run("2 a <enter> x")), 2);
}

}  // namespace
}  // namespace opamp::circuits_test
