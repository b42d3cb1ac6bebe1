// The schematic routines drawn alone: the same picture wherever the origin
// lies, and the pixels the symbols and sketches put at their offsets.
#include <string>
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
};

int inkPixels(const Screen& s) {
    int n = 0;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) n += s.at(x, y) != 0 ? 1 : 0;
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
        const SnapResult moved = drawAlone(317, 215, r.draw);
        dumpIfAsked(once.screen, std::string("schematic_") + r.name);
        EXPECT_GT(inkPixels(once.screen), 200);
        int differing = 0;
        int shifted = 0;
        for (int y = 0; y < kScreenHeight; ++y) {
            for (int x = 0; x < kScreenWidth; ++x) {
                differing += once.screen.at(x, y) != twice.screen.at(x, y) ? 1 : 0;
                const int mx = x + 217, my = y + 195;
                if (Screen::inside(mx, my))
                    shifted += once.screen.at(x, y) != moved.screen.at(mx, my) ? 1 : 0;
                else
                    shifted += once.screen.at(x, y) != 0 ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(shifted, 0);
        EXPECT_EQ(inkPixels(once.screen), inkPixels(moved.screen));
    }
}

TEST(Schematics, NothingIsClippedAtTheOriginsTheCallersUse) {
    struct Case {
        Routine routine;
        float x0, y0;
    };
    const Case cases[] = {
        {kRoutines[0], 3, 16},    {kRoutines[0], 427, -16}, {kRoutines[1], 211, 16},
        {kRoutines[1], 427, -16}, {kRoutines[1], 427, -3},  {kRoutines[2], 211, 16},
        {kRoutines[3], 211, 16},  {kRoutines[3], 427, -3},  {kRoutines[4], 427, 16},
        {kRoutines[4], 427, -34}, {kRoutines[5], 3, 245},   {kRoutines[5], 427, -30},
        {kRoutines[6], 427, 245}, {kRoutines[6], 427, 0},   {kRoutines[7], 427, 245},
        {kRoutines[7], 427, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.routine.name) + " at " + std::to_string(c.x0) + ", " +
                     std::to_string(c.y0));
        const int inside = inkPixels(drawAlone(200, 100, c.routine.draw).screen);
        const SnapResult r = drawAlone(c.x0, c.y0, c.routine.draw);
        EXPECT_EQ(inkPixels(r.screen), inside);
        // Nothing reaches into the title bar of a page.
        for (int x = 0; x < kScreenWidth; ++x)
            for (int y = 0; y <= 16; ++y) ASSERT_EQ(r.screen.at(x, y), 0) << x << "," << y;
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

}  // namespace
}  // namespace opamp::circuits_test
