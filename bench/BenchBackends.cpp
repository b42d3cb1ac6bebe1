/*
 * Hands over the next key when it falls due on the virtual clock, and sums the real time between
 * timed keys.
 */
#include "BenchBackends.hpp"

#include <algorithm>

namespace opamp::bench {

void KeyCycleBackend::idle(double until, const IdleState& state, KeySink& sink) {
    const bool ready = state.bufferEmpty && taken_ + state.keysHeld >= delivered_;
    // The page opens and settles (a blinking prompt, a first animation)
    // before the first timed key.
    const double gap = entered_ == entry_.size() && done_ == 0 && !timing_ ? settle_ : 1.0;
    const double due = std::max(clock_, lastTaken_ + gap);
    // A key due after until is not given yet: the clock moves to until and a later call tries
    // again.
    if (!ready || due > until) {
        QuietBackend::idle(until, state, sink);
        return;
    }
    clock_ = due;
    if (entered_ < entry_.size()) {
        ++delivered_;
        sink.keyArrived(entry_[entered_++]);
        return;
    }
    const Clock::time_point t = Clock::now();
    // The first timed key only starts the timing, so 60 cycles need 61 passes through here, the
    // last of which throws.
    if (timing_) {
        cycleSeconds_ += std::chrono::duration<double>(t - cycleStart_).count();
        ++done_;
    }
    if (done_ >= cycles_) throw Shutdown{0};
    ++delivered_;
    timing_ = true;
    cycleStart_ = t;
    sink.keyArrived(cycle_[done_ % cycle_.size()]);
}

}  // namespace opamp::bench
