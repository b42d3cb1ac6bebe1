#include "backends/web/WebBackend.hpp"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "backends/web/DomKeys.hpp"

// The calls into the page (glue.js, object `opampWeb`).

// clang-format off
EM_JS(void, webAttach, (const void* pixels, const void* palette, const char* keyNames), {
    opampWeb.attach(pixels, palette, UTF8ToString(keyNames));
});

// The next key that arrived (its DOM `key` value in UTF-8) into `out`; its
// length, or -1 when none is waiting.
EM_JS(int, webNextKey, (char* out, int size), {
    const key = opampWeb.nextKey();
    if (key === null) return -1;
    return stringToUTF8(key, out, size);
});

EM_JS(void, webShow, (), { opampWeb.requestPaint(); });

// Waits `ms` milliseconds (for ever when negative), or until a key arrives.
EM_ASYNC_JS(void, webSleep, (double ms), { await opampWeb.sleep(ms); });

EM_JS(void, webTone, (int hertz, double seconds), { opampWeb.tone(hertz, seconds); });

EM_ASYNC_JS(void, webDrainTones, (), { await opampWeb.drainTones(); });

EM_JS(void, webEnd, (const char* failure), { opampWeb.end(UTF8ToString(failure)); });

EM_JS(void, webReport, (const char* message), { console.error("opamp-circuits: " + UTF8ToString(message)); });
// clang-format on

namespace opamp::web {

namespace {

// A program that goes this long without waiting still lets the browser
// paint and take events.
constexpr double kLongestBusy = 0.05;

}  // namespace

WebBackend::WebBackend() : start_(emscripten_get_now() / 1000.0) {}

void WebBackend::attach(const Screen& screen) {
    screen_ = &screen;
    shownRevision_ = screen.revision() - 1;  // the first frame is painted whatever it shows
    webAttach(screen.pixels().data(), palette_.data(), domKeyNames().c_str());
}

double WebBackend::now() { return emscripten_get_now() / 1000.0 - start_; }

bool WebBackend::deliverKeys(KeySink& sink) {
    bool any = false;
    char domKey[64];
    for (int length = webNextKey(domKey, sizeof domKey); length >= 0;
         length = webNextKey(domKey, sizeof domKey)) {
        for (std::string& key : keysOfDomKey(std::string_view(domKey, length))) {
            sink.keyArrived(std::move(key));
            any = true;
        }
    }
    return any;
}

void WebBackend::showIfChanged() {
    if (screen_ == nullptr || screen_->revision() == shownRevision_) return;
    for (int attribute = 0; attribute < 16; ++attribute) {
        const Rgb c = screen_->rgbOf(attribute);
        palette_[3 * attribute] = c.r;
        palette_[3 * attribute + 1] = c.g;
        palette_[3 * attribute + 2] = c.b;
    }
    shownRevision_ = screen_->revision();
    webShow();
}

void WebBackend::yieldFor(double seconds) {
    showIfChanged();
    webSleep(std::isfinite(seconds) ? std::max(0.0, seconds) * 1000.0 : -1.0);
    lastYield_ = now();
}

void WebBackend::pump(KeySink& sink) {
    deliverKeys(sink);
    if (now() - lastYield_ > kLongestBusy) {
        yieldFor(0.0);
        deliverKeys(sink);
    }
}

void WebBackend::idle(double until, const IdleState& /*state*/, KeySink& sink) {
    if (deliverKeys(sink)) return;
    const double t = now();
    if (!(until > t)) return;  // also for a time that is not a number
    yieldFor(until - t);
    deliverKeys(sink);
}

void WebBackend::tone(int hertz, int ticks) { webTone(hertz, ticks / kTicksPerSecond); }

void WebBackend::drainTones() { webDrainTones(); }

void WebBackend::reportError(std::string_view message) { webReport(std::string(message).c_str()); }

void WebBackend::ended(std::string_view failure) {
    showIfChanged();
    webEnd(std::string(failure).c_str());
}

}  // namespace opamp::web
