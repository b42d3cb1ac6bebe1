// Drawing on the screen: lines with patterns, boxes, circles, points, flood
// fill and the draw macro language. Everything is clipped at the screen
// edges; attributes count by their low 4 bits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "platform/Screen.hpp"

namespace opamp {

struct Pen {
    int x = 0;
    int y = 0;
};

// One point of a run of points drawn in one call.
struct Dot {
    int x = 0;
    int y = 0;
};

class Graphics {
public:
    explicit Graphics(Screen& screen) : screen_(screen) {}

    // Current foreground: the colour of every operation given none. Setting
    // it also makes it the draw colour of the macro language.
    void setForeground(int attribute);
    [[nodiscard]] int foreground() const { return foreground_; }
    [[nodiscard]] int drawColour() const { return drawColour_; }

    // Whole screen to attribute 0. The pen goes to the centre (320, 240).
    void clear();

    // The pattern's most significant bit is the first point's pixel; the
    // pattern repeats every 16 pixels along the line. 0xFFFF is solid.
    void line(int x1, int y1, int x2, int y2);
    void line(int x1, int y1, int x2, int y2, int attribute, std::uint16_t pattern = 0xFFFF);
    // Corners inclusive, in any order.
    void box(int x1, int y1, int x2, int y2);
    void box(int x1, int y1, int x2, int y2, int attribute);
    void fillBox(int x1, int y1, int x2, int y2);
    void fillBox(int x1, int y1, int x2, int y2, int attribute);
    // Full circle; radius 0 plots one dot. The pen stays at the centre.
    void circle(int x, int y, int radius);
    void circle(int x, int y, int radius, int attribute);
    void point(int x, int y, int attribute) {
        plot(x, y, attribute);
        pen_ = {x, y};
    }
    // Fills outward from the seed over every pixel that is not of the border
    // colour (other colours are painted over). A seed on the border colour
    // or outside the screen fills nothing.
    void paint(int x, int y, int fillAttribute, int borderAttribute);

    // The draw macro language: U D L R E F G H n, prefixes B and N, BM x,y,
    // TA n, and "C=" / "R=" each taking the next value of `refs` in order
    // (an optional ';' may follow the '='). Starts at the pen position.
    // Text that does not parse ends the drawing where it stands; the result
    // is the position in `macro` of the command that did not parse, or
    // kWholeMacro when all of it was drawn.
    static constexpr std::size_t kWholeMacro = std::string_view::npos;
    std::size_t draw(std::string_view macro, std::span<const int> refs = {});
    std::size_t draw(std::string_view macro, std::initializer_list<int> refs) {
        return draw(macro, std::span<const int>(refs.begin(), refs.size()));
    }

    [[nodiscard]] Pen pen() const { return pen_; }
    void setPen(Pen p) { pen_ = p; }

    Screen& screen() { return screen_; }
    [[nodiscard]] const Screen& screen() const { return screen_; }

private:
    void plot(int x, int y, int attribute) { screen_.set(x, y, attribute); }
    // The one line routine behind line(), boxes' callers and the macro
    // language; wide coordinates so that far-off points cannot overflow.
    void segment(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, int attribute,
                 std::uint16_t pattern);
    void horizontalRun(int y, int xFrom, int xTo, int attribute);
    void verticalRun(int x, int yFrom, int yTo, int attribute);

    Screen& screen_;
    int foreground_ = 15;
    int drawColour_ = 15;
    int turnAngle_ = 0;  // TA, degrees counter-clockwise on the screen
    Pen pen_{};
};

}  // namespace opamp
