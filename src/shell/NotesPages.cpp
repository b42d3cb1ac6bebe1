// The general notes (F11) and the printing notes (F12), drawn over the main
// menu's lower panel while the menu waits.
#include <span>

#include "shell/PageRoutines.hpp"
#include "shell/Pages.hpp"
#include "shell/Taps.hpp"
#include "shell/TextBlock.hpp"

namespace opamp {

namespace {

// A style called with x, y and text gives one TextBlock; x comes first here, unlike in drawText.
// The colour is a role, so the constant tables follow whichever scheme is in force.
constexpr TextStyle kGeneral{&Colours::mainInk, fonts::textFont, 1};
constexpr TextStyle kGeneralAccent{&Colours::accentInk, fonts::textFont, 1};
// smallFont with spacing 0 fits the longer printing lines. Its rows are 10 pixels apart, those of
// the general notes 11; in both the last row must start early enough to stay above the rule at y
// 463.
constexpr TextStyle kPrinting{&Colours::mainInk, fonts::smallFont, 0};
// Used for the commands at x 338. They share the rows 393, 403 and 413 with the text at x 5 and
// the remarks at x 433, so these three columns must move together.
constexpr TextStyle kPrintingVoltage{&Colours::voltageInk, fonts::smallFont, 0};
constexpr TextStyle kPrintingAccent{&Colours::accentInk, fonts::smallFont, 0};

// clang-format off
constexpr TextBlock kGeneralNotes[] = {
    kGeneral(5, 343, "* Das Programm stellt neun verschiedene Operationsverstärkerschaltungen gegenüber, gibt Dimensionierungs-"),
    kGeneral(5, 354, "  hinweise, berechnet die Bauelemente für ein Musterbeispiel und stellt die Ein- und Ausgangssignale dar."),
    kGeneral(5, 365, "  Sie können alle Variablen interaktiv verändern und deren Wirkung unmittelbar beobachten. Die Berechnungs-"),
    kGeneral(5, 376, "  abläufe sind ausführlich dargestellt. Sie können auch Ihre eigenen Daten eingeben und so die Schaltungen"),
    kGeneral(5, 387, "  für Ihre Bedürfnisse berechnen lassen. Die Schaltungen sind sehr komplex und erfordern einen großen"),
    kGeneral(5, 398, "  Programmieraufwand. Daher ist die Schaltung 5b noch nicht ganz vollständig."),
    // The program's name and version, its licence and where to find help.
    kGeneral(5, 419, "  Anwendungsschaltungen mit Operationsverstärkern, Version " OPAMP_VERSION),
    kGeneral(5, 430, "  Freie Software unter der MIT-Lizenz: Sie dürfen das Programm nutzen, kopieren, verändern und weitergeben."),
#ifdef OPAMP_BROWSER_EDITION
    // The browser edition carries the user guide inside its file.
    kGeneral(5, 441, "  Hilfe zur Bedienung und zu allen Tasten finden Sie über den Link 'Hilfe' unter dem Bild."),
#else
    kGeneral(5, 441, "  Hilfe zur Bedienung und zu allen Tasten finden Sie in der beiliegenden Datei docs/bedienung.md."),
#endif
    kGeneralAccent(5, 452, "  Das Programm wird ohne jede Gewährleistung bereitgestellt; Einzelheiten im Text der MIT-Lizenz."),
};
// clang-format on

// How to print with this program: the save key, the browser's buttons,
// worksheets from opamp-snap and the schemes made for printing.
// clang-format off
constexpr TextBlock kPrintingNotes[] = {
    kPrinting(5, 343, "Die Auflösung des Programms ist VGA (640*480 Pixel).  Ausdrucken einer Bildschirmseite: Das Programm speichert sie selbst."),
    kPrinting(5, 353, "Mit 'Strg+S' oder der 'Druck'-Taste kommt die Seite als Bild (PNG, 16 Farben, gedruckt 24 cm breit) in den Ordner 'Bilder'"),
    kPrinting(5, 363, "(ohne ihn in den persönlichen Ordner). Der Name nennt die Seite und die Uhrzeit; ein vorhandenes Bild wird nie überschrieben."),
    kPrinting(5, 373, "Die Titelleiste des Fensters meldet einige Sekunden lang, was gespeichert wurde. Im Browser gibt es dafür zwei Knöpfe:"),
    kPrinting(5, 383, "1.  'Bild speichern' lädt dasselbe Bild herunter, 'Drucken' druckt die Seite allein auf A4 quer, 24 cm breit."),
    kPrinting(5, 393, "2. Arbeitsblätter schreibt das Werkzeug opamp-snap,"),
    kPrinting(5, 403, "   das das Programm ohne Fenster mit den"),
    kPrinting(5, 413, "   Tasten eines Skripts bedient, z.B. mit"),
    kPrintingVoltage(338, 393, "=> --scheme s"),
    kPrintingVoltage(338, 403, "=> --keys 1"),
    kPrintingVoltage(338, 413, "=> --pdf blatt.pdf"),
    kPrintingAccent(433, 393, "<=  Druckfarben Schwarz auf Weiß"),
    kPrintingAccent(433, 403, "<=  Tasten wie im Programm: Komparator"),
    kPrintingAccent(433, 413, "<=  A4 quer, die Seite 24 cm breit"),
    kPrinting(5, 423, "3. Für den Druck gemacht sind die Farben 's' (Schwarz auf Weiß), 'w' (Weiß auf Schwarz), 'f' (Hintergrund schwarz) und"),
    kPrinting(5, 433, "   'c' (Hintergrund weiß); man wählt sie im Hauptmenü mit 'f'. Mit 'RETURN' gibt es die vollen Farben für den Bildschirm."),
    kPrinting(5, 443, "4. Ein <snap> im Skript nimmt die Seite als Bild auf: \"1 <snap> <enter> <enter> 3 <snap>\" gibt zwei Seiten."),
    kPrintingAccent(5, 453, "Achtung: Bilder und PDF drucken nur dann 24 cm breit, wenn das Druckprogramm die Originalgröße der Datei übernimmt."),
};
// clang-format on

void clearPanel(App& app) { app.p.fillBox(1, 342, 638, 462, app.colours.paper); }

// The lines, then the menu's rule at y 463 once more: the descenders of the
// last row reach it.
void drawLines(App& app, std::span<const TextBlock> lines) {
    // The texts are drawn in table order and only their set pixels are written, so the panel has
    // to be cleared beforehand.
    drawTexts(app, lines);
    app.p.line(0, 463, 639, 463, app.colours.mainInk);
}

// The prompt on the footer bar, one key (consumed), then the panel and the
// prompt cleared again.
void waitAndClear(App& app) {
    app.drawText(466, 5, app.colours.accentInk, fonts::boldFont, 0,
                 "-> Weiter mit beliebiger Taste !");
    {
        // Any key: a tap anywhere; the menu's lines count again afterwards.
        const TapLayer layer(app);
        tapAnywhere(app, keys::kEnter);
        while (app.p.inkey().empty()) {
        }
    }
    clearPanel(app);
    app.p.fillBox(1, 464, 200, 478, app.colours.frameBar);
}

}  // namespace

// Runs as the F11 handler while mainMenu waits, and holds the menu up until a key is pressed. The
// menu lines above the panel are not touched.
void generalNotes(App& app) {
    clearPanel(app);
    drawLines(app, kGeneralNotes);
    waitAndClear(app);
}

// The same course as generalNotes, for F12; only the table differs.
void printingNotes(App& app) {
    clearPanel(app);
    drawLines(app, kPrintingNotes);
    waitAndClear(app);
}

}  // namespace opamp
