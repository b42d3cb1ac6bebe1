// The footer key bar of a page, declared as a list of items and drawn by
// one routine:
//
//   constexpr KeyBarItem kBar[] = {
//       barLabel(123, "Uein<>="), arrowCap(176, Arrow::down), arrowCap(191, Arrow::up),
//       barSeparator(205),
//       barLabel(210, "Uref<>="), barKeys(260, "F3/F4"),
//   };
//   drawKeyBar(app, kBar);
//
// drawKeyBar clears the strip, writes "Ändern:" at the left (unless the
// bar starts with its first quantity there), the page's items in their
// order, then the separator at x 489, "<┘=Menü" and the corner tag with
// its short rule. Every item sits on the footer row
// (y 466); a key cap's glyph 2 pixels lower.
#pragma once

#include <span>
#include <string_view>

#include "platform/TextKit.hpp"
#include "shell/App.hpp"
#include "shell/Colours.hpp"

namespace opamp {

// The footer strip and its fixed places.
inline constexpr int kFooterTop = 464;  // first row below the rule at y 463
inline constexpr int kFooterBottom = 478;
inline constexpr int kFooterTextY = 466;       // the row of every footer text and key cap
inline constexpr int kFooterClearRight = 551;  // the key bar's strip ends left of the corner tag
inline constexpr int kChangeLabelX = 4;        // "Ändern:"
inline constexpr int kMenuSeparatorX = 489;
inline constexpr int kMenuHintX = 492;  // "<┘=Menü"
inline constexpr int kCornerTagX = 555;
// boldFont's empty 11 x 11 square that frames a key's glyph.
inline constexpr char kKeyCapCode = 18;

// The arrows of boldFont that cursor-key caps show.
enum class Arrow : char { up = 21, down = 22, right = 23, left = 24 };

struct KeyBarItem {
    enum class Kind { text, cap, separator };
    Kind kind = Kind::text;
    int x = 0;                       // text: its x; cap: the x of its frame; separator: its x
    Ink colour = &Colours::mainInk;  // text: its colour; cap: the colour of frame and glyph
    std::string_view text{};         // text: the text; cap: the glyph
    // Key caps only: the glyph's font, x and spacing, the frame's spacing,
    // whether the frame is drawn in mainInk and filled with selectFill
    // before the glyph, and whether the glyph is drawn before the frame.
    int glyphFont = fonts::boldFont;
    int glyphX = 0;
    int glyphSpacing = 0;
    int capSpacing = 0;
    bool selected = false;
    bool glyphFirst = false;
};

// A quantity's name in mainInk.
constexpr KeyBarItem barLabel(int x, std::string_view text) {
    return {.kind = KeyBarItem::Kind::text, .x = x, .colour = &Colours::mainInk, .text = text};
}
// Key names ("F3/F4", "F10", "1= ") in keyInk.
constexpr KeyBarItem barKeys(int x, std::string_view text) {
    return {.kind = KeyBarItem::Kind::text, .x = x, .colour = &Colours::keyInk, .text = text};
}
// A short vertical rule (x, 464)-(x, 478) in mainInk.
constexpr KeyBarItem barSeparator(int x) { return {.kind = KeyBarItem::Kind::separator, .x = x}; }

namespace detail {
// The one-character text of a glyph code (static storage for the views).
inline constexpr char kArrowGlyphs[] = {21, 0, 22, 0, 23, 0, 24, 0};
constexpr std::string_view arrowGlyph(Arrow a) {
    return {&kArrowGlyphs[2 * (static_cast<int>(a) - 21)], 1};
}
// clang-format off
inline constexpr char kDigitGlyphs[] = "0\0" "1\0" "2\0" "3\0" "4\0" "5\0" "6\0" "7\0" "8\0" "9";
// clang-format on
constexpr std::string_view digitGlyph(char digit) { return {&kDigitGlyphs[2 * (digit - '0')], 1}; }
}  // namespace detail

// A cursor-key cap in keyInk: frame at x, arrow at x + 2.
constexpr KeyBarItem arrowCap(int x, Arrow arrow) {
    return {.kind = KeyBarItem::Kind::cap,
            .x = x,
            .colour = &Colours::keyInk,
            .text = detail::arrowGlyph(arrow),
            .glyphX = x + 2};
}
// The same cap drawn arrow first, frame and arrow with spacing 1 (the
// arrow's x is given).
constexpr KeyBarItem arrowFirstCap(int arrowX, Arrow arrow) {
    return {.kind = KeyBarItem::Kind::cap,
            .x = arrowX - 2,
            .colour = &Colours::keyInk,
            .text = detail::arrowGlyph(arrow),
            .glyphX = arrowX,
            .glyphSpacing = 1,
            .capSpacing = 1,
            .glyphFirst = true};
}
// A digit cap in keyInk: frame at x, the smallFont digit at digitX.
constexpr KeyBarItem digitCap(int x, int digitX, char digit) {
    return {.kind = KeyBarItem::Kind::cap,
            .x = x,
            .colour = &Colours::keyInk,
            .text = detail::digitGlyph(digit),
            .glyphFont = fonts::smallFont,
            .glyphX = digitX,
            .glyphSpacing = 1};
}
// The cap of the current choice: frame in mainInk filled with selectFill,
// then the digit in `digitInk`.
constexpr KeyBarItem selectedDigitCap(int x, int digitX, char digit, Ink digitInk,
                                      int capSpacing = 0) {
    return {.kind = KeyBarItem::Kind::cap,
            .x = x,
            .colour = digitInk,
            .text = detail::digitGlyph(digit),
            .glyphFont = fonts::smallFont,
            .glyphX = digitX,
            .capSpacing = capSpacing,
            .selected = true};
}

// Draws one item; a cap at row y (its glyph at y + 2).
void drawKeyBarItem(App& app, const KeyBarItem& item, int y = kFooterTextY);

// The key bar's strip (1, 465)-(551, 478) is filled with paper first; a
// page whose strip starts a row higher (kFooterTop) or reaches under the
// corner tag says so, and so does a bar whose first quantity stands at
// x 4 in place of "Ändern:".
inline constexpr int kKeyBarClearTop = kFooterTop + 1;
struct KeyBar {
    int clearTop = kKeyBarClearTop;
    std::span<const KeyBarItem> items{};
    int clearRight = kFooterClearRight;
    bool changeLabel = true;  // "Ändern:" at x 4
};

void drawKeyBar(App& app, const KeyBar& bar);
inline void drawKeyBar(App& app, std::span<const KeyBarItem> items) {
    drawKeyBar(app, KeyBar{kKeyBarClearTop, items});
}

}  // namespace opamp
