// Masks, the number of a string, and rounding to pixels.
#include "platform/Numbers.hpp"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

namespace opamp {

namespace {

// The numeric field of a mask: the first run of '#', with at most one '.'
// inside it or directly before or after it.
struct Field {
    std::size_t begin = std::string_view::npos;
    std::size_t end = 0;
    int integerDigits = 0;
    int decimals = 0;
    bool point = false;
};

Field fieldOf(std::string_view mask) {
    Field f;
    for (std::size_t i = 0; i < mask.size(); ++i) {
        if (mask[i] == '#' || (mask[i] == '.' && i + 1 < mask.size() && mask[i + 1] == '#')) {
            f.begin = i;
            break;
        }
    }
    if (f.begin == std::string_view::npos) return f;
    std::size_t i = f.begin;
    for (; i < mask.size(); ++i) {
        if (mask[i] == '#') {
            ++(f.point ? f.decimals : f.integerDigits);
        } else if (mask[i] == '.' && !f.point) {
            f.point = true;
        } else {
            break;
        }
    }
    f.end = i;
    return f;
}

// |value| rounded to `decimals` places, halves away from zero, taken from
// the exact decimal expansion of the value (a float widened to double has
// a finite one, at most 149 places long).
struct Decimal {
    std::string whole;     // no leading zeros; "" for zero
    std::string fraction;  // exactly `decimals` digits
    [[nodiscard]] bool isZero() const {
        return whole.empty() && fraction.find_first_not_of('0') == std::string::npos;
    }
};

// The value in fixed notation with `places` decimals, exactly; "" when it
// cannot be written.
std::string fixedText(double value, int places) {
    // The largest double has 309 whole digits.
    std::vector<char> buffer(static_cast<std::size_t>(places) + 320);
#if defined(__cpp_lib_to_chars)
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                         std::chars_format::fixed, places);
    return ec == std::errc{} ? std::string(buffer.data(), end) : std::string();
#else
    // A standard library without floating-point to_chars (the browser
    // build's); its printf writes the exact expansion too.
    const int n = std::snprintf(buffer.data(), buffer.size(), "%.*f", places, value);
    return n > 0 && static_cast<std::size_t>(n) < buffer.size() ? std::string(buffer.data(), n)
                                                                : std::string();
#endif
}

// The float nearest to a number in the form "123.45e-6"; `outOfRange` when
// it rounds to zero or past the largest float (the value is then 0).
float floatOf(const std::string& number, bool& outOfRange) {
    float value = 0.0f;
#if defined(__cpp_lib_to_chars)
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    outOfRange = result.ec == std::errc::result_out_of_range;
#else
    errno = 0;
    value = std::strtof(number.c_str(), nullptr);
    outOfRange = errno == ERANGE && (value == 0.0f || std::isinf(value));
    if (outOfRange) value = 0.0f;
#endif
    return value;
}

Decimal roundedDecimal(double magnitude, int decimals) {
    const int places = std::max(150, decimals + 1);
    std::string text = fixedText(magnitude, places);
    if (text.empty()) text = std::string("0.") + std::string(places, '0');
    const std::size_t dot = text.find('.');

    std::string digits = text.substr(0, dot) + text.substr(dot + 1, decimals);
    if (text[dot + 1 + decimals] >= '5') {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    }
    Decimal d;
    d.fraction = digits.substr(digits.size() - decimals);
    d.whole = digits.substr(0, digits.size() - decimals);
    d.whole.erase(0, d.whole.find_first_not_of('0'));
    return d;
}

std::string numericField(const Field& f, float value) {
    const bool point = f.point;
    if (!std::isfinite(value)) {
        // No digits to show: the field in stars, marked like an overflow.
        std::string stars = "%" + std::string(f.integerDigits, '*');
        if (point) stars += "." + std::string(f.decimals, '*');
        return stars;
    }
    const Decimal d = roundedDecimal(std::fabs(static_cast<double>(value)), f.decimals);
    const std::string sign = value < 0 && !d.isZero() ? "-" : "";
    const std::string tail = point ? "." + d.fraction : "";

    const int room = f.integerDigits;
    const int needed = static_cast<int>(sign.size() + d.whole.size());
    if (needed > room || (d.whole.empty() && !point && needed + 1 > room)) {
        // Too large for the mask: the whole number, behind a '%'.
        return "%" + sign + (d.whole.empty() ? "0" : d.whole) + tail;
    }
    std::string whole = d.whole;
    // A zero before the point only where a digit position is left for it.
    if (whole.empty() && needed < room) whole = "0";
    const int used = static_cast<int>(sign.size() + whole.size());
    return std::string(room - used, ' ') + sign + whole + tail;
}

}  // namespace

std::string formatNumber(std::string_view mask, float value) {
    const Field f = fieldOf(mask);
    if (f.begin == std::string_view::npos) return std::string(mask);
    return std::string(mask.substr(0, f.begin)) + numericField(f, value) +
           std::string(mask.substr(f.end));
}

float numberOf(std::string_view text) {
    std::size_t i = 0;
    auto digitAt = [&](std::size_t k) {
        return k < text.size() && text[k] >= '0' && text[k] <= '9';
    };
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

    // Mantissa, rewritten for from_chars, and its decimal magnitude (the
    // power of ten of its first significant digit, roughly) for the case
    // that the value leaves the range.
    std::string number;
    long magnitude = 0;
    bool significant = false;
    int digits = 0;
    for (; digitAt(i); ++i, ++digits) {
        number += text[i];
        significant = significant || text[i] != '0';
        if (significant) ++magnitude;
    }
    if (i < text.size() && text[i] == '.') {
        number += text[i++];
        for (; digitAt(i); ++i, ++digits) {
            number += text[i];
            if (!significant && text[i] == '0') --magnitude;
            significant = significant || text[i] != '0';
        }
    }
    if (digits == 0) return 0.0f;

    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        std::size_t k = i + 1;
        bool expNegative = false;
        if (k < text.size() && (text[k] == '+' || text[k] == '-')) expNegative = text[k++] == '-';
        if (digitAt(k)) {
            long exponent = 0;
            for (; digitAt(k); ++k)
                exponent = std::min(exponent * 10 + (text[k] - '0'), 1'000'000L);
            number += expNegative ? "e-" : "e";
            number += std::to_string(exponent);
            magnitude += expNegative ? -exponent : exponent;
        }
    }

    bool outOfRange = false;
    float value = floatOf(number, outOfRange);
    if (outOfRange) value = significant && magnitude > 0 ? std::numeric_limits<float>::max() : 0.0f;
    if (!std::isfinite(value)) value = std::numeric_limits<float>::max();
    return negative ? -value : value;
}

float intPart(float value) { return std::floor(value); }

int toPixelAnyRange(float value) {
    if (std::isnan(value)) return 0;
    const double v = std::nearbyint(static_cast<double>(value));
    if (v >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

}  // namespace opamp
