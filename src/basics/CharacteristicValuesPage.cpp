// "Kennwerte des Operationsverstärkers": six characteristic values with
// typical figures on the left, two measuring circuits, the common-mode
// rejection worked out and a slew-rate sketch on the right, and six gaps.
#include <algorithm>
#include <array>
#include <string_view>

#include "basics/GapText.hpp"
#include "basics/MeasuringOpAmp.hpp"
#include "basics/Placing.hpp"
#include "platform/TextKit.hpp"
#include "shell/PageRoutines.hpp"
#include "shell/Pages.hpp"

namespace opamp {
namespace {

using basics::Box;
using basics::answerAt;
using basics::Gap;
using basics::restAt;
using fonts::smallFont;
using fonts::textFont;

constexpr auto mainInk = &Colours::mainInk;
constexpr auto accentInk = &Colours::accentInk;
constexpr auto voltageInk = &Colours::voltageInk;

struct Line {
    int y;
    std::string_view text;
};

// The left column as first drawn, gaps as full stops.
constexpr Line kLeftColumn[] = {
    {36, "1. Die Leerlaufverstärkung  vu :"},
    {50, "   Das ist die maximale Verstärkung des Operationsverstärkers,"},
    {62, "   d.h. ohne äußere Beschaltung zur .............................. kopplung."},
    {74, "   Die Leerlaufverstärkung liegt im Bereich von 100000 oder größer."},
    {88, "   z.B. uA 741 -> 100.000 = 100dB   oder   TL081 -> >50.000 = >94dB"},
    {105, "2. Der Eingangswiderstand RE :"},
    {119, "   Das ist der Gleichstrom-Eingangswiderstand zwischen den beiden"},
    {131, "   Eingängen EN und EP. Die Werte liegen im M   -Bereich."},
    {143, "   z.B. uA741 -> 2M      oder   TL081 ->  10E12     (so groß, weil FET)"},
    {160, "3. Der Signal-Eingangswiderstand re :"},
    {174, "   Das ist der Wechselstrom-Eingangswiderstand zwischen den"},
    {186, "   beiden Eingängen EN und EP. Dieser Wert liegt nahe 0   ."},
    {198, "   Liegt z.B. wie beim invertierenden Verstärker der Eingang EP auf"},
    {210, "   Masse, so ist auch der Signaleingangswiderstand vom N-Eingang"},
    {222, "   nach Masse    0   ."},
    {239, "4. Der Signal-Ausgangswiderstand ra :"},
    {253, "   Das ist der Wechselstrom-Ausgangswiderstand vom Ausgang"},
    {265, "   nach Masse. Es ist der Ausgangswiderstand der Seriengegentakt-"},
    {277, "   endstufe und daher meist klein bei wenigen 10   ."},
    {289, "   z.B. uA741 -> 75 "},
    {306, "5. Die Gleichtaktunterdrückung G :"},
    {320, "   Werden die beiden Eingänge EN und EP mit dem gleichen Signal"},
    {332, "   beschaltet, so darf am Ausgang ............... Signal erscheinen, weil die"},
    {344, "   beiden Eingänge auf den Operationsverstärker ............................................"},
    {356, "   wirken. In der Praxis kompensieren sich die Eingangssignale jedoch"},
    {368, "   nicht ganz. Der Wert der Gleichtaktunterdrückund gibt an, um wie-"},
    {380, "   viel mal UeN und UeP größer sind als die noch vorhandene Ua ."},
    {392, "   z.B. uA741 -> G=90dB , das bedeutet Ueing =.............................* Uausg ."},
    {409, "6. Die Slew-Rate :"},
    {423, "   Das ist die Spannungsdifferenz des Ausgangssignals in V/ us ."},
    {435, "   Je größer dieser Wert ist, umso ............................ ist die Bandbreite des"},
    {447, "   Operationsverstärkers.     z.B. uA741 -> SR = 0,5V/ us"},
};

// Heading underlines: y, from x, to x.
constexpr std::array<std::array<int, 3>, 6> kUnderlines{{
    {47, 13, 150}, {117, 14, 150}, {172, 14, 178}, {251, 14, 184}, {318, 14, 164}, {421, 14, 87},
}};

// The descender strokes that turn a "u" into µ: (x1, y1)-(x2, y2).
constexpr std::array<Box, 7> kMicroStrokes{{
    {29, 99, 32, 92}, {29, 154, 32, 147}, {29, 300, 32, 293}, {29, 403, 32, 396},
    {288, 434, 291, 427}, {148, 458, 151, 451}, {251, 458, 254, 451},
}};

// Ω, ≈ and ≙ composed from the small font's Ω, "~" and "^".
constexpr TextBlock kLeftSymbols[] = {
    {121, 88, mainInk, textFont, 0, "^"}, {282, 88, mainInk, textFont, 0, "^"},
    {225, 133, mainInk, smallFont, 0, "Ω"}, {93, 146, mainInk, smallFont, 0, "Ω"},
    {215, 146, mainInk, smallFont, 0, "Ω"}, {271, 189, mainInk, smallFont, 0, "Ω"},
    {74, 224, mainInk, textFont, 0, "~"},  {74, 226, mainInk, textFont, 0, "~"},
    {91, 225, mainInk, smallFont, 0, "Ω"},  {232, 280, mainInk, smallFont, 0, "Ω"},
    {93, 292, mainInk, smallFont, 0, "Ω"},
};

void microStroke(App& app, const Box& s, int attribute) {
    app.p.line(s.x1, s.y1, s.x2, s.y2, attribute);
}

void leftColumn(App& app) {
    const int ink = app.colours.mainInk;
    for (const Line& l : kLeftColumn) app.drawText(l.y, 5, ink, textFont, 0, l.text);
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
    basics::inputResistor(app);
    junctionDot(app, 64, 134, 1, basics::kPenBack);
    p.draw("U14L5U20R10D20L5BU20U14");
    basics::circleAt(app, 15, 86, 2);
    p.draw("BU2U22BD24");
    p.draw("BR2R15D5R20U10L20D5BR20R20");
    junctionDot(app, 64, 86, 1, basics::kPenBack);
    junctionDot(app, 64, 60, 1, basics::kPenBack);
    p.draw("U30R25U5R20D10L20U5BR20R25D43");
    junctionDot(app, 134, 73, 1, basics::kPenBack);
    labelAt(app, 10, 47, mainInk, textFont, "EN");
    labelAt(app, 10, 73, mainInk, textFont, "EP");
    labelAt(app, 33, 46, mainInk, smallFont, "10kΩ", 0);
    labelAt(app, 33, 72, mainInk, smallFont, "10kΩ", 0);
    labelAt(app, 88, 17, mainInk, smallFont, "100kΩ", 0);
    labelAt(app, 73, 107, mainInk, smallFont, "100kΩ", 0);
    basics::voltageArrow(app, 20, 88, 132);
    labelAt(app, 23, 95, voltageInk, textFont, "UeN", 0);
    labelAt(app, 23, 104, voltageInk, textFont, " =", 0);
    labelAt(app, 23, 115, voltageInk, textFont, "UeP", 0);
}

// A column of lines at x, from y in steps of 12.
void column(App& app, int x, int y, std::initializer_list<std::string_view> lines) {
    for (std::string_view l : lines) {
        app.drawText(y, x, app.colours.mainInk, textFont, 0, l);
        y += 12;
    }
}

void explanationOne(App& app) {
    const int ink = app.colours.mainInk;
    app.drawText(36, 333, ink, textFont, 0, "zu 1.");
    app.p.line(333, 47, 353, 47, ink);
    column(app, 503, 36,
           {"Bei dieser Schaltung arbeitet", "der OP mit seiner Leerlauf-",
            "verstärkung, weil zwischen", "dem Ausgang und dem in-", "vertierenden Eingang kein ",
            "Gegenkopplungswiderstand", "geschaltet ist.  Jedes Signal",
            "an EN wird übersteuert und", "erscheint am Ausgang als",
            "Rechtecksignal mit +-15Vss."});
}

void explanationFive(App& app) {
    const int ink = app.colours.mainInk;
    app.drawText(160, 333, ink, textFont, 0, "zu 5.");
    app.p.line(333, 171, 354, 171, ink);
    column(app, 503, 160,
           {"Mit dieser Schaltung kann", "die Gleichtaktunterdrückung",
            "des OP überprüft werden. ", "Allerdings müßte man 1%ige",
            "oder 0,5%ige Widerstände ", "verwenden, damit Ungleich-",
            "heiten der Werte nicht das", "Ergebnis verfälschen. Diese",
            "sog. Subtrahierschaltung gibt", "als Ergebnis Ua=0V heraus,", "weil UeN = UeP."});
    app.drawText(298, 333, ink, textFont, 0,
                 "Die Gleichtaktunterdrückung wird als logarithmisches Verhältnis");
    app.drawText(310, 333, ink, textFont, 0,
                 "von Eingangsspannung zu Ausgangsspannung mit dem Wert G");
    app.drawText(322, 333, ink, textFont, 0, "ausgedrückt.");

    app.p.fillBox(415, 325, 541, 343, app.colours.highlightFill);
    app.drawText(329, 420, app.colours.gridInk, textFont, 0, "G = 20 * lg (Ue/Ua) in dB");
    app.drawText(329, 561, ink, textFont, 0, "uA741 -> 90dB");
    app.p.line(558, 340, 561, 333, ink);

    app.drawText(346, 333, ink, textFont, 0,
                 "Berechnung: Wievielmal ist bei G=90dB die Eingangsspannung");
    app.drawText(358, 333, ink, textFont, 0, "größer als die noch vorhandene Ausgangsspannung ?");
    app.drawText(370, 366, ink, textFont, 0, "90dB = 20 * lg (Ue/Ua)");
    app.drawText(382, 368, ink, textFont, 0,
                 "........... =  lg (Uein/Ua)     <- 10   -Taste verwenden");
    app.drawText(377, 500, ink, textFont, 0, "x");
    app.drawText(394, 340, ink, textFont, 0, "......................... =  Uein/Ua");
}

void explanationSix(App& app) {
    const int ink = app.colours.mainInk;
    app.drawText(409, 333, ink, textFont, 0, "zu 6.");
    app.p.line(333, 420, 354, 420, ink);
    app.drawText(423, 333, ink, textFont, 0, "Die inneren Kapazitäten des OP benötigen");
    app.drawText(435, 333, ink, textFont, 0, "einige  us zum Umladen. Die Flanken des");
    app.p.line(364, 446, 367, 439, ink);
    app.drawText(447, 333, ink, textFont, 0, "Ausgangssignal verflachen dadurch.");
}

// The input square wave, the output with its slanted edges, and the marks
// of one microsecond.
void slewRateSketch(App& app) {
    Platform& p = app.p;
    const int warning = app.colours.warningInk;
    p.draw("C=", {app.colours.mainInk});
    p.draw("BM543,425");
    p.draw("U13R20D13R20U13R20D13R20U13R11BD7L97");
    p.draw("BM543,430");
    p.draw("TA10D30TA0R14TA350U30TA0R16TA10D30TA0R14TA350U30TA0R16TA10D30TA0R7BU15L97");
    p.draw("C=", {warning});
    p.draw("BM583,433");
    p.draw("D26BR3U13");
    p.draw("BD4NR15BL3NL15TA15NL7TA345NL7TA0BR3TA15NR7TA345NR7TA0");
    app.drawText(453, 566, warning, smallFont, 0, "1us");
    p.line(568, 462, 570, 457, warning);
    app.drawText(410, 530, app.colours.voltageInk, smallFont, 0, "Ue");
    app.drawText(451, 530, app.colours.voltageInk, smallFont, 0, "Ua");
}

// The gap lines of the left column, as the reset writes them again.
constexpr int kGapLines[] = {62, 332, 344, 392, 435};

std::string_view leftLineAt(int y) {
    const auto* l = std::find_if(std::begin(kLeftColumn), std::end(kLeftColumn),
                                 [y](const Line& line) { return line.y == y; });
    return l->text;
}

void blankGaps(App& app) {
    const int ink = app.colours.mainInk;
    for (int y : kGapLines) {
        basics::fillPaper(app, {5, y, 326, y + 11});
        app.drawText(y, 5, ink, textFont, 0, leftLineAt(y));
    }
    microStroke(app, kMicroStrokes[3], ink);
    basics::fillPaper(app, {368, 382, 388, 393});
    basics::fillPaper(app, {338, 394, 388, 405});
    app.drawText(382, 368, ink, textFont, 0, "...........");
    app.drawText(394, 340, ink, textFont, 0, ".........................");
}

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

}  // namespace

void characteristicValuesPage(App& app) {
    PageHandlerScope handlers(app);
    pageStart(app);
    twoColumnFrame(app, 327);
    titleBar(app, 40, ">>>>            Kennwerte des Operationsverstärkers            <<<<");
    sectionHeading(app, 329, 16, 625, 335, "Messschaltungen, Skizzen und Erklärungen:");
    sectionHeading(app, 0, 16, 200, 5, "Beschreibung der Kennwerte:");

    basics::GapText gaps(app, {characteristicGaps(), {}, blankGaps});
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
    gaps.installHandlers();
    waitForKeyAndDiscard(app);
    pageClose(app);
}

}  // namespace opamp
