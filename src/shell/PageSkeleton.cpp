/*
 * Puts up a page's fixed picture from its layout record, then runs its live part until a key ends
 * it. The page start comes first because it clears the screen under all the rest. The loop reaches
 * the page's own code only through optional callbacks, skipping the empty ones.
 */
#include "shell/PageSkeleton.hpp"

namespace opamp {

void drawHeadings(App& app, std::span<const SectionHeading> headings) {
    for (const SectionHeading& h : headings) sectionHeading(app, h.x1, h.y1, h.x2, h.textX, h.text);
}

void startPage(App& app, const PageLayout& layout) {
    pageStart(app, layout.trapKeys);
    if (layout.frame == PageFrameKind::circuit) {
        pageFrame(app);
    } else {
        twoColumnFrame(app, layout.ruleX);
    }
    titleBar(app, layout.titleX, layout.title);
    if (layout.cornerTagFirst) cornerTag(app);
    if (layout.schematic != nullptr) {
        // Set before the call because schematics add X0 and Y0 to their offsets; without a
        // schematic the previous origin stays.
        app.X0 = layout.originX;
        app.Y0 = layout.originY;
        layout.schematic(app);
    }
    drawHeadings(app, layout.headings);
}

void runLiveLoop(App& app, const LiveLoop& loop) {
    Platform& p = app.p;
    const auto run = [](const std::function<void()>& step) {
        if (step) step();
    };
    for (;;) {
        run(loop.eachPass);
        if (loop.waitWhenKeyWaiting || !p.keyWaiting()) p.waitForKeyPress();
        // A trapped key also ends the wait, so plainKey must cope with an empty string.
        if (loop.plainKey && loop.plainKey(p.inkey()) == KeyAnswer::leave) break;
        run(loop.afterKey);
        if (loop.followUpPause > 0) p.delay(loop.followUpPause);
        run(loop.followUp);
        run(loop.redraw);
        if (p.keyWaiting()) break;
    }
    if (loop.discardOnLeave) discardWaitingKeys(app);
}

}  // namespace opamp
