// "Grundlagen des Operationsverstärkers": the text column with its thirteen
// gaps, the two op-amp symbols and the principle circuit built from a
// differential amplifier.
#include <string>

#include "basics/GapText.hpp"
#include "basics/Placing.hpp"
#include "platform/TextKit.hpp"
#include "shell/PageSkeleton.hpp"
#include "shell/Pages.hpp"

namespace opamp {
namespace {

using namespace basics;  // the gaps, and the schematic vocabulary with them
using fonts::boldFont;
using fonts::smallFont;
using fonts::textFont;

// These are pointers to members, not colour numbers, so the constant tables below can name an ink
// before an App exists; the actual number is read from app.colours at run time.
constexpr auto mainInk = &Colours::mainInk;
constexpr auto accentInk = &Colours::accentInk;
constexpr auto voltageInk = &Colours::voltageInk;

constexpr SectionHeading kHeadings[] = {
    {329, 16, 499, 335, "Symbole und Anschlüsse"},
    {329, 206, 600, 335, "Prinzipschaltung mit Differenzverstärker"},
    kDescriptionHeading,
};
// The gap boxes of the left column end at x 326 at the furthest, one pixel short of ruleX. Move
// the two together, or clearing a gap would eat into the rule.
constexpr PageLayout kLayout{
    .frame = PageFrameKind::twoColumn,
    .ruleX = 327,
    .titleX = 40,
    .title = ">>>>            Grundlagen des Operationsverstärkers            <<<<        ",
    .headings = kHeadings,
};

// Calling a style yields a TextBlock with x first and then y, while app.drawText takes y first and
// then x. Mind the order when moving text between the two forms.
constexpr TextStyle kText{mainInk, textFont, 0};
constexpr TextBlock kSymbolNames[] = {
    kText(360, 37, "internationales Symbol"),
    kText(355, 49, "(allgemein gebräuchlich)"),
    kText(495, 37, "deutsches Symbol - DIN40900"),
    kText(515, 49, "(nur in Schulbüchern)"),
};

// Positions relative to X0 and Y0, unlike kSymbolNames above, whose x of 360 and more are places
// on the page. Hence labelsAt draws these and drawTexts the others.
constexpr TextBlock kSymbolLabels[] = {
    {37, 57, mainInk, textFont, 1, "EN"},      {37, 83, mainInk, textFont, 1, "EP"},
    {162, 76, mainInk, textFont, 1, "A"},      {162, 137, mainInk, textFont, 1, "0"},
    {102, 39, voltageInk, textFont, 1, "+UB"}, {102, 115, voltageInk, textFont, 1, "-UB"},
};

constexpr TextStyle kArrowName{voltageInk, textFont, 1};
// Each arrow is x, upper y, lower y and its name, the upper y written as lower end less length.
// UeN runs from 142 - 68 = 74 to 142, between the EN terminal at y 70 and the ground line at 144.
constexpr NamedArrow kSymbolArrows[] = {
    {33, 142 - 68, 142, kArrowName(9, 105, "UeN")},
    {45, 142 - 43, 142, kArrowName(49, 115, "UeP")},
    {56, 94 - 22, 94, kArrowName(59, 75, "Ud")},
    {148, 142 - 57, 142, kArrowName(152, 105, "Ua")},
};

// The international and the German circuit symbol (origin 330, 30).
void symbols(App& app) {
    Platform& p = app.p;
    using basics::circleAt;
    using basics::labelAt;
    using basics::lineAt;
    const int ink = app.colours.mainInk;
    drawTexts(app, kSymbolNames);

    opAmp(app, kSymbolOpAmp);

    // The strings after each circle go on from its centre: BR2 skips the radius without drawing
    // and R30 draws the lead, here from x 42 to 72. Another pen move between circle and string
    // would displace the lead.
    circleAt(app, 156, 83, 2);
    circleAt(app, 40, 70, 2);
    p.draw("BR2R30");
    circleAt(app, 40, 96, 2);
    p.draw("BR2R30");

    // The dot gives the pen back at its centre. N returns the pen after a stroke, so both halves
    // of the ground line start there, from 97 left to 42 and right to 153, and the ground sign
    // follows from the same point.
    basics::junctionDot(app, 97, 144, 1, basics::kPenBack);
    p.draw("NL55NR56");
    p.draw(kGround);

    circleAt(app, 97, 44, 2);
    p.draw("BD2D24");
    circleAt(app, 97, 122, 2);
    p.draw("BU2U24");

    circleAt(app, 156, 144, 2);
    circleAt(app, 40, 144, 2);

    labelsAt(app, kSymbolLabels);

    voltageArrows(app, kSymbolArrows);

    p.colour(ink);
    p.box(basics::atX(app, 225), basics::atY(app, 60), basics::atX(app, 260), basics::atY(app, 106),
          ink);
    // Two touching circles form the infinity sign of the German symbol. The left one is drawn last
    // because the next string starts from its centre: seven to the left, from there the triangle
    // with its tip at x 243.
    circleAt(app, 254, 70, 2);
    circleAt(app, 250, 70, 2);
    p.draw("C=BL7H6D12E6", {ink});
    // One continuous pen path through four strings, so a changed length shifts all that follows.
    // From the triangle's tip at (243, 70) it draws the minus sign and reaches the box's left edge
    // at x 225 for the input lead, which ends at x 195.
    p.draw("BL10BD1L6BL2L30");
    p.draw("BD26R30BR2R3NU3ND3R3");
    // From the plus sign at (233, 97) the pen goes to the output's plus sign and draws its lead
    // from x 261 to 291. The last string steps back to x 242 for the supply leads, above the box's
    // top at 60 and below its bottom at 106.
    p.draw("BU13BR19R3NU3ND3R3BR3R30");
    p.draw("BL49BU24NU20BD46D20");
}

// A transistor: its circle, base bar and lead, collector and emitter leads,
// and the emitter arrow.
void transistor(App& app, float dx, float dy, std::string_view base, std::string_view leads,
                std::string_view arrow) {
    // The three strings share one pen path that begins at the circle's centre, so each relies on
    // where the one before stopped. For T1 the base string ends at 3 left of the centre, and the
    // leads string at 7 right and 12 down, where the arrow's tip sits.
    basics::circleAt(app, dx, dy, 14);
    app.p.draw("C=", {app.colours.mainInk});
    app.p.draw(base);
    app.p.draw(leads);
    app.p.draw(arrow);
}

constexpr TextStyle kLabel{mainInk, textFont, 1};
constexpr TextStyle kSupplyLabel{voltageInk, textFont, 1};
// clang-format off
constexpr TextBlock kCircuitLabels[] = {
    kLabel(-3, 67, "EN"),  kLabel(-3, 97, "EP"),   kLabel(282, 73, "A"),  kLabel(11, 130, "0"),
    kLabel(55, 95, "T1"),  kLabel(135, 95, "T2"),  kLabel(240, 29, "T3"), kLabel(240, 136, "T4"),
    kLabel(79, 145, "Re"), kSupplyLabel(272, -14, "+UB"), kSupplyLabel(272, 187, "-UB"),
};
// clang-format on

// The op-amp built from a differential amplifier (origin 340, 250).
void principleCircuit(App& app) {
    Platform& p = app.p;
    using basics::circleAt;
    using basics::junctionDot;
    using basics::labelAt;
    p.colour(app.colours.mainInk);
    // TA turns the strokes that follow, counter-clockwise in degrees. Strokes at 135 degrees and
    // up to 14 either side run back along the emitter lead and fill the arrowhead. The closing TA0
    // is needed, since the angle would otherwise stay in force for later strings.
    constexpr std::string_view npnArrow =
        "TA121NR8TA149NR8TA127NR8TA143NR8TA135R8NU3ND3L1NU2ND2TA0";
    constexpr std::string_view resistorDown = "ND10U10R5U20L10D20R5BU20U20";
    constexpr std::string_view groundTerminal = "BD2D20NL7NR7D1NL7NR7D1NL7NR7";

    transistor(app, 70, 80, "BL3U8L1D16L1U16BD16R2U8NL20", "BU2E10U10BD64U30NH10", npnArrow);
    // BM with plain numbers is a place on the page and does not follow X0 and Y0: 417,300 is the
    // origin 340,250 plus 77,50, above T1's collector. When the circuit moves, this and the
    // 463,300 below must be changed by hand.
    p.draw("BM417,300");
    p.draw(resistorDown);

    transistor(app, 130, 80, "BR3U8R1D16R1U16BD16L2U8NR20", "BU2H10U10BD64U30NE10",
               "TA59NR8TA31NR8TA53NR8TA37NR8TA45R8NU3ND3L1NU2ND2TA0");
    p.draw("BM463,300");
    p.draw(resistorDown);
    // The resistor above ended on the supply line at (123, 0). From there the pen drops to y 122
    // and joins the two emitters, then goes to the middle at x 100 for the shared resistor down to
    // the lower supply line.
    p.draw("BD122L45");
    p.draw(wire({"BR22D20", kResistorDown, "BD20D20"}));

    circleAt(app, 4, 80, 2);
    p.draw(wire({"BR2R10", kResistorRight, "BR20R10"}));
    circleAt(app, 4, 110, 2);
    // The lead passes below both transistors to x 153 and climbs 30 to y 80, where it meets the
    // end of T2's base lead. T2 is drawn mirrored, with its base to the right.
    p.draw(wire({"BR2R10", kResistorRight, "BR20R117U30"}));

    circleAt(app, 4, 183, 2);
    p.draw("BR2R275");
    circleAt(app, 283, 183, 2);

    circleAt(app, 283, 0, 2);
    // Resistor strings hand the pen back where they began, so BD20 skips the body before the wire
    // goes on. Here 20 + 20 + 40 leads from the supply line to T2's base at y 80; the next string
    // climbs those 80 and does the same for T1 at x 47.
    p.draw(wire({"BL2L128D20", kResistorDown, "BD20D40"}));
    p.draw(wire({"BU80L106D20", kResistorDown, "BD20D40"}));

    // The last entry must stay last: the wire after the loop starts from the pen position that the
    // dot at (77, 55), T1's collector, leaves behind.
    constexpr float dots[][2] = {{77, 0},   {123, 0}, {153, 0},   {258, 0},   {258, 87}, {258, 183},
                                 {153, 80}, {47, 80}, {100, 122}, {100, 183}, {77, 55}};
    for (const auto& d : dots) junctionDot(app, d[0], d[1], 1, basics::kPenBack);

    // From (77, 55) the wire runs 90 + 20 + 20 to x 207 and ends in T3's base resistor. The next
    // string steps back to x 197, goes down 65 to y 120 and feeds T4 in the same way; the dot at
    // (197, 55) marks that branch.
    p.draw(wire({"R90", kResistorRight, "BR20R20", kResistorRight}));
    p.draw(wire({"BL10D65R10", kResistorRight}));
    junctionDot(app, 197, 55, 1, basics::kPenBack);

    transistor(app, 251, 55, "BL3U8L1D16L1U16BD16R2U8NL20", "BU2E10U43BD97U30NH10", npnArrow);
    // The arrow string first goes back up to the base bar, so the head points towards the base, as
    // a pnp emitter on the upper lead needs. That lead ends at y 98, where T3's lower lead arrives
    // at 97.
    transistor(app, 251, 120, "BL3U8L1D16L1U16BD16R2U8NL20", "BU2E10U10BD84U50NH10",
               "BU16BL8TA65NR7TA55NR7TA45NR7TA35NR7TA25R8L1TA135R4L1U2L2TA0");

    circleAt(app, 283, 87, 2);
    p.draw("BL2L22");
    circleAt(app, 283, 140, 2);
    p.draw(groundTerminal);
    circleAt(app, 4, 140, 2);
    p.draw(groundTerminal);

    labelsAt(app, kCircuitLabels);
}

constexpr TextBlock kTextColumn[] = {
    kText(5, 36, "Der Operationsverstärker     ist ein Universalverstärker in integrierter"),
    kText(5, 48, "Form. Er wird als Verstärker, Summierer, Subtrahierer, aktives Filter"),
    kText(5, 60, "Impedanzwandler oder als Sinusoszillator in analogen Schaltungen"),
    kText(5, 72, "eingesetzt. Er findet aber auch Anwendung als Kippgenerator, Kom-"),
    kText(5, 84, "parator, Messverstärker in Oszilloskopen und Multimetern oder als"),
    kText(5, 96, "A/D-Wandler. Grundschaltung dazu ist der sog. Differenzverstärker."),
    {123, 36, accentInk, textFont, 0, "*)"},
    kText(5, 110, "Anschlüsse:"),
};
// clang-format off
constexpr TextBlock kFootnote{5, 450, accentInk, textFont, 0,
                              "*) operare = lateinisch: arbeiten, handeln"};
// clang-format on

void textColumn(App& app) {
    // The first line of the table leaves blanks after its noun, and the footnote mark is set into
    // them at x 123 in another ink. Rewording that line means measuring this x again.
    drawTexts(app, kTextColumn);
    app.p.line(5, 122, 62, 122, app.colours.mainInk);
    drawText(app, kFootnote);
}

// The connection list and the working of the differential amplifier, every
// gap a run of full stops.
constexpr TextStyle kVoltage{voltageInk, textFont, 1};
constexpr TextBlock kConnectionNames[] = {
    {5, 127, voltageInk, smallFont, 1, "±"},
    kVoltage(12, 125, "UB"),
    kVoltage(10, 140, "Ua"),
    kVoltage(5, 155, "UeN"),
    kVoltage(5, 185, "UeP"),
    kVoltage(10, 215, "Ud"),
};
constexpr TextBlock kWorkingHeading = kText(5, 245, "Wirkungsweise des Differenzverstärkers:");
// clang-format off
constexpr TextBlock kWorking[] = {
    kText(5, 259, "Der Differenzverstärker besteht aus den Transistorstufen T1 und T2,"),
    kText(5, 270, "die einen gemeinsamen ................................................................. haben."),
    kText(5, 282, "T3 und T4 bilden eine .......................................................... -Endstufe mit"),
    kText(5, 294, "komplementären Transistoren. Diese werden von T1 im Gegentakt"),
    kText(5, 306, "angesteuert, d.h. steuert T3 auf, so steuert T4 zu und umgekehrt."),
    kText(5, 318, "Über den gemeinsamen Emitterwiderstand steuern sich die beiden"),
    kText(5, 330, "Transistoren T1 und T2 gegensätzlich, d.h. steuert ein Signal an EN"),
    kText(5, 342, "T1 auf, so wird T2 zugesteuert und umgekehrt."),
    kText(5, 354, "Am Kollektor von T1 entsteht die verstärkte Differenz der beiden"),
    kText(5, 366, "Eingangssignale (UeP - UeN) . "),
    kText(5, 378, "Liegt z.B. an EN eine positive Halbwelle, so steuern T1 ....... und T2 ...... ."),
    kText(5, 390, "Am Kollektor von T1 entsteht eine verstärkte .......................... Halbwelle."),
    kText(5, 402, "Dadurch steuern T3 ........ und T4 .........  ."),
    kText(5, 414, "Am Ausgang entsteht eine ....................... Halbwelle. Das Signal wird"),
    kText(5, 426, "vom Eingang EN her also um ............. gedreht. Ein Signal an EP wird"),
    kText(5, 438, "zum Ausgang hin ................ phasengedreht."),
};
// clang-format on

// The connection list and the working of the differential amplifier, every
// gap a run of full stops.
void gapText(App& app) {
    // The rows at 125, 140, 155, 185 and 215 match the names in kConnectionNames and open with an
    // equals sign. The rows 15 below the last three continue them, since those answers take two
    // lines.
    const std::string dots(92, '.');
    const std::string beside = "= " + dots;
    const std::string continued = "  " + dots;
    const int ink = app.colours.mainInk;

    drawTexts(app, kConnectionNames);
    for (int y : {125, 140, 155, 185, 215}) app.drawText(y, 30, ink, textFont, 1, beside);
    for (int y : {170, 200, 230}) app.drawText(y, 35, ink, textFont, 1, continued);

    drawText(app, kWorkingHeading);
    app.p.line(5, 256, 196, 256, ink);
    drawTexts(app, kWorking);
}

// Each gap holds the boxes it covers and the texts that then stand there. Where a box reaches past
// the dots, restAt writes the line's remainder again, closer to the shorter answer: "haben." moves
// up to x 206. Boxes in neighbouring lines must not overlap, as with 378 to 389 and 390 to 401.
std::vector<Gap> basicsGaps() {
    return {
        {{{42, 125, 326, 139}},
         {answerAt(43, 125, "massesymmetrische Betriebsspannung, meist +-15V", voltageInk)}},
        {{{42, 140, 326, 154}},
         {answerAt(43, 140, "Ausgangsspannung, ohne Signal => 0V", voltageInk)}},
        {{{42, 155, 326, 184}},
         {answerAt(43, 155, "Eingangsspannung am invertierenden Eingang. Diese wird", voltageInk),
          answerAt(43, 167, "zum Ausgang hin verstärkt und um 180   phasengedreht.", voltageInk),
          TextBlock{227, 168, voltageInk, smallFont, 0, "°"}}},
        {{{42, 185, 326, 214}},
         {answerAt(43, 185, "Eingangsspannung am nicht invertierenden Eingang.", voltageInk),
          answerAt(43, 197, "Sie wird zum Ausgang hin gleichphasig verstärkt.", voltageInk)}},
        {{{42, 215, 326, 244}},
         {answerAt(43, 215, "Das ist die Differenzspannung UeP-UeN, die verstärkt", voltageInk),
          answerAt(43, 227, "wird, wenn an beiden Eingängen Signale liegen.", voltageInk)}},
        {{{119, 270, 326, 281}},
         {answerAt(119, 270, "Emitterwiderstand"), restAt(206, 270, "haben.")}},
        {{{109, 282, 326, 293}},
         {answerAt(112, 282, "Seriengegentakt"), restAt(190, 282, "-Endstufe mit")}},
        {{{255, 378, 326, 389}},
         {answerAt(257, 378, "auf"), restAt(275, 378, "und T2     ."), answerAt(311, 378, "zu")}},
        {{{213, 390, 326, 401}}, {answerAt(217, 390, "negative"), restAt(262, 390, "Halbwelle.")}},
        {{{98, 402, 326, 413}},
         {answerAt(101, 402, "zu"), restAt(117, 402, "und T4      ."), answerAt(153, 402, "auf")}},
        {{{133, 414, 228, 425}}, {answerAt(135, 414, "negative"), restAt(180, 414, "Halbwelle.")}},
        {{{141, 426, 206, 437}},
         {answerAt(142, 426, "180"), TextBlock{159, 427, accentInk, smallFont, 0, "°"},
          restAt(167, 426, "gedreht.")}},
        {{{88, 438, 200, 449}}, {answerAt(91, 438, "nicht"), restAt(119, 438, "phasengedreht.")}},
    };
}

}  // namespace

// The origin is set before each drawing because both read X0 and Y0. The gap text is not drawn
// here directly but handed over as a callback, together with the area 42,125 to 326,449 that spans
// the thirteen gaps. The handlers come after the drawing is complete.
void basicsPage(App& app) {
    startPage(app, kLayout);
    app.X0 = 330.0F;
    app.Y0 = 30.0F;
    PageState<basics::GapText> gaps(
        app, app, basics::GapExercise{basicsGaps(), {{42, 125, 326, 449}}, gapText});
    symbols(app);
    app.X0 = 340.0F;
    app.Y0 = 250.0F;
    principleCircuit(app);
    textColumn(app);
    gaps->drawUnrevealed();
    basics::gapFooter(app);

    gaps->installHandlers();
    basics::closeAfterGaps(app);
}

}  // namespace opamp
