// Backends of the benchmarks: virtual time like the snapshot tool's, no
// trace, and keys handed over the moment the program waits for one, so that
// what is measured is the program's own work.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/Backend.hpp"
#include "platform/PlatformObserver.hpp"

namespace opamp::bench {

using Clock = std::chrono::steady_clock;

// Does nothing and takes no keys; waits move the virtual clock on.
class QuietBackend : public Backend {
public:
    void attach(const Screen&) override {}
    double now() override { return clock_; }
    void pump(KeySink&) override {}
    void idle(double until, const IdleState&, KeySink&) override {
        if (until > clock_) clock_ = until;
    }
    void tone(int, int) override {}
    void drainTones() override {}

protected:
    double clock_ = 0;
};

// Types `entry` (the keys that open a page), waits `settle` seconds of
// program time, then types the keys of `cycle` over and over until `cycles`
// keys have gone. Keys come as the snapshot tool types them: once the
// buffer is empty, every key has been taken and a second of program time has
// passed since. A key cycle runs from handing one key over to handing over
// the next (all the program does in that second); its real time is summed.
// The run ends with Shutdown when the last cycle is done. It counts the keys
// taken as the platform's observer.
class KeyCycleBackend final : public QuietBackend, public PlatformObserver {
public:
    KeyCycleBackend(std::vector<std::string> entry, std::vector<std::string> cycle,
                    std::size_t cycles, double settle = 2.0)
        : entry_(std::move(entry)), cycle_(std::move(cycle)), cycles_(cycles), settle_(settle) {}

    void idle(double until, const IdleState& state, KeySink& sink) override;
    void keyTaken() override {
        ++taken_;
        lastTaken_ = clock_;
    }

    // Real seconds spent in the key cycles.
    [[nodiscard]] double cycleSeconds() const { return cycleSeconds_; }
    [[nodiscard]] std::size_t cyclesDone() const { return done_; }

private:
    std::vector<std::string> entry_;
    std::vector<std::string> cycle_;
    std::size_t cycles_;
    double settle_;
    std::size_t entered_ = 0;
    std::size_t delivered_ = 0;
    std::size_t taken_ = 0;
    std::size_t done_ = 0;
    double lastTaken_ = 0;
    bool timing_ = false;
    Clock::time_point cycleStart_{};
    double cycleSeconds_ = 0;
};

// Stops the program at its first wait: start-up to the first menu frame.
class FirstWaitBackend final : public QuietBackend {
public:
    void idle(double, const IdleState&, KeySink&) override { throw Shutdown{0}; }
};

}  // namespace opamp::bench
