// The filter pages' two plots, in the frames of the Wien-bridge page: the
// Bode diagram (amplitude u2/u2max = |vu|/vumax and the phase of u2
// against u1, over four decades around fg, with the fg marker, the -3 dB
// point and the test frequency's marker) and the oscillogram of u1 and u2
// at the test frequency.
#pragma once

#include "circuits/FilterRules.hpp"
#include "shell/App.hpp"

namespace opamp::circuits {

// What both plots show, computed once a cycle.
struct FilterPlot {
    FilterKind kind;
    FilterValues values;
    float fg;
    BodeWindow window;
    float testF;
    FilterResponse atTest;
};
FilterPlot filterPlotOf(FilterKind kind, const FilterValues& v, int testTenths, float pi);

// The amplitude axis: 1 (u2 = u2max) on the grid line at y 258, 0 at the
// bottom edge; the phase axis 90° over the box's 60 pixels.
inline constexpr int kBodeTop = 252, kBodeBottom = 312, kFullAmplitudeY = 258;
float amplitudeY(float relative);
float phaseY(FilterKind kind, float degrees);

// Everything the Bode diagram draws lies in (421,242)-(638,326), the
// oscillogram's in (434,331)-(638,461).
void drawFilterBode(App& app, const FilterPlot& plot);
void drawFilterOscillogram(App& app, const FilterPlot& plot);
void eraseFilterPlots(App& app);

}  // namespace opamp::circuits
