// fontc: turns the readable glyph sources in fonts/*.txt into the stored font
// format and writes them as byte arrays of one C++ source file, with the
// lookup programFontData(id).
//
//   fontc OUT.cpp FONT.txt...
//
// A glyph source:
//   ; a comment line
//   font <id> <name> height <cell height> codes <number of codes>
//   code <n> width <w> [full]      ; a comment may follow
//   <rows of '#' (ink) and '.' (blank), exactly w characters each>
// Rows below the last one given are blank. The last column of a glyph is its
// blank column and carries no ink, unless the glyph is marked "full" (the key
// cap and the arrows that sit inside it). Codes not listed are stored empty
// (width 0).
//
// The stored format: a header of 16-bit little-endian fields (font type 3 =
// proportional one-colour bitmap, number of codes, cell height, widest
// glyph), at byte 100 a table of one 16-bit offset per code counted from the
// start of the header, and at each offset one byte width, one byte height
// and height rows of ceil(width / 8) bytes, most significant bit leftmost.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct SourceGlyph {
    int width = 0;
    std::vector<std::string> rows;
};

struct SourceFont {
    int id = 0;
    std::string name;
    int height = 0;
    int codes = 0;
    std::map<int, SourceGlyph> glyphs;
};

struct Failure {
    std::string message;
};

[[noreturn]] void fail(const std::string& file, int line, const std::string& what) {
    std::ostringstream out;
    out << file << ":" << line << ": " << what;
    throw Failure{out.str()};
}

bool isRow(const std::string& s) {
    return !s.empty() && s.find_first_not_of("#.") == std::string::npos;
}

std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

SourceFont readSource(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw Failure{file + ": cannot be read"};
    SourceFont font;
    SourceGlyph* glyph = nullptr;
    int glyphCode = -1;
    bool full = false;
    int glyphLine = 0;
    auto finishGlyph = [&] {
        if (glyph == nullptr) return;
        if (static_cast<int>(glyph->rows.size()) > font.height) {
            fail(file, glyphLine,
                 "code " + std::to_string(glyphCode) + ": " + std::to_string(glyph->rows.size()) +
                     " rows, more than the cell height " + std::to_string(font.height));
        }
        glyph = nullptr;
    };
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        const std::string line = trimmed(raw);
        if (line.empty() || line[0] == ';') continue;
        if (isRow(line)) {
            if (glyph == nullptr) fail(file, lineNo, "glyph row outside a glyph");
            if (static_cast<int>(line.size()) != glyph->width) {
                fail(file, lineNo,
                     "code " + std::to_string(glyphCode) + ": row of " +
                         std::to_string(line.size()) + " pixels, the width is " +
                         std::to_string(glyph->width));
            }
            if (!full && line.back() == '#') {
                fail(file, lineNo,
                     "code " + std::to_string(glyphCode) +
                         ": ink in the last column, which is the blank column");
            }
            glyph->rows.push_back(line);
            continue;
        }
        std::istringstream words(line.substr(0, line.find(';')));
        std::string word;
        words >> word;
        if (word == "font") {
            std::string h, c;
            if (!(words >> font.id >> font.name >> h >> font.height >> c >> font.codes) ||
                h != "height" || c != "codes") {
                fail(file, lineNo, "expected: font <id> <name> height <h> codes <n>");
            }
            if (font.id < 0 || font.id > 255 || font.height < 1 || font.height > 255 ||
                font.codes < 1 || font.codes > 256) {
                fail(file, lineNo, "font id, height or number of codes out of range");
            }
        } else if (word == "code") {
            finishGlyph();
            if (font.codes == 0) fail(file, lineNo, "code before the font line");
            std::string w, flag;
            int width = 0;
            if (!(words >> glyphCode >> w >> width) || w != "width") {
                fail(file, lineNo, "expected: code <n> width <w> [full]");
            }
            full = false;
            if (words >> flag) {
                if (flag != "full") fail(file, lineNo, "unknown flag '" + flag + "'");
                full = true;
            }
            if (glyphCode < 0 || glyphCode >= font.codes) {
                fail(file, lineNo,
                     "code " + std::to_string(glyphCode) + " outside the font's codes");
            }
            if (width < 0 || width > 255) fail(file, lineNo, "width out of range");
            if (font.glyphs.count(glyphCode) != 0) {
                fail(file, lineNo, "code " + std::to_string(glyphCode) + " given twice");
            }
            glyph = &font.glyphs[glyphCode];
            glyph->width = width;
            glyphLine = lineNo;
        } else {
            fail(file, lineNo, "not understood: '" + line + "'");
        }
    }
    finishGlyph();
    if (font.codes == 0) throw Failure{file + ": no font line"};
    return font;
}

void put16(std::vector<std::uint8_t>& out, std::size_t at, int value) {
    out[at] = static_cast<std::uint8_t>(value & 0xFF);
    out[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

std::vector<std::uint8_t> encode(const SourceFont& font) {
    constexpr std::size_t kTable = 100;
    std::vector<std::uint8_t> out(kTable + 2 * static_cast<std::size_t>(font.codes), 0);
    int widest = 0;
    for (const auto& [code, g] : font.glyphs) widest = std::max(widest, g.width);
    put16(out, 0, 3);  // proportional one-colour bitmap
    put16(out, 2, font.codes);
    put16(out, 4, font.height);
    put16(out, 6, widest);
    for (int code = 0; code < font.codes; ++code) {
        if (out.size() > 0xFFFF) throw Failure{font.name + ": more than 64 KiB of glyph data"};
        put16(out, kTable + 2 * static_cast<std::size_t>(code), static_cast<int>(out.size()));
        const auto it = font.glyphs.find(code);
        if (it == font.glyphs.end()) {
            out.push_back(0);
            out.push_back(0);
            continue;
        }
        const SourceGlyph& g = it->second;
        // Blank rows at the bottom are not stored.
        std::size_t height = g.rows.size();
        while (height > 0 && g.rows[height - 1].find('#') == std::string::npos) --height;
        out.push_back(static_cast<std::uint8_t>(g.width));
        out.push_back(static_cast<std::uint8_t>(height));
        const int bytesPerRow = (g.width + 7) / 8;
        for (std::size_t r = 0; r < height; ++r) {
            for (int b = 0; b < bytesPerRow; ++b) {
                int byte = 0;
                for (int bit = 0; bit < 8; ++bit) {
                    const int x = b * 8 + bit;
                    if (x < g.width && g.rows[r][static_cast<std::size_t>(x)] == '#')
                        byte |= 0x80 >> bit;
                }
                out.push_back(static_cast<std::uint8_t>(byte));
            }
        }
    }
    return out;
}

void writeCpp(const std::string& path, const std::vector<SourceFont>& fonts) {
    std::ostringstream out;
    out << "// Generated by tools/fontc from fonts/*.txt. Do not edit.\n"
           "#include \"platform/TextKit.hpp\"\n\nnamespace opamp {\nnamespace {\n";
    for (const SourceFont& font : fonts) {
        const std::vector<std::uint8_t> bytes = encode(font);
        out << "const std::uint8_t k_" << font.name << "[" << bytes.size() << "] = {";
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            out << (i % 16 == 0 ? "\n    " : " ") << static_cast<int>(bytes[i]) << ",";
        }
        out << "\n};\n";
    }
    out << "}  // namespace\n\nstd::span<const std::uint8_t> programFontData(int id) {\n"
           "    switch (id) {\n";
    for (const SourceFont& font : fonts) {
        out << "    case " << font.id << ": return k_" << font.name << ";\n";
    }
    out << "    default: return {};\n    }\n}\n\n}  // namespace opamp\n";
    // Written only when changed, so that an unchanged font costs no rebuild.
    std::ifstream old(path, std::ios::binary);
    std::ostringstream oldText;
    oldText << old.rdbuf();
    if (old && oldText.str() == out.str()) return;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << out.str();
    if (!file) throw Failure{path + ": cannot be written"};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: fontc OUT.cpp FONT.txt...\n";
        return 2;
    }
    try {
        std::vector<SourceFont> fonts;
        for (int i = 2; i < argc; ++i) fonts.push_back(readSource(argv[i]));
        writeCpp(argv[1], fonts);
    } catch (const Failure& f) {
        std::cerr << "fontc: " << f.message << "\n";
        return 1;
    }
    return 0;
}
