// The inverting comparator with hysteresis: schematic, explanation,
// dimensioning hints and two small oscilloscope screens. Screen 1 compares a
// DC input with a reference, screen 2 a triangle with a second reference.
// Everything is done in screen rows: row y stands for (350 - y) / 5 volts;
// the rules are in ComparatorRules.
#include <algorithm>
#include <string>

#include "circuits/ComparatorRules.hpp"
#include "circuits/Schematics.hpp"
#include "platform/Numbers.hpp"
#include "shell/PageSkeleton.hpp"
#include "shell/Pages.hpp"

namespace opamp {

namespace {

using namespace circuits;  // the comparator's rules

constexpr TextStyle kText{&Colours::mainInk, fonts::textFont, 1};
constexpr TextStyle kSmall{&Colours::mainInk, fonts::smallFont, 1};
constexpr TextStyle kSupply{&Colours::voltageInk, fonts::smallFont, 1};

constexpr TextBlock kTexts[] = {
    kText(5, 35, "Der Komparator ist eine Vergleichsschaltung, die die Spannungspegel an"),
    kText(5, 47, "den beiden Eingängen vergleicht. Dabei ist die Spannung am nicht"),
    kText(5, 59, "invertierenden Eingang der Referenzwert. Dieser wird voreingestellt."),
    kText(5, 71, "Am invertierenden Eingang E liegt das Signal, das mit dem Referenzwert"),
    kText(5, 83, "verglichen werden soll."),
    kText(5, 95, "Der Operationsverstärker ist hier nicht gegengekoppelt. Somit arbeitet er"),
    kText(5, 107, "mit seiner vollen ca. 100000-fachen Leerlaufverstärkung. Ist das Ein-"),
    kText(5, 119, "gangssignal an E nur etwas positiver als der Referenzwert, so springt"),
    kText(5, 131, "das Ausgangspotential nach -UB. Ist das Eingangssignal an E negativer"),
    kText(5, 143, "als der Referenzwert, so springt das Ausgangspotential nach +UB."),
    kText(5, 155, "Beim Überschreiten oder Unterschreiten des eingestellten Referenzwertes"),
    kText(5, 167, "bis zum Einsetzen des Kippvorgangs muss noch eine Schwellspannung"),
    kText(5, 179, "  Uschwell = Hysteresespannung überschritten werden, hier   0,4V."),
    kSmall(5, 181, "±"),
    kSmall(345, 181, "±"),

    kText(17, 217, "Gleichspannungswert +18V...-18V"),
    kText(17, 229, "als Eingangsspannung:"),
    kText(229, 217, "einstellbare Dreieckspannung"),
    kText(229, 229, "als Eingangsspannung:"),

    kText(427, 227, "Die beiden Eingangswiderstände"),
    kText(427, 239, "Re1 und Re2 sollten etwa zwischen"),
    kText(427, 251, "10k   und 100k   gewählt werden."),
    kText(427, 263, "Die nach außen wirkenden Eingangs-"),
    kText(427, 275, "widerstände an E1 und E2 sind sehr"),
    kText(427, 287, "hochohmig und entsprechen dem "),
    kText(427, 299, "Kennwert RE des Operationsverstär-"),
    kText(427, 311, "kers selbst:"),
    kSmall(446, 254, "Ω"),
    kSmall(509, 254, "Ω"),
    kSmall(427, 325, "z.B. µA741 2 MΩ"),
    kSmall(427, 336, "oder TL081 10E12 Ω"),
};

// The supply voltages written beside the schematic's supply pins.
constexpr TextBlock kSupplyValues[] = {kSupply(560, 34, "=15V"), kSupply(560, 167, "=15V")};

void schematic(App& app) {
    circuits::comparatorSchematic(app);
    drawTexts(app, kSupplyValues);
}

constexpr SectionHeading kHeadings[] = {
    kCircuitHeading,
    kDescriptionHeading,
    {0, 196, 100, 5, "Oszillogramme"},
};
// The key caps that name the two screens, and the heading drawn after them.
constexpr KeyBarItem kScreenCaps[] = {digitCap(3, 7, '1'), digitCap(215, 218, '2')};
constexpr int kScreenCapsY = 217;
constexpr SectionHeading kDimensioning{420, 206, 537, 427, "Dimensionierung"};

constexpr PageLayout kLayout{
    .titleX = 40,
    .title = ">>>>                invertierender Komparator                <<<<",
    .originX = 427,
    .originY = -16,
    .schematic = schematic,
    .headings = kHeadings,
};

// clang-format off
constexpr KeyBarItem kKeyBar[] = {
    barLabel(57, "1= "),      digitCap(72, 76, '1'),
    barLabel(88, "2="),       digitCap(105, 108, '2'),
    barSeparator(119),
    barLabel(123, "Uein<>="), arrowCap(176, Arrow::down), arrowCap(191, Arrow::up),
    barSeparator(205),
    barLabel(210, "Uref<>="), barKeys(260, "F3/F4"),
    barSeparator(299),
    barLabel(304, "Symm.<>="), arrowCap(367, Arrow::left), arrowCap(382, Arrow::right),
    barSeparator(396),
    barLabel(401, "Nullw<>"), barKeys(450, "F5/F6"),
};
// clang-format on

struct ComparatorState {
    int activeScreen = 1;
    float inputY = 332;  // Uein 3.6 V
    float refY1 = 305;   // Uref 9.0 V
    Level output = Level::high;
    float refY2 = 323;  // 5.4 V
    Triangle triangle;  // from -14.4 V to +14.4 V, rising over half the period

    [[nodiscard]] float& activeRef() { return activeScreen == 1 ? refY1 : refY2; }
};

int levelRow(Level l) { return l == Level::high ? kHighRow : kLowRow; }

// The redraw area and reference line of each screen.
struct ScreenArea {
    int left, right;     // redraw area, y 241..446
    int refFrom, refTo;  // reference line
    int cornerX;         // the screen's top-left corner (y 260)
};
// Screen 1's redraw area ends at x 205, short of screen 2's "Ua" label at x 206.
constexpr ScreenArea kScreens[2] = {{5, 205, 17, 199, 20}, {218, 408, 218, 399, 220}};
// The values of screen 1 (y 250) reach past x 205 when one does not fit its
// mask ("Uref =%-18.0V"); their strip is cleared up to screen 2's reference
// line, above screen 2's frame and its label.
constexpr int kValueStripRight = 217;
constexpr int kValueStripBottom = 259;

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

// Screen 1's signals: the input, the output as the hysteresis decides it,
// and the two values.
void drawScreen1Signals(App& app, ComparatorState& s) {
    Platform& p = app.p;
    const Colours& c = app.colours;
    p.line(21, row(s.inputY), 199, row(s.inputY), c.lightGreenInk);
    s.output = screen1Output(s.output, s.inputY, s.refY1);
    const int outputRow = levelRow(s.output);
    p.line(21, outputRow, 199, outputRow, c.voltageInk);
    app.drawText(outputRow - 4, 5, c.voltageInk, fonts::smallFont, 1, "Ua");
    app.drawText(250, 135, c.brownInk, fonts::smallFont, 1, "Uref =" + voltsOfRow(s.refY1));
    app.drawText(250, 25, c.lightGreenInk, fonts::smallFont, 1, "Uein =" + voltsOfRow(s.inputY));
}

// One flank of the triangle and the output below it, with its edge where
// the output switches. Returns the flank's last column.
int drawFlank(App& app, const ComparatorState& s, bool canSwitch, Level steady, bool rising,
              int xs) {
    Platform& p = app.p;
    const Colours& c = app.colours;
    const Triangle& t = s.triangle;
    const Flank f = flankOf(t, s.refY2, rising, xs, canSwitch, steady);
    const float top = topRow(t);
    const float width = rising ? t.riseWidth : kTriPeriod - t.riseWidth;
    const float span = static_cast<float>(f.lastColumn - xs) * (t.lowRow - top) / width;
    if (rising) {
        p.line(xs, row(t.lowRow), f.lastColumn, row(t.lowRow - span), c.lightGreenInk);
    } else {
        p.line(xs, row(top), f.lastColumn, row(top + span), c.lightGreenInk);
    }
    for (int x = xs; x <= f.lastColumn; ++x) {
        p.point(x, levelRow(f.output[static_cast<std::size_t>(x - xs)]), c.voltageInk);
        if (f.switchColumn == x) p.line(x, kHighRow, x, kLowRow, c.voltageInk);
    }
    return f.lastColumn;
}

// Screen 2: the triangle from x 220, rising first, flank by flank until
// a flank ends at x 400.
void drawScreen2Signals(App& app, const ComparatorState& s) {
    const bool canSwitch = switchable(s.triangle, s.refY2);
    const Level steady = steadyLevel(s.triangle, s.refY2);
    int xs = 220;
    bool rising = true;
    for (;;) {
        xs = drawFlank(app, s, canSwitch, steady, rising, xs);
        if (xs == kTriangleEnd) break;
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
    } else {
        s.triangle = grown(s.triangle);
    }
}

void cursorDown(ComparatorState& s) {
    if (s.activeScreen == 1) {
        if (s.inputY < kBottomRow) s.inputY += 1;
    } else {
        s.triangle = shrunk(s.triangle);
    }
}

void installHandlers(PageState<ComparatorState>& s) {
    s.onKey(keys::CursorUp, cursorUp);
    s.onKey(keys::CursorDown, cursorDown);
    s.onKey(keys::F3, [](ComparatorState& v) {
        v.activeRef() = std::min(v.activeRef() + 1, float{kBottomRow});
    });
    s.onKey(keys::F4, [](ComparatorState& v) {
        v.activeRef() = std::max(v.activeRef() - 1, float{kTopRow});
    });
    s.onKey(keys::F5, [](ComparatorState& v) { v.triangle = movedDown(v.triangle); });
    s.onKey(keys::F6, [](ComparatorState& v) { v.triangle = movedUp(v.triangle); });
    s.onKey(keys::CursorRight, [](ComparatorState& v) {
        v.triangle.riseWidth = std::min(v.triangle.riseWidth + 1, 70.0F);
    });
    s.onKey(keys::CursorLeft, [](ComparatorState& v) {
        v.triangle.riseWidth = std::max(v.triangle.riseWidth - 1, 2.0F);
    });
}

}  // namespace

void comparatorPage(App& app) {
    startPage(app, kLayout);
    for (const KeyBarItem& cap : kScreenCaps) drawKeyBarItem(app, cap, kScreenCapsY);
    drawHeading(app, kDimensioning);
    drawTexts(app, kTexts);
    drawKeyBar(app, kKeyBar);

    PageState<ComparatorState> s(app);
    drawOscilloscopePart(app, *s);
    installHandlers(s);
    // "1" and "2" choose the screen the keys act on; Enter leaves at once,
    // any other plain key after one more drawing.
    const LiveLoop loop{
        .plainKey =
            [&s](const std::string& key) {
                if (key == "1") s->activeScreen = 1;
                if (key == "2") s->activeScreen = 2;
                return key == keys::kEnter ? KeyAnswer::leave : KeyAnswer::goOn;
            },
        .redraw = [&] { redrawActiveScreen(app, *s); },
        .discardOnLeave = false,
    };
    runLiveLoop(app, loop);
    pageClose(app);
}

}  // namespace opamp
