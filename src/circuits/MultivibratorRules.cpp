/*
 * Closed formulas for the multivibrator examples, each a pure function of its arguments. The
 * switching level comes from the divider R1/R2, the times from the RC constant and a logarithm of
 * R2/R1.
 */
#include "circuits/MultivibratorRules.hpp"

#include <algorithm>
#include <cmath>

namespace opamp::circuits {

namespace {

constexpr float kSupply = 15.0F;

float referenceVoltage(float r1, float r2) { return kSupply * (r2 / (r1 + r2)); }

}  // namespace

SymmetricAstable symmetricAstable(float rk, float c1, float r1, float r2) {
    SymmetricAstable a{};
    a.f = 1.0F / (2.0F * rk * c1 * std::log(1.0F + 2.0F * r2 / r1));
    a.T = 1.0F / a.f;
    a.uRef = referenceVoltage(r1, r2);
    a.uTriangle = 2.0F * a.uRef;
    return a;
}

VariableDutyAstable variableDutyAstable(float rk1, float rk2, float rk3Upper, float rk3Lower,
                                        float c1, float r1, float r2) {
    VariableDutyAstable a{};
    const float L = std::log(1.0F + 2.0F * r2 / r1);
    a.t1 = c1 * (rk1 + rk3Upper) * L;
    a.t2 = c1 * (rk2 + rk3Lower) * L;
    a.T = a.t1 + a.t2;
    a.f = 1.0F / a.T;
    // The period over the high time: t1 = 1 ms and t2 = 3 ms give 4.
    a.v = a.T / a.t1;
    a.uRef = referenceVoltage(r1, r2);
    a.uTriangle = 2.0F * a.uRef;
    return a;
}

Monostable monostable(float rk, float c1, float r1, float r2, float fIn) {
    Monostable m{};
    m.tm = rk * c1 * std::log(1.0F + r2 / r1);
    m.tIn = 1.0F / fIn;
    m.divider = 1;
    // An infinite or NaN time keeps the divider at 1.
    if (std::isfinite(m.tm) && std::isfinite(m.tIn) && m.tIn > 0) {
        // t2 = n * tIn - tm >= 0.1 * tIn, for the smallest whole n >= 1.
        const double periods = static_cast<double>(m.tm) / static_cast<double>(m.tIn);
        // With tm = 229 µs and tIn = 200 µs, periods is 1.14; adding 0.1 and rounding up gives 2,
        // so tOut is 400 µs and t2 171 µs.
        m.divider = static_cast<float>(std::max(1.0, std::ceil(periods + 0.1)));
    }
    m.tOut = m.divider * m.tIn;
    m.t2 = m.tOut - m.tm;
    m.fOut = 1.0F / m.tOut;
    m.uRef = referenceVoltage(r1, r2);
    m.uTriangle = 2.0F * m.uRef;
    return m;
}

float uRefPixels(float r1, float r2) { return 60.0F * (r2 / (r1 + r2)); }

}  // namespace opamp::circuits
