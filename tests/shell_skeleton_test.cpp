// The page skeleton on small sample pages: the handlers of a page state end
// with it, and the live loop's variations.
#include <gtest/gtest.h>

#include <string>

#include "shell/PageSkeleton.hpp"
#include "shell_support.hpp"

namespace opamp {
namespace {

using namespace shell_test;

// Start-up, then `body`; the run ends when it returns.
ProgramFn sampleProgram(std::function<void(App&)> body) {
    // The lambda keeps its own copy of body, because the parameter is gone by the time the run
    // calls it. A failed ASSERT returns from this lambda, so body never runs without its fonts.
    return [body](Platform& p) {
        TextKit kit(p);
        ASSERT_TRUE(kit.init());
        ASSERT_TRUE(kit.installProgramFonts());
        App app(p, kit);
        for (int key : keys::kTrappable) p.keyOn(key);
        p.setScreenMode();
        body(app);
    };
}

// Marks land on the same spot and overprint each other, so the tests count the texts drawn instead
// of looking at pixels.
void mark(App& app, const std::string& text) {
    app.drawText(100, 20, app.colours.mainInk, fonts::boldFont, 1, text);
}

struct Counter {
    int presses = 0;
};

TEST(PageSkeleton, APageStatesHandlersEndWithIt) {
    const SnapResult r = run("<f1> x <f1> y", sampleProgram([](App& app) {
                                 {
                                     // The inner braces end s before the second wait. The handler
                                     // works on the Counter inside s, so it must not be called
                                     // after that.
                                     PageState<Counter> s(app);
                                     s.onKey(keys::F1, [&app](Counter& c) {
                                         // Counting before writing makes the first press "F1 1"; a
                                         // handler still in force for the second F1 would write
                                         // "F1 2".
                                         mark(app, "F1 " + std::to_string(++c.presses));
                                     });
                                     waitForKeyAndDiscard(app);
                                 }
                                 waitForKeyAndDiscard(app);  // F1 again, with the page state gone
                             }));
    EXPECT_EQ(timesDrawn(r, "F1 1"), 1);
    EXPECT_EQ(timesDrawn(r, "F1 2"), 0);
}

// A loop that counts its passes and redraws, with the parts a test asks for.
SnapResult loopRun(const std::string& keys, LiveLoop loop) {
    // loop is a captured copy, and mutable lets redraw be set on it. redraw refers to app and s,
    // which both outlive runLiveLoop.
    return runSnap(keys, {}, sampleProgram([loop](App& app) mutable {
                       PageState<Counter> s(app);
                       s.onKey(keys::CursorUp, [](Counter& c) { ++c.presses; });
                       loop.redraw = [&app, &s] {
                           mark(app, "redraw " + std::to_string(s->presses));
                       };
                       runLiveLoop(app, loop);
                       mark(app, app.p.keyWaiting() ? "key left" : "no key left");
                   }));
}

TEST(PageSkeleton, TheLiveLoopRedrawsAfterEachTrappedKeyAndLeavesOnAPlainOne) {
    const SnapResult r = loopRun("<up> <up> x+y", {});
    // The first up makes presses 1, the second 2, and x draws 2 again; y comes together with x and
    // is still waiting then.
    EXPECT_EQ(timesDrawn(r, "redraw 1"), 1);
    EXPECT_EQ(timesDrawn(r, "redraw 2"), 2);  // once more for the plain key, then it leaves
    EXPECT_EQ(timesDrawn(r, "no key left"), 1) << "the keys waiting are discarded";

    EXPECT_EQ(r.unusedKeys, 0U);
    // x is the only plain key here, so the key left over is the very one that ended the loop.
    const SnapResult kept = loopRun("<up> x", {.discardOnLeave = false});
    EXPECT_EQ(timesDrawn(kept, "key left"), 1);
    EXPECT_EQ(kept.unusedKeys, 1U) << "left for the page close";
}

TEST(PageSkeleton, APlainKeyCanLeaveAtOnceAndTheFollowUpPauses) {
    const SnapResult r = loopRun(
        "<up> <enter>", {
                            .plainKey =
                                [](const std::string& key) {
                                    return key == keys::kEnter ? KeyAnswer::leave : KeyAnswer::goOn;
                                },
                        });
    EXPECT_EQ(timesDrawn(r, "redraw 1"), 1);
    EXPECT_EQ(timesDrawn(r, "redraw 2"), 0);

    const SnapResult paused = loopRun("<up> x", {.followUpPause = 0.1});
    const auto keysIn = paused.records(headless::TraceKind::Key);
    // The up key is the first key record, and its redraw must come at least 0.1 later in trace
    // time.
    const headless::TraceRecord* first = paused.findText("redraw 1");
    ASSERT_FALSE(keysIn.empty());
    ASSERT_NE(first, nullptr);
    EXPECT_GE(first->time - keysIn.front().time, 0.1);
}

}  // namespace
}  // namespace opamp
