// The active filters: their schematics drawn alone at the origins of the
// overview and of their pages, and the two filter pages with the filter
// choice of the main menu.
#include <string>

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
        const SnapResult r = drawAlone(static_cast<float>(o.x0), static_cast<float>(o.y0),
                                       lowPassSchematic);
        expectProbes(r, o.x0, o.y0,
                     {
                         {117, 36, kBrownInk},  // Rk's box
                         {137, 44, kBrownInk},
                         {127, 40, 0},
                         {150, 40, kBrownInk},  // its bracket
                         {167, 55, kBrownInk},
                         {87, 55, kBrownInk},
                         {85, 69, kBrownInk},   // the two dots, ring and centre
                         {87, 69, kBrownInk},
                         {169, 69, kBrownInk},
                         {167, 100, kMainInk},  // the output side below the dot
                         {100, 69, kMainInk},   // Ck on its wire
                         {124, 62, kMainInk},
                         {129, 76, kMainInk},
                         {126, 69, 0},
                         {87, 90, kMainInk},    // down to the inverting node
                         {47, 102, kMainInk},   // Re's box
                         {57, 106, 0},
                         {30, 106, kMainInk},
                         {87, 180, kMainInk},   // the non-inverting input past the rail
                         {87, 212, kMainInk},   // to its ground bar
                         {79, 213, kMainInk},
                         {28, 200, kMainInk},   // the rail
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
        const SnapResult r = drawAlone(static_cast<float>(o.x0), static_cast<float>(o.y0),
                                       highPassSchematic);
        expectProbes(r, o.x0, o.y0,
                     {
                         {36, 102, kBrownInk},  // Re's box and its wire
                         {56, 110, kBrownInk},
                         {46, 106, 0},
                         {60, 106, kBrownInk},
                         {30, 106, kBrownInk},
                         {66, 106, kMainInk},   // Ce's wire and plates
                         {74, 100, kMainInk},
                         {69, 112, kMainInk},
                         {71, 106, 0},
                         {117, 65, kMainInk},   // Rk's box
                         {127, 69, 0},
                         {150, 69, kMainInk},
                         {166, 70, 0},          // no dots at the corners of Rk's path
                         {86, 70, 0},
                         {87, 212, kMainInk},   // ground bar and rail as in the low-pass
                         {187, 200, kMainInk},
                     });
        EXPECT_EQ(textsAt(r, "Re", o.x0 + 40, o.y0 + 116, kBrownInk), 1);
        EXPECT_EQ(textsAt(r, "Rk", o.x0 + 119, o.y0 + 52, kMainInk), 1);
        EXPECT_EQ(textsAt(r, "Re ist notwendig", o.x0 + 3, o.y0 + 51, kBrownInk), 1);
        EXPECT_EQ(textsAt(r, "Frequenzen", o.x0 + 3, o.y0 + 83, kBrownInk), 1);
    }
}

}  // namespace
}  // namespace opamp::circuits_test
