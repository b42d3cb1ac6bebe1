// The bistable page's pulse rules on their own: the bounds of the four
// cursor keys and the columns of one drawing.
#include <gtest/gtest.h>

#include "circuits/BistableRules.hpp"

namespace opamp::circuits {
namespace {

constexpr float kPeriod = 160;  // 1 ms

// Feeds each result into the next step, as key presses that arrive together do before a redraw.
Pulses repeated(Pulses (*step)(Pulses, float), Pulses p, int n) {
    for (int i = 0; i < n; ++i) p = step(p, kPeriod);
    return p;
}
// The two wrappers drop the period, which these steps don't take, so that all four steps fit the
// table's one function pointer type.
Pulses later1(Pulses p, float) { return ue1Later(p); }
Pulses earlier2(Pulses p, float) { return ue2Earlier(p); }

// Ue2 keeps 5 pixels from the Ue1 pulses on both sides: phi1 + 160 - 5 gives 155 for phi1 0 and
// 136 for phi1 -19, and phi2 150 holds phi1 at 150 + 5 - 160 = -5.
TEST(BistableRules, EachKeyStopsWhereThePulsesWouldChangeTheirOrder) {
    EXPECT_EQ(periodPixels(0.001F), kPeriod);
    const struct {
        const char* name;
        Pulses (*step)(Pulses, float);
        Pulses from;
        float phi1, phi2;
    } cases[] = {
        {"Ue1 later stops 5 pixels before Ue2", later1, {0, 100}, 95, 100},
        {"Ue2 earlier stops 5 pixels after Ue1", earlier2, {0, 100}, 0, 5},
        {"Ue1 earlier stops at -19", ue1Earlier, {0, 100}, -19, 100},
        {"Ue1 earlier stops before Ue2 reaches the next Ue1", ue1Earlier, {0, 150}, -5, 150},
        {"Ue2 later stops at the frame", ue2Later, {0, 100}, 0, 155},
        {"Ue2 later stops before the next Ue1", ue2Later, {-19, 100}, -19, 136},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // 300 steps go far past each bound, so the result must also stay put there.
        const Pulses p = repeated(c.step, c.from, 300);
        EXPECT_EQ(p.phi1, c.phi1);
        EXPECT_EQ(p.phi2, c.phi2);
    }
}

// Starts are 455 + phi, repeats lie 160 further and end 5 later, cut at 636: phi1 0 gives 455, 615
// and 620, while phi1 30 gives 645, cut to 636.
TEST(BistableRules, ColumnsOfOneDrawingAreCutAtTheFrame) {
    const struct {
        Pulses pulses;
        PulseColumns expected;
    } cases[] = {
        {{0, 100}, {455, 555, 615, 620, 636, 636, true, false}},
        {{-19, 100}, {436, 555, 596, 601, 636, 636, true, false}},
        {{-19, 0}, {436, 455, 596, 601, 615, 620, true, true}},
        {{30, 155}, {485, 610, 636, 636, 636, 636, false, false}},
    };
    for (const auto& c : cases) {
        const PulseColumns got = pulseColumns(c.pulses, kPeriod);
        const PulseColumns& e = c.expected;
        SCOPED_TRACE(c.pulses.phi1);
        EXPECT_EQ(got.s1, e.s1);
        EXPECT_EQ(got.s2, e.s2);
        EXPECT_EQ(got.t1, e.t1);
        EXPECT_EQ(got.e1, e.e1);
        EXPECT_EQ(got.t2, e.t2);
        EXPECT_EQ(got.e2, e.e2);
        // False where the repeat's start was cut to 636.
        EXPECT_EQ(got.ue1Repeats, e.ue1Repeats);
        EXPECT_EQ(got.ue2Repeats, e.ue2Repeats);
    }
}

}  // namespace
}  // namespace opamp::circuits
