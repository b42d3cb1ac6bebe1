// The active filters: their schematics drawn alone at the origins of the
// overview and of their pages, and the two filter pages with the filter
// choice of the main menu.
#include <string>
#include <vector>

#include "circuits/Schematics.hpp"
#include "circuits_support.hpp"

namespace opamp::circuits_test {
namespace {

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

TEST(FilterPages, LowPassAsBuilt) {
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
    EXPECT_EQ(textsAt(r, "Die weitere Ausarbeitung folgt.", 160, 440, kAccentInk), 1);
    expectRoot(r, kDescriptionRoot, kMainInk);
    expectRoot(r, kCutOffRoot, kGreyInk);
    expectRoot(r, {270, 259, 7, 273, 283, 255}, kGreyInk);
    expectRoot(r, {55, 262, 23, 62, 147, 258}, kGreyInk);  // under Zk's fraction bar
    // No key bar: the footer holds only the corner tag and its rule.
    EXPECT_EQ(r.countPixels(1, 464, 549, 478, kKeyInk), 0);
    EXPECT_EQ(r.countPixels(1, 464, 549, 478, kMainInk), 0);
    expectGolden(r.screen, "circuits_low_pass");
}

TEST(FilterPages, HighPassAsBuilt) {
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
    expectGolden(r.screen, "circuits_high_pass");
}

TEST(FilterPages, RootSignsTakeTheColourOfTheirTexts) {
    // In the full-colour scheme the description's ink and the boxes' grey differ.
    const SnapResult r = run("f <enter> <wait:1> 6 a");
    expectRoot(r, kDescriptionRoot, 15);
    expectRoot(r, kCutOffRoot, 8);
}

TEST(FilterPages, TrappedKeysChangeNothingAndTheNextOtherKeysLeave) {
    const std::string trapped =
        " <f1> <f2> <f3> <f4> <f5> <f6> <f10> <up> <down> <left> <right> <f1>+<up>";
    for (const char* page : {"6 a", "6 b"}) {
        SCOPED_TRACE(page);
        const SnapResult built = run(page);
        const SnapResult pressed = run(page + trapped);
        EXPECT_EQ(pressed.unusedKeys, 0u);
        EXPECT_TRUE(pressed.screen.pixels() == built.screen.pixels());
        EXPECT_FALSE(pressed.findTextContaining("« -Programm"));

        const SnapResult frozen = run(page + trapped + " x");
        EXPECT_TRUE(drawnAfter(frozen, "1.Ordnung als", "« -Programm"));
        EXPECT_EQ(frozen.countPixels(420, 17, 638, 462, kBrownInk),
                  built.countPixels(420, 17, 638, 462, kBrownInk))
            << "the page stays";
        // A trapped key does not end the close's wait; the next other key does.
        const SnapResult back = run(page + trapped + " x <f3> y");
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
