// The active first-order filters, low-pass and high-pass: two static
// teaching pages with the schematic, the description, two formula boxes and
// the skeleton of a dimensioning exercise. They compute nothing; F1-F6, F10
// and the cursor keys are trapped without effect, and the first other key
// ends the page with the footer mark. The filter choice of the main menu
// opens one of them.
#include <initializer_list>
#include <span>
#include <string>

#include "circuits/Schematics.hpp"
#include "shell/PageRoutines.hpp"
#include "shell/Pages.hpp"

namespace opamp {

namespace {

// One element of a formula box or of the exercise, in the order drawn.
enum class Kind { text, small, line, macro };
struct Figure {
    Kind kind;
    int x = 0, y = 0;
    const char* text = nullptr;  // the text, or the draw string
    int x2 = 0, y2 = 0;          // the line's other end
};
constexpr Figure text(int x, int y, const char* s) { return {Kind::text, x, y, s}; }
constexpr Figure small(int x, int y, const char* s) { return {Kind::small, x, y, s}; }
constexpr Figure line(int x1, int y1, int x2, int y2) {
    return {Kind::line, x1, y1, nullptr, x2, y2};
}
constexpr Figure macro(const char* s) { return {Kind::macro, 0, 0, s}; }

// A root sign over the "2" of "1 /  2" in a text line, the bar at its top.
constexpr const char* kRootDescription = "BM41,146D7TA75R11TA0R10";
constexpr const char* kRootCutOff = "BM311,245D7TA75R11TA0R10";

// Formula box 1 but for its second fraction: vu = u2/u1 = ..., vumax and
// u1max. vu is u2/u1 itself and already negative, so no minus stands
// before the first fraction.
constexpr Figure kBox1Start[] = {
    text(61, 204, "u2 "), text(24, 211, "vu = "), text(61, 219, "u1"), line(58, 217, 75, 217),
};
constexpr Figure kBox1End[] = {
    line(102, 217, 122, 217), line(142, 201, 142, 233),
    text(220, 204, "Rk "),    text(162, 211, "vumax = - "), text(220, 219, "Re"),
    line(216, 217, 236, 217), text(324, 204, "+-UB"),        text(276, 211, "u1max = - "),
    text(323, 219, "vumax"),  line(321, 217, 353, 217),      line(256, 201, 256, 233),
};

// Formula box 2 of the low-pass: Zk = 1 / sqrt((1/Rk)^2 + (1/Xck)^2); the
// cut-off lies where Zk = Rk / sqrt 2, that is where Xck = Rk.
constexpr Figure kLowPassBox2[] = {
    text(100, 242, "1"),
    text(24, 249, "Zk ="),
    line(53, 255, 151, 255),
    macro("BM55,262D23TA75R28TA0R85"),
    text(74, 260, "1"),
    line(70, 271, 82, 271),
    text(71, 273, "Rk"),
    small(90, 260, "2"),
    macro("BM68,260G1D4L1D15R1D4F1"),
    macro("BM85,260F1D4R1D15L1D4G1"),
    text(97, 265, "+"),
    text(121, 260, "1"),
    line(114, 271, 132, 271),
    text(115, 273, "Xck"),
    small(140, 260, "2"),
    macro("BM112,260G1D4L1D15R1D4F1"),
    macro("BM135,260F1D4R1D15L1D4G1"),
    line(161, 238, 161, 288),
    text(174, 242, "Grenzfrequenz fg bei u2 = 1 /  2 * u2max"),
    macro(kRootCutOff),
    text(174, 256, "Das ist bei  Zk  = 1 /  2 * Rk gegeben."),
    macro("BM270,259D7TA75R11TA0R10"),
    text(174, 270, "Und das ist bei Xck = Rk der Fall."),
};

// Formula box 2 of the high-pass: Ze = sqrt(Re^2 + Xce^2); the cut-off lies
// where Ze = sqrt 2 * Re, that is where Xce = Re.
constexpr Figure kHighPassBox2[] = {
    text(24, 249, "Ze ="),
    macro("BM55,247D14TA75R19TA0R85"),
    text(67, 249, "Re"),
    small(82, 249, "2"),
    text(97, 249, "+"),
    text(113, 249, "Xce"),
    small(136, 249, "2"),
    line(161, 238, 161, 288),
    text(174, 242, "Grenzfrequenz fg bei u2 = 1 /  2 * u2max"),
    macro(kRootCutOff),
    text(174, 256, "Das ist bei  Ze  =    2 * Re gegeben."),
    macro("BM261,259D7TA75R11TA0R10"),
    text(174, 270, "Und das ist bei Xce = Re der Fall."),
};

// The exercise skeleton: the given values and results are left blank.
constexpr Figure kExerciseStart[] = {
    text(4, 299, "geg.:"),
    line(43, 299, 43, 462),
    text(50, 299, "Rk ="),
};
constexpr Figure kExerciseMiddle[] = {
    text(215, 299, "Re ="),
    text(50, 314, "UB = +-"),
    text(4, 329, "ges.:"),
    text(50, 329, "vumax, u1max, fg"),
    text(4, 344, "Lösung:"),
    text(50, 344, "vumax = Rk/Re = "),
    text(50, 356, "u1max = +-UB/vumax = "),
    text(50, 368, "Welche Eingangsspannung wollen Sie anlegen ? u1 = ........ Vss ?"),
    text(50, 380, "Nun wird der Frequenzgang berechnet und dargestellt."),
    text(50, 392, "Berechnung der Grenzfrequenz:"),
    small(120, 407, "1"),
    small(50, 415, "fg = "),
};

struct FilterPage {
    const char* title;  // at x 60
    void (*schematic)(App&);
    const char* const* description;  // 12 lines
    const char* box1Numerator;       // the second fraction of formula box 1
    const char* box1Denominator;
    std::span<const Figure> box2;
    const char* capacitorGiven;  // at (130, 299)
    const char* cutOffDenominator;
};

constexpr const char* kLowPassDescription[12] = {
    "Die Schaltung entspricht dem invertierenden Integrator. Bei der Ansteuerung mit einem",
    "Frequenzgemisch wirkt sie jedoch wie ein aktiver Tiefpass, weil die hohen Frequenzen",
    "über den Kondensator Ck mehr gegengekoppelt werden als die als die tiefen. Bei ",
    "sehr kleinen Frequenzen wird der Xc des Ck sehr groß. Das ergäbe fast keine Gegen-",
    "kopplung und damit eine sehr große Verstärkung im Bereich der Leerlaufverstärkung.",
    "Eine Übersteuerung wäre die Folge. Der Rückkoppelwiderstand Rk verhindert das.",
    "Bei kleinen Frequenzen wird die Spannungsverstärkung dann vu = - Rk/Re .",
    "Dieser Wert ist dann auch die maximale Spannungsverstärkung der Schaltung.",
    "Die Grenzfrequenz der Schaltung ist wie bei allen Filterschaltungen dort, wo noch",
    "u2 = 1 /  2 = 0,707 der maximalen Ausgangsspannung vorhanden sind.  u2max = +-UB",
    "Die maximale Eingangsspannung ist von der Betriebsspannung +-UB und von der",
    "Beschaltung Rk/Re abhängig und errechnet sich wie nachfolgend angegeben.",
};

constexpr const char* kHighPassDescription[12] = {
    "Die Schaltung entspricht dem invertierenden Differenzierer. Bei der Ansteuerung mit",
    "einem Frequenzgemisch wirkt sie wie ein aktiver Hochpass, weil die hohen Frequenzen",
    "besser über den Kondensator Ce gelangen als die tiefen. Bei sehr großen Frequenzen",
    "wird der Xc des Ce sehr klein. Damit läge die volle Eingangsspannung am OP-Eingang.",
    "und ergäbe eine sehr große Verstärkung im Bereich der Leerlaufverstärkung des OP.",
    "Eine Übersteuerung wäre die Folge. Der Einkoppelwiderstand Re verhindert das.",
    "Bei großen Frequenzen wird die Spannungsverstärkung dann vu = - Rk/Re .",
    "Dieser Wert ist dann auch die maximale Spannungsverstärkung der Schaltung.",
    "Die Grenzfrequenz der Schaltung ist wie bei allen Filterschaltungen dort, wo noch",
    "u2 = 1 /  2 = 0,707 der maximalen Ausgangsspannung vorhanden sind.  u2max = +-UB",
    "Die maximale Eingangsspannung ist von der Betriebsspannung +-UB und von der",
    "Beschaltung Rk/Re abhängig und errechnet sich wie nachfolgend angegeben.",
};

constexpr FilterPage kLowPass{
    ">>>>           aktives Filter 1.Ordnung als Tiefpass          <<<<",
    circuits::lowPassSchematic,
    kLowPassDescription,
    "Zk ",
    "Re",
    kLowPassBox2,
    "Ck =",
    "2 ∙ π  ∙  Ck ∙ Xck",
};

constexpr FilterPage kHighPass{
    ">>>>           aktives Filter 1.Ordnung als Hochpass          <<<<",
    circuits::highPassSchematic,
    kHighPassDescription,
    "Rk ",
    "Ze",
    kHighPassBox2,
    "Ce =",
    "2 ∙ π  ∙  Ce ∙ Xce",
};

// Draws figures in `ink` (texts in textFont or smallFont, spacing 0).
void drawFigures(App& app, int ink, std::span<const Figure> figures) {
    for (const Figure& f : figures) {
        switch (f.kind) {
        case Kind::text: app.drawText(f.y, f.x, ink, fonts::textFont, 0, f.text); break;
        case Kind::small: app.drawText(f.y, f.x, ink, fonts::smallFont, 0, f.text); break;
        case Kind::line: app.p.line(f.x, f.y, f.x2, f.y2, ink); break;
        case Kind::macro: app.p.draw(f.text); break;
        }
    }
}

// A box outline in greyInk flood-filled with highlightFill from `seed`; its
// figures are drawn in greyInk, draw strings included.
void formulaBox(App& app, int x1, int y1, int x2, int y2, int seedX, int seedY,
                std::initializer_list<std::span<const Figure>> parts) {
    const Colours& c = app.colours;
    app.p.box(x1, y1, x2, y2, c.greyInk);
    app.p.paint(seedX, seedY, c.highlightFill, c.greyInk);
    app.p.draw("C=", {c.greyInk});
    for (std::span<const Figure> part : parts) drawFigures(app, c.greyInk, part);
}

void drawDescription(App& app, const FilterPage& page) {
    const int ink = app.colours.mainInk;
    for (int i = 0; i < 12; ++i)
        app.drawText(35 + 12 * i, 4, ink, fonts::textFont, 0, page.description[i]);
    app.p.draw("C=", {ink});
    app.p.draw(kRootDescription);
}

void drawFormulaBoxes(App& app, const FilterPage& page) {
    const Figure secondFraction[] = {
        text(106, 204, page.box1Numerator),
        text(83, 211, "= - "),
        text(106, 219, page.box1Denominator),
    };
    formulaBox(app, 15, 201, 370, 233, 22, 203, {kBox1Start, secondFraction, kBox1End});
    formulaBox(app, 15, 238, 370, 288, 17, 240, {page.box2});
}

void drawExercise(App& app, const FilterPage& page) {
    const Figure capacitor[] = {text(130, 299, page.capacitorGiven)};
    const Figure cutOff[] = {small(80, 421, page.cutOffDenominator), line(75, 418, 175, 418)};
    for (std::span<const Figure> part :
         {std::span<const Figure>(kExerciseStart), std::span<const Figure>(capacitor),
          std::span<const Figure>(kExerciseMiddle), std::span<const Figure>(cutOff)})
        drawFigures(app, app.colours.mainInk, part);
}

void filterPage(App& app, const FilterPage& page) {
    pageStart(app, {keys::F1, keys::F1 + 1, keys::F1 + 2, keys::F1 + 3, keys::F1 + 4,
                    keys::F1 + 5, keys::F1 + 9, keys::CursorUp, keys::CursorLeft,
                    keys::CursorRight, keys::CursorDown});
    pageFrame(app);
    titleBar(app, 60, page.title);
    cornerTag(app);  // no key bar: the rest of the footer stays empty

    app.X0 = 427;
    app.Y0 = 0;
    page.schematic(app);
    const Colours& c = app.colours;
    app.p.fillBox(427 + 115, 84, 427 + 155, 92, c.paper);
    app.drawText(84, 427 + 115, c.voltageInk, fonts::smallFont, 1, "+15V");
    app.p.fillBox(427 + 115, 148, 427 + 155, 156, c.paper);
    app.drawText(148, 427 + 115, c.voltageInk, fonts::smallFont, 1, "-15V");

    sectionHeading(app, 420, 16, 495, 427, "Schaltung");
    sectionHeading(app, 0, 16, 230, 5, "Beschreibung und Funktionsweise");
    sectionHeading(app, 0, 181, 115, 5, "Dimensionierung");
    sectionHeading(app, 420, 222, 631, 427, "Bodediagramm + Oszillogramme");

    drawDescription(app, page);
    drawFormulaBoxes(app, page);
    drawExercise(app, page);
    app.drawText(440, 160, c.accentInk, fonts::textFont, 0, "Die weitere Ausarbeitung folgt.");

    // The trapped keys keep their do-nothing handlers and only wake the wait.
    waitForKeyAndDiscard(app);
    footerMark(app);
}

// The a/b choice over the main menu: "= a" and "= b" beside the variants'
// names, a "?" blinking at x 429 until a key is read. Returns the key.
struct ChoiceLayout {
    int y;
    int aX, bX;
};

std::string variantChoice(App& app, ChoiceLayout layout) {
    const Colours& c = app.colours;
    app.drawText(layout.y, layout.aX, c.accentInk, fonts::textFont, 1, "= a");
    app.drawText(layout.y, layout.bX, c.accentInk, fonts::textFont, 1, "= b");
    app.p.colour(c.accentInk);
    std::string key;
    do {
        key = app.p.inkey();
        app.drawText(layout.y, 429, c.accentInk, fonts::boldFont, 1, "?");
        app.p.delay(0.2);
        app.drawText(layout.y, 429, c.paper, fonts::boldFont, 1, "?");
        app.p.delay(0.2);
    } while (key.empty());
    return key;
}

}  // namespace

void lowPassPage(App& app) { filterPage(app, kLowPass); }

void highPassPage(App& app) { filterPage(app, kHighPass); }

void filterChoice(App& app) {
    const std::string key = variantChoice(app, {201, 170, 300});
    if (key == keys::kEnter) return;  // the menu at once
    if (key == "a" || key == "b") {
        resetKeyHandlers(app);
        (key == "a" ? lowPassPage : highPassPage)(app);
    }
    pageClose(app);
}

}  // namespace opamp
