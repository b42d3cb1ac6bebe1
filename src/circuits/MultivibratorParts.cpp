#include "circuits/MultivibratorParts.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "machinery/TwoPanelScope.hpp"
#include "shell/PageRoutines.hpp"

namespace opamp::circuits {

void drawLineTable(App& app, std::span<const LineAt> lines, int colour) {
    for (const LineAt& l : lines) app.p.line(l.x1, l.y1, l.x2, l.y2, colour);
}

void formulaBox(App& app, machinery::Box box, int seedX, int seedY) {
    const Colours& c = app.colours;
    app.p.box(box.x1, box.y1, box.x2, box.y2, c.greyInk);
    app.p.paint(seedX, seedY, c.highlightFill, c.greyInk);
}

void supplyValues(App& app, int plusY, int minusY) {
    const Colours& c = app.colours;
    app.p.fillBox(542, plusY, 562, plusY + 8, c.paper);
    app.drawText(plusY, 542, c.voltageInk, fonts::smallFont, 1, "+15V");
    app.p.fillBox(542, minusY, 562, minusY + 8, c.paper);
    app.drawText(minusY, 542, c.voltageInk, fonts::smallFont, 1, "-15V");
}

void drawKeyBarWithoutLabel(App& app, int right, std::span<const KeyBarItem> items) {
    app.p.fillBox(1, kFooterTop, right, kFooterBottom, app.colours.paper);
    for (const KeyBarItem& item : items) drawKeyBarItem(app, item);
    footerSeparator(app, kMenuSeparatorX);
    footerMenuHint(app);
    cornerTag(app, true);
}

void astableOscillogram(App& app, float& P, float f, float T, float t1, float t2, float r1,
                        float r2, std::string_view fastWarning) {
    using namespace machinery;
    drawTwoPanelScope(app, 230);
    chooseTimeBaseByFrequency(app, P, f, T, 230);
    plotAstableWaveforms(app, P, t1 * P / T, t2 * P / T, uRefPixels(r1, r2));
    const int warning = app.colours.warningInk;
    if (f >= 100e3F) app.drawText(300, 460, warning, fonts::textFont, 0, fastWarning);
    if (f < 10.0F) {
        app.drawText(300, 460, warning, fonts::textFont, 0, "Impulsdarstellung nur bis 10Hz !");
    }
}

namespace {

constexpr float kSupply = 15.0F;

float referenceVoltage(float r1, float r2) { return kSupply * (r2 / (r1 + r2)); }

}  // namespace

SymmetricAstable symmetricAstable(float rk, float c1, float r1, float r2) {
    SymmetricAstable a{};
    a.f = 1.0F / (2.0F * rk * c1 * std::log(1.0F + 2.0F * r2 / r1));
    a.T = 1.0F / a.f;
    a.uRef = referenceVoltage(r1, r2);
    a.uTriangle = 2.0F * a.uRef;
    return a;
}

VariableDutyAstable variableDutyAstable(float rk1, float rk2, float rk3Upper, float rk3Lower,
                                        float c1, float r1, float r2) {
    VariableDutyAstable a{};
    const float L = std::log(1.0F + 2.0F * r2 / r1);
    a.t1 = c1 * (rk1 + rk3Upper) * L;
    a.t2 = c1 * (rk2 + rk3Lower) * L;
    a.T = a.t1 + a.t2;
    a.f = 1.0F / a.T;
    a.v = a.T / a.t1;
    a.uRef = referenceVoltage(r1, r2);
    a.uTriangle = 2.0F * a.uRef;
    return a;
}

Monostable monostable(float rk, float c1, float r1, float r2, float fIn) {
    Monostable m{};
    m.tm = rk * c1 * std::log(1.0F + r2 / r1);
    m.tIn = 1.0F / fIn;
    m.divider = 1;
    if (std::isfinite(m.tm) && std::isfinite(m.tIn) && m.tIn > 0) {
        // t2 = n * tIn - tm >= 0.1 * tIn, for the smallest whole n >= 1.
        const double periods = static_cast<double>(m.tm) / static_cast<double>(m.tIn);
        m.divider = static_cast<float>(std::max(1.0, std::ceil(periods + 0.1)));
    }
    m.tOut = m.divider * m.tIn;
    m.t2 = m.tOut - m.tm;
    m.fOut = 1.0F / m.tOut;
    m.uRef = referenceVoltage(r1, r2);
    m.uTriangle = 2.0F * m.uRef;
    return m;
}

float uRefPixels(float r1, float r2) { return 60.0F * (r2 / (r1 + r2)); }

}  // namespace opamp::circuits
