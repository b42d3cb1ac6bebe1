// The twin-T sine oscillator: schematic, the sub-circuits and the
// oscillation condition (the twin-T network passes about 1/83 at fo), the
// dimensioning rule R1 = R2 = R, C1 = C2 = C, R3 = R/2, C3 = 2·C and the
// worked frequency. Its Bode diagram and oscillogram show their frames and
// scales only: the page is not complete yet and says so.
#include "circuits/OscillatorPages.hpp"
#include "circuits/Schematics.hpp"
#include "circuits/Symbols.hpp"
#include "circuits/TwinTExample.hpp"
#include "shell/Pages.hpp"

namespace opamp {

namespace {

using machinery::OscillatorValues;

using namespace circuits::styles;

// The page's values over the schematic, at offsets from its origin.
constexpr TextBlock kSchematicValues[] = {
    kText(93, 176, "22k"),   kText(137, 70, "100k"),  kText(167, 70, "250k"),
    kText(162, 146, "820k"), kText(164, 183, "100k"), kAccentText(16, 74, "Doppel-T-Glied"),
};

void schematic(App& app) {
    circuits::twinTSchematic(app);
    circuits::schematicSupplyValues(app, 134);
    circuits::labelsAt(app, kSchematicValues);
}

constexpr PageLayout kLayout{
    .trapKeys = kCircuitTrapKeys,  // F5 and F6 (twin-T: F1-F4 too) do nothing
    .title = ">>>>           Sinusoszillator als Doppel - T - Oszillator         <<<<",
    .cornerTagFirst = true,
    .originX = 419,
    .originY = 5,
    .schematic = &schematic,
    .headings = circuits::kOscillatorHeadings,
};

// The page's own lines of the description (the others are shared).
// clang-format off
constexpr TextBlock kOwnDescription[] = {
    kText(4, 35, "Zur Erzeuung einer Sinusspannung braucht ein Oszillator folgende Teilschaltungen:"),
    kText(4, 47, "1. frequenzbestimmende Baugruppe = Doppel-T-Glied"),
    kText(4, 59, "2. phasengleiche Rückkopplung = Mitkopplung = Rückkopplung über R7/R8 auf EP"),
    kText(4, 95, "    = Gegenkopplungszweig von A über R6 - R5 - D1/D2 nach EN"),
    kText(4, 131, "Doppel-T-Glied frequenzabhängig und bei der Frequenz fo  ca. 1/83 .    Tiefere und höh-"),
    kText(4, 143, "ere Frequenzen werden mehr gegengekoppelt. Die minimal gegengekoppelte Frequenz"),
    kText(4, 167, "eine Verstärkung v = Ua/Ue ca. 83     , damit die Schwingungsbedingung erfüllt ist."),
};
// Inside the formula box, drawn before it is filled.
constexpr TextBlock kBoxMark = kGrey(145, 278, "1)");
// Footnote marks and the note beside line 2.
constexpr TextBlock kDescriptionNotes[] = {
    kAccent(260, 49, "<= siehe Programm 'varnelo.exe'"),
    kAccent(330, 133, "1)"),
    kAccent(175, 169, "1)"),
    kBoxMark,
};
// clang-format on

// clang-format off
constexpr TextBlock kRule[] = {
    kGrey(159, 273, "für"),     kGrey(159, 283, "und"),    kGrey(182, 273, "R1=R2=R"),
    kGrey(182, 283, "C1=C2=C"), kGrey(229, 278, "und"),    kGrey(254, 273, "R3=R/2"),
    kGrey(254, 283, "C3=2∙C"),  kGrey(298, 278, "ist:"),
    kVolts1(372, 272, "1"),     kVolts1(322, 278, "fo ="), kVolts1(352, 284, "2∙π∙R∙C"),
};
// clang-format on
// clang-format off
constexpr TextBlock kDimensioning[] = {
    kText(3, 273, "Vorgegeben müssen nur die"),
    kText(4, 285, "Bauelemente R1 und C1 sein."),
    kText(4, 297, "R2, C2, R3, C3 errechnen sich."),
    kText(4, 309, "Daraus errechnet man die Oszillatorfrequenz fo am Ausgang des Doppel-T-Gliedes."),
    kText(4, 321, "Das Verhältnis Ua/Ue bestimmt die Verstärkung, die mit R6 eingstellt werden muss."),
    kText(19, 334, "geg.:"),
    kText(19, 362, "ges.:  fo"),
    kText(3, 376, "Lösung:"),
};
// clang-format on
// The dialog's questions stand over this label and the C3 field: the page
// clears that part of their row for the dialog and writes the label again
// after it (the next cycle fills the field).
constexpr TextBlock kC3Label = kSmall(242, 351, "C3 =");
// clang-format off
constexpr TextBlock kSolution[] = {
    kSmall(47, 337, "R1 ="),  kSmall(107, 337, "C1 ="), kSmall(172, 337, "R2 ="),
    kSmall(242, 337, "C2 ="), kSmall(326, 337, "UB ="), kSmall(172, 351, "R3 ="),
    kC3Label,
    kSmall1(100, 377, "1"),   kSmall1(47, 383, "fo ="), kSmall1(77, 389, "2∙π∙R∙C"),
};
// clang-format on

void drawFixedTexts(App& app) {
    const Colours& c = app.colours;
    circuits::drawDescription(app, kOwnDescription);
    drawTexts(app, kDescriptionNotes);
    app.p.box(142, 264, 414, 297, c.greyInk);
    app.p.paint(144, 266, c.highlightFill, c.greyInk);
    keepLegibleOnFill(app, kBoxMark, c.highlightFill);
    drawTexts(app, kRule);
    app.p.line(350, 281, 410, 281, c.voltageInk);
    drawTexts(app, kDimensioning);
    app.p.line(42, 334, 42, 463, c.mainInk);
    drawTexts(app, kSolution);
    app.p.line(75, 386, 135, 386, c.mainInk);
    drawText(app, kSmall1(142, 383, "="));
    drawText(app, kSmall1(200, 377, "1"));
    app.p.line(152, 386, 260, 386, c.mainInk);
    drawText(app, kAccentText(160, 440, "Die weitere Ausarbeitung folgt."));
}

// clang-format off
constexpr KeyBarItem kKeyBar[] = {
    barLabel(57, "R1<>="),  arrowFirstCap(100, Arrow::down), arrowFirstCap(115, Arrow::up),
    barSeparator(128),
    barLabel(133, "C1<>="), arrowFirstCap(174, Arrow::left), arrowFirstCap(189, Arrow::right),
    barSeparator(202),
    barSeparator(374),
    barLabel(379, "neue Werte="), barKeys(464, "F10"),
};
// clang-format on

struct TwinTState {
    // R is r1 (= r2) and C is c1 (= c2).
    OscillatorValues values{10000, 1e-8F, 10000, 1e-8F};
    float ub = 15;
};

void computeAndDraw(App& app, machinery::ValueFields& fields, const TwinTState& s) {
    const circuits::TwinTExample ex =
        circuits::computeTwinTExample(s.values.r1, s.values.c1, s.ub, app.piValue);
    circuits::showTwinTExample(app, fields, ex);
    circuits::drawTwinTFrames(app, ex.fo);
}

void eraseAndRedraw(App& app, machinery::ValueFields& fields, const TwinTState& s) {
    fields.erase();
    circuits::eraseOscillogram(app);
    computeAndDraw(app, fields, s);
}

}  // namespace

void twinTPage(App& app) {
    startPage(app, kLayout);
    drawFixedTexts(app);
    drawKeyBar(app, KeyBar{kFooterTop, kKeyBar});
    PageState<TwinTState> s(app);
    machinery::ValueFields fields(app, circuits::kTwinTFields);
    computeAndDraw(app, fields, *s);

    circuits::installOscillatorKeys(app, s, &TwinTState::values, fields,
                                    circuits::kTwinTDialogFields);
    // The dialog asks for all four parts; R1 becomes R and C1 becomes C.
    s.onKey(keys::F10, [&app, &fields](TwinTState& t) {
        app.p.fillBox(240, 351, 417, 362, app.colours.paper);  // from the questions on
        machinery::enterOscillatorValues(app, t.values, fields, circuits::kTwinTDialogFields);
        drawText(app, kC3Label);
        t.values.r2 = t.values.r1;
        t.values.c2 = t.values.c1;
    });

    const LiveLoop loop{
        .followUpPause = 0.1,
        .redraw = [&] { eraseAndRedraw(app, fields, *s); },
    };
    runLiveLoop(app, loop);
}

}  // namespace opamp
