// The desktop program on a real display (run under xvfb-run): start to the
// first frame shown, the CPU time of one key on a page, and the CPU the
// program takes while nothing changes. Left out without a display.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "BaselineReporter.hpp"
#include "platform/Letterbox.hpp"
#include "platform/PictureScaling.hpp"
#include "backends/sdl/SdlBackend.hpp"
#include "platform/Platform.hpp"
#include "shell/Program.hpp"

namespace opamp::bench {
namespace {

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double realSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Drives the desktop backend as a user at the keyboard would, but from
// inside: keys go to the program while it waits, in real time.
class DesktopDriver final : public Backend, public PlatformObserver {
public:
    enum class Stop { FirstFrame, AfterKeys };
    DesktopDriver(sdl::SdlBackend& sdl, Stop stop, std::vector<std::string> entry,
                  std::vector<std::string> cycle, int keys)
        : sdl_(sdl), stop_(stop), entry_(std::move(entry)), cycle_(std::move(cycle)), keys_(keys) {}

    void attach(const Screen& s) override { sdl_.attach(s); }
    double now() override { return sdl_.now(); }
    void pump(KeySink& sink) override {
        sdl_.pump(sink);
        stopAtFirstFrame();
    }
    void idle(double until, const IdleState& state, KeySink& sink) override;
    void tone(int hertz, int ticks) override { sdl_.tone(hertz, ticks); }
    void drainTones() override { sdl_.drainTones(); }
    void keyTaken() override { ++taken_; }

    double firstFrameAt = 0;  // real time (realSeconds) when the first frame was shown
    double keyCpu = 0;        // CPU seconds of one key, its frame included
    double framesPerKey = 0;
    double idleCpu = 0;  // CPU seconds a second while nothing changes

private:
    void stopAtFirstFrame() {
        if (stop_ != Stop::FirstFrame || sdl_.framesShown() == 0) return;
        firstFrameAt = realSeconds();
        throw Shutdown{0};
    }
    void give(KeySink& sink, const std::string& key) {
        ++delivered_;
        lastKey_ = realSeconds();
        framesAtKey_ = sdl_.framesShown();
        sink.keyArrived(key);
    }

    sdl::SdlBackend& sdl_;
    Stop stop_;
    std::vector<std::string> entry_, cycle_;
    int keys_;
    std::size_t entered_ = 0;
    int given_ = 0;
    std::size_t delivered_ = 0, taken_ = 0;
    double lastKey_ = realSeconds();
    std::uint64_t framesAtKey_ = 0;
    std::uint64_t framesAtStart_ = 0;
    double cpuStart_ = 0;
    double idleFrom_ = 0;
};

void DesktopDriver::idle(double until, const IdleState& state, KeySink& sink) {
    stopAtFirstFrame();
    const bool ready = state.bufferEmpty && taken_ + state.keysHeld >= delivered_;
    const double t = realSeconds();
    const bool shown = sdl_.framesShown() > framesAtKey_;
    if (stop_ == Stop::AfterKeys && ready) {
        if (entered_ < entry_.size()) {
            if (t - lastKey_ > 0.6) return give(sink, entry_[entered_++]);
        } else if (given_ < keys_) {
            // The first timed key once the page has settled; each next one
            // once the previous key's frame is on the screen.
            if (given_ == 0 && t - lastKey_ > 1.0) {
                cpuStart_ = processCpuSeconds();
                framesAtStart_ = sdl_.framesShown();
            }
            if ((given_ == 0 && t - lastKey_ > 1.0) || (given_ > 0 && shown && t - lastKey_ > 0.02))
                return give(sink, cycle_[static_cast<std::size_t>(given_++) % cycle_.size()]);
        } else if (idleFrom_ == 0 && shown && t - lastKey_ > 0.05) {
            keyCpu = (processCpuSeconds() - cpuStart_) / keys_;
            framesPerKey = static_cast<double>(sdl_.framesShown() - framesAtStart_) / keys_;
            idleFrom_ = t;
            cpuStart_ = processCpuSeconds();
        } else if (idleFrom_ > 0 && t - idleFrom_ >= 1.0) {
            idleCpu = (processCpuSeconds() - cpuStart_) / (t - idleFrom_);
            throw Shutdown{0};
        }
    }
    // Come back soon to look again; while measuring the idle program, only
    // at the end of the measurement, so as not to wake it.
    const double back = idleFrom_ > 0 ? idleFrom_ + 1.0 - t : 0.005;
    sdl_.idle(std::min(until, sdl_.now() + std::max(back, 0.0)), state, sink);
}

bool haveDisplay() {
    return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

void firstFrame(benchmark::State& state) {
    if (!haveDisplay()) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    for (auto _ : state) {
        // From the start to the first frame; closing the window afterwards
        // is not counted.
        const double start = realSeconds();
        try {
            sdl::SdlBackend sdl;
            DesktopDriver driver(sdl, DesktopDriver::Stop::FirstFrame, {}, {}, 0);
            try {
                Platform platform(driver);
                platform.setObserver(driver);
                runProgram(platform);
            } catch (const Shutdown&) {
            }
            state.SetIterationTime(driver.firstFrameAt - start);
        } catch (const sdl::SdlStartError& e) {
            state.SkipWithError(e.what());
            break;
        }
    }
}
BENCHMARK(firstFrame)
    ->Name("desktop/first_frame")
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The bistable page, whose key redraws the most.
void keyAndIdle(benchmark::State& state, bool idle) {
    if (!haveDisplay()) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    constexpr int kKeys = 40;
    for (auto _ : state) {
        try {
            sdl::SdlBackend sdl;
            DesktopDriver driver(sdl, DesktopDriver::Stop::AfterKeys, {"4"},
                                 {std::string{'\0', 72}, std::string{'\0', 80}}, kKeys);
            try {
                Platform platform(driver);
                platform.setObserver(driver);
                runProgram(platform);
            } catch (const Shutdown&) {
            }
            state.SetIterationTime(idle ? driver.idleCpu : driver.keyCpu);
            if (!idle) state.counters["frames_per_key"] = driver.framesPerKey;
        } catch (const sdl::SdlStartError& e) {
            state.SkipWithError(e.what());
            break;
        }
    }
}
BENCHMARK_CAPTURE(keyAndIdle, key, false)
    ->Name("desktop/key_cpu_bistable")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(keyAndIdle, idle, true)
    ->Name("desktop/idle_cpu_bistable")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The desktop's scaling of the whole picture for one output size (the frame
// after a page opens; a key redraws only the rows it changed). Needs no
// display.
void scaleFrame(benchmark::State& state, int width) {
    const int height = width * kScreenHeight / kScreenWidth;
    const PictureScaling scaling(width, height, wholeScaleCovering({0, 0, width, height}));
    std::vector<std::uint32_t> picture(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
    for (std::size_t i = 0; i < picture.size(); ++i)
        picture[i] = static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFF;
    std::vector<std::uint32_t> out(static_cast<std::size_t>(width) * height);
    for (auto _ : state) {
        scaling.scaleRows(picture, 0, height - 1, out.data(), width);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK_CAPTURE(scaleFrame, 640, 640)
    ->Name("desktop/scale_frame_640x480")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(scaleFrame, 1024, 1024)
    ->Name("desktop/scale_frame_1024x768")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(scaleFrame, 1440, 1440)
    ->Name("desktop/scale_frame_1440x1080")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace opamp::bench
