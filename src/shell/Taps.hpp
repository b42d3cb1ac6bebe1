// The places of a screen that a tap turns into a key, registered by the
// drawing code from the declarations it draws from (the key bar's items,
// the menu's lines, the choices, the overview's cells), so that a tap on
// what the screen shows as a key sends that key:
//
//   tapBox(app, {1, 29, 638, 43}, keyNamed("g"));
//   tapKeyNames(app, 248, kFooterTextY, "F3/F4");   // F3 on "F3", F4 on "F4"
//
// The platform keeps them for the screen shown now; clearing the screen
// ends them. A screen drawn over another (the notes over the waiting menu)
// holds a TapLayer, which gives the areas below back when it ends.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Box.hpp"
#include "shell/App.hpp"

namespace opamp {

// The key string of a key as screens name it: "F1" ... "F12", "RETURN" and
// "<┘" for Enter, or one character for itself; "" for anything else.
std::string keyNamed(std::string_view name);

// The key a line of the menu or the colour selection names after its "=":
// "=   g" gives "g", "=   0  oder RETURN <┘" gives "0", "=  RETURN = " Enter.
std::string keyOfKeyText(std::string_view keyText);

// A tap inside the box sends `key` (nothing when the key is "").
void tapBox(App& app, const Box& box, std::string key);

// The x span [first, last] that `text` drawn at x covers, or its part from
// byte `from` on, `length` bytes long.
struct Columns {
    int first, last;
};
Columns textSpan(App& app, int x, int font, int spacing, std::string_view text,
                 std::size_t from = 0, std::size_t length = std::string_view::npos);

// The rows a tap on a text written at y covers: the footer strip for the
// footer row, otherwise the text's cell with a pixel or two around it.
Box rowsOf(int y, Columns columns);

// Every key name in a text of a key bar ("F3/F4", "F10", "1= " before a
// digit cap), each over its own characters.
void tapKeyNames(App& app, int x, int y, std::string_view text);

// A screen that waits for any key: a tap anywhere but on a hit area sends `key`.
void tapAnywhere(App& app, std::string key);

// A screen drawn over the one shown, whose areas rest while it is shown and
// come back when it ends.
class TapLayer {
public:
    explicit TapLayer(App& app);
    TapLayer(const TapLayer&) = delete;
    TapLayer& operator=(const TapLayer&) = delete;
    ~TapLayer();

private:
    App& app_;
    HitAreas below_;
    int unwinding_;
};

}  // namespace opamp
