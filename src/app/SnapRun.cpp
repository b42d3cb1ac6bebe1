/*
 * Runs a program function on a headless backend fed by a key script, and sums up the run in a
 * SnapResult. The overload taking text parses it and hands over to the one that does the work.
 * However the run ends, by return or by exception, it is first reduced to a stop reason, which
 * then decides the exit status and the message. Screen, trace and counts are copied out before
 * platform and backend go, so the queries further down need only the result.
 */
#include "app/SnapRun.hpp"

#include <memory>

#include "platform/Cp437.hpp"
#include "shell/Program.hpp"

namespace opamp {

using headless::TraceKind;
using headless::TraceRecord;

void wholeProgram(Platform& platform) { runProgram(platform); }

namespace {

std::string keysWord(std::size_t n) { return std::to_string(n) + (n == 1 ? " key" : " keys"); }

// Trims the six decimals of std::to_string: 2.5 goes from "2.500000" to "2.5", and 900 from
// "900.000000" by way of "900." to "900". The point stops the trimming, so the zeros of 900 itself
// stay.
std::string timeText(double seconds) {
    std::string s = std::to_string(seconds + 0.0);  // -0 shows as 0
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

// A script that does not parse throws here, before any backend or platform exists.
SnapResult runSnap(std::string_view script, SnapOptions options, const ProgramFn& program) {
    return runSnap(parseKeyScript(script), options, program);
}

SnapResult runSnap(KeyScript script, SnapOptions options, const ProgramFn& program) {
    // Declared before the platform, which is built on it, so that it is destroyed after it.
    auto backend = std::make_unique<headless::HeadlessBackend>(
        std::move(script),
        headless::HeadlessOptions{options.settle, options.maxTime, options.maxStepsWithoutWait,
                                  options.keepTrace, options.traceSink});
    auto platform = std::make_unique<Platform>(*backend);
    platform->setObserver(*backend);
    platform->setLanguage(options.language);
    SnapResult result;
    // Only ProgramEnd and Shutdown count as ends of a run; any other exception passes to the
    // caller and no result is returned.
    try {
        program(*platform);
        // A program function that returns has ended by itself, as a test's small program may.
        result.stop = SnapStop::Ended;
    } catch (const ProgramEnd&) {
        result.stop = SnapStop::Ended;
    } catch (const Shutdown& stop) {
        result.stop = stop.exitStatus == headless::kMaxTimeStatus ? SnapStop::TimeLimit
                      : stop.exitStatus == headless::kStuckStatus ? SnapStop::Stuck
                                                                  : SnapStop::Settled;
    }
    // Must come before the trace is copied below, or the copy would miss what this records.
    if (result.stop == SnapStop::Ended) backend->recordEnd();

    result.screen = platform->screen();
    result.trace = backend->trace();
    result.errors = backend->errors();
    result.snaps = backend->snaps();
    result.pageTitle = backend->pageTitle();
    result.hitAreas = platform->hitAreas();
    result.endTime = backend->now();
    // Kept apart from the untaken keys because the time limit's message names only these. With 2
    // undelivered and 1 untaken, an ended program gives status 4 and "3 keys", a time limit status
    // 3 and "2 keys".
    const std::size_t undelivered = backend->keysUndelivered();
    result.unusedKeys = undelivered + backend->keysUntaken();
    switch (result.stop) {
    case SnapStop::Settled: result.exitStatus = 0; break;
    case SnapStop::Ended:
        result.exitStatus = result.unusedKeys > 0 ? 4 : 0;
        if (result.unusedKeys > 0) {
            result.message =
                "the program ended with " + keysWord(result.unusedKeys) + " of the script unused";
        }
        break;
    case SnapStop::TimeLimit:
        result.exitStatus = 3;
        result.message =
            "stopped at the time limit of " + timeText(options.maxTime) + " s of program time";
        if (undelivered > 0)
            result.message += ", " + keysWord(undelivered) + " of the script not delivered";
        break;
    case SnapStop::Stuck:
        result.exitStatus = 3;
        result.message = "stopped at " + timeText(result.endTime) +
                         " s of program time: the program went on without ever waiting";
        break;
    }
    return result;
}

std::vector<TraceRecord> SnapResult::records(TraceKind kind) const {
    std::vector<TraceRecord> out;
    for (const TraceRecord& r : trace) {
        if (r.kind == kind) out.push_back(r);
    }
    return out;
}

// Matches the whole string, compared in code page 437. The pointer leads into this result's own
// trace, so it must not outlive it; null means no match.
const TraceRecord* SnapResult::findText(std::string_view utf8) const {
    const std::string wanted = toCp437(utf8);
    for (const TraceRecord& r : trace) {
        if (r.kind == TraceKind::Text && r.string == wanted) return &r;
    }
    return nullptr;
}

const TraceRecord* SnapResult::findTextContaining(std::string_view utf8) const {
    const std::string wanted = toCp437(utf8);
    for (const TraceRecord& r : trace) {
        if (r.kind == TraceKind::Text && r.string.find(wanted) != std::string::npos) return &r;
    }
    return nullptr;
}

// Looks for a part of the string, as findTextContaining does, but among Print records only.
const TraceRecord* SnapResult::findPrint(std::string_view utf8) const {
    const std::string wanted = toCp437(utf8);
    for (const TraceRecord& r : trace) {
        if (r.kind == TraceKind::Print && r.string.find(wanted) != std::string::npos) return &r;
    }
    return nullptr;
}

std::vector<std::string> SnapResult::texts() const {
    std::vector<std::string> out;
    for (const TraceRecord& r : trace) {
        if (r.kind == TraceKind::Text) out.push_back(r.utf8());
    }
    return out;
}

std::vector<std::pair<int, int>> SnapResult::tones() const {
    std::vector<std::pair<int, int>> out;
    for (const TraceRecord& r : trace) {
        if (r.kind == TraceKind::Tone) out.emplace_back(r.hertz, r.ticks);
    }
    return out;
}

// Corners may come in either order and both count; points off the screen are skipped. Only the low
// four bits of the attribute matter, so 17 counts pixels of 1.
int SnapResult::countPixels(int x1, int y1, int x2, int y2, int attribute) const {
    int n = 0;
    for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y) {
        for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) {
            if (Screen::inside(x, y) && screen.at(x, y) == (attribute & 15)) ++n;
        }
    }
    return n;
}

}  // namespace opamp
