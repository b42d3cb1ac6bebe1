// The monostable multivibrator (monoflop): schematic, explanation, the
// formula of the pulse time tm, a worked example with the trigger
// frequency, and the oscillogram of the trigger pulses, the capacitor
// voltage and the output. When the trigger period gets too short for the
// pulse time, the monoflop answers only every second, third, ... pulse.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "circuits/MultivibratorParts.hpp"
#include "circuits/Schematics.hpp"
#include "machinery/MultivibratorValues.hpp"
#include "machinery/TwoPanelScope.hpp"
#include "machinery/ValueFields.hpp"
#include "platform/Numbers.hpp"
#include "shell/PageSkeleton.hpp"
#include "shell/Pages.hpp"

namespace opamp {

namespace {

using circuits::LineAt;
using machinery::ValueField;

constexpr TextStyle kText{&Colours::mainInk, fonts::textFont, 0};

constexpr SectionHeading kHeadings[] = {
    kCircuitHeading,
    kDescriptionHeading,
    {0, 244, 115, 5, "Dimensionierung"},
    {420, 182, 520, 427, "Oszillogramme"},
};

// The supply values go on second because they cover the schematic's own supply labels with paper
// boxes; in the other order the schematic would draw over them.
void schematicWithSupplies(App& app) {
    circuits::monostableSchematic(app);
    circuits::supplyValues(app, 50, 114);
}

constexpr PageLayout kLayout{
    .trapKeys = kCircuitTrapKeys,
    .titleX = 40,
    .title = ">>>>             monostabile Kippstufe => Monoflop              <<<<",
    .cornerTagFirst = true,
    .originX = 427,
    .originY = -34,
    .schematic = &schematicWithSupplies,
    .headings = kHeadings,
};

// clang-format off
constexpr TextBlock kDescription[] = {
    kText(4, 35, "Die monostabile Kippschaltung ist genauso aufgebaut wie eine astabile Kippschaltung."),
    kText(4, 47, "Zusätzlich überbrückt jedoch eine Diode den Ladekondensator C1."),
    kText(4, 59, "Der Spannungsteiler R1/R2 legt die Referenzspannung Uref fest, bei der die Schaltung"),
    kText(4, 71, "umkippt, sobald Uc1 diesen Wert erreicht. Der Kondensator C1 lädt sich von A über Rk"),
    kText(4, 83, "in Richtund UB auf, bis die Referenzspannung erreicht ist. In negativer Richtung verhin-"),
    kText(4, 95, "dert jedoch die Diode die Aufladung des Kondensators, so dass die negative Referenz-"),
    kText(4, 107, "spannung nicht erreicht werden kann, um den Ausgang nach +UB umkippen zu lassen."),
    kText(4, 119, "Die Ausgangsspannung bleibt daher bei -UB stehen und stellt die stabile Phase dar."),
    kText(4, 131, "Die Schaltung kippt erst um, wenn vom Eingang her über C2 ein positiver Impuls an EP"),
    kText(4, 143, "gelangt. Dann lädt sich C1 positiv auf. Ist Uc1=Uref, so kippt die Schaltung wieder in den"),
    kText(4, 155, "stabilen Zustand zurück bis zum nächsten positiven Impuls an E. Der Zeitraum zwischen"),
    kText(4, 167, "den stabilen Phasen heißt  'metastabile Phase tm' .  tm entspricht der Ladezeit des C1"),
    kText(4, 179, "und ist proportional zu Rk und C1; mit Uref wächst tm wie ln(1 + R2/R1). Danach entlädt"),
    kText(4, 191, "sich C1 bis zur Diodenspannung; erst dann steuert der nächste Impuls die Schaltung."),
    kText(4, 203, "Die Periodendauer der Steuerfrequenz muss mindestens tm plus Entladezeit betragen."),
    kText(4, 215, "Sonst werden eine oder mehrere Perioden unterdrückt. Die Schaltung wirkt dann als"),
    kText(4, 227, "Frequenzteiler mit dem Teilerfaktor :2 ,  :3,  :4  usw."),
};
// clang-format on

constexpr TextBlock kFormula[] = {
    {160, 248, &Colours::greyInk, fonts::textFont, 0, "tm = Rk * C1 * ln(1 + R2/R1)"},
};

// clang-format off
constexpr TextBlock kExample[] = {
    kText(4, 269, "geg.:"),   kText(50, 269, "Rk ="),     kText(130, 269, "R1 ="),
    kText(215, 269, "R2 ="),  kText(50, 284, "C1 ="),     kText(130, 284, "feing ="),
    kText(4, 299, "ges.:"),   kText(50, 299, "tm = t1,  Tausg,  fausg,  t2,  Udreieck"),
    kText(4, 314, "Lösung:"), kText(50, 314, "tm = Rk * C1 * ln(1 + R2/R1) = "),
    kText(50, 348, "Teing ="), kText(98, 340, "1"),       kText(90, 358, "feing"),
    kText(117, 348, "="),     kText(147, 340, "1"),       kText(180, 348, "="),
    kText(50, 374, "Tausg = Teing * Teilerfaktor ="),
    kText(50, 389, "fausg = feing / Teilerfaktor = "),
    kText(50, 404, "t2 = Tausg - tm = "),
    kText(48, 424, "Uref = UB * R2/(R1+R2) ="),
    kText(48, 444, "Udreieck = Uc1 = Uref + UD1 ="),
};
// clang-format on
constexpr LineAt kExampleLines[] = {
    {43, 269, 43, 462},   {305, 340, 346, 340}, {305, 342, 346, 342}, {89, 354, 112, 354},
    {130, 354, 174, 354}, {192, 360, 234, 360}, {192, 362, 234, 362}, {268, 386, 308, 386},
    {253, 401, 293, 401}, {226, 416, 265, 416}, {372, 437, 402, 437}, {276, 457, 317, 457},
    {276, 459, 317, 459},
};

// clang-format off
namespace field {
enum : int {
    rk, r1, r2, c1, fIn, tmLine, tOutLine, fInBelow, tIn, fOutLine, t2Line, uRef, uSwing
};
}
constexpr Ink kAccent = &Colours::accentInk;
constexpr ValueField kFields[] = {
    {.id = field::rk, .x = 80, .y = 269, .erase = {80, 269, 125, 281}, .ink = kAccent},
    {.id = field::r1, .x = 157, .y = 269, .erase = {157, 269, 210, 281}, .ink = kAccent},
    {.id = field::r2, .x = 241, .y = 269, .erase = {241, 269, 280, 281}, .ink = kAccent},
    {.id = field::c1, .x = 74, .y = 284, .erase = {71, 284, 110, 296}, .ink = kAccent},
    {.id = field::fIn, .x = 169, .y = 284, .erase = {169, 284, 200, 296}, .ink = kAccent},
    {.id = field::tmLine, .x = 64, .y = 328, .erase = {64, 328, 410, 339}, .prefix = "= "},
    {.id = field::tOutLine, .x = 195, .y = 374, .erase = {195, 374, 410, 385}},
    {.id = field::fInBelow, .x = 134, .y = 358, .erase = {133, 358, 168, 369}},
    {.id = field::tIn, .x = 195, .y = 348, .erase = {186, 348, 240, 359}},
    {.id = field::fOutLine, .x = 190, .y = 389, .erase = {190, 389, 330, 400}},
    {.id = field::t2Line, .x = 135, .y = 404, .erase = {135, 404, 410, 415}},
    {.id = field::uRef, .x = 170, .y = 424, .erase = {170, 424, 410, 436}, .prefix = "15V * "},
    {.id = field::uSwing, .x = 193, .y = 444, .erase = {193, 444, 410, 456}},
};
// clang-format on
static_assert(machinery::idsInOrder(kFields));

// clang-format off
constexpr KeyBarItem kKeyBar[] = {
    barLabel(4, "feing<>"),
    {.kind = KeyBarItem::Kind::text, .x = 54, .colour = &Colours::accentInk, .text = "F1/F2"},
    barSeparator(92),
    barLabel(96, "Rk<>="),  arrowCap(137, Arrow::down), arrowCap(152, Arrow::up),
    barSeparator(167),
    barLabel(171, "C1<>="), arrowCap(209, Arrow::left), arrowCap(224, Arrow::right),
    barSeparator(238),
    barLabel(242, "R1<>"),  barKeys(272, "F3/F4"),
    barSeparator(311),
    barLabel(314, "R2<>"),  barKeys(345, "F5/F6"),
    barSeparator(384),
};
// clang-format on
// The first quantity stands where other bars say "Ändern:"; the strip
// reaches under the corner tag, which the bar draws again.
constexpr KeyBar kBar{
    .clearTop = kFooterTop, .items = kKeyBar, .clearRight = 638, .changeLabel = false};

struct MonostableValues : machinery::StepValues {
    MonostableValues() : StepValues{10e3F, 33e-9F, 1e6F, 220e3F} {}
    float feing = 5000;
    float feingStep = 0;
    float P = 200;  // Pin, the width of one trigger period in the last drawing

    void computeStepSizes() {
        StepValues::computeStepSizes();
        feingStep = machinery::stepOf(machinery::kTriggerFrequencySteps, feing, feingStep);
    }
};

// Trace geometry at 4 pixels per volt: 15 V makes 60 pixels, the diode's 0.75 V makes 3, and the
// output rows 333 and 453 lie 120 pixels apart for the 30 V between +UB and -UB. A new scale has
// to reach uRefPixels too, which holds its own factor of 60.
constexpr int kPanelLeft = 436;
constexpr float kPanelRight = 636;  // the traces end here
constexpr int kTriggerRight = 635;  // the trigger row ends here
constexpr int kUpperZero = 278;
constexpr int kDiodeRow = 281;  // -0.75 V
constexpr float kDiodePixels = 3;
constexpr float kSupplyPixels = 60;
constexpr int kOutHigh = 333;
constexpr int kOutLow = 453;

// Also handed to ValueFields as its callback, so it may draw only text and lines that do not
// depend on the values. The line pairs two rows apart underline the results twice.
void drawFixedExample(App& app) {
    drawTexts(app, kExample);
    circuits::drawLineTable(app, kExampleLines, app.colours.mainInk);
}

circuits::Monostable calculate(const MonostableValues& v) {
    return circuits::monostable(v.rkValue, v.c1Value, v.r1Value, v.r2Value, v.feing);
}

void showValues(machinery::ValueFields& fields, const MonostableValues& v) {
    using namespace machinery;
    const circuits::Monostable m = calculate(v);
    const std::string rk = formatOrEmpty(kOhmsMega, v.rkValue);
    const std::string r1 = formatOrEmpty(kOhms3, v.r1Value);
    const std::string r2 = formatOrEmpty(kOhms3, v.r2Value);
    const std::string c1 = formatOrEmpty(kFarads, v.c1Value);
    const std::optional<std::string> fIn = format(kHertz, v.feing);
    const std::string tm = formatOrEmpty(kTime, m.tm);
    const std::string tIn = formatOrEmpty(kTime, m.tIn);
    const std::string tOut = formatOrEmpty(kTime, m.tOut);
    const std::string divider = dividerFormat(m.divider);
    fields.show(field::rk, rk);
    fields.show(field::r1, r1);
    fields.show(field::r2, r2);
    fields.show(field::c1, c1);
    fields.show(field::fIn, fIn);
    fields.show(field::tmLine, rk + " * " + c1 + " * ln(1 + " + r2 + "/" + r1 + ")  =  " + tm);
    fields.show(field::fInBelow, fIn);
    fields.show(field::tIn, tIn);
    fields.show(field::tOutLine, tIn + " * " + divider + "  =  " + tOut);
    fields.show(field::fOutLine,
                fIn.value_or("") + " /" + divider + " = " + formatOrEmpty(kHertz, m.fOut));
    fields.show(field::t2Line, tOut + " - " + tm + " = " + formatOrEmpty(kTime, m.t2));
    const std::string uRef = voltFormat(m.uRef);
    fields.show(field::uRef, r2 + "/(" + r1 + "+" + r2 + ") = " + uRef);
    // Uc1 swings from the diode level up to Uref.
    const std::string diode = formatNumber("#.##V", circuits::kDiodeVolts);
    fields.show(field::uSwing, uRef + " + " + diode + " = " + peakToPeakFormat(m.uSwing));
}

// The trigger panel above the two panels of Uc1 and Ua.
void drawTriggerPanel(App& app) {
    Platform& p = app.p;
    const Colours& c = app.colours;
    p.fillBox(436, 202, 638, 232, c.paper);
    p.box(436, 202, 636, 228, c.mainInk);
    // The fill runs up to the mainInk frame and takes no notice of gridInk, so it has to come
    // before the grid lines or it would wipe them out.
    p.paint(438, 204, c.paper, c.mainInk);
    p.line(437, 205, 635, 205, c.gridInk, 0xAAAA);
    p.line(437, 225, 635, 225, c.gridInk);
    for (int k = 1; k <= 9; ++k) p.line(436 + 20 * k, 204, 436 + 20 * k, 227, c.gridInk, 0xAAAA);
    // app.drawText takes the row first and the column second, unlike box and line. The labels 5
    // and 0 belong to the lines at rows 205 and 225.
    app.drawText(203, 428, c.mainInk, fonts::smallFont, 0, "5");
    app.drawText(213, 428, c.magentaInk, fonts::smallFont, 0, "E");
    app.drawText(223, 428, c.mainInk, fonts::smallFont, 0, "0");
}

// One trigger pulse at xp: 15 pixels up, then its decaying tail, which
// stays inside the panel, drawn as one run of points (`tail` holds them).
void triggerPulse(App& app, int xp, std::vector<Dot>& tail) {
    const int ink = app.colours.magentaInk;
    // This stroke is relative to the pen, so the caller must have set the ink and left the pen at
    // (xp,225). The tail is placed absolutely and starts at the tip of the stroke, row 210.
    app.p.draw("U15");
    tail.clear();
    for (float t = 0; t <= 15.0F; t += 0.2F) {
        const int x = toPixel(static_cast<float>(xp) + t);
        if (x > kTriggerRight) break;
        // The height falls from 15 pixels with a constant of 2 pixels: at t = 2 about 5.5 pixels
        // are left, at t = 15 less than 0.01, so the tail ends on the base line.
        tail.push_back({x, toPixel(225.0F - 15.0F * std::exp(-t / 2))});
    }
    app.p.points(tail, ink);
}

// The trigger pulses, one every Pin pixels whatever the divider.
void drawTriggerPulses(App& app, float Pin) {
    Platform& p = app.p;
    p.draw("C=BM436,225", {app.colours.magentaInk});
    std::vector<Dot> tail;
    tail.reserve(80);  // a tail has 76 points at most
    triggerPulse(app, kPanelLeft, tail);
    float previous = kPanelLeft;
    // Each pass draws the base line after the pulse at `previous`, then the next pulse. With Pin =
    // 60 the pulses stand at 436, 496, 556 and 616; the next would be at 676, so the line runs out
    // at 635. Pin has to be positive or the loop would not end.
    for (;;) {
        const float xp = previous + Pin;
        const int tailEnd = std::min(toPixel(previous) + 15, kTriggerRight);
        if (xp >= kTriggerRight) {
            p.draw("BM" + std::to_string(tailEnd) + ",225");
            p.draw("M" + std::to_string(kTriggerRight) + ",225");
            return;
        }
        p.draw("BM" + std::to_string(tailEnd) + ",225");
        // The length may be negative: with Pin = 10 the first tail ends at 451 but the next pulse
        // stands at 446, so the pen goes back 5 pixels and still arrives at the foot of the pulse.
        p.draw("R=", {toPixel(xp) - tailEnd});
        triggerPulse(app, toPixel(xp), tail);
        previous = xp;
    }
}

// Uc1 and Ua for each output period, from one accepted trigger pulse to
// the next, and the dimension marks of tm and t2. C1 charges from the
// diode level towards +UB and reaches Uref at the end of tm; it then
// discharges towards -UB until the diode holds it, in the time the same
// RC constant takes for that. The divider leaves room for the discharge,
// so C1 is back at the diode level before the next accepted pulse and its
// voltage never jumps. Nothing is drawn right of x 636.
void drawTraces(App& app, const MonostableValues& v, const circuits::Monostable& m, float Pin) {
    Platform& p = app.p;
    const int ink = app.colours.voltageInk;
    const float r = circuits::uRefPixels(v.r1Value, v.r2Value);
    const float tmPixels = m.tm * Pin / m.tIn;
    const float outPeriod = Pin * m.divider;
    float dischargePixels = m.tRecover * Pin / m.tIn;
    if (!std::isfinite(dischargePixels)) dischargePixels = 0;
    auto cut = [](float x) { return std::min(x, kPanelRight); };
    auto X = [](float x) { return toPixel(x); };
    for (float xs = kPanelLeft; xs < 635.0F; xs += outPeriod) {
        const float xm = xs + tmPixels;
        const float xe = xs + outPeriod;
        const float xd = std::min(xm + dischargePixels, xe);
        p.line(X(xs), kOutHigh, X(cut(xm)), kOutHigh, ink);
        if (xm <= kPanelRight) {
            p.line(X(xm), kOutHigh, X(xm), kOutLow, ink);
            p.line(X(xm), kOutLow, X(cut(xe)), kOutLow, ink);
        }
        if (xe <= kPanelRight) p.line(X(xe), kOutLow, X(xe), kOutHigh, ink);

        machinery::drawRcRamp(app, ink, kUpperZero, xs, tmPixels, cut(xm), -kDiodePixels, r,
                              kSupplyPixels);
        if (xm < kPanelRight) {
            machinery::drawRcRamp(app, ink, kUpperZero, xm, dischargePixels, cut(xd), r,
                                  -kDiodePixels, -kSupplyPixels);
        }
        if (xd < kPanelRight && xd < xe) p.line(X(xd), kDiodeRow, X(cut(xe)), kDiodeRow, ink);
    }

    // tm from the first trigger pulse, t2 from its end to the next accepted pulse.
    const int accent = app.colours.accentInk;
    const auto mark = [&](float from, float to, int row, const char* name, float labelX) {
        const int a = X(std::max(from, 437.0F));
        const int b = X(std::min(to, 635.0F));
        if (a > b) return;
        p.line(a, row, b, row, accent);
        // A short mark keeps its label inside the panel, right of its frame.
        const int x = std::max(X(labelX), 437);
        if (x + app.text.textWidth(fonts::smallFont, 0, name) <= 636) {
            app.drawText(row - 9, x, accent, fonts::smallFont, 0, name);
        }
    };
    mark(436, 435 + tmPixels, 365, "tm", 433 + tmPixels / 2);
    mark(437 + tmPixels, 435 + outPeriod, 385, "t2", 433 + tmPixels + (outPeriod - tmPixels) / 2);
}

void drawOscillogram(App& app, MonostableValues& v) {
    using namespace machinery;
    const circuits::Monostable m = calculate(v);
    drawTwoPanelScope(app, 233);
    drawTriggerPanel(app);
    if (m.tOut <= 2 * m.tIn) {
        chooseTimeBaseByFrequency(app, v.P, v.feing, m.tIn, 234);
    } else {
        chooseTimeBaseByPulseTime(app, v.P, m.tm, m.tIn, 234);
    }
    // Output periods narrower than a pixel could not be drawn. Trigger
    // pulses closer than a pixel fill every column of their row, as one
    // pulse a column does.
    if (!(v.P * m.divider >= 1.0F) || !std::isfinite(v.P * m.divider)) return;
    drawTraces(app, v, m, v.P);
    drawTriggerPulses(app, std::max(v.P, 1.0F));
}

// The trigger frequency steps down to one step, as a resistor does.
constexpr machinery::StepLimits kTriggerFrequencyLimits{};

void installKeys(PageState<MonostableValues>& s) {
    using V = MonostableValues;
    s.onKey(keys::F2, [](V& v) {
        v.computeStepSizes();
        v.feing = machinery::stepped(v.feing, v.feingStep, +1, kTriggerFrequencyLimits);
    });
    s.onKey(keys::F1, [](V& v) {
        v.computeStepSizes();
        v.feing = machinery::stepped(v.feing, v.feingStep, -1, kTriggerFrequencyLimits);
    });
    circuits::installStepKeys(s, keys::CursorUp, keys::CursorDown);
}

}  // namespace

void monostablePage(App& app) {
    startPage(app, kLayout);
    drawTexts(app, kDescription);
    circuits::formulaBox(app, {150, 244, 293, 263}, 152, 245);
    drawTexts(app, kFormula);
    drawFixedExample(app);
    drawKeyBar(app, kBar);

    PageState<MonostableValues> s(app);
    MonostableValues& v = *s;
    machinery::ValueFields fields(
        app, kFields,
        {.clipAt = machinery::kFieldRightLimit, .redrawFixed = [&app] { drawFixedExample(app); }});
    showValues(fields, v);
    drawOscillogram(app, v);
    installKeys(s);

    const LiveLoop loop{
        .eachPass = [&v] { v.computeStepSizes(); },
        .followUpPause = 0.1,
        .redraw =
            [&] {
                fields.erase();
                showValues(fields, v);
                drawOscillogram(app, v);
            },
    };
    runLiveLoop(app, loop);
    pageClose(app);
}

}  // namespace opamp
