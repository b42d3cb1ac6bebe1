// The transfer page's calculation, apart from its drawing: the end points
// of the characteristic's straight part, its saturation parts, the cut to
// the plot and the place of the gain's label. The plot has Ue at 40 pixels
// per volt and Ua at 10 pixels per volt around the origin (180, 248).
#pragma once

#include <optional>
#include <string>

namespace opamp::basics {

inline constexpr float kOriginX = 180.0F;
inline constexpr float kOriginY = 248.0F;
inline constexpr float kPlotLeft = 10.0F;
inline constexpr float kPlotRight = 350.0F;
// The vu value's colours are fixed attributes, red and green.
inline constexpr int kFallingLabelAttribute = 4;
inline constexpr int kRisingLabelAttribute = 2;

// The circuit chosen with "1" or "2" (a key's numeric value: others too).
inline constexpr int kInverting = 1;
inline constexpr int kNonInverting = 2;

// Screen rows of +UB and -UB.
float plusRow(float UB);
float minusRow(float UB);

// The straight part's ends on the rows of +UB (xPlus) and -UB (xMinus): the
// points Ue = ±UB / vu. Nothing for a gain of 0 (the page keeps the ends it
// had). A gain next to zero puts them, far outside the plot, at a finite
// distance all the same.
struct EndPoints {
    float xPlus, xMinus;
};
std::optional<EndPoints> endPointsOf(float UB, float vu);

// Which way the saturation parts run from the straight part's ends.
enum class Saturation {
    falling,  // +UB from the left edge to xPlus, -UB from xMinus to the right edge
    rising,   // +UB from xPlus to the right edge, -UB from the left edge to xMinus
    none,
};
Saturation saturationOf(int circuitMode, float vu);

// A segment cut to the plot's x range; nothing when it lies wholly outside
// or only meets the plot's edge from outside (a saturation part running out
// from the edge of the plot).
struct Segment {
    float x1, y1, x2, y2;
};
std::optional<Segment> insidePlot(Segment s);

// The gain's label where the straight part passes Ua = 7.5 V: left of a
// falling line in red, right of a rising one in green; nothing for a gain
// of 0 (the label stays where it was).
struct GainLabel {
    float x;
    int attribute;
};
std::optional<GainLabel> gainLabelOf(float vu);

// The gain a typed number gives the circuit chosen for it: the inverting
// circuit's gain is negative whatever sign was typed (-10 and 10 both give
// -10); the other circuits take the number as it stands. Nothing for a
// number its label cannot show (larger than 9999, or nearer 0 than 0.01
// but not 0, or not finite): that entry is asked for again.
std::optional<float> enteredGain(int circuitMode, float typed);

// The gain's label: a whole gain in three places as "###" writes it
// ("  5", "-10", "-100"), any other with one or two decimals ("0.5").
std::string gainText(float vu);

}  // namespace opamp::basics
