// The schematic routines drawn alone: the same picture wherever the origin
// lies, nothing cut off at the origins their callers use, and the pixels
// the symbols and sketches put at their offsets.
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "circuits/Schematics.hpp"
#include "circuits_support.hpp"

namespace opamp::circuits_test {
namespace {

using circuits::asymmetricFeedbackNetwork;
using circuits::astableSchematic;
using circuits::bistableSchematic;
using circuits::comparatorSchematic;
using circuits::highPassSchematic;
using circuits::lowPassSchematic;
using circuits::monostableSchematic;
using circuits::symmetricFeedbackPath;
using circuits::twinTSchematic;
using circuits::wienBridgeSchematic;

struct Routine {
    const char* name;
    void (*draw)(App&);
};
const std::vector<Routine> kRoutines{
    {"comparator", comparatorSchematic},
    {"astable", astableSchematic},
    {"symmetricFeedbackPath", symmetricFeedbackPath},
    {"asymmetricFeedbackNetwork", asymmetricFeedbackNetwork},
    {"monostable", monostableSchematic},
    {"bistable", bistableSchematic},
    {"lowPass", lowPassSchematic},
    {"highPass", highPassSchematic},
    {"wienBridge", wienBridgeSchematic},
    {"twinT", twinTSchematic},
};
const Routine& routine(std::string_view name) {
    for (const Routine& r : kRoutines)
        if (r.name == name) return r;
    throw std::invalid_argument(std::string(name));
}

struct Area {
    int x1, y1, x2, y2;
};
constexpr Area kWholeScreen{0, 0, kScreenWidth - 1, kScreenHeight - 1};

int inkPixels(const Screen& s, Area a = kWholeScreen) {
    int n = 0;
    for (int y = a.y1; y <= a.y2; ++y)
        for (int x = a.x1; x <= a.x2; ++x) n += s.at(x, y) != 0 ? 1 : 0;
    return n;
}

TEST(Schematics, EachRoutineDrawsTheSamePictureTwiceAndShiftsWithTheOrigin) {
    for (const Routine& r : kRoutines) {
        SCOPED_TRACE(r.name);
        const SnapResult once = drawAlone(100, 20, r.draw);
        const SnapResult twice = drawAlone(100, 20, [&](App& app) {
            r.draw(app);
            r.draw(app);
        });
        dumpIfAsked(once.screen, std::string("schematic_") + r.name);
        EXPECT_GT(inkPixels(once.screen), 200);
        EXPECT_TRUE(once.screen.pixels() == twice.screen.pixels());
        // Moved right and down, and right and up.
        for (const auto& [dx, dy] : {std::pair{217, 195}, std::pair{219, -15}}) {
            const SnapResult moved = drawAlone(100.0F + dx, 20.0F + dy, r.draw);
            int shifted = 0;
            for (int y = 0; y < kScreenHeight; ++y) {
                for (int x = 0; x < kScreenWidth; ++x) {
                    const int mx = x + dx, my = y + dy;
                    if (Screen::inside(mx, my))
                        shifted += once.screen.at(x, y) != moved.screen.at(mx, my) ? 1 : 0;
                    else
                        shifted += once.screen.at(x, y) != 0 ? 1 : 0;
                }
            }
            EXPECT_EQ(shifted, 0) << "moved by " << dx << ", " << dy;
            EXPECT_EQ(inkPixels(moved.screen), inkPixels(once.screen)) << "moved by " << dx;
        }
    }
}

TEST(Schematics, NothingIsClippedAtTheOriginsTheCallersUse) {
    // Below a page's title bar; the oscillators' pages: right of the double
    // rule, above the footer; the overview's cell 5.
    constexpr Area kBelowTitle{0, 17, 639, 479};
    constexpr Area kRightArea{421, 17, 639, 462};
    constexpr Area kCell5{212, 256, 426, 462};
    struct Case {
        const char* routine;
        float x0, y0;
        Area inside;
    };
    // clang-format off
    const Case cases[] = {
        {"comparator", 3, 16, kBelowTitle},       {"comparator", 427, -16, kBelowTitle},
        {"astable", 211, 16, kBelowTitle},        {"astable", 427, -16, kBelowTitle},
        {"astable", 427, -3, kBelowTitle},        {"symmetricFeedbackPath", 211, 16, kBelowTitle},
        {"asymmetricFeedbackNetwork", 211, 16, kBelowTitle},
        {"asymmetricFeedbackNetwork", 427, -3, kBelowTitle},
        {"monostable", 427, 16, kBelowTitle},     {"monostable", 427, -34, kBelowTitle},
        {"bistable", 3, 245, kBelowTitle},        {"bistable", 427, -30, kBelowTitle},
        {"lowPass", 427, 245, kBelowTitle},       {"lowPass", 427, 0, kBelowTitle},
        {"highPass", 427, 245, kBelowTitle},      {"highPass", 427, 0, kBelowTitle},
        {"wienBridge", 209, 245, kCell5},         {"twinT", 209, 245, kCell5},
        {"wienBridge", 419, 5, kRightArea},       {"wienBridge", 419, 6, kRightArea},
        {"twinT", 419, 5, kRightArea},            {"twinT", 419, 6, kRightArea},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.routine) + " at " + std::to_string(c.x0) + ", " +
                     std::to_string(c.y0));
        const Routine& r = routine(c.routine);
        const int whole = inkPixels(drawAlone(200, 100, r.draw).screen);
        const SnapResult placed = drawAlone(c.x0, c.y0, r.draw);
        EXPECT_EQ(inkPixels(placed.screen, c.inside), whole);
        if (c.inside.x1 == kCell5.x1) {
            dumpIfAsked(placed.screen, std::string("schematic_cell_") + r.name);
            EXPECT_EQ(inkPixels(placed.screen, {213, 257, 229, 275}), 0) << "over the number box";
        }
    }
    // The monostable's topmost element on its page lands just below the title bar.
    const SnapResult mono = drawAlone(427, -34, monostableSchematic);
    EXPECT_EQ(textsAt(mono, "Rk", 427 + 112, 18, kMainInk), 1);
}

// A probe: the attribute at offset (dx, dy) from the origin (x0, y0).
struct Probe {
    float dx, dy;
    int attribute;
};
void expectProbes(const SnapResult& r, float x0, float y0, std::initializer_list<Probe> probes) {
    for (const Probe& pr : probes) {
        EXPECT_EQ(r.screen.at(static_cast<int>(x0 + pr.dx), static_cast<int>(y0 + pr.dy)),
                  pr.attribute)
            << "at offset (" << pr.dx << ", " << pr.dy << ")";
    }
}

TEST(Schematics, ComparatorSymbolsAndReferenceWiringLandAtTheirOffsets) {
    const SnapResult r = drawAlone(427, -16, comparatorSchematic);
    // clang-format off
    expectProbes(r, 427, -16,
                 {
                     {147, 119, kMainInk},      // the op-amp's tip
                     {107, 120, kMainInk},      // its left side
                     {87, 106, kMainInk},       // inverting input lead
                     {112, 129, kMainInk},      // plus sign, vertical stroke
                     {109, 106, kMainInk},      // minus sign
                     {112, 104, 0},
                     {62, 101, kMainInk},       // Re1's box
                     {72, 106, 0},              // ... open inside but for its label
                     {127, 63, kMainInk},       // long supply pin
                     {127, 105, kMainInk},
                     {127, 72, kBrownInk},      // the dots on the pins
                     {126, 71, kBrownInk},
                     {128, 167, kBrownInk},
                     {18, 100, kBrownInk},      // the wire into Rref
                     {13, 130, kBrownInk},      // Rref's box
                     {18, 160, kBrownInk},
                     {33, 130, kMainInk},       // the wiper's head
                     {30, 132, kMainInk},       // and its shaft
                     {30, 130, 0},
                     {99, 210, kMainInk},       // ground stem and bar
                     {91, 213, kMainInk},
                     {11, 200, kMainInk},       // ground rail
                     {189, 200, kMainInk},
                     {49, 150, kVoltageInk},    // the Uref arrow
                     {49, 194, kVoltageInk},
                     {47, 189, kVoltageInk},
                 });
    // clang-format on
    // The output lead is drawn anew over the sketch, dx 149 to 189.
    for (int dx = 149; dx <= 189; ++dx) expectProbes(r, 427, -16, {{float(dx), 119, kMainInk}});
}

TEST(Schematics, ComparatorSquareWaveDrawsDownAboveAndUpBelowTheSwitchingValue) {
    // v > 41 draws from dy 119 down, v < 39 up. The sine passes 39..41 inside
    // one column, whose other steps draw both ways; the columns between the
    // switching points show one direction only.
    const SnapResult r = drawAlone(100, 20, comparatorSchematic);
    struct Column {
        int dx;
        bool up, down;
    };
    const Column columns[] = {
        {151, false, false}, {152, true, false}, {154, true, true},   {156, false, true},
        {159, true, true},   {165, true, false}, {172, true, true},   {175, false, true},
        {177, true, true},   {179, true, false}, {180, false, false},
    };
    for (const Column& c : columns) {
        SCOPED_TRACE(c.dx);
        EXPECT_EQ(r.screen.at(100 + c.dx, 20 + 80), c.up ? kLightBlueInk : 0);
        EXPECT_EQ(r.screen.at(100 + c.dx, 20 + 158), c.down ? kLightBlueInk : 0);
    }
    // The input sine on the E1 wire: 1.5 periods from dx 28, 10 pixels high.
    EXPECT_EQ(r.screen.at(100 + 28, 20 + 106), kLightGreenInk);
    EXPECT_EQ(r.screen.at(100 + 32, 20 + 96), kLightGreenInk);
    EXPECT_EQ(r.screen.at(100 + 41, 20 + 116), kLightGreenInk);
}

TEST(Schematics, BistableWiresCrossWithoutDotsAndJoinOnlyAtTheirDots) {
    const SnapResult r = drawAlone(427, -30, bistableSchematic);
    expectProbes(r, 427, -30,
                 {
                     {91, 106, kMainInk},  // Rk's wire crosses the inverting wire ...
                     {90, 105, 0},         // ... without a dot
                     {92, 107, 0},
                     {79, 132, kMainInk},  // Rq's wire crosses the non-inverting wire
                     {78, 131, 0},
                     {80, 133, 0},
                     {90, 131, kMainInk},  // the dots that join
                     {92, 133, kMainInk},
                     {78, 105, kMainInk},
                     {80, 107, kMainInk},
                     {189, 119, kMainInk},  // output lead to the terminal at dx 193
                     {74, 160, kMainInk},   // Rq's box
                     {84, 170, kMainInk},
                     {8, 90, kBrownInk},  // the E2 pulses, the E1 pulses
                     {30, 85, kBrownInk},
                     {0, 112, kLightGreenInk},
                     {22, 115, kLightGreenInk},
                     {157, 100, kLightBlueInk},  // the output sketch
                     {165, 79, kLightBlueInk},
                     {179, 159, kLightBlueInk},
                 });
}

TEST(Schematics, AstableAndMonostableRestoreOnlyPartOfTheirOutputLead) {
    for (auto draw : {astableSchematic, monostableSchematic}) {
        const SnapResult r = drawAlone(100, 20, draw);
        expectProbes(r, 100, 20,
                     {
                         {169, 119, kMainInk},  // restored by "R10"
                         {171, 119, kMainInk},
                         {177, 119, kLightBlueInk},  // the later edges stay visible
                         {185, 119, kLightBlueInk},
                         {169, 150, kLightBlueInk},
                         {181, 79, kLightBlueInk},
                         {161, 131, kMainInk},  // R1's box at dx 156..166
                         {156, 140, kMainInk},
                         {161, 160, kMainInk},  // the divider tap
                         {127, 97, kMainInk},   // short supply pins
                         {127, 141, kMainInk},
                     });
    }
    const SnapResult a = drawAlone(100, 20, astableSchematic);
    expectProbes(a, 100, 20,
                 {
                     {63, 163, kMainInk},  // C1's plates
                     {79, 168, kMainInk},
                     {71, 166, 0},
                     {43, 125, kMainInk},  // C2's plates
                     {47, 139, kMainInk},
                     {23, 140, kMagentaInk},  // the negative spike
                     {23, 155, kMagentaInk},
                 });
    const SnapResult m = drawAlone(100, 20, monostableSchematic);
    expectProbes(m, 100, 20,
                 {
                     {58, 120, kMainInk},  // the clamping diode's wire
                     {51, 169, kMainInk},  // its base
                     {65, 162, kMainInk},  // its cathode bar
                     {58, 200, kMainInk},
                     {23, 140, kMagentaInk},  // the positive spike
                     {13, 155, kMagentaInk},
                 });
}

TEST(Schematics, TheDutyCycleOverlayReplacesTheFeedbackPath) {
    // As the duty-cycle page does it: the astable, its Rk path cleared, the network.
    const SnapResult r = drawAlone(427, -3, [](App& app) {
        astableSchematic(app);
        app.p.fillBox(427 + 50, -3 + 40, 427 + 200, -3 + 75, app.colours.paper);
        asymmetricFeedbackNetwork(app);
    });
    expectProbes(r, 427, -3,
                 {
                     {85, 42, kMainInk},  // Rk3's box
                     {95, 62, kMainInk},
                     {131, 28, kMainInk},  // Rk1's box
                     {151, 66, kMainInk},  // Rk2's box
                     {82, 53, kMainInk},   // the wiper's head
                     {112, 25, kMainInk},  // D1's base
                     {103, 33, kMainInk},  // its cathode bar
                     {161, 83, kMainInk},  // the output node wire
                     {161, 72, kMainInk},  // junction dot
                     {116, 69, kPaper},    // the old Rk box is gone
                 });
}

TEST(Schematics, OscillatorsCommonPartShiftsTheOpAmpAndLimitsTheAmplitudeWithTwoDiodes) {
    for (const Routine& r : {routine("wienBridge"), routine("twinT")}) {
        SCOPED_TRACE(r.name);
        const SnapResult s = drawAlone(100, 20, r.draw);
        expectProbes(s, 100, 20,
                     {
                         {167, 119, kMainInk},  // the tip, 20 pixels right
                         {127, 120, kMainInk},  // the triangle's left side
                         {196, 119, kMainInk},  // output lead to the terminal at dx 201
                         {147, 100, kMainInk},  // short supply pins at dx 147
                         {147, 138, kMainInk},
                         {97, 56, kMainInk},  // the diodes' rectangle
                         {127, 72, kMainInk},
                         {107, 45, kMainInk},  // upper diode's cathode bar (left)
                         {117, 83, kMainInk},  // lower diode's cathode bar (right)
                         {165, 72, kMainInk},  // the adjustable resistor's arrow
                         {185, 56, kMainInk},  // and its cross bar
                         {174, 56, 0},
                         {89, 165, 0},  // resistor to ground, box dy 155-175
                         {84, 160, kMainInk},
                         {89, 210, kMainInk},  // ground stem and bar
                         {81, 211, kMainInk},
                         {18, 200, kMainInk},  // ground rail dx 18-197
                         {197, 200, kMainInk},
                         {200, 150, kVoltageInk},  // Ua's arrow, head at dy 193
                         {198, 186, kVoltageInk},
                         {200, 194, 0},
                     });
        EXPECT_EQ(textsAt(s, "+UB", 236, 104, kVoltageInk), 2);
        EXPECT_EQ(textsAt(s, "-UB", 236, 168, kVoltageInk), 2);
        EXPECT_EQ(textsAt(s, "Ua", 302, 176, kLightBlueInk), 1);
    }
}

TEST(Schematics, WienNetworkFeedsTheNonInvertingInput) {
    const SnapResult s = drawAlone(100, 20, wienBridgeSchematic);
    expectProbes(s, 100, 20,
                 {
                     {120, 32, kMainInk},  // over the top to dx 46
                     {46, 45, kMainInk},
                     {38, 61, kMainInk},  // C1's plates at dy 61 and 65
                     {54, 66, kMainInk},
                     {46, 63, 0},
                     {41, 100, kMainInk},  // R1, box dy 90-110
                     {46, 100, 0},
                     {46, 132, kMainInk},  // the node, on to the full input lead
                     {100, 132, kMainInk},
                     {112, 132, kMainInk},
                     {66, 165, kMainInk},  // R2, box dy 155-175
                     {31, 150, kMainInk},  // C2 on its wire at dx 31
                     {23, 164, kMainInk},
                     {39, 169, kMainInk},
                     {32, 199, kMainInk},      // its junction dot on the rail
                     {110, 140, kVoltageInk},  // Ue's arrow from dy 135
                     {110, 133, 0},
                 });
    EXPECT_EQ(textsAt(s, "Ue", 213, 184, kVoltageInk), 1);
    EXPECT_EQ(textsAt(s, "R5", 264, 66, kMainInk), 1);
    EXPECT_EQ(textsAt(s, "C2", 114, 172, kMainInk), 1);
}

TEST(Schematics, TwinTNetworkLiesInTheNegativeFeedback) {
    const SnapResult s = drawAlone(100, 20, twinTSchematic);
    expectProbes(s, 100, 20,
                 {
                     {11, 60, kMainInk},   // over the top and down at dx 11
                     {22, 125, kMainInk},  // C1's plates at dx 22 and 26
                     {27, 139, kMainInk},
                     {24, 132, 0},
                     {75, 140, kMainInk},  // C2's plates at dx 71 and 75
                     {33, 101, kMainInk},  // R1, box dx 23-43
                     {71, 111, kMainInk},  // R2, box dx 61-81
                     {44, 160, kMainInk},  // C3's plates at dy 160 and 164
                     {60, 165, kMainInk},
                     {30, 165, kMainInk},   // R3, box dy 154-174
                     {89, 132, kMainInk},   // the C branch joins the inverting node's wire
                     {186, 140, kMainInk},  // R7, box dy 132-152
                     {196, 180, kMainInk},  // R8, box dy 169-189
                     {150, 160, kMainInk},  // the divider tap to the short input lead
                     {115, 145, kMainInk},
                     {120, 132, kMainInk},
                     {112, 132, 0},
                     {110, 115, kVoltageInk},  // Ue's arrow from dy 109
                 });
    EXPECT_EQ(textsAt(s, "Ue", 213, 190, kVoltageInk), 1);
    EXPECT_EQ(textsAt(s, "R6", 264, 66, kMainInk), 1);
    EXPECT_EQ(textsAt(s, "R8", 271, 192, kMainInk), 1);
}

}  // namespace
}  // namespace opamp::circuits_test
