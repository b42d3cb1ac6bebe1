// The value fields of a worked example, each declared once in a table of
// the page: where its text stands, what the page clears before writing it
// again, its ink and font, and the fixed beginning its text starts with.
// Pages and dialogs write a field by its id:
//
//   namespace field { enum : int { rk, c1, uRef }; }
//   constexpr ValueField kFields[] = {
//       {.id = field::rk, .x = 75, .y = 284, .erase = {75, 284, 125, 296},
//        .ink = &Colours::accentInk},
//       ...
//   };
//   static_assert(idsInOrder(kFields));
//   fields.show(field::rk, format(kOhms2, v.rk));
//
// The multivibrator pages also take typed values here (enterNewValues).
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "machinery/Formats.hpp"
#include "platform/Box.hpp"
#include "platform/TextKit.hpp"
#include "shell/App.hpp"
#include "shell/Colours.hpp"

namespace opamp::machinery {

struct ValueField {
    int id;    // the page's name for the field: its place in the table
    int x, y;  // where its text begins
    Box erase;
    Ink ink = &Colours::mainInk;
    std::string_view prefix = {};  // the fixed beginning of its text ("15V * ")
    int font = fonts::textFont;
    int spacing = 0;
    // The dialog writes the typed value this far right of x.
    int echoDx = 0;
    // When not 0: the erase box's right edge follows the page's last text
    // in the field, where that grew past the box, up to x `reach`.
    int reach = 0;
};

// Whether every field's id is its place in the table.
constexpr bool idsInOrder(std::span<const ValueField> fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].id != static_cast<int>(i)) return false;
    }
    return true;
}

// The right end of the left column: no field text reaches the double rule.
inline constexpr int kFieldRightLimit = 417;

// A text made to fit: as it is when `fits` says so; otherwise the words
// before its result (after the last " = ") give way from the right, each
// whole, to "..", and only when that is not enough its last characters.
std::string shortenedToFit(std::string whole, const std::function<bool(std::string_view)>& fits);

struct ValueFieldsOptions {
    // When not 0: a text that would reach past this x is shortened to fit
    // (shortenedToFit), its result and units kept.
    int clipAt = 0;
    // When set: erase() also clears the place of any text that reached past
    // every field's box (a value too large for its mask), and then has the
    // fixed texts drawn again with this, where that place covered them.
    std::function<void()> redrawFixed;
};

// The fields of one page, with what was last written in them.
class ValueFields {
public:
    ValueFields(App& app, std::span<const ValueField> fields, ValueFieldsOptions options = {});

    // The field's prefix and text; no text leaves the field as it was.
    void show(int id, std::string_view text);
    void show(int id, const std::string& text) { show(id, std::string_view{text}); }
    void show(int id, const std::optional<std::string>& text) {
        if (text) show(id, *text);
    }
    // The same, beginning `dx` pixels right of the field's place (a result
    // that follows a text of its own width); a growing erase box grows along.
    void showMoved(int id, int dx, std::string_view text);
    // What a dialog writes in the field: at the field's echo place; it does
    // not move a growing erase box.
    void echo(int id, std::string_view text);
    // Clears every field's box (grown where the field's text grew since the
    // last erase), then what the options say.
    void erase();
    // The x after the page's last text in the field since the last erase;
    // 0 when none was written.
    [[nodiscard]] int lastEnd(int id) const { return lastEnd_[static_cast<std::size_t>(id)]; }
    // The box of one field as declared, cleared.
    void eraseBox(int id);

    [[nodiscard]] const ValueField& operator[](int id) const;

private:
    int write(const ValueField& f, int x, std::string_view text);

    App& app_;
    std::span<const ValueField> fields_;
    ValueFieldsOptions options_;
    std::vector<int> lastEnd_;  // the x after the page's last text, by id
    std::vector<Box> drawn_;    // every text written since the last erase
};

// One value of the multivibrator pages' new-values dialog.
struct EntryPrompt {
    enum Kind { Resistor, Capacitor };
    struct Text {
        int x, y;
        const char* text;
    };
    Kind kind;
    Text request;
    Text example;
    Box cancelArea;  // erased when the entry ends the dialog
    Box doneArea;    // erased after the entry
    float* value;
    const FormatTable* format;
    std::vector<int> shows;            // the fields that show the value
    std::function<void()> after = {};  // the page's follow-up, or empty
};

// Asks for the values one after the other at text row `row`, column
// `column`, and shows each in its fields; ends early when an entry cancels
// (0, an empty entry, or a value the page cannot take). Values entered so
// far stay.
void enterNewValues(App& app, ValueFields& fields, int row, int column,
                    std::span<const EntryPrompt> prompts);

}  // namespace opamp::machinery
