// The a/b choice that main-menu keys "2", "5" and "6" open over the menu,
// and the overview's way of opening the same pages by the variant flag.
//
//   void oscillatorChoice(App& app) {
//       runVariantChoice(app, kOscillatorChoice, &wienPage, &twinTPage);
//   }
//   // the overview's entry 5:
//   runVariant(app, &wienPage, &twinTPage);
#pragma once

#include "platform/TextKit.hpp"
#include "shell/App.hpp"
#include "shell/Pages.hpp"

namespace opamp {

// How a choice ends after its page returned, or after a key that chose none.
enum class ChoiceClose {
    waitAndClear,  // wait for a key, discard the waiting keys, clear the screen
    pageClose,     // footerMark first, then the same (the page close)
};

// Where a choice writes over its menu entry's second line.
struct VariantChoiceLayout {
    int y;   // the row of "= a", "= b" and the "?"
    int aX;  // "= a", in accentInk, `font`, spacing 1
    int bX;  // "= b"
    int font;
    int promptX;        // the "?" blinking in boldFont, spacing 1
    bool accentColour;  // the current colour becomes accentInk before the wait
    ChoiceClose close;
};

inline constexpr VariantChoiceLayout kAstableChoice{
    117, 190, 390, fonts::textFont, 429, false, ChoiceClose::waitAndClear};
inline constexpr VariantChoiceLayout kOscillatorChoice{
    174, 200, 350, fonts::textFont, 429, true, ChoiceClose::pageClose};
inline constexpr VariantChoiceLayout kFilterChoice{
    201, 170, 300, fonts::textFont, 429, true, ChoiceClose::pageClose};

// Writes "= a" and "= b", blinks the "?" (accentInk 0.2 s, paper 0.2 s, a key
// polled before each cycle) until a key was read, then: Enter returns at
// once (the main menu follows); "a" runs `first`, "b" `second` (lower case
// only), each after resetKeyHandlers; any other key, and the return of
// either page, end with the layout's close.
void runVariantChoice(App& app, const VariantChoiceLayout& layout, Page first, Page second);

// The overview's form: resetKeyHandlers, `first` with variant flag 0 and
// `second` otherwise, then `close` (the astables close as their choice
// does: runVariant(app, a, b, kAstableChoice.close)).
void runVariant(App& app, Page first, Page second, ChoiceClose close = ChoiceClose::pageClose);

}  // namespace opamp
