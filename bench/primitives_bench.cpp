// The baseline (every pixel of the screen written once) and the drawing
// primitives one by one, on a bare screen.
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <string>

#include "BaselineReporter.hpp"
#include "BenchBackends.hpp"
#include "platform/Graphics.hpp"
#include "platform/Platform.hpp"
#include "platform/TextKit.hpp"

namespace opamp::bench {
namespace {

void screenMemset(benchmark::State& state) {
    static std::array<std::uint8_t, kScreenWidth * kScreenHeight> pixels{};
    int value = 0;
    for (auto _ : state) {
        std::memset(pixels.data(), ++value & 15, pixels.size());
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(screenMemset)->Name(kBaselineName);

// A primitive drawn again and again; `draw` gets the iteration's colour
// (1-15, changing every time, so that every call changes pixels).
template <typename Draw>
void onScreen(benchmark::State& state, Draw draw) {
    Screen screen;
    Graphics g(screen);
    int colour = 0;
    for (auto _ : state) {
        colour = colour % 15 + 1;
        draw(g, colour);
        benchmark::DoNotOptimize(screen.pixels().data());
    }
}

void registerPrimitives() {
    struct Case {
        const char* name;
        void (*draw)(Graphics&, int);
    };
    static const Case cases[] = {
        {"primitive/row_fill_640", [](Graphics& g, int c) { g.fillBox(0, 240, 639, 240, c); }},
        {"primitive/box_fill_screen", [](Graphics& g, int c) { g.fillBox(0, 0, 639, 479, c); }},
        {"primitive/box_fill_200x100",
         [](Graphics& g, int c) { g.fillBox(100, 100, 299, 199, c); }},
        {"primitive/box_outline_400x300", [](Graphics& g, int c) { g.box(100, 100, 499, 399, c); }},
        {"primitive/line_horizontal_640", [](Graphics& g, int c) { g.line(0, 240, 639, 240, c); }},
        {"primitive/line_vertical_480", [](Graphics& g, int c) { g.line(320, 0, 320, 479, c); }},
        {"primitive/line_diagonal_640x480", [](Graphics& g, int c) { g.line(0, 0, 639, 479, c); }},
        {"primitive/line_steep_100x480", [](Graphics& g, int c) { g.line(300, 479, 200, 0, c); }},
        {"primitive/line_dotted_horizontal_640",
         [](Graphics& g, int c) { g.line(0, 240, 639, 240, c, 0xAAAA); }},
        {"primitive/line_dashdot_diagonal_640x480",
         [](Graphics& g, int c) { g.line(0, 0, 639, 479, c, 0xFAFA); }},
        {"primitive/line_clipped_huge",
         [](Graphics& g, int c) { g.line(-1000000, -700000, 1000000, 800000, c); }},
        {"primitive/circle_r100", [](Graphics& g, int c) { g.circle(320, 240, 100, c); }},
        {"primitive/draw_macro_figure",
         [](Graphics& g, int c) {
             g.setForeground(c);
             g.draw("BM100,100 R60 D40 L60 U40 E20 F20 G20 H20 NR30 ND30 BM+5,5 M200,180");
         }},
        {"primitive/draw_macro_turned",
         [](Graphics& g, int c) {
             g.setForeground(c);
             g.draw("BM320,240 TA30 R80 D40 L80 U40 TA0");
         }},
        // The whole screen, every pixel changed (no border on it).
        {"primitive/flood_fill_screen",
         [](Graphics& g, int c) { g.paint(320, 240, 1 + c % 2, 8); }},
        // A small closed area, the inside of a key cap.
        {"primitive/flood_fill_small_9x9",
         [](Graphics& g, int c) {
             g.box(10, 10, 20, 20, 8);
             g.paint(15, 15, 1 + c % 2, 8);
         }},
    };
    for (const Case& c : cases) {
        benchmark::RegisterBenchmark(c.name,
                                     [draw = c.draw](benchmark::State& s) { onScreen(s, draw); });
    }
}

const bool registered = (registerPrimitives(), true);

// Paper over paper: the whole screen filled with the colour it shows already,
// as pages fill their plots before drawing them anew.
void floodFillUnchanged(benchmark::State& state) {
    Screen screen;
    Graphics g(screen);
    g.fillBox(0, 0, 639, 479, 15);
    for (auto _ : state) {
        g.paint(320, 240, 15, 8);
        benchmark::DoNotOptimize(screen.pixels().data());
    }
}
BENCHMARK(floodFillUnchanged)->Name("primitive/flood_fill_screen_unchanged");

// A fill around obstacles: a grid of circles and crossing lines, each row
// split into many spans.
void floodFillObstacles(benchmark::State& state) {
    Screen screen;
    Graphics g(screen);
    for (int x = 20; x < kScreenWidth; x += 40)
        for (int y = 20; y < kScreenHeight; y += 40) g.circle(x, y, 12, 8);
    for (int x = 0; x < kScreenWidth; x += 7) g.line(x, 0, x + 100, 479, 8, 0xFAFA);
    Pen seed{0, 0};
    while (screen.at(seed.x, seed.y) == 8) ++seed.x;
    int colour = 0;
    for (auto _ : state) {
        colour = colour == 1 ? 2 : 1;
        g.paint(seed.x, seed.y, colour, 8);
        benchmark::DoNotOptimize(screen.pixels().data());
    }
}
BENCHMARK(floodFillObstacles)->Name("primitive/flood_fill_obstacles");

// Text: a sentence of 40 characters in each font, and a line of the text cursor.
void text(benchmark::State& state, int font) {
    QuietBackend backend;
    Platform platform(backend);
    TextKit kit(platform);
    kit.init();
    kit.installProgramFonts();
    const std::string sentence = "Die Ausgangsspannung kippt bei Ue = 2,5V";
    int colour = 0;
    for (auto _ : state) {
        colour = colour % 15 + 1;
        kit.drawText(200, 20, colour, font, 1, sentence);
        benchmark::DoNotOptimize(platform.screen().pixels().data());
    }
}
BENCHMARK_CAPTURE(text, bold, fonts::boldFont)->Name("primitive/text_bold_40_chars");
BENCHMARK_CAPTURE(text, small, fonts::smallFont)->Name("primitive/text_small_40_chars");
BENCHMARK_CAPTURE(text, title, fonts::titleFont)->Name("primitive/text_title_40_chars");
BENCHMARK_CAPTURE(text, text, fonts::textFont)->Name("primitive/text_text_40_chars");

void printLine(benchmark::State& state) {
    QuietBackend backend;
    Platform platform(backend);
    const std::string line(80, 'x');
    for (auto _ : state) {
        platform.locate(10, 1);
        platform.print(line, false);
        benchmark::DoNotOptimize(platform.screen().pixels().data());
    }
}
BENCHMARK(printLine)->Name("primitive/print_80_chars");

}  // namespace
}  // namespace opamp::bench
