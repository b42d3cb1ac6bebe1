/*
 * Reads an indexed picture of exactly the screen's size back into memory. readIndexed does all the
 * work, and the two public functions each hand out one half of its result, so asking for both
 * decodes the file twice. Any failure, from a missing file to damage found at the end of the data,
 * gives nothing rather than a partial picture.
 */
#include "backends/headless/Png.hpp"

#include <png.h>

#include <array>
#include <csetjmp>
#include <cstdio>

namespace opamp::headless {
namespace {

// libpng reports errors by longjmp: only plain C objects live across the
// setjmp in these functions, every buffer is made before it.

void quietWarning(png_structp, png_const_charp) {}

// Errors end the libpng call without a word: the caller says what failed.
[[noreturn]] void quietError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// Each pixel is an index into the palette; the pixel at (x, y) is element y * 640 + x, so (3, 2)
// is element 1283.
struct Indexed {
    std::vector<std::uint8_t> pixels;
    std::vector<Rgb> palette;
};

std::optional<Indexed> readIndexed(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return std::nullopt;
    std::array<png_byte, 8> signature{};
    if (std::fread(signature.data(), 1, signature.size(), file) != signature.size() ||
        png_sig_cmp(signature.data(), 0, signature.size()) != 0) {
        std::fclose(file);
        return std::nullopt;
    }
    Indexed result;
    result.pixels.resize(std::size_t{kScreenWidth} * kScreenHeight);
    std::array<png_bytep, kScreenHeight> rows{};
    // The rows point into result.pixels, which must not be resized until libpng has finished with
    // them.
    for (int y = 0; y < kScreenHeight; ++y) rows[y] = &result.pixels[std::size_t(y) * kScreenWidth];
    std::array<png_color, 256> palette{};
    // These two change after setjmp and are read after a possible longjmp; without volatile their
    // values would then be indeterminate.
    volatile int paletteSize = 0;
    volatile bool ok = false;

    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, quietError, quietWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (png != nullptr && info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        // The eight signature bytes are already read from the file, so libpng must be told not to
        // expect them again.
        png_set_sig_bytes(png, static_cast<int>(signature.size()));
        png_read_info(png, info);
        png_colorp plte = nullptr;
        int count = 0;
        // These tests must come before png_read_image: the buffer holds one byte per pixel at
        // exactly this size, and a larger picture or deeper pixels would run past it.
        if (png_get_image_width(png, info) == kScreenWidth &&
            png_get_image_height(png, info) == kScreenHeight &&
            png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE &&
            png_get_bit_depth(png, info) == 8 &&
            png_get_interlace_type(png, info) == PNG_INTERLACE_NONE &&
            png_get_PLTE(png, info, &plte, &count) != 0 && count > 0 && count <= 256) {
            // `plte` points to memory of libpng that goes away with the read structure, so the
            // colours are copied out.
            for (int i = 0; i < count; ++i) palette[i] = plte[i];
            paletteSize = count;
            png_read_image(png, rows.data());
            png_read_end(png, nullptr);
            // Set last, so that an error anywhere before, even in png_read_end, leaves it false.
            ok = true;
        }
    }
    png_destroy_read_struct(png != nullptr ? &png : nullptr, info != nullptr ? &info : nullptr,
                            nullptr);
    std::fclose(file);
    if (!ok) return std::nullopt;
    // Only the entries the file has are handed on: a palette of 16 colours gives 16, not 256.
    for (int i = 0; i < paletteSize; ++i)
        result.palette.push_back({palette[i].red, palette[i].green, palette[i].blue});
    return result;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> readPngAttributes(const std::string& path) {
    auto image = readIndexed(path);
    if (!image) return std::nullopt;
    return std::move(image->pixels);
}

std::optional<std::vector<Rgb>> readPngPalette(const std::string& path) {
    auto image = readIndexed(path);
    if (!image) return std::nullopt;
    return std::move(image->palette);
}

}  // namespace opamp::headless
