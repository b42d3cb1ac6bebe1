// "Übertragungskennlinien des Operationsverstärkers": the transfer
// characteristic Ua = f(Ue) for a chosen circuit, gain and supply voltage,
// the two measuring circuits wired to an oscilloscope in X-Y operation, and
// five statements with gaps. The calculation is in TransferRules.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

#include "basics/GapText.hpp"
#include "basics/MeasuringOpAmp.hpp"
#include "basics/Placing.hpp"
#include "basics/TransferCircuits.hpp"
#include "basics/TransferRules.hpp"
#include "platform/Numbers.hpp"
#include "platform/TextKit.hpp"
#include "shell/PageSkeleton.hpp"
#include "shell/Pages.hpp"

namespace opamp {
namespace {

using namespace basics;  // the gaps and the transfer rules
using fonts::boldFont;
using fonts::smallFont;
using fonts::textFont;

constexpr float kMinSupply = 10.0F;
constexpr float kMaxSupply = 18.0F;

constexpr TextStyle kText{&Colours::mainInk, textFont, 0};
constexpr TextStyle kAxisLabel{&Colours::voltageInk, smallFont, 0};

constexpr TextBlock kIntroduction[] = {
    kText(5, 36, "Das ist die grafische Darstellung der Ausgangsspannung in Abhängigkeit"),
    kText(5, 48, "von der Eingangsspannung.   Ua = f (Ue)"),
};

// clang-format off
constexpr TextBlock kStatements[] = {
    kText(367, 317, "*  Die Steilheit = Neigung der Kennlinie ist ein Maß für die"),
    kText(367, 329, "   ......................................................... der Schaltung."),
    kText(367, 344, "*  Je steiler die Kennlinie verläuft, umso ......................................"),
    kText(368, 356, "   ist die Verstärkung."),
    kText(367, 371, "*  Beim invertierenden Betrieb verläuft die Übertragungs-"),
    kText(367, 383, "   kennlinie im ........ und im ......... Quadranten."),
    kText(367, 398, "*  Beim nicht invertierenden Betrieb verläuft die Über-"),
    kText(367, 410, "   tragungskennlinie im ........ und im ......... Quadranten."),
    kText(367, 425, "*  Die Linearität der Kennlinie gibt Auskunft über die"),
    kText(367, 437, "   ................................................................... Spannungsverstärkung"),
    kText(367, 449, "   bei verschiedenen Eingangspegeln."),
    kText(5, 438, "*  Nach oben und nach unten werden die Übertragungskennlinien"),
    kText(5, 450, "   begrenzt durch die ......................................................................."),
};
// clang-format on
// The statements with gaps, as the reset writes them again: those of the
// right column, then the one under the plot.
constexpr std::size_t kRightGapStatements[] = {1, 2, 5, 7, 9};
constexpr std::size_t kPlotGapStatement = 12;
static_assert(kStatements[kPlotGapStatement].y == 450);

void blankStatements(App& app) {
    for (std::size_t i : kRightGapStatements) {
        const TextBlock& statement = kStatements[i];
        basics::fillPaper(app, {367, statement.y, 638, statement.y + 12});
        drawText(app, statement);
    }
    basics::fillPaper(app, {5, 450, 355, 462});
    drawText(app, kStatements[kPlotGapStatement]);
}

std::vector<Gap> transferGaps() {
    return {
        {{{105, 450, 326, 460}}, {answerAt(105, 450, "Betriebsspannung UB.")}},
        {{{370, 329, 638, 341}},
         {answerAt(377, 329, "Verstärkung"), restAt(441, 329, "der Schaltung.")}},
        {{{552, 344, 638, 356}}, {answerAt(555, 344, "größer")}},
        {{{432, 383, 450, 395}, {487, 383, 507, 395}},
         {answerAt(437, 383, "II"), answerAt(492, 383, "IV")}},
        {{{472, 410, 490, 422}, {527, 410, 547, 422}},
         {answerAt(480, 410, "I"), answerAt(532, 410, "III")}},
        {{{372, 437, 638, 449}},
         {answerAt(377, 437, "gleichmäßige"), restAt(442, 437, "Spannungsverstärkung")}},
    };
}

constexpr TextBlock kAxisLabels[] = {
    kAxisLabel(166, 95, "15"),   kAxisLabel(166, 145, "10"), kAxisLabel(166, 195, " 5"),
    kAxisLabel(167, 240, " 0"),  kAxisLabel(166, 295, "-5"), kAxisLabel(161, 345, "-10"),
    kAxisLabel(161, 395, "-15"), kAxisLabel(219, 253, "1"),  kAxisLabel(258, 253, "2"),
    kAxisLabel(298, 253, "3"),   kAxisLabel(338, 253, "4"),  kAxisLabel(134, 253, "-1"),
    kAxisLabel(94, 253, "-2"),   kAxisLabel(54, 253, "-3"),  kAxisLabel(14, 253, "-4"),
};

// Everything the page changes while it is shown, and the drawing that
// depends on it.
struct Curves {
    App& app;
    int circuitMode = kInverting;  // the numeric value of the circuit key
    int gainMode = kInverting;     // the circuit the gain vu was typed for
    std::string curveKey = "1";
    float UB = 15.0F;
    float vu = -10.0F;
    EndPoints ends{};
    GainLabel label{0.0F, kFallingLabelAttribute};

    void axes() const;
    void endPoints();
    void supplyLines() const;
    void characteristic() const;
    void vuLabel();
    void switchLine() const;
    void supplyVoltageLabels() const;
    void redrawPlot();
    void chooseCircuitAndGain();
};

void Curves::axes() const {
    Platform& p = app.p;
    const int ink = app.colours.mainInk;
    p.line(180, 66, 180, 431, ink);
    p.line(10, 248, 350, 248, ink);
    for (int x = 20; x <= 340; x += 20) p.line(x, 246, x, 250, ink);
    for (int y = 98; y <= 398; y += 50) p.line(178, y, 182, y, ink);
    app.drawText(263, 303, ink, smallFont, 1, "\x1a Ue/V");
    app.drawText(63, 167, ink, smallFont, 1, "\x18");
    app.drawText(73, 165, ink, smallFont, 1, "Ua");
    app.drawText(79, 165, ink, smallFont, 1, "--");
    app.drawText(85, 167, ink, smallFont, 1, "V");
    drawTexts(app, kAxisLabels);
}

void Curves::endPoints() {
    if (const auto e = endPointsOf(UB, vu)) ends = *e;
}

void Curves::supplyLines() const {
    const int blue = app.colours.lightBlueInk;
    const int volt = app.colours.voltageInk;
    const int top = toPixel(plusRow(UB));
    const int bottom = toPixel(minusRow(UB));
    app.p.line(10, top, 350, top, blue, 0xAAAA);
    app.p.line(10, bottom, 350, bottom, blue, 0xAAAA);
    const std::string value = formatNumber("##.#V", UB);
    app.drawText(top - 8, 300, volt, smallFont, 1, "+UB=" + value);
    app.drawText(bottom + 2, 300, volt, smallFont, 1, "-UB=" + value);
}

// The straight part between the end points and the two saturation parts,
// in the colour of the curve key. Only what lies inside the plot (x 10 to
// 350) is drawn: for small gains the end points fall outside, and every
// part is cut at the plot's edges. A saturation part that then runs from
// the edge outwards is left out; one that crosses the plot (a rising line
// of the inverting circuit) stays, cut to the plot's width.
void Curves::characteristic() const {
    Platform& p = app.p;
    if (curveKey == "1") p.colour(app.colours.warningInk);
    if (curveKey == "2") p.colour(app.colours.greenInk);
    const float yp = plusRow(UB);
    const float ym = minusRow(UB);
    auto line = [&p](Segment part) {
        if (auto s = insidePlot(part)) {
            p.line(toPixel(s->x1), toPixel(s->y1), toPixel(s->x2), toPixel(s->y2));
        }
    };
    line({ends.xPlus, yp, ends.xMinus, ym});
    switch (saturationOf(gainMode, vu)) {
    case Saturation::falling:
        line({kPlotLeft, yp, ends.xPlus, yp});
        line({ends.xMinus, ym, kPlotRight, ym});
        break;
    case Saturation::rising:
        line({kPlotRight, yp, ends.xPlus, yp});
        line({ends.xMinus, ym, kPlotLeft, ym});
        break;
    case Saturation::none: break;
    }
}

// "vu= →" and the gain at its label's place; a gain so small that this
// place lies outside the plot has its value kept inside it.
void Curves::vuLabel() {
    const int after = app.drawText(170, 10, app.colours.mainInk, smallFont, 0, "vu= \x1a");
    const std::string value = gainText(vu);
    if (const auto l = gainLabelOf(vu)) label = *l;
    const auto first = static_cast<float>(after);
    const float last = kPlotRight - static_cast<float>(app.text.textWidth(smallFont, 0, value));
    const float x = std::clamp(label.x, first, std::max(last, first));
    app.drawText(170, toPixel(x), label.attribute, smallFont, 0, value);
}

void Curves::switchLine() const {
    Platform& p = app.p;
    const Colours& c = app.colours;
    if (circuitMode == kInverting) {
        p.line(563, 133, 545, 235, c.paper);
        p.line(563, 133, 544, 98, c.accentInk);
    } else if (circuitMode == kNonInverting) {
        p.line(563, 133, 544, 98, c.paper);
        p.line(563, 133, 545, 235, c.accentInk);
    } else {
        return;
    }
    p.line(550, 176, 560, 176, c.mainInk);  // the X wire where the erased line crossed it
}

// The supply labels of the two measuring op-amps.
void Curves::supplyVoltageLabels() const {
    const std::string value = formatNumber("##.#V", UB);
    for (int y : {65, 119, 208, 262}) {
        basics::fillPaper(app, {489, y, 520, y + 12});
        app.drawText(y, 489, app.colours.voltageInk, smallFont, 1, value);
    }
}

void Curves::redrawPlot() {
    basics::fillPaper(app, {1, 60, 358, 436});
    axes();
    endPoints();
    supplyLines();
    characteristic();
    vuLabel();
    supplyVoltageLabels();
}

// The gain is typed into a cleared box five characters wide, so that no
// digit is left outside it.
constexpr int kGainEntryLength = 5;

void Curves::chooseCircuitAndGain() {
    Platform& p = app.p;
    const Colours& c = app.colours;
    app.drawText(264, 5, c.accentInk, textFont, 0, "Schaltung wählen: 1 oder 2");
    std::string key;
    do {
        key = p.inkey();
        p.delay(0.2);
        app.drawText(264, 142, c.accentInk, textFont, 0, "?");
        p.delay(0.2);
        app.drawText(264, 142, c.paper, textFont, 0, "?");
    } while (key.empty());
    curveKey = key;
    circuitMode = static_cast<int>(numberOf(key));
    switchLine();

    basics::fillPaper(app, {5, 264, 147, 276});
    if (circuitMode == kInverting) {
        app.drawText(264, 5, c.accentInk, textFont, 0, "invertierender Betrieb");
    }
    if (circuitMode == kNonInverting) {
        app.drawText(264, 5, c.accentInk, textFont, 0, "nicht invertierender Betrieb");
    }
    app.drawText(290, 5, c.accentInk, textFont, 0, "nun vu wählen:");

    // A gain the label cannot show is asked for again in a cleared box.
    p.colour(c.accentInk);
    std::optional<float> gain;
    for (;;) {
        p.locate(19, 11);
        gain = enteredGain(circuitMode, p.inputNumber(kGainEntryLength));
        if (gain) break;
        basics::fillPaper(app, {80, 288, 130, 305});
    }
    vu = *gain;
    gainMode = circuitMode;

    // The prompts go first, so that clearing them leaves the new curve whole.
    basics::fillPaper(app, {5, 264, 147, 276});
    basics::fillPaper(app, {5, 290, 130, 305});
    endPoints();
    characteristic();
    vuLabel();
}

// clang-format off
constexpr KeyBarItem kKeyBar[] = {
    barLabel(57, "Text:"), arrowCap(90, Arrow::left), arrowCap(105, Arrow::right),
    barSeparator(119),
    barLabel(123, "Schaltung:"),
    barKeys(194, "1= "), selectedDigitCap(209, 213, '1', &Colours::lightBlueInk),
    barKeys(225, "2="), selectedDigitCap(242, 245, '2', &Colours::lightBlueInk, 1),
    barSeparator(256),
    barLabel(260, "UB<>="), arrowCap(300, Arrow::up), arrowCap(315, Arrow::down),
    barSeparator(329),
    barLabel(333, "Kennlinien berechn."), barKeys(465, "F10"),
};
// clang-format on

constexpr SectionHeading kHeadings[] = {
    {0, 16, 105, 5, "Die Kennlinien:"},
    {362, 16, 600, 367, "Messschaltungen und Erklärungen:"},
};
constexpr PageLayout kLayout{
    .frame = PageFrameKind::twoColumn,
    .ruleX = 360,
    .titleX = 30,
    .title = ">>>>        Übertragungskennlinien des Operationsverstärkers         <<<<",
    .headings = kHeadings,
};

struct TransferState {
    Curves curves;
    basics::GapText gaps;
};

void installHandlers(PageState<TransferState>& s) {
    s.onKey(keys::F10, [](TransferState& v) { v.curves.chooseCircuitAndGain(); });
    s.onKey(keys::CursorUp, [](TransferState& v) {
        v.curves.UB = std::min(v.curves.UB + 0.1F, kMaxSupply);
        v.curves.redrawPlot();
    });
    s.onKey(keys::CursorDown, [](TransferState& v) {
        v.curves.UB = std::max(v.curves.UB - 0.1F, kMinSupply);
        v.curves.redrawPlot();
    });
    s->gaps.installHandlers();
}

}  // namespace

void transferCharacteristicsPage(App& app) {
    startPage(app, kLayout);
    PageState<TransferState> s(app, Curves{app},
                               basics::GapText(app, {transferGaps(), {}, blankStatements}));
    Curves& curves = s->curves;
    drawTexts(app, kIntroduction);
    drawTexts(app, kStatements);

    curves.axes();
    curves.endPoints();
    curves.supplyLines();
    curves.characteristic();
    curves.vuLabel();

    app.X0 = 387.0F;
    app.Y0 = 22.0F;
    basics::measuringOpAmp(app);
    basics::invertingPart(app);
    app.X0 = 387.0F;
    app.Y0 = 165.0F;
    basics::measuringOpAmp(app);
    basics::nonInvertingPart(app);
    app.X0 = 590.0F;
    app.Y0 = 176.0F;
    basics::oscilloscope(app);
    drawKeyBar(app, kKeyBar);

    // The switch line is drawn anew before every wait; "1" and "2" move it
    // (only F10 draws the characteristic anew); the handlers are installed
    // before the first wait and again after every key. Enter, or any key
    // waiting after that, leaves.
    const LiveLoop loop{
        .eachPass = [&curves] { curves.switchLine(); },
        .waitWhenKeyWaiting = false,
        .plainKey =
            [&curves](const std::string& key) {
                if (key == "1" || key == "2") {
                    curves.circuitMode = key == "1" ? kInverting : kNonInverting;
                    curves.switchLine();
                } else if (key == keys::kEnter) {
                    return KeyAnswer::leave;
                }
                return KeyAnswer::goOn;
            },
        .afterKey = [&s] { installHandlers(s); },
    };
    installHandlers(s);  // the first key acts too
    runLiveLoop(app, loop);
    pageClose(app);
}

}  // namespace opamp
