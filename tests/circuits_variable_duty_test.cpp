// The astable page with variable duty cycle: the worked example from the
// trace, the wiper at both ends of the potentiometer, the table keys at
// the ends of the table, the typed potentiometer and the page close.
#include <string>

#include "multivibrator_support.hpp"

namespace opamp::circuits_test {
namespace {

// The row of the wiper's line at x 505 (drawn in accentInk), 0 when none.
int wiperRow(const SnapResult& r) {
    const std::vector<int> rows = rowsOf(r, 500, 36, 69, kAccentInk);
    return rows.size() == 1 ? rows.front() : 0;
}

TEST(VariableDutyAstablePage, DefaultsShowTheWorkedExampleAndTheOscillogram) {
    const SnapResult r = run("2 b");
    EXPECT_EQ(
        textsAt(r, ">>>>  astabile Kippstufe für Impulse mit variablem Tastverhältnis    <<<<", 40,
                0, 15),
        1);
    struct Field {
        int x, y;
        const char* text;
    };
    const Field fields[] = {
        {80, 269, "10kOhm"},
        {162, 269, "10kOhm"},
        {246, 269, "  50kOhm"},
        {71, 284, " 47nF"},
        {60, 328, "= (10kOhm +  15kOhm) *  47nF * ln(1 + 2* 220kOhm/ 820kOhm) = 0.505ms"},
        {61, 358, "= (10kOhm +  35kOhm) *  47nF * ln(1 + 2* 220kOhm/ 820kOhm) = 0.909ms"},
        {110, 374, "0.505ms +0.909ms =  1.41ms"},
        {161, 396, "708Hz"},
        {311, 406, "0.505ms"},
        {363, 396, " 2.80"},
        {170, 424, "15V *  220kOhm/( 820kOhm+ 220kOhm) =  3.17V"},
        {181, 444, "2 *  3.17V =  6.35Vss"},
    };
    for (const Field& f : fields) EXPECT_EQ(lastTextAt(r, f.x, f.y), f.text) << f.x << "," << f.y;
    EXPECT_EQ(textsAt(r, "Rk3-", 8, 421, kKeyInk), 1);
    EXPECT_EQ(textsAt(r, "F1/F2", 56, 466, kAccentInk), 1);
    EXPECT_EQ(r.findText("Ändern:"), nullptr);
    // One period is 113 pixels: the output drops after w1 = 40.4 and rises at 549.
    EXPECT_EQ(rowsOf(r, 476, 331, 449, kLightBlueInk).size(), 119U);
    EXPECT_EQ(rowsOf(r, 549, 331, 449, kLightBlueInk).size(), 119U);
    EXPECT_EQ(wiperRow(r), 0);  // the schematic's own wiper until the first change
    // Both formula boxes, the hint's key caps, the oscillogram's heading box.
    EXPECT_EQ(r.screen.at(50, 216), kMainInk);
    EXPECT_EQ(r.screen.at(52, 250), 14);
    EXPECT_EQ(r.screen.at(377, 240), kMainInk);
    EXPECT_EQ(r.screen.at(282, 250), 14);
    EXPECT_GT(r.countPixels(9, 446, 35, 457, kKeyInk), 20);
    EXPECT_EQ(r.screen.at(520, 220), kMainInk);
    expectGolden(r.screen, "circuits_astable_variable_duty");
}

TEST(VariableDutyAstablePage, WiperAtBothEndsOfThePotentiometer) {
    // 1 kΩ steps (Rk 10 kΩ): the top after 15 presses, held or not.
    const SnapResult top = run("2 b" + together(30, "<up>"));
    EXPECT_EQ(wiperRow(top), 39);
    EXPECT_EQ(lastTextAt(top, 311, 406), "0.202ms");  // t1 = 47 nF * 10 kΩ * L, the shortest
    EXPECT_EQ(lastTextAt(top, 363, 396), " 7.00");
    EXPECT_EQ(lastTextAt(run("2 b" + quickly(15, "<up>")), 363, 396), " 7.00");

    const SnapResult bottom = run("2 b" + together(60, "<down>"));
    EXPECT_EQ(wiperRow(bottom), 59);
    EXPECT_EQ(lastTextAt(bottom, 311, 406), " 1.21ms");
    EXPECT_EQ(lastTextAt(bottom, 363, 396), " 1.17");
    EXPECT_EQ(lastTextAt(run("2 b <up>"), 61, 358).substr(0, 19), "= (10kOhm +  36kOhm");
}

TEST(VariableDutyAstablePage, TableKeysStopAtTheEndsOfTheTable) {
    const SnapResult high = run("2 b" + quickly(8, "<f8>"));
    EXPECT_EQ(lastTextAt(high, 246, 269), "5000kOhm");
    EXPECT_EQ(lastTextAt(high, 60, 328).substr(0, 21), "= (10kOhm +1000kOhm) ");
    EXPECT_EQ(wiperRow(high), 43);  // one fifth from the top
    const SnapResult low = run("2 b" + quickly(8, "<f7>"));
    EXPECT_EQ(lastTextAt(low, 246, 269), "1.0kOhm");
    EXPECT_EQ(lastTextAt(low, 61, 358).substr(0, 20), "= (10kOhm +0.8kOhm) ");
}

TEST(VariableDutyAstablePage, Rk1AndRk2FollowTheirKeysTogether) {
    const SnapResult r = run("2 b <f1> <f1>");
    EXPECT_EQ(lastTextAt(r, 80, 269), "8.9kOhm");  // 10 kΩ - 1 kΩ, then 100 Ω steps
    EXPECT_EQ(lastTextAt(r, 162, 269), "8.9kOhm");
    const SnapResult typedRk = run("2 b" + typed({"22", ""}));
    EXPECT_EQ(lastTextAt(typedRk, 80, 269), "22kOhm");
    EXPECT_EQ(lastTextAt(typedRk, 162, 269), "22kOhm");
}

TEST(VariableDutyAstablePage, TypedPotentiometerPutsTheWiperAtOneFifth) {
    // 10 kΩ typed with the wiper at 15 kΩ: it moves to 2 kΩ, inside the new one.
    const SnapResult r = run("2 b" + typed({"10", "47n", "820", "220", "10"}));
    EXPECT_EQ(lastTextAt(r, 246, 269), "  10kOhm");
    EXPECT_EQ(lastTextAt(r, 60, 328).substr(0, 20), "= (10kOhm +2.0kOhm) ");
    EXPECT_EQ(lastTextAt(r, 61, 358).substr(0, 20), "= (10kOhm +8.0kOhm) ");
    EXPECT_EQ(wiperRow(r), 43);
}

TEST(VariableDutyAstablePage, RangeWarningsOutsideTenHertzToOneHundredKilohertz) {
    const SnapResult fast = run("2 b" + typed({"0.1", "0.1n", "820", "220", "1"}));
    EXPECT_EQ(textsAt(fast, "Impulsdarstellung nur bis 100kHz !", 460, 300, kWarningInk), 1);
    const SnapResult slow = run("2 b" + typed({"1000", "10u", "820", "220", "5000"}));
    EXPECT_EQ(textsAt(slow, "Impulsdarstellung nur bis 10Hz !", 460, 300, kWarningInk), 1);
}

// Rk 999 MΩ and C1 999 µF: T = 33 553 446 s, in Ms from 100 000 s, so that
// under f's fraction bar and over v's it ends left of their "=".
TEST(VariableDutyAstablePage, LongPeriodsTakeMegasecondsInTheirPlace) {
    const SnapResult r = run("2 b" + typed({"999000", "999u", "0.1", "999000", "10"}));
    EXPECT_EQ(lastTextAt(r, 110, 374), "16.8Ms +16.8Ms = 33.6Ms");
    EXPECT_EQ(lastTextAt(r, 111, 406), "33.6Ms");
    EXPECT_EQ(lastTextAt(r, 311, 388), "33.6Ms");
    EXPECT_EQ(lastTextAt(r, 311, 406), "16.8Ms");
    EXPECT_EQ(r.countPixels(146, 400, 150, 418, kMainInk), 0);
    EXPECT_EQ(r.countPixels(346, 384, 350, 395, kMainInk), 0);
    EXPECT_EQ(r.countPixels(346, 401, 350, 418, kMainInk), 0);
}

TEST(VariableDutyAstablePage, CancelledEntriesLeaveThePageAsItWas) {
    // Each entry typed with the defaults and then cancelled leaves nothing
    // of its prompt behind (the C1 prompt's example starts at x 258).
    const SnapResult start = run("2 b <f2> <f1>");
    const std::string scripts[] = {
        "2 b" + typed({""}),
        "2 b" + typed({"10", ""}),
        "2 b" + typed({"10", "47n", "0"}),
        "2 b" + typed({"10", "47n", "820", "0"}),
    };
    for (const std::string& keys : scripts) {
        EXPECT_EQ(differingLooks(start, run(keys)), 0) << keys;
    }
}

TEST(VariableDutyAstablePage, CloseErasesTheWiperHint) {
    const SnapResult r = run("2 b <enter>");
    EXPECT_EQ(r.countPixels(2, 400, 40, 460, kKeyInk), 0);
    EXPECT_NE(r.findTextContaining("-Programm"), nullptr);
}

}  // namespace
}  // namespace opamp::circuits_test
