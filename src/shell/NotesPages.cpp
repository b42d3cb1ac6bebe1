// The general notes (F11) and the printing notes (F12), drawn over the main
// menu's lower panel while the menu waits.
#include <span>

#include "shell/PageRoutines.hpp"
#include "shell/Pages.hpp"
#include "shell/TextBlock.hpp"

namespace opamp {

namespace {

constexpr TextStyle kGeneral{&Colours::mainInk, fonts::textFont, 1};
constexpr TextStyle kGeneralAccent{&Colours::accentInk, fonts::textFont, 1};
constexpr TextStyle kPrinting{&Colours::mainInk, fonts::smallFont, 0};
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
    kGeneral(5, 441, "  Hilfe zur Bedienung und zu allen Tasten finden Sie in der beiliegenden Datei docs/bedienung.md."),
    kGeneralAccent(5, 452, "  Das Programm wird ohne jede Gewährleistung bereitgestellt; Einzelheiten im Text der MIT-Lizenz."),
};
// clang-format on

// clang-format off
constexpr TextBlock kPrintingNotes[] = {
    kPrinting(5, 343, "Die Auflösung der Programme ist VGA (640*480Pixel).  Ausdrucken einer Bildschirmseite: Bis Windows 98 mit der 'Druck'-Taste"),
    kPrinting(5, 353, "das Bild in den Zwischenspeicher ablegen. Bei Windows 2000 zuerst 'ALT+RETURN', dann 'ALT+Druck', um die Bildschirmseite"),
    kPrinting(5, 363, "in den Zwischenspeicher zu laden.   Dann mit Grafikprogramm über über Bearbeiten -> Einfügen aufrufen und bearbeiten."),
    kPrinting(5, 373, "Bei Windows XP ist der Bildschirmausdruck über das Programm pcxgrab.exe möglich, dazu:"),
    kPrinting(5, 383, "1.  pcxgrab.exe aus dem Internet downloaden."),
    kPrinting(5, 393, "2. Kleine Batch-Datei (3 Zeilen) mit Text-Editor (z.B. NOTEPAD.exe)"),
    kPrinting(5, 403, "   erstellen, z.B. hier velarix.bat benennen und speichern, dann"),
    kPrinting(5, 413, "   mit velarix.bat das Programm starten, dann"),
    kPrintingVoltage(338, 393, "=>  pcxgrab/I"),
    kPrintingVoltage(338, 403, "=>  velarix.exe"),
    kPrintingVoltage(338, 413, "=>  pcxgrab/R"),
    kPrintingAccent(433, 393, "<=  pcxgrab.exe wird gestartet "),
    kPrintingAccent(433, 403, "<=  lernspektra-Programm wird gestartet"),
    kPrintingAccent(433, 413, "<=  Ende: pcxgrab.exe wird geschlossen."),
    kPrinting(5, 423, "3. die gewünschten Seiten jeweils mit 'ALT' + 'G' abspeichern. Eine kleine Tonfolge bestätigt den Vorgang."),
    kPrinting(5, 433, "   Die gespeicherten Bildschirmseiten erscheinen mit GRAB_01.PCX - GRAB_02.PCX usw. im gleichen Verzeichnis."),
    kPrinting(5, 443, "4. PCX-files mit Grafikprogramm bearbeiten, in *.gif umwandeln o.a."),
    kPrintingAccent(5, 453, "Achtung: pcxgrab.exe + *.bat-Datei + lernspektra-Progr. müssen im gleichen Verzeichnis stehen."),
};
// clang-format on

void clearPanel(App& app) { app.p.fillBox(1, 342, 638, 462, app.colours.paper); }

// The lines, then the menu's rule at y 463 once more: the descenders of the
// last row reach it.
void drawLines(App& app, std::span<const TextBlock> lines) {
    drawTexts(app, lines);
    app.p.line(0, 463, 639, 463, app.colours.mainInk);
}

// The prompt on the footer bar, one key (consumed), then the panel and the
// prompt cleared again.
void waitAndClear(App& app) {
    app.drawText(466, 5, app.colours.accentInk, fonts::boldFont, 0,
                 "-> Weiter mit beliebiger Taste !");
    while (app.p.inkey().empty()) {
    }
    clearPanel(app);
    app.p.fillBox(1, 464, 200, 478, app.colours.frameBar);
}

}  // namespace

void generalNotes(App& app) {
    clearPanel(app);
    drawLines(app, kGeneralNotes);
    waitAndClear(app);
}

void printingNotes(App& app) {
    clearPanel(app);
    drawLines(app, kPrintingNotes);
    waitAndClear(app);
}

}  // namespace opamp
