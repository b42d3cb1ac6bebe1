/*
 * Draws each screen as a bitmap in the middle of its own A4 page and lets cairo write the document
 * through a callback into a C stream. The path version wraps the stream version: it writes to an
 * OutputFile and commits only after the whole document has succeeded. Drawing reports no errors
 * itself; cairo keeps the first error in its context or surface, and the stream version asks for
 * it at the end.
 */
#include "backends/headless/Pdf.hpp"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdint>
#include <cstdio>

#include "platform/OutputFile.hpp"
#include "platform/IndexedPng.hpp"

namespace opamp::headless {
namespace {

constexpr double kPointsPerMetre = 72.0 / 0.0254;
constexpr double kA4Width = 297.0 / 1000 * kPointsPerMetre;  // landscape
constexpr double kA4Height = 210.0 / 1000 * kPointsPerMetre;
constexpr double kPictureWidth = kPrintedWidthMetres * kPointsPerMetre;
constexpr double kPointsPerPixel = kPictureWidth / kScreenWidth;

// The screen in the colours it shows now, as a cairo image.
cairo_surface_t* pictureOf(const Screen& screen) {
    // The caller owns the surface and must destroy it, even one in an error state. Such a surface
    // is returned undrawn; using it as a source puts the error into the context, where writePdf
    // finds it.
    cairo_surface_t* image =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, kScreenWidth, kScreenHeight);
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) return image;
    cairo_surface_flush(image);
    unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int y = 0; y < kScreenHeight; ++y) {
        // The stride is in bytes and may exceed the width of the pixels, so each row is found from
        // it before the cast to 32-bit pixels.
        auto* row =
            reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < kScreenWidth; ++x) {
            const Rgb c = screen.rgbOf(screen.at(x, y));
            row[x] = (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
        }
    }
    // Needed after writing to the memory directly, or cairo may go on using what it knew of the
    // image before.
    cairo_surface_mark_dirty(image);
    return image;
}

void drawPage(cairo_t* cr, const Screen& screen) {
    cairo_surface_t* image = pictureOf(screen);
    cairo_save(cr);
    // At 24 cm the picture is about 680.3 by 510.2 points, which leaves some 80.8 points at the
    // left and right and 42.5 above and below. Moving comes before scaling, so the offsets are in
    // points, not pixels.
    cairo_translate(cr, (kA4Width - kPictureWidth) / 2,
                    (kA4Height - kScreenHeight * kPointsPerPixel) / 2);
    cairo_scale(cr, kPointsPerPixel, kPointsPerPixel);
    cairo_set_source_surface(cr, image, 0, 0);
    // Nearest neighbour: the PDF image is marked not to be interpolated.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(image);
    cairo_show_page(cr);
}

}  // namespace

// The stream stays open and belongs to the caller; the pointers in `pages` must not be null.
bool writePdf(std::FILE* file, const std::vector<const Screen*>& pages, const std::string& title) {
    if (pages.empty() || file == nullptr) return false;
    const cairo_write_func_t write = [](void* closure, const unsigned char* data,
                                        unsigned int length) {
        return std::fwrite(data, 1, length, static_cast<std::FILE*>(closure)) == length
                   ? CAIRO_STATUS_SUCCESS
                   : CAIRO_STATUS_WRITE_ERROR;
    };
    cairo_surface_t* surface =
        cairo_pdf_surface_create_for_stream(write, file, kA4Width, kA4Height);
    bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    if (ok) {
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR,
                                       "opamp-snap " OPAMP_VERSION);
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, "");
        cairo_t* cr = cairo_create(surface);
        for (const Screen* page : pages) drawPage(cr, *page);
        ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
        cairo_destroy(cr);
        // Finishing writes out the rest of the document through the callback, so the surface
        // status counts only after it, and `file` must still be open here.
        cairo_surface_finish(surface);
        ok = ok && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    }
    cairo_surface_destroy(surface);
    return ok && std::ferror(file) == 0;
}

bool writePdf(const std::string& path, const std::vector<const Screen*>& pages,
              const std::string& title) {
    std::string message;
    // Tested before anything is opened, so an empty page list or a refused target leaves no trace
    // on disk.
    if (pages.empty() || checkOutputTarget(path).refused) return false;
    OutputFile out;
    if (!out.open(path, message) || !writePdf(out.stream(), pages, title)) return false;
    return out.commit(message);
}

}  // namespace opamp::headless
