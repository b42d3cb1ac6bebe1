/*
 * Measures how well colours stand apart and works out a replacement for each ink that is hard to
 * read on a background. The sRGB channels are made linear first, then feed either the luminance
 * behind contrastRatio or the CIELAB values behind perceivedDistance. LegibleInks uses both once,
 * in its constructor, to fill a table that later lookups only read.
 */
#include "platform/Legibility.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace opamp {
namespace {

// Undoes the sRGB curve, giving 0 to 1. Channel 10 is 0.039 and takes the straight part near
// black; channel 11 is 0.043 and takes the power.
double linear(std::uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

struct Lab {
    double l, a, b;
};

// sRGB to CIELAB under the D65 white point.
Lab labOf(Rgb colour) {
    const double r = linear(colour.r);
    const double g = linear(colour.g);
    const double b = linear(colour.b);
    // Dividing by the white point brings x and z to about 1 for white, as y is, so white gets l =
    // 100 with a and b near 0.
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    const auto f = [](double t) {
        constexpr double d = 6.0 / 29.0;
        return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29.0;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

}  // namespace

double relativeLuminance(Rgb colour) {
    return 0.2126 * linear(colour.r) + 0.7152 * linear(colour.g) + 0.0722 * linear(colour.b);
}

double contrastRatio(Rgb a, Rgb b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double perceivedDistance(Rgb a, Rgb b) {
    const Lab p = labOf(a);
    const Lab q = labOf(b);
    return std::hypot(p.l - q.l, p.a - q.a, p.b - q.b);
}

LegibleInks::LegibleInks(const std::array<Rgb, 16>& palette) {
    for (int ink = 0; ink < 16; ++ink) {
        for (int background = 0; background < 16; ++background) {
            const Rgb inkColour = palette[static_cast<std::size_t>(ink)];
            const Rgb under = palette[static_cast<std::size_t>(background)];
            int chosen = ink;
            // Compares the colours, not the indices, so two entries of equal colour also count as
            // erased text.
            if (inkColour != under && contrastRatio(inkColour, under) < kLegibleContrast) {
                // Where no colour reaches 4.5:1 (on a mid green, say), the
                // one that stands out most.
                double nearest = std::numeric_limits<double>::infinity();
                double most = contrastRatio(inkColour, under);
                for (int c = 0; c < 16; ++c) {
                    const Rgb candidate = palette[static_cast<std::size_t>(c)];
                    const double contrast = contrastRatio(candidate, under);
                    if (contrast >= kChangedContrast) {
                        const double d = perceivedDistance(candidate, inkColour);
                        // The first candidate to reach 4.5:1 beats infinity, replaces any fallback
                        // chosen so far and shuts the branch below. On equal distances the lower
                        // index stays.
                        if (d < nearest) {
                            nearest = d;
                            chosen = c;
                        }
                    } else if (nearest == std::numeric_limits<double>::infinity() &&
                               contrast > most) {
                        most = contrast;
                        chosen = c;
                    }
                }
            }
            // One row of 16 backgrounds per ink, the layout on() reads: ink 2 on background 3 is
            // entry 35.
            table_[static_cast<std::size_t>(ink) * 16 + static_cast<std::size_t>(background)] =
                static_cast<std::uint8_t>(chosen);
            if (chosen != ink) changes_[static_cast<std::size_t>(ink)] = true;
        }
    }
}

// The result is a copy, so a LegibleInks built from it does not follow later changes of the
// screen's palette.
std::array<Rgb, 16> paletteOf(const Screen& screen) {
    std::array<Rgb, 16> palette{};
    for (int i = 0; i < 16; ++i) palette[static_cast<std::size_t>(i)] = screen.rgbOf(i);
    return palette;
}

}  // namespace opamp
