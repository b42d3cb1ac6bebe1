// The key scripts of the snapshot tool and of the browser's page address: tokens separated by blanks; <name>
// for named keys, <wait:S> for a pause of S seconds of program time, any
// other token typed character by character; tokens joined by "+" arrive
// together; <snap> takes a picture of the screen at that point; <tap:X,Y>
// taps the picture at (X, Y), which becomes the key of what is drawn there.
//
// A script keeps only its text, or for a keys file the open file: the keys
// are read one group at a time while the program runs, so a run of a
// million keys from a keys file holds no more than one line of it.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Backend.hpp"

namespace opamp {

// A script that cannot be used; the message names the offending token or file.
class KeyScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A tap at a position of the 640 x 480 picture.
struct ScriptTap {
    int x = 0, y = 0;
    std::size_t afterKeys = 0;  // arrives after this many keys of its group
    bool operator==(const ScriptTap&) const = default;
};

// Keys that arrive at the same moment: one key, or a group written "a+b";
// or a <snap>, which takes a picture at the moment a key would arrive.
struct KeyGroup {
    // Program time that must pass, counted from when the previous key was
    // taken (or from the start), before this group arrives; never below the
    // one second every key waits for.
    double waitBefore = 1.0;
    std::vector<std::string> keys;  // code page 437 key strings
    std::vector<ScriptTap> taps;    // in their order, between the keys
    std::string token;              // as written in the script, for the trace
    // A <snap>: no keys; when its time has come the screen as it is then
    // becomes one picture of the run's series.
    bool snap = false;
};

// Whether a script's next group may arrive now: every key handed over so
// far has been read or handled, or is a trapped key held back while another
// key's handler runs (that handler may be waiting for the very next key). A
// program waiting for a press gets it even with keys in its buffer.
inline bool nextGroupMayArrive(const IdleState& state, std::size_t taken, std::size_t delivered) {
    return (state.bufferEmpty && taken + state.keysHeld >= delivered) || state.waitingForPress;
}

// What handing a group over gave: the inputs it held, and how many of them
// reached the program as keys (a tap beside every hit area gives none).
struct HandedOver {
    std::size_t inputs = 0;
    std::size_t keys = 0;
};

// Hands the keys and taps of a group to the sink in their order.
inline HandedOver handOver(KeyGroup& group, KeySink& sink) {
    HandedOver given;
    auto tap = group.taps.begin();
    for (std::size_t i = 0; i <= group.keys.size(); ++i) {
        for (; tap != group.taps.end() && tap->afterKeys <= i; ++tap) {
            ++given.inputs;
            if (!sink.tapArrived(tap->x, tap->y).empty()) ++given.keys;
        }
        if (i < group.keys.size()) {
            ++given.inputs;
            ++given.keys;
            sink.keyArrived(std::move(group.keys[i]));
        }
    }
    return given;
}

// The one second a key waits at least after the previous one was taken.
inline constexpr double kKeyGap = 1.0;
// The largest script taken, in bytes (the text of --keys or of a keys file).
inline constexpr std::size_t kMaxScriptBytes = std::size_t{16} << 20;
// The most <snap>s a script may take (each keeps a screen until the end).
inline constexpr std::size_t kMaxSnaps = 99;
// The most keys a group ("a+b+...") may join.
inline constexpr std::size_t kMaxGroupKeys = 1000;

class KeyScript {
public:
    KeyScript() = default;

    // Keys and taps.
    [[nodiscard]] std::size_t keyCount() const { return keyCount_; }
    [[nodiscard]] std::size_t groupCount() const { return groupCount_; }
    [[nodiscard]] std::size_t snapCount() const { return snapCount_; }
    // <wait:S> after the last key: added to the settle time.
    double trailingWait = 0;

    // Reads the groups in order, from the start; one reader of a script at
    // a time (the readers of a keys file share the file).
    class Reader {
    public:
        explicit Reader(const KeyScript& script);
        // The next group, or nothing at the end. Throws KeyScriptError.
        std::optional<KeyGroup> next();
        // Waits read since the last group (at the end: the trailing wait).
        [[nodiscard]] double pendingWait() const { return pendingWait_; }

    private:
        std::string_view nextToken();
        bool nextLine();

        const KeyScript* script_;
        std::size_t textPos_ = 0;    // the next line of the text
        std::size_t fileBytes_ = 0;  // read from the keys file so far
        std::string lineStore_;      // the line read from the keys file
        std::string_view line_;      // the line (or the whole --keys text) being read
        std::size_t pos_ = 0;        // in line_
        bool lineStart_ = true;
        std::string_view token_;  // the rest of a token typed key by key
        std::size_t inToken_ = 0;
        double pendingWait_ = 0;
    };
    [[nodiscard]] Reader reader() const { return Reader(*this); }
    // Every group at once (for tests and short scripts).
    [[nodiscard]] std::vector<KeyGroup> groups() const;

private:
    friend KeyScript makeKeyScript(std::string text, bool comments);
    friend KeyScript readKeysFile(const std::string& path);
    void count();  // reads the script once through: counts, and refuses a bad token

    std::string text_;
    std::shared_ptr<std::FILE> file_;  // a keys file, read line by line
    bool comments_ = false;            // a keys file: lines starting with "#" are comments
    std::size_t keyCount_ = 0;
    std::size_t groupCount_ = 0;
    std::size_t snapCount_ = 0;
};

// Blanks and line ends separate tokens. Throws KeyScriptError.
KeyScript parseKeyScript(std::string_view text);
// The same for the text of a keys file, where a line whose first non-blank
// character is "#" is a comment.
KeyScript parseKeysFileText(std::string_view text);
// The script token that types `key` (a key string as the program reads it):
// its <name>, or the character itself in UTF-8.
std::string keyToken(std::string_view key);

// Reads and parses a keys file: a regular file of at most kMaxScriptBytes.
// Anything else (missing, a folder, a device, a FIFO, too large,
// unreadable) throws KeyScriptError naming it.
KeyScript readKeysFile(const std::string& path);

}  // namespace opamp
