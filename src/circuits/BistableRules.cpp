#include "circuits/BistableRules.hpp"

#include <algorithm>

namespace opamp::circuits {

namespace {

bool ue2Fits(float period, float phi1, float phi2) {
    return kPulseOrigin + phi2 + kPulseWidth <= kRight && phi2 - phi1 <= period - kPulseWidth;
}

// Whether the Ue1 pulse may move one pixel later or the Ue2 pulse one pixel
// earlier: not when the Ue2 pulse starts less than six pixels after the Ue1 pulse.
bool pulsesApart(Pulses p) { return p.phi1 + 6 <= p.phi2; }

}  // namespace

float periodPixels(float T) { return 160000.0F * T; }

Pulses ue1Later(Pulses p) {
    if (pulsesApart(p)) p.phi1 += 1;
    return p;
}

Pulses ue1Earlier(Pulses p, float period) {
    if (p.phi1 - 1 >= kEarliestUe1 && ue2Fits(period, p.phi1 - 1, p.phi2)) p.phi1 -= 1;
    return p;
}

Pulses ue2Later(Pulses p, float period) {
    if (ue2Fits(period, p.phi1, p.phi2 + 1)) p.phi2 += 1;
    return p;
}

Pulses ue2Earlier(Pulses p) {
    if (pulsesApart(p)) p.phi2 -= 1;
    return p;
}

PulseColumns pulseColumns(Pulses p, float period) {
    const int whole = static_cast<int>(period);
    PulseColumns c{};
    c.s1 = kPulseOrigin + static_cast<int>(p.phi1);
    c.s2 = kPulseOrigin + static_cast<int>(p.phi2);
    c.t1 = std::min(c.s1 + whole, kRight);
    c.e1 = std::min(c.t1 + kPulseWidth, kRight);
    c.t2 = std::min(c.s2 + whole, kRight);
    c.e2 = std::min(c.t2 + kPulseWidth, kRight);
    c.ue1Repeats = c.s1 + whole <= kRight;
    c.ue2Repeats = c.s2 + whole < kRight;
    return c;
}

}  // namespace opamp::circuits
