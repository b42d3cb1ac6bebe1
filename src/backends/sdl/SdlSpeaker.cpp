#include "backends/sdl/SdlSpeaker.hpp"

#include <SDL.h>

namespace opamp::sdl {

namespace {
// A device left quiet this long is closed: even paused, SDL keeps its audio
// thread feeding silence to the sound system.
constexpr double kQuietBeforeClosing = 0.5;
}  // namespace

SdlSpeaker::SdlSpeaker() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    available_ = open();
    if (!available_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SdlSpeaker::~SdlSpeaker() {
    if (!available_) return;
    close();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSpeaker::open() {
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = &SdlSpeaker::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) return false;
    // The device opens paused; the lock keeps the callback off the queue
    // until it exists all the same.
    SDL_LockAudioDevice(device_);
    queue_.emplace(have.freq);
    SDL_UnlockAudioDevice(device_);
    deviceLatency_ = 2.0 * have.samples / have.freq;
    playing_ = false;
    quietSince_ = -1.0;
    return true;
}

void SdlSpeaker::close() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);  // waits for the callback to return
    device_ = 0;
    queue_.reset();
}

void SdlSpeaker::callback(void* self, std::uint8_t* stream, int bytes) {
    auto* speaker = static_cast<SdlSpeaker*>(self);
    speaker->queue_->render(reinterpret_cast<std::int16_t*>(stream),
                            bytes / static_cast<int>(sizeof(std::int16_t)));
}

void SdlSpeaker::tone(int hertz, int ticks) {
    if (!available_) return;
    if (device_ == 0 && !open()) return;  // the device went away: this tone stays silent
    SDL_LockAudioDevice(device_);
    queue_->add(hertz, ticks);
    SDL_UnlockAudioDevice(device_);
    if (!playing_) {
        SDL_PauseAudioDevice(device_, 0);
        playing_ = true;
    }
    quietSince_ = -1.0;
}

double SdlSpeaker::secondsLeft() {
    if (device_ == 0) return 0.0;
    SDL_LockAudioDevice(device_);
    const bool empty = queue_->empty();
    const double left = queue_->secondsLeft();
    SDL_UnlockAudioDevice(device_);
    return empty ? 0.0 : left;
}

void SdlSpeaker::rest(double now) {
    if (device_ == 0) return;
    if (secondsLeft() > 0.0) {
        quietSince_ = -1.0;
        return;
    }
    if (quietSince_ < 0.0) {
        quietSince_ = now;
    } else if (now - quietSince_ > kQuietBeforeClosing) {
        close();
    }
}

}  // namespace opamp::sdl
