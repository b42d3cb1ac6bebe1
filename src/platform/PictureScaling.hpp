// What the 640 x 480 picture looks like in the rectangle it is shown in. The
// picture is enlarged with whole pixels to a whole multiple (the smallest
// that covers the rectangle), and that is sampled smoothly: at the centre of
// each output pixel, between the two nearest enlarged pixels across and the
// two down, weighted by the distance in 256ths, as graphics hardware filters
// a texture. Where the rectangle is a whole multiple itself, each output
// pixel is one picture pixel. The arithmetic works row by row, so a frame
// computes only the output rows that show changed picture rows. The desktop
// window and the browser page both show the picture through it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace opamp {

class PictureScaling {
public:
    // Where an output row or column takes its colour from: picture row or
    // column `from`, blended with `to` at `weight` 256ths.
    struct Tap {
        std::uint16_t from = 0, to = 0, weight = 0;
        bool operator==(const Tap&) const = default;
    };
    // An output of `width` x `height` pixels (each at least 1) showing the
    // picture enlarged `wholeScale` times first (the enlarged picture covers
    // the output: wholeScale * 640 >= width, wholeScale * 480 >= height).
    PictureScaling(int width, int height, int wholeScale);
    PictureScaling() = default;

    [[nodiscard]] int width() const { return static_cast<int>(columns_.size()); }
    [[nodiscard]] int height() const { return static_cast<int>(rows_.size()); }
    [[nodiscard]] const Tap& row(int y) const { return rows_[static_cast<std::size_t>(y)]; }
    [[nodiscard]] const Tap& column(int x) const { return columns_[static_cast<std::size_t>(x)]; }

    // Rows or columns first..last, none when last < first.
    struct Span {
        int first, last;
        bool operator==(const Span&) const = default;
    };
    // The output rows (columns) that show something of picture rows
    // (columns) `picture`.
    [[nodiscard]] Span rowsShowing(Span picture) const;
    [[nodiscard]] Span columnsShowing(Span picture) const;

    // The output pixels in `rows` x `columns` of the picture (640 x 480
    // pixels, each 0xRRGGBB), as 0xFFRRGGBB: the first at `out`, each next
    // row `pitch` pixels further on.
    void scale(std::span<const std::uint32_t> picture, Span rows, Span columns, std::uint32_t* out,
               std::ptrdiff_t pitch) const;
    // Whole output rows.
    void scaleRows(std::span<const std::uint32_t> picture, int first, int last, std::uint32_t* out,
                   std::ptrdiff_t pitch) const {
        scale(picture, {first, last}, {0, width() - 1}, out, pitch);
    }

private:
    std::vector<Tap> columns_, rows_;
};

}  // namespace opamp
