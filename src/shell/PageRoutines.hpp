// What every content page shares: how it starts, the circuit pages' frame,
// the footer with its key hints and key caps, section headings, and how it
// closes and hands control back to the main menu.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "shell/App.hpp"

namespace opamp {

// Every trappable key (1-14, 30, 31) gets a handler that does nothing.
void resetKeyHandlers(App& app);

// How every content page starts: resetKeyHandlers, trapping on for
// `trapKeys` (all 16 when empty), foreground mainInk on background paper,
// the screen cleared.
void pageStart(App& app, std::initializer_list<int> trapKeys = {});
void pageStart(App& app, std::span<const int> trapKeys);

// The frame of the circuit pages, with the double rule at x 418/420.
void pageFrame(App& app);

// The frame of the basics pages: the outline, the rules under the title
// bar and over the footer, and the double rule between the two columns at
// ruleX and ruleX + 2.
void twoColumnFrame(App& app, int ruleX);

// The title (with its ">>>>" and "<<<<") at y 0, x, titleFont, titleInk,
// spacing 1, and reported to the platform's observer without its arrows.
void titleText(App& app, int x, std::string_view title);

// Title bar: filled box (1,1)-(638,15) in headerBar, then the titleText.
void titleBar(App& app, int x, std::string_view title);
// A title without the arrows and blanks around it (">>>>  Komparator  <<<<"
// gives "Komparator"): what the title bar reports, and the context in which
// the page's texts are looked up in the catalogue.
std::string_view bareTitle(std::string_view title);

// The corner tag at (555, 466) in mainInk, boldFont, spacing 1, with the
// separator line (550,463)-(550,479), or (552,464)-(552,478) when `shortRule`.
void cornerTag(App& app, bool shortRule = false);

// A section heading: the box outline (x1,y1)-(x2,y1+17) in mainInk and the
// text in boldFont, mainInk, spacing 1 at (textX, y1 + 3).
void sectionHeading(App& app, int x1, int y1, int x2, int textX, std::string_view text);

// Footer key hints, all boldFont spacing 1 at y 466: "Ändern:" at x 4 in
// keyInk, and "<┘=Menü" at x 492 in keyInk.
void footerChangeLabel(App& app);
void footerMenuHint(App& app);
// A short vertical separator in the footer strip (x,464)-(x,478) in mainInk.
void footerSeparator(App& app, int x);

// footerMark: the key hints give way to the maker mark; the corner tag stays.
void footerMark(App& app);

// Reads and discards every key waiting in the buffer.
void discardWaitingKeys(App& app);

// Waits until an untrapped key is in the buffer (trapped keys run their
// handlers meanwhile and wake the wait), then reads and discards every
// waiting key.
void waitForKeyAndDiscard(App& app);

// Page close: the trapped keys lose their handlers (the key bar is gone, so
// they do nothing while the page closes), footerMark, waitForKeyAndDiscard,
// clear the screen. The caller then returns to the main menu.
void pageClose(App& app);

// A page's handlers capture the page's state; this scope gives every
// trappable key its do-nothing handler back when the page ends (or is
// unwound), so none of them outlives what it refers to. Pages hold their
// state in a PageState (shell/PageSkeleton.hpp), which owns such a scope
// together with the state, so that the order cannot go wrong.
struct PageHandlerScope {
    explicit PageHandlerScope(App& a) : app(a) {}
    PageHandlerScope(const PageHandlerScope&) = delete;
    PageHandlerScope& operator=(const PageHandlerScope&) = delete;
    ~PageHandlerScope() { resetKeyHandlers(app); }
    App& app;
};

// The blinking prompt of the choice screens, until a key is read: poll, "?"
// in `questionInk`, 0.2 s, "?" erased in paper, "¿" in `invertedInk`, 0.2 s,
// "¿" erased; boldFont, spacing 0, at (x, y). Returns the key.
std::string blinkForKey(App& app, int y, int x, int questionInk, int invertedInk);

// The Enter symbol composed of boldFont code 7, "─" and "┘" with its left
// end (code 7) at (y, x): "─" at (y-3, x+4), "┘" at (y-4, x+10).
void enterSymbol(App& app, int y, int x, int colour);

}  // namespace opamp
