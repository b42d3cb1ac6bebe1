// The page catalogue (tests/data/pages.txt): every page the program shows,
// with the keys that open it from the main menu, the keys that exercise it
// and the keys of one benchmark cycle. The tests and the benchmarks read it;
// so does the browser test.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace opamp::catalogue {

struct CataloguePage {
    std::string name;
    std::string open;      // typed in the main menu; "" is the menu itself
    std::string exercise;  // all of the page's drawing, its close included
    std::string cycle;     // one benchmark cycle; "" when the page is not timed

    // The keys that open the page and then exercise it.
    [[nodiscard]] std::string openAndExercise() const {
        return open.empty() ? exercise : exercise.empty() ? open : open + " " + exercise;
    }
};

namespace detail {

inline std::string trimmed(std::string_view s) {
    const std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return std::string(s.substr(first, s.find_last_not_of(" \t") - first + 1));
}

[[noreturn]] inline void badCatalogue(const std::string& why) {
    std::fprintf(stderr, "the page catalogue %s: %s\n", OPAMP_TEST_DATA "/pages.txt", why.c_str());
    std::abort();
}

inline std::vector<CataloguePage> readCatalogue() {
    std::ifstream in(OPAMP_TEST_DATA "/pages.txt");
    if (!in) badCatalogue("cannot be read");
    std::vector<CataloguePage> pages;
    std::string line;
    while (std::getline(in, line)) {
        if (trimmed(line).empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        std::size_t from = 0;
        for (std::size_t bar; (bar = line.find('|', from)) != std::string::npos; from = bar + 1)
            fields.push_back(trimmed(std::string_view(line).substr(from, bar - from)));
        fields.push_back(trimmed(std::string_view(line).substr(from)));
        if (fields.size() != 4) badCatalogue("a line without its four fields: " + line);
        if (fields[0].empty() ||
            fields[0].find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                        "0123456789_") != std::string::npos)
            badCatalogue("a name of other characters than letters, digits and _: " + line);
        for (const CataloguePage& p : pages)
            if (p.name == fields[0]) badCatalogue("the name " + p.name + " twice");
        pages.push_back({fields[0], fields[1], fields[2], fields[3]});
    }
    return pages;
}

}  // namespace detail

// For test names and failure messages.
inline void PrintTo(const CataloguePage& page, std::ostream* os) { *os << page.name; }

// Every page, in the catalogue's order.
inline const std::vector<CataloguePage>& pages() {
    static const std::vector<CataloguePage> all = detail::readCatalogue();
    return all;
}

// The page of that name; a name not in the catalogue stops the program.
inline const CataloguePage& page(std::string_view name) {
    for (const CataloguePage& p : pages())
        if (p.name == name) return p;
    detail::badCatalogue("no page " + std::string(name));
}

}  // namespace opamp::catalogue
