// The drawing vocabulary of every schematic, on the basics pages and the
// circuit pages alike: points given as offsets from the drawing origin
// (App::X0, App::Y0), so that (dx, dy) lands on the screen pixel
// (X0 + dx, Y0 + dy); the op-amp, terminals, junction dots, ground, supply
// pins, voltage arrows and labels; and the named draw strings of resistors,
// capacitors, diodes and ground, joined into wire paths with wire().
// Routines draw in the current colour unless they name a colour, and leave
// the pen where their draw strings end.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "shell/App.hpp"
#include "shell/Colours.hpp"
#include "shell/TextBlock.hpp"

namespace opamp::schematic {

// Screen pixel of an offset from the drawing origin.
int atX(const App& app, float dx);
int atY(const App& app, float dy);

// Makes (dx, dy) the last point referenced without changing the picture.
void movePenTo(App& app, float dx, float dy);

// Sets the current colour (and with it the draw colour) to a colour role.
void setCurrentColour(App& app, Ink colour);
// Sets only the draw colour of the draw strings ("C=").
void setDrawColour(App& app, Ink colour);

// A circle of `radius` at an offset in the current colour; the pen stays at
// its centre. Terminals are open circles of radius 3 (2 in the comparator
// and on the basics pages).
void circleAt(App& app, float dx, float dy, int radius);
inline void terminalAt(App& app, float dx, float dy, int radius = 3) {
    circleAt(app, dx, dy, radius);
}

// A filled box between two offsets in the current colour.
void fillBoxAt(App& app, float dx1, float dy1, float dx2, float dy2);
// A line between two offsets in `attribute`.
void lineAt(App& app, float dx1, float dy1, float dx2, float dy2, int attribute);

// The op-amp: the triangle (left side at dx `left` from dy `top` to
// `sideBottom`, the lower edge from (left, baseBottom) to the tip at
// (left + 40, top + 25)) in the current colour, then from the tip in mainInk
// the draw string `leads` (output lead, input leads; it starts "C=") and the
// plus and minus signs.
struct OpAmpForm {
    float left, top, sideBottom, baseBottom;
    std::string_view leads;
};
// The circuit pages' op-amp, tip at (147, 119), with the output lead of the
// comparator (41 pixels), the bistable (42) and the other circuits (40).
inline constexpr OpAmpForm kComparatorOpAmp{107, 94, 144, 144, "C=NR41BL41BU13NL20BD26NL20"};
inline constexpr OpAmpForm kBistableOpAmp{107, 94, 144, 144, "C=NR42BL40BU13NL20BD26NL20"};
inline constexpr OpAmpForm kStandardOpAmp{107, 94, 144, 144, "C=NR40BL40BU13NL20BD26NL20"};
// The measuring op-amp of the basics pages, tip at (117, 73), short input leads.
inline constexpr OpAmpForm kMeasuringOpAmp{77, 48, 98, 98, "C=NR36BL41BU13NL10BD26NL12"};
// The international symbol of the basics page, tip at (117, 83).
inline constexpr OpAmpForm kSymbolOpAmp{77, 58, 106, 108, "C=NR36BL41BU13NL20BD26NL20"};
// `shiftX` moves the whole op-amp to the right.
void opAmp(App& app, const OpAmpForm& form, float shiftX = 0);

// The circuit pages' op-amp by its output lead.
enum class OutputLead { comparator, bistable, standard };
void opAmp(App& app, OutputLead lead, float shiftX = 0);

// Supply pins at dx 127. Long form (comparator): circles at dy 60 and 178
// with pins down and up to the triangle. Short form: circles at dy 95 and 143.
void longSupplyPins(App& app);
void shortSupplyPins(App& app, float shiftX = 0);
// "+UB" and "-UB" in smallFont, voltageInk.
void longSupplyLabels(App& app);
void shortSupplyLabels(App& app, float shiftX = 0);

// A junction dot: a circle of `radius` filled by "U1L1D2R2U2", after which
// the pen stands one pixel right of and above the junction; with
// `penBack` (kPenBack) the string ends "L1D1" and the pen is on the junction again.
inline constexpr bool kPenBack = true;
void junctionDot(App& app, float dx, float dy, int radius = 2, bool penBack = false);

// Ground symbol from the pen's junction on the rail (10-pixel stem, 17 x 4
// bar); the pen returns to the junction.
inline constexpr std::string_view kGround = "D10L8D1R16D1L16D1R16U3L8U10";
void groundAt(App& app, float dx, float dy);
// The ground rail from the pen: `left` pixels to the left and `right` to the
// right, the pen staying on the junction.
void groundRail(App& app, int left, int right);

// Resistor boxes inside a wire string, 20 x 10 (the long one 10 x 40),
// started and ended mid-side where the wire enters.
inline constexpr std::string_view kResistorLeft = "U5L20D10R20U5";
inline constexpr std::string_view kResistorRight = "U5R20D10L20U5";
inline constexpr std::string_view kResistorDown = "L5D20R10U20L5";
inline constexpr std::string_view kResistorUp = "L5U20R10D20L5";
inline constexpr std::string_view kLongResistorDown = "L5D40R10U40L5";

// Capacitors inside a wire string: horizontal wire (and mirrored), vertical wire.
inline constexpr std::string_view kCapacitorRight = "D8R1U16L1D8BR4D8R1U16L1D8";
inline constexpr std::string_view kCapacitorLeft = "D8L1U16R1D8BL4D8L1U16R1D8";
inline constexpr std::string_view kCapacitorDown = "L8D1R16U1L8BD4L8D1R16U1L8";

// Diodes: horizontal conducting right to left (started where the wire
// enters on the left), its mirror conducting left to right (started at the
// apex end), vertical with the cathode up (started mid-base).
inline constexpr std::string_view kDiodeLeft = "E7D16H8BL1NU8ND8";
inline constexpr std::string_view kDiodeRight = "H7D16E8BR1NU8ND8";
inline constexpr std::string_view kDiodeUp = "L7E7F7L7BU7NL7NR7";

// The pieces of a wire path joined into one draw string:
// wire({"BR2R54", kResistorRight, "BR20R7"}).
std::string wire(std::initializer_list<std::string_view> pieces);

// The potentiometer wiper's arrowhead: two filled boxes in the current
// colour, the shaft and the head.
void wiperArrow(App& app, float shaftX1, float shaftY1, float shaftX2, float shaftY2, float headX1,
                float headY1, float headX2, float headY2);

// A voltage arrow in voltageInk at dx from dy `top` down to its head at
// dy `base`: the line and a head of two filled boxes.
void voltageArrow(App& app, float dx, float top, float base = 195);

// Voltage arrows with their names: each arrow from dy `top` down to its
// head at `base`, then its name (a text block at an offset from the origin).
struct NamedArrow {
    float dx, top, base;
    TextBlock name;
};
void voltageArrows(App& app, std::span<const NamedArrow> arrows);

// A label whose top-left corner is an offset from the origin.
void labelAt(App& app, float dx, float dy, Ink colour, int font, std::string_view text,
             int spacing = 1);
// A table of labels: text blocks whose x and y are offsets from the origin.
void labelsAt(App& app, std::span<const TextBlock> labels);

}  // namespace opamp::schematic
