// The active first-order filters, low-pass and high-pass: the schematic,
// the description, two formula boxes and a dimensioning exercise whose
// worked example, Bode diagram and oscillogram follow every key: F1-F6 step
// the three parts, cursor left and right move the test frequency, F10 takes
// typed values. The first other key ends the page with the footer mark. The
// filter choice of the main menu opens one of them.
#include <array>
#include <initializer_list>
#include <span>
#include <string_view>
#include <variant>

#include "circuits/FilterExample.hpp"
#include "circuits/FilterPlots.hpp"
#include "circuits/Schematics.hpp"
#include "machinery/Entries.hpp"
#include "machinery/Formats.hpp"
#include "machinery/OscillatorValues.hpp"
#include "machinery/Steps.hpp"
#include "machinery/ValueFields.hpp"
#include "shell/PageSkeleton.hpp"
#include "shell/Pages.hpp"

namespace opamp {

namespace {

// A fraction bar or rule, and a draw string; with the texts they make up the
// formula boxes and the exercise, drawn in the order of their tables.
struct Bar {
    int x1, y1, x2, y2;
};
struct DrawString {
    std::string_view macro;
};
using Figure = std::variant<TextBlock, Bar, DrawString>;

constexpr TextStyle kText{&Colours::mainInk, fonts::textFont, 0};
constexpr TextStyle kSmall{&Colours::mainInk, fonts::smallFont, 0};
constexpr TextStyle kGrey{&Colours::greyInk, fonts::textFont, 0};
constexpr TextStyle kGreySmall{&Colours::greyInk, fonts::smallFont, 0};
constexpr TextStyle kSupply{&Colours::voltageInk, fonts::smallFont, 1};

// Formula box 1 but for its second fraction: vu = u2/u1 = ..., vumax and
// u1max. vu is u2/u1 itself and already negative, so no minus stands
// before the first fraction.
constexpr Figure kBox1Start[] = {
    kGrey(61, 204, "u2 "),
    kGrey(24, 211, "vu = "),
    kGrey(61, 219, "u1"),
    Bar{58, 217, 75, 217},
};
constexpr Figure kBox1End[] = {
    Bar{102, 217, 122, 217},       Bar{142, 201, 142, 233},       kGrey(220, 204, "Rk "),
    kGrey(162, 211, "vumax = - "), kGrey(220, 219, "Re"),         Bar{216, 217, 236, 217},
    kGrey(324, 204, "+-UB"),       kGrey(276, 211, "u1max = - "), kGrey(323, 219, "vumax"),
    Bar{321, 217, 353, 217},       Bar{256, 201, 256, 233},
};

// Formula box 2 of the low-pass: Zk = 1 / sqrt((1/Rk)^2 + (1/Xck)^2); the
// cut-off lies where Zk = Rk / sqrt 2, that is where Xck = Rk.
constexpr Figure kLowPassBox2[] = {
    kGrey(100, 242, "1"),
    kGrey(24, 249, "Zk ="),
    Bar{53, 255, 151, 255},
    DrawString{"BM55,262D23TA75R28TA0R85"},  // the root under the fraction bar
    kGrey(74, 260, "1"),
    Bar{70, 271, 82, 271},
    kGrey(71, 273, "Rk"),
    kGreySmall(90, 260, "2"),
    DrawString{"BM68,260G1D4L1D15R1D4F1"},  // brackets around 1/Rk
    DrawString{"BM85,260F1D4R1D15L1D4G1"},
    kGrey(97, 265, "+"),
    kGrey(121, 260, "1"),
    Bar{114, 271, 132, 271},
    kGrey(115, 273, "Xck"),
    kGreySmall(140, 260, "2"),
    DrawString{"BM112,260G1D4L1D15R1D4F1"},  // brackets around 1/Xck
    DrawString{"BM135,260F1D4R1D15L1D4G1"},
    Bar{161, 238, 161, 288},
    kGrey(174, 242, "Grenzfrequenz fg bei u2 = 1 /  2 * u2max"),
    DrawString{"BM311,245D7TA75R11TA0R10"},  // root signs over the "2"s
    kGrey(174, 256, "Das ist bei  Zk  = 1 /  2 * Rk gegeben."),
    DrawString{"BM270,259D7TA75R11TA0R10"},
    kGrey(174, 270, "Und das ist bei Xck = Rk der Fall."),
};

// Formula box 2 of the high-pass: Ze = sqrt(Re^2 + Xce^2); the cut-off lies
// where Ze = sqrt 2 * Re, that is where Xce = Re.
constexpr Figure kHighPassBox2[] = {
    kGrey(24, 249, "Ze ="),
    DrawString{"BM55,247D14TA75R19TA0R85"},  // the root over Re² + Xce²
    kGrey(67, 249, "Re"),
    kGreySmall(82, 249, "2"),
    kGrey(97, 249, "+"),
    kGrey(113, 249, "Xce"),
    kGreySmall(136, 249, "2"),
    Bar{161, 238, 161, 288},
    kGrey(174, 242, "Grenzfrequenz fg bei u2 = 1 /  2 * u2max"),
    DrawString{"BM311,245D7TA75R11TA0R10"},  // root signs over the "2"s
    kGrey(174, 256, "Das ist bei  Ze  =    2 * Re gegeben."),
    DrawString{"BM261,259D7TA75R11TA0R10"},
    kGrey(174, 270, "Und das ist bei Xce = Re der Fall."),
};

// The exercise: its labels, with the worked example's fields beside them.
constexpr Figure kExerciseStart[] = {
    kText(4, 299, "geg.:"),
    Bar{43, 299, 43, 462},
    kText(50, 299, "Rk ="),
};
constexpr Figure kExerciseMiddle[] = {
    kText(215, 299, "Re ="),
    kText(50, 314, "UB = +-"),
    kText(4, 329, "ges.:"),
    kText(50, 329, "vumax, u1max, fg"),
    kText(4, 344, "Lösung:"),
    kText(50, 344, "vumax = Rk/Re = "),
    kText(50, 356, "u1max = +-UB/vumax = "),
    kText(50, 368, "Welche Eingangsspannung wollen Sie anlegen ? u1 ="),
    kText(50, 380, "Nun wird der Frequenzgang berechnet und dargestellt."),
    kText(50, 392, "Berechnung der Grenzfrequenz:"),
    kSmall(120, 407, "1"),
    kSmall(50, 415, "fg = "),
    // The same with the numbers, in the worked example's fields.
    kSmall(181, 415, "="),
    kSmall(237, 407, "1"),
    Bar{190, 418, 288, 418},
};
// UB of the schematic, after "UB = +-".
constexpr TextBlock kSupplyGiven{90, 316, &Colours::accentInk, fonts::smallFont, 0, "15V"};

// The description's first seven lines are each page's own, the last five
// the same on both.
// clang-format off
constexpr TextBlock kLowPassDescription[] = {
    kText(4, 35, "Die Schaltung entspricht dem invertierenden Integrator. Bei der Ansteuerung mit einem"),
    kText(4, 47, "Frequenzgemisch wirkt sie jedoch wie ein aktiver Tiefpass, weil die hohen Frequenzen"),
    kText(4, 59, "über den Kondensator Ck mehr gegengekoppelt werden als die als die tiefen. Bei "),
    kText(4, 71, "sehr kleinen Frequenzen wird der Xc des Ck sehr groß. Das ergäbe fast keine Gegen-"),
    kText(4, 83, "kopplung und damit eine sehr große Verstärkung im Bereich der Leerlaufverstärkung."),
    kText(4, 95, "Eine Übersteuerung wäre die Folge. Der Rückkoppelwiderstand Rk verhindert das."),
    kText(4, 107, "Bei kleinen Frequenzen wird die Spannungsverstärkung dann vu = - Rk/Re ."),
};

constexpr TextBlock kHighPassDescription[] = {
    kText(4, 35, "Die Schaltung entspricht dem invertierenden Differenzierer. Bei der Ansteuerung mit"),
    kText(4, 47, "einem Frequenzgemisch wirkt sie wie ein aktiver Hochpass, weil die hohen Frequenzen"),
    kText(4, 59, "besser über den Kondensator Ce gelangen als die tiefen. Bei sehr großen Frequenzen"),
    kText(4, 71, "wird der Xc des Ce sehr klein. Damit läge die volle Eingangsspannung am OP-Eingang."),
    kText(4, 83, "und ergäbe eine sehr große Verstärkung im Bereich der Leerlaufverstärkung des OP."),
    kText(4, 95, "Eine Übersteuerung wäre die Folge. Der Einkoppelwiderstand Re verhindert das."),
    kText(4, 107, "Bei großen Frequenzen wird die Spannungsverstärkung dann vu = - Rk/Re ."),
};

constexpr TextBlock kDescriptionEnd[] = {
    kText(4, 119, "Dieser Wert ist dann auch die maximale Spannungsverstärkung der Schaltung."),
    kText(4, 131, "Die Grenzfrequenz der Schaltung ist wie bei allen Filterschaltungen dort, wo noch"),
    kText(4, 143, "u2 = 1 /  2 = 0,707 der maximalen Ausgangsspannung vorhanden sind.  u2max = +-UB"),
    kText(4, 155, "Die maximale Eingangsspannung ist von der Betriebsspannung +-UB und von der"),
    kText(4, 167, "Beschaltung Rk/Re abhängig und errechnet sich wie nachfolgend angegeben."),
};
// clang-format on

// The root sign over the "2" of "1 /  2" in the description's tenth line.
constexpr std::string_view kDescriptionRoot = "BM41,146D7TA75R11TA0R10";

// The supply voltages over the schematic's "+UB" and "-UB".
void supplyLabels(App& app) {
    const int paper = app.colours.paper;
    app.p.fillBox(427 + 115, 84, 427 + 155, 92, paper);
    drawText(app, kSupply(427 + 115, 84, "+15V"));
    app.p.fillBox(427 + 115, 148, 427 + 155, 156, paper);
    drawText(app, kSupply(427 + 115, 148, "-15V"));
}

void lowPassWithSupply(App& app) {
    circuits::lowPassSchematic(app);
    supplyLabels(app);
}

void highPassWithSupply(App& app) {
    circuits::highPassSchematic(app);
    supplyLabels(app);
}

constexpr SectionHeading kHeadings[] = {
    kCircuitHeading,
    kDescriptionHeading,
    {0, 181, 115, 5, "Dimensionierung"},
    {420, 222, 631, 427, "Bodediagramm + Oszillogramme"},
};

// The corner tag comes right after the title, the key bar after the texts.
constexpr PageLayout filterLayout(std::string_view title, void (*schematic)(App&)) {
    return {.trapKeys = kCircuitTrapKeys,  // cursor up and down without effect
            .titleX = 60,
            .title = title,
            .cornerTagFirst = true,
            .originX = 427,
            .originY = 0,
            .schematic = schematic,
            .headings = kHeadings};
}

struct FilterPage {
    PageLayout layout;
    circuits::FilterKind kind;
    circuits::FilterValues defaults;
    std::span<const TextBlock> description;
    std::string_view box1Numerator;  // the second fraction of formula box 1
    std::string_view box1Denominator;
    std::span<const Figure> box2;
    std::string_view capacitorGiven;  // at (130, 299)
    std::string_view cutOffDenominator;
    std::string_view capacitorQuestion;  // of the new-values dialog
    std::span<const KeyBarItem> keyBar;
};

// The key bar; the capacitor's name is each page's own.
// clang-format off
constexpr std::array<KeyBarItem, 15> keyBarOf(std::string_view capacitor) {
    return {
        barLabel(57, "Rk<>="),        barKeys(97, "F1/F2"),
        barSeparator(137),
        barLabel(142, capacitor),     barKeys(182, "F3/F4"),
        barSeparator(222),
        barLabel(227, "Re<>="),       barKeys(267, "F5/F6"),
        barSeparator(307),
        barLabel(312, "f<>="),        arrowFirstCap(342, Arrow::left),
        arrowFirstCap(357, Arrow::right),
        barSeparator(369),
        barLabel(374, "neue Werte="), barKeys(456, "F10"),
    };
}
// clang-format on
constexpr auto kLowPassKeyBar = keyBarOf("Ck<>=");
constexpr auto kHighPassKeyBar = keyBarOf("Ce<>=");

constexpr FilterPage kLowPass{
    filterLayout(">>>>           aktives Filter 1.Ordnung als Tiefpass          <<<<",
                 lowPassWithSupply),
    circuits::FilterKind::lowPass,
    {100000, 1e-8F, 10000, 2},
    kLowPassDescription,
    "Zk ",
    "Re",
    kLowPassBox2,
    "Ck =",
    "2 ∙ π  ∙  Ck ∙ Xck",
    "Wählen Sie Ck n=nF/u=µF !",
    kLowPassKeyBar,
};

constexpr FilterPage kHighPass{
    filterLayout(">>>>           aktives Filter 1.Ordnung als Hochpass          <<<<",
                 highPassWithSupply),
    circuits::FilterKind::highPass,
    {100000, 1e-7F, 10000, 2},
    kHighPassDescription,
    "Rk ",
    "Ze",
    kHighPassBox2,
    "Ce =",
    "2 ∙ π  ∙  Ce ∙ Xce",
    "Wählen Sie Ce n=nF/u=µF !",
    kHighPassKeyBar,
};

// Draws figures in their order; bars in `barInk`, draw strings in the draw
// colour in force.
void drawFigures(App& app, Ink barInk, std::span<const Figure> figures) {
    for (const Figure& f : figures) {
        if (const auto* t = std::get_if<TextBlock>(&f)) {
            drawText(app, *t);
        } else if (const auto* b = std::get_if<Bar>(&f)) {
            app.p.line(b->x1, b->y1, b->x2, b->y2, inkOf(app.colours, barInk));
        } else {
            app.p.draw(std::get<DrawString>(f).macro);
        }
    }
}

// A box outline in greyInk flood-filled with highlightFill from the seed;
// its figures are all in greyInk, draw strings included.
void formulaBox(App& app, int x1, int y1, int x2, int y2, int seedX, int seedY,
                std::initializer_list<std::span<const Figure>> parts) {
    const Colours& c = app.colours;
    app.p.box(x1, y1, x2, y2, c.greyInk);
    app.p.paint(seedX, seedY, c.highlightFill, c.greyInk);
    app.p.draw("C=", {c.greyInk});
    for (std::span<const Figure> part : parts) drawFigures(app, &Colours::greyInk, part);
}

// The worked example's fields, each declared once: where its text stands,
// the box that erases it, its ink and font. The dialog echoes what it takes
// in the fields of the given values.
namespace field {
enum : int { rk, c, re, u1, gain, input, denominator, cutOff, readout, output, overdrive };
}
constexpr Ink kAccent = &Colours::accentInk;
constexpr int kSmallFont = fonts::smallFont;
// clang-format off
constexpr machinery::ValueField kFields[] = {
    {.id = field::rk,          .x = 76,  .y = 301, .erase = {76, 301, 127, 311},  .ink = kAccent, .font = kSmallFont},
    {.id = field::c,           .x = 156, .y = 301, .erase = {156, 301, 212, 311}, .ink = kAccent, .font = kSmallFont},
    {.id = field::re,          .x = 241, .y = 301, .erase = {241, 301, 417, 311}, .ink = kAccent, .font = kSmallFont},
    {.id = field::u1,          .x = 307, .y = 370, .erase = {307, 370, 417, 379}, .ink = kAccent, .font = kSmallFont},
    {.id = field::gain,        .x = 140, .y = 346, .erase = {140, 346, 417, 355}, .font = kSmallFont},
    {.id = field::input,       .x = 167, .y = 358, .erase = {167, 358, 417, 367}, .font = kSmallFont},
    {.id = field::denominator, .x = 192, .y = 421, .erase = {192, 421, 288, 430}, .font = kSmallFont},
    {.id = field::cutOff,      .x = 294, .y = 415, .erase = {294, 415, 417, 424}, .prefix = "= ", .font = kSmallFont},
    {.id = field::readout,     .x = 50,  .y = 432, .erase = {50, 432, 417, 441},  .prefix = "Prüffrequenz f = ", .font = kSmallFont},
    {.id = field::output,      .x = 50,  .y = 442, .erase = {50, 442, 417, 451},  .prefix = "u2 = vu∙u1 = ", .font = kSmallFont},
    {.id = field::overdrive,   .x = 50,  .y = 451, .erase = {50, 451, 417, 462},  .ink = &Colours::warningInk},
};
// clang-format on
static_assert(machinery::idsInOrder(kFields));
// Where u2 clips, in place of the overdrive field's empty box.
constexpr std::string_view kOverdriveWarning = "Übersteuerung! u2 wird bei +-UB = +-15V begrenzt.";

void showExample(machinery::ValueFields& fields, const circuits::FilterExample& ex) {
    fields.show(field::rk, ex.rk);
    fields.show(field::c, ex.c);
    fields.show(field::re, ex.re);
    fields.show(field::u1, ex.u1);
    fields.show(field::gain, ex.gainLine);
    fields.show(field::input, ex.inputLine);
    fields.show(field::denominator, ex.cutOffDenominator);
    fields.show(field::cutOff, ex.cutOff);
    fields.show(field::readout, ex.readout);
    fields.show(field::output, ex.output);
    if (ex.overdriven) fields.show(field::overdrive, kOverdriveWarning);
}

struct FilterState {
    circuits::FilterValues values;
    int testTenths = 0;  // the test frequency, tenths of a decade from fg
    // The remembered steps of Rk, the capacitor and Re.
    float rkStep = 0, cStep = 0, reStep = 0;
};

void computeAndDraw(App& app, machinery::ValueFields& fields, const FilterPage& page,
                    FilterState& s) {
    const circuits::FilterPlot plot =
        circuits::filterPlotOf(page.kind, s.values, s.testTenths, app.piValue);
    s.testTenths = circuits::clampTestTenths(plot.window, plot.fg, s.testTenths);
    showExample(fields, circuits::filterExampleOf(plot));
    circuits::drawFilterBode(app, plot);
    circuits::drawFilterOscillogram(app, plot);
}

// The new-values dialog: the three parts with the oscillator pages' entry
// rules, then u1; each question at (x, 314) with its example under it, the
// answer at text row 21 in the oscillator dialog's column, with as many
// characters. An answer outside the accepted values keeps the value; 0, or
// an empty line for a capacitor, ends the dialog. Keys pressed meanwhile do
// nothing.
enum class Answer { resistor, capacitor, voltage };
struct Question {
    int field;
    Answer answer;
    std::string_view question, example;
};
constexpr int kQuestionTop = 314, kAnswerRow = 21;
using machinery::kAnswerColumn;
using machinery::kAnswerLength;
constexpr machinery::EntryRange kInputRange{circuits::kMinInput, circuits::kMaxInput,
                                            machinery::EntryAction::Keep};

// One question; false when the answer ends the dialog.
bool ask(App& app, machinery::ValueFields& fields, const Question& q, float& value) {
    using namespace machinery;
    Platform& p = app.p;
    const int ink = app.colours.accentInk;
    const int x = q.answer == Answer::capacitor ? 240 : 260;
    app.drawText(kQuestionTop, x, ink, fonts::smallFont, 0, q.question);
    app.drawText(kQuestionTop + 10, x, ink, fonts::smallFont, 0, q.example);
    p.colour(ink);
    p.locate(kAnswerRow, kAnswerColumn);
    Entry entry;
    switch (q.answer) {
    case Answer::resistor:
        entry = resistorEntry(p.inputNumber(kAnswerLength), kOscillatorResistors);
        break;
    case Answer::capacitor:
        entry = capacitorEntry(p.inputText(kAnswerLength), kOscillatorCapacitors);
        break;
    case Answer::voltage: entry = numberEntry(p.inputNumber(kAnswerLength), kInputRange); break;
    }
    p.fillBox(240, kQuestionTop, machinery::kAnswerRight, kQuestionTop + 21, app.colours.paper);
    if (entry.action == EntryAction::Cancel) return false;
    if (entry.action == EntryAction::Set) value = entry.value;
    switch (q.answer) {
    case Answer::resistor: fields.echo(q.field, formatOrEmpty(kEntryResistance, value)); break;
    case Answer::capacitor: fields.echo(q.field, formatOrEmpty(kEntryCapacitance, value)); break;
    case Answer::voltage: fields.echo(q.field, circuits::inputText(value)); break;
    }
    return true;
}

void enterFilterValues(App& app, machinery::ValueFields& fields, const FilterPage& page,
                       circuits::FilterValues& v) {
    const Question questions[] = {
        {field::rk, Answer::resistor, "Wählen Sie Rk in kΩ !", "z.B. 5.6 für 5,6kΩ"},
        {field::c, Answer::capacitor, page.capacitorQuestion, "z.B. 15n für 15nF"},
        {field::re, Answer::resistor, "Wählen Sie Re in kΩ !", "z.B. 5.6 für 5,6kΩ"},
        {field::u1, Answer::voltage, "Wählen Sie u1 in Vss !", "z.B. 2 für 2Vss"},
    };
    float* values[] = {&v.rk, &v.c, &v.re, &v.u1};
    const Platform::TrapsSwallowed swallowed(app.p);
    for (const Question& q : questions) fields.eraseBox(q.field);
    // Each answer counts at once, so ending early keeps those typed before.
    for (std::size_t i = 0; i < std::size(questions); ++i)
        if (!ask(app, fields, questions[i], *values[i])) return;
}

// F1-F6 step the parts with the oscillator pages' step tables and limits,
// each step from the value before it: F1/F2 Rk, F3/F4 the capacitor, F5/F6 Re.
struct StepKey {
    int key;
    float circuits::FilterValues::*part;
    float FilterState::*remembered;
    int direction;
};
using V = circuits::FilterValues;
constexpr StepKey kStepKeys[] = {
    {keys::F1, &V::rk, &FilterState::rkStep, -1}, {keys::F2, &V::rk, &FilterState::rkStep, +1},
    {keys::F3, &V::c, &FilterState::cStep, -1},   {keys::F4, &V::c, &FilterState::cStep, +1},
    {keys::F5, &V::re, &FilterState::reStep, -1}, {keys::F6, &V::re, &FilterState::reStep, +1},
};

void stepPart(FilterState& st, const StepKey& k) {
    using namespace machinery;
    const bool capacitor = k.part == &V::c;
    float& value = st.values.*k.part;
    float& step = st.*k.remembered;
    step = stepOf(capacitor ? kCapacitorSteps : kResistorSteps, value, step);
    value = stepped(value, step, k.direction,
                    capacitor ? kOscillatorCapacitorLimits : kOscillatorResistorLimits);
}

// The cursor keys left and right move the test frequency a tenth of a
// decade down or up, within the diagram; up and down keep their do-nothing
// handlers.
void moveTest(App& app, const FilterPage& page, FilterState& st, int direction) {
    const float fg = circuits::cutOffFrequency(page.kind, st.values, app.piValue);
    st.testTenths =
        circuits::clampTestTenths(circuits::bodeWindowOf(fg), fg, st.testTenths + direction);
}

void filterPage(App& app, const FilterPage& page) {
    startPage(app, page.layout);

    drawTexts(app, page.description);
    drawTexts(app, kDescriptionEnd);
    app.p.draw("C=", {app.colours.mainInk});
    app.p.draw(kDescriptionRoot);

    const Figure secondFraction[] = {
        kGrey(106, 204, page.box1Numerator),
        kGrey(83, 211, "= - "),
        kGrey(106, 219, page.box1Denominator),
    };
    formulaBox(app, 15, 201, 370, 233, 22, 203, {kBox1Start, secondFraction, kBox1End});
    formulaBox(app, 15, 238, 370, 288, 17, 240, {page.box2});

    const Figure capacitor[] = {kText(130, 299, page.capacitorGiven)};
    const Figure cutOff[] = {kSmall(80, 421, page.cutOffDenominator), Bar{75, 418, 175, 418}};
    for (std::span<const Figure> part :
         {std::span<const Figure>(kExerciseStart), std::span<const Figure>(capacitor),
          std::span<const Figure>(kExerciseMiddle), std::span<const Figure>(cutOff)})
        drawFigures(app, &Colours::mainInk, part);
    drawText(app, kSupplyGiven);
    drawKeyBar(app, page.keyBar);

    machinery::ValueFields fields(app, kFields);
    PageState<FilterState> s(app, page.defaults, 0, 0.0F, 0.0F, 0.0F);
    computeAndDraw(app, fields, page, *s);

    for (const StepKey& k : kStepKeys) s.onKey(k.key, [k](FilterState& st) { stepPart(st, k); });
    s.onKey(keys::CursorLeft, [&app, &page](FilterState& st) { moveTest(app, page, st, -1); });
    s.onKey(keys::CursorRight, [&app, &page](FilterState& st) { moveTest(app, page, st, +1); });
    s.onKey(keys::F10, [&app, &fields, &page](FilterState& st) {
        enterFilterValues(app, fields, page, st.values);
    });

    const LiveLoop loop{
        .followUpPause = 0.1,
        .redraw =
            [&] {
                fields.erase();
                circuits::eraseFilterPlots(app);
                computeAndDraw(app, fields, page, *s);
            },
    };
    runLiveLoop(app, loop);
}

}  // namespace

void lowPassPage(App& app) { filterPage(app, kLowPass); }

void highPassPage(App& app) { filterPage(app, kHighPass); }

void filterChoice(App& app) { runVariantChoice(app, kFilterChoice, &lowPassPage, &highPassPage); }

}  // namespace opamp
