// The transfer page's calculation on its own: end points, saturation
// parts, the cut to the plot, the typed gain and the gain label.
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "basics/TransferRules.hpp"

namespace opamp::basics {
namespace {

// The expected columns follow 180 + 40 * UB / vu for x+ and the mirror image about column 180 for
// x-. With UB 15 and vu -10 the quotient is -1.5, so x+ lies 60 pixels left at 120 and x- at 240.
// For vu 1e-30 the distance would be 6e32, and the expected value holds it at 1e9.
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
        // The assertion ends the test on a mismatch, so inside the branch below both optionals
        // hold a value and may be dereferenced.
        ASSERT_EQ(e.has_value(), c.ends.has_value());
        if (e) {
            EXPECT_FLOAT_EQ(e->xPlus, c.ends->xPlus);
            EXPECT_FLOAT_EQ(e->xMinus, c.ends->xMinus);
        }
    }
    // Rows run 10 pixels per volt from the zero row 248, upwards for +UB: 248 - 150 = 98 and 248 +
    // 150 = 398.
    EXPECT_EQ(plusRow(15), 98);
    EXPECT_EQ(minusRow(15), 398);
}

// The inverting mode falls whatever the sign, the non-inverting one follows the sign, and the
// other modes tried here saturate for the negative gain only.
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

// The plot spans columns 10 to 350. The line across both edges drops 300 rows over 680 columns, so
// at column 10 it has dropped 170 * 300 / 680 = 75 rows to 173, and at column 350 it is at 323. A
// segment that touches an edge and leads away from the plot yields nothing, not a single point.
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

// Gain 5 reaches 7.5 V at 180 + 40 * 7.5 / 5 = 240, where its label starts. For gain -10 that
// column is 150, and the label starts 17 pixels further left.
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

// An empty optional means the entry is refused. Magnitudes of 0.01 and 9999 still pass, while
// 0.001 and 12345 do not; zero is accepted although it is below the smallest fraction.
TEST(TransferRules, TypedGainsTakeTheCircuitsSignOrAreAskedAgain) {
    const struct {
        int mode;
        float typed;
        std::optional<float> gain;
    } cases[] = {
        {kInverting, 10, -10.0F},
        {kInverting, -10, -10.0F},
        {kNonInverting, 5, 5.0F},
        {kNonInverting, -10, -10.0F},
        {0, 5, 5.0F},
        {kInverting, 0, 0.0F},
        {kNonInverting, 0.5F, 0.5F},
        {kInverting, 9999, -9999.0F},
        {kNonInverting, 0.01F, 0.01F},
        {kNonInverting, 12345, std::nullopt},
        {kInverting, 1e30F, std::nullopt},
        {kNonInverting, 1e-45F, std::nullopt},
        {kNonInverting, 0.001F, std::nullopt},
        {kInverting, std::numeric_limits<float>::infinity(), std::nullopt},
        {kInverting, std::numeric_limits<float>::quiet_NaN(), std::nullopt},
    };
    for (const auto& c : cases) {
        // Negative and positive zero compare equal, so the zero case does not tell which sign the
        // inverting circuit returns.
        EXPECT_EQ(enteredGain(c.mode, c.typed), c.gain) << c.mode << " " << c.typed;
    }
}

// Two decimals at most are kept, closing zeros dropped and short texts padded on the left to three
// characters. Thus 1.999 rounds to 2.00 and shows as two blanks and "2".
TEST(TransferRules, GainLabelsShowTheGainWhole) {
    const struct {
        float vu;
        const char* text;
    } cases[] = {
        {-10, "-10"},     {5, "  5"},      {0, "  0"},       {-0.0F, "  0"},  {-100, "-100"},
        {100, "100"},     {0.5F, "0.5"},   {-0.5F, "-0.5"},  {2.25F, "2.25"}, {0.01F, "0.01"},
        {-9999, "-9999"}, {1.999F, "  2"}, {9.9999F, " 10"},
    };
    for (const auto& c : cases) EXPECT_EQ(gainText(c.vu), c.text) << c.vu;
}

}  // namespace
}  // namespace opamp::basics
