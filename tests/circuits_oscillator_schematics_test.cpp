// The two oscillator schematics drawn alone: the same picture wherever the
// origin lies, inside the overview's cell, and their wiring at its offsets.
#include <string>

#include "circuits/Schematics.hpp"
#include "circuits_support.hpp"

namespace opamp::circuits_test {
namespace {

using circuits::twinTSchematic;
using circuits::wienBridgeSchematic;

struct Routine {
    const char* name;
    void (*draw)(App&);
};
constexpr Routine kOscillators[] = {
    {"wienBridge", wienBridgeSchematic},
    {"twinT", twinTSchematic},
};

int inkPixels(const Screen& s, int x1 = 0, int y1 = 0, int x2 = kScreenWidth - 1,
              int y2 = kScreenHeight - 1) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += s.at(x, y) != 0 ? 1 : 0;
    return n;
}

TEST(OscillatorSchematics, DrawTheSamePictureTwiceAndShiftWithTheOrigin) {
    for (const Routine& r : kOscillators) {
        SCOPED_TRACE(r.name);
        const SnapResult once = drawAlone(100, 20, r.draw);
        const SnapResult twice = drawAlone(100, 20, [&](App& app) {
            r.draw(app);
            r.draw(app);
        });
        const SnapResult moved = drawAlone(319, 5, r.draw);
        dumpIfAsked(once.screen, std::string("schematic_") + r.name);
        EXPECT_GT(inkPixels(once.screen), 1000);
        EXPECT_TRUE(once.screen.pixels() == twice.screen.pixels());
        int shifted = 0;
        for (int y = 0; y < kScreenHeight; ++y) {
            for (int x = 0; x < kScreenWidth; ++x) {
                const int mx = x + 219, my = y - 15;
                if (Screen::inside(mx, my))
                    shifted += once.screen.at(x, y) != moved.screen.at(mx, my) ? 1 : 0;
                else
                    shifted += once.screen.at(x, y) != 0 ? 1 : 0;
            }
        }
        EXPECT_EQ(shifted, 0);
    }
}

TEST(OscillatorSchematics, FitTheOverviewCellAndTheirPages) {
    for (const Routine& r : kOscillators) {
        SCOPED_TRACE(r.name);
        const int whole = inkPixels(drawAlone(200, 100, r.draw).screen);
        // The overview's cell 5: x 212-426, y 256-462.
        const SnapResult cell = drawAlone(209, 245, r.draw);
        dumpIfAsked(cell.screen, std::string("schematic_cell_") + r.name);
        EXPECT_EQ(inkPixels(cell.screen, 212, 256, 426, 462), whole);
        EXPECT_EQ(inkPixels(cell.screen, 213, 257, 229, 275), 0) << "over the number box";
        // The pages: right of the double rule, below the title bar.
        for (const float y0 : {5.0F, 6.0F}) {
            const SnapResult page = drawAlone(419, y0, r.draw);
            EXPECT_EQ(inkPixels(page.screen, 421, 17, 639, 462), whole) << y0;
        }
    }
}

// A probe: the attribute at offset (dx, dy) from the origin (x0, y0).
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

TEST(OscillatorSchematics, CommonPartShiftsTheOpAmpAndLimitsTheAmplitudeWithTwoDiodes) {
    for (const Routine& r : kOscillators) {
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

TEST(OscillatorSchematics, WienNetworkFeedsTheNonInvertingInput) {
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

TEST(OscillatorSchematics, TwinTNetworkLiesInTheNegativeFeedback) {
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
