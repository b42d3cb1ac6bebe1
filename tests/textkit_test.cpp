// The graphic-text kit: reading the stored font format, drawing rules, the
// buffer's set-up. Drawn on a small fixture font so that each rule shows in
// a few pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Cp437.hpp"
#include "platform/Platform.hpp"
#include "platform/TextKit.hpp"

namespace opamp {
namespace {

struct Drawn {
    int y, x, attribute, font, spacing;
    std::string text;
};

class QuietBackend : public Backend, public PlatformObserver {
public:
    std::vector<Drawn> drawn;
    int pumps = 0;
    void attach(const Screen&) override {}
    double now() override { return 0; }
    void pump(KeySink&) override { ++pumps; }
    void idle(double, const IdleState&, KeySink&) override {}
    void tone(int, int) override {}
    void drainTones() override {}
    void textDrawn(int y, int x, int attribute, int font, int spacing,
                   std::string_view cp437) override {
        drawn.push_back({y, x, attribute, font, spacing, std::string(cp437)});
    }
};

// A glyph for the fixture: rows of '#' and '.'.
struct FixtureGlyph {
    int code;
    std::vector<std::string> rows;
    int width;
};

// Written independently of fontc: the stored format as the kit must read it.
std::vector<std::uint8_t> encodeFont(int codes, const std::vector<FixtureGlyph>& glyphs) {
    std::vector<std::uint8_t> out(100 + 2 * codes, 0);
    out[0] = 3;
    out[2] = static_cast<std::uint8_t>(codes & 0xFF);
    out[3] = static_cast<std::uint8_t>(codes >> 8);
    const std::size_t empty = out.size();
    out.push_back(0);
    out.push_back(0);
    for (int c = 0; c < codes; ++c) {
        out[100 + 2 * c] = static_cast<std::uint8_t>(empty & 0xFF);
        out[101 + 2 * c] = static_cast<std::uint8_t>(empty >> 8);
    }
    for (const FixtureGlyph& g : glyphs) {
        const std::size_t at = out.size();
        out[100 + 2 * g.code] = static_cast<std::uint8_t>(at & 0xFF);
        out[101 + 2 * g.code] = static_cast<std::uint8_t>(at >> 8);
        out.push_back(static_cast<std::uint8_t>(g.width));
        out.push_back(static_cast<std::uint8_t>(g.rows.size()));
        for (const std::string& row : g.rows) {
            for (int b = 0; b < (g.width + 7) / 8; ++b) {
                int byte = 0;
                for (int bit = 0; bit < 8; ++bit) {
                    const std::size_t x = static_cast<std::size_t>(b * 8 + bit);
                    if (x < row.size() && row[x] == '#') byte |= 0x80 >> bit;
                }
                out.push_back(static_cast<std::uint8_t>(byte));
            }
        }
    }
    return out;
}

// Codes 0-99: 'A' a 3 x 2 block, 'B' a 10-wide glyph whose ink crosses a
// byte boundary, 'C' a lone pixel; everything else empty.
const std::vector<std::uint8_t> kFixture = encodeFont(
    100,
    {{'A', {"###.", "#.#."}, 4}, {'B', {"#........#.", ".#######..."}, 11}, {'C', {"", ".#"}, 3}});
constexpr int kFixtureId = 40;

struct TextKitTest : ::testing::Test {
    QuietBackend backend;
    Platform p{backend};
    TextKit kit{p};

    void SetUp() override {
        p.setObserver(backend);
        ASSERT_TRUE(kit.installFont(kFixtureId, kFixture));
    }

    // The pixels of attribute `a` inside a rectangle, as rows of '#'/'.'.
    std::vector<std::string> area(int x, int y, int w, int h, int a) {
        std::vector<std::string> rows;
        for (int r = 0; r < h; ++r) {
            std::string row;
            for (int c = 0; c < w; ++c) row += p.screen().at(x + c, y + r) == a ? '#' : '.';
            rows.push_back(row);
        }
        return rows;
    }
    int inkCount() {
        int n = 0;
        for (const auto px : p.screen().pixels()) n += px != 0;
        return n;
    }
};

TEST_F(TextKitTest, GlyphsLandTopLeftAndAdvanceByWidthPlusSpacing) {
    EXPECT_EQ(kit.drawText(10, 20, 5, kFixtureId, 2, "ABC"), 20 + 4 + 2 + 11 + 2 + 3 + 2);
    EXPECT_EQ(area(20, 10, 24, 3, 5),
              (std::vector<std::string>{"###...#........#........", "#.#....#######......#...",
                                        "........................"}));
    EXPECT_EQ(kit.textWidth(kFixtureId, 2, "ABC"), 24);
    EXPECT_EQ(kit.textWidth(kFixtureId, 0, ""), 0);
}

TEST_F(TextKitTest, OnlySetPixelsAreWritten) {
    p.screen().set(21, 11, 9);  // inside A's hole
    p.screen().set(23, 10, 9);  // A's blank column
    kit.drawText(10, 20, 4, kFixtureId, 0, "A");
    EXPECT_EQ(p.screen().at(21, 11), 9);
    EXPECT_EQ(p.screen().at(23, 10), 9);
    EXPECT_EQ(p.screen().at(22, 11), 4);
}

TEST_F(TextKitTest, ColourCountsByItsLowFourBits) {
    for (const auto& [colour, attribute] : {std::pair{63, 15}, {0x10C, 12}, {16, 0}, {7, 7}}) {
        p.screen().clear();
        p.screen().set(20, 10, 3);
        kit.drawText(10, 20, colour, kFixtureId, 0, "A");
        EXPECT_EQ(p.screen().at(20, 10), attribute) << colour;
        EXPECT_EQ(backend.drawn.back().attribute, attribute) << colour;
    }
}

TEST_F(TextKitTest, CodesAboveTheLastAreSkippedWithoutAdvancing) {
    // 'd' (100) and 'π' (227) lie above the fixture's last code 99.
    const int end = kit.drawText(0, 0, 1, kFixtureId, 1, "AdπC");
    EXPECT_EQ(end, 4 + 1 + 3 + 1);
    EXPECT_EQ(p.screen().at(5 + 1, 1), 1);  // C right after A
    EXPECT_EQ(kit.textWidth(kFixtureId, 1, "AdπC"), 9);
}

TEST_F(TextKitTest, UnknownFontAndEmptyTextDrawAndRecordNothing) {
    EXPECT_EQ(kit.drawText(5, 7, 1, 33, 1, "ABC"), 7);
    EXPECT_EQ(kit.drawText(5, 7, 1, kFixtureId, 1, ""), 7);
    EXPECT_EQ(kit.drawText(5, 7, 1, 9999, 1, "A"), 7);
    EXPECT_EQ(kit.drawText(5, 7, 1, -1, 1, "A"), 7);
    EXPECT_EQ(inkCount(), 0);
    EXPECT_TRUE(backend.drawn.empty());
    EXPECT_EQ(kit.textWidth(33, 0, "ABC"), 0);
}

TEST_F(TextKitTest, EveryCallIsATraceRecordAndAStatementBoundary) {
    const int before = backend.pumps;
    kit.drawText(3, 600, 0x20E, kFixtureId, 1, "BÄ");  // off the right edge, Ä above the last code
    kit.drawText(3, 4, 2, kFixtureId, 0, "\x0d");
    EXPECT_EQ(backend.pumps - before, 2);
    ASSERT_EQ(backend.drawn.size(), 2U);
    EXPECT_EQ(backend.drawn[0].y, 3);
    EXPECT_EQ(backend.drawn[0].x, 600);
    EXPECT_EQ(backend.drawn[0].attribute, 14);
    EXPECT_EQ(backend.drawn[0].font, kFixtureId);
    EXPECT_EQ(backend.drawn[0].spacing, 1);
    EXPECT_EQ(backend.drawn[0].text, "B\x8e");  // code page 437
    EXPECT_EQ(backend.drawn[1].text, "\x0d");
}

TEST_F(TextKitTest, TextIsClippedAtTheScreenEdges) {
    kit.drawText(-1, 637, 6, kFixtureId, 0, "AB");
    EXPECT_EQ(p.screen().at(637, 0), 6);  // A's second row
    EXPECT_EQ(p.screen().at(639, 0), 6);
    EXPECT_EQ(inkCount(), 2);
}

TEST_F(TextKitTest, MalformedFontDataIsRefused) {
    auto wrongType = kFixture;
    wrongType[0] = 2;
    auto noCodes = kFixture;
    noCodes[2] = 0;
    auto badOffset = kFixture;
    badOffset[100 + 2 * 'A' + 1] = 0xFF;  // beyond the end
    auto tooManyCodes = kFixture;
    tooManyCodes[3] = 1;  // 356 codes
    const std::vector<std::uint8_t> truncated(kFixture.begin(), kFixture.end() - 3);
    const std::vector<std::uint8_t> empty;
    const std::vector<std::uint8_t>* cases[] = {&wrongType,    &noCodes,   &badOffset,
                                                &tooManyCodes, &truncated, &empty};
    for (const auto* data : cases) {
        EXPECT_EQ(Font::parse(*data).lastCode, -1);
        EXPECT_FALSE(kit.installFont(41, *data));
    }
    EXPECT_EQ(kit.font(41), nullptr);
    EXPECT_FALSE(kit.installFont(256, kFixture));
    EXPECT_FALSE(kit.installFont(-1, kFixture));
}

TEST_F(TextKitTest, FontsAreGoneAfterClose) {
    kit.close();
    EXPECT_EQ(kit.drawText(0, 0, 1, kFixtureId, 0, "A"), 0);
    EXPECT_EQ(inkCount(), 0);
}

// Text reaches the screen as UTF-8, but also as code page 437 bytes, the way
// a key comes from a poll: a byte that cannot begin a UTF-8 character keeps
// its code.
TEST(CodePage, Utf8AndKeyBytesBothBecomeTheirCodes) {
    struct Case {
        std::string text, codes;
    };
    const Case cases[] = {
        {"Ä»─┘", "\x8e\xaf\xc4\xd9"},
        {"tm = Rk * C1", "tm = Rk * C1"},  // ASCII as it stands
        {"Uc1 = 2∙Uref", "Uc1 = 2\xf9Uref"},
        {"\x0d", "\x0d"},
        {"€", "?"},             // no code page 437 character
        {"\xEF\xBF\xBD", "?"},  // U+FFFD is a character like any other
        {"\x84", "\x84"},       // ä typed on the keyboard
        {"a\x94"
         "b",
         "a\x94"
         "b"},                                                 // ö between letters
        {std::string("\0\x85", 2), std::string("\0\x85", 2)},  // an extended key
        {"\xC3(", "\xC3("},                                    // a lead byte without its follower
        {"\xE1", "\xE1"},                                      // ß alone: a truncated sequence
        {"\xC0\xAE", "\xC0\xAE"},                              // an overlong form is no UTF-8
        {"\xF8\x80\x80\x80", "\xF8\x80\x80\x80"},
        {"\xED\xA0\x80", "\xED\xA0\x80"},  // nor is a surrogate
    };
    for (const Case& c : cases) EXPECT_EQ(toCp437(c.text), c.codes) << c.text;
}

TEST(CodePage, AKeyPrintedAtTheTextCursorShowsItsCharacter) {
    QuietBackend backend;
    Platform p{backend};
    p.print("\x84", false);
    // The glyph of code 132 (ä), not that of "?".
    const ConsoleGlyph& umlaut = consoleFont()[0x84];
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(p.screen().at(x, y), (umlaut[y] & (0x80 >> x)) ? 15 : 0) << x << "," << y;
}

TEST(TextKitBuffer, SetUpNeedsTheBufferWithinBoundsAndTheMemory) {
    QuietBackend backend;
    Platform p{backend};
    TextKit kit{p};
    constexpr std::size_t heapShare = 32768 + 16;
    EXPECT_TRUE(kit.init());
    EXPECT_TRUE(kit.init(32768, 32768 + heapShare));  // at the first attempt
    EXPECT_TRUE(kit.init(32768, 32768));              // after the heap gave its share back
    EXPECT_FALSE(kit.init(32768, 32767));             // also too little after the retry
    EXPECT_FALSE(kit.init(32768, 0));
    EXPECT_TRUE(kit.init(1024, 1024));
    EXPECT_TRUE(kit.init(65000));
    EXPECT_FALSE(kit.init(1023));
    EXPECT_FALSE(kit.init(65001));
}

}  // namespace
}  // namespace opamp
