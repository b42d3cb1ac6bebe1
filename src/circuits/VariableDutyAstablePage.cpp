// The astable multivibrator with variable duty cycle: the feedback runs
// through Rk1, D1 and the upper part of the potentiometer Rk3 while the
// output is high (t1), and through Rk2, D2 and its lower part while it is
// low (t2). The worked example computes t1, t2, T, f and v = T / t1; the
// oscillogram shows the unsymmetric triangle and square wave.
#include <algorithm>
#include <string>

#include "circuits/MultivibratorParts.hpp"
#include "circuits/Schematics.hpp"
#include "machinery/MultivibratorValues.hpp"
#include "machinery/ValueFields.hpp"
#include "platform/Numbers.hpp"
#include "shell/PageSkeleton.hpp"
#include "shell/Pages.hpp"

namespace opamp {

namespace {

using circuits::LineAt;
using machinery::EntryPrompt;
using machinery::ValueField;

// These styles are called like functions, kText(x, y, "..."), to build the entries of the text
// tables, so the tables hold position and words but no ink or font.
constexpr TextStyle kText{&Colours::mainInk, fonts::textFont, 0};
constexpr TextStyle kGrey{&Colours::greyInk, fonts::textFont, 0};

// The keys installKeys binds itself, F7, F8, F10 and the vertical cursor keys, all stand in this
// list, as do the F1 and F2 it hands to installStepKeys.
constexpr int kTrapKeys[] = {keys::F1,        keys::F2,       keys::F3,         keys::F4,
                             keys::F5,        keys::F6,       keys::F7,         keys::F8,
                             keys::F10,       keys::CursorUp, keys::CursorLeft, keys::CursorRight,
                             keys::CursorDown};

constexpr SectionHeading kHeadings[] = {
    kCircuitHeading,
    kDescriptionHeading,
    {0, 191, 115, 5, "Dimensionierung"},
    {420, 213, 520, 427, "Oszillogramme"},
};

// The astable schematic with its Rk path replaced by the asymmetric network.
void variableDutySchematic(App& app) {
    // The order matters: the common astable circuit is drawn first, the paper-coloured box then
    // wipes its feedback area, and the asymmetric network goes into the gap. Drawn any earlier,
    // the network would be wiped as well.
    circuits::astableSchematic(app);
    app.p.fillBox(477, 37, 627, 72, app.colours.paper);
    circuits::asymmetricFeedbackNetwork(app);
}

constexpr PageLayout kLayout{
    .trapKeys = kTrapKeys,
    .titleX = 40,
    .title = ">>>>  astabile Kippstufe für Impulse mit variablem Tastverhältnis    <<<<",
    .cornerTagFirst = true,
    .originX = 427,
    .originY = -3,
    .schematic = &variableDutySchematic,
    .headings = kHeadings,
};

// clang-format off
constexpr TextBlock kDescription[] = {
    kText(4, 35, "Diese astabile Kippschaltung erzeugt Rechteckwechsel, deren Tastverhältnis verändert"),
    kText(4, 47, "werden kann. Das wird erreicht, indem die Rückkopplung von A nach C1 während der "),
    kText(4, 59, "Zeit t1 = positive Ausgangsspannung über Rk1 - D1 - oberer Teil Rk3  geschieht.  Die"),
    kText(4, 71, "negative Ausgangsspannung = t2 wird über Rk2 - D2 - unterer Teil Rk3 auf C1 zurück-"),
    kText(4, 83, "gekoppelt.  Je nach Einstellung des Rk3 sind damit die Pulszeiten t1 und t2 verschieden."),
    kText(4, 95, "Der Spannungsteiler R1/R2 legt die Referenzspannung Uref fest, bei der die Schaltung"),
    kText(4, 107, "umkippt, sobald Uc1 diesen Wert erreicht. Die Werte für Rk1 und Rk2 sollten gleich sein."),
    kText(4, 119, "Sie können aber auch verschieden sein. Je nachdem, welches Verhältnis die Werte des"),
    kText(4, 131, "Potentiometers Rk3 und der Festwiderstände Rk1 und Rk2 haben, ist die Variation des"),
    kText(4, 143, "Tastverhältnisses v größer oder kleiner."),
    kText(4, 155, "Ansonsten wirkt die Schaltung genauso, wie unter 2a beschrieben."),
    kText(4, 167, "Bei dieser Schaltung muss man jedoch die beiden Impulszeiten einzeln berechnen:"),
};
// clang-format on

// clang-format off
constexpr TextBlock kFormulas[] = {
    kGrey(60, 220, "t1 = (Rk1+Rk3oben) * C1 * ln(1 + 2*R2/R1)"),
    kGrey(60, 240, "t2 = (Rk2+Rk3unten) * C1 * ln(1 + 2*R2/R1)"),
    kGrey(290, 230, "f =       ="), kGrey(310, 220, "1"), kGrey(310, 240, "T"),
    kGrey(350, 220, "1"),           kGrey(340, 240, "t1 + t2"),
};
// clang-format on
constexpr LineAt kFormulaBars[] = {{306, 236, 320, 236}, {338, 236, 368, 236}};

// clang-format off
constexpr TextBlock kExample[] = {
    kText(4, 269, "geg.:"),   kText(50, 269, "Rk1 ="), kText(130, 269, "Rk2 ="),
    kText(215, 269, "Rk3 ="), kText(50, 284, "C1 ="),  kText(130, 284, "R1 ="),
    kText(215, 284, "R2 ="),  kText(4, 299, "ges.:"), kText(50, 299, "t1, t2, f,  Udreieck"),
    kText(4, 314, "Lösung:"),
    kText(50, 314, "t1 = (Rk1+Rk3oben) * C1 * ln(1 + 2*R2/R1) = "),
    kText(50, 344, "t2 = (Rk2+Rk3unten) * C1 * ln(1 + 2*R2/R1) = "),
    kText(48, 374, "T = t1 + t2 ="),
    kText(48, 396, "f ="),    kText(76, 388, "1"),     kText(76, 406, "T"),
    kText(95, 396, "="),      kText(121, 388, "1"),    kText(151, 396, "="),
    kText(248, 396, "v ="),   kText(276, 388, "T"),    kText(276, 406, "t1"),
    kText(295, 396, "="),     kText(351, 396, "="),
    kText(48, 424, "Uref = UB * R2/(R1+R2) ="),
    kText(48, 444, "Udreieck = Uc1 = 2 * Uref ="),
};
// clang-format on
constexpr LineAt kExampleLines[] = {
    {43, 269, 43, 462},   {364, 340, 400, 340}, {364, 342, 400, 342}, {366, 370, 402, 370},
    {366, 372, 402, 372}, {196, 386, 230, 386}, {69, 402, 90, 402},   {105, 402, 145, 402},
    {159, 409, 195, 409}, {159, 411, 195, 411}, {269, 402, 290, 402}, {305, 402, 345, 402},
    {359, 409, 392, 409}, {359, 411, 392, 411}, {372, 437, 402, 437}, {240, 457, 281, 457},
    {240, 459, 281, 459},
};

namespace field {
// The ids follow the order of kFields, and the static_assert below that table stops the build when
// the two disagree. A new field therefore needs its id and its table entry at the same position.
enum : int { rk1, rk2, rk3, c1, r1, r2, t1Line, t2Line, sum, T, f, vT, vT1, v, uRef, uTriangle };
}
// Marks the six component values the user can set; the computed results leave the ink at the
// field's default.
constexpr Ink kAccent = &Colours::accentInk;
// clang-format off
constexpr ValueField kFields[] = {
    {.id = field::rk1, .x = 80, .y = 269, .erase = {80, 269, 125, 281}, .ink = kAccent},
    {.id = field::rk2, .x = 162, .y = 269, .erase = {162, 269, 210, 281}, .ink = kAccent},
    {.id = field::rk3, .x = 246, .y = 269, .erase = {246, 269, 350, 281}, .ink = kAccent},
    // The dialog writes a typed C1 four pixels right of where the page does.
    {.id = field::c1, .x = 71, .y = 284, .erase = {71, 284, 110, 296}, .ink = kAccent, .echoDx = 4},
    {.id = field::r1, .x = 154, .y = 284, .erase = {154, 284, 210, 296}, .ink = kAccent},
    {.id = field::r2, .x = 243, .y = 284, .erase = {243, 284, 300, 296}, .ink = kAccent},
    {.id = field::t1Line, .x = 60, .y = 328, .erase = {60, 328, 410, 339}, .prefix = "= ("},
    {.id = field::t2Line, .x = 61, .y = 358, .erase = {60, 358, 410, 369}, .prefix = "= ("},
    {.id = field::sum, .x = 110, .y = 374, .erase = {110, 374, 250, 385}},
    {.id = field::T, .x = 111, .y = 406, .erase = {110, 406, 150, 418}},
    {.id = field::f, .x = 161, .y = 396, .erase = {161, 396, 205, 408}},
    {.id = field::vT, .x = 311, .y = 388, .erase = {311, 388, 350, 400}},
    {.id = field::vT1, .x = 311, .y = 406, .erase = {311, 406, 350, 418}},
    {.id = field::v, .x = 363, .y = 396, .erase = {363, 396, 410, 408}},
    {.id = field::uRef, .x = 170, .y = 424, .erase = {170, 424, 410, 436}, .prefix = "15V * "},
    {.id = field::uTriangle, .x = 181, .y = 444, .erase = {181, 444, 410, 456}, .prefix = "2 * "},
};
// clang-format on
static_assert(machinery::idsInOrder(kFields));

// clang-format off
constexpr KeyBarItem kKeyBar[] = {
    barLabel(4, "Rk1/2<>"),
    {.kind = KeyBarItem::Kind::text, .x = 56, .colour = &Colours::accentInk, .text = "F1/F2"},
    barSeparator(94),
    barLabel(98, "Rk3<>"),        barKeys(137, "F7/F8"),
    barSeparator(175),
    barLabel(179, "C1<>"),        arrowCap(209, Arrow::left), arrowCap(224, Arrow::right),
    barSeparator(238),
    barLabel(242, "R1<>"),        barKeys(272, "F3/F4"),
    barSeparator(311),
    barLabel(314, "R2<>"),        barKeys(345, "F5/F6"),
    barSeparator(384),
    barLabel(387, "neue Werte:"), barKeys(466, "F10"),
};
// clang-format on
// The first quantity stands where other bars say "Ändern:".
constexpr KeyBar kBar{.clearTop = kFooterTop, .items = kKeyBar, .changeLabel = false};

// The wiper keys' hint left of the worked example.
constexpr TextBlock kWiperHint[] = {
    {8, 421, &Colours::keyInk, fonts::boldFont, 1, "Rk3-"},
    {2, 435, &Colours::keyInk, fonts::smallFont, 1, "Einstell"},
};
// Drawn by the page at row 446, below the two hint texts. Down stands left of up, and both caps
// lie in the strip that the page clears when it ends.
constexpr KeyBarItem kWiperCaps[] = {arrowCap(9, Arrow::down), arrowCap(24, Arrow::up)};

// The potentiometer's values, by rk3Index 1 to 12.
constexpr float kPotentiometers[] = {1e3F,   2.5e3F, 5e3F,   10e3F, 25e3F,  50e3F,
                                     100e3F, 250e3F, 500e3F, 1e6F,  2.5e6F, 5e6F};

// The page's state between key presses. At the start the upper path has 10 + 15 = 25 kΩ and the
// lower one 10 + 35 = 45 kΩ, so by the formulas on the page t1 : t2 is 25 : 45 and v = T / t1 = 70
// / 25 = 2.8.
struct DutyValues : machinery::StepValues {
    DutyValues() : StepValues{10e3F, 47e-9F, 820e3F, 220e3F, &machinery::kDutyDividerSteps} {}
    float rk1 = 10e3F, rk2 = 10e3F;  // follow rkValue
    // Counts from 1 and has to agree with rk3Total at the start: entry 6 of kPotentiometers is 50
    // kΩ.
    int rk3Index = 6;
    float rk3Total = 50e3F;
    // Has to stay between 0 and rk3Total. The cursor keys clamp it to that range, and a new
    // potentiometer sets it afresh.
    float rk3Upper = 15e3F;
    float P = 200;
    bool wiperMoved = false;  // until then the schematic's own wiper shows
    // Set by F10 and taken back by the page's follow-up step, which then runs the entry dialog.
    bool newValues = false;

    // Derived instead of stored, so the two parts always add up to the whole potentiometer: 50 kΩ
    // less 15 kΩ gives 35 kΩ. It is negative if rk3Upper ever exceeds rk3Total.
    [[nodiscard]] float rk3Lower() const { return rk3Total - rk3Upper; }
};

// Separate from the page function because it serves twice: for the first drawing and as the
// redrawFixed callback of the value fields.
void drawFixedExample(App& app) {
    drawTexts(app, kExample);
    circuits::drawLineTable(app, kExampleLines, app.colours.mainInk);
}

// The wiper where rk3Upper puts it on the potentiometer body (rows 39 to 59).
void drawWiper(App& app, const DutyValues& v) {
    Platform& p = app.p;
    const int ink = app.colours.accentInk;
    // Removes the previous wiper and its label before the new ones are drawn; otherwise each move
    // would leave another arrow behind.
    p.fillBox(467, 37, 511, 68, app.colours.paper);
    // The upper part's share of the whole is spread over 20 rows: 15 of 50 kΩ gives 39 + 20 * 0.3
    // = 45, the top end 39 and the bottom end 59. rk3Total must not be zero here.
    const int yw = toPixel(39.0F + 20.0F * (v.rk3Upper / v.rk3Total));
    p.line(498, yw, 511, yw, ink);
    // The two boxes form the arrowhead, five rows high at its left end and three rows high further
    // right, so it narrows towards the potentiometer.
    p.fillBox(504, yw - 1, 509, yw + 1, ink);
    p.fillBox(504, yw - 2, 506, yw + 2, ink);
    // The lead runs down to row 72, past the lower edge of the cleared box. That is harmless
    // because the wiper never stands below row 59, so the part beyond row 68 is the same for each
    // position.
    p.line(498, yw, 498, 72, ink);
    // drawText takes the row before the column, unlike line and fillBox. The label lies inside the
    // cleared box and so has to be written again each time.
    app.drawText(43, 476, ink, fonts::textFont, 1, "Rk3");
}

// The one place where the state becomes circuit values, used by both the figures and the
// oscillogram so that they agree. It reads rk1 and rk2, not rkValue, so a changed rkValue must
// have been copied to them first.
circuits::VariableDutyAstable calculate(const DutyValues& v) {
    return circuits::variableDutyAstable(v.rk1, v.rk2, v.rk3Upper, v.rk3Lower(), v.c1Value,
                                         v.r1Value, v.r2Value);
}

// Formats each quantity once and reuses the text in the longer lines, so a figure looks the same
// wherever it appears. The caller erases the fields beforehand when older values are on the
// screen.
void showValues(machinery::ValueFields& fields, const DutyValues& v) {
    using namespace machinery;
    const circuits::VariableDutyAstable a = calculate(v);
    const std::string rk1 = formatOrEmpty(kOhms3, v.rk1);
    const std::string rk2 = formatOrEmpty(kOhms3, v.rk2);
    const std::string c1 = formatOrEmpty(kFarads, v.c1Value);
    const std::string r1 = formatOrEmpty(kOhms2, v.r1Value);
    const std::string r2 = formatOrEmpty(kOhms2, v.r2Value);
    const std::string t1 = formatOrEmpty(kTime, a.t1);
    const std::string t2 = formatOrEmpty(kTime, a.t2);
    // Kept as an optional because the two fields for T take it in that form; only the sum line
    // needs a plain string and puts an empty one in place of a missing value.
    const std::optional<std::string> T = format(kTime, a.T);
    fields.show(field::rk1, rk1);
    fields.show(field::rk2, rk2);
    fields.show(field::rk3, format(kOhms2, v.rk3Total));
    fields.show(field::c1, c1);
    fields.show(field::r1, r1);
    fields.show(field::r2, r2);
    // The common tail of both time lines. Its first bracket closes the one opened by the fields'
    // prefix "= (", so the line reads "= (Rk1 +Rk3 part) * C1 * ln(1 + 2*R2/R1) = t1", with
    // figures for the names.
    const std::string ln = ") * " + c1 + " * ln(1 + 2*" + r2 + "/" + r1 + ") = ";
    fields.show(field::t1Line, rk1 + " +" + formatOrEmpty(kOhms2, v.rk3Upper) + ln + t1);
    fields.show(field::t2Line, rk2 + " +" + formatOrEmpty(kOhms2, v.rk3Lower()) + ln + t2);
    fields.show(field::sum, t1 + " +" + t2 + " = " + T.value_or(""));
    fields.show(field::T, T);
    fields.show(field::f, format(kHertz, a.f));
    fields.show(field::vT, T);
    fields.show(field::vT1, t1);
    fields.show(field::v, ratioFormat(a.v));
    // Needed twice, as the result of the divider line and as the factor in the triangle line. With
    // R1 = 820 kΩ and R2 = 220 kΩ, Uref is 15 V * 220 / 1040 = 3.17 V and the triangle 2 * 3.17 =
    // 6.35 V peak to peak.
    const std::string uRef = voltFormat(a.uRef);
    fields.show(field::uRef, r2 + "/(" + r1 + "+" + r2 + ") = " + uRef);
    fields.show(field::uTriangle, uRef + " = " + peakToPeakFormat(a.uTriangle));
}

// Calculates from the state again instead of taking results from showValues, so the two can be
// called in either order.
void drawOscillogram(App& app, DutyValues& v) {
    const circuits::VariableDutyAstable a = calculate(v);
    circuits::astableOscillogram(app, v.P, a.f, a.T, a.t1, a.t2, v.r1Value, v.r2Value,
                                 "Impulsdarstellung nur bis 100kHz !");
}

// A potentiometer from the table, its wiper at one fifth from the top.
void choosePotentiometer(DutyValues& v, int index) {
    // The clamp makes the table's ends hold: F8 at entry 12 and F7 at entry 1 keep the value. The
    // index starts at 1, hence the subtraction in the lookup.
    v.rk3Index = std::clamp(index, 1, 12);
    v.rk3Total = kPotentiometers[v.rk3Index - 1];
    // The old wiper position could lie beyond a smaller potentiometer, so it is not carried over.
    // F8 from 50 kΩ gives 100 kΩ with 20 kΩ above the wiper and 80 kΩ below, even if the wiper had
    // been moved before.
    v.rk3Upper = v.rk3Total / 5;
    v.wiperMoved = true;
}

// The wiper moves by the step of Rk.
void installKeys(PageState<DutyValues>& s) {
    circuits::installStepKeys(s, keys::F2, keys::F1);
    s.onKey(keys::F8, [](DutyValues& v) { choosePotentiometer(v, v.rk3Index + 1); });
    s.onKey(keys::F7, [](DutyValues& v) { choosePotentiometer(v, v.rk3Index - 1); });
    s.onKey(keys::CursorUp, [](DutyValues& v) {
        // Brings rkStep up to date before it is used, so the move fits the present values.
        v.computeStepSizes();
        // Up shortens the upper part and with it t1, while t2 grows by as much. T stays the same,
        // since it depends on the sum Rk1 + Rk2 + Rk3. The lower bound 0 is the wiper at the top
        // end.
        v.rk3Upper = std::max(v.rk3Upper - v.rkStep, 0.0F);
        v.wiperMoved = true;
    });
    s.onKey(keys::CursorDown, [](DutyValues& v) {
        v.computeStepSizes();
        // The upper bound is the whole potentiometer, which keeps rk3Lower from going below zero.
        v.rk3Upper = std::min(v.rk3Upper + v.rkStep, v.rk3Total);
        v.wiperMoved = true;
    });
    // A key handler receives just the values, but the dialog also needs the app and the fields. So
    // the key leaves a request, and the page's follow-up step carries it out.
    s.onKey(keys::F10, [](DutyValues& v) { v.newValues = true; });
}

// Asks for Rk1/2, C1, R1, R2 and Rk3 in this order. Each prompt points straight at its member of
// v, so an entry changes the state itself and not a copy.
void newValues(App& app, machinery::ValueFields& fields, DutyValues& v) {
    using namespace machinery;
    // Clears the old figures first, so that none of them stands beside the newly typed ones during
    // the dialog.
    fields.erase();
    const EntryPrompt prompts[] = {
        // The echo of Rk1/2 has the two-range format, the page's own fields
        // the three-range one.
        {.kind = EntryPrompt::Resistor,
         .request = {305, 270, "Wählen Sie Rk1/2 in kΩ !"},
         .example = {315, 280, "z.B. 5.6 für 5,6kΩ"},
         .cancelArea = {305, 270, 417, 325},
         .doneArea = {305, 270, 417, 320},
         .value = &v.rkValue,
         .format = &kOhms2,
         .shows = {field::rk1, field::rk2},
         .after = [&v] { v.rk1 = v.rk2 = v.rkValue; }},
        {.kind = EntryPrompt::Capacitor,
         .request = {290, 270, "Wählen Sie C1 u=uF/n=nF !"},
         .example = {258, 280, "z.B. 1.5u = 1,5µF od. 22n = 22nF"},
         .cancelArea = {258, 270, 417, 325},
         .doneArea = {258, 270, 417, 320},
         .value = &v.c1Value,
         .format = &kFarads,
         .shows = {field::c1}},
        {.kind = EntryPrompt::Resistor,
         .request = {295, 270, "Wählen Sie R1 in kΩ !"},
         .example = {295, 280, "z.B. 680 für 680kΩ"},
         .cancelArea = {295, 270, 417, 320},
         .doneArea = {295, 270, 417, 320},
         .value = &v.r1Value,
         .format = &kOhms2,
         .shows = {field::r1}},
        {.kind = EntryPrompt::Resistor,
         .request = {295, 270, "Wählen Sie R2 in kOhm!"},
         .example = {295, 280, "z.B. 82 für 82kΩ"},
         .cancelArea = {295, 270, 417, 320},
         .doneArea = {295, 270, 417, 320},
         .value = &v.r2Value,
         .format = &kOhms2,
         .shows = {field::r2}},
        // A typed potentiometer gets its wiper at one fifth from the top, as
        // the table keys do, so that both parts of it stay positive.
        {.kind = EntryPrompt::Resistor,
         .request = {300, 270, "Wählen Sie Rk3 in kOhm!"},
         .example = {300, 280, "10-25-50-100 usw."},
         .cancelArea = {300, 270, 417, 320},
         .doneArea = {300, 270, 417, 320},
         .value = &v.rk3Total,
         .format = &kOhms2,
         .shows = {field::rk3},
         .after =
             [&app, &v] {
                 // Typing 100 for 100 kΩ puts 20 kΩ above the wiper and 80 kΩ below it.
                 v.rk3Upper = v.rk3Total / 5;
                 v.wiperMoved = true;
                 // Shows the new position at once; wiperMoved makes the later redraws repeat it.
                 drawWiper(app, v);
             }},
    };
    enterNewValues(app, fields, 19, 42, prompts);
}

}  // namespace

// Draws the fixed parts of the page, then the first set of values, and hands control to the live
// loop until the user leaves. The callbacks refer to the local state and fields, which therefore
// have to outlive the loop.
void variableDutyAstablePage(App& app) {
    startPage(app, kLayout);
    drawTexts(app, kDescription);
    // The two boxes come first, then the formulas and fraction bars that stand inside them.
    circuits::formulaBox(app, {50, 216, 262, 255}, 52, 217);
    circuits::formulaBox(app, {280, 216, 377, 255}, 282, 217);
    drawTexts(app, kFormulas);
    circuits::drawLineTable(app, kFormulaBars, app.colours.greyInk);
    drawFixedExample(app);
    drawTexts(app, kWiperHint);
    for (const KeyBarItem& cap : kWiperCaps) drawKeyBarItem(app, cap, 446);
    drawKeyBar(app, kBar);

    PageState<DutyValues> s(app);
    DutyValues& v = *s;
    machinery::ValueFields fields(
        app, kFields,
        {.clipAt = machinery::kFieldRightLimit, .redrawFixed = [&app] { drawFixedExample(app); }});
    // The first figures and curves are drawn before the loop starts. The wiper is not, because the
    // schematic already shows one.
    showValues(fields, v);
    drawOscillogram(app, v);
    installKeys(s);

    const LiveLoop loop{
        .eachPass = [&v] { v.computeStepSizes(); },
        .afterKey = [&v] { v.rk1 = v.rk2 = v.rkValue; },
        .followUpPause = 0.1,
        .followUp =
            [&] {
                // The flag is taken back before the dialog opens, so one press of F10 leads to one
                // dialog.
                if (v.newValues) {
                    v.newValues = false;
                    newValues(app, fields, v);
                }
            },
        .redraw =
            [&] {
                // Nothing resets wiperMoved, so after the first move the wiper is drawn at each
                // redraw.
                if (v.wiperMoved) drawWiper(app, v);
                // The new texts may be shorter than the old ones, whose ends would otherwise
                // remain visible.
                fields.erase();
                showValues(fields, v);
                drawOscillogram(app, v);
            },
    };
    runLiveLoop(app, loop);
    // Removes the wiper hint and its two arrow caps, which have no meaning once the keys no longer
    // work, before the footer mark is drawn.
    app.p.fillBox(2, 400, 40, 460, app.colours.paper);
    footerMark(app);
}

}  // namespace opamp
