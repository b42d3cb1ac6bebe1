// Taps through the headless tool: on every screen each place drawn to be
// tapped sends the key it shows, and gives the same picture as that key
// typed; a tap elsewhere is the key of a screen that waits for any key and
// nothing on a screen that waits for particular keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/KeyScript.hpp"
#include "app/SnapRun.hpp"
#include "platform/Cp437.hpp"
#include "platform/Keys.hpp"
#include "platform/TextKit.hpp"
#include "page_catalogue.hpp"

namespace opamp {
namespace {

using headless::TraceKind;
using headless::TraceRecord;

std::string tapToken(int x, int y) {
    return "<tap:" + std::to_string(x) + "," + std::to_string(y) + ">";
}

// What a screen shows at its end, and the keys the taps became.
struct Outcome {
    SnapResult run;
    std::vector<std::string> tapKeys;  // trace tokens of the taps, "" for none
};

Outcome outcome(const std::string& script) {
    Outcome o{runSnap(script), {}};
    for (const TraceRecord& t : o.run.records(TraceKind::Tap)) o.tapKeys.push_back(t.string);
    return o;
}

void expectSamePicture(const SnapResult& tapped, const SnapResult& typed) {
    EXPECT_EQ(tapped.stop, typed.stop);
    EXPECT_EQ(tapped.exitStatus, typed.exitStatus);
    EXPECT_EQ(tapped.tones(), typed.tones());
    EXPECT_EQ(tapped.pageTitle, typed.pageTitle);
    EXPECT_TRUE(tapped.screen.pixels() == typed.screen.pixels()) << "the pictures differ";
    ASSERT_EQ(tapped.snaps.size(), typed.snaps.size());
    for (std::size_t i = 0; i < tapped.snaps.size(); ++i) {
        EXPECT_TRUE(tapped.snaps[i].screen.pixels() == typed.snaps[i].screen.pixels())
            << "picture " << i + 1 << " differs";
    }
}

// A point of the screen that no area covers, searched row by row from the
// middle of the content down, then up.
std::optional<std::pair<int, int>> pointOutside(const HitAreas& h) {
    const auto free = [&](int x, int y) {
        return std::none_of(h.areas.begin(), h.areas.end(),
                            [&](const HitArea& a) { return a.contains(x, y); });
    };
    for (int y : {240, 300, 360, 180, 120, 60, 420, 470}) {
        for (int x = 5; x < 640; x += 10) {
            if (free(x, y)) return std::pair{x, y};
        }
    }
    return std::nullopt;
}

// What a screen writes for a key: the arrow glyph of a cursor key, the name
// of a function key, Enter's "┘", "RETURN" or "<┘", a letter or digit.
std::vector<std::string> namesOf(const std::string& key) {
    const keys::KeyCode* k = keys::findKey(key);
    if (k == nullptr) return {key};
    switch (k->id) {
    case keys::Named::Up: return {"\x15"};  // boldFont's arrows
    case keys::Named::Down: return {"\x16"};
    case keys::Named::Right: return {"\x17"};
    case keys::Named::Left: return {"\x18"};
    case keys::Named::Enter: return {"┘", "RETURN"};
    default: break;
    }
    std::string name(k->scriptName);
    name[0] = 'F';
    return {name};
}

// The width of code page 437 text in one of the program's fonts.
int widthOf(int fontId, int spacing, std::string_view cp437) {
    static std::map<int, Font> fonts;
    if (!fonts.count(fontId)) fonts[fontId] = Font::parse(programFontData(fontId));
    const Font& f = fonts[fontId];
    int width = 0;
    for (const char c : cp437) {
        const auto code = static_cast<unsigned char>(c);
        if (code <= f.lastCode) width += f.glyphs[code].width + spacing;
    }
    return width;
}

// Whether a text that names the key is written where the area lies: the
// name begins inside the area, on its rows.
bool namedInArea(const SnapResult& r, const HitArea& a) {
    for (const TraceRecord& t : r.records(TraceKind::Text)) {
        if (t.y < a.y1 - 4 || t.y > a.y2) continue;
        for (const std::string& utf8Name : namesOf(a.key)) {
            const std::string name = toCp437(utf8Name);
            const std::string& text = t.string;
            for (std::size_t at = text.find(name); at != std::string::npos;
                 at = text.find(name, at + 1)) {
                // A letter or digit counts standing alone ("=   g", "= a", " j ").
                const bool alone =
                    name.size() > 1 || !std::isalnum(static_cast<unsigned char>(name[0])) ||
                    ((at == 0 || text[at - 1] == ' ') &&
                     (at + 1 == text.size() || text[at + 1] == ' ' || text[at + 1] == '='));
                const int x = t.x + widthOf(t.font, t.spacing, text.substr(0, at));
                if (alone && x >= a.x1 - 2 && x <= a.x2) return true;
            }
        }
    }
    return false;
}

struct TapScreen {
    std::string name;
    std::string keys;    // the keys that bring it up
    std::string anyKey;  // the key a tap elsewhere becomes, "" for none
};

// The screens that wait for any key, and what a tap elsewhere is there; on
// every other screen such a tap does nothing.
// clang-format off
const std::map<std::string, std::string> kAnyKey = {
    {"general_notes", "<enter>"},    {"printing_notes", "<enter>"},
    {"colour_selection", "<esc>"},   {"astable_choice", "<esc>"},
    {"oscillator_choice", "<esc>"},  {"filter_choice", "<esc>"},
    {"astable_choice_closed", "<enter>"}, {"overview_after_7", "<enter>"},
    {"page_close", "<enter>"},
};
// clang-format on

// Every page of the catalogue as it opens, and the screens that follow a
// choice that chose nothing and a page's close.
std::vector<TapScreen> tapScreens() {
    std::vector<TapScreen> screens;
    for (const catalogue::CataloguePage& p : catalogue::pages())
        screens.push_back({p.name, p.open, ""});
    screens.push_back({"astable_choice_closed", "2 x", ""});
    screens.push_back({"overview_after_7", "u 7", ""});
    screens.push_back({"page_close", "1 <enter>", ""});
    for (TapScreen& s : screens) {
        if (const auto any = kAnyKey.find(s.name); any != kAnyKey.end()) s.anyKey = any->second;
    }
    return screens;
}

TEST(Touch, EveryHitAreaSendsItsKeyAndTapsElsewhereAsTheScreenWaits) {
    for (const TapScreen& s : tapScreens()) {
        SCOPED_TRACE(s.name);
        const std::string prefix = s.keys + (s.keys.empty() ? "" : " ");
        const SnapResult shown = runSnap(prefix + "<wait:1>");
        const HitAreas& h = shown.hitAreas;
        // A screen shows keys to tap, or takes a tap anywhere.
        EXPECT_TRUE(!h.areas.empty() || !s.anyKey.empty());
        EXPECT_EQ(h.elsewhere.empty() ? "" : keyToken(h.elsewhere), s.anyKey);

        for (const HitArea& a : h.areas) {
            const int x = (a.x1 + a.x2) / 2;
            const int y = (a.y1 + a.y2) / 2;
            const std::string key = keyToken(a.key);
            SCOPED_TRACE(tapToken(x, y) + " as " + key);
            // Something is drawn where a tap counts.
            int drawn = 0;
            for (int py = a.y1; py <= a.y2; ++py)
                for (int px = a.x1; px <= a.x2; ++px) drawn += shown.screen.at(px, py) != 0;
            EXPECT_GT(drawn, 0) << "nothing drawn in the area";
            EXPECT_TRUE(namedInArea(shown, a)) << "no text there shows the key";

            const Outcome tapped = outcome(prefix + tapToken(x, y) + " <wait:1>");
            const Outcome typed = outcome(prefix + key + " <wait:1>");
            EXPECT_EQ(tapped.tapKeys, std::vector<std::string>{key});
            expectSamePicture(tapped.run, typed.run);
        }

        const auto out = pointOutside(h);
        ASSERT_TRUE(out.has_value());
        SCOPED_TRACE("outside at " + tapToken(out->first, out->second));
        const Outcome tapped =
            outcome(prefix + tapToken(out->first, out->second) + " <snap> <wait:1>");
        if (!s.anyKey.empty()) {
            const Outcome typed = outcome(prefix + s.anyKey + " <snap> <wait:1>");
            EXPECT_EQ(tapped.tapKeys, std::vector<std::string>{s.anyKey});
            expectSamePicture(tapped.run, typed.run);
        } else {
            // Nothing happens: the picture a second later is the one without the tap.
            const Outcome still = outcome(prefix + "<wait:2> <snap> <wait:1>");
            EXPECT_EQ(tapped.tapKeys, std::vector<std::string>{""});
            expectSamePicture(tapped.run, still.run);
        }
    }
}

// Taps arriving together, while the page is busy with the first, are keys
// arriving together: the same presses as typed in one group.
TEST(Touch, TapsArrivingTogetherAreKeysArrivingTogether) {
    const SnapResult page = runSnap("1 <wait:1>");
    std::map<std::string, std::string> tapOf;  // key token -> the tap on its area
    for (const HitArea& a : page.hitAreas.areas)
        tapOf.emplace(keyToken(a.key), tapToken((a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2));
    for (const char* k : {"<f3>", "<up>", "<right>", "2"}) ASSERT_TRUE(tapOf.count(k)) << k;

    const std::string tapped = "1 " + tapOf["<up>"] + "+" + tapOf["<up>"] + "+" + tapOf["<f3>"] +
                               " " + tapOf["2"] + "+<up>+" + tapOf["<right>"] + " <wait:1>";
    const SnapResult a = runSnap(tapped);
    const SnapResult b = runSnap("1 <up>+<up>+<f3> 2+<up>+<right> <wait:1>");
    EXPECT_EQ(a.unusedKeys, 0U);
    expectSamePicture(a, b);
}

TEST(Touch, ScriptsRefuseTapsOutsideThePicture) {
    for (const char* bad : {"<tap:640,0>", "<tap:0,480>", "<tap:-1,5>", "<tap:5>", "<tap:a,b>",
                            "<tap:1,2,3>", "<tap:>", "<tap:1.5,2>"}) {
        SCOPED_TRACE(bad);
        try {
            (void)parseKeyScript(bad);
            ADD_FAILURE() << "accepted";
        } catch (const KeyScriptError& e) {
            EXPECT_NE(std::string(e.what()).find("x 0 to 639, y 0 to 479"), std::string::npos)
                << e.what();
        }
    }
    const KeyScript ok = parseKeyScript("<tap:0,0> <tap:639,479>+a");
    EXPECT_EQ(ok.keyCount(), 3U);
    EXPECT_EQ(ok.groups()[1].taps, (std::vector<ScriptTap>{{639, 479, 0}}));
}

TEST(Touch, TheTraceSaysWhatATapBecame) {
    const SnapResult r = runSnap("<tap:300,30> <tap:300,250>");
    const std::string trace = r.traceText();
    EXPECT_NE(trace.find("key\t<tap:300,30>\ntap\t300\t30\tg\n"), std::string::npos) << trace;
    EXPECT_NE(trace.find("tap\t300\t250\tnone\n"), std::string::npos);
    EXPECT_EQ(r.unusedKeys, 0U);
}

}  // namespace
}  // namespace opamp
