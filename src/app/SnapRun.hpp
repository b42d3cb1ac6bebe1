// One snapshot run: a program function on the headless backend with a key
// script, and what came of it (the last screen, the trace, the exit status).
// The snapshot tool, the end-to-end tests of every page, the fuzzers and
// the benchmarks use it (the library opamp_snaprun):
//
//   SnapResult r = runSnap("1 <wait:3>");            // the whole program
//   EXPECT_EQ(r.exitStatus, 0);
//   EXPECT_TRUE(r.findTextContaining("Operationsverstärkern"));
//   EXPECT_EQ(r.screen.at(320, 8), 15);
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "backends/headless/HeadlessBackend.hpp"
#include "platform/KeyScript.hpp"
#include "backends/headless/Trace.hpp"
#include "platform/Catalogue.hpp"
#include "platform/Platform.hpp"
#include "platform/Screen.hpp"

namespace opamp {

struct SnapOptions {
    double settle = 2.0;      // seconds of program time after the last key
    double maxTime = 3600.0;  // seconds of program time before the run is stopped
    long long maxStepsWithoutWait = headless::HeadlessOptions{}.maxStepsWithoutWait;
    // Trace records kept in SnapResult::trace, and/or handed to the sink as
    // they come (see HeadlessOptions).
    bool keepTrace = true;
    std::function<void(const headless::TraceRecord&)> traceSink{};
    Language language = Language::german;  // the edition the run shows
};

using ProgramFn = std::function<void(Platform&)>;

// The whole program (start-up and the loop of pages).
void wholeProgram(Platform& platform);

enum class SnapStop {
    Settled,    // the settle time after the last key ran out (exit 0)
    Ended,      // the program ended by itself (exit 0, or 4 with keys unused)
    TimeLimit,  // the time limit was reached (exit 3)
    Stuck,      // the program went on and on without ever waiting (exit 3)
};

struct SnapResult {
    Screen screen;                             // the screen when the run stopped
    std::vector<headless::TraceRecord> trace;  // in the order things happened (when kept)
    SnapStop stop = SnapStop::Settled;
    int exitStatus = 0;
    std::size_t unusedKeys = 0;  // keys of the script not delivered, or delivered and never taken
    double endTime = 0;          // program time when the run stopped
    std::string message;         // for the user; empty when the run went as planned
    std::vector<std::string> errors;           // messages the program reported outside the screen
    std::vector<headless::SnapPicture> snaps;  // the pictures of the script's <snap>s, in order
    std::string pageTitle;                     // the title of the page shown when the run stopped
    HitAreas hitAreas;                         // what a tap would hit when the run stopped

    // Records of one kind, in order.
    [[nodiscard]] std::vector<headless::TraceRecord> records(headless::TraceKind kind) const;
    // The first text record (graphic text) whose string, in UTF-8, equals `utf8`.
    [[nodiscard]] const headless::TraceRecord* findText(std::string_view utf8) const;
    // The first text record whose string contains `utf8`.
    [[nodiscard]] const headless::TraceRecord* findTextContaining(std::string_view utf8) const;
    // The first print record whose string contains `utf8`.
    [[nodiscard]] const headless::TraceRecord* findPrint(std::string_view utf8) const;
    // Every graphic text drawn, in UTF-8, in order.
    [[nodiscard]] std::vector<std::string> texts() const;
    // The tones queued, as (hertz, ticks).
    [[nodiscard]] std::vector<std::pair<int, int>> tones() const;
    // The trace file's contents.
    [[nodiscard]] std::string traceText() const { return headless::traceFile(trace); }
    // How many pixels show `attribute` inside the inclusive box.
    [[nodiscard]] int countPixels(int x1, int y1, int x2, int y2, int attribute) const;
};

// Runs `program` with keys from `script` (the script language of the tool;
// a bad script throws KeyScriptError). Other exceptions of the program pass through.
SnapResult runSnap(std::string_view script, SnapOptions options = {},
                   const ProgramFn& program = wholeProgram);
SnapResult runSnap(KeyScript script, SnapOptions options = {},
                   const ProgramFn& program = wholeProgram);

}  // namespace opamp
