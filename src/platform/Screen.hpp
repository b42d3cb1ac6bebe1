// The 640 x 480 screen: one colour attribute (0-15) per pixel, and the 6-bit
// colour value that palette entry 0 shows (the background).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace opamp {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

// The standard 16-colour palette as 8-bit RGB; entry 0 is replaced by the
// background value when shown.
struct Rgb {
    std::uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};
// clang-format off
inline constexpr std::array<Rgb, 16> kStandardPalette{{
    {0, 0, 0},       {0, 0, 170},    {0, 170, 0},    {0, 170, 170},
    {170, 0, 0},     {170, 0, 170},  {170, 85, 0},   {170, 170, 170},
    {85, 85, 85},    {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
    {255, 85, 85},   {255, 85, 255}, {255, 255, 85}, {255, 255, 255},
}};
// clang-format on

// A 6-bit colour value in the rgbRGB layout (bits 5-0: r g b R G B, the
// capital bits worth 2/3 of full intensity, the small ones 1/3): 0 black,
// 7 light grey, 63 white.
Rgb rgbOfSixBit(int value);

class Screen {
public:
    Screen() { clear(); }

    // Pixels outside the screen read as 0 and are not written.
    [[nodiscard]] int at(int x, int y) const { return inside(x, y) ? pixels_[index(x, y)] : 0; }
    void set(int x, int y, int attribute) {
        if (!inside(x, y)) return;
        const auto a = static_cast<std::uint8_t>(attribute & 15);
        std::uint8_t& p = pixels_[index(x, y)];
        if (p == a) return;
        p = a;
        markRow(y);
    }
    // The pixels x1..x2 (inclusive, in any order) of row y, clipped at the
    // screen's edges, in one pass.
    void fillRow(int y, int x1, int x2, int attribute);
    // The rows y1..y2 of x1..x2 (corners in any order), clipped once.
    void fillRect(int x1, int y1, int x2, int y2, int attribute);
    // A straight patterned run of `count` pixels from (x, y), one step of
    // (dx, dy) a pixel (each -1, 0 or 1), wholly on the screen: pixel i is
    // set where bit 15 - ((phase + i) & 15) of the pattern is.
    void patternRun(int x, int y, int dx, int dy, int count, std::uint16_t pattern, int phase,
                    int attribute);
    // A one-colour bitmap with its top-left corner at (x, y): `height` rows
    // of ceil(width / 8) bytes, most significant bit leftmost. The set
    // pixels take the attribute, the others stay. Clipped at the screen's edges.
    void setBitmap(int x, int y, const std::uint8_t* bits, int width, int height, int attribute);
    void clear() {
        pixels_.fill(0);
        markAll();
    }

    static constexpr bool inside(int x, int y) {
        return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight;
    }

    [[nodiscard]] int background() const { return background_; }
    void setBackground(int sixBit) {
        if (background_ == (sixBit & 63)) return;
        background_ = sixBit & 63;
        markAll();  // every pixel of attribute 0 shows another colour
    }

    // The colour a pixel of this attribute shows now.
    [[nodiscard]] Rgb rgbOf(int attribute) const {
        return (attribute & 15) == 0 ? rgbOfSixBit(background_) : kStandardPalette[attribute & 15];
    }

    [[nodiscard]] const std::array<std::uint8_t, kScreenWidth * kScreenHeight>& pixels() const {
        return pixels_;
    }
    // The 640 pixels of row y, which must lie on the screen.
    [[nodiscard]] const std::uint8_t* row(int y) const { return pixels_.data() + index(0, y); }

    // Grows whenever what the screen shows has changed since it was last
    // read; a backend repaints when it differs.
    [[nodiscard]] std::uint64_t revision() const {
        if (changed_) {
            ++revision_;
            changed_ = false;
        }
        return revision_;
    }

    // The rows changed since the last takeChangedRows(), for a backend that
    // shows only what changed: first and last row of each run of changed
    // rows, top to bottom. Taking them forgets them; the record belongs to
    // the one backend showing the screen, not to the picture, so a backend
    // holding the screen to read may take them.
    struct RowRun {
        int first, last;
        bool operator==(const RowRun&) const = default;
    };
    [[nodiscard]] bool anyRowChanged() const { return anyRowChanged_; }
    std::vector<RowRun> takeChangedRows() const;
    // Every row counts as changed: for a backend that starts to show the
    // screen, or has lost what it showed.
    void markAllChanged() const {
        rowChanged_.fill(1);
        anyRowChanged_ = true;
    }

private:
    static constexpr int index(int x, int y) { return y * kScreenWidth + x; }
    void markRow(int y) {
        rowChanged_[static_cast<std::size_t>(y)] = 1;
        anyRowChanged_ = true;
        changed_ = true;
    }
    void markAll() {
        markAllChanged();
        changed_ = true;
    }

    std::array<std::uint8_t, kScreenWidth * kScreenHeight> pixels_{};
    int background_ = 0;
    mutable std::array<std::uint8_t, kScreenHeight> rowChanged_{};
    mutable bool anyRowChanged_ = false;
    mutable bool changed_ = false;
    mutable std::uint64_t revision_ = 0;
};

}  // namespace opamp
