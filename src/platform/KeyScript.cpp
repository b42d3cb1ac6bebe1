/*
 * Turns a key script into timed groups of keys, taps and snaps, read lazily from a string or an
 * open keys file. Data flows from nextLine through nextToken, which cuts at blanks, to next, which
 * either plays a plain token one element at a time through nextItem or hands a token joined by "+"
 * to groupOf. The parse functions and readKeysFile run count over the script once, and later
 * Readers start again from the beginning. Tokens are views into the current line, so a line may be
 * replaced only once its last token is used up.
 */
#include "platform/KeyScript.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/Quoted.hpp"
#include "platform/Cp437.hpp"
#include "platform/TypedText.hpp"
#include "platform/Keys.hpp"

namespace opamp {
namespace {

std::string inQuotes(std::string_view s) { return opamp::quoted(s); }

// Takes each char as unsigned because std::tolower is undefined for negative values, which the
// bytes of UTF-8 text can be.
std::string lowered(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// One element of a token: a key with the text that wrote it, or a pause.
struct Item {
    std::string key;   // empty for a wait, a snap or a tap
    std::string text;  // as written
    // Seconds. An item with no key, no snap and no tap counts as a wait whatever this holds, so
    // <wait:0> is still a wait.
    double wait = 0;
    bool snap = false;
    std::optional<ScriptTap> tap{};
};

// A decimal number as from_chars reads one ("2", "0.5", "1e3"), through
// strtod, which every library has (the browser build's lacks a
// floating-point from_chars): no blanks, signs before the number, hex,
// "inf" or "nan".
bool decimalValue(std::string_view value, double& seconds) {
    if (value.empty() || value.front() == '+') return false;
    for (const char c : value)
        if (std::string_view("0123456789.eE+-").find(c) == std::string_view::npos) return false;
    const std::string text(value);
    char* end = nullptr;
    // strtod stops at the first character it cannot use, so the end check below refuses leftovers:
    // "1e" reads as 1 and leaves the "e". A value too large becomes infinity, which waitValue
    // refuses.
    seconds = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size();
}

// One coordinate of a tap: a whole number from 0 to `limit` - 1.
int tapCoordinate(std::string_view value, int limit, std::string_view written) {
    int n = -1;
    const auto* last = value.data() + value.size();
    const auto [end, error] = std::from_chars(value.data(), last, n);
    if (value.empty() || error != std::errc{} || end != last || n < 0 || n >= limit) {
        throw KeyScriptError("bad position in " + inQuotes(written) +
                             " (x 0 to 639, y 0 to 479 of the picture, e.g. <tap:320,470>)");
    }
    return n;
}

// Splits at the first comma only. In "1,2,3" the second part is "2,3", which tapCoordinate refuses
// because from_chars stops before the end.
ScriptTap tapValue(std::string_view value, std::string_view written) {
    const std::size_t comma = value.find(',');
    if (comma == std::string_view::npos) {
        throw KeyScriptError("bad position in " + inQuotes(written) +
                             " (x 0 to 639, y 0 to 479 of the picture, e.g. <tap:320,470>)");
    }
    return {tapCoordinate(value.substr(0, comma), 640, written),
            tapCoordinate(value.substr(comma + 1), 480, written)};
}

double waitValue(std::string_view value, std::string_view written) {
    double seconds = 0;
    if (!decimalValue(value, seconds) || !std::isfinite(seconds) || seconds < 0 || seconds > 1e7) {
        throw KeyScriptError("bad wait value in " + inQuotes(written) +
                             " (seconds of program time, e.g. <wait:2.5>)");
    }
    return seconds;
}

// `written` includes both angle brackets. The name is matched in lower case, so <Enter> and
// <ENTER> are the same key, while the item's text and the error messages keep the script's own
// spelling.
Item namedItem(std::string_view written, std::string_view token) {
    const std::string name = lowered(written.substr(1, written.size() - 2));
    if (name.rfind("wait:", 0) == 0)
        return {"", std::string(written), waitValue(name.substr(5), written)};
    if (name == "snap") return {"", std::string(written), 0, true};
    if (name.rfind("tap:", 0) == 0) {
        return {"", std::string(written), 0, false, tapValue(name.substr(4), written)};
    }
    if (const keys::KeyCode* k = keys::findScriptName(name)) {
        return {keys::keyString(*k), std::string(written), 0};
    }
    throw KeyScriptError("unknown key name " + inQuotes(written) + " in " + inQuotes(token));
}

// The next element of `part` at `pos` (advanced past it).
Item nextItem(std::string_view part, std::size_t& pos, std::string_view token) {
    // `pos` must lie inside `part`, since the character there is read unchecked; both callers test
    // this before each call.
    if (part[pos] == '<') {
        const std::size_t close = part.find('>', pos);
        if (close == std::string_view::npos) {
            throw KeyScriptError("unclosed \"<\" in " + inQuotes(token) + " (type < as <lt>)");
        }
        Item item = namedItem(part.substr(pos, close - pos + 1), token);
        pos = close + 1;
        return item;
    }
    if (part[pos] == '>') {
        throw KeyScriptError("\">\" without \"<\" in " + inQuotes(token) + " (type > as <gt>)");
    }
    const std::size_t start = pos;
    const std::optional<char32_t> c = decodeUtf8(part, pos);
    if (!c) {
        throw KeyScriptError(inQuotes(part.substr(start, 1)) + " in " + inQuotes(token) +
                             " is not valid UTF-8");
    }
    const std::string written(part.substr(start, pos - start));
    // ASCII characters are their own code; others are looked up, and a negative result means there
    // is none.
    const int code = *c < 0x80 ? static_cast<int>(*c) : cp437CodeOf(*c);
    if (code < 0) {
        throw KeyScriptError("the character " + inQuotes(written) + " in " + inQuotes(token) +
                             " has no code page 437 code");
    }
    // What the desktop and the browser deliver for the character typed: the
    // graphic forms of the low codes count ("§" is 21, "⌂" 127), but not
    // control characters nor the codes Enter, Escape, Backspace and Tab give.
    const std::vector<std::string> typed = keys::keysOfText(written);
    if (typed.size() != 1) {
        throw KeyScriptError("the character " + inQuotes(written) + " in " + inQuotes(token) +
                             " is not a key one can type (use a named key such as <enter>)");
    }
    return {typed.front(), written, 0};
}

// The parts of a group token, split at each "+" outside a <name>; one part
// when the token is no group.
std::vector<std::string_view> groupParts(std::string_view token) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t pos = 0; pos < token.size(); ++pos) {
        // Skips over a whole <name>, so a "+" inside one, as in <wait:1e+3>, does not split the
        // token. "a+<f1>" gives the parts "a" and "<f1>", and a lone "+" gives two empty parts,
        // which groupOf refuses.
        if (token[pos] == '<') {
            const std::size_t close = token.find('>', pos);
            if (close == std::string_view::npos) break;  // unclosed: the part says so
            pos = close;
        } else if (token[pos] == '+') {
            parts.push_back(token.substr(start, pos - start));
            start = pos + 1;
        }
    }
    parts.push_back(token.substr(start));
    return parts;
}

// Flattens the parts into one group. A part may hold several characters, so "ab+c" joins the three
// keys a, b and c.
KeyGroup groupOf(std::string_view token, const std::vector<std::string_view>& parts) {
    KeyGroup group;
    group.token = std::string(token);
    for (std::string_view part : parts) {
        if (part.empty()) {
            throw KeyScriptError("\"+\" must join two keys in " + inQuotes(token) +
                                 " (type + as <plus>)");
        }
        for (std::size_t pos = 0; pos < part.size();) {
            Item item = nextItem(part, pos, token);
            if (item.snap) {
                throw KeyScriptError("a snap cannot be part of the group " + inQuotes(token));
            }
            // Tested before the item is added, so exactly kMaxGroupKeys keys and taps together are
            // accepted and one more is refused.
            if (group.keys.size() + group.taps.size() == kMaxGroupKeys) {
                throw KeyScriptError("the group " + inQuotes(token) + " joins more than " +
                                     std::to_string(kMaxGroupKeys) + " keys");
            }
            if (item.tap) {
                // Records how many keys come before the tap, which is what handOver goes by: in
                // "a+<tap:1,2>+b" the value is 1, and the tap arrives between a and b.
                item.tap->afterKeys = group.keys.size();
                group.taps.push_back(*item.tap);
                continue;
            }
            if (item.key.empty()) {
                throw KeyScriptError("a wait cannot be part of the group " + inQuotes(token));
            }
            group.keys.push_back(std::move(item.key));
        }
    }
    return group;
}

// Counting "\r" as a blank lets lines that end in "\r\n" leave no stray key behind.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

}  // namespace

// Adds to the counters without resetting them, so it must run just once on a new script.
void KeyScript::count() {
    Reader reader(*this);
    while (const std::optional<KeyGroup> group = reader.next()) {
        ++groupCount_;
        keyCount_ += group->keys.size() + group->taps.size();
        // The counter goes up only for a snap, because && stops at the first false operand. With a
        // limit of 99, the hundredth snap throws.
        if (group->snap && ++snapCount_ > kMaxSnaps) {
            throw KeyScriptError("a script may take at most " + std::to_string(kMaxSnaps) +
                                 " snaps");
        }
    }
    trailingWait = reader.pendingWait();
}

KeyScript makeKeyScript(std::string text, bool comments) {
    if (text.size() > kMaxScriptBytes) {
        throw KeyScriptError("the script is longer than " + std::to_string(kMaxScriptBytes >> 20) +
                             " MiB");
    }
    KeyScript script;
    script.text_ = std::move(text);
    script.comments_ = comments;
    // Read once through, so that a bad token is refused before the run.
    script.count();
    return script;
}

KeyScript::Reader::Reader(const KeyScript& script) : script_(&script) {
    // The reader before this one, count's included, left the shared file at its own position.
    // Rewinding also clears the end-of-file and error marks of the stream.
    if (script.file_) std::rewind(script.file_.get());
}

bool KeyScript::Reader::nextLine() {
    if (std::FILE* file = script_->file_.get()) {
        lineStore_.clear();
        int c = 0;
        // Tells an empty line, where the "\n" was read, from the end of the file, where nothing
        // was. A last line without "\n" is still returned.
        bool any = false;
        while ((c = std::getc(file)) != EOF) {
            any = true;
            // readKeysFile checks the size only once, on opening; counting here also stops a file
            // that grows afterwards.
            if (++fileBytes_ > kMaxScriptBytes) {
                throw KeyScriptError("the keys file is larger than " +
                                     std::to_string(kMaxScriptBytes >> 20) + " MiB");
            }
            if (c == '\n') break;
            lineStore_ += static_cast<char>(c);
        }
        // getc returns EOF for a read error as well as for the end, so without this check a failed
        // read would pass for a shorter script.
        if (std::ferror(file)) throw KeyScriptError("the keys file could not be read");
        // Set only after the line is complete, since appending can move the characters of
        // lineStore_ and leave a view of them dangling.
        line_ = lineStore_;
        return any;
    }
    const std::string_view text = script_->text_;
    if (textPos_ > text.size() || (textPos_ == text.size() && !text.empty())) return false;
    if (text.empty()) {
        textPos_ = 1;
        line_ = {};
        return false;
    }
    // A keys file's lines one by one; a --keys text (line ends are blanks) at once.
    const std::size_t end = script_->comments_ ? text.find('\n', textPos_) : std::string_view::npos;
    line_ = text.substr(textPos_, end == std::string_view::npos ? end : end - textPos_);
    textPos_ = end == std::string_view::npos ? text.size() : end + 1;
    return true;
}

// Gives an empty view only at the end of the script, which next relies on to stop.
std::string_view KeyScript::Reader::nextToken() {
    for (;;) {
        while (pos_ < line_.size() && isBlank(line_[pos_])) ++pos_;
        if (pos_ == line_.size()) {
            if (!nextLine()) return {};
            pos_ = 0;
            lineStart_ = true;
            continue;
        }
        // lineStart_ is still true after leading blanks but false after the first token, so "  #
        // note" is skipped while the "#b" in "a #b" is typed.
        if (script_->comments_ && lineStart_ && line_[pos_] == '#') {
            pos_ = line_.size();
            continue;
        }
        lineStart_ = false;
        const std::size_t start = pos_;
        while (pos_ < line_.size() && !isBlank(line_[pos_])) ++pos_;
        return line_.substr(start, pos_ - start);
    }
}

// Waits add up in pendingWait_, across tokens too, until a key, tap, snap or group takes them.
// "ab<wait:2>c" gives a, b and c with waitBefore 1, 1 and 2.
std::optional<KeyGroup> KeyScript::Reader::next() {
    for (;;) {
        std::optional<KeyGroup> group;
        if (inToken_ < token_.size()) {
            Item item = nextItem(token_, inToken_, token_);
            if (item.snap) {
                group = KeyGroup{0, {}, {}, std::move(item.text), true};
            } else if (item.tap) {
                group = KeyGroup{0, {}, {*item.tap}, std::move(item.text)};
            } else if (item.key.empty()) {
                pendingWait_ += item.wait;
                continue;
            } else {
                group = KeyGroup{0, {std::move(item.key)}, {}, std::move(item.text)};
            }
        } else {
            const std::string_view token = nextToken();
            if (token.empty()) return std::nullopt;
            const std::vector<std::string_view> parts = groupParts(token);
            if (parts.size() == 1) {
                // Only stored here; the next pass of the loop takes its first element. The view
                // stays valid because nextToken is not called again until inToken_ reaches the
                // end.
                token_ = token;
                inToken_ = 0;
                continue;
            }
            group = groupOf(token, parts);
        }
        // The larger of the two, not their sum: a wait of 0.5 still gives 1 second, and a wait of
        // 2.5 gives 2.5.
        group->waitBefore = std::max(kKeyGap, pendingWait_);
        pendingWait_ = 0;
        return group;
    }
}

std::vector<KeyGroup> KeyScript::groups() const {
    std::vector<KeyGroup> out;
    Reader r(*this);
    while (std::optional<KeyGroup> g = r.next()) out.push_back(std::move(*g));
    return out;
}

// The table is asked first, so characters with a meaning in scripts come back as names: "+" gives
// <plus>, "<" gives <lt> and a space gives <space>.
std::string keyToken(std::string_view key) {
    if (const keys::KeyCode* k = keys::findKey(key)) return "<" + std::string(k->scriptName) + ">";
    return cp437ToUtf8(key);
}

KeyScript parseKeyScript(std::string_view text) { return makeKeyScript(std::string(text), false); }

KeyScript parseKeysFileText(std::string_view text) {
    return makeKeyScript(std::string(text), true);
}

KeyScript readKeysFile(const std::string& path) {
    const std::string name = inQuotes(path);
    // Without blocking: a FIFO must not wait for a writer before it is refused.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw KeyScriptError("cannot read the keys file " + name + ": " + std::strerror(errno));
    struct stat st {};
    // Asks about the open descriptor, not the path, so the answer holds for the very file that is
    // read even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw KeyScriptError("the keys file " + name +
                             (S_ISDIR(st.st_mode) ? " is a folder" : " is not a regular file"));
    }
    if (static_cast<std::uintmax_t>(st.st_size) > kMaxScriptBytes) {
        ::close(fd);
        throw KeyScriptError("the keys file " + name + " is larger than " +
                             std::to_string(kMaxScriptBytes >> 20) + " MiB");
    }
    std::FILE* file = ::fdopen(fd, "rb");
    // fdopen takes over the descriptor only when it succeeds; on failure it must still be closed
    // here.
    if (file == nullptr) {
        ::close(fd);
        throw KeyScriptError("cannot read the keys file " + name + ": " + std::strerror(errno));
    }
    KeyScript script;
    // Copies of the script share this one stream, and the last of them to go closes it.
    script.file_.reset(file, [](std::FILE* f) { std::fclose(f); });
    script.comments_ = true;
    try {
        script.count();
    } catch (const KeyScriptError& e) {
        throw KeyScriptError(std::string(e.what()) + " (in the keys file " + name + ")");
    }
    return script;
}

}  // namespace opamp
