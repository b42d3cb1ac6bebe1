/*
 * Prepares the screen and keys for a page, draws the frames, titles and footer pieces that pages
 * share, and waits for keys. A page calls pageStart before it installs its own key handlers, since
 * that call empties them, and shows its title before its other texts, since the title sets the
 * context they are looked up in. pageClose then silences the handlers, waits for a key and clears
 * the screen. Colours are read from app.colours at each call, so a changed scheme shows at the
 * next drawing.
 */
#include "shell/PageRoutines.hpp"

#include <string>

#include "platform/Cp437.hpp"
#include "shell/KeyBar.hpp"
#include "shell/Taps.hpp"

namespace opamp {

namespace {

constexpr char kEnterTriangle = 7;  // boldFont: the small left triangle
constexpr const char* kCircledR = "\x0d";

std::string codeText(int code) { return std::string(1, static_cast<char>(code)); }

// A title without the arrows and blanks around it: ">>>> Komparator <<<<"
// gives "Komparator".
}  // namespace

// The result is a view into `text` and lives no longer than its characters. For ">> AB <<" the
// first kept index is 3 and the last 4, giving length 2; a text of arrows and blanks alone gives
// an empty view.
std::string_view bareTitle(std::string_view text) {
    const std::string_view arrows = "<> ";
    const std::size_t first = text.find_first_not_of(arrows);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(arrows) - first + 1);
}

void resetKeyHandlers(App& app) {
    for (int key : keys::kTrappable) {
        app.p.onKey(key, [] {});
    }
}

void pageStart(App& app, std::span<const int> trapKeys) {
    resetKeyHandlers(app);
    // An empty list means all trappable keys, not none. The old handlers are emptied first, so a
    // key switched on here cannot start an action of the page before.
    for (int key : trapKeys.empty() ? std::span<const int>(keys::kTrappable) : trapKeys) {
        app.p.keyOn(key);
    }
    app.p.colour(app.colours.mainInk, app.colours.paper);
    app.p.clearScreen();
}

void pageStart(App& app, std::initializer_list<int> trapKeys) {
    pageStart(app, std::span<const int>(trapKeys.begin(), trapKeys.size()));
}

void pageFrame(App& app) {
    const Colours& c = app.colours;
    Platform& p = app.p;
    p.box(0, 0, 639, 479, c.mainInk);
    p.line(0, 16, 639, 16, c.mainInk);
    p.line(1, 463, 638, 463, c.mainInk);
    // The fills stop one pixel short of the border and of the rules at y 16 and 463, so they can
    // follow the lines without erasing them.
    p.fillBox(1, 1, 638, 15, c.frameBar);
    p.fillBox(1, 464, 638, 478, c.paper);
    // The double rule between the text area and the schematic area.
    p.line(418, 16, 418, 463, c.mainInk);
    p.line(420, 16, 420, 463, c.mainInk);
}

void twoColumnFrame(App& app, int ruleX) {
    Platform& p = app.p;
    const int ink = app.colours.mainInk;
    p.box(0, 0, 639, 479, ink);
    p.line(1, 16, 638, 16, ink);
    p.line(1, 463, 638, 463, ink);
    p.line(ruleX, 17, ruleX, 463, ink);
    p.line(ruleX + 2, 17, ruleX + 2, 463, ink);
}

void titleText(App& app, int x, std::string_view title) {
    // The page's texts, the title first, are looked up in its context.
    const std::string codes = toCp437(title);
    // The context is the title before translation, so it stays the same in every language; the
    // observer below gets the translated one.
    app.p.setTextContext(std::string(bareTitle(codes)));
    app.drawText(0, x, app.colours.titleInk, fonts::titleFont, 1, title);
    app.p.observer().titleShown(bareTitle(cp437ToUtf8(app.p.translated(codes))));
}

void titleBar(App& app, int x, std::string_view title) {
    app.p.fillBox(1, 1, 638, 15, app.colours.headerBar);
    titleText(app, x, title);
}

void cornerTag(App& app, bool shortRule) {
    const int ink = app.colours.mainInk;
    app.drawText(kFooterTextY, kCornerTagX, ink, fonts::boldFont, 1, app.cornerTag);
    // The short rule at x 552 lies just outside the strip that a key bar clears by default, up to
    // x 551; the tall one at x 550 lies inside it.
    if (shortRule) {
        app.p.line(552, kFooterTop, 552, kFooterBottom, ink);
    } else {
        app.p.line(550, 463, 550, 479, ink);
    }
}

void sectionHeading(App& app, int x1, int y1, int x2, int textX, std::string_view text) {
    const int ink = app.colours.mainInk;
    app.p.box(x1, y1, x2, y1 + 17, ink);
    app.drawText(y1 + 3, textX, ink, fonts::boldFont, 1, text);
}

void footerChangeLabel(App& app) {
    app.drawText(kFooterTextY, kChangeLabelX, app.colours.keyInk, fonts::boldFont, 1, "Ändern:");
}

void footerMenuHint(App& app) {
    constexpr std::string_view kHint = "<┘=Menü";
    app.drawText(kFooterTextY, kMenuHintX, app.colours.keyInk, fonts::boldFont, 1, kHint);
    tapBox(app, rowsOf(kFooterTextY, textSpan(app, kMenuHintX, fonts::boldFont, 1, kHint)),
           keys::kEnter);
}

void footerSeparator(App& app, int x) {
    app.p.line(x, kFooterTop, x, kFooterBottom, app.colours.mainInk);
}

void footerMark(App& app) {
    // The key hints are gone: the page waits for any key, and a tap anywhere is one.
    app.p.clearHitAreas();
    tapAnywhere(app, keys::kEnter);
    // Wipes the short rule at x 552 as well, but ends left of the corner tag at x 555, which
    // stays.
    app.p.fillBox(1, kFooterTop, 553, kFooterBottom, app.colours.paper);
    std::string mark = "ein »lernspektra";
    mark += kCircledR;
    mark += "« -Programm";
    app.drawText(kFooterTextY, 222, app.colours.mainInk, fonts::boldFont, 1, mark);
}

void discardWaitingKeys(App& app) {
    while (!app.p.inkey().empty()) {
    }
}

void waitForKeyAndDiscard(App& app) {
    Platform& p = app.p;
    // A trapped key wakes the wait but never reaches the buffer.
    while (!p.keyWaiting()) p.waitForKeyPress();
    // Drops the key that ended the wait and any typed ahead, so the next page does not take them
    // as its own input.
    discardWaitingKeys(app);
}

void pageClose(App& app) {
    // Done before the wait, so that a trapped key pressed meanwhile runs no action of the closing
    // page.
    resetKeyHandlers(app);
    footerMark(app);
    waitForKeyAndDiscard(app);
    app.p.clearScreen();
}

// Keys are polled once per 0.4 s cycle, and the cycle is finished after a key is found. Each sign
// is erased by drawing it again in the paper colour, so nothing remains on return, provided the
// background is paper.
std::string blinkForKey(App& app, int y, int x, int questionInk, int invertedInk) {
    const int paper = app.colours.paper;
    std::string key;
    do {
        key = app.p.inkey();
        app.drawText(y, x, questionInk, fonts::boldFont, 0, "?");
        app.p.delay(0.2);
        app.drawText(y, x, paper, fonts::boldFont, 0, "?");
        app.drawText(y, x, invertedInk, fonts::boldFont, 0, "¿");
        app.p.delay(0.2);
        app.drawText(y, x, paper, fonts::boldFont, 0, "¿");
    } while (key.empty());
    return key;
}

// The line glyphs sit higher than the triangle: a call with y 363 and x 558 puts "─" at y 360, x
// 562 and "┘" at y 359, x 568. Callers therefore pass their text row plus 3.
void enterSymbol(App& app, int y, int x, int colour) {
    app.drawText(y, x, colour, fonts::boldFont, 0, codeText(kEnterTriangle));
    app.drawText(y - 3, x + 4, colour, fonts::boldFont, 0, "─");
    app.drawText(y - 4, x + 10, colour, fonts::boldFont, 0, "┘");
}

}  // namespace opamp
