#include "backends/sdl/SdlBackend.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <thread>

#include "backends/sdl/KeyMap.hpp"
#include "backends/sdl/Letterbox.hpp"
#include "backends/sdl/SdlSpeaker.hpp"

namespace opamp::sdl {

namespace {

constexpr const char* kWindowTitle = "Anwendungsschaltungen mit Operationsverst\xC3\xA4rkern";
constexpr double kPollInterval = 0.004;  // how often a busy program looks at the event queue
constexpr double kLongestWait = 0.25;    // idles wake this often to let the speaker rest
constexpr double kRestingWait = 10.0;    // and this often once it rests

// The named key of a key press: the keys the key-code table names by their
// SDL names, Enter's other keys, and the keypad keys without Num Lock as on
// the PC keyboard; printable keys come as text instead.
std::optional<NamedKey> namedKeyOf(SDL_Keycode sym, Uint16 mod) {
    if (sym == SDLK_RETURN2 || sym == SDLK_KP_ENTER) return NamedKey::Enter;
    for (const keys::KeyCode& k : keys::kKeyCodes) {
        if (!k.sdlName.empty() && SDL_GetKeyFromName(k.sdlName.data()) == sym) return k.id;
    }
    if (mod & KMOD_NUM) return std::nullopt;  // the keypad types digits
    switch (sym) {
    case SDLK_KP_8: return NamedKey::Up;
    case SDLK_KP_4: return NamedKey::Left;
    case SDLK_KP_6: return NamedKey::Right;
    case SDLK_KP_2: return NamedKey::Down;
    case SDLK_KP_7: return NamedKey::Home;
    case SDLK_KP_1: return NamedKey::End;
    case SDLK_KP_9: return NamedKey::PageUp;
    case SDLK_KP_3: return NamedKey::PageDown;
    case SDLK_KP_0: return NamedKey::Insert;
    case SDLK_KP_PERIOD:
    case SDLK_KP_COMMA: return NamedKey::Delete;
    default: return std::nullopt;
    }
}

// SDL falls back to drivers that show nothing when no display answers; they
// count only when asked for by name (SDL_VIDEODRIVER).
bool onRealDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return false;
    const std::string name = driver;
    if (name != "offscreen" && name != "dummy") return true;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return asked != nullptr && name == asked;
}

std::string sdlError(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

}  // namespace

SdlBackend::SdlBackend(SdlOptions options) : options_(options) {
    SDL_SetMainReady();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // sharp pixels, no blur
    if (SDL_Init(SDL_INIT_VIDEO) != 0) throw SdlStartError(sdlError("cannot start the video"));
    if (!onRealDisplay()) {
        SDL_Quit();
        throw SdlStartError(
            "no display to open the window on (DISPLAY and WAYLAND_DISPLAY unset or unusable)");
    }
    try {
        openWindow();
    } catch (...) {
        if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
        if (window_ != nullptr) SDL_DestroyWindow(window_);
        SDL_Quit();
        throw;
    }
    SDL_StartTextInput();
    frame_.resize(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
}

SdlBackend::~SdlBackend() {
    speaker_.reset();
    if (enlarged_ != nullptr) SDL_DestroyTexture(enlarged_);
    SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

void SdlBackend::openWindow() {
    // The window is made as large as the display: full screen needs a window
    // manager, and without one the window then still covers the display.
    SDL_Rect bounds{0, 0, kScreenWidth, kScreenHeight};
    SDL_GetDisplayBounds(0, &bounds);
    createWindowAndRenderer(bounds);
    SDL_SetWindowMinimumSize(window_, kScreenWidth / 2, kScreenHeight / 2);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 kScreenWidth, kScreenHeight);
    if (texture_ == nullptr) throw SdlStartError(sdlError("cannot make the screen picture"));
    SDL_ShowCursor(SDL_DISABLE);  // full screen and keyboard only
    readRefreshRate();
}

// The window is made for OpenGL from the start where OpenGL is there: an
// accelerated renderer would otherwise make the window anew, and showing a
// window again costs the time a window manager is given to answer. The
// software renderer draws in any window, so it stays the fallback.
void SdlBackend::createWindowAndRenderer(const SDL_Rect& bounds) {
    const Uint32 flags =
        SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window_ = SDL_CreateWindow(kWindowTitle, bounds.x, bounds.y, bounds.w, bounds.h,
                               flags | SDL_WINDOW_OPENGL);
    if (window_ == nullptr) {
        window_ = SDL_CreateWindow(kWindowTitle, bounds.x, bounds.y, bounds.w, bounds.h, flags);
    }
    if (window_ == nullptr) throw SdlStartError(sdlError("cannot open the window"));
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) throw SdlStartError(sdlError("cannot draw in the window"));
}

void SdlBackend::readRefreshRate() {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    int hertz = 60;
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        hertz = std::clamp(mode.refresh_rate, 30, 240);
    }
    framePeriod_ = 1.0 / hertz;
}

void SdlBackend::attach(const Screen& screen) {
    screen_ = &screen;
    screen.markAllChanged();  // the texture holds nothing of it yet
    exposed_ = true;
}

double SdlBackend::now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void SdlBackend::pump(KeySink& sink) {
    const double t = now();
    if (t >= nextPoll_) {
        pollEvents();
        if (speaker_ != nullptr) speaker_->rest(t);
    }
    if (quit_) throw Shutdown{0};
    deliverKeys(sink);
    repaintIfDue(t);
}

void SdlBackend::idle(double until, const IdleState& /*state*/, KeySink& sink) {
    waitUntil(until, &sink);
}

void SdlBackend::waitUntil(double until, KeySink* sink) {
    for (;;) {
        if (quit_) throw Shutdown{0};
        if (sink != nullptr && deliverKeys(*sink)) return;
        const double t = now();
        repaintIfDue(t);
        if (speaker_ != nullptr) speaker_->rest(t);
        if (t >= until) return;
        double wake = until;
        if (needsRepaint()) wake = std::min(wake, nextFrame_);
        const bool resting = speaker_ == nullptr || speaker_->resting();  // no tone yet: resting
        const double wait = std::min(wake - t, resting ? kRestingWait : kLongestWait);
        if (t + wait < nextPoll_) {
            // A short wait soon after a look at the events (the program polls
            // the keyboard in a loop): sleep without asking the display again.
            std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        } else {
            waitForEvents(wait);
        }
    }
}

void SdlBackend::waitForEvents(double seconds) {
    const int ms = std::max(1, static_cast<int>(std::ceil(seconds * 1000.0)));
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, ms) != 0) {
        handle(event);
        pollEvents();
    } else {
        nextPoll_ = now() + kPollInterval;
    }
}

void SdlBackend::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) handle(event);
    nextPoll_ = now() + kPollInterval;
}

void SdlBackend::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
        exposed_ = true;  // shown, resized, uncovered: draw it again
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        // The texture may have lost the picture: upload every row again.
        if (screen_ != nullptr) screen_->markAllChanged();
        exposed_ = true;
        break;
    case SDL_KEYDOWN: {
        const SDL_Keysym& key = event.key.keysym;
        const bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
        if (enter && (key.mod & KMOD_ALT) != 0) {
            if (event.key.repeat == 0) toggleFullScreen();
            break;
        }
        if (auto named = namedKeyOf(key.sym, key.mod)) keys_.push_back(keyOf(*named));
        break;
    }
    case SDL_TEXTINPUT:
        for (std::string& key : keysOfText(event.text.text)) keys_.push_back(std::move(key));
        break;
    default: break;
    }
}

bool SdlBackend::deliverKeys(KeySink& sink) {
    const bool any = !keys_.empty();
    while (!keys_.empty()) {
        std::string key = std::move(keys_.front());
        keys_.pop_front();
        sink.keyArrived(std::move(key));
    }
    return any;
}

void SdlBackend::toggleFullScreen() {
    fullScreen_ = !fullScreen_;
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    if (fullScreen_) {
        // Covering the display first keeps the picture whole where no window
        // manager makes the window full screen.
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(display, &bounds) == 0) {
            SDL_SetWindowPosition(window_, bounds.x, bounds.y);
            SDL_SetWindowSize(window_, bounds.w, bounds.h);
        }
    }
    SDL_SetWindowFullscreen(window_, fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!fullScreen_) {
        // The largest whole multiple of 640 x 480 that leaves room for the
        // window's frame, centred on the display.
        int scale = 1;
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(display, &usable) == 0) {
            scale = std::max(1, std::min(usable.w / kScreenWidth, (usable.h - 64) / kScreenHeight));
        }
        SDL_SetWindowSize(window_, kScreenWidth * scale, kScreenHeight * scale);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                              SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    }
    SDL_ShowCursor(fullScreen_ ? SDL_DISABLE : SDL_ENABLE);
    readRefreshRate();
    exposed_ = true;
}

bool SdlBackend::needsRepaint() const {
    return screen_ != nullptr && (exposed_ || screen_->revision() != shownRevision_);
}

void SdlBackend::repaintIfDue(double t) {
    if (!needsRepaint() || t < nextFrame_) return;
    repaint();
    ++framesShown_;
    nextFrame_ = t + framePeriod_;
}

// Converts the rows that changed since the last frame and uploads them, a
// rectangle for each run of rows; the texture keeps the others.
void SdlBackend::uploadChangedRows() {
    std::uint32_t palette[16];
    for (int attribute = 0; attribute < 16; ++attribute) {
        const Rgb c = screen_->rgbOf(attribute);
        palette[attribute] = 0xFF000000u | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) |
                             std::uint32_t{c.b};
    }
    for (const Screen::RowRun& run : screen_->takeChangedRows()) {
        const std::size_t from = static_cast<std::size_t>(run.first) * kScreenWidth;
        const std::size_t to = static_cast<std::size_t>(run.last + 1) * kScreenWidth;
        const std::uint8_t* pixels = screen_->pixels().data();
        for (std::size_t i = from; i < to; ++i) frame_[i] = palette[pixels[i] & 15];
        const SDL_Rect rows{0, run.first, kScreenWidth, run.last - run.first + 1};
        SDL_UpdateTexture(texture_, &rows, frame_.data() + from, kScreenWidth * 4);
    }
}

void SdlBackend::repaint() {
    uploadChangedRows();
    present();
    shownRevision_ = screen_->revision();
    exposed_ = false;
}

void SdlBackend::present() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    const ViewRect view =
        options_.integerScale ? letterbox(width, height) : fullSize(width, height);
    const SDL_Rect target{view.x, view.y, view.w, view.h};
    SDL_Texture* picture = enlarged(wholeScaleCovering(view), view);
    SDL_RenderCopy(renderer_, picture, nullptr, &target);
    SDL_RenderPresent(renderer_);
}

SDL_Texture* SdlBackend::enlarged(int scale, const ViewRect& view) {
    // A whole multiple (or whole-number scaling) shows the sharp picture as it is.
    if (view.w == kScreenWidth * scale && view.h == kScreenHeight * scale) return texture_;
    if (!targetsChecked_) {
        SDL_RendererInfo info;
        targetsWork_ = SDL_GetRendererInfo(renderer_, &info) == 0 &&
                       (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
        targetsChecked_ = true;
    }
    if (!targetsWork_) return texture_;
    if (enlargedScale_ != scale) {
        if (enlarged_ != nullptr) SDL_DestroyTexture(enlarged_);
        enlarged_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                      kScreenWidth * scale, kScreenHeight * scale);
        enlargedScale_ = scale;
        if (enlarged_ == nullptr) {
            targetsWork_ = false;  // draw the picture scaled directly from now on
            return texture_;
        }
        SDL_SetTextureScaleMode(enlarged_, SDL_ScaleModeLinear);
    }
    SDL_SetRenderTarget(renderer_, enlarged_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    return enlarged_;
}

void SdlBackend::tone(int hertz, int ticks) {
    // The audio device opens with the first tone: where no sound server
    // answers, opening it takes a tenth of a second, which the start need
    // not wait for, and most visits sound nothing before the exit.
    if (speaker_ == nullptr) speaker_ = std::make_unique<SdlSpeaker>();
    speaker_->tone(hertz, ticks);
}

void SdlBackend::drainTones() {
    if (speaker_ == nullptr) return;  // no tone was ever queued
    // A device that stops taking samples must not hold the program: give up
    // a second after the tones should have ended.
    const double deadline = now() + speaker_->secondsLeft() + speaker_->latency() + 1.0;
    for (double left = speaker_->secondsLeft(); left > 0.0 && now() < deadline;
         left = speaker_->secondsLeft()) {
        waitUntil(std::min(now() + left, deadline), nullptr);
    }
    if (!speaker_->silent()) waitUntil(now() + speaker_->latency(), nullptr);
}

void SdlBackend::reportError(std::string_view message) {
    std::fprintf(stderr, "opamp-circuits: %.*s\n", static_cast<int>(message.size()),
                 message.data());
    std::fflush(stderr);
}

}  // namespace opamp::sdl
