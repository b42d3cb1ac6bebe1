// The bistable multivibrator (elementary flip-flop): schematic, explanation,
// dimensioning advice and three oscillograms one above the other, the set
// pulses Ue1, the reset pulses Ue2 and the output Ua. The cursor keys shift
// the pulses in time; the time axis has 160 pixels per millisecond.
#include <algorithm>
#include <initializer_list>
#include <span>
#include <string>

#include "circuits/Schematics.hpp"
#include "shell/PageRoutines.hpp"
#include "shell/Pages.hpp"

namespace opamp {

namespace {

constexpr const char* kDescription[] = {
    "Die bistabile Kippschaltung hat zwei stabile Ausgangszustände Ua = +15V =>  High H",
    "und Ua = -UB =>  Low L . Angesteuert wird die Schaltung abwechsend von den beiden",
    "Eingängen her.  Dabei ist E1 der sog. Setzeingang P (Preset).  Er wirkt auf den nicht",
    "invertierenden Eingang EP des Operationsverstärkers.  E2 ist der sog. Rücksetzeingang",
    "R (Reset). Er wirkt auf den invertierenden Eingang EN.  Ein positiver Impuls an E1 läßt das",
    "Flip-Flop nach +UB kippen.  Der Mitkoppelzweig von A über Rk nach EP hält den Aus-",
    "gangszustand, auch wenn der Impuls an E1 vorbei ist. Die Schaltung bleibt in diesem",
    "Zustand, bis an E2 ein positiver Impuls das Umkippen nach -UB bewirkt. Über den",
    "Mitkoppelzweig Rk wird auch dieser Zustand beibehalten, wenn der Impuls an E2 vorbei",
    "ist.  Das Umschalten geschieht kippartig schnell, einmal wegen der Mitkopplung und",
    "zum anderen, weil der Operationsverstärker wegen der fehlenden Gegenkopplung mit",
    "seiner Leerlaufverstärkung arbeitet.          ",
    "Die Eingangsimpulse sollten gleiche Frequenz haben. Die Phasenverschiebung der",
    "Impulse zueinander bestimmt die H-und L-Phasen der Ausgangsspannung Ua. ",
};

constexpr const char* kDimensioning[] = {
    "Die beiden Eingangswiderstände haben primär die Aufgabe der Entkopplung der Signal-",
    "quellen von der Kippschaltung und gegeneinander. Re2 und Rq bilden einen Spannungs",
    "teiler. Je nach Größe der Eingangsimpulse sollte die Dimensionierung so sein, dass an",
    "den Eingängen noch mindestens ca. 1Vss zur sicheren Ansteuerung liegen.",
    "Der Widerstand Rk dient zur Mitkopplung bei jedem Umschaltvorgang.",
    "In diesem Beispiel sind Rk = Rq = 100kOhm gewählt. Das sind übliche Werte bei",
    "Operationsverstärkern. Für diesen Fall und für die Annahme, dass die Eingangsimpulse",
    "ca. 5...10Vss betragen, sollten die Koppelwiderstände ca. 10....47kOhm groß sein.",
};

// One trace of the oscillogram: its frame, zero line and levels.
struct Trace {
    int top, bottom;  // frame (436, top)-(636, bottom)
    int zero;
    int high, low;
    std::int16_t Colours::*colour;
};
constexpr Trace kUe1{209, 255, 252, 222, 252, &Colours::lightGreenInk};
constexpr Trace kUe2{268, 314, 311, 281, 311, &Colours::brownInk};
constexpr Trace kUa{328, 458, 393, 333, 453, &Colours::lightBlueInk};

constexpr int kLeft = 436;
constexpr int kRight = 636;
constexpr int kPulseWidth = 5;

struct ScaleLabel {
    int x, y;
    bool named;  // the signal name and "V" are in the trace colour
    const char* text;
};
constexpr ScaleLabel kUe1Scale[] = {
    {424, 209, false, "10"}, {421, 219, true, "Ue1"}, {428, 229, false, "5"},
    {425, 239, true, "V"},   {428, 249, false, "0"},
};
constexpr ScaleLabel kUe2Scale[] = {
    {424, 268, false, "10"}, {421, 278, true, "Ue2"}, {428, 288, false, "5"},
    {425, 298, true, "V"},   {428, 308, false, "0"},
};
constexpr ScaleLabel kUaScale[] = {
    {424, 330, false, "15"}, {423, 340, true, "Ua"},   {424, 350, false, "10"},
    {425, 360, true, "V"},   {428, 370, false, "5"},   {428, 390, false, "0"},
    {424, 410, false, "-5"}, {420, 430, false, "-10"}, {420, 450, false, "-15"},
};

struct BistableState {
    float phi1 = 0;    // offset of the Ue1 pulses, pixels
    float phi2 = 100;  // offset of the Ue2 pulses
    float T = 0.001F;  // pulse period, s
    float P = 160;     // the period on the screen, pixels
};

void drawTexts(App& app) {
    const int ink = app.colours.mainInk;
    int y = 35;
    for (const char* line : kDescription) {
        app.drawText(y, 4, ink, fonts::textFont, 0, line);
        y += 12;
    }
    y = 235;
    for (const char* line : kDimensioning) {
        app.drawText(y, 4, ink, fonts::textFont, 0, line);
        y += 12;
    }
}

// A key cap whose arrow is drawn first and its frame after it, two pixels
// left of and above the arrow.
void arrowThenCap(App& app, int arrowX, int arrowCode) {
    const int key = app.colours.keyInk;
    app.drawText(468, arrowX, key, fonts::boldFont, 1, std::string(1, static_cast<char>(arrowCode)));
    app.drawText(466, arrowX - 2, key, fonts::boldFont, 1, "\x12");
}

void drawKeyBar(App& app) {
    const int ink = app.colours.mainInk;
    app.p.fillBox(1, 464, 551, 478, app.colours.paper);
    footerChangeLabel(app);
    app.drawText(466, 57, ink, fonts::boldFont, 1, "Impulsphase Ue1<>=");
    arrowThenCap(app, 189, kArrowDown);
    arrowThenCap(app, 204, kArrowUp);
    footerSeparator(app, 216);
    app.drawText(466, 220, ink, fonts::boldFont, 1, "Impulsphase Ue2<>=");
    arrowThenCap(app, 354, kArrowLeft);
    arrowThenCap(app, 369, kArrowRight);
    footerSeparator(app, 381);
    footerSeparator(app, 489);
    footerMenuHint(app);
    footerSeparator(app, 552);
    app.drawText(466, 555, ink, fonts::boldFont, 1, app.cornerTag);
}

void drawLabels(App& app, const Trace& trace, std::span<const ScaleLabel> labels) {
    for (const ScaleLabel& l : labels) {
        const int colour = l.named ? app.colours.*trace.colour : app.colours.mainInk;
        app.drawText(l.y, l.x, colour, fonts::smallFont, 0, l.text);
    }
}

// A frame with its zero line and dotted grid.
void drawFrame(App& app, const Trace& t, std::initializer_list<int> dottedRows, int columnFrom,
               int columnTo) {
    Platform& p = app.p;
    const Colours& c = app.colours;
    p.box(kLeft, t.top, kRight, t.bottom, c.mainInk);
    p.paint(kLeft + 2, t.top + 2, c.paper, c.mainInk);
    p.line(437, t.zero, 635, t.zero, c.gridInk);
    for (int y : dottedRows) p.line(437, y, 635, y, c.gridInk, 0xAAAA);
    for (int x = 456; x <= 616; x += 20) p.line(x, columnFrom, x, columnTo, c.gridInk, 0xAAAA);
}

// The levels of the three traces over a run of columns.
struct Levels {
    bool ue1, ue2, ua;
};

class TraceWriter {
public:
    explicit TraceWriter(App& app) : app_(app) {}

    // The vertical lines where a level changes, at the column where the new
    // level begins. No edge lies right of the frame.
    void edges(int x, bool ue1, bool ue2, bool ua) {
        if (x > kRight) return;
        if (ue1) edge(x, kUe1);
        if (ue2) edge(x, kUe2);
        if (ua) edge(x, kUa);
    }
    // Columns from..to at the given levels; nothing when from lies beyond to.
    void columns(int from, int to, Levels l) {
        for (int x = from; x <= to; ++x) {
            point(x, kUe1, l.ue1);
            point(x, kUe2, l.ue2);
            point(x, kUa, l.ua);
        }
    }

private:
    void edge(int x, const Trace& t) { app_.p.line(x, t.high, x, t.low, app_.colours.*t.colour); }
    void point(int x, const Trace& t, bool high) {
        app_.p.point(x, high ? t.high : t.low, app_.colours.*t.colour);
    }
    App& app_;
};

// Erases the oscillogram area and draws the three frames with their grids
// and scale labels.
void drawPulseFrames(App& app) {
    app.p.fillBox(436, 220, 638, 462, app.colours.paper);
    drawFrame(app, kUe1, {232, 212}, kUe1.top + 1, kUe1.top + 45);
    drawFrame(app, kUe2, {291, 271}, kUe2.top + 1, kUe2.top + 45);
    drawFrame(app, kUa, {373, 413, 353, 433, 333, 453}, 329, 457);
    drawLabels(app, kUe1, kUe1Scale);
    drawLabels(app, kUe2, kUe2Scale);
    drawLabels(app, kUa, kUaScale);
}

// The time labels and the three traces, column by column from x 436 to 636:
// Ua goes high with each Ue1 pulse and low with each Ue2 pulse.
void drawPulseTraces(App& app, BistableState& s) {
    s.P = 160000.0F * s.T;
    const int period = static_cast<int>(s.P);
    for (int y : {258, 317, 396}) {
        app.drawText(y, 506, app.colours.mainInk, fonts::smallFont, 1, "0.5ms");
        app.drawText(y, 588, app.colours.mainInk, fonts::smallFont, 1, "1ms");
    }
    const int s1 = 455 + static_cast<int>(s.phi1);
    const int s2 = 455 + static_cast<int>(s.phi2);
    const int t1 = std::min(s1 + period, kRight);
    const int e1 = std::min(t1 + kPulseWidth, kRight);
    const int t2 = std::min(s2 + period, kRight);
    const int e2 = std::min(t2 + kPulseWidth, kRight);

    TraceWriter w(app);
    w.columns(kLeft, s1, {false, false, false});
    w.edges(s1 + 1, true, false, true);
    w.columns(s1 + 1, s1 + 5, {true, false, true});
    w.edges(s1 + 6, true, false, false);
    w.columns(s1 + 6, s2, {false, false, true});
    w.edges(s2 + 1, false, true, true);
    w.columns(s2 + 1, s2 + 5, {false, true, false});
    w.edges(s2 + 6, false, true, false);
    w.columns(s2 + 6, t1, {false, false, false});
    if (s1 + period <= kRight) w.edges(t1 + 1, true, false, true);
    w.columns(t1 + 1, e1, {true, false, true});
    if (e1 == kRight) return;
    w.edges(e1 + 1, true, false, false);
    w.columns(e1 + 1, t2, {false, false, true});
    if (s2 + period < kRight) w.edges(t2 + 1, false, true, true);
    w.columns(t2 + 1, e2, {false, true, false});
    if (e2 == kRight) return;
    w.edges(e2 + 1, false, true, false);
    w.columns(e2 + 1, kRight, {false, false, false});
}

// The pulses keep their order: Ue1, at least 5 pixels later Ue2, and the
// next Ue1 pulse not before the Ue2 pulse has ended. Ue2 stays inside the
// frame (s2 + 5 <= 636).
bool ue2Fits(const BistableState& s, float phi1, float phi2) {
    return 455 + phi2 + kPulseWidth <= kRight && phi2 - phi1 <= s.P - kPulseWidth;
}

// Whether the Ue1 pulse may move one pixel later or the Ue2 pulse one pixel
// earlier: the step is taken back when the Ue2 pulse started less than six
// pixels after the Ue1 pulse. The offsets are those of the presses before,
// so presses that arrive together before a redraw stop at the same place.
bool pulsesApart(const BistableState& s) { return s.phi1 + 6 <= s.phi2; }

void installHandlers(App& app, BistableState& s) {
    Platform& p = app.p;
    p.onKey(keys::CursorUp, [&s] {
        if (pulsesApart(s)) s.phi1 += 1;
    });
    p.onKey(keys::CursorDown, [&s] {
        if (s.phi1 - 1 >= -19 && ue2Fits(s, s.phi1 - 1, s.phi2)) s.phi1 -= 1;
    });
    p.onKey(keys::CursorRight, [&s] {
        if (ue2Fits(s, s.phi1, s.phi2 + 1)) s.phi2 += 1;
    });
    p.onKey(keys::CursorLeft, [&s] {
        if (pulsesApart(s)) s.phi2 -= 1;
    });
}

}  // namespace

void bistablePage(App& app) {
    pageStart(app, {keys::CursorUp, keys::CursorLeft, keys::CursorRight, keys::CursorDown});
    pageFrame(app);
    titleBar(app, 40,
             ">>>>             bistabile Kippstufe = Basis-Flip-Flop                <<<<");
    cornerTag(app);

    app.X0 = 427;
    app.Y0 = -30;
    circuits::bistableSchematic(app);
    const int x0 = 427, y0 = -30;
    const Colours& c = app.colours;
    app.p.fillBox(x0 + 115, y0 + 84, x0 + 135, y0 + 92, c.paper);
    app.drawText(y0 + 84, x0 + 115, c.voltageInk, fonts::smallFont, 1, "+15V");
    app.p.fillBox(x0 + 115, y0 + 148, x0 + 135, y0 + 156, c.paper);
    app.drawText(y0 + 148, x0 + 115, c.voltageInk, fonts::smallFont, 1, "-15V");

    sectionHeading(app, 420, 16, 495, 427, "Schaltung");
    sectionHeading(app, 0, 16, 230, 5, "Beschreibung und Funktionsweise");
    sectionHeading(app, 0, 214, 115, 5, "Dimensionierung");
    sectionHeading(app, 420, 188, 521, 427, "Oszillogramme");

    drawTexts(app);
    drawKeyBar(app);
    BistableState s;
    PageHandlerScope scope(app);
    drawPulseFrames(app);
    drawPulseTraces(app, s);

    Platform& p = app.p;
    for (;;) {
        installHandlers(app, s);
        p.waitForKeyPress();
        drawPulseFrames(app);
        drawPulseTraces(app, s);
        if (p.keyWaiting()) break;
    }
    while (!p.inkey().empty()) {
    }
    pageClose(app);
}

}  // namespace opamp
