// The one small interface between the platform services and a backend (the
// desktop window, the browser page, or the headless snapshot run). A backend
// owns time, the arrival of keys, showing the screen and sounding tones;
// everything else (trapping, the keyboard buffer, drawing) lives in the
// platform. What the program reports as it goes (keys taken, texts written,
// titles, messages) goes to a PlatformObserver instead.
#pragma once

#include <cstddef>
#include <string>

#include "platform/Screen.hpp"

namespace opamp {

// Thrown by Platform::endProgram once queued tones have sounded: the program
// ended by itself. Caught by the program's entry point.
struct ProgramEnd {};

// Thrown by a backend from pump() or idle() to stop the program from outside
// (the window was closed, the snapshot run is over). Unwinds every page.
struct Shutdown {
    int exitStatus = 0;
};

// Tones last whole clock ticks of the PC's timer, 18.2 a second. The
// platform hands a backend no tone longer than kLongestToneTicks (about an
// hour) and none shorter than a tick.
inline constexpr double kTicksPerSecond = 18.2;
inline constexpr int kLongestToneTicks = 65535;

// Keys are strings of code page 437 bytes: one character, or character 0
// followed by the PC scan code for extended keys. A tap (a click or a touch)
// arrives at a position of the 640 x 480 picture and becomes the key of the
// place it hit, or none; the sink answers with that key ("" for none).
class KeySink {
public:
    virtual void keyArrived(std::string key) = 0;
    virtual std::string tapArrived(int x, int y) = 0;

protected:
    ~KeySink() = default;
};

// The line the program reads while it waits, if any: a number (digits,
// sign, comma, point) or a text (a value with its unit letter).
enum class LineInput { none, number, text };

// What the program is doing while it hands time to the backend.
struct IdleState {
    bool bufferEmpty = true;  // no untrapped key is waiting to be read
    // Trapped keys kept until the handler that runs now has ended (handlers
    // never nest). The program has seen them but cannot take them yet.
    std::size_t keysHeld = 0;
    // The program waits for the next key press (keys in the buffer or not).
    bool waitingForPress = false;
    // The program reads a line (a typed value): a page of keys on the
    // screen can offer what it takes.
    LineInput lineInput = LineInput::none;
};

class Backend {
public:
    virtual ~Backend() = default;

    // Called once before the program starts; the screen outlives the backend's use of it.
    virtual void attach(const Screen& screen) = 0;

    // Program time in seconds since start.
    virtual double now() = 0;

    // Non-blocking: hand over keys that have arrived. Called at every
    // statement boundary, so it must be cheap; a backend may also repaint here.
    virtual void pump(KeySink& sink) = 0;

    // The program waits until `until` (program time). Returns then, or
    // earlier once a key has been handed to the sink. Must not busy-loop.
    virtual void idle(double until, const IdleState& state, KeySink& sink) = 0;

    // Queue a tone (frequency in Hz, 37 to 32767; duration in ticks, 1 to
    // kLongestToneTicks); returns at once.
    virtual void tone(int hertz, int ticks) = 0;
    // Block until every queued tone has sounded.
    virtual void drainTones() = 0;
};

}  // namespace opamp
