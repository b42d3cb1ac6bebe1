/*
 * Steps through a page's gaps with one counter, which both keys share. Cursor right paints over a
 * gap's boxes and draws its items; cursor left clears the area and has the page's routine write
 * the text again. The handlers must be installed before the closing wait, during which they act.
 */
#include "basics/GapText.hpp"

#include "platform/TextKit.hpp"
#include "shell/KeyBar.hpp"
#include "shell/PageRoutines.hpp"

namespace opamp::basics {

void GapText::revealNext() {
    const auto& gaps = exercise_.gaps;
    // The counter starts at 1, so step 1 takes gaps[0]; with 13 gaps, step 14 fails this test and
    // draws nothing.
    if (answerStep_ >= 1 && static_cast<std::size_t>(answerStep_) <= gaps.size()) {
        const Gap& gap = gaps[static_cast<std::size_t>(answerStep_) - 1];
        for (const Box& b : gap.erase) fillPaper(app_, b);
        drawTexts(app_, gap.items);
    }
    // Counts on past the last gap too; those presses change nothing.
    ++answerStep_;
}

void GapText::reset() {
    for (const Box& b : exercise_.area) fillPaper(app_, b);
    drawUnrevealed();
}

void GapText::drawUnrevealed() {
    answerStep_ = 1;
    if (exercise_.gapText) exercise_.gapText(app_);
}

void GapText::installHandlers() {
    app_.p.onKey(keys::CursorRight, [this] { revealNext(); });
    app_.p.onKey(keys::CursorLeft, [this] { reset(); });
}

namespace {
// clang-format off
constexpr KeyBarItem kGapKeyBar[] = {
    barLabel(57, "Text ergänzen ="), arrowCap(170, Arrow::left), arrowCap(185, Arrow::right),
    barSeparator(205),
};
// clang-format on
}  // namespace

void gapFooter(App& app) { drawKeyBar(app, kGapKeyBar); }

void closeAfterGaps(App& app) {
    waitForKeyAndDiscard(app);
    pageClose(app);
}

}  // namespace opamp::basics
