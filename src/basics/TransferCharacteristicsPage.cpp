// "Übertragungskennlinien des Operationsverstärkers": the transfer
// characteristic Ua = f(Ue) for a chosen circuit, gain and supply voltage,
// the two measuring circuits wired to an oscilloscope in X-Y operation, and
// five statements with gaps.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "basics/GapText.hpp"
#include "basics/MeasuringOpAmp.hpp"
#include "basics/Placing.hpp"
#include "basics/TransferCircuits.hpp"
#include "platform/Numbers.hpp"
#include "platform/TextKit.hpp"
#include "shell/PageRoutines.hpp"
#include "shell/Pages.hpp"

namespace opamp {
namespace {

using basics::answerAt;
using basics::Gap;
using basics::restAt;
using fonts::boldFont;
using fonts::smallFont;
using fonts::textFont;

constexpr auto mainInk = &Colours::mainInk;
constexpr auto accentInk = &Colours::accentInk;

// The plot: Ue 40 pixels per volt, Ua 10 pixels per volt, origin (180, 248).
constexpr float kOriginX = 180.0F;
constexpr float kOriginY = 248.0F;
constexpr float kPlotLeft = 10.0F;
constexpr float kPlotRight = 350.0F;
constexpr float kMinSupply = 10.0F;
constexpr float kMaxSupply = 18.0F;
constexpr float kFarAway = 1.0e9F;
// The vu value's colours are fixed attributes, red and green.
constexpr int kFallingLabelAttribute = 4;
constexpr int kRisingLabelAttribute = 2;

struct Statement {
    int x;
    int y;
    std::string_view text;
};

constexpr Statement kStatements[] = {
    {367, 317, "*  Die Steilheit = Neigung der Kennlinie ist ein Maß für die"},
    {367, 329, "   ......................................................... der Schaltung."},
    {367, 344, "*  Je steiler die Kennlinie verläuft, umso ......................................"},
    {368, 356, "   ist die Verstärkung."},
    {367, 371, "*  Beim invertierenden Betrieb verläuft die Übertragungs-"},
    {367, 383, "   kennlinie im ........ und im ......... Quadranten."},
    {367, 398, "*  Beim nicht invertierenden Betrieb verläuft die Über-"},
    {367, 410, "   tragungskennlinie im ........ und im ......... Quadranten."},
    {367, 425, "*  Die Linearität der Kennlinie gibt Auskunft über die"},
    {367, 437, "   ................................................................... Spannungsverstärkung"},
    {367, 449, "   bei verschiedenen Eingangspegeln."},
    {5, 438, "*  Nach oben und nach unten werden die Übertragungskennlinien"},
    {5, 450, "   begrenzt durch die ......................................................................."},
};

void writeStatement(App& app, const Statement& s) {
    app.drawText(s.y, s.x, app.colours.mainInk, textFont, 0, s.text);
}

const Statement& statementAt(int x, int y) {
    return *std::find_if(std::begin(kStatements), std::end(kStatements),
                         [x, y](const Statement& s) { return s.x == x && s.y == y; });
}

void blankStatements(App& app) {
    for (int y : {329, 344, 383, 410, 437}) {
        basics::fillPaper(app, {367, y, 638, y + 12});
        writeStatement(app, statementAt(367, y));
    }
    basics::fillPaper(app, {5, 450, 355, 462});
    writeStatement(app, statementAt(5, 450));
}

std::vector<Gap> transferGaps() {
    return {
        {{{105, 450, 326, 460}}, {answerAt(105, 450, "Betriebsspannung UB.")}},
        {{{370, 329, 638, 341}}, {answerAt(377, 329, "Verstärkung"), restAt(441, 329, "der Schaltung.")}},
        {{{552, 344, 638, 356}}, {answerAt(555, 344, "größer")}},
        {{{432, 383, 450, 395}, {487, 383, 507, 395}},
         {answerAt(437, 383, "II"), answerAt(492, 383, "IV")}},
        {{{472, 410, 490, 422}, {527, 410, 547, 422}},
         {answerAt(480, 410, "I"), answerAt(532, 410, "III")}},
        {{{372, 437, 638, 449}},
         {answerAt(377, 437, "gleichmäßige"), restAt(442, 437, "Spannungsverstärkung")}},
    };
}

// A segment from (x1, y1) to (x2, y2) cut to the plot's x range; nothing
// when it lies wholly outside or only meets the plot's edge from outside
// (a saturation part running out from the edge of the plot).
struct Segment {
    float x1, y1, x2, y2;
};

std::optional<Segment> insidePlot(Segment s) {
    const float lo = std::min(s.x1, s.x2);
    const float hi = std::max(s.x1, s.x2);
    if (hi < kPlotLeft || lo > kPlotRight) return {};
    if ((hi == kPlotLeft && lo < kPlotLeft) || (lo == kPlotRight && hi > kPlotRight)) return {};
    auto cut = [&s](float& x, float& y, float x0, float y0, float edge) {
        if (x == x0) return;
        y = y0 + (y - y0) * (edge - x0) / (x - x0);
        x = edge;
    };
    if (s.x1 < kPlotLeft) cut(s.x1, s.y1, s.x2, s.y2, kPlotLeft);
    if (s.x1 > kPlotRight) cut(s.x1, s.y1, s.x2, s.y2, kPlotRight);
    if (s.x2 < kPlotLeft) cut(s.x2, s.y2, s.x1, s.y1, kPlotLeft);
    if (s.x2 > kPlotRight) cut(s.x2, s.y2, s.x1, s.y1, kPlotRight);
    return s;
}

// Everything the page changes while it is shown, and the drawing that
// depends on it.
struct Curves {
    App& app;
    float circuitMode = 1.0F;  // 1 inverting, 2 non-inverting
    std::string curveKey = "1";
    float UB = 15.0F;
    float vu = -10.0F;
    float xPlus = 0.0F, xMinus = 0.0F;
    float labelX = 0.0F;
    int labelColour = kFallingLabelAttribute;

    // Screen y of +UB and -UB.
    [[nodiscard]] float yPlus() const { return kOriginY - 10.0F * UB; }
    [[nodiscard]] float yMinus() const { return kOriginY + 10.0F * UB; }

    void axes() const;
    void endPoints();
    void supplyLines() const;
    void characteristic() const;
    void vuLabel();
    void switchLine() const;
    void supplyValues() const;
    void redrawPlot();
    void chooseCircuitAndGain();
};

void Curves::axes() const {
    Platform& p = app.p;
    const int ink = app.colours.mainInk;
    const int volt = app.colours.voltageInk;
    p.line(180, 66, 180, 431, ink);
    p.line(10, 248, 350, 248, ink);
    for (int x = 20; x <= 340; x += 20) p.line(x, 246, x, 250, ink);
    for (int y = 98; y <= 398; y += 50) p.line(178, y, 182, y, ink);
    app.drawText(263, 303, ink, smallFont, 1, "\x1a Ue/V");
    app.drawText(63, 167, ink, smallFont, 1, "\x18");
    app.drawText(73, 165, ink, smallFont, 1, "Ua");
    app.drawText(79, 165, ink, smallFont, 1, "--");
    app.drawText(85, 167, ink, smallFont, 1, "V");
    constexpr Statement labels[] = {
        {166, 95, "15"},  {166, 145, "10"}, {166, 195, " 5"}, {167, 240, " 0"},
        {166, 295, "-5"}, {161, 345, "-10"}, {161, 395, "-15"}, {219, 253, "1"},
        {258, 253, "2"},  {298, 253, "3"},  {338, 253, "4"},  {134, 253, "-1"},
        {94, 253, "-2"},  {54, 253, "-3"},  {14, 253, "-4"},
    };
    for (const Statement& l : labels) app.drawText(l.y, l.x, volt, smallFont, 0, l.text);
}

void Curves::endPoints() {
    if (vu == 0.0F) return;  // the previous end points stay
    // A gain next to zero puts the end points, far outside the plot, at a
    // finite distance all the same.
    const float reach = std::clamp(40.0F * UB / vu, -kFarAway, kFarAway);
    xPlus = reach + kOriginX;
    xMinus = kOriginX - reach;
}

void Curves::supplyLines() const {
    const int blue = app.colours.lightBlueInk;
    const int volt = app.colours.voltageInk;
    const int top = toPixel(yPlus());
    const int bottom = toPixel(yMinus());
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
    const float yp = yPlus();
    const float ym = yMinus();
    auto line = [&p](Segment part) {
        if (auto s = insidePlot(part)) {
            p.line(toPixel(s->x1), toPixel(s->y1), toPixel(s->x2), toPixel(s->y2));
        }
    };
    line({xPlus, yp, xMinus, ym});
    if (circuitMode == 1.0F || vu < 0.0F) {
        line({kPlotLeft, yp, xPlus, yp});
        line({xMinus, ym, kPlotRight, ym});
    } else if (circuitMode == 2.0F && vu > 0.0F) {
        line({kPlotRight, yp, xPlus, yp});
        line({xMinus, ym, kPlotLeft, ym});
    }
}

// "vu= →" and the gain where the straight part passes Ua = 7.5 V: left of a
// falling line in red, right of a rising one in green. A gain so small that
// this point lies outside the plot has its value kept inside it.
void Curves::vuLabel() {
    const int after = app.drawText(170, 10, app.colours.mainInk, smallFont, 0, "vu= \x1a");
    const std::string value = formatNumber("###", vu);
    if (vu < 0.0F) {
        labelX = 7.5F * 40.0F / vu + 163.0F;
        labelColour = kFallingLabelAttribute;
    } else if (vu > 0.0F) {
        labelX = 7.5F * 40.0F / vu + 180.0F;
        labelColour = kRisingLabelAttribute;
    }
    const auto first = static_cast<float>(after);
    const float last = kPlotRight - static_cast<float>(app.text.textWidth(smallFont, 0, value));
    const float x = std::clamp(labelX, first, std::max(last, first));
    app.drawText(170, toPixel(x), labelColour, smallFont, 0, value);
}

void Curves::switchLine() const {
    Platform& p = app.p;
    const Colours& c = app.colours;
    if (circuitMode == 1.0F) {
        p.line(563, 133, 545, 235, c.paper);
        p.line(563, 133, 544, 98, c.accentInk);
    } else if (circuitMode == 2.0F) {
        p.line(563, 133, 544, 98, c.paper);
        p.line(563, 133, 545, 235, c.accentInk);
    } else {
        return;
    }
    p.line(550, 176, 560, 176, c.mainInk);  // the X wire where the erased line crossed it
}

// The supply labels of the two measuring op-amps.
void Curves::supplyValues() const {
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
    supplyValues();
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
    circuitMode = numberOf(key);
    switchLine();

    basics::fillPaper(app, {5, 264, 147, 276});
    if (circuitMode == 1.0F) app.drawText(264, 5, c.accentInk, textFont, 0, "invertierender Betrieb");
    if (circuitMode == 2.0F) {
        app.drawText(264, 5, c.accentInk, textFont, 0, "nicht invertierender Betrieb");
    }
    app.drawText(290, 5, c.accentInk, textFont, 0, "nun vu wählen:");

    p.colour(c.accentInk);
    p.locate(19, 11);
    vu = p.inputNumber(kGainEntryLength);
    // A number too large for a float arrives as the largest float (a step at
    // Ue = 0); should anything not finite come all the same, it counts as 0.
    if (!std::isfinite(vu)) vu = 0.0F;
    if (circuitMode == 1.0F) vu = -vu;

    endPoints();
    characteristic();
    basics::fillPaper(app, {5, 264, 147, 276});
    basics::fillPaper(app, {5, 290, 130, 305});
    vuLabel();
}

void footer(App& app) {
    const Colours& c = app.colours;
    Platform& p = app.p;
    p.fillBox(1, 465, 551, 478, c.paper);
    footerChangeLabel(app);
    app.drawText(466, 57, c.mainInk, boldFont, 1, "Text:");
    arrowKeyCap(app, 466, 90, c.keyInk, kArrowLeft);
    arrowKeyCap(app, 466, 105, c.keyInk, kArrowRight);
    footerSeparator(app, 119);
    app.drawText(466, 123, c.mainInk, boldFont, 1, "Schaltung:");
    app.drawText(466, 194, c.keyInk, boldFont, 1, "1= ");
    digitKeyCap(app, 466, 209, c.lightBlueInk, '1', true);
    app.drawText(466, 225, c.keyInk, boldFont, 1, "2=");
    app.drawText(466, 242, c.mainInk, boldFont, 1, "\x12");
    p.paint(244, 468, c.selectFill, c.mainInk);
    app.drawText(468, 245, c.lightBlueInk, smallFont, 0, "2");
    footerSeparator(app, 256);
    app.drawText(466, 260, c.mainInk, boldFont, 1, "UB<>=");
    arrowKeyCap(app, 466, 300, c.keyInk, kArrowUp);
    arrowKeyCap(app, 466, 315, c.keyInk, kArrowDown);
    footerSeparator(app, 329);
    app.drawText(466, 333, c.mainInk, boldFont, 1, "Kennlinien berechn.");
    app.drawText(466, 465, c.keyInk, boldFont, 1, "F10");
    footerSeparator(app, 489);
    footerMenuHint(app);
    cornerTag(app, true);
}

void frameAndTexts(App& app) {
    twoColumnFrame(app, 360);
    titleBar(app, 30,
             ">>>>        Übertragungskennlinien des Operationsverstärkers         <<<<");
    sectionHeading(app, 0, 16, 105, 5, "Die Kennlinien:");
    sectionHeading(app, 362, 16, 600, 367, "Messschaltungen und Erklärungen:");
}

}  // namespace

void transferCharacteristicsPage(App& app) {
    PageHandlerScope handlers(app);
    pageStart(app);
    Platform& p = app.p;
    frameAndTexts(app);

    Curves curves{app};
    basics::GapText gaps(app, {transferGaps(), {}, blankStatements});
    const int ink = app.colours.mainInk;
    app.drawText(36, 5, ink, textFont, 0,
                 "Das ist die grafische Darstellung der Ausgangsspannung in Abhängigkeit");
    app.drawText(48, 5, ink, textFont, 0, "von der Eingangsspannung.   Ua = f (Ue)");
    for (const Statement& s : kStatements) writeStatement(app, s);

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
    footer(app);

    for (;;) {
        curves.switchLine();
        if (!p.keyWaiting()) p.waitForKeyPress();
        const std::string key = p.inkey();
        if (key == "1" || key == "2") {
            curves.circuitMode = key == "1" ? 1.0F : 2.0F;
            curves.switchLine();
        } else if (key == keys::kEnter) {
            break;
        }
        p.onKey(10, [&curves] { curves.chooseCircuitAndGain(); });
        p.onKey(keys::CursorUp, [&curves] {
            curves.UB = std::min(curves.UB + 0.1F, kMaxSupply);
            curves.redrawPlot();
        });
        p.onKey(keys::CursorDown, [&curves] {
            curves.UB = std::max(curves.UB - 0.1F, kMinSupply);
            curves.redrawPlot();
        });
        gaps.installHandlers();
        if (p.keyWaiting()) break;
    }
    while (!p.inkey().empty()) {
    }
    pageClose(app);
}

}  // namespace opamp
