// The monostable page, driven from menu key 3: the worked example from the
// trace, the divider from the trigger frequency and C1's discharge, the
// time base by pulse time, the capacitor's RC curves and traces that stay
// inside the panels.
#include <string>

#include "multivibrator_support.hpp"

namespace opamp::circuits_test {
namespace {

constexpr int kMagenta = kMagentaInk;

TEST(MonostablePage, DefaultsShowTheWorkedExampleAndTheOscillogram) {
    const SnapResult r = run("3");
    EXPECT_EQ(textsAt(r, ">>>>             monostabile Kippstufe => Monoflop              <<<<", 40,
                      0, 15),
              1);
    struct Field {
        int x, y;
        const char* text;
    };
    const Field fields[] = {
        {80, 269, "10kOhm"},
        {157, 269, "1000kOhm"},
        {241, 269, " 220kOhm"},
        {74, 284, " 33nF"},
        {169, 284, "5.00kHz"},
        {64, 328, "= 10kOhm *  33nF * ln(1 +  220kOhm/1000kOhm)  =  65.6us"},
        {195, 348, "0.200ms"},
        {195, 374, "0.200ms *  1  =  0.200ms"},
        {190, 389, "5.00kHz / 1 = 5.00kHz"},
        {135, 404, "0.200ms - 65.6us = 0.134ms"},
        {170, 424, "15V *  220kOhm/(1000kOhm+ 220kOhm) =  2.70V"},
        // Uc1 swings from the diode level to Uref.
        {193, 444, " 2.70V + 0.75V =  3.45Vss"},
    };
    for (const Field& f : fields) EXPECT_EQ(lastTextAt(r, f.x, f.y), f.text) << f.x << "," << f.y;
    // The 5 to 10 kHz band: Pin = 80 pixels, labels below both zero lines.
    for (int y : {281, 396}) {
        EXPECT_EQ(textsAt(r, "0,2ms", 507, y, kMainInk), 1);
        EXPECT_EQ(textsAt(r, "0,4ms", 587, y, kMainInk), 1);
    }
    EXPECT_EQ(textsAt(r, "E", 428, 213, kMagenta), 1);
    EXPECT_EQ(textsAt(r, "tm", 446, 356, kAccentInk), 1);
    // Trigger pulses at 436, 516 and 596; the output falls after tm = 26.2 pixels.
    for (int x : {436, 516, 596}) EXPECT_EQ(r.screen.at(x, 211), kMagenta) << x;
    EXPECT_EQ(rowsOf(r, 462, 334, 452, kVoltageInk).size(), 119U);
    EXPECT_EQ(rowsOf(r, 516, 334, 452, kVoltageInk).size(), 119U);
    // The formula box; the trigger panel's frame and dotted row 205.
    EXPECT_EQ(r.screen.at(150, 244), kMainInk);
    EXPECT_EQ(r.screen.at(152, 258), 14);
    EXPECT_EQ(r.screen.at(636, 215), kMainInk);
    EXPECT_EQ(r.screen.at(437, 205), kGridInk);
    EXPECT_NE(r.screen.at(438, 205), kGridInk);
    EXPECT_EQ(r.screen.at(470, 225), kMagenta);  // the pulses' base line over it
    expectGolden(r.screen, "circuits_monostable");
}

TEST(MonostablePage, CapacitorDischargesToTheDiodeLevelInItsRcTime) {
    const SnapResult r = run("3");
    // Charged to Uref (row 267) at xm = 462; the RC discharge towards -UB
    // meets the diode level (row 281) after 28.6 pixels, at x 491.
    EXPECT_FALSE(rowsOf(r, 462, 262, 272, kVoltageInk).empty());
    EXPECT_TRUE(rowsOf(r, 480, 281, 281, kVoltageInk).empty());
    EXPECT_EQ(r.screen.at(495, 281), kVoltageInk);
    EXPECT_EQ(r.screen.at(510, 281), kVoltageInk);
}

TEST(MonostablePage, DividerFollowsTheTriggerFrequency) {
    // 45 presses of F2 reach 7250 Hz, whose period holds tm and C1's
    // discharge (137.3 µs); at 7300 Hz the monoflop answers every second pulse.
    const SnapResult below = run("3" + quickly(45, "<f2>"));
    EXPECT_EQ(lastTextAt(below, 169, 284), "7.25kHz");
    EXPECT_EQ(lastTextAt(below, 190, 389), "7.25kHz / 1 = 7.25kHz");

    const SnapResult at = run("3" + quickly(46, "<f2>"));
    EXPECT_EQ(lastTextAt(at, 169, 284), "7.30kHz");
    EXPECT_EQ(lastTextAt(at, 195, 374), "0.137ms *  2  =  0.274ms");
    EXPECT_EQ(lastTextAt(at, 190, 389), "7.30kHz / 2 = 3.65kHz");
    // Every trigger pulse shows (Pin = 400 000 / 7300 = 54.8 pixels), the
    // output falls after every second one only.
    for (int x : {436, 491, 546, 600}) EXPECT_EQ(at.screen.at(x, 211), kMagenta) << x;
    EXPECT_EQ(rowsOf(at, 546, 334, 452, kVoltageInk).size(), 119U);
    EXPECT_TRUE(rowsOf(at, 491, 334, 452, kVoltageInk).size() < 5U);

    // Lowered again, the monoflop answers every pulse once more.
    EXPECT_EQ(lastTextAt(run("3" + quickly(46, "<f2>") + " <f1>"), 190, 389),
              "7.25kHz / 1 = 7.25kHz");
}

TEST(MonostablePage, CapacitorVoltageNeverJumps) {
    // C1 is back at the diode level before every accepted trigger pulse, so
    // no column of the Uc1 trace spans more than the steepest ramp's rows.
    const std::string cases[] = {
        "3" + quickly(57, "<right>"),  // C1 90 nF: the discharge outlasts a trigger period
        "3" + quickly(46, "<f2>"),     // 7.30 kHz, just past the edge
        "3" + quickly(100, "<f2>"),    // 10.0 kHz
        "3" + quickly(137, "<f2>"),    // 13.7 kHz
        "3" + quickly(146, "<f2>"),    // 14.6 kHz, divider 3
    };
    for (const std::string& keys : cases) {
        const SnapResult r = run(keys);
        for (int x = 437; x <= 635; ++x) {
            const std::vector<int> rows = rowsOf(r, x, 234, 322, kVoltageInk);
            if (rows.empty()) continue;
            EXPECT_LE(rows.back() - rows.front(), 3) << keys.substr(0, 40) << " at x " << x;
        }
    }
}

TEST(MonostablePage, TimeBaseFollowsThePulseTimeBeyondTwoTriggerPeriods) {
    // 29 kHz: divider 4, so the 40 to 100 µs band of tm = 65.6 µs.
    const SnapResult r = run("3" + quickly(290, "<f2>"));
    EXPECT_EQ(lastTextAt(r, 169, 284), "29.0kHz");
    EXPECT_EQ(lastTextAt(r, 190, 389), "29.0kHz / 4 = 7.25kHz");
    EXPECT_EQ(lastTextAt(r, 507, 281), "50us");
    EXPECT_EQ(lastTextAt(r, 587, 396), "100us");
}

TEST(MonostablePage, TriggerPeriodsUnderAPixelStillShowTheOutput) {
    // C1 = 18 µF at 5 kHz: tm = 35.8 ms, 375 trigger periods to a pulse of
    // the output, 0.16 pixels each. The output period is drawn, the trigger
    // row is filled with pulses.
    const SnapResult r = run("3" + quickly(255, "<right>"));
    EXPECT_EQ(r.screen.at(500, 333), kVoltageInk);
    EXPECT_FALSE(rowsOf(r, 500, 234, 322, kVoltageInk).empty());
    for (int x : {437, 500, 634}) EXPECT_EQ(r.screen.at(x, 215), kMagenta) << x;
}

TEST(MonostablePage, ShortPulseTimeKeepsItsMarkInsideThePanel) {
    // Below about 400 Hz tm is under six pixels wide; its label stays right
    // of the panel's frame and leaves nothing behind once it is wider again.
    const std::string low = "3" + quickly(321, "<f1>");
    for (const std::string& keys : {low, low + quickly(30, "<f2>")}) {
        const SnapResult r = run(keys);
        for (int x = 419; x <= 436; ++x) {
            for (int y = 340; y <= 390; ++y) {
                EXPECT_NE(r.screen.at(x, y), kAccentInk) << keys.size() << " at " << x << "," << y;
            }
        }
    }
}

TEST(MonostablePage, TriggerFrequencyStopsAtOneHertz) {
    const SnapResult r = run("3" + together(700, "<f1>") + " <f1>");
    EXPECT_EQ(lastTextAt(r, 169, 284), " 1.0Hz");
}

TEST(MonostablePage, TracesAndPulsesStayInsideTheirPanels) {
    const char* scripts[] = {"",
                             " <f2>",
                             " <down> <down>",
                             " <right> <right> <right>",
                             "+<f2>+<f2>+<f2>+<f2>+<f2>+<f2>",
                             " <f6> <f6> <f6>"};
    std::string keys = "3";
    for (const char* more : scripts) {
        keys += more;
        const SnapResult r = run(keys);
        for (int x = 637; x <= 638; ++x) {
            for (int y = 202; y <= 462; ++y) {
                EXPECT_NE(r.screen.at(x, y), kVoltageInk) << keys << " at " << x << "," << y;
                EXPECT_NE(r.screen.at(x, y), kMagenta) << keys << " at " << x << "," << y;
            }
        }
        EXPECT_EQ(r.screen.at(639, 300), kMainInk) << keys;  // the frame
    }
}

}  // namespace
}  // namespace opamp::circuits_test
