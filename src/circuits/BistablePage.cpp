// The bistable multivibrator (elementary flip-flop): schematic, explanation,
// dimensioning advice and three oscillograms one above the other, the set
// pulses Ue1, the reset pulses Ue2 and the output Ua. The cursor keys shift
// the pulses in time (the rules are in BistableRules); the time axis has
// 160 pixels per millisecond.
#include <initializer_list>
#include <string>

#include "circuits/BistableRules.hpp"
#include "circuits/Schematics.hpp"
#include "shell/PageSkeleton.hpp"
#include "shell/Pages.hpp"

namespace opamp {

namespace {

using namespace circuits;  // the bistable's rules

constexpr TextStyle kText{&Colours::mainInk, fonts::textFont, 0};
constexpr TextStyle kSupply{&Colours::voltageInk, fonts::smallFont, 1};

// clang-format off
constexpr TextBlock kTexts[] = {
    kText(4, 35, "Die bistabile Kippschaltung hat zwei stabile Ausgangszustände Ua = +15V =>  High H"),
    kText(4, 47, "und Ua = -UB =>  Low L . Angesteuert wird die Schaltung abwechsend von den beiden"),
    kText(4, 59, "Eingängen her.  Dabei ist E1 der sog. Setzeingang P (Preset).  Er wirkt auf den nicht"),
    kText(4, 71, "invertierenden Eingang EP des Operationsverstärkers.  E2 ist der sog. Rücksetzeingang"),
    kText(4, 83, "R (Reset). Er wirkt auf den invertierenden Eingang EN.  Ein positiver Impuls an E1 läßt das"),
    kText(4, 95, "Flip-Flop nach +UB kippen.  Der Mitkoppelzweig von A über Rk nach EP hält den Aus-"),
    kText(4, 107, "gangszustand, auch wenn der Impuls an E1 vorbei ist. Die Schaltung bleibt in diesem"),
    kText(4, 119, "Zustand, bis an E2 ein positiver Impuls das Umkippen nach -UB bewirkt. Über den"),
    kText(4, 131, "Mitkoppelzweig Rk wird auch dieser Zustand beibehalten, wenn der Impuls an E2 vorbei"),
    kText(4, 143, "ist.  Das Umschalten geschieht kippartig schnell, einmal wegen der Mitkopplung und"),
    kText(4, 155, "zum anderen, weil der Operationsverstärker wegen der fehlenden Gegenkopplung mit"),
    kText(4, 167, "seiner Leerlaufverstärkung arbeitet.          "),
    kText(4, 179, "Die Eingangsimpulse sollten gleiche Frequenz haben. Die Phasenverschiebung der"),
    kText(4, 191, "Impulse zueinander bestimmt die H-und L-Phasen der Ausgangsspannung Ua. "),

    kText(4, 235, "Die beiden Eingangswiderstände haben primär die Aufgabe der Entkopplung der Signal-"),
    kText(4, 247, "quellen von der Kippschaltung und gegeneinander. Re2 und Rq bilden einen Spannungs"),
    kText(4, 259, "teiler. Je nach Größe der Eingangsimpulse sollte die Dimensionierung so sein, dass an"),
    kText(4, 271, "den Eingängen noch mindestens ca. 1Vss zur sicheren Ansteuerung liegen."),
    kText(4, 283, "Der Widerstand Rk dient zur Mitkopplung bei jedem Umschaltvorgang."),
    kText(4, 295, "In diesem Beispiel sind Rk = Rq = 100kOhm gewählt. Das sind übliche Werte bei"),
    kText(4, 307, "Operationsverstärkern. Für diesen Fall und für die Annahme, dass die Eingangsimpulse"),
    kText(4, 319, "ca. 5...10Vss betragen, sollten die Koppelwiderstände ca. 10....47kOhm groß sein."),
};
// clang-format on

// The schematic at (427, -30), its supply labels written over as +15V and -15V.
void schematic(App& app) {
    circuits::bistableSchematic(app);
    const int x0 = 427, y0 = -30;
    app.p.fillBox(x0 + 115, y0 + 84, x0 + 135, y0 + 92, app.colours.paper);
    drawText(app, kSupply(x0 + 115, y0 + 84, "+15V"));
    app.p.fillBox(x0 + 115, y0 + 148, x0 + 135, y0 + 156, app.colours.paper);
    drawText(app, kSupply(x0 + 115, y0 + 148, "-15V"));
}

constexpr int kTraps[] = {keys::CursorUp, keys::CursorLeft, keys::CursorRight, keys::CursorDown};
constexpr SectionHeading kHeadings[] = {
    kCircuitHeading,
    kDescriptionHeading,
    {0, 214, 115, 5, "Dimensionierung"},
    {420, 188, 521, 427, "Oszillogramme"},
};
constexpr PageLayout kLayout{
    .trapKeys = kTraps,
    .titleX = 40,
    .title = ">>>>             bistabile Kippstufe = Basis-Flip-Flop                <<<<",
    .cornerTagFirst = true,
    .originX = 427,
    .originY = -30,
    .schematic = schematic,
    .headings = kHeadings,
};

// clang-format off
constexpr KeyBarItem kKeyBarItems[] = {
    barLabel(57, "Impulsphase Ue1<>="),
    arrowFirstCap(189, Arrow::down), arrowFirstCap(204, Arrow::up),
    barSeparator(216),
    barLabel(220, "Impulsphase Ue2<>="),
    arrowFirstCap(354, Arrow::left), arrowFirstCap(369, Arrow::right),
    barSeparator(381),
};
// clang-format on
// The strip is cleared from y 464, cutting the corner tag's long rule.
constexpr KeyBar kKeyBar{kFooterTop, kKeyBarItems};

// One trace of the oscillogram: its frame, zero line and levels.
struct Trace {
    int top, bottom;  // frame (436, top)-(636, bottom)
    int zero;
    int high, low;
    Ink colour;
};
constexpr Trace kUe1{209, 255, 252, 222, 252, &Colours::lightGreenInk};
constexpr Trace kUe2{268, 314, 311, 281, 311, &Colours::brownInk};
constexpr Trace kUa{328, 458, 393, 333, 453, &Colours::lightBlueInk};

// The scale labels; the signal names and "V" in their trace's colour.
constexpr TextStyle kScale{&Colours::mainInk, fonts::smallFont, 0};
constexpr TextStyle kUe1Name{kUe1.colour, fonts::smallFont, 0};
constexpr TextStyle kUe2Name{kUe2.colour, fonts::smallFont, 0};
constexpr TextStyle kUaName{kUa.colour, fonts::smallFont, 0};
// clang-format off
constexpr TextBlock kScaleLabels[] = {
    kScale(424, 209, "10"), kUe1Name(421, 219, "Ue1"), kScale(428, 229, "5"),
    kUe1Name(425, 239, "V"), kScale(428, 249, "0"),
    kScale(424, 268, "10"), kUe2Name(421, 278, "Ue2"), kScale(428, 288, "5"),
    kUe2Name(425, 298, "V"), kScale(428, 308, "0"),
    kScale(424, 330, "15"), kUaName(423, 340, "Ua"),   kScale(424, 350, "10"),
    kUaName(425, 360, "V"),  kScale(428, 370, "5"),    kScale(428, 390, "0"),
    kScale(424, 410, "-5"), kScale(420, 430, "-10"),  kScale(420, 450, "-15"),
};
// clang-format on

struct BistableState {
    Pulses pulses;
    float T = 0.001F;  // pulse period, s
};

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
    void edge(int x, const Trace& t) {
        app_.p.line(x, t.high, x, t.low, inkOf(app_.colours, t.colour));
    }
    void point(int x, const Trace& t, bool high) {
        app_.p.point(x, high ? t.high : t.low, inkOf(app_.colours, t.colour));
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
    drawTexts(app, kScaleLabels);
}

// The time labels and the three traces, column by column from x 436 to 636:
// Ua goes high with each Ue1 pulse and low with each Ue2 pulse.
void drawPulseTraces(App& app, const BistableState& s) {
    for (int y : {258, 317, 396}) {
        app.drawText(y, 506, app.colours.mainInk, fonts::smallFont, 1, "0.5ms");
        app.drawText(y, 588, app.colours.mainInk, fonts::smallFont, 1, "1ms");
    }
    const auto [s1, s2, t1, e1, t2, e2, ue1Repeats, ue2Repeats] =
        pulseColumns(s.pulses, periodPixels(s.T));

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
    if (ue1Repeats) w.edges(t1 + 1, true, false, true);
    w.columns(t1 + 1, e1, {true, false, true});
    if (e1 == kRight) return;
    w.edges(e1 + 1, true, false, false);
    w.columns(e1 + 1, t2, {false, false, true});
    if (ue2Repeats) w.edges(t2 + 1, false, true, true);
    w.columns(t2 + 1, e2, {false, true, false});
    if (e2 == kRight) return;
    w.edges(e2 + 1, false, true, false);
    w.columns(e2 + 1, kRight, {false, false, false});
}

void installHandlers(PageState<BistableState>& s) {
    s.onKey(keys::CursorUp, [](BistableState& v) { v.pulses = ue1Later(v.pulses); });
    s.onKey(keys::CursorDown,
            [](BistableState& v) { v.pulses = ue1Earlier(v.pulses, periodPixels(v.T)); });
    s.onKey(keys::CursorRight,
            [](BistableState& v) { v.pulses = ue2Later(v.pulses, periodPixels(v.T)); });
    s.onKey(keys::CursorLeft, [](BistableState& v) { v.pulses = ue2Earlier(v.pulses); });
}

void redraw(App& app, const BistableState& s) {
    drawPulseFrames(app);
    drawPulseTraces(app, s);
}

}  // namespace

void bistablePage(App& app) {
    startPage(app, kLayout);
    drawTexts(app, kTexts);
    drawKeyBar(app, kKeyBar);
    PageState<BistableState> s(app);
    redraw(app, *s);
    // The handlers are installed again before every wait.
    const LiveLoop loop{
        .eachPass = [&s] { installHandlers(s); },
        .redraw = [&] { redraw(app, *s); },
    };
    runLiveLoop(app, loop);
    pageClose(app);
}

}  // namespace opamp
