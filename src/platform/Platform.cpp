#include "platform/Platform.hpp"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/Checks.hpp"
#include "platform/Cp437.hpp"
#include "platform/Numbers.hpp"

namespace opamp {
namespace {

// A poll or waiting test that finds no key hands the backend a wait: none
// for a look after anything else (a poll between two delays costs no time);
// a short one for a look that directly follows an empty look, with no
// statement between them (a last look after emptying the buffer); and from
// the third empty look in a row on, a wait for the next key (or tap): a
// loop of bare polls does nothing but wait for a key, and so sleeps until
// one comes instead of spinning or waking.
constexpr double kEmptyPollIdle = 0.01;
constexpr double kForever = std::numeric_limits<double>::infinity();
// Keys beyond this many unread ones are dropped, as a full keyboard buffer does.
constexpr std::size_t kBufferCapacity = 64;

constexpr int kRows = 30;
constexpr int kColumns = 80;

bool validTrap(int keyNumber) {
    return std::find(keys::kTrappable.begin(), keys::kTrappable.end(), keyNumber) !=
           keys::kTrappable.end();
}

PlatformObserver nobody;  // the observer until one is set: tells no one

}  // namespace

int trapNumberOf(std::string_view key) {
    const keys::KeyCode* code = keys::findKey(key);
    return code != nullptr ? code->trap : 0;
}

Platform::Platform(Backend& backend) : backend_(backend), observer_(&nobody) {
    backend_.attach(screen_);
}

// --- keys and handlers ---------------------------------------------------

void Platform::keyArrived(std::string key) {
    ++presses_;
    const int trap = trapNumberOf(key);
    if (trap != 0 && trapped_[trap]) {
        if (swallowingTraps_ > 0) {
            observer_->keyTaken();
            return;
        }
        pendingTraps_.push_back(trap);
    } else if (buffer_.size() < kBufferCapacity) {
        buffer_.push_back(std::move(key));
    } else {
        observer_->keyDropped(key);
    }
}

std::string Platform::tapArrived(int x, int y) {
    std::string key = keyAt(x, y);
    observer_->tapMapped(x, y, key);
    if (!key.empty()) keyArrived(key);
    return key;
}

// --- taps ------------------------------------------------------------------

void Platform::addHitArea(HitArea area) {
    if (area.key.empty() || area.x1 > area.x2 || area.y1 > area.y2) return;
    std::vector<HitArea>& areas = hitAreas_.areas;
    if (std::find(areas.begin(), areas.end(), area) != areas.end()) return;
    areas.push_back(std::move(area));
}

void Platform::tapElsewhere(std::string key) { hitAreas_.elsewhere = std::move(key); }

void Platform::clearHitAreas() { hitAreas_ = {}; }

HitAreas Platform::takeHitAreas() { return std::exchange(hitAreas_, {}); }

void Platform::restoreHitAreas(HitAreas areas) { hitAreas_ = std::move(areas); }

std::string Platform::keyAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return {};
    const std::vector<HitArea>& areas = hitAreas_.areas;
    for (auto a = areas.rbegin(); a != areas.rend(); ++a) {
        if (a->contains(x, y)) return a->key;
    }
    return hitAreas_.elsewhere;
}

void Platform::statementBoundary() {
    ++statements_;
    backend_.pump(*this);
    if (!pendingTraps_.empty()) runPendingHandlers();
}

void Platform::runPendingHandlers() {
    if (inHandler_) return;  // a key arriving during a handler waits for it to end
    while (!pendingTraps_.empty()) {
        const int trap = pendingTraps_.front();
        pendingTraps_.pop_front();
        observer_->keyTaken();
        // A copy: the handler may install another handler for its own key.
        const std::function<void()> handler = handlers_[trap];
        if (!handler) continue;  // trapped without a handler: swallowed
        inHandler_ = true;
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{inHandler_};
        handler();
    }
}

void Platform::idleUntil(double until, bool waitingForPress) {
    const std::size_t held = inHandler_ ? pendingTraps_.size() : 0;
    backend_.idle(until, IdleState{buffer_.empty(), held, waitingForPress, lineInput_}, *this);
    emptyLookAt_ = 0;
    runPendingHandlers();
}

std::string Platform::inkey() {
    statementBoundary();
    // A key that arrives during the look's own short wait is read by it.
    if (buffer_.empty()) emptyPollIdle();
    if (buffer_.empty()) return {};
    emptyLookAt_ = 0;  // a look that finds a key ends a run of empty ones
    std::string key = std::move(buffer_.front());
    buffer_.pop_front();
    observer_->keyTaken();
    return key;
}

void Platform::emptyPollIdle() {
    // This look's own boundary is the one statement since the last empty look.
    const bool again = emptyLookAt_ != 0 && statements_ == emptyLookAt_ + 1;
    const int inRow = again ? emptyLooksInRow_ + 1 : 1;
    idleUntil(inRow == 1 ? now() : inRow == 2 ? now() + kEmptyPollIdle : kForever);
    emptyLookAt_ = statements_;
    emptyLooksInRow_ = inRow;
}

bool Platform::keyWaiting() {
    statementBoundary();
    // "false" means no key is waiting when the test returns, so that a wait
    // for the next press after it cannot miss one that came meanwhile.
    if (buffer_.empty()) emptyPollIdle();
    if (buffer_.empty()) return false;
    emptyLookAt_ = 0;
    return true;
}

void Platform::onKey(int keyNumber, std::function<void()> handler) {
    if (validTrap(keyNumber)) handlers_[keyNumber] = std::move(handler);
}

void Platform::keyOn(int keyNumber) {
    if (validTrap(keyNumber)) trapped_[keyNumber] = true;
}

void Platform::keyOff(int keyNumber) {
    if (validTrap(keyNumber)) trapped_[keyNumber] = false;
}

bool Platform::trapped(int keyNumber) const { return validTrap(keyNumber) && trapped_[keyNumber]; }

// --- time and sound ------------------------------------------------------

void Platform::delay(double seconds) {
    statementBoundary();
    const double deadline = now() + std::max(0.0, seconds);
    while (now() < deadline) idleUntil(deadline);
}

void Platform::waitForKeyPress() {
    // Counted from the call: a key let in by its own statement boundary is
    // the press it waits for.
    const std::uint64_t before = presses_;
    statementBoundary();
    while (presses_ == before) idleUntil(kForever, true);
}

void Platform::tone(int hertz, int ticks) {
    statementBoundary();
    if (ticks <= 0) return;
    backend_.tone(std::clamp(hertz, 37, 32767), std::min(ticks, kLongestToneTicks));
}

void Platform::beep() { tone(800, 8); }

void Platform::endProgram() {
    backend_.drainTones();
    throw ProgramEnd{};
}

// --- screen --------------------------------------------------------------

void Platform::setScreenMode() {
    statementBoundary();
    graphics_.clear();
    clearHitAreas();
    row_ = 1;
    column_ = 1;
}

void Platform::colour(int foreground) {
    statementBoundary();
    graphics_.setForeground(foreground);
}

void Platform::colour(int foreground, int backgroundSixBit) {
    colour(foreground);
    screen_.setBackground(backgroundSixBit);
}

void Platform::clearScreen() {
    statementBoundary();
    graphics_.clear();
    clearHitAreas();
    row_ = 1;
    column_ = 1;
}

void Platform::line(int x1, int y1, int x2, int y2) {
    statementBoundary();
    graphics_.line(x1, y1, x2, y2);
}
void Platform::line(int x1, int y1, int x2, int y2, int attribute, std::uint16_t pattern) {
    statementBoundary();
    graphics_.line(x1, y1, x2, y2, attribute, pattern);
}
void Platform::box(int x1, int y1, int x2, int y2) {
    statementBoundary();
    graphics_.box(x1, y1, x2, y2);
}
void Platform::box(int x1, int y1, int x2, int y2, int attribute) {
    statementBoundary();
    graphics_.box(x1, y1, x2, y2, attribute);
}
void Platform::fillBox(int x1, int y1, int x2, int y2) {
    statementBoundary();
    graphics_.fillBox(x1, y1, x2, y2);
}
void Platform::fillBox(int x1, int y1, int x2, int y2, int attribute) {
    statementBoundary();
    graphics_.fillBox(x1, y1, x2, y2, attribute);
}
void Platform::circle(int x, int y, int radius) {
    statementBoundary();
    graphics_.circle(x, y, radius);
}
void Platform::circle(int x, int y, int radius, int attribute) {
    statementBoundary();
    graphics_.circle(x, y, radius, attribute);
}
void Platform::point(int x, int y, int attribute) {
    statementBoundary();
    graphics_.point(x, y, attribute);
}
void Platform::points(std::span<const Dot> dots, int attribute) {
    statementBoundary();
    for (const Dot& d : dots) graphics_.point(d.x, d.y, attribute);
}
void Platform::paint(int x, int y, int fillAttribute, int borderAttribute) {
    statementBoundary();
    graphics_.paint(x, y, fillAttribute, borderAttribute);
}
void Platform::draw(std::string_view macro, std::initializer_list<int> refs) {
    statementBoundary();
    const std::size_t fault =
        graphics_.draw(macro, std::span<const int>(refs.begin(), refs.size()));
    if (fault == Graphics::kWholeMacro) return;
    observer_->drawFailed(macro, fault);
    checkFailed("the draw string \"" + std::string(macro) + "\" does not parse at position " +
                std::to_string(fault));
}

// --- text cursor ----------------------------------------------------------

void Platform::locate(int row, int column) {
    statementBoundary();
    row_ = std::clamp(row, 1, kRows);
    column_ = std::clamp(column, 1, kColumns);
}

const LegibleInks& Platform::legibleInks() {
    if (legibleFor_ != screen_.background()) {
        legibleInks_ = LegibleInks(paletteOf(screen_));
        legibleFor_ = screen_.background();
    }
    return legibleInks_;
}

int Platform::legibleInk(int ink, int background) {
    return legibleText_ ? legibleInks().on(ink, background) : ink & 15;
}

bool Platform::inkMayChange(int ink) { return legibleText_ && legibleInks().changes(ink); }

// A printed character's cell is attribute 0 around its glyph.
int Platform::printInk() { return legibleInk(graphics_.foreground() & 15, 0); }

void Platform::printCode(unsigned char code) {
    const ConsoleGlyph& glyph = consoleFont()[code];
    const int x0 = 8 * (column_ - 1);
    const int y0 = 16 * (row_ - 1);
    const int ink = printInk();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) screen_.set(x0 + x, y0 + y, (glyph[y] & (0x80 >> x)) ? ink : 0);
    if (++column_ > kColumns) newLine();
}

void Platform::newLine() {
    column_ = 1;
    row_ = std::min(row_ + 1, kRows);
}

void Platform::setLanguage(Language language) {
    language_ = language;
    translator_ = translatorFor(language);
}

void Platform::print(std::string_view text, bool lineEnd) {
    statementBoundary();
    const std::string codes = translated(toCp437(text));
    observer_->printed(row_, column_, printInk(), codes);
    for (const char c : codes) printCode(static_cast<unsigned char>(c));
    if (lineEnd) newLine();
}

// --- line input ----------------------------------------------------------

std::string Platform::inputText(std::size_t maxLength) {
    return readLine(maxLength, LineInput::text);
}

std::string Platform::readLine(std::size_t maxLength, LineInput kind) {
    const TrapsSwallowed swallowed(*this);
    print("?", false);
    // The backend is told while the line is read (a handler's own wait included).
    struct Reading {
        LineInput& state;
        LineInput before;
        ~Reading() { state = before; }
    } reading{lineInput_, std::exchange(lineInput_, kind)};
    const int startColumn = column_;
    // The line stays on its row: the last cell is kept free for the cursor.
    const std::size_t room = std::min(static_cast<std::size_t>(kColumns - startColumn), maxLength);
    std::string line;
    auto echo = [this](unsigned char code) {
        observer_->printed(row_, column_, printInk(), std::string(1, static_cast<char>(code)));
        printCode(code);
    };
    auto rubOut = [this] {
        --column_;
        printCode(' ');
        --column_;
    };
    for (;;) {
        statementBoundary();
        while (buffer_.empty()) idleUntil(kForever);
        const std::string key = inkey();
        if (key == keys::kEnter) break;
        if (key == keys::kBackspace) {
            if (!line.empty()) {
                line.pop_back();
                rubOut();
            }
        } else if (key == keys::kEscape) {
            while (!line.empty()) {
                line.pop_back();
                rubOut();
            }
        } else if (key.size() == 1 && static_cast<unsigned char>(key[0]) >= 32 &&
                   line.size() < room) {
            line += key;
            echo(static_cast<unsigned char>(key[0]));
        }
    }
    newLine();
    return line;
}

float Platform::inputNumber(std::size_t maxLength) {
    std::string line = readLine(maxLength, LineInput::number);
    std::replace(line.begin(), line.end(), ',', '.');
    return numberOf(line);
}

}  // namespace opamp
