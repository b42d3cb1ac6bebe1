// The overview of all circuits: six numbered cells, each with its title and
// its schematic, three above the double line at y 236/238 and three below.
// Cells 2, 5 and 6 hold two circuits each; cursor right shows the second
// variants, cursor left the first, and the variant shown when a number is
// typed decides which page opens.
#include <cstddef>
#include <iterator>
#include <span>
#include <string>
#include <string_view>

#include "circuits/Schematics.hpp"
#include "platform/Numbers.hpp"
#include "shell/PageSkeleton.hpp"
#include "shell/Pages.hpp"

namespace opamp {

namespace {

using Schematic = void (*)(App&);

constexpr TextStyle kTitle{&Colours::accentInk, fonts::boldFont, 1};
constexpr TextStyle kFooter{&Colours::keyInk, fonts::boldFont, 1};

struct Cell {
    std::string_view digit;
    TextBlock first;
    TextBlock second;                // the first again in cells without a second variant
    int boxX1, boxY1, boxX2, boxY2;  // the number box; its digit 5 px right, 4 down
    float x0, y0;                    // drawing origin of the schematic
    Schematic firstSchematic;
};

constexpr TextBlock kComparator = kTitle(20, 18, "invertierender Komparator");
constexpr TextBlock kMonostable = kTitle(460, 18, "monostabile Kippstufe");
constexpr TextBlock kBistable = kTitle(35, 241, "bistabile Kippstufe");

constexpr Cell kCells[] = {
    {"1", kComparator, kComparator, 2, 34, 18, 52, 3, 16, circuits::comparatorSchematic},
    {"2", kTitle(225, 18, "symmetr. astabile Kippstufe"),
     kTitle(225, 18, "asymmetr. astabile Kippstufe"), 213, 34, 229, 52, 211, 16,
     circuits::astableSchematic},
    {"3", kMonostable, kMonostable, 429, 34, 445, 52, 427, 16, circuits::monostableSchematic},
    {"4", kBistable, kBistable, 2, 257, 18, 275, 3, 245, circuits::bistableSchematic},
    {"5", kTitle(225, 241, "Wien-Brücken-Sinusoszillator"),
     kTitle(240, 241, "Doppel-T-Sinusoszillator"), 213, 257, 229, 275, 209, 245,
     circuits::wienBridgeSchematic},
    {"6", kTitle(445, 241, "aktives Filter als Tiefpass"),
     kTitle(445, 241, "aktives Filter als Hochpass"), 429, 257, 445, 275, 427, 245,
     circuits::lowPassSchematic},
};

constexpr TextBlock kFooterTexts[] = {
    kFooter(5, 466, "Wählen Sie !"),
    kFooter(110, 466, "andere Schaltungen:"),
    kFooter(310, 466, "Schaltungs-Nr.:"),
    kFooter(480, 466, "<┘ = Menü"),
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
constexpr Area kOscillatorClear[] = {
    {225, 241, 425, 252}, {230, 256, 426, 462}, {212, 276, 229, 462}};
constexpr Area kFilterClear[] = {{545, 240, 638, 252}, {446, 266, 638, 276}, {428, 276, 638, 462}};

void setOrigin(App& app, const Cell& cell) {
    app.X0 = cell.x0;
    app.Y0 = cell.y0;
}

// The box outline in lightBlueInk, filled inside with numberBoxFill, and
// the cell's digit.
void numberBox(App& app, const Cell& cell) {
    const Colours& c = app.colours;
    app.p.box(cell.boxX1, cell.boxY1, cell.boxX2, cell.boxY2, c.lightBlueInk);
    app.p.paint(cell.boxX1 + 2, cell.boxY1 + 2, c.numberBoxFill, c.lightBlueInk);
    drawText(app, {cell.boxX1 + 5, cell.boxY1 + 4, &Colours::lightBlueInk, fonts::boldFont, 1,
                   cell.digit});
}

// The grid's rules: the cells lie between the vertical ones and between
// the title row, the double line and the footer rule.
constexpr int kColumnRules[] = {211, 427};
constexpr int kRowRules[] = {16, 32, 236, 238, 255, 463};

void drawGrid(App& app) {
    Platform& p = app.p;
    const int ink = app.colours.mainInk;
    p.box(0, 0, 639, 479);
    for (int y : kRowRules) p.line(1, y, 638, y, ink);
    for (int x : kColumnRules) p.line(x, 17, x, 463, ink);
}

// A tap anywhere in a cell, its title strip included, types its number.
void tapCell(App& app, std::size_t index) {
    const std::size_t column = index % 3;
    const bool upper = index < 3;
    const int x1 = column == 0 ? 1 : kColumnRules[column - 1] + 1;
    const int x2 = column == 2 ? 638 : kColumnRules[column] - 1;
    const int y1 = upper ? kRowRules[0] + 1 : kRowRules[3] + 1;
    const int y2 = upper ? kRowRules[2] - 1 : kRowRules[5] - 1;
    tapBox(app, {x1, y1, x2, y2}, std::string(kCells[index].digit));
}

// The hints, the corner tag and the two rules around "<┘ = Menü" (the
// corner tag's rule ends on the outline).
void drawFooter(App& app) {
    drawTexts(app, kFooterTexts);
    const TextBlock& menu = kFooterTexts[3];
    tapBox(app, rowsOf(menu.y, textSpan(app, menu.x, menu.font, menu.spacing, menu.text)),
           keyNamed("RETURN"));
    cornerTag(app);
    app.p.line(475, 463, 475, 478, app.colours.mainInk);
}

// What a switching cell clears and draws for each variant.
struct SwitchingCell {
    const Cell* cell;
    std::span<const Area> clear;
    bool numberBox;  // drawn again (cell 5's is spared by its clearing)
    Schematic first, second;
};
constexpr SwitchingCell kSwitching[] = {
    {&kAstableCell, kAstableClear, true, circuits::symmetricFeedbackPath,
     circuits::asymmetricFeedbackNetwork},
    {&kOscillatorCell, kOscillatorClear, false, circuits::wienBridgeSchematic,
     circuits::twinTSchematic},
    {&kFilterCell, kFilterClear, true, circuits::lowPassSchematic, circuits::highPassSchematic},
};

// The three switching cells in the first (0) or second (1) variant; the
// same variant shown again draws the same picture.
void showVariants(App& app, int variant) {
    app.variantFlag = variant;
    for (const SwitchingCell& s : kSwitching) {
        for (const Area& a : s.clear) app.p.fillBox(a.x1, a.y1, a.x2, a.y2, app.colours.paper);
        if (s.numberBox) numberBox(app, *s.cell);
        drawText(app, variant == 0 ? s.cell->first : s.cell->second);
        setOrigin(app, *s.cell);
        (variant == 0 ? s.first : s.second)(app);
    }
}

void buildPage(App& app) {
    Platform& p = app.p;
    pageStart(app);  // the page draws its own frame
    drawGrid(app);
    titleBar(app, 50, ">>>>      Anwendungsschaltungen mit Operationsverstärkern      <<<<");
    p.colour(app.colours.mainInk);
    for (std::size_t i = 0; i < std::size(kCells); ++i) {
        const Cell& cell = kCells[i];
        numberBox(app, cell);
        drawText(app, cell.first);
        setOrigin(app, cell);
        cell.firstSchematic(app);
        tapCell(app, i);
    }
    drawFooter(app);
}

// The "?" after "Schaltungs-Nr.:" blinks while the two arrow caps after
// "andere Schaltungen:" light up in turn, 0.3 s each, until a key is read.
std::string promptForKey(App& app) {
    const auto phase = [&](Ink question, Ink left, Ink right) {
        app.drawText(466, 420, app.colours.*question, fonts::boldFont, 1, "?");
        KeyBarItem leftCap = arrowCap(255, Arrow::left);
        KeyBarItem rightCap = arrowCap(275, Arrow::right);
        leftCap.colour = left;
        rightCap.colour = right;
        drawKeyBarItem(app, leftCap);
        drawKeyBarItem(app, rightCap);
    };
    constexpr Ink kLit = &Colours::keyInk;
    constexpr Ink kDark = &Colours::paper;
    std::string key;
    do {
        key = app.p.inkey();
        app.p.delay(0.3);
        phase(kLit, kLit, kDark);
        app.p.delay(0.3);
        phase(kDark, kDark, kLit);
    } while (key.empty());
    return key;
}

}  // namespace

void overviewPage(App& app) {
    Platform& p = app.p;
    // No state of its own: the handlers work on the program's variant flag
    // and the screen, so the handler scope alone ends them.
    PageHandlerScope scope(app);
    buildPage(app);
    p.onKey(keys::CursorRight, [&app] { showVariants(app, 1); });
    p.onKey(keys::CursorLeft, [&app] { showVariants(app, 0); });

    const std::string typed = promptForKey(app);
    if (typed == keys::kEnter) footerMark(app);
    const float number = numberOf(typed);
    // Only a printable character is echoed: Enter would draw the circled R.
    if (typed.size() == 1 && static_cast<unsigned char>(typed[0]) >= 32)
        app.drawText(466, 430, app.colours.selectFill, fonts::boldFont, 1, typed);
    p.colour(app.colours.mainInk);

    switch (static_cast<int>(number)) {
    case 1: comparatorPage(app); return;
    case 2:
        runVariant(app, symmetricAstablePage, variableDutyAstablePage, kAstableChoice.close);
        return;
    case 3: monostablePage(app); return;
    case 4: bistablePage(app); return;
    case 5: runVariant(app, wienPage, twinTPage); return;
    case 6: runVariant(app, lowPassPage, highPassPage); return;
    default: break;
    }
    if (number == 0.0F) footerMark(app);
    tapAnywhere(app, keyNamed("RETURN"));  // any key returns to the menu
    waitForKeyAndDiscard(app);
    // The variant handlers end here; the cursor keys stay trapped, so in
    // the main menu they do nothing.
    resetKeyHandlers(app);
    p.clearScreen();
}

}  // namespace opamp
