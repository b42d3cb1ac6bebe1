#include "shell/KeyBar.hpp"

#include <string>

#include "shell/PageRoutines.hpp"
#include "shell/Taps.hpp"

namespace opamp {

namespace {

void drawCap(App& app, const KeyBarItem& cap, int y) {
    const Colours& c = app.colours;
    const int ink = inkOf(c, cap.colour);
    const std::string frame(1, kKeyCapCode);
    const auto glyph = [&] {
        app.drawText(y + 2, cap.glyphX, ink, cap.glyphFont, cap.glyphSpacing, cap.text);
    };
    if (cap.selected) {
        app.drawText(y, cap.x, c.mainInk, fonts::boldFont, cap.capSpacing, frame);
        app.p.paint(cap.x + 2, y + 2, c.selectFill, app.text.lastInk());
        glyph();
        return;
    }
    if (cap.glyphFirst) glyph();
    app.drawText(y, cap.x, ink, fonts::boldFont, cap.capSpacing, frame);
    if (!cap.glyphFirst) glyph();
}

// The key a cap shows: a cursor key for an arrow, the digit for a digit.
std::string keyOfCap(const KeyBarItem& cap) {
    if (cap.text.size() != 1) return {};
    switch (static_cast<Arrow>(cap.text[0])) {
    case Arrow::up: return keys::keyOf(keys::Named::Up);
    case Arrow::down: return keys::keyOf(keys::Named::Down);
    case Arrow::right: return keys::keyOf(keys::Named::Right);
    case Arrow::left: return keys::keyOf(keys::Named::Left);
    }
    return std::string(cap.text);
}

// A cap is tapped on its frame and two pixels around it; on the footer row
// from the top of the strip to its bottom.
void tapCap(App& app, const KeyBarItem& cap, int y) {
    tapBox(app, rowsOf(y, {cap.x - 2, cap.x + 12}), keyOfCap(cap));
}

}  // namespace

void drawKeyBarItem(App& app, const KeyBarItem& item, int y) {
    switch (item.kind) {
    case KeyBarItem::Kind::text:
        app.drawText(y, item.x, inkOf(app.colours, item.colour), fonts::boldFont, 1, item.text);
        tapKeyNames(app, item.x, y, item.text);
        break;
    case KeyBarItem::Kind::cap:
        drawCap(app, item, y);
        tapCap(app, item, y);
        break;
    case KeyBarItem::Kind::separator: footerSeparator(app, item.x); break;
    }
}

void drawKeyBar(App& app, const KeyBar& bar) {
    app.p.fillBox(1, bar.clearTop, bar.clearRight, kFooterBottom, app.colours.paper);
    if (bar.changeLabel) footerChangeLabel(app);
    for (const KeyBarItem& item : bar.items) drawKeyBarItem(app, item);
    footerSeparator(app, kMenuSeparatorX);
    footerMenuHint(app);
    cornerTag(app, true);
}

}  // namespace opamp
