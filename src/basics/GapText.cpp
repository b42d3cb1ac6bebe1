#include "basics/GapText.hpp"

#include "platform/TextKit.hpp"
#include "shell/PageRoutines.hpp"

namespace opamp::basics {

void GapText::revealNext() {
    const auto& gaps = exercise_.gaps;
    if (answerStep_ >= 1.0F && answerStep_ <= static_cast<float>(gaps.size())) {
        const Gap& gap = gaps[static_cast<std::size_t>(answerStep_) - 1];
        for (const Box& b : gap.erase) fillPaper(app_, b);
        drawTexts(app_, gap.items);
    }
    // Counts on past the last gap too; those presses change nothing.
    answerStep_ += 1.0F;
}

void GapText::reset() {
    for (const Box& b : exercise_.area) fillPaper(app_, b);
    drawUnrevealed();
}

void GapText::drawUnrevealed() {
    answerStep_ = 1.0F;
    if (exercise_.gapText) exercise_.gapText(app_);
}

void GapText::installHandlers() {
    app_.p.onKey(keys::CursorRight, [this] { revealNext(); });
    app_.p.onKey(keys::CursorLeft, [this] { reset(); });
}

void gapFooter(App& app) {
    app.p.fillBox(1, 465, 551, 478, app.colours.paper);
    footerChangeLabel(app);
    app.drawText(466, 57, app.colours.mainInk, fonts::boldFont, 1, "Text ergänzen =");
    arrowKeyCap(app, 466, 170, app.colours.keyInk, kArrowLeft);
    arrowKeyCap(app, 466, 185, app.colours.keyInk, kArrowRight);
    footerSeparator(app, 205);
    footerSeparator(app, 489);
    footerMenuHint(app);
    cornerTag(app, true);
}

}  // namespace opamp::basics
