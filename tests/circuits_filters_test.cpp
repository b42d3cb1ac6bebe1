// The active filters: their schematics drawn alone at the origins of the
// overview and of their pages, and the two filter pages with the filter
// choice of the main menu.
#include <string>
#include <vector>

#include "circuits/Schematics.hpp"
#include "multivibrator_support.hpp"

namespace opamp::circuits_test {
namespace {

using headless::TraceKind;
using headless::TraceRecord;
using circuits::highPassSchematic;
using circuits::lowPassSchematic;

struct Probe {
    int dx, dy;
    int attribute;
};

void expectProbes(const SnapResult& r, int x0, int y0, std::initializer_list<Probe> probes) {
    for (const Probe& pr : probes) {
        EXPECT_EQ(r.screen.at(x0 + pr.dx, y0 + pr.dy), pr.attribute)
            << "at offset (" << pr.dx << ", " << pr.dy << ")";
    }
}

// The overview's cell 6 and the filter pages.
struct Origin {
    int x0, y0;
};
constexpr Origin kOrigins[] = {{427, 245}, {427, 0}};

TEST(FilterSchematics, LowPassMarksRkItsBracketAndItsDotsInBrown) {
    for (const Origin& o : kOrigins) {
        SCOPED_TRACE(std::to_string(o.x0) + ", " + std::to_string(o.y0));
        const SnapResult r =
            drawAlone(static_cast<float>(o.x0), static_cast<float>(o.y0), lowPassSchematic);
        expectProbes(r, o.x0, o.y0,
                     {
                         {117, 36, kBrownInk},  // Rk's box
                         {137, 44, kBrownInk},
                         {127, 40, 0},
                         {150, 40, kBrownInk},  // its bracket
                         {167, 55, kBrownInk},
                         {87, 55, kBrownInk},
                         {85, 69, kBrownInk},  // the two dots, ring and centre
                         {87, 69, kBrownInk},
                         {169, 69, kBrownInk},
                         {167, 100, kMainInk},  // the output side below the dot
                         {100, 69, kMainInk},   // Ck on its wire
                         {124, 62, kMainInk},
                         {129, 76, kMainInk},
                         {126, 69, 0},
                         {87, 90, kMainInk},   // down to the inverting node
                         {47, 102, kMainInk},  // Re's box
                         {57, 106, 0},
                         {30, 106, kMainInk},
                         {87, 180, kMainInk},  // the non-inverting input past the rail
                         {87, 212, kMainInk},  // to its ground bar
                         {79, 213, kMainInk},
                         {28, 200, kMainInk},  // the rail
                         {187, 200, kMainInk},
                         {30, 150, kVoltageInk},
                         {186, 150, kVoltageInk},
                     });
        EXPECT_EQ(textsAt(r, "Rk", o.x0 + 100, o.y0 + 28, kBrownInk), 1);
        EXPECT_EQ(textsAt(r, "Ck", o.x0 + 106, o.y0 + 57, kMainInk), 1);
        EXPECT_EQ(textsAt(r, "Verstärkung ", o.x0 + 3, o.y0 + 59, kBrownInk), 1);
        EXPECT_EQ(textsAt(r, "Frequenzen.", o.x0 + 3, o.y0 + 77, kBrownInk), 1);
        EXPECT_EQ(textsAt(r, "u1", o.x0 + 12, o.y0 + 160, kVoltageInk), 1);
        EXPECT_EQ(textsAt(r, "u2", o.x0 + 189, o.y0 + 160, kLightBlueInk), 1);
    }
}

TEST(FilterSchematics, HighPassMarksReAndItsWireInBrown) {
    for (const Origin& o : kOrigins) {
        SCOPED_TRACE(std::to_string(o.x0) + ", " + std::to_string(o.y0));
        const SnapResult r =
            drawAlone(static_cast<float>(o.x0), static_cast<float>(o.y0), highPassSchematic);
        expectProbes(r, o.x0, o.y0,
                     {
                         {36, 102, kBrownInk},  // Re's box and its wire
                         {56, 110, kBrownInk},
                         {46, 106, 0},
                         {60, 106, kBrownInk},
                         {30, 106, kBrownInk},
                         {66, 106, kMainInk},  // Ce's wire and plates
                         {74, 100, kMainInk},
                         {69, 112, kMainInk},
                         {71, 106, 0},
                         {117, 65, kMainInk},  // Rk's box
                         {127, 69, 0},
                         {150, 69, kMainInk},
                         {166, 70, 0},  // no dots at the corners of Rk's path
                         {86, 70, 0},
                         {87, 212, kMainInk},  // ground bar and rail as in the low-pass
                         {187, 200, kMainInk},
                     });
        EXPECT_EQ(textsAt(r, "Re", o.x0 + 40, o.y0 + 116, kBrownInk), 1);
        EXPECT_EQ(textsAt(r, "Rk", o.x0 + 119, o.y0 + 52, kMainInk), 1);
        EXPECT_EQ(textsAt(r, "Re ist notwendig", o.x0 + 3, o.y0 + 51, kBrownInk), 1);
        EXPECT_EQ(textsAt(r, "Frequenzen", o.x0 + 3, o.y0 + 83, kBrownInk), 1);
    }
}

const std::string kLowPassTitle =
    ">>>>           aktives Filter 1.Ordnung als Tiefpass          <<<<";
const std::string kHighPassTitle =
    ">>>>           aktives Filter 1.Ordnung als Hochpass          <<<<";

// A root sign drawn from (x, y): its stem `stem` pixels down, its top bar
// from barFrom to barTo at barY.
struct Root {
    int x, y, stem;
    int barFrom, barTo, barY;
};

void expectRoot(const SnapResult& r, const Root& root, int ink) {
    SCOPED_TRACE("root from " + std::to_string(root.x) + ", " + std::to_string(root.y));
    for (int y = root.y; y <= root.y + root.stem; ++y) EXPECT_EQ(r.screen.at(root.x, y), ink) << y;
    for (int x = root.barFrom; x <= root.barTo; ++x) EXPECT_EQ(r.screen.at(x, root.barY), ink) << x;
    EXPECT_NE(r.screen.at(root.barTo + 1, root.barY), ink);
}

// The root signs over the "2"s of the description and of box 2's cut-off lines.
constexpr Root kDescriptionRoot{41, 146, 7, 44, 54, 142};
constexpr Root kCutOffRoot{311, 245, 7, 314, 324, 241};

TEST(FilterPages, LowPassAtTheDefaults) {
    const SnapResult r = run("6 a");
    EXPECT_EQ(textsAt(r, kLowPassTitle, 60, 0, 15), 1);
    EXPECT_EQ(textsAt(r, "+15V", 542, 84, kVoltageInk), 1);
    EXPECT_EQ(textsAt(r, "-15V", 542, 148, kVoltageInk), 1);
    EXPECT_EQ(textsAt(r, "Bodediagramm + Oszillogramme", 427, 225, kMainInk), 1);
    // Formula box 1 without the minus before u2/u1, its other fractions as they were.
    EXPECT_EQ(textsAt(r, "vu = ", 24, 211, kGreyInk), 1);
    EXPECT_EQ(textsAt(r, "= - ", 83, 211, kGreyInk), 1);
    EXPECT_EQ(textsAt(r, "Zk ", 106, 204, kGreyInk), 1);
    EXPECT_EQ(textsAt(r, "vumax = - ", 162, 211, kGreyInk), 1);
    EXPECT_EQ(r.screen.at(22, 203), kHighlightFill);
    EXPECT_EQ(r.screen.at(17, 240), kHighlightFill);
    EXPECT_EQ(textsAt(r, "2 ∙ π  ∙  Ck ∙ Xck", 80, 421, kMainInk), 1);
    expectRoot(r, kDescriptionRoot, kMainInk);
    expectRoot(r, kCutOffRoot, kGreyInk);
    expectRoot(r, {270, 259, 7, 273, 283, 255}, kGreyInk);
    expectRoot(r, {55, 262, 23, 62, 147, 258}, kGreyInk);  // under Zk's fraction bar

    // The exercise's blanks, filled.
    EXPECT_FALSE(r.findText("Die weitere Ausarbeitung folgt."));
    EXPECT_EQ(textsAt(r, "100kΩ", 76, 301, kAccentInk), 1);
    EXPECT_EQ(textsAt(r, "10nF", 156, 301, kAccentInk), 1);
    EXPECT_EQ(textsAt(r, "10kΩ", 241, 301, kAccentInk), 1);
    EXPECT_EQ(textsAt(r, "15V", 90, 316, kAccentInk), 1);
    EXPECT_EQ(textsAt(r, "100kΩ/10kΩ = 10.0", 140, 346, kMainInk), 1);
    EXPECT_EQ(textsAt(r, "+-15V/10.0 = +-1.50V = 3.00Vss", 167, 358, kMainInk), 1);
    EXPECT_EQ(textsAt(r, "Welche Eingangsspannung wollen Sie anlegen ? u1 =", 50, 368, kMainInk),
              1);
    EXPECT_EQ(textsAt(r, "2.00 Vss", 307, 370, kAccentInk), 1);
    EXPECT_EQ(textsAt(r, "2∙π∙10nF∙100kΩ", 192, 421, kMainInk), 1);
    EXPECT_EQ(lastTextAt(r, 50, 432), "Prüffrequenz f = 159Hz:  vu = 7.07   phi = 135°");
    EXPECT_EQ(lastTextAt(r, 50, 442), "u2 = vu∙u1 = 14.1Vss");
    EXPECT_FALSE(r.findTextContaining("Übersteuerung!"));

    // The key bar.
    EXPECT_EQ(textsAt(r, "Ändern:", 4, 466, kKeyInk), 1);
    for (const auto& [text, x] : {std::pair{"Rk<>=", 57},
                                  {"Ck<>=", 142},
                                  {"Re<>=", 227},
                                  {"f<>=", 312},
                                  {"neue Werte=", 374}})
        EXPECT_EQ(textsAt(r, text, x, 466, kMainInk), 1) << text;
    for (const auto& [text, x] :
         {std::pair{"F1/F2", 97}, {"F3/F4", 182}, {"F5/F6", 267}, {"F10", 456}, {"<┘=Menü", 492}})
        EXPECT_EQ(textsAt(r, text, x, 466, kKeyInk), 1) << text;

    // The Bode diagram: fg at 159 Hz, 2.2 decades from 1 Hz; the -3 dB
    // point on its line, 0.707 of the way from 0 (y 312) to 1 (y 258).
    EXPECT_EQ(textsAt(r, "fg=159Hz (-3dB)", 533 - 12, 242, kAccentInk), 1);
    EXPECT_GT(r.countPixels(533, 250, 533, 314, kAccentInk), 30);
    EXPECT_EQ(r.screen.at(535, 274), kAccentInk);
    EXPECT_EQ(r.screen.at(440, 258), kLightGreenInk);  // the pass band at 1
    EXPECT_EQ(r.screen.at(440, 252), kMagentaInk);     // 180° far below fg
    EXPECT_EQ(r.screen.at(610, 311), kMagentaInk);     // towards 90° far above
    for (const auto& [text, x] : {std::pair{"1", 433}, {"10", 474}, {"100", 516}, {"1k", 565}})
        EXPECT_EQ(textsAt(r, text, x, 317, kMainInk), 1) << text;
    EXPECT_EQ(textsAt(r, "180", 616, 250, kMagentaInk), 1);
    EXPECT_EQ(textsAt(r, "135", 616, 278, kMagentaInk), 1);
    EXPECT_EQ(textsAt(r, "90", 616, 309, kMagentaInk), 1);
    // The oscillogram at fg: 2 ms a division, u2 a 7.07 V amplitude at +135°.
    for (const char* label : {"4ms", "8ms", "12ms", "16ms"})
        EXPECT_TRUE(r.findText(label)) << label;
    EXPECT_EQ(r.countPixels(434, 330, 614, 331, kLightBlueInk), 0) << "no clipping";
    EXPECT_EQ(r.screen.at(434, 391 - 20), kLightBlueInk);  // 4 px/V · 7.07 V · sin 135°
    expectGolden(r.screen, "circuits_low_pass");
}

TEST(FilterPages, HighPassAtTheDefaults) {
    const SnapResult r = run("6 b");
    EXPECT_EQ(textsAt(r, kHighPassTitle, 60, 0, 15), 1);
    EXPECT_EQ(textsAt(r, "+15V", 542, 84, kVoltageInk), 1);
    EXPECT_EQ(textsAt(r, "vu = ", 24, 211, kGreyInk), 1);
    EXPECT_EQ(textsAt(r, "Rk ", 106, 204, kGreyInk), 1);
    EXPECT_EQ(textsAt(r, "Ze", 106, 219, kGreyInk), 1);
    EXPECT_EQ(textsAt(r, "Ce =", 130, 299, kMainInk), 1);
    EXPECT_EQ(textsAt(r, "2 ∙ π  ∙  Ce ∙ Xce", 80, 421, kMainInk), 1);
    expectRoot(r, kDescriptionRoot, kMainInk);
    expectRoot(r, kCutOffRoot, kGreyInk);
    expectRoot(r, {261, 259, 7, 264, 274, 255}, kGreyInk);
    expectRoot(r, {55, 247, 14, 60, 145, 243}, kGreyInk);  // over Re² + Xce²

    EXPECT_EQ(textsAt(r, "100nF", 156, 301, kAccentInk), 1);
    EXPECT_EQ(textsAt(r, "2∙π∙100nF∙10kΩ", 192, 421, kMainInk), 1);
    EXPECT_EQ(lastTextAt(r, 50, 432), "Prüffrequenz f = 159Hz:  vu = 7.07   phi = -135°");
    EXPECT_EQ(textsAt(r, "Ce<>=", 142, 466, kMainInk), 1);
    EXPECT_EQ(r.screen.at(440, 252), kMagentaInk);  // -90° far below fg
    EXPECT_EQ(r.screen.at(610, 258), kLightGreenInk);
    EXPECT_EQ(textsAt(r, "-180", 616, 309, kMagentaInk), 1);
    EXPECT_EQ(r.screen.at(434, 391 + 20), kLightBlueInk);  // u2 at -135°
    expectGolden(r.screen, "circuits_high_pass");
}

TEST(FilterPages, RootSignsTakeTheColourOfTheirTexts) {
    // In the full-colour scheme the description's ink and the boxes' grey differ.
    const SnapResult r = run("f <enter> <wait:1> 6 a");
    expectRoot(r, kDescriptionRoot, 15);
    expectRoot(r, kCutOffRoot, 8);
}

// The worked example after the keys: the given values, fg and the readout.
TEST(FilterPages, TheExampleFollowsEveryKey) {
    struct Case {
        std::string keys;
        const char* rk;
        const char* c;
        const char* re;
        const char* result;  // "= fg"
        const char* readout;
    };
    const Case cases[] = {
        // The test frequency a decade below and above fg.
        {"6 a" + quickly(10, "<left>"), "100kΩ", "10nF", "10kΩ", "= 159Hz",
         "Prüffrequenz f = 15.9Hz:  vu = 9.95   phi = 174°"},
        {"6 a" + quickly(10, "<right>"), "100kΩ", "10nF", "10kΩ", "= 159Hz",
         "Prüffrequenz f = 1.59kHz:  vu = 0.995   phi = 96°"},
        {"6 b" + quickly(10, "<left>"), "100kΩ", "100nF", "10kΩ", "= 159Hz",
         "Prüffrequenz f = 15.9Hz:  vu = 0.995   phi = -96°"},
        {"6 b" + quickly(10, "<right>"), "100kΩ", "100nF", "10kΩ", "= 159Hz",
         "Prüffrequenz f = 1.59kHz:  vu = 9.95   phi = -174°"},
        // One step of each part, up and down.
        {" 6 a <f1>", "90kΩ", "10nF", "10kΩ", "= 177Hz", nullptr},
        {" 6 a <f2>", "110kΩ", "10nF", "10kΩ", "= 145Hz", nullptr},
        {" 6 a <f3>", "100kΩ", " 9.0nF", "10kΩ", "= 177Hz", nullptr},
        {" 6 a <f4>", "100kΩ", "11nF", "10kΩ", "= 145Hz", nullptr},
        {" 6 a <f5>", "100kΩ", "10nF", "9.0kΩ", "= 159Hz", nullptr},
        {" 6 b <f6>", "100kΩ", "100nF", "11kΩ", "= 145Hz", nullptr},
        // The lower band edges: 100 Ω and 0.1 nF stay.
        {" 6 a <f10> 0.1 <enter> 0.1n <enter> 0.1 <enter> 2 <enter> <f1> <f3> <f5>", "100Ω",
         " 0.1nF", "100Ω", "= 15.9MHz", nullptr},
        // The largest capacitor: a step up is not taken; fg in millihertz.
        {" 6 a <f10> 100 <enter> 999u <enter> 0 <enter> <f4>", "100kΩ", "999µF", "10kΩ",
         "= 1.59mHz", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const SnapResult r = run(c.keys);
        EXPECT_EQ(lastTextAt(r, 76, 301), c.rk);
        EXPECT_EQ(lastTextAt(r, 156, 301), c.c);
        EXPECT_EQ(lastTextAt(r, 241, 301), c.re);
        bool result = false;
        for (const TraceRecord& t : r.records(TraceKind::Text))
            if (t.y == 415 && t.x > 181) result = t.utf8() == c.result;
        EXPECT_TRUE(result) << c.result;
        if (c.readout != nullptr) {
            EXPECT_EQ(lastTextAt(r, 50, 432), c.readout);
        }
    }
}

TEST(FilterPages, TheTestFrequencyStaysInsideTheDiagram) {
    // 22 tenths of a decade down from 159 Hz is 1.00 Hz, at the left edge;
    // 17 up is 7.98 kHz (10 kHz would be 17.98).
    const SnapResult left = run("6 a" + quickly(30, "<left>"));
    EXPECT_TRUE(lastTextAt(left, 50, 432).starts_with("Prüffrequenz f = 1.00Hz:"));
    EXPECT_GT(left.countPixels(434, 253, 434, 311, kLightBlueInk), 40);
    const SnapResult right = run("6 a" + quickly(30, "<right>"));
    EXPECT_TRUE(lastTextAt(right, 50, 432).starts_with("Prüffrequenz f = 7.98kHz:"));
    EXPECT_GT(right.countPixels(610, 253, 610, 311, kLightBlueInk), 40);
    // Up and down do nothing: the same redraw as a step left and back.
    EXPECT_TRUE(run("6 a <up> <down>").screen.pixels() ==
                run("6 a <left> <right>").screen.pixels());
}

TEST(FilterPages, AnOverdrivingInputClipsAtTheSupplyAndSaysSo) {
    // 5 Vss: 50 Vss in the pass band, 35.4 Vss at fg, 3.5 Vss a decade above.
    const std::string five = " 6 a <f10> 100 <enter> 10n <enter> 10 <enter> 5 <enter>";
    const SnapResult r = run(five);
    EXPECT_EQ(lastTextAt(r, 307, 370), "5.00 Vss");
    EXPECT_EQ(lastTextAt(r, 50, 442), "u2 = vu∙u1 = 35.4Vss");
    EXPECT_EQ(textsAt(r, "Übersteuerung! u2 wird bei +-UB = +-15V begrenzt.", 50, 451, 4), 1);
    // u2 runs flat on the oscillogram's edges, +-15 V at 4 px/V.
    EXPECT_GT(r.countPixels(434, 331, 614, 331, kLightBlueInk), 20);
    EXPECT_GT(r.countPixels(434, 451, 614, 451, kLightBlueInk), 20);
    EXPECT_EQ(r.countPixels(434, 320, 614, 330, kLightBlueInk), 0);

    const SnapResult above = run(five + quickly(10, "<right>"));
    EXPECT_EQ(lastTextAt(above, 50, 442), "u2 = vu∙u1 = 4.98Vss");
    EXPECT_EQ(above.countPixels(45, 451, 417, 462, 4), 0) << "the warning is gone";
    EXPECT_EQ(above.countPixels(434, 331, 614, 331, kLightBlueInk), 0);
}

TEST(FilterPages, TheDialogRefusesWhatMakesNoSense) {
    struct Case {
        const char* typed;
        const char* rk;
        const char* c;
        const char* u1;
    };
    for (const Case& c : {
             Case{" <f10> 0 <enter>", "100kΩ", "10nF", "2.00 Vss"},  // 0 ends it
             Case{" <f10> -5 <enter> <enter>", "100kΩ", "10nF", "2.00 Vss"},
             Case{" <f10> 47 <enter> 15 <enter> 10 <enter> 0 <enter>", "47kΩ", "10nF", "2.00 Vss"},
             Case{" <f10> 47 <enter> 22n <enter> 10 <enter> -1 <enter>", "47kΩ", "22nF",
                  "2.00 Vss"},
             Case{" <f10> 47 <enter> 22n <enter> 10 <enter> 150 <enter>", "47kΩ", "22nF",
                  "2.00 Vss"},
             Case{" <f10> 47 <enter> 1.5u <enter> 10 <enter> 7.5 <enter>", "47kΩ", " 1.5µF",
                  "7.50 Vss"},
         }) {
        SCOPED_TRACE(c.typed);
        const SnapResult r = run(std::string("6 a") + c.typed + " <left>");
        EXPECT_EQ(lastTextAt(r, 76, 301), c.rk);
        EXPECT_EQ(lastTextAt(r, 156, 301), c.c);
        EXPECT_EQ(lastTextAt(r, 307, 370), c.u1);
        EXPECT_EQ(r.countPixels(240, 314, 417, 335, kAccentInk), 0) << "the questions are gone";
    }
}

// Every text the page draws stays in its column, clear of the texts beside
// it, at the defaults and with the widest figures the values reach.
TEST(FilterPages, EveryTextFitsItsPlace) {
    for (const char* keys :
         {"6 a", "6 b", "6 a <f10> 9990 <enter> 999u <enter> 0.1 <enter> 99.9 <enter>",
          "6 b <f10> 0.1 <enter> 0.1n <enter> 9990 <enter> 0.1 <enter>",
          // u1max of 1 Ω against 99.9 MΩ: ±1.50 GV.
          "6 a <f10> 0.001 <enter> 10n <enter> 99900 <enter> 2 <enter>"}) {
        SCOPED_TRACE(keys);
        const SnapResult r = run(keys);
        // The page's texts, from its title on. Those that stand at the end
        // are the fixed ones, drawn before the first cycle, and those of the
        // last cycle; each cycle begins with Rk's field. Every text must fit
        // its column, the dialog's too.
        std::vector<TraceRecord> texts;
        std::size_t firstCycle = SIZE_MAX;
        std::size_t lastCycle = 0;
        bool onPage = false;
        for (const TraceRecord& t : r.records(TraceKind::Text)) {
            onPage = onPage || t.utf8().find("1.Ordnung als") != std::string::npos;
            if (!onPage || t.y <= 16 || t.y >= 463 || t.attribute == kPaper) continue;
            if (t.x == 76 && t.y == 301) {
                firstCycle = std::min(firstCycle, texts.size());
                lastCycle = texts.size();
            }
            texts.push_back(t);
        }
        const auto standing = [&](std::size_t i) { return i < firstCycle || i >= lastCycle; };
        std::vector<int> widths;
        runAlone("", 0.0, [&](App& app) {
            for (const TraceRecord& t : texts)
                widths.push_back(app.text.textWidth(t.font, t.spacing, t.utf8()));
        });
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const TraceRecord& t = texts[i];
            const int right = t.x + widths[i] - 1;
            if (t.x < 418) {
                EXPECT_LE(right, 417) << t.utf8();
            } else {
                EXPECT_GE(t.x, 421) << t.utf8();
                EXPECT_LE(right, 639) << t.utf8();
            }
            for (std::size_t j = 0; j < i && i >= lastCycle; ++j) {
                // Rows closer than 5 pixels share their letters' height.
                const TraceRecord& u = texts[j];
                if (!standing(j) || std::abs(t.y - u.y) >= 5 ||
                    (t.x == u.x && t.utf8() == u.utf8()))
                    continue;
                const bool apart = right < u.x || u.x + widths[j] - 1 < t.x;
                EXPECT_TRUE(apart) << t.utf8() << " meets " << u.utf8();
            }
        }
    }
}

// The test frequency far above fg with 1 Ω against 99.9 MΩ: vu, u2 and the
// time labels keep their figures (they read 0.00000000000Vss and 0ns), and
// each line ends well left of the double rule.
TEST(FilterPages, TinyFiguresFarAboveTheCutOffAreNeverZero) {
    const std::string far =
        "6 a <f10> 0.001 <enter> 0.5n <enter> 99900 <enter> 0.1 <enter>" + together(40, "<right>");
    const SnapResult r = run(far);
    const struct {
        int x, y;
        const char* shown;
    } cases[] = {
        {50, 432, "Prüffrequenz f = 80.0GHz:  vu = 0.0000000000399   phi = 90°"},
        {50, 442, "u2 = vu∙u1 = 0.00000000000399Vss"},
        {463, 454, "10ps"},
        {582, 454, "40ps"},
    };
    for (const auto& c : cases) EXPECT_EQ(lastTextAt(r, c.x, c.y), c.shown);
    EXPECT_EQ(r.countPixels(370, 432, 417, 450, kMainInk), 0);
}

// 1 Ω against 99.9 MΩ asks for u1max = ±1.50 GV: in GV, not in 13 figures
// over the double rule (EveryTextFitsItsPlace measures it).
TEST(FilterPages, AHugeInputLimitTakesALargerUnit) {
    const SnapResult r = run("6 a <f10> 0.001 <enter> 10n <enter> 99900 <enter> 2 <enter>");
    EXPECT_EQ(lastTextAt(r, 167, 358), "+-15V/0.0000000100 = +-1.50GV = 3.00GVss");
}

TEST(FilterPages, OtherKeysFreezeThePageAndTheNextOneLeaves) {
    for (const char* page : {"6 a", "6 b"}) {
        SCOPED_TRACE(page);
        const SnapResult built = run(page);
        const SnapResult frozen = run(std::string(page) + " x");
        EXPECT_TRUE(drawnAfter(frozen, "1.Ordnung als", "« -Programm"));
        EXPECT_EQ(frozen.countPixels(420, 17, 638, 462, kBrownInk),
                  built.countPixels(420, 17, 638, 462, kBrownInk))
            << "the page stays";
        // A trapped key does not end the close's wait; the next other key does.
        const SnapResult back = run(std::string(page) + " x <f3> y");
        EXPECT_TRUE(drawnAfter(back, "« -Programm", "Anwendungsschaltungen"));
        EXPECT_EQ(back.unusedKeys, 0u);
    }
}

TEST(FilterChoice, OffersAAndBOverTheMenuAndTakesOnlyLowerCase) {
    const SnapResult waiting = run("6");
    EXPECT_EQ(textsAt(waiting, "= a", 170, 201, kAccentInk), 1);
    EXPECT_EQ(textsAt(waiting, "= b", 300, 201, kAccentInk), 1);
    // The "?" at x 429 blinks, 0.2 s in accentInk, 0.2 s erased.
    std::vector<double> shown;
    for (const TraceRecord& t : waiting.records(TraceKind::Text))
        if (t.utf8() == "?" && t.x == 429 && t.y == 201) shown.push_back(t.time);
    ASSERT_GE(shown.size(), 4u);
    EXPECT_NEAR(shown[1] - shown[0], 0.2, 1e-6);
    EXPECT_NEAR(shown[2] - shown[1], 0.2, 1e-6);

    // Enter goes back to the menu at once; so does any other key, after the
    // footer mark and one more key.
    const SnapResult enter = run("6 <enter>");
    EXPECT_FALSE(enter.findTextContaining("« -Programm"));
    EXPECT_TRUE(drawnAfter(enter, "= b", "Anwendungsschaltungen"));
    for (const char* other : {"6 A", "6 B", "6 x"}) {
        SCOPED_TRACE(other);
        const SnapResult r = run(other);
        EXPECT_FALSE(r.findText(kLowPassTitle) || r.findText(kHighPassTitle));
        EXPECT_TRUE(drawnAfter(r, "= b", "« -Programm"));
        EXPECT_FALSE(drawnAfter(r, "= b", "Anwendungsschaltungen"));
        EXPECT_TRUE(
            drawnAfter(run(std::string(other) + " y"), "« -Programm", "Anwendungsschaltungen"));
    }
}

}  // namespace
}  // namespace opamp::circuits_test
