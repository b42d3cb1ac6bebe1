// The a/b choice over the main menu and the overview's way of opening the
// same pages, on two small sample pages.
#include <gtest/gtest.h>

#include <string>

#include "shell/PageSkeleton.hpp"
#include "circuits_support.hpp"
#include "shell_support.hpp"

namespace opamp {
namespace {

using namespace shell_test;

constexpr int kWhite = 15;  // paper 63 as ink
const std::string kMark = "ein »lernspektra\x0d« -Programm";

// A page as the circuit pages end theirs: it runs until a plain key, then
// shows the maker mark and returns to the choice.
void samplePage(App& app, const char* name) {
    Platform& p = app.p;
    app.drawText(300, 20, app.colours.mainInk, fonts::boldFont, 1, name);
    while (p.inkey().empty()) {
    }
    footerMark(app);
}
void pageA(App& app) { samplePage(app, "Seite A"); }
void pageB(App& app) { samplePage(app, "Seite B"); }

// Start-up, an F1 handler that the choice must not leave in force on the
// page, then `body`; the run ends when it returns.
ProgramFn choiceProgram(std::function<void(App&)> body) {
    return [body](Platform& p) {
        TextKit kit(p);
        ASSERT_TRUE(kit.init());
        ASSERT_TRUE(kit.installProgramFonts());
        App app(p, kit);
        app.cornerTag = "V" OPAMP_VERSION;
        for (int key : keys::kTrappable) p.keyOn(key);
        p.setScreenMode();
        p.onKey(keys::F1, [&app] { app.drawText(400, 20, 1, fonts::boldFont, 1, "alt"); });
        body(app);
    };
}

ProgramFn choice(const VariantChoiceLayout& layout) {
    return choiceProgram([&layout](App& app) { runVariantChoice(app, layout, pageA, pageB); });
}

TEST(VariantChoice, WritesItsLettersAndBlinksTheQuestionMarkOnTheEntrysRow) {
    const struct {
        const VariantChoiceLayout* layout;
        int y, aX, bX;
    } cases[] = {
        {&kAstableChoice, 117, 190, 390},
        {&kOscillatorChoice, 174, 200, 350},
        {&kFilterChoice, 201, 170, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        const SnapResult r = run("<wait:3> a x x", choice(*c.layout));
        EXPECT_EQ(textsAt(r, "= a", c.aX, c.y, kAccentInk), 1);
        EXPECT_EQ(textsAt(r, "= b", c.bX, c.y, kAccentInk), 1);
        // One cycle a key poll: "?" in accentInk, then in paper.
        const int shown = textsAt(r, "?", 429, c.y, kAccentInk);
        EXPECT_GE(shown, 5);
        EXPECT_EQ(textsAt(r, "?", 429, c.y, kWhite), shown);
        EXPECT_TRUE(r.findText("Seite A"));
        EXPECT_FALSE(r.findText("Seite B"));
    }
}

TEST(VariantChoice, LowerCaseLettersOpenTheirPageWithTheHandlersReset) {
    const SnapResult a = run("a <f1> x y", choice(kOscillatorChoice));
    EXPECT_TRUE(a.findText("Seite A"));
    EXPECT_FALSE(a.findText("alt")) << "a handler from before the choice ran on the page";
    EXPECT_TRUE(circuits_test::drawnAfter(a, "Seite A", kMark));
    EXPECT_EQ(a.countPixels(0, 0, 639, 479, 0), 640 * 480) << "the close clears the screen";

    const SnapResult b = run("b x y", choice(kFilterChoice));
    EXPECT_TRUE(b.findText("Seite B"));
    EXPECT_FALSE(b.findText("Seite A"));
}

TEST(VariantChoice, EnterReturnsAtOnceAndOtherKeysCloseAsTheLayoutSays) {
    const SnapResult enter = run("<enter>", choice(kOscillatorChoice));
    EXPECT_EQ(enter.unusedKeys, 0U);
    EXPECT_FALSE(enter.findText(kMark));
    EXPECT_GT(enter.countPixels(0, 0, 639, 479, kAccentInk), 0) << "nothing cleared";

    // Upper case opens no page. The oscillator and filter choices close with
    // the maker mark; the astable choice only waits for the key.
    for (const VariantChoiceLayout* layout : {&kOscillatorChoice, &kFilterChoice}) {
        const SnapResult other = run("A x", choice(*layout));
        EXPECT_FALSE(other.findText("Seite A"));
        EXPECT_TRUE(other.findText(kMark));
        EXPECT_EQ(other.unusedKeys, 0U);
    }
    const SnapResult astable = run("B x", choice(kAstableChoice));
    EXPECT_FALSE(astable.findText("Seite B"));
    EXPECT_FALSE(astable.findText(kMark));
    EXPECT_EQ(astable.countPixels(0, 0, 639, 479, 0), 640 * 480);
    // Keys typed together during the closing wait are all discarded.
    EXPECT_EQ(run("B x+y+z", choice(kAstableChoice)).unusedKeys, 0U);
}

TEST(VariantChoice, TheOverviewOpensThePageOfTheVariantFlag) {
    for (int flag : {0, 1}) {
        const SnapResult r = run("<f1> x y", choiceProgram([flag](App& app) {
                                     app.variantFlag = flag;
                                     runVariant(app, pageA, pageB);
                                 }));
        EXPECT_TRUE(r.findText(flag == 0 ? "Seite A" : "Seite B"));
        EXPECT_FALSE(r.findText(flag == 0 ? "Seite B" : "Seite A"));
        EXPECT_FALSE(r.findText("alt"));
        EXPECT_EQ(r.countPixels(0, 0, 639, 479, 0), 640 * 480);
    }
}

}  // namespace
}  // namespace opamp
