// Number masks, the number of a string, and rounding to pixels.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "platform/Numbers.hpp"

namespace opamp {
namespace {

TEST(FormatNumber, Masks) {
    struct Case {
        const char* mask;
        float value;
        const char* expected;
    };
    const Case cases[] = {
        // right alignment, characters around the field copied
        {"##.#V", 15.0f, "15.0V"},
        {"##.#", 9.0f, " 9.0"},
        {"##.#", 3.6f, " 3.6"},
        {" ###Hz", 1.0f, "   1Hz"},
        {"##.##kHz", 1.591f, " 1.59kHz"},
        {"###.##kHz", 12.5f, " 12.50kHz"},
        {"###kΩ", 150.0f, "150kΩ"},
        {"#.#kΩ", 4.7f, "4.7kΩ"},
        {"##.#µF", 1.5f, " 1.5µF"},
        {"##nF", 10.0f, "10nF"},
        {"####kOhm", 47.0f, "  47kOhm"},
        {"U=##.#V!", 1.5f, "U= 1.5V!"},
        {"z.B. ##", 42.0f, "z.B. 42"},
        {"##.#V und ##", 2.0f, " 2.0V und ##"},
        {"##.", 3.0f, " 3."},
        // the zero before the point, only where a position is left for it
        {"##.#", 0.5f, " 0.5"},
        {"#.##", 0.5f, "0.50"},
        {"#.###", 0.333f, "0.333"},
        {"#.##", -0.5f, "-.50"},
        {".##", 0.5f, ".50"},
        {"###", 0.4f, "  0"},
        {"###", -0.4f, "  0"},
        {"#.##", -0.001f, "0.00"},
        // rounding: halves away from zero, on the float's own value
        {"#.##", 0.125f, "0.13"},
        {"#.##", -0.125f, "-.13"},
        {"##.#", 2.25f, " 2.3"},
        {"###", 2.5f, "  3"},
        {"###", -2.5f, " -3"},
        {"#.#", 0.05f, "0.1"},       // 0.0500000007...
        {"#.##", 2.675f, "2.67"},    // 2.6749999523...
        {"##.##", 9.995f, " 9.99"},  // 9.9949998856...
        {"##.#", 9.96f, "10.0"},
        // negative numbers: the minus takes a digit position
        {"###", -10.0f, "-10"},
        {"##.#", -9.5f, "-9.5"},
        // not fitting: '%' and the whole number with the mask's decimals
        {"###", -100.0f, "%-100"},
        {"##.#", -10.0f, "%-10.0"},
        {"##.#", -9.96f, "%-10.0"},
        {"##.##V", 123.456f, "%123.46V"},
        {"##", 99.5f, "%100"},
        {".##", 1.5f, "%1.50"},
        {".##", -0.5f, "%-0.50"},
        {"###", 1e10f, "%10000000000"},
        // no digits to show
        {"##.#V", std::numeric_limits<float>::quiet_NaN(), "%**.*V"},
        {"###", std::numeric_limits<float>::infinity(), "%***"},
        {"###", -std::numeric_limits<float>::infinity(), "%***"},
        // no field at all: the mask as it stands
        {"kOhm", 5.0f, "kOhm"},
        {"", 5.0f, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatNumber(c.mask, c.value), c.expected)
            << "mask \"" << c.mask << "\" value " << c.value;
}

TEST(FormatNumber, LargestFloatShowsInFull) {
    const std::string s = formatNumber("#.##", std::numeric_limits<float>::max());
    EXPECT_EQ(s.substr(0, 6), "%34028");
    EXPECT_EQ(s.size(), 1 + 39 + 3u);
}

TEST(NumberOf, LeadingNumber) {
    const float fmax = std::numeric_limits<float>::max();
    struct Case {
        const char* text;
        float expected;
    };
    const Case cases[] = {
        {"", 0.0f},
        {"abc", 0.0f},
        {".", 0.0f},
        {"-", 0.0f},
        {"+.", 0.0f},
        {"E5", 0.0f},
        {"12", 12.0f},
        {"   12", 12.0f},
        {"12abc", 12.0f},
        {"1,5", 1.0f},
        {"5.6", 5.6f},
        {"5.", 5.0f},
        {"-.5", -0.5f},
        {"+3", 3.0f},
        {"- 3", 0.0f},
        {"1.5E3", 1500.0f},
        {"2D-2", 0.02f},
        {"2d+1", 20.0f},
        {"1e", 1.0f},
        {"1e+", 1.0f},
        {" -2.5e+1x", -25.0f},
        {"680", 680.0f},
        {"0.000001", 1e-6f},
        {"1e99", fmax},
        {"-1e99", -fmax},
        {"1e999999999999", fmax},
        {"1e-99", 0.0f},
        {"0e9999", 0.0f},
        {"0.0000001e400", fmax},
        {"3.4028236e38", fmax},
    };
    for (const Case& c : cases) {
        const float v = numberOf(c.text);
        EXPECT_FLOAT_EQ(v, c.expected) << '"' << c.text << '"';
        EXPECT_TRUE(std::isfinite(v)) << '"' << c.text << '"';
    }
}

TEST(NumberOf, ManyDigitsAreRead) {
    EXPECT_FLOAT_EQ(numberOf(std::string(400, '1') + "e-399"), 1.1111111f);
    EXPECT_FLOAT_EQ(numberOf("0." + std::string(300, '0') + "1e301"), 1.0f);
}

TEST(Rounding, IntPartAndToPixel) {
    EXPECT_EQ(intPart(1.5f), 1.0f);
    EXPECT_EQ(intPart(-1.5f), -2.0f);
    EXPECT_EQ(intPart(-2.0f), -2.0f);
    struct Case {
        float value;
        int expected;
    };
    const Case cases[] = {
        {2.4f, 2},
        {2.5f, 2},
        {3.5f, 4},
        {-2.5f, -2},
        {-2.6f, -3},
        {1e20f, INT_MAX},
        {-1e20f, INT_MIN},
        {std::numeric_limits<float>::infinity(), INT_MAX},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(toPixel(c.value), c.expected) << c.value;
}

// The inline rounding against the one through the library's nearbyint, on
// every eighth of a pixel around the screen, at the powers of two where it
// changes hands, and on random floats of every size.
TEST(Rounding, ToPixelRoundsAsNearbyintDoes) {
    auto reference = [](float v) { return toPixelAnyRange(v); };
    for (int eighths = -20000; eighths <= 20000; ++eighths) {
        const float v = static_cast<float>(eighths) / 8;
        ASSERT_EQ(toPixel(v), reference(v)) << v;
    }
    for (const float edge : {4194304.0F, 8388608.0F, 16777216.0F, 2147483648.0F}) {
        for (const float v : {std::nextafter(edge, 0.0F), edge, std::nextafter(edge, 1e30F)}) {
            ASSERT_EQ(toPixel(v), reference(v)) << v;
            ASSERT_EQ(toPixel(-v), reference(-v)) << -v;
        }
    }
    std::mt19937 random(23);
    std::uniform_int_distribution<std::uint32_t> bits;
    for (int n = 0; n < 200000; ++n) {
        const std::uint32_t b = bits(random);
        float v = 0;
        std::memcpy(&v, &b, sizeof v);
        ASSERT_EQ(toPixel(v), reference(v)) << v;
    }
    EXPECT_EQ(toPixel(-0.4F), 0);
    EXPECT_EQ(toPixel(std::numeric_limits<float>::quiet_NaN()), 0);
}

}  // namespace
}  // namespace opamp
