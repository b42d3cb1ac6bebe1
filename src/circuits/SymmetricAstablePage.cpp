// The symmetric astable multivibrator: schematic, explanation, frequency
// formula, a worked example with the user's Rk, C1, R1 and R2, and the
// oscillogram of the capacitor voltage and the square-wave output.
#include <string>

#include "circuits/MultivibratorParts.hpp"
#include "circuits/Schematics.hpp"
#include "machinery/MultivibratorValues.hpp"
#include "machinery/ValueFields.hpp"
#include "shell/PageSkeleton.hpp"
#include "shell/Pages.hpp"

namespace opamp {

namespace {

using circuits::LineAt;
using machinery::EntryPrompt;
using machinery::ValueField;

// The styles hold pointers to members of Colours, not colours, so the tables built from them can
// be constexpr while the actual ink is looked up in a Colours object at drawing time.
constexpr TextStyle kText{&Colours::mainInk, fonts::textFont, 0};
constexpr TextStyle kGrey{&Colours::greyInk, fonts::textFont, 0};

// These are the nine keys that the key bar further down offers: F3/F4 for R1, F5/F6 for R2, the
// cursor keys for Rk and C1, and F10 for the dialog. A key added to the page needs its place here,
// in kKeyBar and in installKeys.
constexpr int kTrapKeys[] = {keys::F3,         keys::F4,          keys::F5,
                             keys::F6,         keys::F10,         keys::CursorUp,
                             keys::CursorLeft, keys::CursorRight, keys::CursorDown};

constexpr SectionHeading kHeadings[] = {
    kCircuitHeading,
    kDescriptionHeading,
    {0, 241, 115, 5, "Dimensionierung"},
    {420, 206, 520, 427, "Oszillogramme"},
};

// The layout takes a single function for the schematic, so the circuit and the supply values
// written onto it are joined here.
void schematicWithSupplies(App& app) {
    circuits::astableSchematic(app);
    circuits::supplyValues(app, 68, 132);
}

// Designated initialisers must follow the order in which PageLayout declares its members; a member
// inserted out of order does not compile.
constexpr PageLayout kLayout{
    .trapKeys = kTrapKeys,
    .titleX = 20,
    .title = ">>>>   astabile Kippstufe für symmetrische Impulse Tastverhältnis 2 : 1   <<<<",
    .cornerTagFirst = true,
    .originX = 427,
    .originY = -16,
    .schematic = &schematicWithSupplies,
    .headings = kHeadings,
};

// clang-format off
constexpr TextBlock kDescription[] = {
    kText(4, 35, "Diese astabile Kippschaltung erzeugt zeitsymmetrische Rechteckwechsel mit t1/t2=1/1."),
    kText(4, 47, "Die Frequenz bestimmen primär das Zeitglied Rk und C1.  Dabei wird C1 wird über A - Rk"),
    kText(4, 59, "ständig umgeladen. Beginnen wir z.B. mit dem Ausgangsspannungszustand +UB. Dann"),
    kText(4, 71, "lädt sich der Kondensator nach (+). Die Spannung Uc liegt am Eingang EN des OP. Am"),
    kText(4, 83, "Eingang EP des OP liegt dagegen eine Referenzspannung gleicher Polarität, deren Wert"),
    kText(4, 95, "durch den Spannungsteiler R1/R2 festgelegt ist. Übersteigt nun die Spannung Uc an EN"),
    kText(4, 107, "die Spannung Uref an EP,so kippt die Schaltung am Ausgang nach -UB."),
    kText(4, 119, "Das Umschalten wird beschleunigt durch den als Mitkoppelzweig wirkenden Referenz-"),
    kText(4, 131, "spannungsweg A-R1-EP. Die Größe der Referenzspannung wirkt ebenfalls auf die ent-"),
    kText(4, 143, "stehende Kippfrequenz. Ist die Referenzspannung groß, so dauert es länger bis Uc"),
    kText(4, 155, "diesen Wert erreicht und den Kippvorgang auslöst. Die Kippfrequenz ist dann kleiner."),
    // C1 charges through Rk towards the output voltage: a piece of an
    // e-curve, nearly straight while Uref is small against UB.
    kText(4, 167, "Die Amplitude der Dreieckspannung Uc1 ist +- Uref, also 2 * Uref.   => Uc1 folgt einer"),
    kText(4, 179, "e-Kurve (C1 lädt über Rk zur Ausgangsspannung hin), fast linear, solange Uref << UB ist."),
    kText(4, 191, "Über den Eingang 'Sync' kann der Mulivibrator auf eine von außen vorgegebene"),
    kText(4, 203, "Frequenz synchronisiert werden. Die negativen Impulse an 'Sync' müssen eine ca. 5...10%"),
    kText(4, 215, "höhere Frequenz haben als die im Multivibrator erzeugte Kippfrequenz.   Die Umkipp-"),
    kText(4, 227, "vorgänge werden dann durch die negativen Synchronimpulse vorzeitig ausgelöst."),
};
// clang-format on

// clang-format off
constexpr TextBlock kFormula[] = {
    kGrey(140, 255, "f =       ="), kGrey(160, 245, "1"), kGrey(160, 265, "T"),
    kGrey(245, 245, "1"),           kGrey(190, 265, "2 * Rk * C1 * ln(1 + 2*R2/R1)"),
};
// clang-format on
constexpr LineAt kFormulaBars[] = {{154, 261, 170, 261}, {185, 261, 320, 261}};

// clang-format off
constexpr TextBlock kExample[] = {
    kText(4, 284, "geg.:"),   kText(50, 284, "Rk ="),  kText(140, 284, "C1 ="), kText(210, 284, "R1 ="),
    kText(300, 284, "R2 ="),  kText(4, 299, "ges.:"), kText(50, 299, "f,  T,  Udreieck"),
    kText(4, 314, "Lösung:"), kText(50, 324, "f ="),  kText(130, 316, "1"),
    kText(73, 334, "2 * Rk * C1 * ln(1 + 2*R2/R1)"), kText(213, 324, "="),
    kText(57, 359, "="),      kText(155, 351, "1"),   kText(338, 359, "="),
    kText(48, 394, "T ="),    kText(76, 386, "1"),    kText(76, 404, "f"),   kText(95, 394, "="),
    kText(121, 386, "1"),     kText(151, 394, "="),
    kText(48, 424, "Uref = UB * R2/(R1+R2) ="),
    kText(48, 444, "Udreieck = Uc1 = 2 * Uref ="),
};
// clang-format on
constexpr LineAt kExampleLines[] = {
    {43, 284, 43, 462},   {69, 330, 203, 330},  {69, 365, 328, 365},  {349, 372, 385, 372},
    {349, 374, 385, 374}, {69, 400, 90, 400},   {105, 400, 145, 400}, {159, 407, 195, 407},
    {159, 409, 195, 409}, {372, 437, 402, 437}, {240, 457, 281, 457}, {240, 459, 281, 459},
};

namespace field {
// The ids must follow the order of the entries in kFields, which the static_assert below the table
// checks. The frequency has two ids, f and fBelow, because it is printed both as the result of the
// long formula and as the denominator of T = 1/f.
enum : int { rk, c1, r1, r2, period, f, T, fBelow, uRef, uTriangle };
}
// Marks the four values the user can change; the computed fields name no ink of their own.
constexpr Ink kAccent = &Colours::accentInk;
// clang-format off
constexpr ValueField kFields[] = {
    {.id = field::rk, .x = 75, .y = 284, .erase = {75, 284, 125, 296}, .ink = kAccent},
    {.id = field::c1, .x = 165, .y = 284, .erase = {160, 284, 200, 296}, .ink = kAccent},
    {.id = field::r1, .x = 233, .y = 284, .erase = {233, 284, 290, 296}, .ink = kAccent},
    {.id = field::r2, .x = 323, .y = 284, .erase = {323, 284, 380, 296}, .ink = kAccent},
    {.id = field::period, .x = 73, .y = 369, .erase = {73, 369, 348, 381}, .prefix = "2 * "},
    {.id = field::f, .x = 351, .y = 359, .erase = {351, 359, 390, 371}},
    {.id = field::T, .x = 162, .y = 394, .erase = {162, 394, 220, 406}},
    {.id = field::fBelow, .x = 110, .y = 404, .erase = {110, 404, 150, 416}},
    {.id = field::uRef, .x = 170, .y = 424, .erase = {190, 424, 410, 436}, .prefix = "15V * "},
    {.id = field::uTriangle, .x = 181, .y = 444, .erase = {181, 444, 390, 456}, .prefix = "2 * "},
};
// clang-format on
static_assert(machinery::idsInOrder(kFields));

// clang-format off
constexpr KeyBarItem kKeyBar[] = {
    barLabel(57, "Rk<>="),        arrowCap(98, Arrow::down),   arrowCap(113, Arrow::up),
    barSeparator(128),
    barLabel(133, "C1<>="),       arrowCap(172, Arrow::left),  arrowCap(187, Arrow::right),
    barSeparator(202),
    barLabel(208, "R1<>="),       barKeys(248, "F3/F4"),
    barSeparator(288),
    barLabel(293, "R2<>="),       barKeys(333, "F5/F6"),
    barSeparator(374),
    barLabel(379, "neue Werte="), barKeys(464, "F10"),
};
// clang-format on

struct AstableValues : machinery::StepValues {
    // Read in the order Rk, C1, R1, R2, the page's formula gives T = 2 * 56 kΩ * 22 nF * ln(1 + 2
    // * 220/1000) = 2.464 ms * 0.365, about 0.90 ms, so f is about 1.11 kHz.
    AstableValues() : StepValues{56e3F, 22e-9F, 1e6F, 220e3F} {}
    // Part of the page state because it has to survive from one call of drawOscillogram to the
    // next.
    float P = 200;  // the time base of the last drawing
    // Set by the F10 handler and cleared by the loop's followUp, which then runs the dialog.
    bool newValues = false;
};

// Used for the first drawing and also handed to the value fields as redrawFixed. It must therefore
// stay repeatable and draw nothing that depends on the current values.
void drawFixedExample(App& app) {
    drawTexts(app, kExample);
    circuits::drawLineTable(app, kExampleLines, app.colours.mainInk);
}

// Computes the results afresh from v and writes all ten fields. It does not clear old texts, so on
// a redraw the caller has to call fields.erase() first.
void showValues(machinery::ValueFields& fields, const AstableValues& v) {
    using namespace machinery;
    const circuits::SymmetricAstable a =
        circuits::symmetricAstable(v.rkValue, v.c1Value, v.r1Value, v.r2Value);
    // The four inputs are formatted once and reused inside the longer expressions, so the formula
    // lines show exactly the figures of the input fields. They have to be plain strings here
    // because they are joined with +.
    const std::string rk = formatOrEmpty(kOhms2, v.rkValue);
    const std::string c1 = formatOrEmpty(kFarads, v.c1Value);
    const std::string r1 = formatOrEmpty(kOhms2, v.r1Value);
    const std::string r2 = formatOrEmpty(kOhms2, v.r2Value);
    fields.show(field::rk, rk);
    fields.show(field::c1, c1);
    fields.show(field::r1, r1);
    fields.show(field::r2, r2);
    // The leading "2 * " is the field's prefix and must not be repeated in this text; the same
    // holds for "15V * " at uRef and "2 * " at uTriangle.
    fields.show(field::period, rk + " * " + c1 + " * ln(1 + 2*" + r2 + "/" + r1 + ")");
    // Can stay optional, since it goes to show unchanged and is not joined to other text.
    const std::optional<std::string> f = format(kHertz, a.f);
    fields.show(field::f, f);
    fields.show(field::fBelow, f);
    fields.show(field::T, format(kPeriod, a.T));
    // Ends the divider line and starts the next one. With the start values 15 V * 220/(1000 + 220)
    // is about 2.7 V, and the triangle line doubles that to about 5.4 V.
    const std::string uRef = voltFormat(a.uRef);
    fields.show(field::uRef, r2 + "/(" + r1 + "+" + r2 + ") = " + uRef);
    fields.show(field::uTriangle, uRef + " = " + peakToPeakFormat(a.uTriangle));
}

// Computes the results again from v instead of taking them from showValues, so the two can be
// called in either order.
void drawOscillogram(App& app, AstableValues& v) {
    const circuits::SymmetricAstable a =
        circuits::symmetricAstable(v.rkValue, v.c1Value, v.r1Value, v.r2Value);
    // The two equal halves of T make the wave symmetric: a period of 0.90 ms is drawn as 0.45 ms
    // and 0.45 ms.
    circuits::astableOscillogram(app, v.P, a.f, a.T, a.T / 2, a.T / 2, v.r1Value, v.r2Value,
                                 "Impulsdarstellung nur bis 100kHz");
}

// The F10 handler receives just the values, neither the app nor the fields, so it can only leave a
// request; the dialog itself runs later from the loop's followUp.
void installKeys(PageState<AstableValues>& s) {
    circuits::installStepKeys(s, keys::CursorUp, keys::CursorDown);
    s.onKey(keys::F10, [](AstableValues& v) { v.newValues = true; });
}

// Asks for Rk, C1, R1 and R2 in turn. Results and oscillogram are not drawn again here; that is
// left to the loop's redraw.
void newValues(App& app, machinery::ValueFields& fields, AstableValues& v) {
    using namespace machinery;
    fields.erase();
    // Built on each call because the entries point at the members of this v, where the entered
    // values are to go. Each entry also names the field that shows its value.
    const EntryPrompt prompts[] = {
        {.kind = EntryPrompt::Resistor,
         .request = {245, 301, "Wählen Sie Rk in kΩ !"},
         .example = {245, 311, "z.B. 5.6 für 5,6kΩ od. 82 für 82kΩ"},
         .cancelArea = {245, 295, 410, 345},
         .doneArea = {245, 295, 410, 340},
         .value = &v.rkValue,
         .format = &kOhms2,
         .shows = {field::rk}},
        {.kind = EntryPrompt::Capacitor,
         .request = {245, 301, "Wählen Sie C1 u=uF /n=nF !"},
         .example = {235, 311, "z.B. 1.5u für 1,5µF od. 22n für 22nF"},
         .cancelArea = {235, 295, 410, 345},
         .doneArea = {235, 295, 410, 345},
         .value = &v.c1Value,
         .format = &kFarads,
         .shows = {field::c1}},
        {.kind = EntryPrompt::Resistor,
         .request = {275, 301, "Wählen Sie R1 in kΩ !"},
         .example = {275, 311, "z.B. 680 für 680kΩ"},
         .cancelArea = {275, 295, 410, 345},
         .doneArea = {275, 295, 410, 345},
         .value = &v.r1Value,
         .format = &kOhms2,
         .shows = {field::r1}},
        {.kind = EntryPrompt::Resistor,
         .request = {275, 301, "Wählen Sie R2 in kOhm!"},
         .example = {275, 311, "z.B. 150 für 150kΩ"},
         .cancelArea = {275, 295, 410, 345},
         .doneArea = {275, 295, 410, 345},
         .value = &v.r2Value,
         .format = &kOhms2,
         .shows = {field::r2}},
    };
    // The prompts point into v, so v must outlive this call; it does, being part of the page
    // state.
    enterNewValues(app, fields, 21, 39, prompts);
}

}  // namespace

// Draws the fixed parts first, then sets up the state and the fields, shows the start values and
// hands over to the live loop.
void symmetricAstablePage(App& app) {
    startPage(app, kLayout);
    drawTexts(app, kDescription);
    // The box comes before its texts and fraction bars, which all lie inside it; a filled box
    // drawn later would cover them.
    circuits::formulaBox(app, {130, 241, 330, 280}, 135, 242);
    drawTexts(app, kFormula);
    circuits::drawLineTable(app, kFormulaBars, app.colours.greyInk);
    drawFixedExample(app);
    drawKeyBar(app, {kFooterTop, kKeyBar});

    PageState<AstableValues> s(app);
    // The loop's callbacks hold references to v and fields, so s and fields must be declared
    // before the loop and stay alive until it returns.
    AstableValues& v = *s;
    machinery::ValueFields fields(
        app, kFields,
        {.clipAt = machinery::kFieldRightLimit, .redrawFixed = [&app] { drawFixedExample(app); }});
    // The first drawing needs no erase, as the fields are still empty.
    showValues(fields, v);
    drawOscillogram(app, v);
    installKeys(s);

    // The step sizes are computed anew on each pass, so they follow values that a key or the
    // dialog has changed.
    const LiveLoop loop{
        .eachPass = [&v] { v.computeStepSizes(); },
        .followUp =
            [&] {
                if (v.newValues) {
                    // Cleared before the dialog starts, so one press opens it once and a request
                    // made in the meantime is not wiped afterwards.
                    v.newValues = false;
                    newValues(app, fields, v);
                }
            },
        .redraw =
            [&] {
                // Erasing comes first because the texts vary in length, and a shorter one would
                // leave the end of its predecessor standing.
                fields.erase();
                showValues(fields, v);
                drawOscillogram(app, v);
            },
    };
    runLiveLoop(app, loop);
    footerMark(app);
}

// Both pages are passed as function pointers, so each must keep the signature void(App&).
void astableChoice(App& app) {
    runVariantChoice(app, kAstableChoice, &symmetricAstablePage, &variableDutyAstablePage);
}

}  // namespace opamp
