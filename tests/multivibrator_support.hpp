// What the tests of the multivibrator pages share: the text last drawn at
// a place, and the columns a trace colour takes in a panel.
#pragma once

#include <string>

#include "circuits_support.hpp"

namespace opamp::circuits_test {

// The text drawn last with its corner at (x, y), in UTF-8; "" when none.
inline std::string lastTextAt(const SnapResult& r, int x, int y) {
    std::string text;
    for (const headless::TraceRecord& t : r.records(headless::TraceKind::Text)) {
        if (t.x == x && t.y == y) text = t.utf8();
    }
    return text;
}

// The rows of column x between top and bottom that show `attribute`.
inline std::vector<int> rowsOf(const SnapResult& r, int x, int top, int bottom, int attribute) {
    std::vector<int> rows;
    for (int y = top; y <= bottom; ++y) {
        if (r.screen.at(x, y) == attribute) rows.push_back(y);
    }
    return rows;
}

// The F10 dialog with every entry typed, each followed by Enter.
inline std::string typed(std::initializer_list<const char*> entries) {
    std::string s = " <f10>";
    for (const char* e : entries) s += std::string(" ") + e + " <enter>";
    return s;
}

}  // namespace opamp::circuits_test
