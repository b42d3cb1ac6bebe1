// The program's icon: an op-amp symbol drawn with the program's own drawing
// services (lines, boxes and the flood fill) on the headless screen, written
// as RGBA PNG files with a transparent background, one for each size.
//
//   opamp-icon DIR      writes DIR/48.png, DIR/128.png and DIR/256.png
#include <png.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "backends/headless/HeadlessBackend.hpp"
#include "platform/Platform.hpp"

namespace {

using opamp::Platform;

constexpr int kSizes[] = {48, 128, 256};
constexpr int kOutline = 1;  // dark blue
constexpr int kBody = 14;    // yellow
constexpr int kLeads = 8;    // dark grey
constexpr int kSigns = 1;

// The symbol in the square (0,0)-(size-1,size-1); attribute 0 stays transparent.
void drawSymbol(Platform& p, int size) {
    const auto at = [size](double f) { return static_cast<int>(std::lround(f * (size - 1))); };
    const int thick = std::max(1, size / 24);
    const int left = at(0.24);
    const int top = at(0.12);
    const int bottom = at(0.88);
    const int tipX = at(0.84);
    const int tipY = at(0.5);
    // Leads: the two inputs and the output, as bars of the line's thickness.
    for (double y : {0.32, 0.68})
        p.fillBox(at(0.04), at(y) - thick / 2, left, at(y) + (thick - 1) / 2, kLeads);
    p.fillBox(tipX, tipY - thick / 2, at(0.96), tipY + (thick - 1) / 2, kLeads);
    // The triangle filled in the outline's colour, then an inner triangle
    // (inset by the line's thickness) filled with the body colour.
    const auto triangle = [&p](int x, int yTop, int yBottom, int tip, int y, int attribute) {
        p.line(x, yTop, x, yBottom, attribute);
        p.line(x, yTop, tip, y, attribute);
        p.line(x, yBottom, tip, y, attribute);
        p.paint(x + 1, y, attribute, attribute);
    };
    triangle(left, top, bottom, tipX, tipY, kOutline);
    triangle(left + thick, top + 2 * thick, bottom - 2 * thick, tipX - 5 * thick / 2, tipY, kBody);
    // Minus at the upper (inverting) input, plus at the lower one.
    const int signLeft = left + 2 * thick;
    const int signRight = signLeft + at(0.14);
    const int mid = (signLeft + signRight) / 2;
    const int upper = at(0.32);
    const int lower = at(0.68);
    p.fillBox(signLeft, upper - thick / 2, signRight, upper + (thick - 1) / 2, kSigns);
    p.fillBox(signLeft, lower - thick / 2, signRight, lower + (thick - 1) / 2, kSigns);
    p.fillBox(mid - thick / 2, lower - (signRight - signLeft) / 2, mid + (thick - 1) / 2,
              lower + (signRight - signLeft) / 2, kSigns);
}

bool writeIcon(const std::string& path, const opamp::Screen& screen, int size) {
    std::vector<png_byte> rgba(std::size_t(size) * std::size_t(size) * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int attribute = screen.at(x, y);
            const opamp::Rgb c = screen.rgbOf(attribute);
            png_byte* pixel = &rgba[(std::size_t(y) * std::size_t(size) + std::size_t(x)) * 4];
            pixel[0] = c.r;
            pixel[1] = c.g;
            pixel[2] = c.b;
            pixel[3] = attribute == 0 ? 0 : 255;
        }
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(size);
    image.height = static_cast<png_uint_32>(size);
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: opamp-icon DIR\n", stderr);
        return 2;
    }
    for (int size : kSizes) {
        opamp::headless::HeadlessBackend backend{opamp::KeyScript{}};
        Platform platform(backend);
        drawSymbol(platform, size);
        const std::string path = std::string(argv[1]) + "/" + std::to_string(size) + ".png";
        if (!writeIcon(path, platform.screen(), size)) {
            std::fprintf(stderr, "opamp-icon: cannot write '%s'\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
