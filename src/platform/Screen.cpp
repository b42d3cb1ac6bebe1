#include "platform/Screen.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace opamp {

Rgb rgbOfSixBit(int value) {
    auto channel = [value](int strongBit, int weakBit) {
        return static_cast<std::uint8_t>(((value >> strongBit) & 1) * 170 +
                                         ((value >> weakBit) & 1) * 85);
    };
    return {channel(2, 5), channel(1, 4), channel(0, 3)};
}

namespace {

// Writes n pixels (n >= 1) of attribute a from p in one pass that also finds
// whether any of them changed: paper over paper leaves a row as it was shown.
// A piece of pixels at a time: sixteen where the compiler has vectors, eight
// (a 64-bit word) in WebAssembly without them, where a vector is taken
// apart byte by byte. The last piece goes over some already written; it is
// read before anything is written: a read over fresh writes would wait for
// them.
#if defined(__wasm__) && !defined(__wasm_simd128__)
using Piece = std::uint64_t;
#else
using Piece = std::uint8_t __attribute__((vector_size(16)));
#endif
constexpr int kPiece = sizeof(Piece);

bool writeRun(std::uint8_t* p, int n, std::uint8_t a) {
    if (n >= kPiece) {
        Piece solid;
        std::memset(&solid, a, sizeof solid);
        Piece last;
        std::memcpy(&last, p + n - kPiece, kPiece);
        Piece any = last ^ solid;
        auto piece = [&](int at) {
            Piece old;
            std::memcpy(&old, p + at, kPiece);
            any |= old ^ solid;
            std::memcpy(p + at, &solid, kPiece);
        };
        int i = 0;
        for (; i + 2 * kPiece <= n; i += 2 * kPiece) {
            piece(i);
            piece(i + kPiece);
        }
        if (i + kPiece <= n) piece(i);
        std::memcpy(p + n - kPiece, &solid, kPiece);
        std::uint64_t words[kPiece / 8];
        std::memcpy(words, &any, kPiece);
        std::uint64_t differs = 0;
        for (const std::uint64_t w : words) differs |= w;
        return differs != 0;
    }
    if (n >= 8) {
        const std::uint64_t solid = 0x0101010101010101ULL * a;
        std::uint64_t first = 0;
        std::uint64_t last = 0;
        std::memcpy(&first, p, 8);
        std::memcpy(&last, p + n - 8, 8);
        std::memcpy(p, &solid, 8);
        std::memcpy(p + n - 8, &solid, 8);
        return ((first ^ solid) | (last ^ solid)) != 0;
    }
    std::uint8_t differs = 0;
    for (int i = 0; i < n; ++i) {
        differs |= static_cast<std::uint8_t>(p[i] ^ a);
        p[i] = a;
    }
    return differs != 0;
}

}  // namespace

void Screen::fillRow(int y, int x1, int x2, int attribute) {
    if (y < 0 || y >= kScreenHeight) return;
    const int from = std::max(std::min(x1, x2), 0);
    const int to = std::min(std::max(x1, x2), kScreenWidth - 1);
    if (from > to) return;
    if (writeRun(pixels_.data() + index(from, y), to - from + 1,
                 static_cast<std::uint8_t>(attribute & 15)))
        markRow(y);
}

void Screen::fillRect(int x1, int y1, int x2, int y2, int attribute) {
    const int top = std::max(std::min(y1, y2), 0);
    const int bottom = std::min(std::max(y1, y2), kScreenHeight - 1);
    const int from = std::max(std::min(x1, x2), 0);
    const int to = std::min(std::max(x1, x2), kScreenWidth - 1);
    if (from > to) return;
    const auto a = static_cast<std::uint8_t>(attribute & 15);
    for (int y = top; y <= bottom; ++y) {
        if (writeRun(pixels_.data() + index(from, y), to - from + 1, a)) markRow(y);
    }
}

namespace {

// For each byte of a bitmap row, its eight pixels as a mask of eight bytes
// in screen order (0xFF where the bit is set, most significant bit first).
constexpr std::array<std::uint64_t, 256> kByteMasks = [] {
    std::array<std::uint64_t, 256> masks{};
    for (unsigned bits = 0; bits < 256; ++bits) {
        for (int i = 0; i < 8; ++i) {
            if ((bits & (0x80U >> i)) == 0) continue;
            // Pixel i is the i-th byte in memory of the word.
            const int byte = std::endian::native == std::endian::little ? i : 7 - i;
            masks[bits] |= std::uint64_t{0xFF} << (8 * byte);
        }
    }
    return masks;
}();

}  // namespace

void Screen::patternRun(int x, int y, int dx, int dy, int count, std::uint16_t pattern, int phase,
                        int attribute) {
    const auto a = static_cast<std::uint8_t>(attribute & 15);
    if (dy == 0) {
        // Along a row: from the left end, eight pixels a word through the
        // pattern's masks. Leftwards the pattern runs backwards.
        if (dx < 0) {
            x -= count - 1;
            unsigned r = pattern;
            r = ((r >> 1) & 0x5555U) | ((r & 0x5555U) << 1);
            r = ((r >> 2) & 0x3333U) | ((r & 0x3333U) << 2);
            r = ((r >> 4) & 0x0F0FU) | ((r & 0x0F0FU) << 4);
            pattern = static_cast<std::uint16_t>((r >> 8) | (r << 8));
            phase = (16 - ((phase + count) & 15)) & 15;
        }
        std::uint8_t* p = pixels_.data() + index(x, y);
        const std::uint64_t solid = 0x0101010101010101ULL * a;
        const std::uint32_t twice = (std::uint32_t{pattern} << 16) | pattern;
        std::uint64_t changed = 0;
        int i = 0;
        for (; i + 8 <= count; i += 8) {
            // The pattern's bits for pixels i to i + 7, the first the highest.
            const auto bits = static_cast<std::uint8_t>(twice >> (24 - ((phase + i) & 15)));
            if (bits == 0) continue;
            const std::uint64_t mask = kByteMasks[bits];
            std::uint64_t old = 0;
            std::memcpy(&old, p + i, 8);
            const std::uint64_t now = (old & ~mask) | (solid & mask);
            changed |= old ^ now;
            std::memcpy(p + i, &now, 8);
        }
        for (; i < count; ++i) {
            if (((pattern >> (15 - ((phase + i) & 15))) & 1) == 0) continue;
            changed |= static_cast<std::uint8_t>(p[i] ^ a);
            p[i] = a;
        }
        if (changed != 0) markRow(y);
        return;
    }
    // Down or up a column: pixel by pixel, each row marked where it changed.
    std::uint8_t* p = pixels_.data() + index(x, y);
    const int step = dy * kScreenWidth + dx;
    for (int i = 0; i < count; ++i, p += step) {
        if (((pattern >> (15 - ((phase + i) & 15))) & 1) == 0 || *p == a) continue;
        *p = a;
        markRow(y + dy * i);
    }
}

void Screen::setBitmap(int x, int y, const std::uint8_t* bits, int width, int height,
                       int attribute) {
    const auto a = static_cast<std::uint8_t>(attribute & 15);
    const int stride = (width + 7) / 8;
    if (x >= 0 && x <= kScreenWidth - 8 * stride && y >= 0 && y <= kScreenHeight - height) {
        // Wholly on the screen: eight pixels at a time, through masks. The
        // bits past the width are left out of the last byte.
        const std::uint64_t solid = 0x0101010101010101ULL * a;
        const auto lastByte = static_cast<std::uint8_t>(0xFF << (8 * stride - width));
        if (stride == 1) {
            // Glyphs up to eight pixels wide: one byte, one word a row.
            for (int r = 0; r < height; ++r) {
                const auto set = static_cast<std::uint8_t>(bits[r] & lastByte);
                if (set == 0) continue;
                const std::uint64_t mask = kByteMasks[set];
                std::uint8_t* row = pixels_.data() + index(x, y + r);
                std::uint64_t old = 0;
                std::memcpy(&old, row, 8);
                const std::uint64_t now = (old & ~mask) | (solid & mask);
                if (now == old) continue;
                std::memcpy(row, &now, 8);
                markRow(y + r);
            }
            return;
        }
        for (int r = 0; r < height; ++r) {
            const std::uint8_t* line = bits + static_cast<std::ptrdiff_t>(r) * stride;
            std::uint8_t* row = pixels_.data() + index(x, y + r);
            std::uint64_t changed = 0;
            for (int byte = 0; byte < stride; ++byte) {
                const std::uint8_t set = byte == stride - 1 ? line[byte] & lastByte : line[byte];
                if (set == 0) continue;
                const std::uint64_t mask = kByteMasks[set];
                std::uint64_t old = 0;
                std::memcpy(&old, row + 8 * byte, 8);
                const std::uint64_t now = (old & ~mask) | (solid & mask);
                changed |= old ^ now;
                std::memcpy(row + 8 * byte, &now, 8);
            }
            if (changed != 0) markRow(y + r);
        }
        return;
    }
    // Wide, so that a bitmap far off the screen cannot overflow.
    const long long wideX = x;
    const long long wideY = y;
    const auto from = static_cast<int>(std::clamp<long long>(-wideX, 0, width));
    const auto to = static_cast<int>(std::clamp<long long>(kScreenWidth - wideX, 0, width));
    const auto top = static_cast<int>(std::clamp<long long>(-wideY, 0, height));
    const auto bottom = static_cast<int>(std::clamp<long long>(kScreenHeight - wideY, 0, height));
    if (from >= to) return;
    for (int r = top; r < bottom; ++r) {
        const std::uint8_t* line = bits + static_cast<std::ptrdiff_t>(r) * stride;
        std::uint8_t* row = pixels_.data() + index(0, y + r);
        bool changed = false;
        // Byte by byte, and in a byte from one set bit to the next.
        for (int byte = from / 8; byte <= (to - 1) / 8; ++byte) {
            unsigned set = line[byte];
            while (set != 0) {
                const int bit = std::countl_zero(static_cast<std::uint8_t>(set));
                set &= ~(0x80U >> bit);
                const int i = byte * 8 + bit;
                if (i < from || i >= to) continue;
                std::uint8_t& pixel = row[x + i];
                changed |= pixel != a;
                pixel = a;
            }
        }
        if (changed) markRow(y + r);
    }
}

std::vector<Screen::RowRun> Screen::takeChangedRows() const {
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
