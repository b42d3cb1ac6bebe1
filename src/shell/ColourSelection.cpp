// The colour selection over the main menu's lower panel.
#include <string>

#include "shell/ColourSchemes.hpp"
#include "shell/PageRoutines.hpp"
#include "shell/Pages.hpp"
#include "shell/Taps.hpp"

namespace opamp {

namespace {

struct Choice {
    int y;
    const char* text;     // x 30
    const char* keyText;  // x 470
};

// The rows are only text. The key named in keyText must match an entry of kSchemeKeys, which is in
// another order and is compared by key, not by position.
constexpr Choice kChoices[] = {
    {360, "* Farbdarstellung in vollen Farben                        ", "=  RETURN = "},
    {375, "* Druckfarben Schwarz auf Weiß -  einfarbig               ", "=  s "},
    {390, "* Druckfarben Weiß auf schwarz -  einfarbig               ", "=  w "},
    {405, "* Hintergrund schwarz, sonst farbig                       ", "=  f "},
    {420, "* Hintergrund weiß,    sonst farbig für Windows-Farbdruck ", "=  c "},
};

void drawChoices(App& app) {
    const Colours& c = app.colours;
    app.p.fillBox(1, 342, 638, 462, c.paper);
    // Over the menu the menu's lines count no more: a tap on a scheme's
    // line chooses it, a tap anywhere else is a key that chooses none.
    app.p.clearHitAreas();
    tapAnywhere(app, keys::kEscape);
    for (const Choice& ch : kChoices) {
        app.drawText(ch.y, 30, c.mainInk, fonts::boldFont, 1, ch.text);
        app.drawText(ch.y, 470, c.mainInk, fonts::boldFont, 1, ch.keyText);
        tapBox(app, {1, ch.y - 1, 638, ch.y + 13}, keyOfKeyText(ch.keyText));
    }
    enterSymbol(app, 363, 558, c.mainInk);
    app.p.line(0, 463, 639, 463, c.mainInk);
}

}  // namespace

void colourSelection(App& app) {
    drawChoices(app);
    const Colours& c = app.colours;
    app.colourKey = blinkForKey(app, 390, 560, c.warningInk, c.lightGreenInk);
    app.p.locate(27, 73);
    app.p.print(app.colourKey, false);
    chooseScheme(app, app.colourKey);
    app.p.fillBox(1, 342, 638, 462, app.colours.paper);
}

}  // namespace opamp
