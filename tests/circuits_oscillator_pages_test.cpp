// The two sine-oscillator pages driven from the main menu: the worked
// figures read from the trace, the lower limits of the step keys, the F10
// dialog, the extreme values, the oscillator choice and the leaving.
#include <string>
#include <string_view>

#include "platform/Box.hpp"
#include "circuits_support.hpp"

namespace opamp::circuits_test {
namespace {

using headless::TraceKind;
using headless::TraceRecord;

// The last text drawn at (x, y), in UTF-8; "" when none was.
std::string lastAt(const SnapResult& r, int x, int y) {
    std::string last;
    for (const TraceRecord& t : r.records(TraceKind::Text))
        if (t.x == x && t.y == y) last = t.utf8();
    return last;
}

// The Wien page's fo result "= ..." stands on row 391 from x 265 on, right
// of the fraction bar, which a long denominator makes longer.
bool isFoResult(const TraceRecord& t) { return t.y == 391 && t.x >= 265; }
std::string foResult(const SnapResult& r) {
    std::string last;
    for (const TraceRecord& t : r.records(TraceKind::Text))
        if (isFoResult(t)) last = t.utf8();
    return last;
}

// Whether a text was drawn at (x, y) after the last fo result: what the
// last cycle wrote there.
bool drawnInLastCycle(const SnapResult& r, int x, int y) {
    bool drawn = false;
    for (const TraceRecord& t : r.records(TraceKind::Text)) {
        if (isFoResult(t))
            drawn = false;
        else if (t.x == x && t.y == y)
            drawn = true;
    }
    return drawn;
}

// The Wien-bridge page's worked figures after the keys of a visit.
struct WienFigures {
    std::string fo, ue, resultLine, gainLine, topLabel;
};
WienFigures wienFigures(const SnapResult& r) {
    return {foResult(r), lastAt(r, 552, 170), lastAt(r, 246, 430), lastAt(r, 300, 441),
            lastAt(r, 422, 250)};
}

TEST(WienPage, DefaultsReadAsTheWorkedExample) {
    const SnapResult r = run("5 a");
    EXPECT_EQ(textsAt(r, ">>>>           Sinusoszillator als Wien-Brücken-Oszillator          <<<<",
                      40, 0, kTitleInk),
              1);
    EXPECT_EQ(textsAt(r, "10kΩ", 70, 337, kAccentInk), 1);
    EXPECT_EQ(textsAt(r, "10nF", 280, 337, kAccentInk), 1);
    EXPECT_EQ(textsAt(r, "18.0V", 352, 337, kAccentInk), 1);
    EXPECT_EQ(textsAt(r, "2∙π∙√(10kΩ∙10nF∙10kΩ∙10nF)", 77, 397, kMainInk), 1);
    EXPECT_EQ(textsAt(r, "=  1.59kHz", 265, 391, kMainInk), 1);
    EXPECT_EQ(textsAt(r, "= 6.0Vss", 552, 170, kVoltageInk), 1);
    EXPECT_EQ(textsAt(r, "18.0V∙0.333 =  6.0Vss", 246, 430, kMainInk), 1);
    EXPECT_EQ(textsAt(r, "1/0.333 =  3.0", 300, 441, kMainInk), 1);
    EXPECT_EQ(textsAt(r, "10", 422, 250, kVoltageInk), 1);
    // The fo marker at x 533, dashed, with its text 12 pixels to the left;
    // the time base of 500-2000 Hz.
    EXPECT_EQ(textsAt(r, "fo= 1.59kHz", 521, 242, kAccentInk), 1);
    // (The Bode diagram's box, drawn after it, crosses it at y 252.)
    for (int y : {250, 251, 253, 254}) EXPECT_EQ(r.screen.at(533, y), kAccentInk) << y;
    EXPECT_NE(r.screen.at(533, 255), kAccentInk);  // pattern 0xFAFA
    EXPECT_EQ(r.screen.at(533, 256), kAccentInk);
    EXPECT_NE(r.screen.at(533, 257), kAccentInk);
    EXPECT_EQ(textsAt(r, "1ms", 510, 454, kMainInk), 1);
    EXPECT_EQ(textsAt(r, "2ms", 590, 454, kMainInk), 1);
    // Both curves start at the zero line rising; Ua peaks 36 pixels up.
    EXPECT_EQ(r.screen.at(434, 391), kLightGreenInk);
    EXPECT_EQ(r.countPixels(434, 355, 614, 355, kVoltageInk) > 0, true);
    EXPECT_EQ(r.countPixels(434, 335, 614, 354, kVoltageInk), 0);
    // The amplitude curve peaks at 6 V, 36 pixels above the box's floor.
    EXPECT_EQ(r.countPixels(434, 276, 614, 276, kLightGreenInk) > 0, true);
    EXPECT_EQ(r.countPixels(434, 253, 614, 275, kLightGreenInk), 0);
    expectGolden(r.screen, "circuits_wien");
}

TEST(WienPage, WorkedFiguresFollowTheComponents) {
    struct Case {
        const char* keys;
        WienFigures figures;
    };
    const Case cases[] = {
        // R1 = 20 kΩ: ten steps of 1 kΩ.
        {"5 a"
         " <up>+<up>+<up>+<up>+<up>+<up>+<up>+<up> <up> <up>",
         {"=  1.13kHz", "= 4.5Vss", "18.0V∙0.250 =  4.5Vss", "1/0.250 =  4.0", "10"}},
        // R1 = 100 Ω, C1 = 10 µF: Ue above 10 V, the 3 px/V scale.
        {"5 a <f10> 0.1<enter> 10u<enter> 0<enter>",
         {"= 503Hz", "=17.8Vss", "18.0V∙0.989 = 17.8Vss", "1/0.989 =  1.0", "20"}},
        // 1 Hz: the network at the true 1.59 Hz, where k is 1/3.
        {"5 a <f10> 100<enter> 1u<enter> 100<enter> 1u<enter>",
         {"=   1Hz", "= 6.0Vss", "18.0V∙0.333 =  6.0Vss", "1/0.333 =  3.0", "10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const WienFigures f = wienFigures(run(c.keys));
        EXPECT_EQ(f.fo, c.figures.fo);
        EXPECT_EQ(f.ue, c.figures.ue);
        EXPECT_EQ(f.resultLine, c.figures.resultLine);
        EXPECT_EQ(f.gainLine, c.figures.gainLine);
        EXPECT_EQ(f.topLabel, c.figures.topLabel);
    }
}

TEST(WienPage, AtOneHertzNoTimeBaseIsChosen) {
    const SnapResult r = run("5 a <f10> 100<enter> 1u<enter> 100<enter> 1u<enter>");
    EXPECT_EQ(foResult(r), "=   1Hz");
    for (const int x : {450, 490, 510, 530, 590}) EXPECT_FALSE(drawnInLastCycle(r, x, 454)) << x;
    EXPECT_EQ(r.countPixels(435, 454, 614, 461, kMainInk), 0);
}

// The fo marker lies on the diagram only between 10 Hz and 100 kHz; its
// label stays above the diagram, between its edges, at every frequency.
TEST(WienPage, TheFoMarkerAndItsLabelStayOnTheDiagram) {
    const struct {
        const char* values;  // R1 and C1, R2 and C2 the same
        int markerX;         // 0: no marker line
        const char* label;
        int labelX;
    } cases[] = {
        {"10 10n", 533, "fo= 1.59kHz", 521},
        {"100 1u", 0, "fo=  1Hz", 434},       // 1.6 Hz, the marker at x 389
        {"100 330n", 0, "fo=  4Hz", 434},     // 4.8 Hz, at x 416
        {"4.7 1n", 592, "fo=33.86kHz", 555},  // cut at the screen's edge before
        {"2.2 1n", 607, "fo=72.34kHz", 555},  // painted the frame at x 639
        {"1 1n", 0, nullptr, 0},              // 159 kHz, past the diagram
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.values);
        const std::string v = c.values;
        const std::string r1 = v.substr(0, v.find(' ')), c1 = v.substr(v.find(' ') + 1);
        const SnapResult r = run("5 a <f10> " + r1 + "<enter> " + c1 + "<enter> " + r1 +
                                 "<enter> " + c1 + "<enter>");
        EXPECT_EQ(r.countPixels(300, 240, 433, 316, kAccentInk), 0) << "left of the diagram";
        EXPECT_EQ(r.countPixels(615, 240, 639, 316, kAccentInk), 0) << "right of the diagram";
        EXPECT_EQ(r.screen.at(639, 245), kMainInk) << "the frame";
        if (c.markerX > 0) {
            EXPECT_EQ(r.screen.at(c.markerX, 250), kAccentInk);
        }
        if (c.label != nullptr) {
            EXPECT_EQ(lastAt(r, c.labelX, 242), c.label);
        }
    }
}

// The numeric formula's bar reaches over its whole denominator, and the
// fo result stands clear right of it, for long component texts too.
TEST(WienPage, TheNumericFormulaKeepsClearOfItsResult) {
    for (const char* values : {"", " <f10> 4.7<enter> 4.7n<enter> 4.7<enter> 4.7n<enter>",
                               " <f10> 220<enter> 220n<enter> 220<enter> 220n<enter>",
                               " <f10> 2200<enter> 2.2u<enter> 2200<enter> 2.2u<enter>"}) {
        SCOPED_TRACE(values);
        const SnapResult r = run(std::string("5 a") + values);
        int resultX = 0;
        for (const TraceRecord& t : r.records(TraceKind::Text))
            if (isFoResult(t)) resultX = t.x;
        ASSERT_GE(resultX, 265);
        int barEnd = 0, denominatorEnd = 0;
        for (int x = 75; x < resultX; ++x) {
            if (r.screen.at(x, 394) == kMainInk) barEnd = x;
            if (r.countPixels(x, 397, x, 407, kMainInk) > 0) denominatorEnd = x;
        }
        EXPECT_GE(barEnd, denominatorEnd);
        EXPECT_EQ(r.countPixels(resultX - 8, 391, resultX - 1, 407, kMainInk), 0);
    }
}

TEST(WienPage, BelowOneHertzShowsNoMarkerNoNetworkValuesAndNoCurves) {
    const SnapResult r = run("5 a <f10> 1000<enter> 10u<enter> 1000<enter> 10u<enter>");
    EXPECT_EQ(foResult(r), "= 15.9mHz");
    EXPECT_EQ(lastAt(r, 77, 397), "2∙π∙√( 1.0MΩ∙10.0µF∙ 1.0MΩ∙10.0µF)");
    for (const auto& [x, y] : {std::pair{552, 170}, {246, 430}, {300, 441}})
        EXPECT_FALSE(drawnInLastCycle(r, x, y)) << x;
    EXPECT_EQ(r.countPixels(420, 240, 639, 462, kAccentInk), 0) << "a marker";
    EXPECT_EQ(r.countPixels(435, 253, 613, 311, kLightGreenInk), 0) << "a curve";
    EXPECT_EQ(r.countPixels(435, 332, 613, 450, kLightGreenInk), 0);
    EXPECT_EQ(r.countPixels(435, 332, 613, 450, kVoltageInk), 0);
    EXPECT_EQ(r.countPixels(250, 430, 400, 440, kMainInk), 0) << "a result line left";
    EXPECT_EQ(r.countPixels(300, 441, 380, 450, kMainInk), 0);
}

TEST(WienPage, StepKeysStopAtTheirLowerLimits) {
    struct Case {
        const char* name;
        std::string keys;
        int x;
        const char* shown;
    };
    const Case cases[] = {
        {"R1", "5 a" + quickly(95, "<down>"), 70, "100Ω"},
        {"C1", "5 a" + quickly(95, "<left>"), 137, " 0.1nF"},
        {"R2", "5 a" + quickly(95, "<f1>"), 212, "100Ω"},
        {"C2", "5 a" + quickly(95, "<f3>"), 280, " 0.1nF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lastAt(run(c.keys), c.x, 337), c.shown);
    }
    // F2 and F4 step R2 and C2 up; F5 and F6 do nothing.
    const SnapResult up = run("5 a <f2> <f4> <f5> <f6>");
    EXPECT_EQ(lastAt(up, 212, 337), "11kΩ");
    EXPECT_EQ(lastAt(up, 280, 337), "11nF");
    EXPECT_EQ(lastAt(up, 70, 337), "10kΩ");
}

TEST(WienPage, TypedValuesShowInTheDisplayFormatAfterTheDialog) {
    const SnapResult r = run("5 a <f10> 5.6<enter> 15n<enter> 0.56<enter> 1.5u<enter>");
    EXPECT_EQ(lastAt(r, 70, 337), "5.6kΩ");
    EXPECT_EQ(lastAt(r, 137, 337), "15nF");
    EXPECT_EQ(lastAt(r, 212, 337), "560Ω");
    EXPECT_EQ(lastAt(r, 280, 337), " 1.5µF");
    EXPECT_EQ(textsAt(r, "0.6kΩ", 212, 337, kAccentInk), 1) << "the entry format";
    // Refused answers keep the value: a negative resistance, a capacitance
    // without its unit, an upper-case unit.
    const SnapResult refused = run("5 a <f10> -5<enter> 15<enter> 22<enter> 1.5U<enter>");
    EXPECT_EQ(lastAt(refused, 70, 337), "10kΩ");
    EXPECT_EQ(lastAt(refused, 137, 337), "10nF");
    EXPECT_EQ(lastAt(refused, 212, 337), "22kΩ");
    EXPECT_EQ(lastAt(refused, 280, 337), "10nF");
}

TEST(WienPage, AFigureTooLargeForItsMaskLeavesNothingBehind) {
    // 15.9 MHz does not fit "##.##kHz" and is shown in MHz; back to the
    // defaults afterwards.
    const std::string large = "5 a <f10> 0.1<enter> 0.1n<enter> 0.1<enter> 0.1n<enter>";
    const SnapResult r = run(large);
    EXPECT_EQ(foResult(r), "= 15.92MHz");
    const SnapResult back = run(large + " <f10> 10<enter> 10n<enter> 10<enter> 10n<enter>");
    EXPECT_EQ(foResult(back), "=  1.59kHz");
    EXPECT_EQ(differingLooks(back, run("5 a")), 0);
}

TEST(WienPage, TextsPastTheRightEdgeOfTheDiagramsLeaveNothingBehind) {
    // 3.3 kΩ and 1 nF: 48 kHz, the time label "200µs" runs past the
    // oscillogram's frame.
    const std::string near = "5 a <f10> 3.3<enter> 1n<enter> 3.3<enter> 1n<enter>";
    EXPECT_EQ(foResult(run(near)), "= 48.23kHz");
    const SnapResult back = run(near + " <f10> 10<enter> 10n<enter> 10<enter> 10n<enter>");
    EXPECT_EQ(differingLooks(back, run("5 a")), 0);
}

TEST(WienPage, AMarkerLeftOfTheDiagramLeavesNothingBehind) {
    // Below 10 Hz the marker stands over the text column (1 Hz at x 389)
    // or over the double rule (4 Hz at x 416); the next cycle takes it away
    // and what lay under it is whole again.
    for (const char* c : {"1u", "330n"}) {
        SCOPED_TRACE(c);
        const std::string low =
            std::string("5 a <f10> 100<enter> ") + c + "<enter> 100<enter> " + c + "<enter>";
        const SnapResult back = run(low + " <f10> 10<enter> 10n<enter> 10<enter> 10n<enter>");
        EXPECT_EQ(foResult(back), "=  1.59kHz");
        EXPECT_EQ(differingLooks(back, run("5 a")), 0);
    }
}

TEST(OscillatorChoice, LowerCaseAOrBOpensAPageAnythingElseLeadsBack) {
    const SnapResult choice = run("5");
    EXPECT_EQ(textsAt(choice, "= a", 200, 174, kAccentInk), 1);
    EXPECT_EQ(textsAt(choice, "= b", 350, 174, kAccentInk), 1);
    EXPECT_GT(textsAt(choice, "?", 429, 174, kAccentInk), 1);

    const SnapResult upper = run("5 A");
    EXPECT_FALSE(upper.findTextContaining("Wien-Brücken-Oszillator"));
    EXPECT_TRUE(upper.findTextContaining("« -Programm"));
    EXPECT_TRUE(drawnAfter(run("5 B y"), "« -Programm", "Anwendungsschaltungen"));
    // Enter returns to the menu at once.
    const SnapResult enter = run("5 <enter>");
    EXPECT_FALSE(enter.findTextContaining("« -Programm"));
    EXPECT_TRUE(drawnAfter(enter, "= b", "Anwendungsschaltungen"));
}

// What a pupil types and steps on the oscillator pages, and the figures
// the pages then show: the decimal comma, µ and a trailing F; keys pressed
// while the dialog asks, which do nothing; five characters an answer; one
// step from a typed value; figures beyond their first masks.
TEST(OscillatorPages, TypedValuesStepsAndFiguresAsAPupilReadsThem) {
    const struct {
        std::string keys;
        int x, y;
        const char* shown;
    } cases[] = {
        {"5 a <f10> 10<enter> 4,7nF<enter> 10<enter> 0,1µF<enter>", 137, 337, " 4.7nF"},
        {"5 a <f10> 10<enter> 4,7nF<enter> 10<enter> 0,1µF<enter>", 280, 337, "100nF"},
        {"5 a <f10> <up> 5.6<enter> <enter>", 70, 337, "5.6kΩ"},
        {"5 a <f10> <f10> 5.6<enter> <enter> <up>", 70, 337, "5.7kΩ"},  // not a second dialog
        {"5 a <f10> 0.001<enter> <enter>", 70, 337, "  1Ω"},
        {"5 a <f10> 10000<enter> <enter>", 70, 337, "10.0MΩ"},
        {"5 a <f10> 0.15<enter> <enter> <up>", 70, 337, "250Ω"},
        {"5 a <f10> 1<enter> 1n<enter> 1<enter> 1n<enter>", 557, 242, "fo=159.2kHz"},
        {"5 a" + quickly(99, "<left>"), 300, 441, "1/9.80m =   102"},
        {"5 b <f10> 0.1<enter> 1n<enter> <enter>", 265, 383, "=   1.59MHz"},
        {"5 b <f10> 10<enter> 500u<enter> <enter>", 270, 351, "1000µF"},
    };
    for (const auto& c : cases) {
        const SnapResult r = run(c.keys);
        EXPECT_EQ(lastAt(r, c.x, c.y), c.shown) << c.keys;
        EXPECT_EQ(r.findTextContaining("%"), nullptr) << c.keys;
    }
    EXPECT_EQ(foResult(run(cases[7].keys)), "= 159.2kHz");
}

// fo below 1 Hz, reached by typing or stepping the parts large: in mHz
// and µHz, never as 0Hz, each within its place (nothing of it in the strip
// `clear`, between its end and the double rule).
TEST(OscillatorPages, FrequenciesBelowOneHertzTakeASmallerUnitInTheirPlace) {
    const struct {
        std::string keys;
        int x, y;
        const char* shown;
        Box clear;
    } cases[] = {
        {"5 a <f10> 99900<enter> 999u<enter> 99900<enter> 999u<enter>",
         301,
         391,
         "= 1.59µHz",
         {360, 391, 417, 401}},
        {"5 a <f10> 1000<enter> 10u<enter> 1000<enter> 10u<enter>",
         297,
         391,
         "= 15.9mHz",
         {365, 391, 417, 401}},
        {"5 b <f10> 99900<enter> 999u<enter> <enter>", 265, 383, "= 1.59µHz", {335, 383, 417, 393}},
        {"5 b <f10> 1000<enter> 1u<enter> <enter>" + quickly(90, "<up>"),
         265,
         383,
         "= 83.8mHz",
         {335, 383, 417, 393}},
    };
    for (const auto& c : cases) {
        const SnapResult r = run(c.keys);
        EXPECT_EQ(lastAt(r, c.x, c.y), c.shown) << c.keys;
        EXPECT_EQ(r.countPixels(c.clear.x1, c.clear.y1, c.clear.x2, c.clear.y2, kMainInk), 0)
            << c.shown;
    }
}

// R1 = 99.9 MΩ against R2 = 100 Ω: k and Ue keep their figures in µ and uV
// (the text font beside the schematic has no µ), each line clear of the
// double rule.
TEST(WienPage, ATinyFeedbackFactorAndUeKeepTheirFigures) {
    const SnapResult r = run("5 a <f10> 99900<enter> 10n<enter> 0.1<enter> 10n<enter>");
    const WienFigures w = wienFigures(r);
    EXPECT_EQ(w.ue, "=18.0uVss");
    EXPECT_EQ(w.resultLine, "18.0V∙1.00µ = 18.0uVss");
    EXPECT_EQ(w.gainLine, "1/1.00µ = 999002");
    EXPECT_EQ(r.countPixels(370, 430, 417, 439, kMainInk), 0);
}

TEST(TwinTPage, DefaultsReadAsTheWorkedExample) {
    const SnapResult r = run("5 b");
    EXPECT_EQ(textsAt(r, ">>>>           Sinusoszillator als Doppel - T - Oszillator         <<<<",
                      40, 0, kTitleInk),
              1);
    EXPECT_EQ(textsAt(r, "10kΩ", 70, 337, kAccentInk), 1);
    EXPECT_EQ(textsAt(r, "10nF", 132, 337, kAccentInk), 1);
    EXPECT_EQ(textsAt(r, "10kΩ", 200, 337, kAccentInk), 1);
    EXPECT_EQ(textsAt(r, "10nF", 270, 337, kAccentInk), 1);
    EXPECT_EQ(textsAt(r, "±15.0V", 352, 337, kAccentInk), 1);
    EXPECT_EQ(textsAt(r, "5.0kΩ", 200, 351, kAccentInk), 1);
    EXPECT_EQ(textsAt(r, "20nF", 270, 351, kAccentInk), 1);
    EXPECT_EQ(textsAt(r, "2∙π∙10kΩ∙10nF", 160, 389, kMainInk), 1);
    EXPECT_EQ(textsAt(r, "=  1.59kHz", 265, 383, kMainInk), 1);
    EXPECT_EQ(textsAt(r, "Die weitere Ausarbeitung folgt.", 160, 440, kAccentInk), 1);
    EXPECT_EQ(textsAt(r, "10", 422, 250, kVoltageInk), 1);
    EXPECT_EQ(textsAt(r, "2ms", 590, 454, kMainInk), 1);
    // Frames only: no curve and no marker.
    EXPECT_EQ(r.countPixels(435, 253, 613, 311, kLightGreenInk), 0);
    EXPECT_EQ(r.countPixels(420, 240, 639, 462, kAccentInk), 0);
    // No R2 and C2 keys in the key bar.
    EXPECT_FALSE(r.findText("R2<>="));
    // It is left like the Wien-bridge page.
    const SnapResult frozen = run("5 b x <up>");
    EXPECT_TRUE(frozen.findTextContaining("« -Programm"));
    EXPECT_EQ(lastAt(frozen, 70, 337), "10kΩ");
    EXPECT_TRUE(drawnAfter(run("5 b x y"), "« -Programm", "Anwendungsschaltungen"));
    expectGolden(r.screen, "circuits_twin_t");
}

TEST(TwinTPage, FrequencyAndTimeBaseFollowRAndC) {
    // R = 100 kΩ, C = 1 µF: 1 Hz, no time band, the labels are missing.
    const SnapResult low = run("5 b <f10> 100<enter> 1u<enter> 0<enter>");
    EXPECT_EQ(lastAt(low, 265, 383), "=   1Hz");
    EXPECT_EQ(lastAt(low, 160, 389), "2∙π∙100kΩ∙ 1.0µF");
    EXPECT_EQ(low.countPixels(435, 454, 614, 461, kMainInk), 0);
    // R stepped down to 100 Ω with 10 nF: 159 154 Hz and the fastest time base.
    const SnapResult high = run("5 b" + quickly(95, "<down>"));
    EXPECT_EQ(lastAt(high, 70, 337), "100Ω");
    EXPECT_EQ(lastAt(high, 200, 351), " 50Ω");
    EXPECT_EQ(lastAt(high, 265, 383), "=159.15kHz");
    EXPECT_EQ(lastAt(high, 468, 454), "25µs");
    // Back to the defaults, nothing of it is left.
    const SnapResult back =
        run("5 b" + quickly(95, "<down>") + " <f10> 10<enter> 10n<enter> 0<enter>");
    EXPECT_EQ(differingLooks(back, run("5 b")), 0);
    // C stops at 0.1 nF; F1-F4 do nothing here.
    EXPECT_EQ(lastAt(run("5 b" + quickly(95, "<left>")), 132, 337), " 0.1nF");
    const SnapResult f = run("5 b <f1> <f2> <f3> <f4>");
    EXPECT_EQ(lastAt(f, 200, 337), "10kΩ");
    EXPECT_EQ(lastAt(f, 270, 337), "10nF");
}

TEST(TwinTPage, TheDialogsQuestionsStandClearOfTheR3AndC3Row) {
    // The questions at (260, 353) and (240, 353) would stand over "C3 ="
    // and the C3 field; while they are asked, that part of the row is clear.
    for (const char* keys : {"5 b <f10>", "5 b <f10> 22<enter>"}) {
        SCOPED_TRACE(keys);
        const SnapResult r = run(keys);
        EXPECT_EQ(r.countPixels(240, 351, 417, 362, kMainInk), 0) << "the label C3 =";
        EXPECT_EQ(r.countPixels(240, 351, 417, 352, kAccentInk), 0) << "a piece of the C3 field";
        EXPECT_EQ(lastAt(r, 200, 351), "5.0kΩ");
    }
}

TEST(TwinTPage, TheDialogsR1AndC1BecomeRAndC) {
    const SnapResult r = run("5 b <f10> 22<enter> 15n<enter> 33<enter> 47n<enter>");
    EXPECT_EQ(textsAt(r, "33kΩ", 200, 337, kAccentInk), 1) << "shown during the dialog";
    EXPECT_EQ(lastAt(r, 70, 337), "22kΩ");
    EXPECT_EQ(lastAt(r, 200, 337), "22kΩ");
    EXPECT_EQ(lastAt(r, 132, 337), "15nF");
    EXPECT_EQ(lastAt(r, 270, 337), "15nF");
    EXPECT_EQ(lastAt(r, 200, 351), "11kΩ");
    EXPECT_EQ(lastAt(r, 270, 351), "30nF");
    EXPECT_EQ(lastAt(r, 265, 383), "= 482Hz");
}

}  // namespace
}  // namespace opamp::circuits_test
