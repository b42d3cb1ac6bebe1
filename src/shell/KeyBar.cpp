#include "shell/KeyBar.hpp"

#include <string>

#include "shell/PageRoutines.hpp"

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

}  // namespace

void drawKeyBarItem(App& app, const KeyBarItem& item, int y) {
    switch (item.kind) {
    case KeyBarItem::Kind::text:
        app.drawText(y, item.x, inkOf(app.colours, item.colour), fonts::boldFont, 1, item.text);
        break;
    case KeyBarItem::Kind::cap: drawCap(app, item, y); break;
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
