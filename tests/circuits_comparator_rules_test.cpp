// The comparator's rules on their own: the hysteresis of screen 1, the
// triangle's bounds and the switching columns of screen 2.
#include <gtest/gtest.h>

#include <optional>

#include "circuits/ComparatorRules.hpp"

namespace opamp::circuits {
namespace {

TEST(ComparatorRules, Screen1SwitchesTwoRowsPastTheReference) {
    const struct {
        Level before;
        float input, ref;
        Level after;
    } cases[] = {
        {Level::high, 304, 305, Level::high},  // one row above: not yet
        {Level::high, 303, 305, Level::low},   // two rows above
        {Level::high, 280, 305, Level::low},   // carried far past by keys together
        {Level::low, 306, 305, Level::low},
        {Level::low, 307, 305, Level::high},
        {Level::low, 440, 305, Level::high},
        {Level::low, 303, 305, Level::low},  // low stays low above the reference
        {Level::high, 307, 305, Level::high},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(screen1Output(c.before, c.input, c.ref), c.after)
            << "input " << c.input << " ref " << c.ref;
    }
}

TEST(ComparatorRules, TheTriangleSwitchesOnlyWithRoomInsideItsPeaks) {
    const Triangle t;  // rows 278 to 422
    EXPECT_EQ(topRow(t), 278);
    EXPECT_EQ(topRow({422, 200, 36}), kTopRow);  // cut at the top of the screen
    const struct {
        float ref;
        bool switches;
        Level steady;
    } cases[] = {
        {281, true, Level::high}, {280, false, Level::high}, {260, false, Level::high},
        {419, true, Level::low},  {420, false, Level::low},  {440, false, Level::low},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(switchable(t, c.ref), c.switches) << c.ref;
        if (!c.switches) {
            EXPECT_EQ(steadyLevel(t, c.ref), c.steady) << c.ref;
        }
    }
}

TEST(ComparatorRules, FlanksSwitchAtTheirColumnAndHoldALevelWithoutOne) {
    const Triangle t;
    const Flank rising = flankOf(t, 323, true, 220, true, Level::high);
    EXPECT_EQ(rising.lastColumn, 256);
    EXPECT_EQ(rising.output.size(), 37U);
    EXPECT_EQ(rising.switchColumn, std::optional<int>(246));
    EXPECT_EQ(rising.output[245 - 220], Level::high);
    EXPECT_EQ(rising.output[246 - 220], Level::low);
    const Flank falling = flankOf(t, 323, false, 256, true, Level::high);
    EXPECT_EQ(falling.lastColumn, 292);
    EXPECT_EQ(falling.switchColumn, std::optional<int>(268));
    // The last flank stops at the end of screen 2.
    EXPECT_EQ(flankOf(t, 323, true, 390, true, Level::high).lastColumn, kTriangleEnd);
    const Flank steady = flankOf(t, 280, true, 220, false, Level::high);
    EXPECT_FALSE(steady.switchColumn);
    for (Level l : steady.output) EXPECT_EQ(l, Level::high);
}

// Applied again and again, as presses that arrive together do before the
// page draws anew.
Triangle repeated(Triangle (*step)(Triangle), Triangle t, int n) {
    for (int i = 0; i < n; ++i) t = step(t);
    return t;
}

TEST(ComparatorRules, TheTriangleStopsAtItsBoundsHoweverManyPressesCome) {
    const struct {
        const char* name;
        Triangle (*step)(Triangle);
        Triangle from;
        int presses;
        float lowRow, amplitude, top;
    } cases[] = {
        {"shrunk to a flat line", shrunk, Triangle{}, 100, 350, 0, 350},
        // The press that takes the lower peak to the bottom still sees the
        // upper one below the top and adds a row, which the top cuts off.
        {"grown to the whole screen", grown, Triangle{}, 60, 440, 181, 260},
        {"grown from the bottom", grown, repeated(movedDown, Triangle{}, 18), 60, 440, 180, 260},
        {"moved down to the bottom", movedDown, Triangle{}, 60, 440, 144, 296},
        {"moved up to the top", movedUp, Triangle{}, 60, 404, 144, 260},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Triangle t = repeated(c.step, c.from, c.presses);
        EXPECT_EQ(t.lowRow, c.lowRow);
        EXPECT_EQ(t.amplitude, c.amplitude);
        EXPECT_EQ(topRow(t), c.top);
        EXPECT_EQ(c.step(t).lowRow, t.lowRow) << "one more press changes nothing";
        EXPECT_EQ(c.step(t).amplitude, t.amplitude);
    }
}

}  // namespace
}  // namespace opamp::circuits
