// The draw macro language. A string is a list of commands, each a letter
// with an optional number; blanks and ';' between commands are ignored and
// letters may be lower case.
//
//   U D L R E F G H [n]  move n pixels (default 1): up, down, left, right,
//                        up-right, down-right, down-left, up-left
//   B / N (prefixes)     the next move only moves / draws and returns
//   M x,y                line to (x, y); with a sign before x ("M+5,-3")
//                        relative to the pen; BM moves without drawing
//   TA n                 turn all following moves n degrees counter-clockwise
//   C n                  draw colour
//   "=" in place of a number takes the next value of `refs` ("C=", "R=;")
//
// Text that does not parse ends the drawing where it stands, and draw()
// returns the position of the command that did not parse.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "platform/Graphics.hpp"

namespace opamp {

namespace {

// Numbers are held far inside the 64-bit range, and the pen inside int.
constexpr std::int64_t kNumberLimit = 1'000'000'000;
constexpr std::int64_t kPenLimit = std::int64_t{1} << 30;

// The letters and digits of the language are ASCII: no locale is asked.
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
bool digit(char c) { return c >= '0' && c <= '9'; }

class MacroReader {
public:
    MacroReader(std::string_view text, std::span<const int> refs) : text_(text), refs_(refs) {}

    // Skips blanks and ';'; the next command letter in upper case, or none
    // at the end.
    std::optional<char> nextLetter() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == ';')) ++pos_;
        if (pos_ >= text_.size()) return std::nullopt;
        commandStart_ = pos_;
        return upper(text_[pos_++]);
    }

    // Whether a number (or a reference) follows.
    bool numberFollows() {
        skipBlanks();
        if (pos_ >= text_.size()) return false;
        const char c = text_[pos_];
        return c == '=' || c == '+' || c == '-' || digit(c);
    }
    bool signFollows() {
        skipBlanks();
        return pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-');
    }

    // A signed whole number or "=" with the next reference; false when the
    // text has neither or the references are used up. (Not an optional: a
    // returned optional is written in pieces and read back whole, which
    // makes the processor wait at every number of every draw string.)
    bool number(std::int64_t& out) {
        skipBlanks();
        if (pos_ < text_.size() && text_[pos_] == '=') {
            ++pos_;
            skipBlanks();
            if (pos_ < text_.size() && text_[pos_] == ';') ++pos_;
            if (nextRef_ >= refs_.size()) return false;
            out = refs_[nextRef_++];
            return true;
        }
        bool negative = false;
        if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-'))
            negative = text_[pos_++] == '-';
        std::int64_t value = 0;
        bool any = false;
        while (pos_ < text_.size() && digit(text_[pos_])) {
            value = std::min(value * 10 + (text_[pos_++] - '0'), kNumberLimit);
            any = true;
        }
        if (!any) return false;
        out = negative ? -value : value;
        return true;
    }

    bool take(char c) {
        skipBlanks();
        if (pos_ < text_.size() && upper(text_[pos_]) == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    // Where the command read last began.
    [[nodiscard]] std::size_t commandStart() const { return commandStart_; }

private:
    void skipBlanks() {
        while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
    }

    std::string_view text_;
    std::span<const int> refs_;
    std::size_t pos_ = 0;
    std::size_t nextRef_ = 0;
    std::size_t commandStart_ = 0;
};

struct Step {
    int dx, dy;
};
std::optional<Step> directionOf(char letter) {
    switch (letter) {
    case 'U': return Step{0, -1};
    case 'D': return Step{0, 1};
    case 'L': return Step{-1, 0};
    case 'R': return Step{1, 0};
    case 'E': return Step{1, -1};
    case 'F': return Step{1, 1};
    case 'G': return Step{-1, 1};
    case 'H': return Step{-1, -1};
    default: return std::nullopt;
    }
}

// Half a pixel goes away from the start, so a figure looks the same wherever
// it is drawn.
std::int64_t nearestPixel(double v) { return std::llround(v); }

}  // namespace

std::size_t Graphics::draw(std::string_view macro, std::span<const int> refs) {
    MacroReader in(macro, refs);
    bool blind = false;      // B: move only
    bool returning = false;  // N: the pen comes back

    auto moveTo = [&](std::int64_t x, std::int64_t y) {
        if (!blind) segment(pen_.x, pen_.y, x, y, drawColour_, 0xFFFF);
        if (!returning)
            pen_ = {static_cast<int>(std::clamp(x, -kPenLimit, kPenLimit)),
                    static_cast<int>(std::clamp(y, -kPenLimit, kPenLimit))};
        blind = returning = false;
    };

    while (const auto letter = in.nextLetter()) {
        if (*letter == 'B') {
            blind = true;
        } else if (*letter == 'N') {
            returning = true;
        } else if (const auto dir = directionOf(*letter)) {
            std::int64_t n = 1;
            if (in.numberFollows() && !in.number(n)) return in.commandStart();
            if (turnAngle_ == 0) {
                // Whole pixels already: nothing to turn or round.
                moveTo(pen_.x + dir->dx * n, pen_.y + dir->dy * n);
                continue;
            }
            const double dx = static_cast<double>(dir->dx * n);
            const double dy = static_cast<double>(dir->dy * n);
            const double a = turnAngle_ * 3.14159265358979323846 / 180.0;
            const double rx = dx * std::cos(a) + dy * std::sin(a);
            const double ry = -dx * std::sin(a) + dy * std::cos(a);
            moveTo(pen_.x + nearestPixel(rx), pen_.y + nearestPixel(ry));
        } else if (*letter == 'M') {
            const bool relative = in.signFollows();
            std::int64_t x = 0;
            std::int64_t y = 0;
            if (!in.number(x) || !in.take(',') || !in.number(y)) return in.commandStart();
            if (relative)
                moveTo(pen_.x + x, pen_.y + y);
            else
                moveTo(x, y);
        } else if (*letter == 'T') {
            if (!in.take('A')) return in.commandStart();
            std::int64_t a = 0;
            if (!in.number(a)) return in.commandStart();
            turnAngle_ = static_cast<int>(((a % 360) + 360) % 360);
        } else if (*letter == 'C') {
            std::int64_t c = 0;
            if (!in.number(c)) return in.commandStart();
            drawColour_ = static_cast<int>(c);
        } else {
            return in.commandStart();
        }
    }
    return kWholeMacro;
}

}  // namespace opamp
