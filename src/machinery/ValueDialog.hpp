// What the multivibrator pages do with their values on the screen: the
// value fields of the worked example with their erase boxes, and the
// dialog that takes typed values.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shell/App.hpp"

namespace opamp::machinery {

struct Box {
    int x1, y1, x2, y2;
};

// The value fields of a worked example. Every text goes through show(),
// which keeps it left of the double rule and remembers where it ended;
// erase() fills the page's erase boxes and also the place of any text that
// reached past them (a value too large for its mask), and then has the
// fixed texts drawn again where that place covered them.
class ValueFields {
public:
    ValueFields(App& app, std::vector<Box> eraseBoxes, std::function<void()> drawFixedTexts);

    void show(int x, int y, int colour, std::string_view text);
    // A formatted value; no value leaves the field as it was.
    void showValue(int x, int y, int colour, const std::optional<std::string>& text) {
        if (text) show(x, y, colour, *text);
    }
    void erase();

private:
    App& app_;
    std::vector<Box> boxes_;
    std::function<void()> drawFixed_;
    std::vector<Box> drawn_;
};

// The right end of the left column: no field text reaches the double rule.
inline constexpr int kFieldRightLimit = 417;

// One value of the new-values dialog.
struct EntryPrompt {
    enum Kind { Resistor, Capacitor };
    Kind kind;
    const char* request;
    int requestX, requestY;
    const char* example;
    int exampleX, exampleY;
    Box cancelArea;  // erased when the entry ends the dialog
    Box doneArea;    // erased after the entry
    float* value;
    std::optional<std::string> (*format)(float);
    std::vector<std::pair<int, int>> fields;  // (x, y) where the value is shown
    std::function<void()> after;              // the page's follow-up, or empty
};

// Asks for the values one after the other at text row `row`, column
// `column`, and shows each in its fields; ends early when an entry cancels
// (0, an empty entry, or a value the page cannot take). Values entered so
// far stay.
void enterNewValues(App& app, ValueFields& fields, int row, int column,
                    std::span<const EntryPrompt> prompts);

}  // namespace opamp::machinery
