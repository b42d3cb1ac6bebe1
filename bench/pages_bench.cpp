// The whole program: one key's cycle on every page, scripted replay through
// the snapshot tool's own backend, and start-up to the first menu frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BaselineReporter.hpp"
#include "BenchBackends.hpp"
#include "platform/KeyScript.hpp"
#include "page_catalogue.hpp"
#include "app/SnapRun.hpp"
#include "platform/Platform.hpp"
#include "shell/Program.hpp"

namespace opamp::bench {
namespace {

using catalogue::CataloguePage;

// The key strings of a script, one group after another.
std::vector<std::string> keysOf(const std::string& script) {
    std::vector<std::string> out;
    for (const KeyGroup& group : parseKeyScript(script).groups())
        for (const std::string& key : group.keys) out.push_back(key);
    return out;
}

constexpr std::size_t kCyclesPerRun = 60;

void keyCycle(benchmark::State& state, const CataloguePage& page) {
    const std::vector<std::string> entry = keysOf(page.open);
    const std::vector<std::string> cycle = keysOf(page.cycle);
    for (auto _ : state) {
        KeyCycleBackend backend(entry, cycle, kCyclesPerRun);
        try {
            Platform platform(backend);
            platform.setObserver(backend);
            runProgram(platform);
        } catch (const Shutdown&) {
        }
        if (backend.cyclesDone() != kCyclesPerRun) {
            state.SkipWithError("the page did not take every key");
            break;
        }
        state.SetIterationTime(backend.cycleSeconds());
    }
    state.counters[kUnitsCounter] = static_cast<double>(kCyclesPerRun);
}

// The snapshot tool's run of a script: the page opened, then kReplayKeys keys.
constexpr std::size_t kReplayKeys = 200;

void replay(benchmark::State& state, const CataloguePage& page) {
    std::string script = page.open;
    const std::vector<KeyGroup> cycleGroups = parseKeyScript(page.cycle).groups();
    for (std::size_t i = 0; i < kReplayKeys; ++i)
        script += " " + cycleGroups[i % cycleGroups.size()].token;
    const KeyScript parsed = parseKeyScript(script);
    for (auto _ : state) {
        const SnapResult r = runSnap(parsed, {.settle = 0.0});
        if (r.exitStatus != 0) {
            state.SkipWithError("the replay did not end as planned");
            break;
        }
        benchmark::DoNotOptimize(r.trace.data());
    }
    state.counters[kUnitsCounter] = static_cast<double>(kReplayKeys);
}

// Every page of the catalogue with a benchmark cycle (the filter pages take
// no key but Enter: nothing to time there).
void registerPages() {
    for (const CataloguePage& page : catalogue::pages()) {
        if (page.cycle.empty()) continue;
        benchmark::RegisterBenchmark((std::string("key/") + page.name).c_str(),
                                     [&page](benchmark::State& s) { keyCycle(s, page); })
            ->UseManualTime();
    }
    for (const CataloguePage& page : catalogue::pages()) {
        if (page.cycle.empty()) continue;
        benchmark::RegisterBenchmark((std::string("replay/") + page.name).c_str(),
                                     [&page](benchmark::State& s) { replay(s, page); });
    }
}

const bool registered = (registerPages(), true);

// From nothing to the main menu drawn and waiting for its first key: the
// platform, the text kit with its fonts, the screen mode, the menu.
void headlessStart(benchmark::State& state) {
    for (auto _ : state) {
        FirstWaitBackend backend;
        try {
            Platform platform(backend);
            runProgram(platform);
        } catch (const Shutdown&) {
        }
    }
}
BENCHMARK(headlessStart)->Name("start/headless_first_menu_frame");

}  // namespace
}  // namespace opamp::bench
