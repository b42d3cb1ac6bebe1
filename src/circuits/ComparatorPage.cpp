// The inverting comparator with hysteresis: schematic, explanation,
// dimensioning hints and two small oscilloscope screens. Screen 1 compares a
// DC input with a reference, screen 2 a triangle with a second reference.
// Everything is done in screen rows: row y stands for (350 - y) / 5 volts.
#include <algorithm>
#include <string>

#include "circuits/Schematics.hpp"
#include "platform/Numbers.hpp"
#include "shell/PageRoutines.hpp"
#include "shell/Pages.hpp"

namespace opamp {

namespace {

struct TextLine {
    int y;
    const char* text;
};

constexpr TextLine kDescription[] = {
    {35, "Der Komparator ist eine Vergleichsschaltung, die die Spannungspegel an"},
    {47, "den beiden Eingängen vergleicht. Dabei ist die Spannung am nicht"},
    {59, "invertierenden Eingang der Referenzwert. Dieser wird voreingestellt."},
    {71, "Am invertierenden Eingang E liegt das Signal, das mit dem Referenzwert"},
    {83, "verglichen werden soll."},
    {95, "Der Operationsverstärker ist hier nicht gegengekoppelt. Somit arbeitet er"},
    {107, "mit seiner vollen ca. 100000-fachen Leerlaufverstärkung. Ist das Ein-"},
    {119, "gangssignal an E nur etwas positiver als der Referenzwert, so springt"},
    {131, "das Ausgangspotential nach -UB. Ist das Eingangssignal an E negativer"},
    {143, "als der Referenzwert, so springt das Ausgangspotential nach +UB."},
    {155, "Beim Überschreiten oder Unterschreiten des eingestellten Referenzwertes"},
    {167, "bis zum Einsetzen des Kippvorgangs muss noch eine Schwellspannung"},
    {179, "  Uschwell = Hysteresespannung überschritten werden, hier   0,4V."},
};

constexpr TextLine kDimensioning[] = {
    {227, "Die beiden Eingangswiderstände"},
    {239, "Re1 und Re2 sollten etwa zwischen"},
    {251, "10k   und 100k   gewählt werden."},
    {263, "Die nach außen wirkenden Eingangs-"},
    {275, "widerstände an E1 und E2 sind sehr"},
    {287, "hochohmig und entsprechen dem "},
    {299, "Kennwert RE des Operationsverstär-"},
    {311, "kers selbst:"},
};

// Output levels: +UB and -UB (+14.4 V and -14.4 V).
constexpr int kHighRow = 278;
constexpr int kLowRow = 422;
constexpr int kTopRow = 260;     // +18 V
constexpr int kBottomRow = 440;  // -18 V
constexpr float kTriPeriod = 72;
constexpr int kF3 = keys::F1 + 2;
constexpr int kF4 = keys::F1 + 3;
constexpr int kF5 = keys::F1 + 4;
constexpr int kF6 = keys::F1 + 5;

struct ComparatorState {
    int activeScreen = 1;
    float inputY = 332;   // Uein 3.6 V
    float refY1 = 305;    // Uref 9.0 V
    float outputY = kHighRow;
    float refY2 = 323;    // 5.4 V
    float triLowY = 422;  // -14.4 V
    float triAmplitude = 144;
    float riseWidth = 36;
    float triTopY = 278;  // of the last drawing of screen 2

    [[nodiscard]] float& activeRef() { return activeScreen == 1 ? refY1 : refY2; }
};

// The redraw area and reference line of each screen.
struct ScreenArea {
    int left, right;      // redraw area, y 241..446
    int refFrom, refTo;   // reference line
    int cornerX;          // the screen's top-left corner (y 260)
};
// Screen 1's redraw area ends at x 205, short of screen 2's "Ua" label at x 206.
constexpr ScreenArea kScreens[2] = {{5, 205, 17, 199, 20}, {218, 408, 218, 399, 220}};
// The values of screen 1 (y 250) reach past x 205 when one does not fit its
// mask ("Uref =%-18.0V"); their strip is cleared up to screen 2's reference
// line, above screen 2's frame and its label.
constexpr int kValueStripRight = 217;
constexpr int kValueStripBottom = 259;

void drawTexts(App& app) {
    const int ink = app.colours.mainInk;
    for (const TextLine& t : kDescription) app.drawText(t.y, 5, ink, fonts::textFont, 1, t.text);
    app.drawText(181, 5, ink, fonts::smallFont, 1, "±");
    app.drawText(181, 345, ink, fonts::smallFont, 1, "±");

    app.drawText(217, 17, ink, fonts::textFont, 1, "Gleichspannungswert +18V...-18V");
    app.drawText(229, 17, ink, fonts::textFont, 1, "als Eingangsspannung:");
    app.drawText(217, 229, ink, fonts::textFont, 1, "einstellbare Dreieckspannung");
    app.drawText(229, 229, ink, fonts::textFont, 1, "als Eingangsspannung:");

    for (const TextLine& t : kDimensioning)
        app.drawText(t.y, 427, ink, fonts::textFont, 1, t.text);
    app.drawText(254, 446, ink, fonts::smallFont, 1, "Ω");
    app.drawText(254, 509, ink, fonts::smallFont, 1, "Ω");
    app.drawText(325, 427, ink, fonts::smallFont, 1, "z.B. µA741 2 MΩ");
    app.drawText(336, 427, ink, fonts::smallFont, 1, "oder TL081 10E12 Ω");
}

// A key cap with a smallFont digit at (digitX, y + 2).
void digitCap(App& app, int y, int frameX, int digitX, char digit) {
    const int key = app.colours.keyInk;
    app.drawText(y, frameX, key, fonts::boldFont, 0, "\x12");
    app.drawText(y + 2, digitX, key, fonts::smallFont, 1, std::string(1, digit));
}

void drawMenuBar(App& app) {
    const int ink = app.colours.mainInk;
    const int key = app.colours.keyInk;
    const auto item = [&](int x, int colour, const char* text) {
        app.drawText(466, x, colour, fonts::boldFont, 1, text);
    };
    app.p.fillBox(1, 465, 551, 478, app.colours.paper);
    footerChangeLabel(app);
    item(57, ink, "1= ");
    digitCap(app, 466, 72, 76, '1');
    item(88, ink, "2=");
    digitCap(app, 466, 105, 108, '2');
    footerSeparator(app, 119);
    item(123, ink, "Uein<>=");
    arrowKeyCap(app, 466, 176, key, kArrowDown);
    arrowKeyCap(app, 466, 191, key, kArrowUp);
    footerSeparator(app, 205);
    item(210, ink, "Uref<>=");
    item(260, key, "F3/F4");
    footerSeparator(app, 299);
    item(304, ink, "Symm.<>=");
    arrowKeyCap(app, 466, 367, key, kArrowLeft);
    arrowKeyCap(app, 466, 382, key, kArrowRight);
    footerSeparator(app, 396);
    item(401, ink, "Nullw<>");
    item(450, key, "F5/F6");
    footerSeparator(app, 489);
    footerMenuHint(app);
    cornerTag(app, true);
}

// An oscilloscope screen of 180 x 180 pixels: 4 V per division across,
// nine time divisions of 18 pixels.
void drawScope(App& app, int x0, int y0) {
    Platform& p = app.p;
    const Colours& c = app.colours;
    p.box(x0, y0, x0 + 180, y0 + 180, c.mainInk);
    p.paint(x0 + 2, y0 + 2, c.paper, c.mainInk);
    p.line(x0, y0 + 90, x0 + 180, y0 + 90, c.mainInk);
    for (int d = 20; d <= 80; d += 20) {
        p.line(x0 + 1, y0 + 90 - d, x0 + 179, y0 + 90 - d, c.gridInk, 0xAAAA);
        p.line(x0 + 1, y0 + 90 + d, x0 + 179, y0 + 90 + d, c.gridInk, 0xAAAA);
    }
    for (int k = 1; k <= 9; ++k)
        p.line(x0 + 18 * k, y0 + 1, x0 + 18 * k, y0 + 179, c.gridInk, 0xAAAA);
}

int row(float y) { return toPixel(y); }

std::string voltsOfRow(float y) { return formatNumber("##.#", (350 - y) / 5) + "V"; }

// Screen 1, items 2 to 5: the input, the decision with hysteresis (the
// output switches two pixels past the reference), the output and the values.
void drawScreen1Signals(App& app, ComparatorState& s) {
    Platform& p = app.p;
    const Colours& c = app.colours;
    p.line(21, row(s.inputY), 199, row(s.inputY), c.lightGreenInk);
    // One key moves the input or the reference by one pixel, so the
    // difference meets the switching point exactly; keys that arrive
    // together before one redraw may carry it past, and the output switches
    // then too.
    if (s.outputY == kHighRow && s.inputY <= s.refY1 - 2) {
        s.outputY = kLowRow;
    } else if (s.outputY == kLowRow && s.inputY >= s.refY1 + 2) {
        s.outputY = kHighRow;
    }
    p.line(21, row(s.outputY), 199, row(s.outputY), c.voltageInk);
    app.drawText(row(s.outputY) - 4, 5, c.voltageInk, fonts::smallFont, 1, "Ua");
    app.drawText(250, 135, c.brownInk, fonts::smallFont, 1, "Uref =" + voltsOfRow(s.refY1));
    app.drawText(250, 25, c.lightGreenInk, fonts::smallFont, 1, "Uein =" + voltsOfRow(s.inputY));
}

// One flank of the triangle and the output below it, column by column
// with the triangle's running row t; without a switching point the output
// stays high or low throughout (`steadyHigh`). Returns the flank's last column.
int drawFlank(App& app, const ComparatorState& s, bool switchable, bool steadyHigh, bool rising,
              int xs) {
    Platform& p = app.p;
    const Colours& c = app.colours;
    const float width = rising ? s.riseWidth : kTriPeriod - s.riseWidth;
    const int xe = std::min(xs + static_cast<int>(width), 400);
    const float span = static_cast<float>(xe - xs) * (s.triLowY - s.triTopY) / width;
    const float step = s.triAmplitude / width;
    if (rising) {
        p.line(xs, row(s.triLowY), xe, row(s.triLowY - span), c.lightGreenInk);
    } else {
        p.line(xs, row(s.triTopY), xe, row(s.triTopY + span), c.lightGreenInk);
    }
    float t = rising ? std::max(s.triLowY, s.triTopY) : std::min(s.triTopY, s.triLowY);
    bool edge = switchable;
    for (int x = xs; x <= xe; ++x) {
        // Rising, the output drops 3 pixels above the reference; falling, it
        // returns 2 pixels below it.
        const bool high = rising ? t > s.refY2 - 3 : t > s.refY2 + 2;
        p.point(x, (switchable ? high : steadyHigh) ? kHighRow : kLowRow, c.voltageInk);
        const bool crossed = rising ? intPart(t) <= s.refY2 - 3 : intPart(t) > s.refY2 + 2;
        if (edge && crossed) {
            p.line(x, kHighRow, x, kLowRow, c.voltageInk);
            edge = false;
        }
        if (rising && t >= s.triTopY) t -= step;
        if (!rising && t <= s.triLowY) t += step;
    }
    return xe;
}

// Screen 2: the triangle from x 220, rising first, flank by flank until
// a flank ends at x 400.
void drawScreen2Signals(App& app, ComparatorState& s) {
    s.triTopY = std::max(s.triLowY - s.triAmplitude, static_cast<float>(kTopRow));
    const bool switchable = s.triTopY + 3 <= s.refY2 && s.refY2 <= s.triLowY - 3;
    // A reference that the triangle does not cross keeps the output at one
    // level: high while the reference lies above the triangle (nearer its
    // upper peak), low while it lies below.
    const bool steadyHigh = !switchable && s.refY2 < (s.triTopY + s.triLowY) / 2;
    int xs = 220;
    bool rising = true;
    for (;;) {
        xs = drawFlank(app, s, switchable, steadyHigh, rising, xs);
        if (xs == 400) break;
        rising = !rising;
    }
}

void drawReferenceLine(App& app, const ComparatorState& s, int screen) {
    const ScreenArea& a = kScreens[screen - 1];
    const float y = screen == 1 ? s.refY1 : s.refY2;
    app.p.line(a.refFrom, row(y), a.refTo, row(y), app.colours.brownInk);
}

void drawOscilloscopePart(App& app, ComparatorState& s) {
    app.p.fillBox(5, 241, 408, 446, app.colours.paper);
    drawScope(app, 20, 260);
    drawReferenceLine(app, s, 1);
    drawScreen1Signals(app, s);
    drawScope(app, 220, 260);
    drawScreen2Signals(app, s);
    drawReferenceLine(app, s, 2);
    app.drawText(274, 206, app.colours.voltageInk, fonts::smallFont, 1, "Ua");
}

void redrawActiveScreen(App& app, ComparatorState& s) {
    const ScreenArea& a = kScreens[s.activeScreen - 1];
    app.p.fillBox(a.left, 241, a.right, 446, app.colours.paper);
    if (s.activeScreen == 1)
        app.p.fillBox(a.right + 1, 241, kValueStripRight, kValueStripBottom, app.colours.paper);
    drawScope(app, a.cornerX, 260);
    drawReferenceLine(app, s, s.activeScreen);
    if (s.activeScreen == 1) {
        drawScreen1Signals(app, s);
    } else {
        drawScreen2Signals(app, s);
    }
}

void cursorUp(ComparatorState& s) {
    if (s.activeScreen == 1) {
        if (s.inputY > kTopRow) s.inputY -= 1;
        return;
    }
    // Each test sees the values the one before left (triTopY of the last drawing).
    if (s.triLowY < kBottomRow && s.triTopY > kTopRow) {
        s.triLowY += 1;
        s.triAmplitude += 2;
    }
    if (s.triLowY == kBottomRow && s.triTopY > kTopRow) s.triAmplitude += 1;
    if (s.triTopY == kTopRow && s.triLowY < kBottomRow) {
        s.triLowY += 1;
        s.triAmplitude += 1;
    }
}

void cursorDown(ComparatorState& s) {
    if (s.activeScreen == 1) {
        if (s.inputY < kBottomRow) s.inputY += 1;
        return;
    }
    if (s.triTopY < s.triLowY) {
        s.triLowY -= 1;
        s.triAmplitude -= 2;
    }
}

void installHandlers(App& app, ComparatorState& s) {
    Platform& p = app.p;
    p.onKey(keys::CursorUp, [&s] { cursorUp(s); });
    p.onKey(keys::CursorDown, [&s] { cursorDown(s); });
    p.onKey(kF3, [&s] { s.activeRef() = std::min(s.activeRef() + 1, float{kBottomRow}); });
    p.onKey(kF4, [&s] { s.activeRef() = std::max(s.activeRef() - 1, float{kTopRow}); });
    p.onKey(kF5, [&s] {
        if (s.triLowY < kBottomRow) s.triLowY += 1;
    });
    p.onKey(kF6, [&s] {
        if (s.triTopY > kTopRow) s.triLowY -= 1;
    });
    p.onKey(keys::CursorRight, [&s] { s.riseWidth = std::min(s.riseWidth + 1, 70.0F); });
    p.onKey(keys::CursorLeft, [&s] { s.riseWidth = std::max(s.riseWidth - 1, 2.0F); });
}

void keyLoop(App& app, ComparatorState& s) {
    Platform& p = app.p;
    for (;;) {
        p.waitForKeyPress();
        const std::string key = p.inkey();
        if (key == "1") s.activeScreen = 1;
        if (key == "2") s.activeScreen = 2;
        if (key == keys::kEnter) return;
        redrawActiveScreen(app, s);
        if (p.keyWaiting()) return;
    }
}

}  // namespace

void comparatorPage(App& app) {
    pageStart(app);
    pageFrame(app);
    titleBar(app, 40, ">>>>                invertierender Komparator                <<<<");
    ComparatorState s;
    PageHandlerScope scope(app);

    app.X0 = 427;
    app.Y0 = -16;
    circuits::comparatorSchematic(app);
    app.drawText(34, 560, app.colours.voltageInk, fonts::smallFont, 1, "=15V");
    app.drawText(167, 560, app.colours.voltageInk, fonts::smallFont, 1, "=15V");

    sectionHeading(app, 420, 16, 495, 427, "Schaltung");
    sectionHeading(app, 0, 16, 230, 5, "Beschreibung und Funktionsweise");
    sectionHeading(app, 0, 196, 100, 5, "Oszillogramme");
    digitCap(app, 217, 3, 7, '1');
    digitCap(app, 217, 215, 218, '2');
    sectionHeading(app, 420, 206, 537, 427, "Dimensionierung");

    drawTexts(app);
    drawMenuBar(app);
    drawOscilloscopePart(app, s);
    installHandlers(app, s);
    keyLoop(app, s);
    pageClose(app);
}

}  // namespace opamp
