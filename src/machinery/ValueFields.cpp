#include "machinery/ValueFields.hpp"

#include <algorithm>
#include <utility>

#include "machinery/Entries.hpp"
#include "shell/TextBlock.hpp"

namespace opamp::machinery {

ValueFields::ValueFields(App& app, std::span<const ValueField> fields, ValueFieldsOptions options)
    : app_(app), fields_(fields), options_(std::move(options)), lastEnd_(fields.size(), 0) {}

const ValueField& ValueFields::operator[](int id) const {
    return fields_[static_cast<std::size_t>(id)];
}

std::string shortenedToFit(std::string whole, const std::function<bool(std::string_view)>& fits) {
    if (fits(whole)) return whole;
    // The result after the last " = " stays whole; the words before it give
    // way from the right, each whole, to "..", so that no figure loses its
    // unit.
    const std::size_t result = whole.rfind(" = ");
    std::string head = whole.substr(0, result == std::string::npos ? whole.size() : result);
    const std::string tail = result == std::string::npos ? "" : whole.substr(result);
    for (;;) {
        const std::size_t blank = head.find_last_of(' ');
        if (blank == std::string::npos) break;
        head.erase(blank);
        while (!head.empty() && head.back() == ' ') head.pop_back();
        const std::string shorter = head + " .." + tail;
        if (fits(shorter)) return shorter;
    }
    // Not even that fits: the last characters go, whole UTF-8 sequences at a time.
    std::string_view fitting = whole;
    while (!fitting.empty() && !fits(fitting)) {
        while (!fitting.empty() && (static_cast<unsigned char>(fitting.back()) & 0xC0) == 0x80)
            fitting.remove_suffix(1);
        if (!fitting.empty()) fitting.remove_suffix(1);
    }
    return std::string(fitting);
}

int ValueFields::write(const ValueField& f, int x, std::string_view text) {
    std::string whole{f.prefix};
    whole += text;
    std::string fitting = whole;
    if (options_.clipAt != 0) {
        fitting = shortenedToFit(whole, [&](std::string_view t) {
            return x + app_.text.textWidth(f.font, f.spacing, t) - 1 <= options_.clipAt;
        });
    }
    // A field of the left column with nothing left to show is not written.
    if (options_.clipAt != 0 && fitting.empty()) return 0;
    const int end = app_.drawText(f.y, x, inkOf(app_.colours, f.ink), f.font, f.spacing, fitting);
    if (options_.redrawFixed) {
        const int right = options_.clipAt != 0 ? std::min(end, options_.clipAt) : end;
        drawn_.push_back({x, f.y, right, f.y + 12});
    }
    return end;
}

void ValueFields::show(int id, std::string_view text) { showMoved(id, 0, text); }

void ValueFields::showMoved(int id, int dx, std::string_view text) {
    const ValueField& f = (*this)[id];
    const int end = write(f, f.x + dx, text);
    if (end != 0) lastEnd_[static_cast<std::size_t>(id)] = end;
}

void ValueFields::echo(int id, std::string_view text) {
    const ValueField& f = (*this)[id];
    write(f, f.x + f.echoDx, text);
}

void ValueFields::eraseBox(int id) {
    const Box& b = (*this)[id].erase;
    app_.p.fillBox(b.x1, b.y1, b.x2, b.y2, app_.colours.paper);
}

void ValueFields::erase() {
    const int paper = app_.colours.paper;
    for (const ValueField& f : fields_) {
        Box b = f.erase;
        if (f.reach != 0)
            b.x2 = std::clamp(lastEnd_[static_cast<std::size_t>(f.id)] - 1, b.x2, f.reach);
        app_.p.fillBox(b.x1, b.y1, b.x2, b.y2, paper);
    }
    std::fill(lastEnd_.begin(), lastEnd_.end(), 0);
    if (!options_.redrawFixed) return;
    bool covered = false;
    for (const Box& d : drawn_) {
        // A text counts as inside when a box on its row reaches its end,
        // whichever field's box that is; what stands left of the box is the
        // text's fixed beginning ("15V * ").
        bool inside = false;
        for (const ValueField& f : fields_) {
            const Box& b = f.erase;
            inside = inside ||
                     (d.y1 >= b.y1 - 1 && d.y2 <= b.y2 + 1 && d.x2 >= b.x1 && d.x2 <= b.x2 + 1);
        }
        if (!inside) {
            app_.p.fillBox(d.x1, d.y1, d.x2, d.y2, paper);
            covered = true;
        }
    }
    drawn_.clear();
    if (covered) options_.redrawFixed();
}

void enterNewValues(App& app, ValueFields& fields, int row, int column,
                    std::span<const EntryPrompt> prompts) {
    Platform& p = app.p;
    // The step keys and F10 do nothing while the dialog asks.
    const Platform::TrapsSwallowed swallowed(p);
    const int accent = app.colours.accentInk;
    const int paper = app.colours.paper;
    for (const EntryPrompt& e : prompts) {
        app.drawText(e.request.y, e.request.x, accent, fonts::smallFont, 0, e.request.text);
        app.drawText(e.example.y, e.example.x, accent, fonts::smallFont, 0, e.example.text);
        p.colour(accent);
        p.locate(row, column);
        // The echo stays inside the areas the entry erases.
        const std::size_t length = entryLength(column, std::min(e.cancelArea.x2, e.doneArea.x2));
        const Entry entry = e.kind == EntryPrompt::Resistor
                                ? resistorEntry(p.inputNumber(length), kMultivibratorResistors)
                                : capacitorEntry(p.inputText(length), kMultivibratorCapacitors);
        p.colour(app.colours.mainInk);
        if (entry.action == EntryAction::Cancel) {
            const Box& b = e.cancelArea;
            p.fillBox(b.x1, b.y1, b.x2, b.y2, paper);
            return;
        }
        if (entry.action == EntryAction::Set) *e.value = entry.value;
        const std::optional<std::string> text = format(*e.format, *e.value);
        if (text) {
            for (const int id : e.shows) fields.echo(id, *text);
        }
        const Box& b = e.doneArea;
        p.fillBox(b.x1, b.y1, b.x2, b.y2, paper);
        if (e.after) e.after();
    }
}

}  // namespace opamp::machinery
