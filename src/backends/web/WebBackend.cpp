#include "backends/web/WebBackend.hpp"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "backends/web/DomKeys.hpp"
#include "platform/IndexedPng.hpp"

// The calls into the program's side of the page (worker.js, object
// `opampWeb`), which passes on to the page what needs it.

// clang-format off
EM_JS(void, webAttach, (const char* keyNames, std::int32_t* keysWaiting, const std::int32_t* keysTaken), {
    opampWeb.attach(UTF8ToString(keyNames), keysWaiting, keysTaken);
});

// The keys and taps that arrived, oldest first, as many as fit into `out`:
// a key as a byte with its length and its DOM `key` value in UTF-8, a tap on
// the picture as the byte kTapRecord and its x and y (32 bits each, least
// significant byte first). The bytes written.
EM_JS(int, webTakeKeys, (char* out, int size), { return opampWeb.takeKeys(out, size); });

// The program reads a typed value (1 a number, 2 a text) or none (0): the
// keys on the screen offer what it takes.
EM_JS(void, webLineInput, (int kind), { opampWeb.lineInput(kind); });

EM_JS(void, webShow, (), { opampWeb.requestPaint(); });

// Waits `ms` milliseconds (for ever when negative), or until a key arrives.
EM_ASYNC_JS(void, webSleep, (double ms), { await opampWeb.sleep(ms); });

EM_JS(void, webTone, (int hertz, double seconds), { opampWeb.tone(hertz, seconds); });

EM_ASYNC_JS(void, webDrainTones, (), { await opampWeb.drainTones(); });

EM_JS(void, webEnd, (const char* failure), { opampWeb.end(UTF8ToString(failure)); });

EM_JS(void, webReport, (const char* message), { console.error("opamp-circuits: " + UTF8ToString(message)); });

// The message under the picture.
EM_JS(void, webMessage, (const char* message), { opampWeb.message(UTF8ToString(message)); });

EM_JS(int, webEnglish, (), { return opampWeb.english() ? 1 : 0; });

// The key script of the page's address into `out` (UTF-8): its length; -1
// when there is none, -2 when it is not URL-encoded properly, -3 when it
// does not fit.
EM_JS(int, webAddressScript, (char* out, int size), {
    let script;
    try {
        script = opampWeb.addressScript();
    } catch (e) {
        return -2;
    }
    if (script === null) return -1;
    if (lengthBytesUTF8(script) >= size) return -3;
    return stringToUTF8(script, out, size);
});
// clang-format on

namespace opamp::web {

namespace {

// A program that goes this long without waiting still lets the browser
// paint and take events.
constexpr double kLongestBusy = 0.05;
// Statement boundaries between two looks at the clock while the program
// does not wait: a few hundred microseconds of work at most.
constexpr int kBoundariesPerLook = 1024;

WebBackend* theBackend = nullptr;  // the one the page's calls reach

// The first byte of a tap among the keys the page hands over (glue.js).
constexpr unsigned char kTapRecord = 255;

}  // namespace

CanvasLayout canvasLayout(int width, int height, bool wholeNumbers) {
    CanvasLayout layout;
    layout.view = wholeNumbers ? letterbox(width, height) : fullSize(width, height);
    layout.canvasWidth = layout.view.w;
    layout.canvasHeight = layout.view.h;
    if (layout.view.w > kMaxCanvasWidth || layout.view.h > kMaxCanvasHeight) {
        layout.canvasWidth = kMaxCanvasWidth;  // of the picture's aspect too
        layout.canvasHeight = kMaxCanvasHeight;
    }
    if (layout.canvasWidth <= 0 || layout.canvasHeight <= 0) {
        layout.canvasWidth = 0;
        layout.canvasHeight = 0;
    }
    return layout;
}

WebBackend::WebBackend() : start_(emscripten_get_now() / 1000.0) {
    theBackend = this;
    startScript();
}

WebBackend::~WebBackend() {
    if (theBackend == this) theBackend = nullptr;
}

void WebBackend::attach(const Screen& screen) {
    screen_ = &screen;
    shown_.forget();
    webAttach(domKeyNames().c_str(), &keysWaiting_, &keysTaken_);
    webShow();
}

double WebBackend::realNow() const { return emscripten_get_now() / 1000.0 - start_; }

double WebBackend::now() { return playback_ ? playback_->clock : realNow() + clockOffset_; }

bool WebBackend::deliverKeys(KeySink& sink) {
    if (playback_) return false;  // the user's keys wait until the script has played
    bool any = false;
    unsigned char taken[4096];
    auto word = [&taken](int at) {
        std::uint32_t value = 0;
        for (int i = 3; i >= 0; --i) value = value << 8 | taken[at + i];
        return static_cast<std::int32_t>(value);
    };
    while (*static_cast<volatile std::int32_t*>(&keysWaiting_) > 0) {
        const int length =
            webTakeKeys(reinterpret_cast<char*>(taken), static_cast<int>(sizeof taken));
        if (length <= 0) break;
        for (int at = 0; at < length;) {
            if (taken[at] == kTapRecord) {
                if (at + 9 > length) break;
                sink.tapArrived(word(at + 1), word(at + 5));
                any = true;
                at += 9;
                continue;
            }
            const int size = std::min<int>(taken[at], length - at - 1);
            const std::string_view domKey(reinterpret_cast<const char*>(taken) + at + 1,
                                          static_cast<std::size_t>(size));
            at += 1 + size;
            for (std::string& key : keysOfDomKey(domKey)) {
                sink.keyArrived(std::move(key));
                any = true;
            }
        }
    }
    return any;
}

void WebBackend::yieldFor(double seconds) {
    if (screen_ != nullptr && screen_->anyRowChanged()) webShow();
    webSleep(std::isfinite(seconds) ? std::max(0.0, seconds) * 1000.0 : -1.0);
    lastYield_ = realNow();
    boundariesSinceLook_ = 0;
}

void WebBackend::pump(KeySink& sink) {
    deliverKeys(sink);
    if (++boundariesSinceLook_ < kBoundariesPerLook) return;
    boundariesSinceLook_ = 0;
    if (realNow() - lastYield_ > kLongestBusy) {
        yieldFor(0.0);
        deliverKeys(sink);
    }
}

void WebBackend::idle(double until, const IdleState& state, KeySink& sink) {
    if (state.lineInput != shownLineInput_) {
        shownLineInput_ = state.lineInput;
        webLineInput(static_cast<int>(state.lineInput));
    }
    if (playback_) {
        playIdle(until, state, sink);
        return;
    }
    if (deliverKeys(sink)) return;
    const double t = now();
    if (!(until > t)) return;  // also for a time that is not a number
    yieldFor(until - t);
    deliverKeys(sink);
}

void WebBackend::tone(int hertz, int ticks) {
    if (playback_) return;  // a script plays silently
    webTone(hertz, ticks / kTicksPerSecond);
}

void WebBackend::drainTones() {
    if (!playback_) webDrainTones();
}

void WebBackend::keyTaken() {
    ++keysTaken_;
    if (!playback_) return;
    ++playback_->taken;
    playback_->lastTaken = playback_->clock;
}

void WebBackend::keyDropped(std::string_view /*key*/) {
    ++keysTaken_;
    if (playback_) ++playback_->taken;
}

void WebBackend::reportError(std::string_view message) { webReport(std::string(message).c_str()); }

void WebBackend::ended(std::string_view failure) {
    if (screen_ != nullptr && screen_->anyRowChanged()) webShow();
    webEnd(std::string(failure).c_str());
}

Language WebBackend::language() { return webEnglish() != 0 ? Language::english : Language::german; }

// --- the address's key script ---------------------------------------------

void WebBackend::startScript() {
    std::string text(kMaxAddressScriptBytes + 1, '\0');
    const int length = webAddressScript(text.data(), static_cast<int>(text.size()));
    if (length == -1) return;
    if (length == -2) {
        say(ScriptMessage::notEncoded);
        return;
    }
    if (length < 0) {
        say(ScriptMessage::tooLong, std::to_string(kMaxAddressScriptBytes));
        return;
    }
    text.resize(static_cast<std::size_t>(length));
    try {
        KeyScript script = parseKeyScript(text);
        if (script.keyCount() == 0 && script.trailingWait == 0) return;
        playback_.emplace();
        playback_->script = std::move(script);
        playback_->reader.emplace(playback_->script);
        playback_->next = playback_->reader->next();
    } catch (const KeyScriptError& e) {
        playback_.reset();
        say(ScriptMessage::refused, e.what());
    }
}

void WebBackend::say(ScriptMessage message, std::string_view filling) {
    webMessage(scriptMessage(translatorFor(language()), message, filling).c_str());
}

void WebBackend::stopScript(const std::string& message) {
    if (!playback_) return;
    clockOffset_ = playback_->clock - realNow();
    playback_.reset();
    if (!message.empty()) webMessage(message.c_str());
}

// As in the snapshot tool: the next group arrives once the program has
// taken every key before it (or waits for a press) and a second, or the
// script's wait, has passed since the last key was taken; meanwhile the
// program's waits take no time. Once the last key has been taken (and the
// script's trailing wait has passed) the program goes on in real time.
void WebBackend::playIdle(double until, const IdleState& state, KeySink& sink) {
    Playback& p = *playback_;
    if (std::isnan(until) || until < p.clock) until = p.clock;
    const bool ready = nextGroupMayArrive(state, p.taken, p.delivered);
    try {
        while (p.next && p.next->snap) p.next = p.reader->next();  // no pictures here
    } catch (const KeyScriptError& e) {
        stopScript(e.what());
        return;
    }
    const double due = p.next ? std::max(p.clock, p.lastTaken + p.next->waitBefore)
                              : p.lastTaken + p.script.trailingWait;
    if (ready && due <= until && due <= kMaxScriptSeconds) {
        p.clock = std::max(p.clock, due);
        if (!p.next) {
            stopScript({});
            return;
        }
        KeyGroup group = std::move(*p.next);
        p.next = p.reader->next();
        p.lastTaken = p.clock;
        p.delivered += handOver(group, sink).keys;
        return;
    }
    if (until > kMaxScriptSeconds) {
        p.clock = std::max(p.clock, std::min(until, kMaxScriptSeconds));
        stopScript({});
        say(ScriptMessage::stopped);
        return;
    }
    p.clock = until;
}

// --- what the page shows --------------------------------------------------

const WebBackend::Frame& WebBackend::frame(int width, int height, bool wholeNumbers) {
    const CanvasLayout layout = canvasLayout(width, height, wholeNumbers);
    const int w = layout.canvasWidth;
    const int h = layout.canvasHeight;
    const bool whole = layout != layout_ || canvas_.size() != static_cast<std::size_t>(w) * h;
    if (whole) {
        layout_ = layout;
        scaling_ =
            w > 0 ? PictureScaling(w, h, wholeScaleCovering({0, 0, w, h})) : PictureScaling();
        canvas_.assign(static_cast<std::size_t>(w) * h, 0xFF000000u);
    }
    frame_ = {w, h, layout.view.w, layout.view.h, layout.view.x, layout.view.y, 0, 0, 0, 0, 0};
    frame_.pixels = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(canvas_.data()));
    if (screen_ == nullptr || w == 0) return frame_;
    const std::vector<ShownPicture::Change> changes = shown_.update(*screen_);
    if (whole) {
        scaling_.scaleRows(shown_.pixels(), 0, h - 1, canvas_.data(), w);
        frame_.dirtyWidth = w;
        frame_.dirtyHeight = h;
        return frame_;
    }
    int left = w, top = h, right = -1, bottom = -1;
    for (const ShownPicture::Change& change : changes) {
        const PictureScaling::Span rows = scaling_.rowsShowing(change.rows);
        const PictureScaling::Span columns = scaling_.columnsShowing(change.columns);
        if (rows.first > rows.last || columns.first > columns.last) continue;
        scaling_.scale(shown_.pixels(), rows, columns,
                       canvas_.data() + static_cast<std::size_t>(rows.first) * w + columns.first,
                       w);
        left = std::min(left, columns.first);
        right = std::max(right, columns.last);
        top = std::min(top, rows.first);
        bottom = std::max(bottom, rows.last);
    }
    if (right >= left)
        frame_ = {w,    h,   frame_.viewWidth, frame_.viewHeight, frame_.viewX, frame_.viewY,
                  left, top, right - left + 1, bottom - top + 1,  frame_.pixels};
    return frame_;
}

const std::vector<std::uint8_t>& WebBackend::picturePng() {
    png_ = screen_ != nullptr ? encodeIndexedPng(*screen_) : std::vector<std::uint8_t>{};
    return png_;
}

}  // namespace opamp::web

// The calls of the program's side of the page (worker.js): at an animation frame, and
// for the picture that the buttons save and print. They run while the
// program waits, never inside it.
extern "C" {

EMSCRIPTEN_KEEPALIVE const void* opampWebFrame(int width, int height, int wholeNumbers) {
    using opamp::web::theBackend;
    if (theBackend == nullptr) return nullptr;
    return &theBackend->frame(std::max(0, width), std::max(0, height), wholeNumbers != 0);
}

// The address and length of the PNG, as two 32-bit numbers.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* opampWebPng() {
    using opamp::web::theBackend;
    static std::uint32_t result[2];
    if (theBackend == nullptr) return nullptr;
    const std::vector<std::uint8_t>& png = theBackend->picturePng();
    result[0] = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(png.data()));
    result[1] = static_cast<std::uint32_t>(png.size());
    return result;
}

}  // extern "C"
