// The bistable page's pulse rules, apart from its drawing: the pulse
// period on the screen, the bounds of the four cursor keys and the columns
// where the pulses and their repetitions begin and end. Columns are screen
// x; the oscillogram runs from x 436 to 636 at 160 pixels per millisecond.
#pragma once

namespace opamp::circuits {

inline constexpr int kLeft = 436;
inline constexpr int kRight = 636;
inline constexpr int kPulseWidth = 5;
inline constexpr int kPulseOrigin = 455;    // the column of offset 0
inline constexpr float kEarliestUe1 = -19;  // the Ue1 pulse's smallest offset

// The pulse period on the screen, in pixels, for a period of T seconds.
float periodPixels(float T);

// The offsets of the Ue1 (set) and Ue2 (reset) pulses, in pixels.
struct Pulses {
    float phi1 = 0;
    float phi2 = 100;
};

// The pulses keep their order: Ue1, at least 5 pixels later Ue2, and the
// next Ue1 pulse not before the Ue2 pulse has ended; Ue2 stays inside the
// frame. Each key moves one pulse one pixel, or leaves both where they are.
// The tests read the offsets as they stand, so presses that arrive together
// stop where presses one by one do.
Pulses ue1Later(Pulses p);                  // cursor up
Pulses ue1Earlier(Pulses p, float period);  // cursor down
Pulses ue2Later(Pulses p, float period);    // cursor right
Pulses ue2Earlier(Pulses p);                // cursor left

// The columns of one drawing: each pulse's first column minus one (s1,
// s2), the start of its repetition one period later (t1, t2) and the end
// of that (e1, e2), all cut at the frame's right edge.
struct PulseColumns {
    int s1, s2, t1, e1, t2, e2;
    bool ue1Repeats;  // the repetition of Ue1 starts inside the frame
    bool ue2Repeats;  // that of Ue2 starts before the frame's last column
};
PulseColumns pulseColumns(Pulses p, float period);

}  // namespace opamp::circuits
