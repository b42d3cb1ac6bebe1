// The page catalogue covers the program: every entry of the main menu, and
// every page of an a/b choice, opens a page that has its line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/SnapRun.hpp"
#include "page_catalogue.hpp"

namespace opamp {
namespace {

// The keys the main menu names for its entries ("=   g", "=   F11", "=   0  oder
// RETURN <┘"), as script tokens.
std::vector<std::string> menuKeys(const SnapResult& menu) {
    std::vector<std::string> keys;
    for (const std::string& text : menu.texts()) {
        if (text.rfind("=   ", 0) != 0) continue;
        std::string key = text.substr(4, text.find(' ', 4) - 4);
        if (key.size() > 1 && key[0] == 'F') key = "<f" + key.substr(1) + ">";
        keys.push_back(key);
    }
    return keys;
}

bool catalogued(const std::string& open) {
    const auto& pages = catalogue::pages();
    return std::any_of(pages.begin(), pages.end(),
                       [&](const catalogue::CataloguePage& p) { return p.open == open; });
}

TEST(PageCatalogue, EveryPageTheMainMenuLeadsToHasALine) {
    EXPECT_TRUE(catalogued("")) << "the main menu itself";
    const std::vector<std::string> keys = menuKeys(runSnap(""));
    ASSERT_EQ(keys.size(), 14U);
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(catalogued(key));
        // An a/b choice over the menu: both of its pages.
        const std::vector<std::string> texts = runSnap(key).texts();
        if (std::count(texts.begin(), texts.end(), "= a") > 0) {
            EXPECT_TRUE(catalogued(key + " a"));
            EXPECT_TRUE(catalogued(key + " b"));
        }
    }
}

}  // namespace
}  // namespace opamp
