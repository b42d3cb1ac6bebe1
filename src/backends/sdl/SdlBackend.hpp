// The desktop backend: an SDL2 window showing the 640 x 480 screen as large
// as it fits, sharply (or with whole-number scaling only), in black bars,
// starting full screen (Alt+Enter
// switches to a window and back), the keyboard in the user's layout mapped
// to code page 437, clicks and touches as taps on the picture, and the
// speaker. Closing the window ends the program from
// wherever it waits.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Letterbox.hpp"
#include "platform/PictureScaling.hpp"
#include "platform/ShownPicture.hpp"
#include "platform/Backend.hpp"
#include "platform/Catalogue.hpp"
#include "platform/PlatformObserver.hpp"

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;

namespace opamp::sdl {

class SdlSpeaker;

struct SdlOptions {
    // Only whole multiples of the picture, in wider black bars.
    bool integerScale = false;
    // The language of the window's title and its messages.
    Language language = Language::german;
};

// The window could not be opened (no display, no video driver).
struct SdlStartError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Also the platform's observer, for the messages for the user.
class SdlBackend final : public Backend, public PlatformObserver {
public:
    explicit SdlBackend(SdlOptions options = {});  // throws SdlStartError
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    void attach(const Screen& screen) override;
    double now() override;
    void pump(KeySink& sink) override;
    void idle(double until, const IdleState& state, KeySink& sink) override;
    void tone(int hertz, int ticks) override;
    void drainTones() override;
    void reportError(std::string_view message) override;
    // The page's title, for the names of the pictures saved.
    void titleShown(std::string_view utf8) override;

    // Frames presented so far (for the benchmarks).
    [[nodiscard]] std::uint64_t framesShown() const { return framesShown_; }

private:
    void openWindow();
    void pollEvents();
    void handle(const SDL_Event& event);
    // Sleeps until `until`, repainting when a frame is due; with a sink, hands
    // it the keys that arrive and returns once there were any.
    void waitUntil(double until, KeySink* sink);
    // Waits for an event at most `seconds` (at least a millisecond), then
    // takes every waiting one.
    void waitForEvents(double seconds);
    bool deliverKeys(KeySink& sink);  // true when a key or a tap went to the sink
    [[nodiscard]] bool needsRepaint() const;
    void repaintIfDue(double t);
    void repaint();
    // Takes the window's surface anew when the window changed: true when
    // it has to be drawn whole.
    bool takeSurface();
    // Draws the scaled picture's output `rows` x `columns` into the surface.
    void draw(PictureScaling::Span rows, PictureScaling::Span columns);
    void toggleFullScreen();
    void readRefreshRate();
    // Ctrl+S and the Print key: the screen as a picture in the pictures
    // folder; the window title says for a few seconds what became of it.
    void saveScreen();
    void showTitle(const std::string& title, double until);
    // The window's own title, in the edition's language.
    [[nodiscard]] const char* windowTitle() const;
    void restoreTitleIfDue(double t);

    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    SDL_Window* window_ = nullptr;
    SdlOptions options_;
    SDL_Surface* surface_ = nullptr;  // the window's pixels, as drawn last
    int surfaceWidth_ = 0, surfaceHeight_ = 0;
    bool surfaceStale_ = true;  // the window changed size: its surface holds nothing yet
    ViewRect view_;             // where the picture lies in the surface
    PictureScaling scaling_;
    std::vector<std::uint32_t> scaledRows_;  // for a surface of another pixel format
    std::unique_ptr<SdlSpeaker> speaker_;
    const Screen* screen_ = nullptr;

    // A key, or a tap at a position of the picture (no key).
    struct Input {
        std::string key;
        PicturePoint tap{};
    };
    // A click or a touch at (x, y) of the window, in its coordinates: a tap
    // on the picture there, none on the bars.
    void tapAt(double x, double y);
    [[nodiscard]] ViewRect viewIn(int width, int height) const;
    std::deque<Input> inputs_;  // arrived, not yet handed over
    bool started_ = false;      // the program has waited once: its first picture is drawn
    bool quit_ = false;
    bool fullScreen_ = true;
    bool exposed_ = true;  // the window needs showing again whatever the screen did
    std::uint64_t shownRevision_ = 0;
    double framePeriod_ = 1.0 / 60.0;
    double nextFrame_ = 0.0;
    double nextPoll_ = 0.0;
    ShownPicture shown_;  // the picture, 0xRRGGBB a pixel
    std::uint64_t framesShown_ = 0;
    std::string pageTitle_;
    double titleUntil_ = 0.0;  // a message shows in the window title until then (0: none)
};

}  // namespace opamp::sdl
