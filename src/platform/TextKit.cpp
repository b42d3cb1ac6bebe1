/*
 * Reads stored bitmap fonts into glyphs, keeps them by id, and draws or measures text with them.
 * Text is converted to code page 437, passed through the platform's translation, and each
 * resulting code picks a glyph. drawText() and textWidth() share this path and the same advance
 * rule, so measured and drawn widths agree. A font has to be installed before use; otherwise
 * drawing returns the x it was given and the width is 0.
 */
#include "platform/TextKit.hpp"

#include <algorithm>
#include <array>

#include "platform/Cp437.hpp"
#include "platform/Platform.hpp"

namespace opamp {

namespace {

constexpr std::size_t kBufferMin = 1024;
constexpr std::size_t kBufferMax = 65000;
// What start-up gives back from its heap before the one retry.
constexpr std::size_t kRetryGift = 32768 + 16;

constexpr int kFontType = 3;  // proportional one-colour bitmap
constexpr std::size_t kOffsetTable = 100;

// Low byte first: the bytes 44, 1 give 300. The caller must have checked that both bytes exist.
int read16(std::span<const std::uint8_t> data, std::size_t at) {
    return data[at] | (data[at + 1] << 8);
}

}  // namespace

// Rows are padded to whole bytes. In a glyph 10 wide, pixel (9, 1) is in byte 1 * 2 + 1 = 3 under
// the mask 0x80 >> 1 = 0x40.
bool Glyph::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    const int bytesPerRow = (width + 7) / 8;
    const std::uint8_t byte = rows[static_cast<std::size_t>(y * bytesPerRow + x / 8)];
    return (byte & (0x80 >> (x % 8))) != 0;
}

// The data holds a type at byte 0, the number of codes at byte 2, and from byte 100 one 16-bit
// offset a code. Each offset counts from the start of the data and leads to width, height and
// bitmap. With 256 codes the table ends at 612. Sizes are checked before the bytes are read, and
// one glyph out of range rejects the whole font.
Font Font::parse(std::span<const std::uint8_t> data) {
    Font font;
    if (data.size() < kOffsetTable) return font;
    const int codes = read16(data, 2);
    if (read16(data, 0) != kFontType || codes < 1 || codes > 256) return font;
    if (data.size() < kOffsetTable + 2 * static_cast<std::size_t>(codes)) return font;
    font.glyphs.resize(static_cast<std::size_t>(codes));
    for (int code = 0; code < codes; ++code) {
        const auto at = static_cast<std::size_t>(
            read16(data, kOffsetTable + 2 * static_cast<std::size_t>(code)));
        if (at + 2 > data.size()) return Font{};
        Glyph& g = font.glyphs[static_cast<std::size_t>(code)];
        g.width = data[at];
        g.height = data[at + 1];
        const std::size_t bytes =
            static_cast<std::size_t>((g.width + 7) / 8) * static_cast<std::size_t>(g.height);
        if (at + 2 + bytes > data.size()) return Font{};
        g.rows.assign(data.begin() + static_cast<std::ptrdiff_t>(at + 2),
                      data.begin() + static_cast<std::ptrdiff_t>(at + 2 + bytes));
    }
    font.lastCode = codes - 1;
    return font;
}

bool TextKit::init(std::size_t bufferBytes, std::size_t available) {
    if (bufferBytes < kBufferMin || bufferBytes > kBufferMax) return false;
    auto setUp = [&](std::size_t memory) {
        if (bufferBytes > memory) return false;
        buffer_.assign(bufferBytes, 0);
        return true;
    };
    // First while the program's heap still holds its share, then once more
    // after the heap has given it back.
    const std::size_t whileHeld = available > kRetryGift ? available - kRetryGift : 0;
    // With 60000 bytes available and a buffer of 32768, the first attempt sees 60000 - 32784 =
    // 27216 and fails; the second sees all 60000 and succeeds. The comparison above keeps the
    // unsigned subtraction from wrapping when less is available.
    return setUp(whileHeld) || setUp(available);
}

// Pointers obtained from font() dangle after this, as they do when their id is installed again.
void TextKit::close() {
    buffer_.clear();
    buffer_.shrink_to_fit();
    for (auto& f : fonts_) f.reset();
}

bool TextKit::installFont(int id, std::span<const std::uint8_t> data) {
    if (id < 0 || id >= static_cast<int>(fonts_.size())) return false;
    // Parsed before the slot is touched, so malformed data leaves a font already installed under
    // this id in place.
    Font parsed = Font::parse(data);
    if (parsed.lastCode < 0) return false;
    fonts_[static_cast<std::size_t>(id)] = std::make_unique<Font>(std::move(parsed));
    return true;
}

bool TextKit::installProgramFonts() {
    bool ok = true;
    for (const int id : {fonts::boldFont, fonts::smallFont, fonts::titleFont, fonts::textFont}) {
        // The call stands left of && so that the remaining fonts are still installed after one
        // fails.
        ok = installFont(id, programFontData(id)) && ok;
    }
    return ok;
}

const Font* TextKit::font(int id) const {
    if (id < 0 || id >= static_cast<int>(fonts_.size())) return nullptr;
    return fonts_[static_cast<std::size_t>(id)].get();
}

int TextKit::drawText(int y, int x, int colour, int font, int spacing, std::string_view text) {
    platform_.statementBoundary();
    const Font* f = this->font(font);
    if (f == nullptr || text.empty()) return x;
    const std::string codes = platform_.translated(toCp437(text));
    Screen& screen = platform_.screen();
    int attribute = colour & 15;
    if (platform_.inkMayChange(attribute)) {
        // What the text stands on: the colour most pixels of its cells
        // show around its glyphs.
        std::array<int, 16> under{};
        int cx = x;
        for (const char c : codes) {
            const auto code = static_cast<unsigned char>(c);
            if (code > f->lastCode) continue;
            const Glyph& g = f->glyphs[code];
            for (int gy = 0; gy < g.height; ++gy) {
                for (int gx = 0; gx < g.width; ++gx) {
                    // Only pixels the glyph leaves clear are counted, since the set ones will be
                    // covered by the ink.
                    if (Screen::inside(cx + gx, y + gy) && !g.pixel(gx, gy))
                        ++under[static_cast<std::size_t>(screen.at(cx + gx, y + gy))];
                }
            }
            cx += g.width + spacing;
        }
        // On a tie the lowest attribute wins, as max_element returns the first maximum. A count of
        // 0 means no clear pixel lies on the screen, and the ink stays as asked.
        const auto most = std::max_element(under.begin(), under.end());
        if (*most > 0)
            attribute = platform_.legibleInk(attribute, static_cast<int>(most - under.begin()));
    }
    lastInk_ = attribute;
    platform_.observer().textDrawn(y, x, attribute, font, spacing, codes);
    for (const char c : codes) {
        // Through unsigned char, because codes from 128 up would be negative where char is signed
        // and would index before the glyphs.
        const auto code = static_cast<unsigned char>(c);
        if (code > f->lastCode) continue;  // skipped without advancing
        const Glyph& g = f->glyphs[code];
        if (!g.rows.empty()) screen.setBitmap(x, y, g.rows.data(), g.width, g.height, attribute);
        x += g.width + spacing;
    }
    return x;
}

int TextKit::textWidth(int font, int spacing, std::string_view text) const {
    const Font* f = this->font(font);
    if (f == nullptr) return 0;
    int width = 0;
    for (const char c : platform_.translated(toCp437(text))) {
        const auto code = static_cast<unsigned char>(c);
        if (code <= f->lastCode) width += f->glyphs[code].width + spacing;
    }
    return width;
}

}  // namespace opamp
