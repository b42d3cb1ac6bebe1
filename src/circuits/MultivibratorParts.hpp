// What the three multivibrator pages draw alike: tables of lines, the
// formula box, the supply values over the schematic and the astable
// oscillogram; and the step keys they share. Their calculations are in MultivibratorRules.hpp.
#pragma once

#include <concepts>
#include <span>
#include <string_view>

#include "circuits/MultivibratorRules.hpp"
#include "machinery/MultivibratorValues.hpp"
#include "machinery/ValueFields.hpp"
#include "platform/Box.hpp"
#include "platform/Keys.hpp"
#include "shell/App.hpp"
#include "shell/PageSkeleton.hpp"

namespace opamp::circuits {

struct LineAt {
    int x1, y1, x2, y2;
};
void drawLineTable(App& app, std::span<const LineAt> lines, int colour);

// A box outline in greyInk, flood-filled with highlightFill from the seed.
void formulaBox(App& app, Box box, int seedX, int seedY);

// "+15V" and "-15V" in smallFont over the schematic's supply labels at
// x 542, each on a paper box 20 x 8.
void supplyValues(App& app, int plusY, int minusY);

// The oscillogram of both astable pages: the two panels at y0 230, the
// time base by frequency (P kept outside its bands), the waveforms with
// the output high for t1 and low for t2 of the period T, and the warning
// in warningInk at (460,300) when f lies outside 10 Hz to 100 kHz.
void astableOscillogram(App& app, float& P, float f, float T, float t1, float t2, float r1,
                        float r2, std::string_view fastWarning);

// The step keys the three pages share: Rk up and down on the two keys
// given, C1 on cursor right and left, R1 on F4 and F3, R2 on F6 and F5.
template <class Values>
requires std::derived_from<Values, machinery::StepValues>
void installStepKeys(PageState<Values>& s, int rkUpKey, int rkDownKey) {
    s.onKey(rkUpKey, [](Values& v) { v.rkUp(); });
    s.onKey(rkDownKey, [](Values& v) { v.rkDown(); });
    s.onKey(keys::CursorRight, [](Values& v) { v.c1Up(); });
    s.onKey(keys::CursorLeft, [](Values& v) { v.c1Down(); });
    s.onKey(keys::F4, [](Values& v) { v.r1Up(); });
    s.onKey(keys::F3, [](Values& v) { v.r1Down(); });
    s.onKey(keys::F6, [](Values& v) { v.r2Up(); });
    s.onKey(keys::F5, [](Values& v) { v.r2Down(); });
}

}  // namespace opamp::circuits
