// The program's four fonts: the widths the pages place text by, glyphs kept
// inside their cells, the control glyphs of the key bars, coverage of the
// code page, legibility of the letters that are easy to confuse, the glyph
// source converter's refusals, and a golden sample sheet per font.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "backends/headless/Png.hpp"
#include "platform/Cp437.hpp"
#include "platform/Platform.hpp"
#include "page_test_support.hpp"
#include "platform/TextKit.hpp"
#include "temp_files.hpp"

namespace opamp {
namespace {

// A backend with no window, keys or sound: its calls do nothing and its clock stays at 0. The
// tests read the drawn pixels straight from the Platform's screen, so drawing is all they need.
// Code that waits for a key or for time to pass cannot be exercised with it.
class QuietBackend : public Backend {
public:
    void attach(const Screen&) override {}
    double now() override { return 0; }
    void pump(KeySink&) override {}
    void idle(double, const IdleState&, KeySink&) override {}
    void tone(int, int) override {}
    void drainTones() override {}
};

struct FontInfo {
    int id;
    // Appears in failure messages and forms the golden's name, as in "font_bold", so renaming a
    // font here also changes which golden is looked up.
    const char* name;
    // Upper limit for a glyph's height. The sample sheets place their rows this many pixels plus 4
    // apart.
    int cellHeight;
    // The last code is included: loops over a font run up to and including it.
    int lastCode;
};
constexpr FontInfo kFonts[] = {{fonts::boldFont, "bold", 12, 255},
                               {fonts::smallFont, "small", 8, 255},
                               {fonts::titleFont, "title", 16, 225},
                               {fonts::textFont, "text", 12, 225}};

// The widths of codes 32-126, six rows of 16 (the last of 15), and the further codes.
struct WidthTable {
    int id;
    // Widths separated by blanks, counted on across the rows from code 32. In boldFont the second
    // number of the third row belongs to 32 + 32 + 1 = 65, so "A" is 9 wide.
    const char* rows[6];
    // Code to width for codes outside 32-126. A key inside that range would be overwritten by the
    // value from the rows.
    std::map<int, int> further;
};
// clang-format off
const WidthTable kWidths[] = {
    {fonts::boldFont,
     {"4 3 6 8 7 9 7 3 4 4 5 7 4 5 3 6", "7 5 7 7 7 7 7 7 7 7 4 4 6 7 6 7",
      "12 9 7 8 8 7 7 8 8 3 6 8 7 9 8 8", "8 8 8 7 7 8 9 9 9 9 9 4 6 4 6 7",
      "3 7 7 7 7 7 4 7 7 3 3 7 3 9 7 7", "7 7 4 6 4 7 7 9 6 6 6 5 3 5 8"},
     {{7, 5}, {13, 8}, {18, 11}, {21, 7}, {22, 7}, {23, 7}, {24, 7}, {129, 7}, {132, 7},
      {142, 9}, {154, 8}, {168, 7}, {174, 7}, {175, 7}, {196, 8}, {217, 8}, {225, 7}}},
    {fonts::smallFont,
     {"4 2 4 6 6 6 6 3 4 4 6 6 3 6 3 6", "6 4 6 6 6 6 6 6 6 6 2 3 5 6 5 6",
      "6 6 6 6 6 6 6 6 6 2 5 6 6 6 6 6", "6 6 6 6 6 6 6 6 6 6 6 5 6 5 6 6",
      "3 6 6 6 6 6 4 6 6 2 4 5 2 6 6 6", "6 6 5 6 3 6 6 6 6 6 6 4 3 4 6"},
     {{24, 6}, {26, 6}, {129, 6}, {132, 5}, {148, 6}, {227, 6}, {230, 6}, {234, 6}, {241, 6},
      {248, 6}, {249, 6}, {251, 6}}},
    {fonts::titleFont,
     {"8 3 7 9 7 12 8 3 4 4 7 9 4 5 3 5", "7 5 7 7 7 7 7 7 7 7 3 4 7 8 7 7",
      "13 9 9 8 9 8 8 9 9 3 7 9 8 11 9 9", "9 9 9 8 9 9 9 15 10 11 10 4 7 4 8 9",
      "3 7 7 7 7 7 5 7 7 3 4 7 3 11 7 7", "7 7 5 7 5 7 9 11 9 9 7 5 3 5 2"},
     {{129, 7}, {132, 7}, {154, 9}}},
    {fonts::textFont,
     {"3 2 4 6 6 8 6 2 3 3 4 6 3 5 2 5", "6 4 6 6 6 6 6 6 6 6 2 3 5 7 5 6",
      "11 8 6 7 7 6 6 7 7 2 5 7 6 8 6 7", "7 7 7 6 6 7 8 12 8 8 8 3 5 3 6 7",
      "2 6 6 6 6 6 3 6 6 2 2 6 2 8 6 6", "6 6 3 5 3 6 6 8 5 5 5 4 2 4 8"},
     {{129, 6}, {132, 6}, {142, 8}, {148, 6}, {153, 7}, {154, 7}, {225, 6}}},
};
// clang-format on

// The control glyphs of boldFont fill their whole width; every other glyph
// keeps its last column blank.
const std::set<int> kFullGlyphs{7, 18, 21, 22, 23, 24};

// drawText is handed UTF-8, so a single code page byte has to be converted before it can be drawn.
std::string codeText(int code) { return cp437ToUtf8(std::string(1, static_cast<char>(code))); }

// The members are built in the order they are declared and refer to each other, so backend must
// stay before p and p before kit. GoogleTest makes a new fixture for each test, so no drawing
// carries over from one test to the next.
struct FontsTest : ::testing::Test {
    QuietBackend backend;
    Platform p{backend};
    TextKit kit{p};

    // A fatal failure here keeps the test body from running, so the bodies may use the fonts
    // without asking again whether the installation worked.
    void SetUp() override { ASSERT_TRUE(kit.installProgramFonts()); }

    // The font pointer is used unchecked, so the id must be that of an installed font.
    const Glyph& glyph(int font, int code) { return kit.font(font)->glyphs.at(code); }

    struct Box {
        // The start values lie outside any glyph tested here, left and top too high, right and
        // bottom too low, so the first ink pixel replaces all four.
        int left = 99, top = 99, right = -1, bottom = -1;
        // right leaves -1 as soon as one pixel is found. Ask this before using the sizes: width()
        // of an empty box gives -1 - 99 + 1 = -99.
        [[nodiscard]] bool empty() const { return right < 0; }
        [[nodiscard]] int width() const { return right - left + 1; }
        [[nodiscard]] int height() const { return bottom - top + 1; }
    };
    // The box is in the glyph's own coordinates, with y growing downwards and both ends included.
    // Blank rows above the ink show up as top > 0, which is why callers add top when they look for
    // a glyph on the screen.
    Box inkBox(int font, int code) {
        const Glyph& g = glyph(font, code);
        Box b;
        for (int y = 0; y < g.height; ++y) {
            for (int x = 0; x < g.width; ++x) {
                if (g.pixel(x, y)) {
                    b.left = std::min(b.left, x);
                    b.right = std::max(b.right, x);
                    b.top = std::min(b.top, y);
                    b.bottom = std::max(b.bottom, y);
                }
            }
        }
        return b;
    }
    // The glyph as text rows, "#" for ink. Two glyphs with the same ink but different widths or
    // heights still compare as different.
    std::vector<std::string> bitmap(int font, int code) {
        const Glyph& g = glyph(font, code);
        std::vector<std::string> rows;
        for (int y = 0; y < g.height; ++y) {
            std::string row;
            for (int x = 0; x < g.width; ++x) row += g.pixel(x, y) ? '#' : '.';
            rows.push_back(row);
        }
        return rows;
    }
};

TEST_F(FontsTest, EveryTableWidthIsWhatDrawTextAdvances) {
    for (const WidthTable& t : kWidths) {
        // A copy, because the rows are merged into it below and the table itself is const.
        std::map<int, int> expected = t.further;
        int code = 32;
        for (const char* row : t.rows) {
            std::istringstream in(row);
            for (int w = 0; in >> w;) expected[code++] = w;
        }
        // Five rows of 16 and one of 15 make 95 widths, 32 + 95 = 127. A number missing from a row
        // would shift all the codes after it, so the test stops here instead of comparing wrong
        // pairs.
        ASSERT_EQ(code, 127) << t.id;
        for (const auto& [c, width] : expected) {
            // drawText takes y before x and returns the x where the next glyph would start. For
            // the bold "A" that is 200 + 9 = 209.
            EXPECT_EQ(kit.drawText(100, 200, 15, t.id, 0, codeText(c)), 200 + width)
                << "font " << t.id << " code " << c;
            // The spacing is added after a single glyph too, so the same "A" now returns 210.
            EXPECT_EQ(kit.drawText(100, 200, 15, t.id, 1, codeText(c)), 201 + width);
        }
    }
}

TEST_F(FontsTest, FontsHaveTheirCodeRanges) {
    for (const FontInfo& f : kFonts) {
        ASSERT_NE(kit.font(f.id), nullptr) << f.name;
        EXPECT_EQ(kit.font(f.id)->lastCode, f.lastCode) << f.name;
    }
    // The symbols above ß are not in the text fonts: skipped, no advance.
    for (const int id : {fonts::titleFont, fonts::textFont}) {
        // The returned x is still the starting 10: a skipped character adds neither its width nor
        // the spacing of 1.
        EXPECT_EQ(kit.drawText(0, 10, 1, id, 1, "Ωµ°±π"), 10) << id;
    }
}

TEST_F(FontsTest, InkStaysInsideWidthAndCell) {
    for (const FontInfo& f : kFonts) {
        for (int code = 0; code <= f.lastCode; ++code) {
            const Glyph& g = glyph(f.id, code);
            EXPECT_LE(g.height, f.cellHeight) << f.name << " code " << code;
            EXPECT_LE(g.width, 19) << f.name << " code " << code;
            const Box b = inkBox(f.id, code);
            // A blank glyph has right = -1, which would fail the comparison below if its width
            // were 0.
            if (b.empty()) continue;
            const bool full = f.id == fonts::boldFont && kFullGlyphs.count(code) != 0;
            // right counts from 0: in a glyph 7 wide, ink may reach column 5, or column 6 if the
            // glyph is one of the full ones.
            EXPECT_LT(b.right, full ? g.width : g.width - 1) << f.name << " code " << code;
        }
    }
}

TEST_F(FontsTest, BoldAndSmallHaveARealGlyphForEveryPrintableCode) {
    for (const int id : {fonts::boldFont, fonts::smallFont}) {
        // Codes 0 and 255 are left out of the check, and 32 is the space, which has no ink.
        for (int code = 1; code <= 254; ++code) {
            if (code == 32) continue;
            EXPECT_FALSE(inkBox(id, code).empty()) << "font " << id << " code " << code;
            // One column of ink and the blank last column make 2 the smallest width.
            EXPECT_GE(glyph(id, code).width, 2) << "font " << id << " code " << code;
        }
    }
    for (const int id : {fonts::titleFont, fonts::textFont}) {
        for (int code = 33; code <= 225; ++code) {
            if (code == 127) continue;
            EXPECT_FALSE(inkBox(id, code).empty()) << "font " << id << " code " << code;
        }
    }
}

TEST_F(FontsTest, ControlGlyphsOfTheKeyBars) {
    const int bold = fonts::boldFont;
    struct Expect {
        int code, width, height;
    };
    // The first entry names its type so that the element type of the list can be deduced; the rest
    // are code, width and height.
    for (const Expect e :
         {Expect{7, 5, 7}, {18, 11, 11}, {21, 7, 7}, {22, 7, 7}, {23, 7, 7}, {24, 7, 7}}) {
        const Box b = inkBox(bold, e.code);
        EXPECT_EQ(b.left, 0) << e.code;
        EXPECT_EQ(b.width(), e.width) << e.code;
        EXPECT_EQ(b.height(), e.height) << e.code;
    }
    // The key cap: a closed outline with an empty inside, so that it can be flood-filled.
    const Box cap = inkBox(bold, 18);
    for (int y = 0; y < 11; ++y) {
        for (int x = 0; x < 11; ++x) {
            // All 121 pixels are compared, so a gap in the outline fails as much as a speck inside
            // it. A gap would let a flood fill run out of the cap.
            const bool edge = x == 0 || y == 0 || x == 10 || y == 10;
            EXPECT_EQ(glyph(bold, 18).pixel(x, y + cap.top), edge) << x << "," << y;
        }
    }
    // An arrow drawn at +2,+2 sits inside the cap without touching its frame.
    for (const int arrow : {21, 22, 23, 24}) {
        // Without clearing, the ink of the previous arrow would be counted again.
        p.screen().clear();
        kit.drawText(100, 100, 4, bold, 1, "\x12");
        // The arrow is drawn second and in another colour, so wherever it touched the frame a 4
        // would turn into a 2, which the loop over the four sides detects.
        kit.drawText(102, 102, 2, bold, 1, std::string(1, static_cast<char>(arrow)));
        int arrowInk = 0;
        for (int y = 100; y < 112; ++y) {
            for (int x = 100; x < 112; ++x) arrowInk += p.screen().at(x, y) == 2;
        }
        // Guards against an arrow that leaves the frame whole merely because hardly anything was
        // drawn.
        EXPECT_GT(arrowInk, 15) << arrow;
        for (int i = 0; i < 11; ++i) {
            EXPECT_EQ(p.screen().at(100 + i, 100 + cap.top), 4);
            EXPECT_EQ(p.screen().at(100 + i, 110 + cap.top), 4);
            EXPECT_EQ(p.screen().at(100, 100 + cap.top + i), 4);
            EXPECT_EQ(p.screen().at(110, 100 + cap.top + i), 4);
        }
    }
    // Each arrow points its way: the tip in the middle of its leading edge, the far corners blank.
    const Glyph& up = glyph(bold, 21);
    const Glyph& down = glyph(bold, 22);
    const Glyph& right = glyph(bold, 23);
    const Glyph& left = glyph(bold, 24);
    // The top row of the up arrow serves for all four, so the checks below also require the other
    // arrows to sit at the same height. In a 7 by 7 arrow the middle is index 3 and the far edge
    // index 6.
    const int t = inkBox(bold, 21).top;
    EXPECT_TRUE(up.pixel(3, t) && !up.pixel(0, t) && !up.pixel(6, t));
    EXPECT_TRUE(down.pixel(3, t + 6) && !down.pixel(0, t + 6) && !down.pixel(6, t + 6));
    EXPECT_TRUE(right.pixel(6, t + 3) && !right.pixel(6, t) && !right.pixel(6, t + 6));
    EXPECT_TRUE(left.pixel(0, t + 3) && !left.pixel(0, t) && !left.pixel(0, t + 6));
    // The small triangle points left.
    const Glyph& tri = glyph(bold, 7);
    const int tt = inkBox(bold, 7).top;
    // The tip is in column 0 at the middle row of 7; the upright side in column 4 reaches both the
    // top and the bottom row.
    EXPECT_TRUE(tri.pixel(0, tt + 3) && !tri.pixel(0, tt) && tri.pixel(4, tt) &&
                tri.pixel(4, tt + 6));
    // The circled R fits its 8 columns with the blank one kept.
    EXPECT_EQ(inkBox(bold, 13).width(), 7);
    EXPECT_GE(inkBox(bold, 13).height(), 7);
}

TEST_F(FontsTest, EnterSymbolJoinsUp) {
    // Composed as the colour selection does: triangle, "─" one pixel lower... and "┘".
    const int bold = fonts::boldFont;
    kit.drawText(363, 558, 1, bold, 1, "\x07");
    kit.drawText(360, 562, 1, bold, 1, "─");
    kit.drawText(359, 568, 1, bold, 1, "┘");
    // One run of ink from the triangle's tip to the corner's upright stroke.
    const int tip = 363 + inkBox(bold, 7).top + 3;
    // Follows the row of the triangle's tip to the right until the ink stops; the limit of 580
    // ends the loop in any case.
    int x = 558;
    while (x < 580 && p.screen().at(x, tip) == 1) ++x;
    // At least 573 means that columns 558 to 572 are all ink, so the line crosses both joints and
    // reaches the fifth column of the corner glyph, which starts at 568.
    EXPECT_GE(x, 573) << "the shaft breaks at x " << x;
}

TEST_F(FontsTest, SecondLetterStartsAfterTheFirstGlyphAndTheSpacing) {
    // "Wä" in boldFont, spacing 1, at x 100: the ä lands at 100 + 9 + 1.
    Screen apart;
    kit.drawText(50, 100, 15, fonts::boldFont, 1, "Wä");
    apart = p.screen();
    p.screen().clear();
    kit.drawText(50, 100, 15, fonts::boldFont, 1, "W");
    // The "ä" is 7 wide: 110 + 7 + 1 = 118.
    EXPECT_EQ(kit.drawText(50, 110, 15, fonts::boldFont, 1, "ä"), 118);
    EXPECT_EQ(p.screen().pixels(), apart.pixels());
}

TEST_F(FontsTest, RedrawingInPaperLeavesTheAreaPlain) {
    constexpr int warningInk = 12;
    constexpr int paper = 0;
    for (const FontInfo& f : kFonts) {
        kit.drawText(200, 40, warningInk, f.id, 1, "Größe: 4,7kΩ ±15V Übung ¿");
        // The same text at the same place must cover exactly the pixels it inked before. The
        // screen is not cleared between fonts, since a font that passes leaves it blank for the
        // next.
        kit.drawText(200, 40, paper, f.id, 1, "Größe: 4,7kΩ ±15V Übung ¿");
        // Stops at the first wrong pixel, which avoids a message for each one and keeps leftovers
        // from being blamed on the next font.
        for (const auto px : p.screen().pixels()) ASSERT_EQ(px, paper) << f.name;
    }
}

TEST_F(FontsTest, OneBaselinePerFont) {
    const std::string flat = "ABDEHIKLMNPRTXZabdehikmnrxz01234567";
    for (const FontInfo& f : kFonts) {
        const int baseline = inkBox(f.id, 'H').bottom;
        const int xTop = inkBox(f.id, 'x').top;
        for (const char c : flat) {
            // A letter missing from the list is not held to the baseline, so a new flat-bottomed
            // glyph has to be added there to be checked.
            EXPECT_EQ(inkBox(f.id, c).bottom, baseline) << f.name << " '" << c << "'";
        }
        for (const char c : std::string("acemnrsuvwxz")) {
            EXPECT_EQ(inkBox(f.id, c).top, xTop) << f.name << " x-height '" << c << "'";
        }
        for (const char c : std::string("gjpqy")) {
            // y grows downwards, so a larger bottom means ink below the baseline.
            EXPECT_GT(inkBox(f.id, c).bottom, baseline) << f.name << " descender '" << c << "'";
        }
    }
}

TEST_F(FontsTest, EasilyConfusedLettersDiffer) {
    for (const FontInfo& f : kFonts) {
        // In smallFont both are one pixel column as tall as a capital; it
        // writes values and units, where no word puts them side by side.
        if (f.id != fonts::smallFont) {
            EXPECT_NE(bitmap(f.id, 'l'), bitmap(f.id, 'I')) << f.name;
        }
        EXPECT_NE(bitmap(f.id, '1'), bitmap(f.id, 'l')) << f.name;
        EXPECT_NE(bitmap(f.id, '1'), bitmap(f.id, 'I')) << f.name;
        EXPECT_NE(bitmap(f.id, '0'), bitmap(f.id, 'O')) << f.name;
        // Umlauts: the base letter with separate dots above it.
        for (const auto& [umlaut, base] :
             {std::pair{132, 'a'}, {148, 'o'}, {129, 'u'}, {142, 'A'}, {153, 'O'}, {154, 'U'}}) {
            const Box u = inkBox(f.id, umlaut);
            const Box b = inkBox(f.id, base);
            if (f.id == fonts::smallFont && umlaut > 140)
                continue;  // no capital umlauts drawn small
            // The dots must begin at least two rows above the top of the plain letter: with the
            // letter's top at 4, the umlaut's may be 2 at most.
            EXPECT_LT(u.top + 1, b.top) << f.name << " code " << umlaut;
            EXPECT_EQ(u.bottom, b.bottom) << f.name << " code " << umlaut;
        }
    }
}

// --- golden sample sheets ----------------------------------------------------

// A sheet of one font: the whole code range, German text, and what the pages
// build from the font (key caps, the Enter symbol, values with units).
void drawSampleSheet(TextKit& kit, Screen& screen, const FontInfo& f) {
    // The background is what attribute 0 looks like, so it colours the paper of the sheet without
    // drawing anything.
    screen.setBackground(63);
    const int step = f.cellHeight + 4;
    int y = 4;
    for (int first = 0; first <= f.lastCode; first += 32) {
        std::string codes;
        // The second condition cuts the last row short: with lastCode 225 it holds just 224 and
        // 225.
        for (int c = first; c < first + 32 && c <= f.lastCode; ++c) codes += codeText(c);
        kit.drawText(y, 4, 1, f.id, 1, codes);
        y += step;
    }
    for (const char* line : {"Anwendungsschaltungen mit Operationsverstärkern",
                             "Größe, Übung, Ändern: Wählen Sie ! »Menü« ¿ ÄÖÜ äöü ß",
                             "Il1| 0O 5S 8B rn m vw: Widerstände R1 = 10 k, C = 4,7 nF",
                             "<┘=Menü   F1/F2   F10   \"*  ENDE\"   (+UB) [-UB] {x} @ # $ % & ~"}) {
        // The spacing differs by font, and it is part of the picture: changing it moves the text
        // away from the golden.
        kit.drawText(y, 4, 4, f.id, f.id == fonts::boldFont ? 1 : 0, line);
        y += step;
    }
    if (f.id == fonts::boldFont) {
        int x = 4;
        for (const char* arrow : {"\x15", "\x16", "\x17", "\x18"}) {
            kit.drawText(y, x, 1, f.id, 1, "\x12");
            kit.drawText(y + 2, x + 2, 1, f.id, 1, arrow);
            // A cap is 11 wide, so a step of 15 leaves 4 blank columns between caps.
            x += 15;
        }
        // The three pieces keep the same offsets to each other as in EnterSymbolJoinsUp; move them
        // together or the shaft breaks.
        kit.drawText(y + 3, x + 4, 1, f.id, 1, "\x07");
        kit.drawText(y, x + 8, 1, f.id, 1, "─");
        kit.drawText(y - 1, x + 14, 1, f.id, 1, "┘");
        // The blank after \x0d also ends the escape; a digit directly behind it would be read as
        // part of the hex number.
        kit.drawText(y, x + 30, 2, f.id, 1, "\x0d 2026");
    }
    if (f.id == fonts::smallFont) {
        // Several of these symbols have codes above 225, which titleFont and textFont do not
        // contain and would skip.
        kit.drawText(y, 4, 2, f.id, 0, "10kΩ 4,7nF 100µF ±15V 25°C π∙√2 ↑U →t  UB=15V f=1,59kHz");
    }
}

TEST_F(FontsTest, SampleSheetsMatchTheirGoldens) {
    for (const FontInfo& f : kFonts) {
        // One screen serves all the fonts, so the previous sheet has to go first.
        p.screen().clear();
        drawSampleSheet(kit, p.screen(), f);
        page_test::expectGolden(p.screen(), std::string("font_") + f.name);
    }
}

// --- the glyph source converter ----------------------------------------------

#ifdef OPAMP_FONTC_EXE
struct Converted {
    int status;
    std::string message;
};
// Writes the source to a file, runs the converter on it and returns its status with whatever it
// wrote to the error stream. The file names are fixed, so a call overwrites the files of the one
// before and two calls must not run at the same time.
Converted runFontc(const std::string& source) {
    const std::string in = test_files::tempPath("fontc_case.txt");
    const std::string out = test_files::tempPath("fontc_case.cpp");
    const std::string err = test_files::tempPath("fontc_case.err");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the converter opens the file.
    std::ofstream(in) << source;
    // The output path comes before the input path. The quotes keep paths with blanks in one piece.
    const std::string command = std::string("\"") + OPAMP_FONTC_EXE + "\" \"" + out + "\" \"" + in +
                                "\" 2> \"" + err + "\"";
    // What system() returns is encoded differently from platform to platform, so callers compare
    // it with 0 and nothing more.
    const int status = std::system(command.c_str());
    std::ifstream e(err);
    std::stringstream text;
    text << e.rdbuf();
    return {status, text.str()};
}

TEST(Fontc, RefusesMalformedGlyphSources) {
    // "codes 100" is a count: the cases below expect code 100 itself to be refused, so 0 to 99 are
    // valid.
    const std::string head = "font 40 fixture height 3 codes 100\n";
    struct Case {
        const char* body;
        const char* message;
    };
    for (const Case& c : {
             Case{"code 65 width 3\n##.\n###.\n", "row of 4 pixels, the width is 3"},
             Case{"code 65 width 3\n##.\n.##\n", "ink in the last column"},
             Case{"code 65 width 3\n#..\n#..\n#..\n#..\n", "more than the cell height 3"},
             Case{"code 100 width 3\n#..\n", "outside the font's codes"},
             Case{"code 65 width 3\n#..\ncode 65 width 2\n#.\n", "given twice"},
             Case{"#..\n", "glyph row outside a glyph"},
             Case{"code 65 wide 3\n", "expected: code"},
         }) {
        const Converted r = runFontc(head + c.body);
        EXPECT_NE(r.status, 0) << c.body;
        EXPECT_NE(r.message.find(c.message), std::string::npos) << r.message;
        // A refusal must also name the source file, followed by a colon, so that the faulty place
        // can be found.
        EXPECT_NE(r.message.find("fontc_case.txt:"), std::string::npos) << r.message;
    }
    // The counterpart to the refusals: fewer rows than the cell height, a comment, an empty line,
    // a lower code after a higher one, and ink in the last column of a glyph marked "full" are all
    // accepted.
    const Converted ok =
        runFontc(head + "code 65 width 3\n##.\n; a comment\n\ncode 7 width 2 full\n##\n");
    EXPECT_EQ(ok.status, 0) << ok.message;
}
#endif

}  // namespace
}  // namespace opamp
