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
    m.uRef = referenceVoltage(r1, r2);
    m.tRecover = rk * c1 * std::log((kSupply + m.uRef) / (kSupply - kDiodeVolts));
    m.tIn = 1.0F / fIn;
    m.divider = 1;
    const double busy = static_cast<double>(m.tm) + static_cast<double>(m.tRecover);
    if (std::isfinite(busy) && std::isfinite(m.tIn) && m.tIn > 0) {
        // n * tIn >= tm + tRecover, for the smallest whole n >= 1. The
        // quotient is taken in double so that a trigger period that holds
        // the pulse and the discharge exactly is not counted short.
        const double periods = busy / static_cast<double>(m.tIn);
        m.divider = static_cast<float>(std::max(1.0, std::ceil(periods * (1.0 - 1e-6))));
    }
    m.tOut = m.divider * m.tIn;
    m.t2 = m.tOut - m.tm;
    // fIn / divider, not 1 / tOut, so that 1 kHz stays 1 kHz and is not
    // shown as a hair below it.
    m.fOut = fIn / m.divider;
    m.uSwing = m.uRef + kDiodeVolts;
    return m;
}

float uRefPixels(float r1, float r2) { return 60.0F * (r2 / (r1 + r2)); }

}  // namespace opamp::circuits
