// Number formatting by masks, the number of a string, and the few
// mathematical helpers the pages need beyond <cmath>.
#pragma once

#include <cfloat>
#include <cmath>
#include <string>
#include <string_view>

namespace opamp {

// "#" is a digit position, "." the decimal point, every other character
// (unit letters, blanks, UTF-8 symbols) is copied. The number is rounded
// (halves away from zero) to the mask's decimals and right-aligned in its
// digit positions; a minus sign takes a digit position. A number that does
// not fit is shown whole, with the mask's decimals, after a "%".
std::string formatNumber(std::string_view mask, float value);

// The leading number of a string (blanks before it skipped; sign, digits,
// decimal point, exponent); 0 when it begins with no number.
float numberOf(std::string_view text);

// Integer part rounded towards minus infinity.
float intPart(float value);

// A coordinate computed in floating point, rounded to the nearest pixel
// (halves to even, as the classic conversion does); beyond int the nearest
// end of int, and 0 for what is not a number.
int toPixelAnyRange(float value);

// The same, inline for the coordinates of the screen and far beyond it.
// Below 2^23 a float may have a fraction; adding 2^23 leaves it none, so the
// addition itself rounds (to nearest, halves to even) and taking 2^23 away
// again is exact. That needs arithmetic in float precision itself.
inline int toPixel(float value) {
    constexpr float kNoFraction = 8388608.0F;  // 2^23
    const float size = std::fabs(value);
    if (FLT_EVAL_METHOD == 0 && size < kNoFraction)
        return static_cast<int>(std::copysign((size + kNoFraction) - kNoFraction, value));
    return toPixelAnyRange(value);
}

}  // namespace opamp
