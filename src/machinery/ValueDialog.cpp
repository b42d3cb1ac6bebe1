/*
 * Shows values in a page's fields, remembers where each text was drawn so that it can be wiped
 * later, and runs the dialog that asks for new values one prompt at a time. The dialog writes each
 * accepted answer through the prompt's pointer at once and shows it through the same fields, so
 * the next erase knows about it.
 */
#include "machinery/ValueDialog.hpp"

#include <algorithm>
#include <utility>

#include "machinery/MultivibratorValues.hpp"

namespace opamp::machinery {

ValueFields::ValueFields(App& app, std::vector<Box> eraseBoxes,
                         std::function<void()> drawFixedTexts)
    : app_(app), boxes_(std::move(eraseBoxes)), drawFixed_(std::move(drawFixedTexts)) {}

void ValueFields::show(int x, int y, int colour, std::string_view text) {
    // A text that would reach the double rule loses its last characters,
    // whole UTF-8 sequences at a time.
    std::string_view fitting = text;
    while (!fitting.empty() &&
           x + app_.text.textWidth(fonts::textFont, 0, fitting) - 1 > kFieldRightLimit) {
        // Continuation bytes have the form 10xxxxxx. For "Ω" (CE A9) this loop drops A9 and the
        // line after it drops CE.
        while (!fitting.empty() && (static_cast<unsigned char>(fitting.back()) & 0xC0) == 0x80)
            fitting.remove_suffix(1);
        if (!fitting.empty()) fitting.remove_suffix(1);
    }
    if (fitting.empty()) return;
    const int end = app_.drawText(y, x, colour, fonts::textFont, 0, fitting);
    drawn_.push_back({x, y, std::min(end, kFieldRightLimit), y + 12});
}

void ValueFields::erase() {
    const int paper = app_.colours.paper;
    for (const Box& b : boxes_) app_.p.fillBox(b.x1, b.y1, b.x2, b.y2, paper);
    bool covered = false;
    for (const Box& d : drawn_) {
        // A text is covered by a box on its row that reaches its end; what
        // stands left of the box is the text's fixed beginning ("15V * ").
        bool inside = false;
        for (const Box& b : boxes_) {
            // Only the text's right end is compared with the box's columns. For a box from x 100
            // to 160, a text from 70 to 150 on its row counts as covered, while one ending at 170
            // is wiped separately.
            inside = inside ||
                     (d.y1 >= b.y1 - 1 && d.y2 <= b.y2 + 1 && d.x2 >= b.x1 && d.x2 <= b.x2 + 1);
        }
        if (!inside) {
            // This also wipes the fixed beginning of the text, which is why the fixed texts are
            // drawn again afterwards.
            app_.p.fillBox(d.x1, d.y1, d.x2, d.y2, paper);
            covered = true;
        }
    }
    // Cleared before the callback runs, so that anything it draws through show stays recorded.
    drawn_.clear();
    if (covered && drawFixed_) drawFixed_();
}

void enterNewValues(App& app, ValueFields& fields, int row, int column,
                    std::span<const EntryPrompt> prompts) {
    Platform& p = app.p;
    const int accent = app.colours.accentInk;
    const int paper = app.colours.paper;
    for (const EntryPrompt& e : prompts) {
        app.drawText(e.requestY, e.requestX, accent, fonts::smallFont, 0, e.request);
        app.drawText(e.exampleY, e.exampleX, accent, fonts::smallFont, 0, e.example);
        p.colour(accent);
        p.locate(row, column);
        const Entry entry = e.kind == EntryPrompt::Resistor ? resistorEntry(p.inputNumber())
                                                            : capacitorEntry(p.inputText());
        p.colour(app.colours.mainInk);
        if (entry.action == EntryAction::Cancel) {
            const Box& b = e.cancelArea;
            p.fillBox(b.x1, b.y1, b.x2, b.y2, paper);
            // The prompts answered earlier have already stored their values, and their `after`
            // calls have run.
            return;
        }
        if (entry.action == EntryAction::Set) *e.value = entry.value;
        // Runs for Keep as well, so the old value is written again in the accent colour.
        const std::optional<std::string> text = e.format(*e.value);
        for (const auto& [x, y] : e.fields) fields.showValue(x, y, accent, text);
        const Box& b = e.doneArea;
        p.fillBox(b.x1, b.y1, b.x2, b.y2, paper);
        if (e.after) e.after();
    }
}

}  // namespace opamp::machinery
