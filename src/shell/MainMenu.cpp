// The main menu: every page returns here, and it redraws itself completely.
#include <span>
#include <string>

#include "platform/Numbers.hpp"
#include "shell/PageRoutines.hpp"
#include "shell/Pages.hpp"
#include "shell/Taps.hpp"

namespace opamp {

namespace {

// keyText is both the printed hint and the source of the key a tap sends. What that key opens is
// decided in dispatch, so a new entry must be provided for there too.
struct MenuLine {
    int y;
    const char* label;    // x 80, boldFont
    const char* keyText;  // x 460, boldFont
    int secondY;          // 0 when the entry has no second line
    const char* second;   // x 90, textFont
};

constexpr MenuLine kMenu[] = {
    {30, "*  Grundlagen des Operationsverstärkers", "=   g", 0, nullptr},
    {45, "*  Kennwerte des Operationsverstärkers", "=   w", 0, nullptr},
    {60, "*  Kennlinien des Operationsverstärkers", "=   k", 0, nullptr},
    {75, "*  Übersicht aller Schaltungen      ", "=   u", 0, nullptr},
    {90, "*  invertierender Komparator        ", "=   1", 0, nullptr},
    {105, "*  astabile Kippstufe               ", "=   2", 117,
     "  zeitsymmetrisch           mit variablem Tastverhältnis"},
    {132, "*  monostabile Kippstufe = Monoflop ", "=   3", 0, nullptr},
    {147, "*  bistabile Kippstufe = Basis-Flip-Flop", "=   4", 0, nullptr},
    {162, "*  Sinusoszillatoren               ", "=   5", 174,
     "  mit Wien-Brücke           mit Doppel-T-Glied"},
    {189, "*  aktive Filter 1.Ordnung         ", "=   6", 201,
     "  als Tiefpass              als Hochpass"},
    {225, "*  ENDE                            ", "=   0  oder RETURN <┘", 0, nullptr},
    {280, "*  Farbauswahl                     ", "=   f", 0, nullptr},
    {300, "*  allgemeine Hinweise             ", "=   F11", 0, nullptr},
    {320, "*  Hinweise zum Ausdrucken         ", "=   F12", 0, nullptr},
};

// The pages behind the menu keys: every entry of the menu has its page.
struct MenuTarget {
    char key;
    Page page;
};

// Keys 0 and Enter are absent because dispatch sends them to the exit confirmation itself, F11 and
// F12 because the handlers set in mainMenu serve them.
constexpr MenuTarget kTargets[] = {
    {'f', &colourSelection},
    {'u', &overviewPage},
    {'g', &basicsPage},
    {'w', &characteristicValuesPage},
    {'k', &transferCharacteristicsPage},
    {'1', &comparatorPage},
    {'2', &astableChoice},
    {'3', &monostablePage},
    {'4', &bistablePage},
    {'5', &oscillatorChoice},
    {'6', &filterChoice},
};

// Gives nullptr for a key not in kTargets. dispatch asks just for f, u, g, w, k and 1 to 6, which
// are all listed; dropping one from the table would make the menu return a null page.
Page targetOf(char key) {
    for (const MenuTarget& t : kTargets) {
        if (t.key == key) return t.page;
    }
    return nullptr;
}

// A tap on an entry's line, across the menu, its second line included,
// sends the entry's key.
void tapEntry(App& app, const MenuLine& m) {
    // Neighbouring boxes must not overlap. The entry at y 105 has its second line at 117 and so
    // covers rows 104 to 130; the next entry, at 132, starts at row 131.
    const int bottom = (m.second != nullptr ? m.secondY : m.y) + 13;
    tapBox(app, {1, m.y - 1, 638, bottom}, keyOfKeyText(m.keyText));
}

void drawMenu(App& app) {
    Platform& p = app.p;
    const Colours& c = app.colours;
    p.clearScreen();
    // blinkCycle passes no colours of its own, so its prompt appears in the pair set here.
    p.colour(c.mainInk, c.paper);
    app.X0 = 0.0F;
    app.Y0 = 0.0F;
    app.colourKey.clear();
    app.variantFlag = 0;

    p.fillBox(0, 0, 639, 16, c.headerBar);
    p.fillBox(0, 463, 639, 479, c.frameBar);
    titleText(app, 50, ">>>>      Anwendungsschaltungen mit Operationsverstärkern      <<<<");
    app.drawText(466, 220, c.mainInk, fonts::boldFont, 1, "ein »lernspektra  «- Programm");
    app.drawText(466, 328, c.mainInk, fonts::boldFont, 1, "\x0d");
    app.drawText(466, 555, c.mainInk, fonts::boldFont, 1, app.cornerTag);

    // The lines come after the bars because the fills above cover rows 0, 16, 463 and 479, where
    // these lines run.
    p.box(0, 0, 639, 479, c.mainInk);
    p.line(0, 16, 639, 16, c.mainInk);
    p.line(0, 341, 639, 341, c.mainInk);  // the lower panel, y 342-462, stays empty
    p.line(0, 463, 639, 463, c.mainInk);

    for (const MenuLine& m : kMenu) {
        app.drawText(m.y, 80, c.mainInk, fonts::boldFont, 1, m.label);
        app.drawText(m.y, 460, c.mainInk, fonts::boldFont, 1, m.keyText);
        if (m.second != nullptr) {
            app.drawText(m.secondY, 90, c.mainInk, fonts::textFont, 1, m.second);
        }
        tapEntry(app, m);
    }
}

// One 0.4 s cycle of the prompt at row 9, column 70, in the current foreground.
void blinkCycle(Platform& p) {
    p.delay(0.2);
    p.locate(9, 70);
    p.print("?");
    p.delay(0.2);
    p.locate(9, 70);
    p.print("¿");
}

char lowerAscii(char ch) {
    return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
}

Page dispatch(const std::string& menuKey) {
    if (menuKey.size() == 1) {
        const char letter = lowerAscii(menuKey[0]);
        for (char own : {'f', 'u', 'g', 'w', 'k'}) {
            if (letter == own) return targetOf(own);
        }
        if (menuKey == keys::kEnter) return &exitConfirmation;
    }
    // Whatever was not settled above, keys of several characters included, is judged by its
    // number; one that reads as 0 leads to the exit confirmation. For "3" the loop stops at n = 3
    // and asks for '3', which is monostablePage.
    const float menuNumber = numberOf(menuKey);
    if (menuNumber == 0.0F) return &exitConfirmation;
    for (int n = 1; n <= 6; ++n) {
        if (menuNumber == static_cast<float>(n)) return targetOf(static_cast<char>('0' + n));
    }
    return &colourSelection;  // 7, 8, 9
}

}  // namespace

Page mainMenu(App& app) {
    Platform& p = app.p;
    drawMenu(app);
    // Both notes consume the key that closes them, so it does not reach the loops below as a menu
    // choice.
    p.onKey(keys::F11, [&app] { generalNotes(app); });
    p.onKey(keys::F12, [&app] { printingNotes(app); });

    while (!p.keyWaiting()) blinkCycle(p);
    std::string menuKey;
    // inkey can come back empty, hence the loop. The key that ends it is still followed by one
    // full blink, so the chosen page comes 0.4 s later.
    do {
        menuKey = p.inkey();
        blinkCycle(p);
    } while (menuKey.empty());

    // The notes belong to the waiting menu; the page chosen starts without them.
    resetKeyHandlers(app);
    return dispatch(menuKey);
}

}  // namespace opamp
