/*
 * Fills the program's logical colours from one of five fixed schemes, picked by a typed key.
 * chooseScheme() looks the key up in a table, lets the scheme's function overwrite app.colours,
 * and tells the platform whether text ink may be adjusted for legibility. It does not itself set
 * the screen's background from the new paper value.
 */
#include "shell/ColourSchemes.hpp"

#include "shell/App.hpp"

namespace opamp {

// Attributes 1-15 are the standard palette; paper is the 6-bit background
// value (0 black, 7 light grey, 63 white), and 63 used as ink draws as 15.

// clang-format off
void fullColourScheme(Colours& c) {
    // The whole object is assigned, so nothing of an earlier scheme remains.
    c = Colours{.mainInk = 15, .paper = 7, .headerBar = 1, .frameBar = 1,
                .titleInk = 15, .keyInk = 14, .accentInk = 14, .voltageInk = 1,
                .warningInk = 4, .greenInk = 2, .magentaInk = 5, .brownInk = 6,
                .greyInk = 8, .lightBlueInk = 9, .lightGreenInk = 10, .gridInk = 8,
                .highlightFill = 14, .selectFill = 14, .numberBoxFill = 15};
}

void whiteOnBlackScheme(Colours& c) {
    // Both bars and the number boxes are 0 like the paper, so their fills do not stand out from
    // it.
    c = Colours{.mainInk = 15, .paper = 0, .headerBar = 0, .frameBar = 0,
                .titleInk = 15, .keyInk = 14, .accentInk = 15, .voltageInk = 15,
                .warningInk = 15, .greenInk = 15, .magentaInk = 15, .brownInk = 15,
                .greyInk = 15, .lightBlueInk = 15, .lightGreenInk = 15, .gridInk = 8,
                .highlightFill = 14, .selectFill = 6, .numberBoxFill = 0};
}

void blackOnWhiteScheme(Colours& c) {
    // The inks are 8 rather than 0 because pixels of attribute 0 show the background, here white,
    // and would vanish.
    c = Colours{.mainInk = 8, .paper = 63, .headerBar = 63, .frameBar = 63,
                .titleInk = 8, .keyInk = 6, .accentInk = 8, .voltageInk = 8,
                .warningInk = 8, .greenInk = 8, .magentaInk = 8, .brownInk = 8,
                .greyInk = 8, .lightBlueInk = 8, .lightGreenInk = 8, .gridInk = 8,
                .highlightFill = 14, .selectFill = 14, .numberBoxFill = 63};
}

void blackBackgroundScheme(Colours& c) {
    c = Colours{.mainInk = 15, .paper = 0, .headerBar = 9, .frameBar = 0,
                .titleInk = 15, .keyInk = 14, .accentInk = 12, .voltageInk = 9,
                .warningInk = 4, .greenInk = 2, .magentaInk = 5, .brownInk = 6,
                .greyInk = 15, .lightBlueInk = 9, .lightGreenInk = 10, .gridInk = 8,
                .highlightFill = 14, .selectFill = 14, .numberBoxFill = 0};
}

void whiteBackgroundScheme(Colours& c) {
    // titleInk 15 is as white as the paper, so it shows only on a coloured ground such as
    // headerBar 9. Both greens are 2 here.
    c = Colours{.mainInk = 8, .paper = 63, .headerBar = 9, .frameBar = 63,
                .titleInk = 15, .keyInk = 6, .accentInk = 6, .voltageInk = 1,
                .warningInk = 4, .greenInk = 2, .magentaInk = 5, .brownInk = 6,
                .greyInk = 8, .lightBlueInk = 9, .lightGreenInk = 2, .gridInk = 8,
                .highlightFill = 14, .selectFill = 14, .numberBoxFill = 63};
}
// clang-format on

namespace {

struct SchemeKey {
    std::string_view key;
    void (*scheme)(Colours&);
    bool legibleText = true;
};

// Keys match exactly, so "S" finds nothing. Only "c" turns legible text off; the other entries
// take the default, true.
const SchemeKey kSchemeKeys[] = {
    {"\r", &fullColourScheme},     {"s", &blackOnWhiteScheme},           {"w", &whiteOnBlackScheme},
    {"f", &blackBackgroundScheme}, {"c", &whiteBackgroundScheme, false},
};

}  // namespace

// An unknown key returns false and leaves both the colours and the legibility setting as they
// were.
bool chooseScheme(App& app, std::string_view key) {
    for (const SchemeKey& s : kSchemeKeys) {
        if (key == s.key) {
            s.scheme(app.colours);
            app.p.setLegibleText(s.legibleText);
            return true;
        }
    }
    return false;
}

}  // namespace opamp
