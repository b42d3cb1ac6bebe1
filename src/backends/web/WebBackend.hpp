// The browser backend: the 640 x 480 screen scaled as on the desktop (whole
// pixels to the covering multiple, then smoothly down to the largest
// rectangle of its aspect, or whole multiples only) into the page's canvas,
// at the next animation frame after it changed and only where it changed;
// the page's keydown events mapped to the program's keys, pointer events on
// the canvas and the keys on the screen (touch.js) as taps and keys; the tones as
// square waves through Web Audio. Every wait of the program hands the
// browser control (Asyncify) until the time is up or a key arrives, so
// pages keep their blocking calls. A key script in the page's address plays
// first, on program time that does not wait. The program runs in a Web
// Worker (worker.js, which paints the canvas the page handed over); the page
// itself (listeners, speaker, buttons, closing screen) is glue.js.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backends/web/ScriptMessages.hpp"
#include "platform/KeyScript.hpp"
#include "platform/Backend.hpp"
#include "platform/Catalogue.hpp"
#include "platform/Letterbox.hpp"
#include "platform/PictureScaling.hpp"
#include "platform/PlatformObserver.hpp"
#include "platform/ShownPicture.hpp"

namespace opamp::web {

// The longest key script taken from the page's address, in bytes of UTF-8.
inline constexpr std::size_t kMaxAddressScriptBytes = 8192;
// Program time after which an address's script stops playing.
inline constexpr double kMaxScriptSeconds = 3600;
// The largest canvas, in device pixels: six times the picture each way.
// Beyond it (a large display at a high pixel ratio) the browser enlarges
// the rest.
inline constexpr int kMaxCanvasWidth = 6 * kScreenWidth;
inline constexpr int kMaxCanvasHeight = 6 * kScreenHeight;

// Where the picture goes on a page area of `width` x `height` device pixels
// (either may be 0), and the canvas it is drawn in: `view` the rectangle it
// fills (full size, or whole multiples only), `canvasWidth` x
// `canvasHeight` the pixels scaled into, the view's own size up to the
// largest canvas. Free of the browser so that it can be checked on its own.
struct CanvasLayout {
    ViewRect view;
    int canvasWidth = 0, canvasHeight = 0;
    bool operator==(const CanvasLayout&) const = default;
};
CanvasLayout canvasLayout(int width, int height, bool wholeNumbers);

// Also the platform's observer: for the keys taken (the address's script
// waits for them) and the messages for the user.
class WebBackend final : public Backend, public PlatformObserver {
public:
    WebBackend();
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;
    ~WebBackend() override;

    void attach(const Screen& screen) override;
    double now() override;
    // Hands over the keys that have arrived; after a long stretch without a
    // wait, lets the browser paint and take events.
    void pump(KeySink& sink) override;
    void idle(double until, const IdleState& state, KeySink& sink) override;
    void tone(int hertz, int ticks) override;
    void drainTones() override;
    void keyTaken() override;
    void keyDropped(std::string_view key) override;
    void reportError(std::string_view message) override;

    // The program has ended: the page shows its closing screen, with the
    // message of a failure when there is one.
    void ended(std::string_view failure = {});

    // The edition the page's address asks for: English with "lang=en",
    // German otherwise. The page starts anew when the edition changes.
    [[nodiscard]] static Language language();

    // What the page's animation frame asks for: the scaled picture for a
    // page area of `width` x `height` device pixels, brought up to date.
    struct Frame {
        std::int32_t canvasWidth, canvasHeight;  // 0 x 0: nothing to show
        std::int32_t viewWidth, viewHeight;      // the picture's size on the page
        std::int32_t viewX, viewY;               // and its place in the area
        // The canvas pixels that changed (all after a change of size).
        std::int32_t dirtyX, dirtyY, dirtyWidth, dirtyHeight;
        std::uint32_t pixels;  // address of canvasWidth x canvasHeight RGBA pixels
    };
    const Frame& frame(int width, int height, bool wholeNumbers);
    // The screen as it is now, as the indexed PNG the snapshot tool writes.
    const std::vector<std::uint8_t>& picturePng();

private:
    bool deliverKeys(KeySink& sink);  // true when a key went to the sink
    void yieldFor(double seconds);    // control to the browser; a key ends it early
    [[nodiscard]] double realNow() const;
    // The key script of the page's address, while it plays.
    void startScript();
    void playIdle(double until, const IdleState& state, KeySink& sink);
    void stopScript(const std::string& message);
    // A message about the address's script under the picture.
    void say(ScriptMessage message, std::string_view filling = {});

    const Screen* screen_ = nullptr;
    double start_ = 0;
    double lastYield_ = 0;
    int boundariesSinceLook_ = 0;
    // Keys waiting in the page, kept up to date by the page itself, so that
    // a statement boundary without keys needs no call into the page.
    std::int32_t keysWaiting_ = 0;
    std::int32_t keysTaken_ = 0;  // every key the program took, for the page to see

    ShownPicture shown_{ShownPicture::Order::bgr};
    CanvasLayout layout_;
    PictureScaling scaling_;
    std::vector<std::uint32_t> canvas_;
    Frame frame_{};
    std::vector<std::uint8_t> png_;

    // The address's script: the groups still to come, on virtual time.
    struct Playback {
        KeyScript script;
        std::optional<KeyScript::Reader> reader;
        std::optional<KeyGroup> next;
        double clock = 0;
        double lastTaken = 0;
        std::size_t delivered = 0, taken = 0;
    };
    std::optional<Playback> playback_;
    double clockOffset_ = 0;  // program time less real time, once a script has played
    LineInput shownLineInput_ = LineInput::none;  // as the page was told last
};

}  // namespace opamp::web
