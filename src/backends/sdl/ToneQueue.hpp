// The speaker: tones queued by frequency and duration, rendered one after
// another as a square wave of moderate volume, silence when none is left.
// Free of SDL; the desktop backend calls render() from its audio callback
// under the audio device's lock.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>

#include "platform/Backend.hpp"

namespace opamp::sdl {

class ToneQueue {
public:
    static constexpr std::int16_t kAmplitude = 3000;  // of 32767: audible, not harsh

    explicit ToneQueue(int sampleRate) : rate_(std::max(sampleRate, 1)) {}

    // A tone of `ticks` clock ticks (the platform gives at most
    // kLongestToneTicks). Ticks below 1 give nothing; a frequency
    // too low to be a tone or above what the sample rate can carry sounds as
    // a rest of the same length.
    void add(int hertz, int ticks) {
        if (ticks <= 0) return;
        const auto samples =
            static_cast<std::int64_t>(ticks * static_cast<double>(rate_) / kTicksPerSecond + 0.5);
        if (samples <= 0) return;
        const bool audible = hertz >= kLowestHertz && hertz <= rate_ / 2;
        tones_.push_back({audible ? hertz : 0, samples});
    }

    // Fill `count` mono samples.
    void render(std::int16_t* out, int count) {
        int i = 0;
        while (i < count && !tones_.empty()) {
            Tone& tone = tones_.front();
            const double step = static_cast<double>(tone.hertz) / rate_;
            for (; i < count && tone.samplesLeft > 0; ++i, --tone.samplesLeft) {
                out[i] = tone.hertz == 0 ? 0 : phase_ < 0.5 ? kAmplitude : -kAmplitude;
                phase_ += step;
                if (phase_ >= 1.0) phase_ -= 1.0;
            }
            if (tone.samplesLeft == 0) {
                tones_.pop_front();
                phase_ = 0.0;  // every tone starts on a rising edge
            }
        }
        std::fill(out + i, out + count, std::int16_t{0});
    }

    [[nodiscard]] bool empty() const { return tones_.empty(); }

    // How long the queued tones still sound.
    [[nodiscard]] double secondsLeft() const {
        std::int64_t samples = 0;
        for (const Tone& tone : tones_) samples += tone.samplesLeft;
        return static_cast<double>(samples) / rate_;
    }

private:
    static constexpr int kLowestHertz = 37;

    struct Tone {
        int hertz;  // 0 for a rest
        std::int64_t samplesLeft;
    };
    int rate_;
    std::deque<Tone> tones_;
    double phase_ = 0.0;  // position in the current period, 0..1
};

}  // namespace opamp::sdl
