// The browser backend: the 640 x 480 screen painted into the page's canvas
// at the next animation frame after it changed, the page's keydown events
// mapped to the program's keys, the tones as square waves through Web Audio.
// Every wait of the program hands the browser control (Asyncify) until the
// time is up or a key arrives, so pages keep their blocking calls. The page
// itself (canvas, listeners, speaker, closing screen) is glue.js.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/Backend.hpp"
#include "platform/PlatformObserver.hpp"

namespace opamp::web {

// Also the platform's observer, for the messages for the user.
class WebBackend final : public Backend, public PlatformObserver {
public:
    WebBackend();

    void attach(const Screen& screen) override;
    double now() override;
    // Hands over the keys that have arrived; after a long stretch without a
    // wait, lets the browser paint and take events.
    void pump(KeySink& sink) override;
    void idle(double until, const IdleState& state, KeySink& sink) override;
    void tone(int hertz, int ticks) override;
    void drainTones() override;
    void reportError(std::string_view message) override;

    // The program has ended: the page shows its closing screen, with the
    // message of a failure when there is one.
    void ended(std::string_view failure = {});

private:
    bool deliverKeys(KeySink& sink);  // true when a key went to the sink
    // Gives the page a changed screen for its next frame.
    void showIfChanged();
    void yieldFor(double seconds);  // control to the browser; a key ends it early

    const Screen* screen_ = nullptr;
    std::uint64_t shownRevision_ = 0;
    std::array<std::uint8_t, 16 * 3> palette_{};  // RGB of the 16 attributes as shown
    double start_ = 0;
    double lastYield_ = 0;
};

}  // namespace opamp::web
