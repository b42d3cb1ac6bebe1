// The key scripts of the snapshot tool: tokens separated by blanks; <name>
// for named keys, <wait:S> for a pause of S seconds of program time, any
// other token typed character by character; tokens joined by "+" arrive
// together; <snap> takes a picture of the screen at that point.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace opamp {

// A script that cannot be used; the message names the offending token or file.
class KeyScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Keys that arrive at the same moment: one key, or a group written "a+b";
// or a <snap>, which takes a picture at the moment a key would arrive.
struct KeyGroup {
    // Program time that must pass, counted from when the previous key was
    // taken (or from the start), before this group arrives; never below the
    // one second every key waits for.
    double waitBefore = 1.0;
    std::vector<std::string> keys;  // code page 437 key strings
    std::string token;              // as written in the script, for the trace
    // A <snap>: no keys; when its time has come the screen as it is then
    // becomes one picture of the run's series.
    bool snap = false;
};

struct KeyScript {
    std::vector<KeyGroup> groups;
    double trailingWait = 0;  // <wait:S> after the last key: added to the settle time

    [[nodiscard]] std::size_t keyCount() const;
    [[nodiscard]] std::size_t snapCount() const;
};

// The one second a key waits at least after the previous one was taken.
inline constexpr double kKeyGap = 1.0;

// Blanks and line ends separate tokens. Throws KeyScriptError.
KeyScript parseKeyScript(std::string_view text);
// The same for the text of a keys file, where a line whose first non-blank
// character is "#" is a comment.
KeyScript parseKeysFileText(std::string_view text);
// Reads and parses a keys file; an unreadable file throws KeyScriptError naming it.
KeyScript readKeysFile(const std::string& path);

}  // namespace opamp
