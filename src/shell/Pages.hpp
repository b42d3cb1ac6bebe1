// Every page the main menu can open. A page runs to its end and returns; the
// loop then continues at the main menu, which redraws everything.
#pragma once

#include "shell/App.hpp"

namespace opamp {

using Page = void (*)(App&);

// Shell
Page mainMenu(App& app);  // draws the menu, waits, returns the chosen page
void colourSelection(App& app);
void exitConfirmation(App& app);
void generalNotes(App& app);   // F11 in the main menu, over its lower panel
void printingNotes(App& app);  // F12

// Op-amp basics
void basicsPage(App& app);                   // "g"
void characteristicValuesPage(App& app);     // "w"
void transferCharacteristicsPage(App& app);  // "k"

// Circuits
void comparatorPage(App& app);  // "1"
void bistablePage(App& app);    // "4"
// "2": the a/b choice of the astable variants over the menu. The astable
// pages end with the footer mark; their caller waits for one more key.
void astableChoice(App& app);
void symmetricAstablePage(App& app);
void variableDutyAstablePage(App& app);
void monostablePage(App& app);    // "3"
void oscillatorChoice(App& app);  // "5": the Wien-bridge page ("a") or the twin-T page ("b")
void overviewPage(App& app);      // "u"
void filterChoice(App& app);      // "6": low-pass "a", high-pass "b"
void lowPassPage(App& app);       // the filter pages end with the footer mark;
void highPassPage(App& app);      // their caller closes them
void wienPage(App& app);
void twinTPage(App& app);

}  // namespace opamp
