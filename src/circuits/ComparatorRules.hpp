// The comparator's rules, apart from its drawing. Everything is in screen
// rows of the oscilloscope screens: row y stands for (350 - y) / 5 volts,
// so a higher voltage has a smaller row.
#pragma once

#include <optional>
#include <vector>

namespace opamp::circuits {

inline constexpr int kHighRow = 278;      // the output at +UB (+14.4 V)
inline constexpr int kLowRow = 422;       // the output at -UB (-14.4 V)
inline constexpr int kTopRow = 260;       // +18 V, the top of the screens
inline constexpr int kBottomRow = 440;    // -18 V, their bottom
inline constexpr float kTriPeriod = 72;   // columns of one period of the triangle
inline constexpr int kTriangleEnd = 400;  // the last column of screen 2

enum class Level { high, low };

// Screen 1: the output switches two pixels past the reference each way,
// low once the input lies two rows above the reference (or more: presses
// that arrive together may carry it past), high again two rows below it.
Level screen1Output(Level output, float inputRow, float refRow);

// Screen 2's triangle: its lower peak row, its height in rows and the
// width of its rising flank in columns.
struct Triangle {
    float lowRow = 422;
    float amplitude = 144;
    float riseWidth = 36;
};

// The upper peak row, never above the top of the screen.
float topRow(const Triangle& t);

// Whether the triangle crosses the reference with room for the switching
// points (3 rows inside its peaks).
bool switchable(const Triangle& t, float refRow);
// Without switching points the output holds one level: high while the
// reference lies above the triangle's middle, low otherwise.
Level steadyLevel(const Triangle& t, float refRow);

// One flank drawn from column `firstColumn`: its last column (the flank's
// width on, or the end of screen 2), the triangle's running row and the
// output level at every column, and the column where the output switches.
struct Flank {
    int firstColumn = 0;
    int lastColumn = 0;
    std::vector<Level> output;  // one level a column, firstColumn..lastColumn
    std::optional<int> switchColumn;
};
// Rising, the output drops 3 rows above the reference; falling, it returns
// 2 rows below it. `canSwitch` is switchable(); without it every column
// shows `steady`.
Flank flankOf(const Triangle& t, float refRow, bool rising, int firstColumn, bool canSwitch,
              Level steady);

// Cursor up and down on screen 2: the triangle grows by one row each side,
// until its lower peak reaches the bottom of the screen and its upper one
// the top (then it grows on the side that still has room); it shrinks by
// one row each side down to a flat line. Both test the values as they
// stand, so presses that arrive together before a redraw stop at the same
// bounds as presses one by one.
Triangle grown(Triangle t);
Triangle shrunk(Triangle t);
// F5 and F6 move the whole triangle down and up by one row, within the screen.
Triangle movedDown(Triangle t);
Triangle movedUp(Triangle t);

}  // namespace opamp::circuits
