// The overview of all circuits: six numbered cells, each with its title and
// its schematic, three above the double line at y 236/238 and three below.
// Cells 2, 5 and 6 hold two circuits each; cursor right shows the second
// variants, cursor left the first, and the variant shown when a number is
// typed decides which page opens.
#include <string>

#include "circuits/Schematics.hpp"
#include "platform/Numbers.hpp"
#include "shell/PageRoutines.hpp"
#include "shell/Pages.hpp"

namespace opamp {

namespace {

using Schematic = void (*)(App&);

struct Title {
    int x;
    const char* text;
};

struct Cell {
    char digit;
    int titleY;
    Title first;
    Title second;                      // the first again in cells without a second variant
    int boxX1, boxY1, boxX2, boxY2;    // the number box; its digit 5 px right, 4 down
    float x0, y0;                      // drawing origin of the schematic
    Schematic firstSchematic;
};

constexpr Title kComparator{20, "invertierender Komparator"};
constexpr Title kMonostable{460, "monostabile Kippstufe"};
constexpr Title kBistable{35, "bistabile Kippstufe"};

constexpr Cell kCells[] = {
    {'1', 18, kComparator, kComparator, 2, 34, 18, 52, 3, 16, circuits::comparatorSchematic},
    {'2', 18, {225, "symmetr. astabile Kippstufe"}, {225, "asymmetr. astabile Kippstufe"}, 213,
     34, 229, 52, 211, 16, circuits::astableSchematic},
    {'3', 18, kMonostable, kMonostable, 429, 34, 445, 52, 427, 16, circuits::monostableSchematic},
    {'4', 241, kBistable, kBistable, 2, 257, 18, 275, 3, 245, circuits::bistableSchematic},
    {'5', 241, {225, "Wien-Brücken-Sinusoszillator"}, {240, "Doppel-T-Sinusoszillator"}, 213,
     257, 229, 275, 209, 245, circuits::wienBridgeSchematic},
    {'6', 241, {445, "aktives Filter als Tiefpass"}, {445, "aktives Filter als Hochpass"}, 429,
     257, 445, 275, 427, 245, circuits::lowPassSchematic},
};
constexpr const Cell& kAstableCell = kCells[1];
constexpr const Cell& kOscillatorCell = kCells[4];
constexpr const Cell& kFilterCell = kCells[5];

// Boxes in paper that clear a switching cell for the other variant. Cell 5
// is cleared whole but for its number box and the grid lines.
struct Area {
    int x1, y1, x2, y2;
};
constexpr Area kAstableClear[] = {{225, 18, 425, 30}, {230, 33, 385, 98}};
constexpr Area kOscillatorClear[] = {{225, 241, 425, 252}, {230, 256, 426, 462},
                                     {212, 276, 229, 462}};
constexpr Area kFilterClear[] = {{545, 240, 638, 252}, {446, 266, 638, 276},
                                 {428, 276, 638, 462}};

void setOrigin(App& app, const Cell& cell) {
    app.X0 = cell.x0;
    app.Y0 = cell.y0;
}

void title(App& app, const Cell& cell, const Title& t) {
    app.drawText(cell.titleY, t.x, app.colours.accentInk, fonts::boldFont, 1, t.text);
}

// The box outline in lightBlueInk, filled inside with numberBoxFill, and
// the cell's digit.
void numberBox(App& app, const Cell& cell) {
    const Colours& c = app.colours;
    app.p.box(cell.boxX1, cell.boxY1, cell.boxX2, cell.boxY2, c.lightBlueInk);
    app.p.paint(cell.boxX1 + 2, cell.boxY1 + 2, c.numberBoxFill, c.lightBlueInk);
    app.drawText(cell.boxY1 + 4, cell.boxX1 + 5, c.lightBlueInk, fonts::boldFont, 1,
                 std::string(1, cell.digit));
}

void clear(App& app, std::initializer_list<Area> areas) {
    for (const Area& a : areas) app.p.fillBox(a.x1, a.y1, a.x2, a.y2, app.colours.paper);
}

void drawGrid(App& app) {
    Platform& p = app.p;
    const int ink = app.colours.mainInk;
    p.box(0, 0, 639, 479);
    for (int y : {16, 32, 236, 238, 255, 463}) p.line(1, y, 638, y, ink);
    for (int x : {211, 427}) p.line(x, 17, x, 463, ink);
}

void drawFooter(App& app) {
    const Colours& c = app.colours;
    const auto hint = [&](int x, const char* text) {
        app.drawText(466, x, c.keyInk, fonts::boldFont, 1, text);
    };
    hint(5, "Wählen Sie !");
    hint(110, "andere Schaltungen:");
    hint(310, "Schaltungs-Nr.:");
    hint(480, "<┘ = Menü");
    app.drawText(466, 555, c.mainInk, fonts::boldFont, 1, app.cornerTag);
    app.p.line(475, 463, 475, 478, c.mainInk);
    app.p.line(550, 463, 550, 478, c.mainInk);
}

// The three switching cells in one variant; each may be drawn again and
// again and draws the same picture.
void showSecondVariants(App& app) {
    app.variantFlag = 1;
    clear(app, {kAstableClear[0], kAstableClear[1]});
    numberBox(app, kAstableCell);
    title(app, kAstableCell, kAstableCell.second);
    setOrigin(app, kAstableCell);
    circuits::asymmetricFeedbackNetwork(app);

    clear(app, {kOscillatorClear[0], kOscillatorClear[1], kOscillatorClear[2]});
    title(app, kOscillatorCell, kOscillatorCell.second);
    setOrigin(app, kOscillatorCell);
    circuits::twinTSchematic(app);

    clear(app, {kFilterClear[0], kFilterClear[1], kFilterClear[2]});
    numberBox(app, kFilterCell);
    title(app, kFilterCell, kFilterCell.second);
    setOrigin(app, kFilterCell);
    circuits::highPassSchematic(app);
}

void showFirstVariants(App& app) {
    app.variantFlag = 0;
    clear(app, {kAstableClear[0], kAstableClear[1]});
    numberBox(app, kAstableCell);
    title(app, kAstableCell, kAstableCell.first);
    setOrigin(app, kAstableCell);
    circuits::symmetricFeedbackPath(app);

    clear(app, {kOscillatorClear[0], kOscillatorClear[1], kOscillatorClear[2]});
    title(app, kOscillatorCell, kOscillatorCell.first);
    setOrigin(app, kOscillatorCell);
    circuits::wienBridgeSchematic(app);

    clear(app, {kFilterClear[0], kFilterClear[1], kFilterClear[2]});
    numberBox(app, kFilterCell);
    title(app, kFilterCell, kFilterCell.first);
    setOrigin(app, kFilterCell);
    circuits::lowPassSchematic(app);
}

void buildPage(App& app) {
    Platform& p = app.p;
    resetKeyHandlers(app);
    p.colour(app.colours.mainInk, app.colours.paper);
    p.clearScreen();
    drawGrid(app);
    titleBar(app, 50, ">>>>      Anwendungsschaltungen mit Operationsverstärkern      <<<<");
    p.colour(app.colours.mainInk);
    for (const Cell& cell : kCells) {
        numberBox(app, cell);
        title(app, cell, cell.first);
        setOrigin(app, cell);
        cell.firstSchematic(app);
    }
    drawFooter(app);
}

// The "?" after "Schaltungs-Nr.:" blinks while the two arrow caps after
// "andere Schaltungen:" light up in turn, 0.3 s each, until a key is read.
std::string promptForKey(App& app) {
    const Colours& c = app.colours;
    const auto phase = [&](int question, int left, int right) {
        app.drawText(466, 420, question, fonts::boldFont, 1, "?");
        arrowKeyCap(app, 466, 255, left, kArrowLeft);
        arrowKeyCap(app, 466, 275, right, kArrowRight);
    };
    std::string key;
    do {
        key = app.p.inkey();
        app.p.delay(0.3);
        phase(c.keyInk, c.keyInk, c.paper);
        app.p.delay(0.3);
        phase(c.paper, c.paper, c.keyInk);
    } while (key.empty());
    return key;
}

// The pages of cells 2, 5 and 6 by the variant flag; the page close follows.
void openVariant(App& app, Page first, Page second) {
    resetKeyHandlers(app);
    (app.variantFlag == 0 ? first : second)(app);
    pageClose(app);
}

}  // namespace

void overviewPage(App& app) {
    Platform& p = app.p;
    PageHandlerScope scope(app);
    buildPage(app);
    p.onKey(keys::CursorRight, [&app] { showSecondVariants(app); });
    p.onKey(keys::CursorLeft, [&app] { showFirstVariants(app); });

    const std::string typed = promptForKey(app);
    if (typed == keys::kEnter) footerMark(app);
    const float number = numberOf(typed);
    // Only a printable character is echoed: Enter would draw the circled R.
    if (typed.size() == 1 && static_cast<unsigned char>(typed[0]) >= 32)
        app.drawText(466, 430, app.colours.selectFill, fonts::boldFont, 1, typed);
    p.colour(app.colours.mainInk);

    switch (static_cast<int>(number)) {
    case 1: comparatorPage(app); return;
    case 2: openVariant(app, symmetricAstablePage, variableDutyAstablePage); return;
    case 3: monostablePage(app); return;
    case 4: bistablePage(app); return;
    case 5: openVariant(app, wienPage, twinTPage); return;
    case 6: openVariant(app, lowPassPage, highPassPage); return;
    default: break;
    }
    if (number == 0.0F) footerMark(app);
    waitForKeyAndDiscard(app);
    // The variant handlers end here; the cursor keys stay trapped, so in
    // the main menu they do nothing.
    resetKeyHandlers(app);
    p.clearScreen();
}

}  // namespace opamp
