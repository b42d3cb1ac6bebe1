// The time bases of the oscillograms: bands of a frequency (or of a pulse
// time), each with its scale and the times written under some grid lines.
#pragma once

#include <span>

namespace opamp::machinery {

struct TimeLabel {
    int x;
    const char* text;
};

// The values from `from` (included) to `to` take this time base. Its scale
// is in the unit of its table: pixels per second on the multivibrator
// pages, milliseconds per 360 pixels (τ) on the oscillator pages.
struct TimeBand {
    float from, to;
    float scale;
    std::span<const TimeLabel> labels;
};

// The band of `value`, or none (also for what is not a number).
inline const TimeBand* bandOf(std::span<const TimeBand> bands, float value) {
    for (const TimeBand& b : bands) {
        if (value >= b.from && value < b.to) return &b;
    }
    return nullptr;
}

}  // namespace opamp::machinery
