/*
 * Turns the key names a screen shows into hit areas, so that a tap yields the key string the
 * keyboard would give. A name is resolved by keyNamed, its columns are measured by textSpan with
 * the text kit's own widths, rowsOf adds the rows, and tapBox hands the finished box to the
 * platform. tapKeyNames runs this whole path for a key bar text. The areas live in the platform,
 * from which a TapLayer takes them for its lifetime.
 */
#include "shell/Taps.hpp"

#include <algorithm>
#include <cctype>
#include <exception>
#include <utility>

#include "platform/Keys.hpp"
#include "shell/KeyBar.hpp"

namespace opamp {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A function key's name at `pos`: "F" and one or two digits, standing alone.
std::size_t functionKeyLength(std::string_view text, std::size_t pos) {
    // The character before is checked too, so an "F" inside a word starts no name.
    if (text[pos] != 'F' || (pos > 0 && std::isalnum(static_cast<unsigned char>(text[pos - 1]))))
        return 0;
    std::size_t end = pos + 1;
    while (end < text.size() && end < pos + 3 && isDigit(text[end])) ++end;
    // At most two digits are taken, so in "F123" the "3" is left over and rejects the whole name.
    if (end == pos + 1 ||
        (end < text.size() && std::isalnum(static_cast<unsigned char>(text[end]))))
        return 0;
    return keyNamed(text.substr(pos, end - pos)).empty() ? 0 : end - pos;
}

}  // namespace

std::string keyNamed(std::string_view name) {
    if (name == "RETURN" || name == "<┘") return keys::kEnter;
    if (name.size() == 1) return std::string(name);
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
        std::string lower = "f";
        lower += name.substr(1);
        if (const keys::KeyCode* k = keys::findScriptName(lower); k != nullptr && k->trap != 0)
            return keys::keyString(*k);
    }
    return {};
}

std::string keyOfKeyText(std::string_view keyText) {
    // "=   0  oder RETURN" starts at the "0" and stops at the next blank, giving "0"; a text of
    // only "=" and blanks gives "".
    const std::size_t first = keyText.find_first_not_of("= ");
    if (first == std::string_view::npos) return {};
    const std::size_t end = keyText.find(' ', first);
    return keyNamed(keyText.substr(first, end == std::string_view::npos ? end : end - first));
}

void tapBox(App& app, const Box& box, std::string key) {
    app.p.addHitArea({box.x1, box.y1, box.x2, box.y2, std::move(key)});
}

Columns textSpan(App& app, int x, int font, int spacing, std::string_view text, std::size_t from,
                 std::size_t length) {
    // substr throws when its start lies past the end, hence the clamp.
    from = std::min(from, text.size());
    const int first = x + app.text.textWidth(font, spacing, text.substr(0, from));
    const int width = app.text.textWidth(font, spacing, text.substr(from, length));
    // Both ends are inclusive: a part 14 pixels wide starting at 268 gives 268 to 281. An empty
    // part still gets one column.
    return {first, first + std::max(width, 1) - 1};
}

Box rowsOf(int y, Columns columns) {
    if (y == kFooterTextY) return {columns.first, kFooterTop, columns.last, kFooterBottom};
    return {columns.first, y - 2, columns.last, y + 12};
}

void tapKeyNames(App& app, int x, int y, std::string_view text) {
    // A digit standing before "=" names the digit cap that follows it.
    if (text.size() >= 2 && isDigit(text[0]) && text[1] == '=') {
        tapBox(app, rowsOf(y, textSpan(app, x, fonts::boldFont, 1, text)), std::string(1, text[0]));
        return;
    }
    // Each name covers its own characters and the "/" after it.
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t length = functionKeyLength(text, pos);
        if (length == 0) {
            ++pos;
            continue;
        }
        // In "F3/F4" the first box covers "F3/" and the scan resumes at "F4", leaving no dead gap
        // at the slash.
        const std::size_t slash = pos + length < text.size() && text[pos + length] == '/' ? 1 : 0;
        const Columns span = textSpan(app, x, fonts::boldFont, 1, text, pos, length + slash);
        tapBox(app, rowsOf(y, span), keyNamed(text.substr(pos, length)));
        pos += length + slash;
    }
}

void tapAnywhere(App& app, std::string key) { app.p.tapElsewhere(std::move(key)); }

// The count of exceptions in flight is kept, not just whether there is one, so a layer created
// during unwinding still restores its areas on a normal end.
TapLayer::TapLayer(App& app)
    : app_(app), below_(app.p.takeHitAreas()), unwinding_(std::uncaught_exceptions()) {}

// Not while the program is being stopped: the screen below is not shown
// again, and the areas stay those of the screen seen last.
TapLayer::~TapLayer() {
    if (std::uncaught_exceptions() == unwinding_) app_.p.restoreHitAreas(std::move(below_));
}

}  // namespace opamp
