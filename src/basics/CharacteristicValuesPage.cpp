// "Kennwerte des Operationsverstärkers": six characteristic values with
// typical figures on the left, two measuring circuits, the common-mode
// rejection worked out and a slew-rate sketch on the right, and six gaps.
#include <cstddef>
#include <array>
#include <string_view>

#include "basics/GapText.hpp"
#include "basics/MeasuringOpAmp.hpp"
#include "basics/Placing.hpp"
#include "platform/TextKit.hpp"
#include "shell/PageSkeleton.hpp"
#include "shell/Pages.hpp"

namespace opamp {
namespace {

using namespace basics;  // the gaps, and the schematic vocabulary with them
using fonts::smallFont;
using fonts::textFont;

// Members of Colours rather than numbers, so that the tables can be constant while the colours
// come from the running App.
constexpr auto mainInk = &Colours::mainInk;
constexpr auto voltageInk = &Colours::voltageInk;

constexpr TextStyle kText{mainInk, textFont, 0};

// The left column as first drawn, gaps as full stops.
// clang-format off
constexpr TextBlock kLeftColumn[] = {
    kText(5, 36, "1. Die Leerlaufverstärkung  vu :"),
    kText(5, 50, "   Das ist die maximale Verstärkung des Operationsverstärkers,"),
    kText(5, 62, "   d.h. ohne äußere Beschaltung zur .............................. kopplung."),
    kText(5, 74, "   Die Leerlaufverstärkung liegt im Bereich von 100000 oder größer."),
    kText(5, 88, "   z.B. uA 741 -> 100.000 = 100dB   oder   TL081 -> >50.000 = >94dB"),
    kText(5, 105, "2. Der Eingangswiderstand RE :"),
    kText(5, 119, "   Das ist der Gleichstrom-Eingangswiderstand zwischen den beiden"),
    kText(5, 131, "   Eingängen EN und EP. Die Werte liegen im M   -Bereich."),
    kText(5, 143, "   z.B. uA741 -> 2M      oder   TL081 ->  10E12     (so groß, weil FET)"),
    kText(5, 160, "3. Der Signal-Eingangswiderstand re :"),
    kText(5, 174, "   Das ist der Wechselstrom-Eingangswiderstand zwischen den"),
    kText(5, 186, "   beiden Eingängen EN und EP. Er liegt ebenfalls im M   -Bereich."),
    kText(5, 198, "   Liegt z.B. wie beim invertierenden Verstärker der Eingang EP auf"),
    kText(5, 210, "   Masse, so ist aber der Signaleingangswiderstand vom N-Eingang"),
    kText(5, 222, "   nach Masse    0   ."),
    kText(5, 239, "4. Der Signal-Ausgangswiderstand ra :"),
    kText(5, 253, "   Das ist der Wechselstrom-Ausgangswiderstand vom Ausgang"),
    kText(5, 265, "   nach Masse. Es ist der Ausgangswiderstand der Seriengegentakt-"),
    kText(5, 277, "   endstufe und daher meist klein bei wenigen 10   ."),
    kText(5, 289, "   z.B. uA741 -> 75 "),
    kText(5, 306, "5. Die Gleichtaktunterdrückung G :"),
    kText(5, 320, "   Werden die beiden Eingänge EN und EP mit dem gleichen Signal"),
    kText(5, 332, "   beschaltet, so darf am Ausgang ............... Signal erscheinen, weil die"),
    kText(5, 344, "   beiden Eingänge auf den Operationsverstärker ............................................"),
    kText(5, 356, "   wirken. In der Praxis kompensieren sich die Eingangssignale jedoch"),
    kText(5, 368, "   nicht ganz. Der Wert der Gleichtaktunterdrückund gibt an, um wie-"),
    kText(5, 380, "   viel mal UeN und UeP größer sind als die noch vorhandene Ua ."),
    kText(5, 392, "   z.B. uA741 -> G=90dB , das bedeutet Ueing =.............................* Uausg ."),
    kText(5, 409, "6. Die Slew-Rate :"),
    kText(5, 423, "   Das ist die Spannungsdifferenz des Ausgangssignals in V/ us ."),
    kText(5, 435, "   Je größer dieser Wert ist, umso ............................ ist die Bandbreite des"),
    kText(5, 447, "   Operationsverstärkers.     z.B. uA741 -> SR = 0,5V/ us"),
};
// clang-format on

// Heading underlines: y, from x, to x.
constexpr std::array<std::array<int, 3>, 6> kUnderlines{{
    {47, 13, 150},
    {117, 14, 150},
    {172, 14, 178},
    {251, 14, 184},
    {318, 14, 164},
    {421, 14, 87},
}};

// The descender strokes that turn a "u" into µ: (x1, y1)-(x2, y2).
constexpr std::array<Box, 7> kMicroStrokes{{
    {29, 99, 32, 92},
    {29, 154, 32, 147},
    {29, 300, 32, 293},
    {29, 403, 32, 396},
    {288, 434, 291, 427},
    {148, 458, 151, 451},
    {251, 458, 254, 451},
}};

// Ω, ≈ and ≙ composed from the small font's Ω, "~" and "^".
constexpr TextBlock kLeftSymbols[] = {
    {121, 88, mainInk, textFont, 0, "^"},   {282, 88, mainInk, textFont, 0, "^"},
    {225, 133, mainInk, smallFont, 0, "Ω"}, {93, 146, mainInk, smallFont, 0, "Ω"},
    {215, 146, mainInk, smallFont, 0, "Ω"}, {257, 189, mainInk, smallFont, 0, "Ω"},
    {74, 224, mainInk, textFont, 0, "~"},   {74, 226, mainInk, textFont, 0, "~"},
    {91, 225, mainInk, smallFont, 0, "Ω"},  {232, 280, mainInk, smallFont, 0, "Ω"},
    {93, 292, mainInk, smallFont, 0, "Ω"},
};

// The Box serves as two end points here, not as an area, so y1 may be greater than y2. For a "u"
// at x and a text line at y in the text font the stroke runs from (x - 3, y + 11) to (x, y + 4);
// the line at 88 gives 99 to 92.
void microStroke(App& app, const Box& s, int attribute) {
    app.p.line(s.x1, s.y1, s.x2, s.y2, attribute);
}

// The strings leave blanks where kLeftSymbols puts its signs, and two "~" at y 224 and 226 make
// one sign. A change to a line's wording or place therefore means adjusting its symbols, strokes
// and underline as well.
void leftColumn(App& app) {
    const int ink = app.colours.mainInk;
    drawTexts(app, kLeftColumn);
    for (const auto& u : kUnderlines) app.p.line(u[1], u[0], u[2], u[0], ink);
    for (const Box& s : kMicroStrokes) microStroke(app, s, ink);
    drawTexts(app, kLeftSymbols);
}

// Origin (327, 146): the subtractor, EN and EP tied together.
void subtractorPart(App& app) {
    using basics::junctionDot;
    using basics::labelAt;
    Platform& p = app.p;
    p.colour(app.colours.mainInk);
    p.draw("C=", {app.colours.mainInk});
    // Adds to the op-amp already drawn at the same origin, so measuringOpAmp has to run first with
    // X0 and Y0 unchanged.
    basics::inputResistor(app);
    junctionDot(app, 64, 134, 1, basics::kPenBack);
    // The path climbs 14 + 20 + 14 = 48, from the dot at y 134 to the EP line at y 86, with the
    // resistor in the middle; BU20 skips its body.
    p.draw(wire({"U14", kResistorUp, "BU20U14"}));
    basics::circleAt(app, 15, 86, 2);
    // Joins the EP terminal to the EN terminal above it, then BD24 takes back the 2 + 22 so that
    // the pen is at the centre again for the input lead in the next string.
    p.draw("BU2U22BD24");
    p.draw(wire({"BR2R15", kResistorRight, "BR20R20"}));
    junctionDot(app, 64, 86, 1, basics::kPenBack);
    junctionDot(app, 64, 60, 1, basics::kPenBack);
    // The feedback branch: up 30 from the EN line at y 60, across 25 + 20 + 25 = 70 to x 134, and
    // down 43 to the output at y 73, where the next dot sits.
    p.draw(wire({"U30R25", kResistorRight, "BR20R25D43"}));
    junctionDot(app, 134, 73, 1, basics::kPenBack);
    labelAt(app, 10, 47, mainInk, textFont, "EN");
    labelAt(app, 10, 73, mainInk, textFont, "EP");
    // Both inputs have the same pair, 10 and 100 kΩ, so ideally Ua = 10 * (UeP - UeN). With EN and
    // EP tied together that is 0 V, as the text beside the circuit says.
    labelAt(app, 33, 46, mainInk, smallFont, "10kΩ", 0);
    labelAt(app, 33, 72, mainInk, smallFont, "10kΩ", 0);
    labelAt(app, 88, 17, mainInk, smallFont, "100kΩ", 0);
    labelAt(app, 73, 107, mainInk, smallFont, "100kΩ", 0);
    basics::voltageArrow(app, 20, 88, 132);
    labelAt(app, 23, 95, voltageInk, textFont, "UeN", 0);
    labelAt(app, 23, 104, voltageInk, textFont, " =", 0);
    labelAt(app, 23, 115, voltageInk, textFont, "UeP", 0);
}

constexpr TextBlock kExplanationOne[] = {
    kText(503, 36, "Bei dieser Schaltung arbeitet"),
    kText(503, 48, "der OP mit seiner Leerlauf-"),
    kText(503, 60, "verstärkung, weil zwischen"),
    kText(503, 72, "dem Ausgang und dem in-"),
    kText(503, 84, "vertierenden Eingang kein "),
    kText(503, 96, "Gegenkopplungswiderstand"),
    kText(503, 108, "geschaltet ist.  Jedes Signal"),
    kText(503, 120, "an EN wird übersteuert und"),
    kText(503, 132, "erscheint am Ausgang als"),
    kText(503, 144, "Rechtecksignal mit +-15Vss."),
};
constexpr TextBlock kExplanationFive[] = {
    kText(503, 160, "Mit dieser Schaltung kann"),
    kText(503, 172, "die Gleichtaktunterdrückung"),
    kText(503, 184, "des OP überprüft werden. "),
    kText(503, 196, "Allerdings müßte man 1%ige"),
    kText(503, 208, "oder 0,5%ige Widerstände "),
    kText(503, 220, "verwenden, damit Ungleich-"),
    kText(503, 232, "heiten der Werte nicht das"),
    kText(503, 244, "Ergebnis verfälschen. Diese"),
    kText(503, 256, "sog. Subtrahierschaltung gibt"),
    kText(503, 268, "als Ergebnis Ua=0V heraus,"),
    kText(503, 280, "weil UeN = UeP."),
};
constexpr TextBlock kRejection[] = {
    kText(333, 298, "Die Gleichtaktunterdrückung wird als logarithmisches Verhältnis"),
    kText(333, 310, "von Eingangsspannung zu Ausgangsspannung mit dem Wert G"),
    kText(333, 322, "ausgedrückt."),
};
// The dots stand for the fourth and fifth gaps: 90 / 20 = 4.5, and 10 to the power of 4.5 is 31623
// rounded. The single "x" is set 5 pixels higher than its line, as the exponent over the blanks
// left after "10".
constexpr TextBlock kCalculation[] = {
    kText(333, 346, "Berechnung: Wievielmal ist bei G=90dB die Eingangsspannung"),
    kText(333, 358, "größer als die noch vorhandene Ausgangsspannung ?"),
    kText(366, 370, "90dB = 20 * lg (Ue/Ua)"),
    kText(368, 382, "........... =  lg (Uein/Ua)     <- 10   -Taste verwenden"),
    kText(500, 377, "x"),
    kText(340, 394, "......................... =  Uein/Ua"),
};
constexpr TextBlock kExplanationSix[] = {
    kText(333, 423, "Die inneren Kapazitäten des OP benötigen"),
    kText(333, 435, "einige  us zum Umladen. Die Flanken des"),
};
constexpr TextBlock kExplanationSixLast = kText(333, 447, "Ausgangssignal verflachen dadurch.");

void explanationOne(App& app) {
    const int ink = app.colours.mainInk;
    app.drawText(36, 333, ink, textFont, 0, "zu 1.");
    app.p.line(333, 47, 353, 47, ink);
    drawTexts(app, kExplanationOne);
}

void explanationFive(App& app) {
    const int ink = app.colours.mainInk;
    app.drawText(160, 333, ink, textFont, 0, "zu 5.");
    app.p.line(333, 171, 354, 171, ink);
    drawTexts(app, kExplanationFive);
    drawTexts(app, kRejection);

    // The fill has to come before the formula, which lies inside it and would otherwise be painted
    // over.
    app.p.fillBox(415, 325, 541, 343, app.colours.highlightFill);
    app.drawText(329, 420, app.colours.gridInk, textFont, 0, "G = 20 * lg (Ue/Ua) in dB");
    app.drawText(329, 561, ink, textFont, 0, "uA741 -> 90dB");
    // Turns the "u" at x 561 into µ, by the same offsets as the strokes in the left column.
    app.p.line(558, 340, 561, 333, ink);

    drawTexts(app, kCalculation);
}

void explanationSix(App& app) {
    const int ink = app.colours.mainInk;
    app.drawText(409, 333, ink, textFont, 0, "zu 6.");
    app.p.line(333, 420, 354, 420, ink);
    drawTexts(app, kExplanationSix);
    // The stroke belongs to the "us" in the line at y 435 and has to move with it.
    app.p.line(364, 446, 367, 439, ink);
    drawText(app, kExplanationSixLast);
}

// The input square wave, the output with its slanted edges, and the marks
// of one microsecond.
void slewRateSketch(App& app) {
    Platform& p = app.p;
    const int warning = app.colours.warningInk;
    p.draw("C=", {app.colours.mainInk});
    // Coordinates on the page, independent of X0 and Y0. The wave has a period of 20 + 20 pixels
    // and a height of 13; at the end BD7 drops to mid-height and L97 draws the axis back to the
    // left.
    p.draw("BM543,425");
    p.draw("U13R20D13R20U13R20D13R20U13R11BD7L97");
    p.draw("BM543,430");
    // Turned by 10 degrees, an edge of 30 moves about 5 pixels to the right, falling or rising. A
    // period is then 5 + 14 + 5 + 16 = 40, which keeps the output in step with the input above. It
    // starts downwards where the input rises, so it is inverted.
    p.draw("TA10D30TA0R14TA350U30TA0R16TA10D30TA0R14TA350U30TA0R16TA10D30TA0R7BU15L97");
    p.draw("C=", {warning});
    // Starts at x 583, where the input rises for the second time and the output begins to fall.
    // The second mark is 3 to the right, and the string after it draws two arrows from outside
    // with their tips on the marks.
    p.draw("BM583,433");
    p.draw("D26BR3U13");
    p.draw("BD4NR15BL3NL15TA15NL7TA345NL7TA0BR3TA15NR7TA345NR7TA0");
    app.drawText(453, 566, warning, smallFont, 0, "1us");
    p.line(568, 462, 570, 457, warning);
    app.drawText(410, 530, app.colours.voltageInk, smallFont, 0, "Ue");
    app.drawText(451, 530, app.colours.voltageInk, smallFont, 0, "Ua");
}

// The lines of the left column with gaps, as the reset writes them again.
constexpr std::size_t kGapLines[] = {2, 22, 23, 27, 30};
// kGapLines refers to lines by index, so a line added or removed further up would blank the wrong
// ones. Comparing the y values stops the build instead; a change of wording alone is not noticed.
static_assert(kLeftColumn[2].y == 62 && kLeftColumn[22].y == 332 && kLeftColumn[23].y == 344 &&
              kLeftColumn[27].y == 392 && kLeftColumn[30].y == 435);

// Handed to GapExercise as a callback to bring the dots back. Whole lines are cleared up to x 326,
// because an answer also moves the words behind it, and then written again from kLeftColumn, so
// the wording exists once.
void blankGaps(App& app) {
    const int ink = app.colours.mainInk;
    for (std::size_t i : kGapLines) {
        const TextBlock& line = kLeftColumn[i];
        basics::fillPaper(app, {5, line.y, 326, line.y + 11});
        drawText(app, line);
    }
    // Clearing the line at y 392 down to 403 also removes its µ stroke, which runs from 403 to
    // 396. None of the other four lines has a stroke, symbol or underline in its band.
    microStroke(app, kMicroStrokes[3], ink);
    // In the calculation on the right the boxes stop at x 388, before the equals signs, so writing
    // the dots again is enough. Both must match the boxes of the fourth and fifth gaps below.
    basics::fillPaper(app, {368, 382, 388, 393});
    basics::fillPaper(app, {338, 394, 388, 405});
    app.drawText(382, 368, ink, textFont, 0, "...........");
    app.drawText(394, 340, ink, textFont, 0, ".........................");
}

// A gap may cover several places: the fifth has one box in the left column and one in the
// calculation, and 31623 appears in both at once. Where the box reaches x 326 and words follow the
// gap, restAt supplies them again.
std::vector<Gap> characteristicGaps() {
    return {
        {{{172, 62, 326, 73}}, {answerAt(175, 62, "Gegen"), restAt(207, 62, "kopplung.")}},
        {{{166, 332, 326, 343}},
         {answerAt(169, 332, "kein"), restAt(192, 332, "Signal erscheinen, weil die")}},
        {{{235, 344, 326, 355}}, {answerAt(236, 344, "gegensinnig")}},
        {{{368, 382, 388, 393}}, {answerAt(373, 382, "4,5")}},
        {{{224, 392, 326, 403}, {338, 394, 388, 405}},
         {answerAt(229, 392, "31623"), answerAt(360, 394, "31623"), restAt(259, 392, "* Uausg .")}},
        {{{160, 435, 326, 446}},
         {answerAt(165, 435, "größer"), restAt(199, 435, "ist die Bandbreite des")}},
    };
}

constexpr SectionHeading kHeadings[] = {
    {329, 16, 625, 335, "Messschaltungen, Skizzen und Erklärungen:"},
    {0, 16, 200, 5, "Beschreibung der Kennwerte:"},
};
constexpr PageLayout kLayout{
    .frame = PageFrameKind::twoColumn,
    .ruleX = 327,
    .titleX = 40,
    .title = ">>>>            Kennwerte des Operationsverstärkers            <<<<",
    .headings = kHeadings,
};

}  // namespace

// The left column is drawn directly, dots included; the gap object gets blankGaps just for
// restoring them. The same op-amp is drawn twice, the second time 139 pixels lower, and the origin
// decides which circuit the additions join. The explanations and the sketch use places on the page
// and ignore it.
void characteristicValuesPage(App& app) {
    startPage(app, kLayout);
    PageState<basics::GapText> gaps(app, app,
                                    basics::GapExercise{characteristicGaps(), {}, blankGaps});
    leftColumn(app);

    app.X0 = 327.0F;
    app.Y0 = 7.0F;
    basics::measuringOpAmp(app);
    basics::openLoopInput(app);  // an op-amp without feedback
    explanationOne(app);

    app.X0 = 327.0F;
    app.Y0 = 146.0F;
    basics::measuringOpAmp(app);
    subtractorPart(app);
    explanationFive(app);
    explanationSix(app);
    slewRateSketch(app);

    basics::gapFooter(app);
    gaps->installHandlers();
    basics::closeAfterGaps(app);
}

}  // namespace opamp
