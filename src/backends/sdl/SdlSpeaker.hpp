// The speaker of the desktop program: an SDL audio device that plays the
// queued tones in the background, opened while there are tones to play and
// closed again once it has been quiet for a while. Without an audio device it
// stays silent and every tone counts as sounded at once.
#pragma once

#include <cstdint>
#include <optional>

#include "backends/sdl/ToneQueue.hpp"

namespace opamp::sdl {

class SdlSpeaker {
public:
    SdlSpeaker();  // tries the device; silent if there is none
    ~SdlSpeaker();
    SdlSpeaker(const SdlSpeaker&) = delete;
    SdlSpeaker& operator=(const SdlSpeaker&) = delete;

    [[nodiscard]] bool silent() const { return !available_; }

    void tone(int hertz, int ticks);
    // Seconds until the queued tones have left the queue; 0 once it is empty.
    [[nodiscard]] double secondsLeft();
    // How long the last samples still take through the device's buffers.
    [[nodiscard]] double latency() const { return deviceLatency_; }
    // Closes the device once it has been quiet for a while (`now` in seconds).
    void rest(double now);
    // Closed (or silent): nothing to do until the next tone.
    [[nodiscard]] bool resting() const { return device_ == 0; }

private:
    static void callback(void* self, std::uint8_t* stream, int bytes);
    bool open();  // the device, paused, with an empty queue
    void close();

    bool available_ = false;    // the audio system started and a device opened once
    std::uint32_t device_ = 0;  // 0 while closed
    std::optional<ToneQueue> queue_;
    double deviceLatency_ = 0.0;  // seconds of one device buffer
    bool playing_ = false;
    double quietSince_ = -1.0;
};

}  // namespace opamp::sdl
