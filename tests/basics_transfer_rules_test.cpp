// The transfer page's calculation on its own: end points, saturation
// parts, the cut to the plot and the gain label's place.
#include <gtest/gtest.h>

#include <optional>

#include "basics/TransferRules.hpp"

namespace opamp::basics {
namespace {

TEST(TransferRules, EndPointsLieAtPlusMinusUBOverTheGain) {
    const struct {
        float UB, vu;
        std::optional<EndPoints> ends;
    } cases[] = {
        {15, -10, EndPoints{120, 240}},
        {15, 5, EndPoints{300, 60}},
        {10, 10, EndPoints{220, 140}},
        {15, 0, std::nullopt},                            // the page keeps its ends
        {15, 1e-30F, EndPoints{1e9F + 180, 180 - 1e9F}},  // far away, but finite
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vu);
        const auto e = endPointsOf(c.UB, c.vu);
        ASSERT_EQ(e.has_value(), c.ends.has_value());
        if (e) {
            EXPECT_FLOAT_EQ(e->xPlus, c.ends->xPlus);
            EXPECT_FLOAT_EQ(e->xMinus, c.ends->xMinus);
        }
    }
    EXPECT_EQ(plusRow(15), 98);
    EXPECT_EQ(minusRow(15), 398);
}

TEST(TransferRules, SaturationFollowsTheCircuitAndTheSignOfTheGain) {
    const struct {
        int mode;
        float vu;
        Saturation expected;
    } cases[] = {
        {kInverting, -10, Saturation::falling}, {kInverting, 10, Saturation::falling},
        {kNonInverting, 5, Saturation::rising}, {kNonInverting, -10, Saturation::falling},
        {kNonInverting, 0, Saturation::none},   {0, 5, Saturation::none},
        {7, -3, Saturation::falling},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(saturationOf(c.mode, c.vu), c.expected) << c.mode << " " << c.vu;
    }
}

TEST(TransferRules, SegmentsAreCutToThePlot) {
    const struct {
        const char* name;
        Segment in;
        std::optional<Segment> out;
    } cases[] = {
        {"inside", {120, 98, 240, 398}, Segment{120, 98, 240, 398}},
        {"across both edges", {-160, 98, 520, 398}, Segment{10, 173, 350, 323}},
        {"wholly left", {-50, 98, -10, 98}, std::nullopt},
        {"running out from the left edge", {10, 98, -400, 98}, std::nullopt},
        {"running out from the right edge", {350, 398, 900, 398}, std::nullopt},
        {"saturation crossing the plot", {10, 98, 900, 98}, Segment{10, 98, 350, 98}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto s = insidePlot(c.in);
        ASSERT_EQ(s.has_value(), c.out.has_value());
        if (s) {
            EXPECT_FLOAT_EQ(s->x1, c.out->x1);
            EXPECT_FLOAT_EQ(s->y1, c.out->y1);
            EXPECT_FLOAT_EQ(s->x2, c.out->x2);
            EXPECT_FLOAT_EQ(s->y2, c.out->y2);
        }
    }
}

TEST(TransferRules, TheGainLabelSitsBesideTheLineAtSevenAndAHalfVolts) {
    const auto falling = gainLabelOf(-10);
    ASSERT_TRUE(falling);
    EXPECT_FLOAT_EQ(falling->x, 133);
    EXPECT_EQ(falling->attribute, kFallingLabelAttribute);
    const auto rising = gainLabelOf(5);
    ASSERT_TRUE(rising);
    EXPECT_FLOAT_EQ(rising->x, 240);
    EXPECT_EQ(rising->attribute, kRisingLabelAttribute);
    EXPECT_FALSE(gainLabelOf(0));
}

}  // namespace
}  // namespace opamp::basics
