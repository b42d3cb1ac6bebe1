// The backend of the snapshot tool: a virtual clock (waits take no real
// time), keys from a script, tones recorded instead of sounded; and, as the
// platform's observer, a trace of what the program wrote and took. The same
// script gives the same run, byte for byte.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/KeyScript.hpp"
#include "backends/headless/Trace.hpp"
#include "platform/Backend.hpp"
#include "platform/PlatformObserver.hpp"
#include "platform/Screen.hpp"

namespace opamp::headless {

struct HeadlessOptions {
    double settle = 2.0;      // program time the run goes on after the last key
    double maxTime = 3600.0;  // program time after which the run is stopped
    // Statement boundaries in a row without any wait after which the run is
    // taken to be stuck (a loop that never waits would never reach maxTime).
    long long maxStepsWithoutWait = 50'000'000;
    // Trace records: kept in memory (trace()), handed to `traceSink` as they
    // come, both, or neither (then none is made at all).
    bool keepTrace = true;
    std::function<void(const TraceRecord&)> traceSink{};
};

// A picture taken at a <snap> of the script: the screen then, and the title
// of the page it shows (the last title shown, see PlatformObserver).
struct SnapPicture {
    Screen screen;
    std::string title;
};

// Exit statuses of Shutdown thrown by the headless backend.
inline constexpr int kSettledStatus = 0;
inline constexpr int kMaxTimeStatus = 3;
inline constexpr int kStuckStatus = 103;  // the program never waits; the tool exits 3

// Counts the keys the program takes, so it must be the platform's observer
// as well as its backend (runSnap sets both).
class HeadlessBackend final : public Backend, public PlatformObserver {
public:
    explicit HeadlessBackend(KeyScript script, HeadlessOptions options = {});
    HeadlessBackend(const HeadlessBackend&) = delete;  // the reader points into the script
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    void attach(const Screen& screen) override { screen_ = &screen; }
    double now() override { return clock_; }
    // Keys arrive only while the program waits, never here. Throws
    // Shutdown{kStuckStatus} when the program has gone too long without waiting.
    void pump(KeySink&) override;
    // Hands over the next key (or group) once the buffer is empty, every
    // earlier key has been taken (or is held for a handler to come, while
    // one runs), and a second (or the script's wait) has
    // passed since the previous key was taken; while the program waits for
    // a key press, buffer or not, only the time counts. Otherwise lets time
    // run to `until`. Throws Shutdown{kSettledStatus} at the first wait that
    // reaches the settle time after the last key, Shutdown{kMaxTimeStatus}
    // when asked to wait past the time limit.
    void idle(double until, const IdleState& state, KeySink& sink) override;
    void tone(int hertz, int ticks) override;
    void drainTones() override;
    // --- as the platform's observer
    void keyTaken() override;
    // A key the full keyboard buffer dropped counts as taken; the trace says so.
    void keyDropped(std::string_view key) override;
    // The trace says what a tap of the script became.
    void tapMapped(int x, int y, std::string_view key) override;
    void textDrawn(int y, int x, int attribute, int font, int spacing,
                   std::string_view cp437) override;
    void printed(int row, int column, int attribute, std::string_view cp437) override;
    void drawFailed(std::string_view macro, std::size_t position) override;
    void titleShown(std::string_view utf8) override { pageTitle_ = utf8; }
    void reportError(std::string_view message) override { errors_.emplace_back(message); }

    // The program ended by itself.
    void recordEnd();

    [[nodiscard]] const std::vector<TraceRecord>& trace() const { return trace_; }
    [[nodiscard]] const std::vector<std::string>& errors() const { return errors_; }
    [[nodiscard]] const std::vector<SnapPicture>& snaps() const { return snaps_; }
    // The title of the page shown now (see SnapPicture).
    [[nodiscard]] const std::string& pageTitle() const { return pageTitle_; }
    // Script keys and taps never handed to the program.
    [[nodiscard]] std::size_t keysUndelivered() const;
    // Keys handed over but never read nor handled (still waiting, or dropped
    // from a full keyboard buffer).
    [[nodiscard]] std::size_t keysUntaken() const;
    [[nodiscard]] double queuedTonesEnd() const { return toneQueueEnd_; }

private:
    void deliver(KeySink& sink);
    [[nodiscard]] bool tracing() const { return options_.keepTrace || options_.traceSink; }
    // A new record at the current time; hand it on with emit().
    [[nodiscard]] TraceRecord record(TraceKind kind) const;
    void emit(TraceRecord&& r);
    [[nodiscard]] double settleDeadline() const;
    [[noreturn]] void stopAt(double time, int status);

    KeyScript script_;
    KeyScript::Reader reader_;
    std::optional<KeyGroup> next_;  // the next group of the script
    HeadlessOptions options_;
    const Screen* screen_ = nullptr;
    double clock_ = 0;
    double lastTaken_ = 0;     // when the previous key was taken (or delivered, or the start)
    double lastDelivery_ = 0;  // when the last group was delivered
    long long stepsWithoutWait_ = 0;
    std::size_t delivered_ = 0;  // keys handed to the program (taps that became keys included)
    std::size_t inputsDelivered_ = 0;  // keys and taps of the script handed over
    std::size_t taken_ = 0;
    double toneQueueEnd_ = 0;
    std::vector<TraceRecord> trace_;
    std::vector<std::string> errors_;
    std::vector<SnapPicture> snaps_;
    std::string pageTitle_;
};

}  // namespace opamp::headless
