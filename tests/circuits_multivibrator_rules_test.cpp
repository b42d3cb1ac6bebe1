// The worked examples of the multivibrator pages, computed directly: the
// defaults the pages start with, the text's claim about R2, and the
// monostable's divider on both sides of its edges.
#include <gtest/gtest.h>

#include "circuits/MultivibratorRules.hpp"

namespace opamp::circuits {
namespace {

TEST(MultivibratorRules, SymmetricAstable) {
    const SymmetricAstable a = symmetricAstable(56e3F, 22e-9F, 1e6F, 220e3F);
    EXPECT_NEAR(a.f, 1113.0F, 1.0F);
    EXPECT_NEAR(a.T, 0.898e-3F, 0.001e-3F);
    EXPECT_NEAR(a.uRef, 2.705F, 0.001F);
    EXPECT_NEAR(a.uTriangle, 5.41F, 0.005F);
    // Raising R2 raises Uref and lowers f.
    const SymmetricAstable raised = symmetricAstable(56e3F, 22e-9F, 1e6F, 1e6F);
    EXPECT_FLOAT_EQ(raised.uRef, 7.5F);
    EXPECT_NEAR(raised.f, 369.0F, 0.5F);
    EXPECT_NEAR(uRefPixels(1e6F, 220e3F), 10.82F, 0.01F);
}

TEST(MultivibratorRules, VariableDutyAstable) {
    const VariableDutyAstable a =
        variableDutyAstable(10e3F, 10e3F, 15e3F, 35e3F, 47e-9F, 820e3F, 220e3F);
    EXPECT_NEAR(a.t1, 0.505e-3F, 0.001e-3F);
    EXPECT_NEAR(a.t2, 0.909e-3F, 0.001e-3F);
    EXPECT_NEAR(a.T, 1.413e-3F, 0.002e-3F);
    EXPECT_NEAR(a.f, 708.0F, 0.5F);
    EXPECT_NEAR(a.v, 2.80F, 0.005F);
    EXPECT_NEAR(a.uRef, 3.17F, 0.005F);
}

TEST(MultivibratorRules, MonostableDividerOnBothSidesOfItsEdge) {
    struct Case {
        float fIn;
        float divider;
    };
    // tm = 65.6 µs, and C1 needs 71.6 µs more to fall back from Uref to the
    // diode level: a trigger period holds both from 1 / 137.3 µs = 7286 Hz
    // down, two hold them up to 14 572 Hz.
    const Case cases[] = {
        {5000.0F, 1},  {7250.0F, 1},  {7300.0F, 2},    {13700.0F, 2},
        {14500.0F, 2}, {14600.0F, 3}, {100000.0F, 14}, {1.0F, 1},
    };
    for (const Case& c : cases) {
        const Monostable m = monostable(10e3F, 33e-9F, 1e6F, 220e3F, c.fIn);
        EXPECT_EQ(m.divider, c.divider) << c.fIn;
        // The accepted trigger comes after C1 is back; one period earlier it would not.
        EXPECT_GE(m.tOut, m.tm + m.tRecover) << c.fIn;
        EXPECT_LT(m.tOut - m.tIn, m.tm + m.tRecover) << c.fIn;
        EXPECT_GT(m.t2, 0.0F) << c.fIn;
        EXPECT_FLOAT_EQ(m.fOut, c.fIn / c.divider) << c.fIn;
    }
    const Monostable m = monostable(10e3F, 33e-9F, 1e6F, 220e3F, 5000.0F);
    EXPECT_NEAR(m.tm, 65.6e-6F, 0.05e-6F);
    EXPECT_NEAR(m.tRecover, 71.6e-6F, 0.05e-6F);
    EXPECT_FLOAT_EQ(m.tIn, 200e-6F);
    EXPECT_NEAR(m.t2, 134.4e-6F, 0.05e-6F);
    // Uc1 swings from the diode level (-0.75 V) to Uref, not from -Uref.
    EXPECT_NEAR(m.uRef, 2.705F, 0.001F);
    EXPECT_NEAR(m.uSwing, 3.455F, 0.001F);
}

TEST(MultivibratorRules, MonostableOutputFrequencyIsTheTriggerFrequencyDivided) {
    // 1 / (1 / 1000) is a hair below 1000 in single precision.
    for (const float f : {1000.0F, 3.0F, 7.0F, 999.0F, 99.0F}) {
        EXPECT_EQ(monostable(10e3F, 33e-9F, 1e6F, 220e3F, f).fOut, f) << f;
    }
}

}  // namespace
}  // namespace opamp::circuits
