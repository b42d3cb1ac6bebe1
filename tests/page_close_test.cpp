// The page close, on every page that has one: the key that ends the page
// only freezes it with the maker mark in the footer, no key hint left; keys
// the page traps change nothing then; the next other key returns to the
// main menu, and nothing of the close is left for the menu.
#include <gtest/gtest.h>

#include <string>

#include "circuits_support.hpp"
#include "page_catalogue.hpp"

namespace opamp::circuits_test {
namespace {

struct CloseCase {
    const char* page;    // in the page catalogue
    const char* freeze;  // the key that ends the page
    // Keys the page traps, pressed while it is frozen; none where the page's
    // handlers still draw then (the overview goes on switching its variants).
    const char* trapped;
};

// clang-format off
constexpr CloseCase kCloses[] = {
    {"basics",                "<enter>", "<right> <left>"},
    {"characteristic_values", "<enter>", "<right> <up>"},
    {"transfer",              "<enter>", "<up> <f10>"},
    {"comparator",            "<enter>", "<up> <f3>"},
    {"astable_symmetric",     "<enter>", "<up> <f3>"},
    {"astable_duty_cycle",    "<enter>", "<up> <f7>"},
    {"monostable",            "<enter>", "<up> <f1>"},
    {"bistable",              "x",       "<down> <right>"},
    {"wien_bridge",           "x",       "<down> <f1>"},
    {"twin_t",                "x",       "<down> <right>"},
    {"low_pass",              "x",       "<f3> <up>"},
    {"high_pass",             "x",       "<f3> <up>"},
    {"overview",              "<enter>", ""},
};
// clang-format on

TEST(PageClose, TheEndingKeyFreezesThePageWithTheMarkAndTheNextReturnsToTheMenu) {
    for (const CloseCase& c : kCloses) {
        SCOPED_TRACE(c.page);
        const std::string open = catalogue::page(c.page).open;
        const SnapResult frozen = run(open + " " + c.freeze);
        EXPECT_TRUE(frozen.findTextContaining("lernspektra"));
        // The footer left of the corner tag holds nothing but the mark.
        EXPECT_EQ(frozen.countPixels(1, 464, 221, 478, kPaper), 221 * 15);
        EXPECT_EQ(frozen.countPixels(1, 464, 549, 478, kKeyInk), 0) << "key hints left";

        const std::string trapped = std::string(" ") + c.trapped;
        if (*c.trapped != '\0') {
            const SnapResult pressed = run(open + " " + c.freeze + trapped);
            EXPECT_TRUE(pressed.screen.pixels() == frozen.screen.pixels()) << "changed when frozen";
            EXPECT_EQ(pressed.unusedKeys, 0U);
        }

        const SnapResult back = run(open + " " + c.freeze + trapped + " y");
        EXPECT_TRUE(drawnAfter(back, "« -Programm", "Anwendungsschaltungen"));
        EXPECT_EQ(back.unusedKeys, 0U);
        EXPECT_EQ(back.pageTitle, "Anwendungsschaltungen mit Operationsverstärkern");
    }
}

}  // namespace
}  // namespace opamp::circuits_test
