// The skeleton every content page stands on. A page is its layout record,
// its texts, its own calculation and a few steps:
//
//   void somePage(App& app) {
//       startPage(app, kLayout);            // trapping, frame, title, schematic, headings
//       drawTexts(app, kDescription);       // TextBlock tables (shell/TextBlock.hpp)
//       drawKeyBar(app, kKeyBar);           // shell/KeyBar.hpp
//       PageState<SomeState> s(app);        // the values; handlers through s.onKey
//       s.onKey(keys::CursorUp, [](SomeState& v) { v.value = nextValue(v.value); });
//       redraw(app, *s);
//       runLiveLoop(app, {.redraw = [&] { redraw(app, *s); }});
//       pageClose(app);                     // footerMark, wait, discard, clear
//   }
//
// This header brings the whole skeleton: the page routines, text blocks,
// the key bar, the hit areas of taps and the a/b variant choice of the
// main menu. Schematics draw
// with the vocabulary of shell/SchematicKit.hpp (circuits/Symbols.hpp in
// the circuits); a page's rules are pure functions in a file of their own.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "shell/App.hpp"
#include "shell/KeyBar.hpp"
#include "shell/PageRoutines.hpp"
#include "shell/Taps.hpp"
#include "shell/TextBlock.hpp"
#include "shell/VariantChoice.hpp"

namespace opamp {

// A section heading: the box outline (x1, y1)-(x2, y1 + 17) and its text at
// (textX, y1 + 3), boldFont, mainInk, spacing 1.
struct SectionHeading {
    int x1, y1, x2, textX;
    std::string_view text;
};
void drawHeadings(App& app, std::span<const SectionHeading> headings);
inline void drawHeading(App& app, const SectionHeading& heading) {
    drawHeadings(app, {&heading, 1});
}
// The two headings every circuit page has in the same places: over the
// schematic, right of the double rule, and over the description.
inline constexpr SectionHeading kCircuitHeading{420, 16, 495, 427, "Schaltung"};
inline constexpr SectionHeading kDescriptionHeading{0, 16, 230, 5,
                                                    "Beschreibung und Funktionsweise"};

// The keys most circuit pages trap: F1-F6, F10 and the four cursor keys
// (those the page does not use keep the do-nothing handler of the page start).
inline constexpr int kCircuitTrapKeys[] = {
    keys::F1,  keys::F2,       keys::F3,         keys::F4,          keys::F5,        keys::F6,
    keys::F10, keys::CursorUp, keys::CursorLeft, keys::CursorRight, keys::CursorDown};

enum class PageFrameKind {
    circuit,    // pageFrame: the circuit pages' frame with the double rule at x 418/420
    twoColumn,  // the basics pages' frame with the double rule at ruleX / ruleX + 2
};

// Everything a page draws before its own content, in this order: page start
// (resetKeyHandlers, trapping, colours, clear screen), frame, title bar,
// the corner tag with its long rule when asked, the schematic at its origin
// and the section headings.
struct PageLayout {
    std::span<const int> trapKeys{};  // empty: all 16 trappable keys
    PageFrameKind frame = PageFrameKind::circuit;
    int ruleX = 418;  // twoColumn only
    int titleX = 40;
    std::string_view title{};           // with its ">>>>" and "<<<<"
    bool cornerTagFirst = false;        // the corner tag (long rule) right after the title
    float originX = 0, originY = 0;     // the drawing origin X0, Y0 for `schematic`
    void (*schematic)(App&) = nullptr;  // none when null; it may write over its labels too
    std::span<const SectionHeading> headings{};
};
void startPage(App& app, const PageLayout& layout);

// A page's state together with the scope of its key handlers. Handlers are
// installed through onKey and receive the state; the destructor gives every
// trappable key its do-nothing handler back before the state ends, so no
// handler outlives what it works on, in whatever order the page is written.
// A handler installed by other means (GapText::installHandlers) is safe when
// what it captures is itself the state of a PageState.
template <class State>
class PageState {
public:
    // Braces, so that a plain struct of values is built from its members
    // with every compiler (Clang before 16 has no aggregate parentheses).
    template <class... Args>
    explicit PageState(App& app, Args&&... args) : app_(app), state_{std::forward<Args>(args)...} {}
    PageState(const PageState&) = delete;
    PageState& operator=(const PageState&) = delete;
    ~PageState() { resetKeyHandlers(app_); }

    State& operator*() { return state_; }
    State* operator->() { return &state_; }

    // The handler of a trapped key (keys::F1 ... keys::F12, keys::CursorUp ...).
    void onKey(int key, std::function<void(State&)> handler) {
        app_.p.onKey(key, [this, h = std::move(handler)] { h(state_); });
    }

private:
    App& app_;
    State state_;
};

// What the live loop does with a plain key it has read (LiveLoop::plainKey).
enum class KeyAnswer { goOn, leave };

// The live loop of the interactive pages. Each pass:
//   1. eachPass (step sizes, a switch drawn again, handlers installed again);
//   2. wait for a key press (trapped keys run their handlers); with
//      waitWhenKeyWaiting false, only when no plain key is waiting already;
//   3. with plainKey set: poll one key and hand it over; KeyAnswer::leave
//      ends the loop here (Enter), without a redraw;
//   4. afterKey;
//   5. the follow-up: a pause of followUpPause seconds, then followUp;
//   6. redraw (erase, recompute, draw anew);
//   7. leave when a plain key is waiting.
// Every part may be left empty. With discardOnLeave the keys waiting are
// read and discarded when the loop ends; otherwise they stay for the page
// close, whose wait then returns at once.
// Write the fields in this order when using designated initializers.
struct LiveLoop {
    std::function<void()> eachPass{};
    bool waitWhenKeyWaiting = true;
    std::function<KeyAnswer(const std::string& key)> plainKey{};
    std::function<void()> afterKey{};
    double followUpPause = 0;
    std::function<void()> followUp{};
    std::function<void()> redraw{};
    bool discardOnLeave = true;
};
void runLiveLoop(App& app, const LiveLoop& loop);

}  // namespace opamp
