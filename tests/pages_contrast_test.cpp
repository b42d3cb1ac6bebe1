// Every text legible in every colour scheme: for each text a page draws or
// prints, its ink against the colour it stands on, from the trace (where and
// in what the text was drawn), the palette and the pixels under it, has a
// contrast of at least 3:1 (the WCAG formula). And the rule that gets it
// there, on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/SnapRun.hpp"
#include "page_catalogue.hpp"
#include "scheme_cases.hpp"
#include "platform/ConsoleFont.hpp"
#include "platform/TextKit.hpp"
#include "shell/KeyBar.hpp"
#include "platform/Legibility.hpp"

namespace opamp {
namespace {

using headless::TraceKind;
using headless::TraceRecord;
using catalogue::CataloguePage;
using scheme_cases::kSchemes;

const Font& programFont(int id) {
    static const std::map<int, Font> fonts = [] {
        std::map<int, Font> m;
        for (const int f : {fonts::boldFont, fonts::smallFont, fonts::titleFont, fonts::textFont})
            m.emplace(f, Font::parse(programFontData(f)));
        return m;
    }();
    return fonts.at(id);
}

// Calls f(x, y, inGlyph) for every pixel of the character cells of a text
// or a print (a print's cells are 8 x 16, wrapping after column 80).
template <typename F>
void forEachCellPixel(const TraceRecord& t, F f) {
    if (t.kind == TraceKind::Print) {
        int row = t.row();
        int column = t.column();
        for (const char c : t.string) {
            const ConsoleGlyph& glyph = consoleFont()[static_cast<unsigned char>(c)];
            for (int gy = 0; gy < 16; ++gy) {
                for (int gx = 0; gx < 8; ++gx)
                    f(8 * (column - 1) + gx, 16 * (row - 1) + gy, (glyph[gy] & (0x80 >> gx)) != 0);
            }
            if (++column > 80) {
                column = 1;
                row = std::min(row + 1, 30);
            }
        }
        return;
    }
    const Font& font = programFont(t.font);
    int x = t.x;
    for (const char c : t.string) {
        const auto code = static_cast<unsigned char>(c);
        if (code > font.lastCode) continue;
        const Glyph& g = font.glyphs[code];
        for (int gy = 0; gy < g.height; ++gy) {
            for (int gx = 0; gx < g.width; ++gx) f(x + gx, t.y + gy, g.pixel(gx, gy));
        }
        x += g.width + t.spacing;
    }
}

// A text as it shows on the final screen: how many of its glyph pixels still
// show its ink, of how many, and the colour most of the other pixels of its
// cells show (what it stands on).
struct Shown {
    int inkPixels = 0;
    int glyphPixels = 0;
    int background = -1;
};

Shown shownText(const Screen& screen, const TraceRecord& t) {
    Shown s;
    std::array<int, 16> around{};
    forEachCellPixel(t, [&](int x, int y, bool inGlyph) {
        if (!Screen::inside(x, y)) return;
        if (inGlyph) {
            ++s.glyphPixels;
            if (screen.at(x, y) == t.attribute) ++s.inkPixels;
        } else {
            ++around[static_cast<std::size_t>(screen.at(x, y))];
        }
    });
    const auto most = std::max_element(around.begin(), around.end());
    if (*most > 0) s.background = static_cast<int>(most - around.begin());
    return s;
}

std::array<Rgb, 16> paletteWithBackground(int sixBit) {
    Screen screen;
    screen.setBackground(sixBit);
    return paletteOf(screen);
}

TEST(LegibleInks, OnlyInksBelowThreeToOneChangeToTheNearestReachingFourAndAHalf) {
    struct Case {
        const char* what;
        int background;  // the 6-bit value attribute 0 shows
        int ink, under, expected;
    };
    const Case cases[] = {
        {"white on light grey (2.3:1): only blue reaches 4.5:1 there", 7, 15, 0, 1},
        {"yellow on light grey", 7, 14, 0, 1},
        {"white on yellow (1.07:1): dark grey is nearest", 0, 15, 14, 8},
        {"red on black (2.7:1): light red", 0, 4, 0, 12},
        {"red on light grey reaches 3.3:1 and stays", 7, 4, 0, 4},
        {"dark grey on white stays", 63, 8, 0, 8},
        {"white on blue stays", 7, 15, 1, 15},
        {"a text in what it stands on erases and stays", 7, 7, 0, 7},
        {"so does paper itself", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::array<Rgb, 16> palette = paletteWithBackground(c.background);
        const LegibleInks inks(palette);
        EXPECT_EQ(inks.on(c.ink, c.under), c.expected);
        const double before = contrastRatio(palette[c.ink], palette[c.under]);
        const double after = contrastRatio(palette[c.expected], palette[c.under]);
        if (c.expected != c.ink) {
            EXPECT_LT(before, 3.0);
            EXPECT_GE(after, 4.5);
        }
    }
    EXPECT_NEAR(contrastRatio({255, 255, 255}, {0, 0, 0}), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio({255, 255, 255}, {255, 255, 85}), 1.0667, 1e-4);
}

// Every page as it opens, and states that show other texts: revealed
// answers, typed values at the text cursor, values after a change.
std::vector<CataloguePage> pagesAndStates() {
    std::vector<CataloguePage> all = catalogue::pages();
    all.push_back({"basics_answers", "g <right> <right> <right> <right>", "", ""});
    all.push_back({"astable_symmetric_entry", "2 a <f10> 22", "", ""});
    all.push_back({"comparator_raised", "1 <up> <up> <up> <up> <up> <up> <up> <up>", "", ""});
    return all;
}

using PageInScheme = std::tuple<CataloguePage, scheme_cases::SchemeCase>;
struct TextContrastTest : ::testing::TestWithParam<PageInScheme> {};

TEST_P(TextContrastTest, EveryTextShownReachesThreeToOne) {
    const auto& [page, scheme] = GetParam();
    const SnapResult r = runSnap(std::string("f ") + scheme.key + " " + page.open);
    ASSERT_EQ(r.exitStatus, 0) << r.message;
    std::ostringstream faults;
    int checked = 0;
    for (const TraceRecord& t : r.trace) {
        if (t.kind != TraceKind::Text && t.kind != TraceKind::Print) continue;
        // A key cap's square is a frame (its inside may be filled), not a text.
        if (t.kind == TraceKind::Text && t.font == fonts::boldFont &&
            t.string == std::string(1, kKeyCapCode))
            continue;
        const Shown s = shownText(r.screen, t);
        // Texts erased or drawn over since, and the erasing texts themselves
        // (drawn in what they stand on), show nothing to read.
        if (s.glyphPixels == 0 || s.inkPixels * 2 < s.glyphPixels || s.background < 0) continue;
        if (r.screen.rgbOf(s.background) == r.screen.rgbOf(t.attribute)) continue;
        ++checked;
        const double ratio =
            contrastRatio(r.screen.rgbOf(t.attribute), r.screen.rgbOf(s.background));
        if (ratio < 3.0) {
            faults << "  \"" << t.utf8() << "\" at (" << t.x << ", " << t.y << ")"
                   << (t.kind == TraceKind::Print ? " (row, column)" : "") << ": ink "
                   << t.attribute << " on " << s.background << ", " << ratio << ":1\n";
        }
    }
    EXPECT_GT(checked, 0);
    EXPECT_EQ(faults.str(), "") << page.name << " in " << scheme.name << ":\n" << faults.str();
}

INSTANTIATE_TEST_SUITE_P(Pages, TextContrastTest,
                         ::testing::Combine(::testing::ValuesIn(pagesAndStates()),
                                            ::testing::ValuesIn(kSchemes)),
                         scheme_cases::pageInSchemeName<CataloguePage>);

}  // namespace
}  // namespace opamp
