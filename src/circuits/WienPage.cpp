// The Wien-bridge sine oscillator: schematic, the four sub-circuits a sine
// oscillator needs and the condition k · v = 1, the dimensioning formulas,
// the worked example, the Bode diagram of the Wien network and the
// oscillogram of Ua and Ue, all recomputed after every key. The main menu's
// key "5" opens it through the oscillator choice.
#include "circuits/OscillatorPages.hpp"
#include "circuits/Schematics.hpp"
#include "circuits/Symbols.hpp"
#include "circuits/WienExample.hpp"
#include "shell/Pages.hpp"

namespace opamp {

namespace {

using machinery::OscillatorValues;

using namespace circuits::styles;

// The page's values over the schematic, at offsets from its origin.
constexpr TextBlock kSchematicValues[] = {
    kText(93, 176, "22k"),
    kText(137, 70, "33k"),
    kText(167, 70, "100k"),
    kAccentText(21, 204, "Wien-Glied"),
};

void schematic(App& app) {
    circuits::wienBridgeSchematic(app);
    circuits::schematicSupplyValues(app, 135);
    circuits::labelsAt(app, kSchematicValues);
}

constexpr PageLayout kLayout{
    .trapKeys = kCircuitTrapKeys,  // F5 and F6 (twin-T: F1-F4 too) do nothing
    .title = ">>>>           Sinusoszillator als Wien-Brücken-Oszillator          <<<<",
    .cornerTagFirst = true,
    .originX = 419,
    .originY = 6,
    .schematic = &schematic,
    .headings = circuits::kOscillatorHeadings,
};

// The page's own lines of the description (the others are shared).
// clang-format off
constexpr TextBlock kOwnDescription[] = {
    kText(4, 35, "Zur Erzeugung einer Sinusspannung braucht ein Oszillator folgende Teilschaltungen:"),
    kText(4, 47, "1. frequenzbestimmende Baugruppe = Wien-Glied"),
    kText(4, 59, "2. phasengleiche Rückkopplung = Mitkopplung = Rückkopplung über Wienglied auf EP"),
    kText(4, 95, "    = Gegenkopplungszweig von A über R5 - R4 - D1/D2 nach EN"),
    kText(4, 131, "Wien-Glied frequenzabhängig und bei der Frequenz fo  => 1/3 .       Tiefere und höhere"),
    kText(4, 143, "Frequenzen werden weniger zurückgekoppelt. Die maximal durchgelassene Frequenz"),
    kText(4, 167, "eine Verstärkung v = Ua/Ue = 3        , damit die Schwingungsbedingung erfüllt ist."),
};
// clang-format on
// Footnote marks and the note beside line 2.
constexpr TextBlock kDescriptionNotes[] = {
    kAccent(240, 49, "<= siehe dazu Programm 'varnelo.exe'"),
    kAccent(307, 133, "1)"),
    kAccent(165, 169, "1)"),
};
// Inside the second formula box, drawn before it is filled.
constexpr TextBlock kSecondBoxMark = kGrey(145, 286, "1)");

// The general formula in the first box.
constexpr TextBlock kGeneralFormula[] = {
    kVolts1(330, 257, "1"),
    kVolts1(250, 263, "fo ="),
    kVolts1(280, 269, "2∙π∙√(R1∙C1∙R2∙C2)"),
};
// The formula for equal parts in the second box.
constexpr TextBlock kEqualPartsFormula[] = {
    kVolts1(300, 280, "1"),
    kVolts1(250, 286, "fo ="),
    kVolts1(280, 292, "2∙π∙R∙C"),
};
constexpr TextBlock kEqualPartsText[] = {
    kGrey(157, 281, "für"),      kGrey(157, 291, "und"),     kGrey(227, 286, "ist:"),
    kGrey(180, 281, "R1=R2=R"),  kGrey(180, 291, "C1=C2=C"), kGrey(339, 286, "und"),
    kVolts(365, 286, "Ue=Ua/3"),
};
constexpr TextBlock kDimensioningText[] = {
    kText(3, 273, "Vorgegeben müssen sein die"),
    kText(4, 285, "Bauelemente R1-C1-R2-C2.  "),
    kText(4, 297, "Daraus errechnet man die  "),
    kText(4, 309, "Oszillatorfrequenz fo und Ue am Ausgang des Wiengliedes. Das Verhältnis Ua/Ue"),
    kText(4, 321, "bestimmt dann die Verstärkung, die mit R5 eingstellt werden muss."),
    kText(19, 334, "geg.:"),
    kText(19, 348, "ges.:   fo,  Ue,  vu"),
    kText(3, 362, "Lösung:"),
};
// clang-format off
constexpr TextBlock kSolution[] = {
    kSmall(47, 337, "R1 ="),  kSmall(117, 337, "C1 ="), kSmall(187, 337, "R2 ="),
    kSmall(257, 337, "C2 ="), kSmall(327, 337, "Ua ="),
    kSmall1(127, 363, "1"),   kSmall1(47, 369, "fo ="), kSmall1(77, 375, "2∙π∙√(R1∙C1∙R2∙C2)"),
};
// clang-format on
constexpr TextBlock kAuf = kSmall(385, 441, "<= Auf");
constexpr TextBlock kComplex[] = {
    kSmall(45, 408, "Berechnung der Wiengliedausgangsspannung Ue mit komplexer Rechnung."),
    kSmall(45, 419, "Bei den gegebenen Werten ist:"),
    kSmall(216, 419, "(siehe dazu das Programm 'varnelo.exe')"),
    kSmall(45, 430, "Ue = Ua∙ZR2C2/ZgesWienglied = Ua∙k ="),
    kSmall(45, 441, "Daraus der Verstärkungsfaktor: v = Ua/Ue = 1/k ="),
    kAuf,
    kSmall(45, 452, "diesen Wert muss die Schaltung mit v = 1+ (R4+R5+RD1D2)/R3 eingestellt sein."),
};

// A formula box in greyInk, flood-filled with highlightFill from its seed.
void highlightBox(App& app, int x1, int y1, int x2, int y2) {
    const Colours& c = app.colours;
    app.p.box(x1, y1, x2, y2, c.greyInk);
    app.p.paint(x1 + 2, y1 + 2, c.highlightFill, c.greyInk);
}

// The two formula boxes with what stands in them; the footnote mark of the
// second one comes first, so that its fill flows round it.
void drawFormulaBoxes(App& app) {
    const Colours& c = app.colours;
    drawText(app, kSecondBoxMark);
    highlightBox(app, 140, 254, 414, 278);
    drawTexts(app, kGeneralFormula);
    app.p.line(278, 266, 398, 266, c.voltageInk);
    drawText(app, kGrey1(155, 263, "allgemein gilt:"));
    highlightBox(app, 140, 278, 414, 302);
    keepLegibleOnFill(app, kSecondBoxMark, c.highlightFill);
    drawTexts(app, kEqualPartsFormula);
    app.p.line(278, 289, 328, 289, c.voltageInk);
    drawTexts(app, kEqualPartsText);
}

void drawFixedTexts(App& app) {
    const Colours& c = app.colours;
    circuits::drawDescription(app, kOwnDescription);
    drawTexts(app, kDescriptionNotes);
    drawFormulaBoxes(app);
    drawTexts(app, kDimensioningText);
    app.p.line(42, 334, 42, 463, c.mainInk);
    drawTexts(app, kSolution);
    app.p.line(75, 372, 195, 372, c.mainInk);
    drawText(app, kSmall1(202, 369, "="));
    drawTexts(app, kComplex);
}

// clang-format off
constexpr KeyBarItem kKeyBar[] = {
    barLabel(57, "R1<>="),  arrowFirstCap(100, Arrow::down), arrowFirstCap(115, Arrow::up),
    barSeparator(128),
    barLabel(133, "C1<>="), arrowFirstCap(174, Arrow::left), arrowFirstCap(189, Arrow::right),
    barSeparator(202),
    barLabel(208, "R2<>="), barKeys(248, "F1/F2"),
    barSeparator(288),
    barLabel(293, "C2<>="), barKeys(333, "F3/F4"),
    barSeparator(374),
    barLabel(379, "neue Werte="), barKeys(464, "F10"),
};
// clang-format on

struct WienState {
    OscillatorValues values{10000, 1e-8F, 10000, 1e-8F};
    float ua = 18;
    circuits::WienExample example;
};

void computeAndDraw(App& app, machinery::ValueFields& fields, WienState& s) {
    s.example = circuits::computeWienExample(s.values, s.ua, app.piValue);
    circuits::showWienExample(app, fields, s.example);
    circuits::drawWienBode(app, s.values, s.ua, s.example);
    circuits::drawWienOscillogram(app, s.ua, s.example);
}

void eraseAndRedraw(App& app, machinery::ValueFields& fields, WienState& s) {
    Platform& p = app.p;
    const int paper = app.colours.paper;
    p.fillBox(422, 242, 638, 317, paper);
    circuits::eraseOscillogram(app);
    // A gain too large for its mask reached into "<= Auf".
    const bool gainReachedAuf = fields.lastEnd(circuits::wienField::gainLine) > kAuf.x;
    fields.erase();
    p.fillBox(422, 253, 433, 264, paper);
    if (gainReachedAuf) drawText(app, kAuf);
    computeAndDraw(app, fields, s);
}

}  // namespace

void wienPage(App& app) {
    startPage(app, kLayout);
    drawFixedTexts(app);
    drawKeyBar(app, KeyBar{kFooterTop, kKeyBar});
    PageState<WienState> s(app);
    machinery::ValueFields fields(app, circuits::kWienFields);
    computeAndDraw(app, fields, *s);

    circuits::installOscillatorKeys(app, s, &WienState::values, fields,
                                    circuits::kWienDialogFields);
    using circuits::Member;
    s.onKey(keys::F2, [&app](WienState& w) { stepResistance(app, w.values, Member::second, +1); });
    s.onKey(keys::F1, [&app](WienState& w) { stepResistance(app, w.values, Member::second, -1); });
    s.onKey(keys::F4, [&app](WienState& w) { stepCapacitance(app, w.values, Member::second, +1); });
    s.onKey(keys::F3, [&app](WienState& w) { stepCapacitance(app, w.values, Member::second, -1); });

    const LiveLoop loop{
        .followUpPause = 0.1,
        .redraw = [&] { eraseAndRedraw(app, fields, *s); },
    };
    runLiveLoop(app, loop);
}

void oscillatorChoice(App& app) { runVariantChoice(app, kOscillatorChoice, &wienPage, &twinTPage); }

}  // namespace opamp
