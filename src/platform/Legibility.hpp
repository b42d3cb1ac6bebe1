// Texts that stand out from what they stand on, in every colour scheme. The
// measure is the contrast ratio of the Web Content Accessibility Guidelines:
// a text whose ink reaches less than 3:1 against the colour under it takes
// instead the palette colour nearest to its ink (as the eye sees colours,
// in CIELAB) that reaches 4.5:1. Every other text keeps its ink, and a text
// drawn in the colour it stands on (the way texts are erased) stays as it is.
#pragma once

#include <array>
#include <cstdint>

#include "platform/Screen.hpp"

namespace opamp {

inline constexpr double kLegibleContrast = 3.0;  // below this a text is changed
inline constexpr double kChangedContrast = 4.5;  // what its new ink reaches

// The relative luminance of an sRGB colour, 0 (black) to 1 (white).
double relativeLuminance(Rgb colour);

// (L1 + 0.05) / (L2 + 0.05), the lighter colour's luminance over the
// darker's: 1 for equal colours, 21 for black and white.
double contrastRatio(Rgb a, Rgb b);

// The distance of two colours as the eye sees them: CIE 1976 delta E.
double perceivedDistance(Rgb a, Rgb b);

// For a palette (entry 0 the background colour, as the screen shows it), the
// attribute a text of ink i takes on background b: ink[i][b].
class LegibleInks {
public:
    explicit LegibleInks(const std::array<Rgb, 16>& palette);
    [[nodiscard]] int on(int ink, int background) const {
        return table_[static_cast<std::size_t>(ink & 15) * 16 +
                      static_cast<std::size_t>(background & 15)];
    }
    // False when the ink stays itself on every background.
    [[nodiscard]] bool changes(int ink) const {
        return changes_[static_cast<std::size_t>(ink & 15)];
    }

private:
    std::array<std::uint8_t, 256> table_{};
    std::array<bool, 16> changes_{};
};

// The palette the screen shows now.
std::array<Rgb, 16> paletteOf(const Screen& screen);

}  // namespace opamp
