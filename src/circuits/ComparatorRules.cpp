/*
 * Computes output levels and triangle shapes purely from the arguments, with no stored state.
 * Screen 1's hysteresis therefore depends on the caller passing the last output back in. For
 * screen 2, switchable() and steadyLevel() are evaluated first and their results handed to
 * flankOf().
 */
#include "circuits/ComparatorRules.hpp"

#include <algorithm>

#include "platform/Numbers.hpp"

namespace opamp::circuits {

// Between the thresholds the old level stands: with refRow 305, a high output drops at row 303 and
// a low one returns at 307.
Level screen1Output(Level output, float inputRow, float refRow) {
    if (output == Level::high && inputRow <= refRow - 2) return Level::low;
    if (output == Level::low && inputRow >= refRow + 2) return Level::high;
    return output;
}

float topRow(const Triangle& t) {
    return std::max(t.lowRow - t.amplitude, static_cast<float>(kTopRow));
}

bool switchable(const Triangle& t, float refRow) {
    return topRow(t) + 3 <= refRow && refRow <= t.lowRow - 3;
}

Level steadyLevel(const Triangle& t, float refRow) {
    return refRow < (topRow(t) + t.lowRow) / 2 ? Level::high : Level::low;
}

Flank flankOf(const Triangle& t, float refRow, bool rising, int firstColumn, bool canSwitch,
              Level steady) {
    const float top = topRow(t);
    const float width = rising ? t.riseWidth : kTriPeriod - t.riseWidth;
    Flank f;
    f.firstColumn = firstColumn;
    f.lastColumn = std::min(firstColumn + static_cast<int>(width), kTriangleEnd);
    const float step = t.amplitude / width;
    float row = rising ? std::max(t.lowRow, top) : std::min(top, t.lowRow);
    // With the default triangle and refRow 323, a rising row starts at 422 and loses 4 per column,
    // so the column at offset 26 (row 318) is the first low one and becomes switchColumn.
    for (int x = firstColumn; x <= f.lastColumn; ++x) {
        const bool high = rising ? row > refRow - 3 : row > refRow + 2;
        f.output.push_back(canSwitch ? (high ? Level::high : Level::low) : steady);
        const bool crossed = rising ? intPart(row) <= refRow - 3 : intPart(row) > refRow + 2;
        if (canSwitch && crossed && !f.switchColumn) f.switchColumn = x;
        if (rising && row >= top) row -= step;
        if (!rising && row <= t.lowRow) row += step;
    }
    return f;
}

Triangle grown(Triangle t) {
    // Each test sees the lower peak the test before left, and the upper
    // peak as the press found it.
    const float top = topRow(t);
    if (t.lowRow < kBottomRow && top > kTopRow) {
        t.lowRow += 1;
        t.amplitude += 2;
    }
    if (t.lowRow == kBottomRow && top > kTopRow) t.amplitude += 1;
    // topRow() clamps to kTopRow, so this equality is exact even when lowRow - amplitude lies
    // above the screen.
    if (top == kTopRow && t.lowRow < kBottomRow) {
        t.lowRow += 1;
        t.amplitude += 1;
    }
    return t;
}

Triangle shrunk(Triangle t) {
    if (topRow(t) < t.lowRow) {
        // Taking 2 off the amplitude lowers an unclamped upper peak by one row: 422/144 becomes
        // 421/142, top 278 becomes 279.
        t.lowRow -= 1;
        t.amplitude -= 2;
    }
    return t;
}

Triangle movedDown(Triangle t) {
    if (t.lowRow < kBottomRow) t.lowRow += 1;
    return t;
}

Triangle movedUp(Triangle t) {
    if (topRow(t) > kTopRow) t.lowRow -= 1;
    return t;
}

}  // namespace opamp::circuits
