#include "shell/VariantChoice.hpp"

#include <string>

#include "shell/PageRoutines.hpp"
#include "shell/Taps.hpp"

namespace opamp {

namespace {

void closeChoice(App& app, ChoiceClose close) {
    if (close == ChoiceClose::pageClose) {
        pageClose(app);
        return;
    }
    tapAnywhere(app, keys::kEnter);
    waitForKeyAndDiscard(app);
    app.p.clearScreen();
}

void openPage(App& app, Page page, ChoiceClose close) {
    resetKeyHandlers(app);
    page(app);
    closeChoice(app, close);
}

// The line of the two circuits: a tap up to the end of "= a" chooses the
// first, a tap from there to the end of "= b" the second; the menu's lines
// count no more, and a tap elsewhere is a key that chooses neither.
void tapChoices(App& app, const VariantChoiceLayout& layout) {
    app.p.clearHitAreas();
    tapAnywhere(app, keys::kEscape);
    const int aEnd = textSpan(app, layout.aX, layout.font, 1, "= a").last;
    const int bEnd = textSpan(app, layout.bX, layout.font, 1, "= b").last;
    tapBox(app, {1, layout.y - 2, aEnd + 3, layout.y + 12}, "a");
    tapBox(app, {aEnd + 4, layout.y - 2, bEnd + 3, layout.y + 12}, "b");
}

}  // namespace

void runVariantChoice(App& app, const VariantChoiceLayout& layout, Page first, Page second) {
    Platform& p = app.p;
    const Colours& c = app.colours;
    app.drawText(layout.y, layout.aX, c.accentInk, layout.font, 1, "= a");
    app.drawText(layout.y, layout.bX, c.accentInk, layout.font, 1, "= b");
    tapChoices(app, layout);
    if (layout.accentColour) p.colour(c.accentInk);
    std::string key;
    do {
        key = p.inkey();
        app.drawText(layout.y, layout.promptX, c.accentInk, fonts::boldFont, 1, "?");
        p.delay(0.2);
        app.drawText(layout.y, layout.promptX, c.paper, fonts::boldFont, 1, "?");
        p.delay(0.2);
    } while (key.empty());

    if (key == keys::kEnter) return;
    if (key == "a") return openPage(app, first, layout.close);
    if (key == "b") return openPage(app, second, layout.close);
    closeChoice(app, layout.close);
}

void runVariant(App& app, Page first, Page second, ChoiceClose close) {
    openPage(app, app.variantFlag == 0 ? first : second, close);
}

}  // namespace opamp
