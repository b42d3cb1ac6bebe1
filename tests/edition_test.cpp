// The English edition on every page: every German text has its entry and
// every entry its German text, and every English text stays in the place
// its German text may use.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/SnapRun.hpp"
#include "backends/web/ScriptMessages.hpp"
#include "page_catalogue.hpp"
#include "platform/Catalogue.hpp"
#include "platform/Cp437.hpp"
#include "platform/TextKit.hpp"
#include "shell/PageRoutines.hpp"

namespace opamp {
namespace {

using catalogue::CataloguePage;
using headless::TraceKind;
using headless::TraceRecord;

// A text needs an entry when it holds a letter: symbols and units too go
// through the catalogue, so that nothing German slips through unseen.
bool hasLetter(std::string_view cp437) {
    return std::any_of(cp437.begin(), cp437.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 128 && c <= 165) ||
               c == 225;
    });
}

// A text of a run in code page 437, with the context it was looked up in.
struct RunText {
    std::string context;
    std::string text;
};

// The context of the texts that follow a record: a title (titleFont at the
// top) begins its page's context, as the program does.
void followContext(const TraceRecord& t, std::string& context) {
    if (t.kind == TraceKind::Text && t.font == fonts::titleFont && t.y == 0)
        context = std::string(bareTitle(t.string));
}

// The texts drawn and printed on a run, each with its context; a single
// character printed is a key echoed, not a text of the program.
std::vector<RunText> textsOf(const SnapResult& r) {
    std::vector<RunText> texts;
    std::string context;
    for (const TraceRecord& t : r.trace) {
        followContext(t, context);
        if (t.kind == TraceKind::Text || (t.kind == TraceKind::Print && t.string.size() > 1))
            texts.push_back({context, t.string});
    }
    return texts;
}

// What only the browser edition draws, in place of a line of this build.
constexpr std::string_view kBrowserEditionTexts[] = {
    "  Hilfe zur Bedienung und zu allen Tasten finden Sie über den Link 'Hilfe' unter dem Bild.",
};

TEST(Edition, EveryGermanTextHasItsEntryAndEveryEntryItsText) {
    const Translator english(englishCatalogue());
    std::set<const CatalogueEntry*> used;
    std::vector<std::string_view> browserTexts(std::begin(kBrowserEditionTexts),
                                               std::end(kBrowserEditionTexts));
    browserTexts.insert(browserTexts.end(), web::kScriptMessages.begin(),
                        web::kScriptMessages.end());
    for (const std::string_view text : browserTexts) {
        const CatalogueEntry* e = english.entryFor(toCp437(text));
        EXPECT_NE(e, nullptr) << "no English for the browser's \"" << text << "\"";
        used.insert(e);
    }
    for (const CataloguePage& page : catalogue::pages()) {
        const SnapResult r = runSnap(page.openAndExercise());
        ASSERT_EQ(r.exitStatus, 0) << page.name << ": " << r.message;
        std::set<std::string> missing;
        for (const RunText& t : textsOf(r)) {
            const CatalogueEntry* e = english.entryFor(t.text, t.context);
            if (e != nullptr) used.insert(e);
            if (e == nullptr && hasLetter(t.text)) missing.insert(t.text);
        }
        for (const std::string& text : missing) {
            ADD_FAILURE() << page.name << ": no English for \"" << cp437ToUtf8(text) << "\"";
        }
    }
    for (const CatalogueEntry& e : englishCatalogue()) {
        EXPECT_TRUE(used.count(&e) == 1)
            << "stale entry: no page draws \"" << cp437ToUtf8(e.german) << "\"";
    }
}

TEST(Edition, TheBrowsersScriptMessagesKeepWhatIsFilledInAsItStands) {
    // The parser's detail may hold figures, a '#' and characters beyond code page 437.
    const std::string detail = "the character \"€\" in \"#2€\" has no code page 437 code";
    EXPECT_EQ(web::scriptMessage(Translator(), web::ScriptMessage::refused, detail),
              "Die Tastenfolge in der Adresse wurde nicht abgespielt: " + detail +
                  ". Das Programm startet ohne sie.");
    const Translator english(englishCatalogue());
    EXPECT_EQ(web::scriptMessage(english, web::ScriptMessage::refused, detail),
              "The key script in the address was not played: " + detail +
                  ". The program starts without it.");
    EXPECT_EQ(web::scriptMessage(english, web::ScriptMessage::tooLong, "8192"),
              "The key script in the address is longer than 8192 characters; the program starts "
              "without it.");
}

TEST(Edition, TheEnglishEditionShowsOnlyEnglishOnTranslatedPages) {
    SnapOptions english;
    english.language = Language::english;
    const Translator translator(englishCatalogue());
    for (const CataloguePage& page : catalogue::pages()) {
        const SnapResult r = runSnap(page.openAndExercise(), english);
        EXPECT_EQ(r.exitStatus, 0) << page.name;
        // What the English edition draws is what the catalogue says.
        const SnapResult german = runSnap(page.openAndExercise());
        const std::vector<RunText> de = textsOf(german);
        const std::vector<RunText> en = textsOf(r);
        ASSERT_EQ(de.size(), en.size()) << page.name;
        for (std::size_t i = 0; i < de.size(); ++i) {
            EXPECT_EQ(en[i].text, translator.translate(de[i].text, de[i].context)) << page.name;
        }
    }
}

// --- layout -----------------------------------------------------------------

// The program's fonts, for the glyphs of a text.
const Font& fontOf(int id) {
    static const auto fonts = [] {
        std::map<int, Font> f;
        for (const int font :
             {fonts::boldFont, fonts::smallFont, fonts::titleFont, fonts::textFont})
            f[font] = Font::parse(programFontData(font));
        return f;
    }();
    return fonts.at(id);
}

// The pixels a text inks, relative to its position.
struct Ink {
    std::vector<std::pair<int, int>> pixels;  // (dx, dy)
    int right = -1;                           // the last inked column, -1 when none
    int height = 0;                           // rows below the top that hold ink
};

Ink inkOf(int font, int spacing, std::string_view cp437) {
    const Font& f = fontOf(font);
    Ink ink;
    int x = 0;
    for (const char ch : cp437) {
        const auto code = static_cast<unsigned char>(ch);
        if (code > f.lastCode) continue;
        const Glyph& g = f.glyphs[code];
        for (int gy = 0; gy < g.height; ++gy) {
            for (int gx = 0; gx < g.width; ++gx) {
                if (!g.pixel(gx, gy)) continue;
                ink.pixels.emplace_back(x + gx, gy);
                ink.right = std::max(ink.right, x + gx);
                ink.height = std::max(ink.height, gy + 1);
            }
        }
        x += g.width + spacing;
    }
    return ink;
}

// A German text as it was drawn, with what lay around it: the colour it was
// drawn on in each row, and the pixels of other drawings in its rows, right
// of its start, both when it was drawn and when the page next waited for a
// key (what was drawn after it).
struct Surroundings {
    TraceRecord record;
    std::string context;
    Ink ink;
    Ink english;                            // the translation's ink, when it is wider
    std::vector<int> shown;                 // the colours of its ink once the page waited
    std::string laterText;                  // a text drawn later into the English one's room
    int laterLeft = kScreenWidth;           // where that text's ink begins
    std::array<int, 20> ground{};           // per row of the band, when drawn
    std::set<std::pair<int, int>> foreign;  // absolute pixels of other drawings
    int band = 0;                           // rows looked at
};

constexpr int kBand = 18;  // more than any glyph is high

// The texts drawn at each position: a text drawn where another stood
// replaces it (a value, a variant's name), and neither is the other's
// obstacle.
using TextsAt = std::map<std::pair<int, int>, std::vector<const Ink*>>;

// The colour a row of the text stands on: the commonest in the text's
// columns, its own ink left out.
int groundOf(const Screen& screen, const Surroundings& s, int dy,
             const std::set<std::pair<int, int>>& own) {
    std::map<int, int> count;
    const int y = s.record.y + dy;
    for (int x = s.record.x; x <= s.record.x + std::max(0, s.ink.right); ++x) {
        if (own.count({x, y}) == 0) ++count[screen.at(x, y)];
    }
    if (count.empty()) return 0;
    return std::max_element(count.begin(), count.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

// How many pixels of one colour stand in a row through (x, y), the text's
// own ink counting as any colour.
int runAt(const Screen& screen, int x, int y, const std::set<std::pair<int, int>>& own) {
    const int colour = screen.at(x, y);
    const auto same = [&](int at) { return screen.at(at, y) == colour || own.count({at, y}) != 0; };
    int left = x;
    int right = x;
    while (left > 0 && same(left - 1)) --left;
    while (right < kScreenWidth - 1 && same(right + 1)) ++right;
    return right - left + 1;
}
constexpr int kPatch = 12;  // wider than any glyph stroke or inserted symbol

// Everything in the rows of the text, right of its start, that is neither
// the ground it stands on at this moment nor the ink of a text at its
// position.
void collectForeign(const Screen& screen, Surroundings& s, const TextsAt& textsAt) {
    std::set<std::pair<int, int>> own;
    for (const Ink* ink : textsAt.at({s.record.x, s.record.y})) {
        for (const auto& [dx, dy] : ink->pixels) own.insert({s.record.x + dx, s.record.y + dy});
    }
    for (int dy = 0; dy < s.band; ++dy) {
        const int y = s.record.y + dy;
        const int ground = groundOf(screen, s, dy, own);
        for (int x = s.record.x; x < kScreenWidth; ++x) {
            if (screen.at(x, y) == ground || own.count({x, y}) != 0) continue;
            // Within the German text a wide patch of another colour is a
            // ground it is written across too (a cleared part of a bar).
            if (x <= s.record.x + s.ink.right && runAt(screen, x, y, own) >= kPatch) continue;
            s.foreign.insert({x, y});
        }
    }
}

// Whether the German text still shows as it did when the page first
// waited after drawing it.
bool stillShown(const Screen& screen, const Surroundings& s) {
    if (s.shown.empty()) return false;
    for (std::size_t i = 0; i < s.ink.pixels.size(); ++i) {
        const auto& [dx, dy] = s.ink.pixels[i];
        if (screen.at(s.record.x + dx, s.record.y + dy) != s.shown[i]) return false;
    }
    return true;
}

// The width of a blank of the text's font: the least gap an English text
// keeps to the next drawing, where its German text kept one.
int blankOf(const TraceRecord& r) { return fontOf(r.font).glyphs[' '].width + r.spacing; }

// A text drawn later, while the German text still shows, into the room its
// wider English text takes, or right beside it: a menu's "= b" after its
// line, say.
void noteLaterText(const Screen& screen, std::deque<Surroundings>& all,
                   std::vector<std::size_t>& wider, const TraceRecord& later) {
    const Ink ink = inkOf(later.font, later.spacing, later.string);
    if (ink.right < 0) return;
    int left = ink.right;
    for (const auto& p : ink.pixels) left = std::min(left, p.first);
    std::erase_if(wider, [&](std::size_t i) {
        Surroundings& s = all[i];
        if (s.shown.empty()) return false;  // drawn in the same pass: seen when the page waits
        const int from = s.record.x + s.ink.right + 1;
        const int to = s.record.x + s.english.right + blankOf(s.record);
        const int rows = std::max(s.ink.height, s.english.height);
        const bool inRoom = later.x + left <= to && later.x + ink.right >= from &&
                            later.y < s.record.y + rows && later.y + ink.height > s.record.y &&
                            !(later.x == s.record.x && later.y == s.record.y);
        if (!inRoom) return false;
        if (!stillShown(screen, s)) return true;  // gone: it needs no room any more
        if (later.x + left < s.laterLeft) {
            s.laterText = later.string;
            s.laterLeft = later.x + left;
        }
        return true;
    });
}

// The German run: for every text, its surroundings.
std::deque<Surroundings> germanSurroundings(const std::string& keys, const Translator& english) {
    std::deque<Surroundings> all;  // the inks stay where they are: textsAt points at them
    TextsAt textsAt;
    std::vector<std::size_t> sinceKey;
    std::vector<std::size_t> wider;  // texts whose English is wider, still to be watched
    const Platform* platform = nullptr;
    std::string context;
    SnapOptions options;
    options.keepTrace = false;
    options.traceSink = [&](const TraceRecord& r) {
        if (platform == nullptr) return;
        const Screen& screen = const_cast<Platform*>(platform)->screen();
        if (r.kind == TraceKind::Key || r.kind == TraceKind::End) {
            for (const std::size_t i : sinceKey) {
                Surroundings& s = all[i];
                collectForeign(screen, s, textsAt);
                for (const auto& [dx, dy] : s.ink.pixels)
                    s.shown.push_back(screen.at(s.record.x + dx, s.record.y + dy));
            }
            sinceKey.clear();
            return;
        }
        followContext(r, context);
        if (r.kind != TraceKind::Text) return;
        noteLaterText(screen, all, wider, r);
        Surroundings s;
        s.record = r;
        s.context = context;
        s.ink = inkOf(r.font, r.spacing, r.string);
        s.band = std::min(kBand, kScreenHeight - r.y);
        for (int dy = 0; dy < s.band; ++dy)
            s.ground[static_cast<std::size_t>(dy)] = groundOf(screen, s, dy, {});
        const std::string en = english.translate(r.string, context);
        if (en != r.string) {
            s.english = inkOf(r.font, r.spacing, en);
            if (s.english.right > s.ink.right) wider.push_back(all.size());
        }
        sinceKey.push_back(all.size());
        all.push_back(std::move(s));
        Surroundings& added = all.back();
        textsAt[{r.x, r.y}].push_back(&added.ink);
        collectForeign(screen, added, textsAt);
    };
    const SnapResult r = runSnap(keys, options, [&](Platform& p) {
        platform = &p;
        wholeProgram(p);
    });
    for (const std::size_t i : sinceKey) collectForeign(r.screen, all[i], textsAt);
    return all;
}

// Why an English text leaves its German text's place, or "".
std::string outOfPlace(const Surroundings& de, const Ink& en) {
    const int x0 = de.record.x;
    const int y0 = de.record.y;
    // Right of the German text the room ends at the first other drawing.
    int room = kScreenWidth;
    for (const auto& [x, y] : de.foreign) {
        if (x > x0 + de.ink.right && y < y0 + std::max(de.ink.height, en.height))
            room = std::min(room, x);
    }
    if (x0 + en.right >= room) {
        return "reaches x " + std::to_string(x0 + en.right) + ", the room ends at x " +
               std::to_string(room - 1);
    }
    // A text drawn later beside it keeps a blank's gap to the English text,
    // or the German text's gap where that was narrower.
    const int gap = std::min(blankOf(de.record), de.laterLeft - (x0 + de.ink.right) - 1);
    if (x0 + en.right + gap >= de.laterLeft) {
        return "reaches x " + std::to_string(x0 + en.right) + ", \"" + cp437ToUtf8(de.laterText) +
               "\", drawn later, begins at x " + std::to_string(de.laterLeft) + " (a gap of " +
               std::to_string(gap) + " is kept)";
    }
    for (const auto& [dx, dy] : en.pixels) {
        if (de.foreign.count({x0 + dx, y0 + dy}) != 0) {
            return "inks (" + std::to_string(x0 + dx) + ", " + std::to_string(y0 + dy) +
                   "), where another drawing stands";
        }
        // Rows below the German text's ink must show the ground of its
        // middle row: anything else there is a rule or a bar's edge.
        const int ownGround = de.ground[static_cast<std::size_t>(de.ink.height / 2)];
        if (dy >= de.band ||
            (dy >= de.ink.height && de.ground[static_cast<std::size_t>(dy)] != ownGround)) {
            return "reaches row " + std::to_string(y0 + dy) + " below its German text, onto a rule";
        }
    }
    return {};
}

TEST(Edition, EveryEnglishTextStaysInTheGermanTextsPlaceInEveryScheme) {
    const Translator english(englishCatalogue());
    for (const char* scheme : {"<enter>", "w", "s", "f", "c"}) {
        for (const CataloguePage& page : catalogue::pages()) {
            const std::string keys = std::string("f ") + scheme + " " + page.openAndExercise();
            for (const Surroundings& de : germanSurroundings(keys, english)) {
                const std::string en = english.translate(de.record.string, de.context);
                if (en == de.record.string) continue;
                const std::string why =
                    outOfPlace(de, inkOf(de.record.font, de.record.spacing, en));
                EXPECT_TRUE(why.empty())
                    << why << ": " << page.name << " in scheme " << scheme << ": \""
                    << cp437ToUtf8(en) << "\" at (" << de.record.x << ", " << de.record.y << ")";
            }
        }
    }
}

}  // namespace
}  // namespace opamp
