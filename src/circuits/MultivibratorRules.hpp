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

// The monostable with its trigger frequency: the output answers every
// `divider`-th trigger pulse, the smallest whole number that leaves the
// stable phase t2 at least a tenth of a trigger period.
struct Monostable {
    float tm, tIn, tOut, t2, fOut, uRef, uTriangle;
    float divider;
};
Monostable monostable(float rk, float c1, float r1, float r2, float fIn);

// The switching level in pixels of the oscillogram (4 pixels per volt).
float uRefPixels(float r1, float r2);

}  // namespace opamp::circuits
