#include "backends/sdl/SdlBackend.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <string_view>
#include <thread>

#include "backends/sdl/KeyMap.hpp"
#include "backends/sdl/PictureSaving.hpp"
#include "platform/Letterbox.hpp"
#include "backends/sdl/SdlSpeaker.hpp"
#include "platform/IndexedPng.hpp"

#if OPAMP_SDL_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace opamp::sdl {

namespace {

constexpr const char* kWindowTitle = "Anwendungsschaltungen mit Operationsverst\xC3\xA4rkern";
constexpr const char* kEnglishWindowTitle = "Application circuits of the operational amplifier";
constexpr double kPollInterval = 0.004;    // how often a busy program looks at the event queue
constexpr double kLongestWait = 0.25;      // idles wake this often to let the speaker rest
constexpr double kRestingWait = 10.0;      // and this often once it rests
constexpr double kTitleMessageTime = 4.0;  // how long the window title tells of a saved picture

// Ctrl+S (not with Alt: AltGr may come as Ctrl+Alt) and the Print key save
// the screen; no page sees them.
bool isSaveKey(const SDL_Keysym& key) {
    if (key.sym == SDLK_PRINTSCREEN) return true;
    return key.sym == SDLK_s && (key.mod & KMOD_CTRL) != 0 &&
           (key.mod & (KMOD_ALT | KMOD_GUI | KMOD_MODE)) == 0;
}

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

bool onX11() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::string_view(driver) == "x11";
}

// Whether a window manager runs on the X display: one that follows the
// common conventions names its window on the root window. Where that cannot
// be told, it is taken to run.
bool windowManagerRuns() {
#if OPAMP_SDL_X11
    if (!onX11()) return true;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return true;
    bool named = false;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check != None) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, left = 0;
        unsigned char* data = nullptr;
        named = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                   XA_WINDOW, &type, &format, &count, &left, &data) == Success &&
                type == XA_WINDOW && count == 1;
        if (data != nullptr) XFree(data);
    }
    XCloseDisplay(display);
    return named;
#else
    return true;
#endif
}

std::string sdlError(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

}  // namespace

SdlBackend::SdlBackend(SdlOptions options) : options_(options) {
    SDL_SetMainReady();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) throw SdlStartError(sdlError("cannot start the video"));
    if (!onRealDisplay()) {
        SDL_Quit();
        throw SdlStartError(
            "no display to open the window on (DISPLAY and WAYLAND_DISPLAY unset or unusable)");
    }
    // The program scales the picture itself and hands the display only the
    // rows that changed. On X11 the window's pixels then go straight to the
    // X server; SDL would otherwise keep them in an OpenGL texture and send
    // the whole window through it every frame, which without a graphics
    // driver costs more than all the rest. (SDL_FRAMEBUFFER_ACCELERATION in
    // the environment still decides.) Elsewhere SDL chooses.
    if (onX11()) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    try {
        openWindow();
    } catch (...) {
        if (window_ != nullptr) SDL_DestroyWindow(window_);
        SDL_Quit();
        throw;
    }
    SDL_StartTextInput();
}

SdlBackend::~SdlBackend() {
    speaker_.reset();
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

void SdlBackend::openWindow() {
    // The window is made as large as the display: full screen needs a window
    // manager, and without one the window then still covers the display.
    // Without one it is not asked for either: SDL would wait a tenth of a
    // second for a window manager to answer before the first frame.
    SDL_Rect bounds{0, 0, kScreenWidth, kScreenHeight};
    SDL_GetDisplayBounds(0, &bounds);
    const Uint32 fullScreen = windowManagerRuns() ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    window_ = SDL_CreateWindow(windowTitle(), bounds.x, bounds.y, bounds.w, bounds.h,
                               fullScreen | SDL_WINDOW_RESIZABLE);
    if (window_ == nullptr) throw SdlStartError(sdlError("cannot open the window"));
    if (SDL_GetWindowSurface(window_) == nullptr) {
        throw SdlStartError(sdlError("cannot draw in the window"));
    }
    SDL_SetWindowMinimumSize(window_, kScreenWidth / 2, kScreenHeight / 2);
    SDL_ShowCursor(SDL_DISABLE);  // full screen: the pointer shows once the mouse moves
    readRefreshRate();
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
    screen.markAllChanged();  // the window shows nothing of it yet
    shown_.forget();
    surfaceStale_ = true;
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
    // The first picture is the one the program waits on (the menu), not the
    // cleared screen it starts from.
    if (started_) repaintIfDue(t);
    restoreTitleIfDue(t);
}

void SdlBackend::idle(double until, const IdleState& /*state*/, KeySink& sink) {
    started_ = true;
    waitUntil(until, &sink);
}

void SdlBackend::waitUntil(double until, KeySink* sink) {
    for (;;) {
        if (quit_) throw Shutdown{0};
        if (sink != nullptr && deliverKeys(*sink)) return;
        const double t = now();
        repaintIfDue(t);
        restoreTitleIfDue(t);
        if (speaker_ != nullptr) speaker_->rest(t);
        if (t >= until) return;
        double wake = until;
        if (needsRepaint()) wake = std::min(wake, nextFrame_);
        if (titleUntil_ > 0.0) wake = std::min(wake, titleUntil_);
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
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) surfaceStale_ = true;
        exposed_ = true;  // shown, resized, uncovered: show it again
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        // Where SDL keeps the window's pixels in a texture, it may have lost
        // them: draw the window whole again.
        surfaceStale_ = true;
        exposed_ = true;
        break;
    case SDL_KEYDOWN: {
        const SDL_Keysym& key = event.key.keysym;
        const bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
        if (enter && (key.mod & KMOD_ALT) != 0) {
            if (event.key.repeat == 0) toggleFullScreen();
            break;
        }
        if (isSaveKey(key)) {
            if (event.key.repeat == 0) saveScreen();
            break;
        }
        if (auto named = namedKeyOf(key.sym, key.mod)) inputs_.push_back({keyOf(*named)});
        if (fullScreen_) SDL_ShowCursor(SDL_DISABLE);  // typing again: the pointer goes
        break;
    }
    case SDL_TEXTINPUT:
        for (std::string& key : keysOfText(event.text.text)) inputs_.push_back({std::move(key)});
        break;
    // A touch comes as a finger and again as a mouse button: taken as the finger.
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
            tapAt(event.button.x, event.button.y);
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) SDL_ShowCursor(SDL_ENABLE);
        break;
    case SDL_FINGERDOWN: {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        tapAt(event.tfinger.x * w, event.tfinger.y * h);  // the finger's place is a fraction
        break;
    }
    default: break;
    }
}

ViewRect SdlBackend::viewIn(int width, int height) const {
    return options_.integerScale ? letterbox(width, height) : fullSize(width, height);
}

void SdlBackend::tapAt(double x, double y) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (const std::optional<PicturePoint> at = pictureAt(viewIn(w, h), x, y))
        inputs_.push_back({{}, *at});
}

bool SdlBackend::deliverKeys(KeySink& sink) {
    const bool any = !inputs_.empty();
    while (!inputs_.empty()) {
        Input input = std::move(inputs_.front());
        inputs_.pop_front();
        if (input.key.empty()) {
            sink.tapArrived(input.tap.x, input.tap.y);
        } else {
            sink.keyArrived(std::move(input.key));
        }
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

bool SdlBackend::takeSurface() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) {
        surface_ = nullptr;
        return false;
    }
    if (!surfaceStale_ && surface == surface_ && surface->w == surfaceWidth_ &&
        surface->h == surfaceHeight_) {
        return false;
    }
    surface_ = surface;
    surfaceWidth_ = surface->w;
    surfaceHeight_ = surface->h;
    surfaceStale_ = false;
    view_ = viewIn(surface->w, surface->h);
    scaling_ = view_.w > 0 && view_.h > 0
                   ? PictureScaling(view_.w, view_.h, wholeScaleCovering(view_))
                   : PictureScaling();
    return true;
}

void SdlBackend::draw(PictureScaling::Span rows, PictureScaling::Span columns) {
    if (rows.first > rows.last || columns.first > columns.last) return;
    const int x = view_.x + columns.first;
    auto* target = static_cast<std::uint8_t*>(surface_->pixels) +
                   static_cast<std::ptrdiff_t>(view_.y + rows.first) * surface_->pitch;
    const Uint32 format = surface_->format->format;
    if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) {
        scaling_.scale(shown_.pixels(), rows, columns, reinterpret_cast<std::uint32_t*>(target) + x,
                       surface_->pitch / 4);
        return;
    }
    // Any other format: scaled as 0xFFRRGGBB, then converted.
    const int width = columns.last - columns.first + 1;
    const int height = rows.last - rows.first + 1;
    scaledRows_.resize(static_cast<std::size_t>(width) * height);
    scaling_.scale(shown_.pixels(), rows, columns, scaledRows_.data(), width);
    SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_ARGB8888, scaledRows_.data(), width * 4,
                      format, target + x * surface_->format->BytesPerPixel, surface_->pitch);
}

// Scales what changed into the window's surface and shows it, a rectangle
// for each run of rows; after a change of size the whole window, bars
// included.
void SdlBackend::repaint() {
    const std::vector<ShownPicture::Change> changes = shown_.update(*screen_);
    shownRevision_ = screen_->revision();
    const bool whole = takeSurface();
    exposed_ = exposed_ || whole;
    // Nothing to draw in now: draw the window whole next frame.
    if (surface_ == nullptr || (SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) != 0)) {
        surfaceStale_ = true;
        exposed_ = true;
        return;
    }
    std::vector<SDL_Rect> rects;
    if (whole) {
        SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 0, 0, 0));
        draw({0, scaling_.height() - 1}, {0, scaling_.width() - 1});
    } else if (scaling_.height() > 0) {
        for (const ShownPicture::Change& change : changes) {
            const PictureScaling::Span rows = scaling_.rowsShowing(change.rows);
            const PictureScaling::Span columns = scaling_.columnsShowing(change.columns);
            if (rows.first > rows.last || columns.first > columns.last) continue;
            draw(rows, columns);
            SDL_Rect rect{view_.x + columns.first, view_.y + rows.first,
                          columns.last - columns.first + 1, rows.last - rows.first + 1};
            if (!rects.empty() && rects.back().y + rects.back().h >= rect.y) {
                SDL_UnionRect(&rects.back(), &rect, &rects.back());  // touching: one rectangle
            } else {
                rects.push_back(rect);
            }
        }
    }
    if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
    const int shown = exposed_        ? SDL_UpdateWindowSurface(window_)
                      : rects.empty() ? 0
                                      : SDL_UpdateWindowSurfaceRects(
                                            window_, rects.data(), static_cast<int>(rects.size()));
    // A window that could not be shown is drawn whole next frame.
    surfaceStale_ = shown != 0;
    exposed_ = shown != 0;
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

void SdlBackend::titleShown(std::string_view utf8) { pageTitle_ = utf8; }

void SdlBackend::saveScreen() {
    if (screen_ == nullptr) return;
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    localtime_r(&seconds, &local);
    const SavedPicture saved =
        savePicture(picturesFolder(), pictureName(pageTitle_, local, options_.language),
                    encodeIndexedPng(*screen_), options_.language);
    if (!saved.saved) reportError(saved.message);
    showTitle(saved.message, now() + kTitleMessageTime);
}

const char* SdlBackend::windowTitle() const {
    return options_.language == Language::english ? kEnglishWindowTitle : kWindowTitle;
}

void SdlBackend::showTitle(const std::string& title, double until) {
    SDL_SetWindowTitle(window_, title.c_str());
    titleUntil_ = until;
}

void SdlBackend::restoreTitleIfDue(double t) {
    if (titleUntil_ > 0.0 && t >= titleUntil_) showTitle(windowTitle(), 0.0);
}

void SdlBackend::reportError(std::string_view message) {
    std::fprintf(stderr, "opamp-circuits: %.*s\n", static_cast<int>(message.size()),
                 message.data());
    std::fflush(stderr);
}

}  // namespace opamp::sdl
