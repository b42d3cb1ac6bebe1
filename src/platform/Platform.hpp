// The services every page is built on: drawing, the text cursor, keys with
// trapping and handlers, time, tones and line input. One thread: every call
// is a statement boundary at which waiting handlers of trapped keys run.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Backend.hpp"
#include "platform/Catalogue.hpp"
#include "platform/ConsoleFont.hpp"
#include "platform/Graphics.hpp"
#include "platform/Keys.hpp"
#include "platform/Legibility.hpp"
#include "platform/PlatformObserver.hpp"
#include "platform/Screen.hpp"

namespace opamp {

// The trap number of a key string, or 0 when the key is not trappable.
int trapNumberOf(std::string_view key);

// A place on the screen that a tap turns into a key: the inclusive box
// (x1, y1)-(x2, y2) and the key string.
struct HitArea {
    int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
    std::string key;
    bool operator==(const HitArea&) const = default;
    [[nodiscard]] bool contains(int x, int y) const {
        return x >= x1 && x <= x2 && y >= y1 && y <= y2;
    }
};

// The hit areas of what the screen shows, and the key of a tap outside
// all of them ("" when such a tap does nothing).
struct HitAreas {
    std::vector<HitArea> areas;
    std::string elsewhere;
};

class Platform final : private KeySink {
public:
    explicit Platform(Backend& backend);
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // Who is told what the program does (keys taken, texts, titles,
    // messages); it must outlive the platform's use of it. Until one is set
    // nobody is told.
    void setObserver(PlatformObserver& observer) { observer_ = &observer; }
    PlatformObserver& observer() { return *observer_; }

    // --- screen -----------------------------------------------------------
    void setScreenMode();  // 640 x 480 x 16; clears the screen
    void colour(int foreground);
    void colour(int foreground, int backgroundSixBit);
    void clearScreen();
    void line(int x1, int y1, int x2, int y2);
    void line(int x1, int y1, int x2, int y2, int attribute, std::uint16_t pattern = 0xFFFF);
    void box(int x1, int y1, int x2, int y2);
    void box(int x1, int y1, int x2, int y2, int attribute);
    void fillBox(int x1, int y1, int x2, int y2);
    void fillBox(int x1, int y1, int x2, int y2, int attribute);
    void circle(int x, int y, int radius);
    void circle(int x, int y, int radius, int attribute);
    void point(int x, int y, int attribute);
    // The dots in their order, as one statement: one boundary for the run
    // (a curve's points where nothing may happen between them). The pen
    // ends on the last.
    void points(std::span<const Dot> dots, int attribute);
    void paint(int x, int y, int fillAttribute, int borderAttribute);
    void draw(std::string_view macro, std::initializer_list<int> refs = {});

    // --- text cursor (30 rows x 80 columns of 8 x 16 cells) ---------------
    void locate(int row, int column);
    // Text in UTF-8 (mapped to code page 437); bytes that are not UTF-8, such
    // as a key read by inkey(), count as code page 437 codes.
    // Each character fills its whole cell: glyph in the foreground, the rest
    // in attribute 0. Past column 80 printing wraps to the next row; the
    // cursor never goes below row 30.
    void print(std::string_view text, bool lineEnd = true);
    [[nodiscard]] int cursorRow() const { return row_; }
    [[nodiscard]] int cursorColumn() const { return column_; }

    // --- keys -----------------------------------------------------------------
    // "" when no key is waiting; otherwise one key (1 or 2 bytes).
    std::string inkey();
    // True when a key is waiting; it stays in the buffer.
    bool keyWaiting();
    void onKey(int keyNumber, std::function<void()> handler);
    void keyOn(int keyNumber);
    void keyOff(int keyNumber);
    [[nodiscard]] bool trapped(int keyNumber) const;

    // --- taps -------------------------------------------------------------------
    // What is drawn to be tapped says so here: a tap inside the area becomes
    // its key and then travels as a key of the keyboard does (trapping, the
    // buffer, handlers). Areas drawn later lie over earlier ones; the same
    // area drawn again is kept once. Clearing the screen clears them all.
    void addHitArea(HitArea area);
    // A tap outside every area becomes `key` (a screen that waits for any
    // key); "" makes such taps do nothing again.
    void tapElsewhere(std::string key);
    void clearHitAreas();
    // The areas of the screen shown now, taken away (none are left), and
    // given back, for a screen drawn over another that returns to it.
    HitAreas takeHitAreas();
    void restoreHitAreas(HitAreas areas);
    [[nodiscard]] const HitAreas& hitAreas() const { return hitAreas_; }
    // The key a tap at (x, y) becomes now; "" for none.
    [[nodiscard]] std::string keyAt(int x, int y) const;

    // --- time and sound -----------------------------------------------------
    void delay(double seconds);  // not cut short by keys
    // Returns at the next key press after the call (trapped keys included); the key is not consumed.
    void waitForKeyPress();
    // Queued, returns at once; at most kLongestToneTicks.
    void tone(int hertz, int ticks);
    void beep();                     // 800 Hz for 8 ticks
    [[noreturn]] void endProgram();  // waits for queued tones, then ends

    // While one of these lives, a trapped key that arrives is swallowed: it
    // runs no handler, then or later (a dialog's keys act on its answers
    // only). Scopes may nest.
    class TrapsSwallowed {
    public:
        explicit TrapsSwallowed(Platform& p) : p_(p) { ++p_.swallowingTraps_; }
        ~TrapsSwallowed() { --p_.swallowingTraps_; }
        TrapsSwallowed(const TrapsSwallowed&) = delete;
        TrapsSwallowed& operator=(const TrapsSwallowed&) = delete;

    private:
        Platform& p_;
    };

    // --- line input at the text cursor -------------------------------------
    // Print "?", read an edited line until Enter (printable keys append while
    // the line fits on the row, Backspace deletes, Escape clears the line),
    // then move to the next row. At most `maxLength` characters are taken.
    // Trapped keys that arrive meanwhile are swallowed.
    std::string inputText(std::size_t maxLength = SIZE_MAX);
    // The same, returning the number of the line ("," counts as the decimal
    // point); text that is not a number gives 0.
    float inputNumber(std::size_t maxLength = SIZE_MAX);

    // --- edition -------------------------------------------------------------
    // The language of every text drawn or printed, chosen before the program
    // starts: German as the pages write it, or English from the catalogue.
    void setLanguage(Language language);
    [[nodiscard]] Language language() const { return language_; }
    // The context of the texts drawn from now on (the page's title, see
    // bareTitle); entries of the catalogue for it come first.
    void setTextContext(std::string context) { context_ = std::move(context); }
    // A code page 437 text as the edition shows it.
    // The German edition hands the text back as it came, without a look-up.
    [[nodiscard]] std::string translated(std::string cp437) const {
        return translator_.translates() ? translator_.translate(cp437, context_) : cp437;
    }

    // --- for the text kit and tests ---------------------------------------
    // Whether texts take legible inks (platform/Legibility.hpp); off until
    // switched on. With it on, legibleInk is the attribute a text of `ink`
    // takes on `background` with the colours the screen shows now, and
    // inkMayChange is false when that is `ink` on every background.
    void setLegibleText(bool on) { legibleText_ = on; }
    [[nodiscard]] int legibleInk(int ink, int background);
    [[nodiscard]] bool inkMayChange(int ink);
    Graphics& graphics() { return graphics_; }
    Screen& screen() { return screen_; }
    Backend& backend() { return backend_; }
    // Let arrived keys in and run the handlers of trapped keys. Every service
    // calls this; handlers never nest.
    void statementBoundary();
    [[nodiscard]] double now() { return backend_.now(); }

private:
    void keyArrived(std::string key) override;
    std::string tapArrived(int x, int y) override;
    void runPendingHandlers();
    void idleUntil(double until, bool waitingForPress = false);
    std::string readLine(std::size_t maxLength, LineInput kind);
    void emptyPollIdle();
    int printInk();
    void printCode(unsigned char code);
    void newLine();

    Backend& backend_;
    PlatformObserver* observer_;
    Language language_ = Language::german;
    Translator translator_;
    std::string context_;
    Screen screen_;
    Graphics graphics_{screen_};
    std::deque<std::string> buffer_;
    std::deque<int> pendingTraps_;
    std::array<std::function<void()>, 32> handlers_{};
    std::array<bool, 32> trapped_{};
    HitAreas hitAreas_;
    LineInput lineInput_ = LineInput::none;  // the line being read, while it is
    bool inHandler_ = false;
    int swallowingTraps_ = 0;  // TrapsSwallowed scopes alive
    // Statement boundaries so far, and the count when the last empty look
    // ended (0 after any wait): an empty look right after it waits for a key.
    std::uint64_t statements_ = 0;
    std::uint64_t emptyLookAt_ = 0;
    int emptyLooksInRow_ = 0;
    std::uint64_t presses_ = 0;  // every key that arrived, trapped or not
    // The legible inks for the background value they were worked out for.
    const LegibleInks& legibleInks();
    LegibleInks legibleInks_{paletteOf(screen_)};
    int legibleFor_ = -1;
    bool legibleText_ = false;
    int row_ = 1;
    int column_ = 1;
};

}  // namespace opamp
