// The worked examples of the multivibrator pages, apart from their
// drawing: values in base units (Ω, F, Hz, s, V) in, results out, with
// UB = 15 V.
#pragma once

namespace opamp::circuits {

struct SymmetricAstable {
    float f, T, uRef, uTriangle;
};
SymmetricAstable symmetricAstable(float rk, float c1, float r1, float r2);

struct VariableDutyAstable {
    float t1, t2, T, f, v, uRef, uTriangle;
};
VariableDutyAstable variableDutyAstable(float rk1, float rk2, float rk3Upper, float rk3Lower,
                                        float c1, float r1, float r2);

// The monostable with its trigger frequency. After the pulse time tm the
// output falls to -UB and C1 discharges from Uref towards -UB until the
// diode holds it at -0.75 V; that takes tRecover. A trigger pulse starts a
// new pulse only when C1 is back at the diode level, so the output answers
// every `divider`-th trigger pulse: the smallest whole number of trigger
// periods that holds tm and tRecover. Uc1 swings between the diode level
// and Uref (uSwing, peak to peak).
struct Monostable {
    float tm, tRecover, tIn, tOut, t2, fOut, uRef, uSwing;
    float divider;
};
Monostable monostable(float rk, float c1, float r1, float r2, float fIn);

// The forward voltage of the monostable's diode, the level C1 rests at.
inline constexpr float kDiodeVolts = 0.75F;

// The switching level in pixels of the oscillogram (4 pixels per volt).
float uRefPixels(float r1, float r2);

}  // namespace opamp::circuits
