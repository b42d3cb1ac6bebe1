// The exit confirmation over the main menu's lower panel, with its chimes.
#include <cmath>
#include <string>

#include "shell/PageRoutines.hpp"
#include "shell/Pages.hpp"

namespace opamp {

namespace {

// A note of the table in whole hertz (halves to even, as the classic
// conversion does: C6 1046.5 sounds as 1046).
int wholeHertz(float hertz) { return static_cast<int>(std::nearbyint(hertz)); }

}  // namespace

void exitConfirmation(App& app) {
    Platform& p = app.p;
    const NoteTable& n = app.notes;
    // The opening chime sounds in the background while the question is drawn.
    p.tone(wholeHertz(n.f5), 3);
    p.tone(wholeHertz(n.a4), 3);
    p.tone(wholeHertz(n.c6), 5);

    const int ink = app.colours.warningInk;
    app.drawText(440, 50, ink, fonts::boldFont, 1,
                 "=>    Wollen Sie das Programm wirklich verlassen  j oder      / n  ? ");
    enterSymbol(app, 443, 425, ink);

    std::string key = blinkForKey(app, 440, 560, ink, ink);
    if (key == keys::kEnter) key = "j";

    if (key == "j" || key == "J") {
        // The opening chime backwards; the end waits until it has sounded.
        p.tone(wholeHertz(n.c6), 3);
        p.tone(wholeHertz(n.a4), 3);
        p.tone(wholeHertz(n.f5), 5);
        p.endProgram();
    }
    if (key == "n" || key == "N") return;  // back to the main menu
    p.endProgram();
}

}  // namespace opamp
