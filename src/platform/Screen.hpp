// The 640 x 480 screen: one colour attribute (0-15) per pixel, and the 6-bit
// colour value that palette entry 0 shows (the background).
#pragma once

#include <array>
#include <cstdint>

namespace opamp {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

// The standard 16-colour palette as 8-bit RGB; entry 0 is replaced by the
// background value when shown.
struct Rgb {
    std::uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};
inline constexpr std::array<Rgb, 16> kStandardPalette{{
    {0, 0, 0},       {0, 0, 170},    {0, 170, 0},    {0, 170, 170},
    {170, 0, 0},     {170, 0, 170},  {170, 85, 0},   {170, 170, 170},
    {85, 85, 85},    {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
    {255, 85, 85},   {255, 85, 255}, {255, 255, 85}, {255, 255, 255},
}};

// A 6-bit colour value in the rgbRGB layout (bits 5-0: r g b R G B, the
// capital bits worth 2/3 of full intensity, the small ones 1/3): 0 black,
// 7 light grey, 63 white.
Rgb rgbOfSixBit(int value);

class Screen {
public:
    Screen() { clear(); }

    // Pixels outside the screen read as 0 and are not written.
    [[nodiscard]] int at(int x, int y) const {
        return inside(x, y) ? pixels_[index(x, y)] : 0;
    }
    void set(int x, int y, int attribute) {
        if (inside(x, y)) {
            pixels_[index(x, y)] = static_cast<std::uint8_t>(attribute & 15);
            ++revision_;
        }
    }
    void clear() {
        pixels_.fill(0);
        ++revision_;
    }

    static constexpr bool inside(int x, int y) {
        return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight;
    }

    [[nodiscard]] int background() const { return background_; }
    void setBackground(int sixBit) {
        background_ = sixBit & 63;
        ++revision_;
    }

    // The colour a pixel of this attribute shows now.
    [[nodiscard]] Rgb rgbOf(int attribute) const {
        return (attribute & 15) == 0 ? rgbOfSixBit(background_)
                                     : kStandardPalette[attribute & 15];
    }

    [[nodiscard]] const std::array<std::uint8_t, kScreenWidth * kScreenHeight>&
    pixels() const {
        return pixels_;
    }
    // Grows with every change; a backend repaints when it differs.
    [[nodiscard]] std::uint64_t revision() const { return revision_; }

private:
    static constexpr int index(int x, int y) { return y * kScreenWidth + x; }

    std::array<std::uint8_t, kScreenWidth * kScreenHeight> pixels_{};
    int background_ = 0;
    std::uint64_t revision_ = 0;
};

}  // namespace opamp
