// The exit confirmation over the main menu's lower panel, with its chimes.
#include <cmath>
#include <string>
#include <string_view>

#include "shell/PageRoutines.hpp"
#include "shell/Pages.hpp"
#include "shell/Taps.hpp"

namespace opamp {

namespace {

// A note of the table in whole hertz (halves to even, as the classic
// conversion does: C6 1046.5 sounds as 1046).
int wholeHertz(float hertz) { return static_cast<int>(std::nearbyint(hertz)); }

constexpr std::string_view kQuestion =
    "=>    Wollen Sie das Programm wirklich verlassen  j oder      / n  ? ";
constexpr int kQuestionX = 50;
constexpr int kQuestionY = 440;
constexpr int kEnterSymbolX = 425;

// Only "j", the Enter symbol and "n" are tapped: any other key would end
// the program at once, so a tap elsewhere does nothing. The menu's lines
// stay visible but count no more.
void tapAnswers(App& app) {
    app.p.clearHitAreas();
    // The letter standing alone between blanks.
    const auto answer = [&](std::string_view blanked) {
        const Columns c = textSpan(app, kQuestionX, fonts::boldFont, 1, kQuestion,
                                   kQuestion.find(blanked) + 1, 1);
        tapBox(app, {c.first - 5, kQuestionY - 4, c.last + 5, kQuestionY + 15},
               std::string(blanked.substr(1, 1)));
    };
    answer(" j ");
    answer(" n ");
    tapBox(app, {kEnterSymbolX - 3, kQuestionY - 4, kEnterSymbolX + 20, kQuestionY + 15},
           keys::kEnter);
}

}  // namespace

void exitConfirmation(App& app) {
    Platform& p = app.p;
    const NoteTable& n = app.notes;
    // The opening chime sounds in the background while the question is drawn.
    p.tone(wholeHertz(n.f5), 3);
    p.tone(wholeHertz(n.a4), 3);
    p.tone(wholeHertz(n.c6), 5);

    const int ink = app.colours.warningInk;
    app.drawText(kQuestionY, kQuestionX, ink, fonts::boldFont, 1, kQuestion);
    enterSymbol(app, kQuestionY + 3, kEnterSymbolX, ink);
    tapAnswers(app);

    std::string key = blinkForKey(app, 440, 560, ink, ink);
    if (key == keys::kEnter) key = "j";

    // The English question asks for "y"; "j" answers yes there too.
    const bool english = p.language() == Language::english;
    if (key == "j" || key == "J" || (english && (key == "y" || key == "Y"))) {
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
