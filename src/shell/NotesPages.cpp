// The general notes (F11) and the printing notes (F12), drawn over the main
// menu's lower panel while the menu waits.
#include <span>

#include "shell/PageRoutines.hpp"
#include "shell/Pages.hpp"

namespace opamp {

namespace {

enum class Ink { main, voltage, accent };

struct NoteLine {
    int y;
    int x;
    Ink ink;
    const char* text;
};

constexpr NoteLine kGeneralNotes[] = {
    {343, 5, Ink::main, "* Das Programm stellt neun verschiedene Operationsverstärkerschaltungen gegenüber, gibt Dimensionierungs-"},
    {354, 5, Ink::main, "  hinweise, berechnet die Bauelemente für ein Musterbeispiel und stellt die Ein- und Ausgangssignale dar."},
    {365, 5, Ink::main, "  Sie können alle Variablen interaktiv verändern und deren Wirkung unmittelbar beobachten. Die Berechnungs-"},
    {376, 5, Ink::main, "  abläufe sind ausführlich dargestellt. Sie können auch Ihre eigenen Daten eingeben und so die Schaltungen"},
    {387, 5, Ink::main, "  für Ihre Bedürfnisse berechnen lassen. Die Schaltungen sind sehr komplex und erfordern einen großen"},
    {398, 5, Ink::main, "  Programmieraufwand. Daher sind die Schaltungen 5b, 6a und 6b noch nicht ganz vollständig."},
    // The program's name and version, its licence and where to find help.
    {419, 5, Ink::main, "  Anwendungsschaltungen mit Operationsverstärkern, Version " OPAMP_VERSION},
    {430, 5, Ink::main, "  Freie Software unter der MIT-Lizenz: Sie dürfen das Programm nutzen, kopieren, verändern und weitergeben."},
    {441, 5, Ink::main, "  Hilfe zur Bedienung und zu allen Tasten finden Sie in der beiliegenden Datei docs/bedienung.md."},
    {452, 5, Ink::accent, "  Das Programm wird ohne jede Gewährleistung bereitgestellt; Einzelheiten im Text der MIT-Lizenz."},
};

constexpr NoteLine kPrintingNotes[] = {
    {343, 5, Ink::main, "Die Auflösung der Programme ist VGA (640*480Pixel).  Ausdrucken einer Bildschirmseite: Bis Windows 98 mit der 'Druck'-Taste"},
    {353, 5, Ink::main, "das Bild in den Zwischenspeicher ablegen. Bei Windows 2000 zuerst 'ALT+RETURN', dann 'ALT+Druck', um die Bildschirmseite"},
    {363, 5, Ink::main, "in den Zwischenspeicher zu laden.   Dann mit Grafikprogramm über über Bearbeiten -> Einfügen aufrufen und bearbeiten."},
    {373, 5, Ink::main, "Bei Windows XP ist der Bildschirmausdruck über das Programm pcxgrab.exe möglich, dazu:"},
    {383, 5, Ink::main, "1.  pcxgrab.exe aus dem Internet downloaden."},
    {393, 5, Ink::main, "2. Kleine Batch-Datei (3 Zeilen) mit Text-Editor (z.B. NOTEPAD.exe)"},
    {403, 5, Ink::main, "   erstellen, z.B. hier velarix.bat benennen und speichern, dann"},
    {413, 5, Ink::main, "   mit velarix.bat das Programm starten, dann"},
    {393, 338, Ink::voltage, "=>  pcxgrab/I"},
    {403, 338, Ink::voltage, "=>  velarix.exe"},
    {413, 338, Ink::voltage, "=>  pcxgrab/R"},
    {393, 433, Ink::accent, "<=  pcxgrab.exe wird gestartet "},
    {403, 433, Ink::accent, "<=  lernspektra-Programm wird gestartet"},
    {413, 433, Ink::accent, "<=  Ende: pcxgrab.exe wird geschlossen."},
    {423, 5, Ink::main, "3. die gewünschten Seiten jeweils mit 'ALT' + 'G' abspeichern. Eine kleine Tonfolge bestätigt den Vorgang."},
    {433, 5, Ink::main, "   Die gespeicherten Bildschirmseiten erscheinen mit GRAB_01.PCX - GRAB_02.PCX usw. im gleichen Verzeichnis."},
    {443, 5, Ink::main, "4. PCX-files mit Grafikprogramm bearbeiten, in *.gif umwandeln o.a."},
    {453, 5, Ink::accent, "Achtung: pcxgrab.exe + *.bat-Datei + lernspektra-Progr. müssen im gleichen Verzeichnis stehen."},
};

int inkOf(const App& app, Ink ink) {
    switch (ink) {
        case Ink::voltage: return app.colours.voltageInk;
        case Ink::accent: return app.colours.accentInk;
        case Ink::main: break;
    }
    return app.colours.mainInk;
}

void clearPanel(App& app) { app.p.fillBox(1, 342, 638, 462, app.colours.paper); }

// The lines, then the menu's rule at y 463 once more: the descenders of the
// last row reach it.
void drawLines(App& app, std::span<const NoteLine> lines, int font, int spacing) {
    for (const NoteLine& l : lines) {
        app.drawText(l.y, l.x, inkOf(app, l.ink), font, spacing, l.text);
    }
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
    drawLines(app, kGeneralNotes, fonts::textFont, 1);
    waitAndClear(app);
}

void printingNotes(App& app) {
    clearPanel(app);
    drawLines(app, kPrintingNotes, fonts::smallFont, 0);
    waitAndClear(app);
}

}  // namespace opamp
