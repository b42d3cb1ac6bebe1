// The graphic-text kit: proportional one-colour bitmap fonts installed under
// numeric ids, and transparent text output on the screen.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace opamp {

class Platform;

// Font ids.
namespace fonts {
inline constexpr int boldFont = 31;
inline constexpr int smallFont = 32;
inline constexpr int titleFont = 34;
inline constexpr int textFont = 35;
}  // namespace fonts

struct Glyph {
    int width = 0;                   // advance, the blank column at the right included
    int height = 0;                  // rows stored, from the top of the cell
    std::vector<std::uint8_t> rows;  // height rows of ceil(width / 8) bytes, MSB leftmost
    [[nodiscard]] bool pixel(int x, int y) const;
};

// One font in memory, read from the stored font format.
struct Font {
    int lastCode = -1;
    std::vector<Glyph> glyphs;  // index = code
    // Parses the stored format; an empty optional-like result (lastCode -1) when malformed.
    static Font parse(std::span<const std::uint8_t> data);
};

class TextKit {
public:
    explicit TextKit(Platform& platform) : platform_(platform) {}

    // Sets up the graphics buffer (bufferBytes, 1024 to 65000). `available`
    // is the free memory, the program's heap included: the first attempt
    // leaves the heap's 32768 + 16 bytes alone, the one retry has them given
    // back. False when the buffer cannot be set up, also after the retry.
    bool init(std::size_t bufferBytes = 32768, std::size_t available = SIZE_MAX);
    void close();

    // Announce an id and hand over font data in the stored format; false when the data is malformed.
    bool installFont(int id, std::span<const std::uint8_t> data);
    // The four program fonts under 31, 32, 34, 35, in this order.
    bool installProgramFonts();

    // drawText(y, x, colour, font, spacing, text). Text in UTF-8; bytes that
    // are not UTF-8 count as code page 437 codes (toCp437). The text is the
    // German one; the English edition draws its translation (Platform::
    // translated) in its place. Only set pixels are written. A code above the
    // font's last code is skipped without advancing; an id not installed draws
    // nothing. Every call with a non-empty text in an installed font is
    // recorded for the trace (PlatformObserver::textDrawn), even when no pixel lands
    // on the screen. A statement boundary. Returns the x after the last
    // character (spacing included).
    // A text whose ink hardly stands out from what it stands on takes a
    // legible one instead (Platform::legibleInk).
    int drawText(int y, int x, int colour, int font, int spacing, std::string_view text);
    // The attribute the last text was drawn in: a fill bounded by a frame
    // drawn as a glyph (a key cap) stops at the frame as it shows.
    [[nodiscard]] int lastInk() const { return lastInk_; }

    // The width the text advances, spacing included, in the edition's language.
    [[nodiscard]] int textWidth(int font, int spacing, std::string_view text) const;
    [[nodiscard]] const Font* font(int id) const;

private:
    Platform& platform_;
    std::vector<std::uint8_t> buffer_;
    int lastInk_ = 0;
    std::array<std::unique_ptr<Font>, 256> fonts_{};
};

// The program's four fonts in the stored format (generated at build time from
// the glyph sources in fonts/).
std::span<const std::uint8_t> programFontData(int id);

}  // namespace opamp
