#include "platform/Screen.hpp"

#include <algorithm>
#include <cstring>

namespace opamp {

Rgb rgbOfSixBit(int value) {
    auto channel = [value](int strongBit, int weakBit) {
        return static_cast<std::uint8_t>(((value >> strongBit) & 1) * 170 +
                                         ((value >> weakBit) & 1) * 85);
    };
    return {channel(2, 5), channel(1, 4), channel(0, 3)};
}

void Screen::fillRow(int y, int x1, int x2, int attribute) {
    if (y < 0 || y >= kScreenHeight) return;
    const int from = std::max(std::min(x1, x2), 0);
    const int to = std::min(std::max(x1, x2), kScreenWidth - 1);
    if (from > to) return;
    const auto a = static_cast<std::uint8_t>(attribute & 15);
    std::uint8_t* p = pixels_.data() + index(from, y);
    const int n = to - from + 1;
    // Paper over paper changes nothing: the row stays as it was shown. The
    // test has no early exit, so that it runs as fast as the write.
    std::uint8_t differs = 0;
    for (int i = 0; i < n; ++i) differs |= static_cast<std::uint8_t>(p[i] ^ a);
    if (differs == 0) return;
    std::memset(p, a, static_cast<std::size_t>(n));
    markRow(y);
}

void Screen::setBits(int x, int y, const std::uint8_t* bits, int count, int attribute) {
    if (y < 0 || y >= kScreenHeight) return;
    const auto a = static_cast<std::uint8_t>(attribute & 15);
    std::uint8_t* row = pixels_.data() + index(0, y);
    // Wide, so that a text far off the screen cannot overflow.
    const long long wideX = x;
    const auto from = static_cast<int>(std::clamp<long long>(-wideX, 0, count));
    const auto to = static_cast<int>(std::clamp<long long>(kScreenWidth - wideX, 0, count));
    bool changed = false;
    for (int i = from; i < to; ++i) {
        if ((bits[i / 8] & (0x80 >> (i % 8))) != 0 && row[x + i] != a) {
            row[x + i] = a;
            changed = true;
        }
    }
    if (changed) markRow(y);
}

std::vector<Screen::RowRun> Screen::takeChangedRows() {
    std::vector<RowRun> runs;
    if (!anyRowChanged_) return runs;
    for (int y = 0; y < kScreenHeight; ++y) {
        if (rowChanged_[static_cast<std::size_t>(y)] == 0) continue;
        if (!runs.empty() && runs.back().last == y - 1) {
            runs.back().last = y;
        } else {
            runs.push_back({y, y});
        }
    }
    rowChanged_.fill(0);
    anyRowChanged_ = false;
    return runs;
}

}  // namespace opamp
