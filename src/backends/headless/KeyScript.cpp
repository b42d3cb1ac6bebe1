/*
 * Turns script text into groups of keys, each with the program time that must pass before it
 * arrives. Text is cut at blanks into tokens and tokens into items (keys, waits, snaps); one
 * Builder then makes groups of the items in the order written. A wait makes no group of its own:
 * it is saved up for the next key or snap, or for the end of the script. The first fault throws
 * KeyScriptError, so a caller gets a whole script or none. Keys are kept as code page 437 bytes,
 * while messages quote the UTF-8 text as written.
 */
#include "backends/headless/KeyScript.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <utility>

#include "platform/Cp437.hpp"
#include "platform/Keys.hpp"

namespace opamp {
namespace {

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

std::string lowered(std::string_view s) {
    std::string out(s);
    // Going through unsigned char matters: std::tolower is undefined for negative values, which
    // bytes above 127 are where char is signed.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// One element of a token: a key with the text that wrote it, or a pause.
struct Item {
    std::string key;   // empty for a wait or a snap
    std::string text;  // as written
    double wait = 0;
    bool snap = false;
};

// The number must fill the whole value: for "2.5s" from_chars stops at the "s", so `end` differs
// from `last` and the script is refused. It also reads "inf" and "nan", hence the isfinite test.
// Both 0 and 1e7 are still accepted.
double waitValue(std::string_view value, std::string_view written) {
    double seconds = 0;
    const auto* first = value.data();
    const auto* last = value.data() + value.size();
    const auto [end, error] = std::from_chars(first, last, seconds);
    if (value.empty() || error != std::errc{} || end != last || !std::isfinite(seconds) ||
        seconds < 0 || seconds > 1e7) {
        throw KeyScriptError("bad wait value in " + inQuotes(written) +
                             " (seconds of program time, e.g. <wait:2.5>)");
    }
    return seconds;
}

// `written` includes both angle brackets, so it has at least two characters. "<Wait:2.5>" becomes
// "wait:2.5", and the text from position 5 on, "2.5", is the value; names match in either case.
Item namedItem(std::string_view written, std::string_view token) {
    const std::string name = lowered(written.substr(1, written.size() - 2));
    if (name.rfind("wait:", 0) == 0) return {"", std::string(written), waitValue(name.substr(5), written)};
    if (name == "snap") return {"", std::string(written), 0, true};
    if (const keys::KeyCode* k = keys::findScriptName(name)) {
        return {keys::keyString(*k), std::string(written), 0};
    }
    throw KeyScriptError("unknown key name " + inQuotes(written) + " in " + inQuotes(token));
}

// Decodes one UTF-8 character at `pos`; nothing when the bytes are not UTF-8.
std::optional<char32_t> decodeUtf8(std::string_view s, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(pos);
    int extra = 0;
    char32_t c = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        c = lead & 0x07;
    } else {
        return std::nullopt;
    }
    // The last continuation byte sits at pos + extra and must lie inside the text. On this and
    // every other failure `pos` stays where it was.
    if (pos + extra >= s.size()) return std::nullopt;
    for (int i = 1; i <= extra; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (byte(pos + i) & 0x3F);
    }
    static constexpr char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms, values past the end of Unicode and surrogates. The bytes C3 A9 give
    // (3 << 6) | 0x29 = 0xE9, which is above the two-byte minimum 0x80; C0 80 gives 0 and fails.
    if (c < minimum[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    pos += static_cast<std::size_t>(extra) + 1;
    return c;
}

std::vector<Item> itemsOf(std::string_view part, std::string_view token) {
    std::vector<Item> items;
    std::size_t pos = 0;
    while (pos < part.size()) {
        if (part[pos] == '<') {
            const std::size_t close = part.find('>', pos);
            if (close == std::string_view::npos) {
                throw KeyScriptError("unclosed \"<\" in " + inQuotes(token) + " (type < as <lt>)");
            }
            items.push_back(namedItem(part.substr(pos, close - pos + 1), token));
            pos = close + 1;
            continue;
        }
        if (part[pos] == '>') {
            throw KeyScriptError("\">\" without \"<\" in " + inQuotes(token) + " (type > as <gt>)");
        }
        const std::size_t start = pos;
        const std::optional<char32_t> c = decodeUtf8(part, pos);
        if (!c) throw KeyScriptError(inQuotes(token) + " is not valid UTF-8");
        const std::string written(part.substr(start, pos - start));
        // ASCII keeps its own code; only other characters go through the code page table, where a
        // negative result means there is no such character.
        const int code = *c < 0x80 ? static_cast<int>(*c) : cp437CodeOf(*c);
        if (code < 0) {
            throw KeyScriptError("the character " + inQuotes(written) + " in " + inQuotes(token) +
                                 " has no code page 437 code");
        }
        if (code < 32 || code == 127) {
            throw KeyScriptError("the character " + inQuotes(written) + " in " + inQuotes(token) +
                                 " is not a key one can type (use a named key such as <enter>)");
        }
        items.push_back({std::string(1, static_cast<char>(code)), written, 0});
    }
    return items;
}

// Gives one part more than there are separators, empty ones included: "a+" gives "a" and "", which
// is how token() notices a missing key. The parts point into `s` and must not outlive it.
std::vector<std::string_view> split(std::string_view s, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = s.find(separator, start);
        parts.push_back(s.substr(start, at == std::string_view::npos ? at : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

class Builder {
public:
    void token(std::string_view token) {
        const std::vector<std::string_view> parts = split(token, '+');
        if (parts.size() == 1) {
            for (Item& item : itemsOf(token, token)) add(std::move(item));
            return;
        }
        KeyGroup group;
        group.token = std::string(token);
        // A part may hold several keys, and all of them join the one group: "ab+<enter>" arrives
        // as three keys at once.
        for (std::string_view part : parts) {
            if (part.empty()) {
                throw KeyScriptError("\"+\" must join two keys in " + inQuotes(token) +
                                     " (type + as <plus>)");
            }
            for (Item& item : itemsOf(part, token)) {
                // A snap has an empty key too, so it must be tested before the wait; add() relies
                // on the same order.
                if (item.snap) {
                    throw KeyScriptError("a snap cannot be part of the group " + inQuotes(token));
                }
                if (item.key.empty()) {
                    throw KeyScriptError("a wait cannot be part of the group " + inQuotes(token));
                }
                group.keys.push_back(std::move(item.key));
            }
        }
        addGroup(std::move(group));
    }

    // To be called once, after the last token, since it moves the script out. A wait still pending
    // here had no key after it: "a <wait:5>" ends with a trailing wait of 5.
    KeyScript finish() {
        script_.trailingWait = pendingWait_;
        return std::move(script_);
    }

private:
    void add(Item item) {
        if (item.snap) {
            KeyGroup snap;
            snap.token = std::move(item.text);
            snap.snap = true;
            addGroup(std::move(snap));
            return;
        }
        if (item.key.empty()) {
            pendingWait_ += item.wait;
            return;
        }
        // The 0 is only a placeholder; addGroup sets the real wait.
        addGroup(KeyGroup{0, {std::move(item.key)}, std::move(item.text), false});
    }
    void addGroup(KeyGroup group) {
        // Waits add up, and the sum replaces the one-second gap instead of extending it: "<wait:2>
        // <wait:1.5> a" waits 3.5 seconds, "<wait:0.4> a" waits 1. Clearing the sum afterwards
        // keeps it from counting for later groups; a snap uses it up just as a key does.
        group.waitBefore = std::max(kKeyGap, pendingWait_);
        pendingWait_ = 0;
        script_.groups.push_back(std::move(group));
    }

    KeyScript script_;
    double pendingWait_ = 0;
};

void addTokens(Builder& builder, std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && isBlank(text[pos])) ++pos;
        const std::size_t start = pos;
        while (pos < text.size() && !isBlank(text[pos])) ++pos;
        if (pos > start) builder.token(text.substr(start, pos - start));
    }
}

}  // namespace

// Counts keys, not groups: "a+b c" has three keys in two groups, and a snap adds none.
std::size_t KeyScript::keyCount() const {
    std::size_t n = 0;
    for (const KeyGroup& g : groups) n += g.keys.size();
    return n;
}

std::size_t KeyScript::snapCount() const {
    return static_cast<std::size_t>(
        std::count_if(groups.begin(), groups.end(), [](const KeyGroup& g) { return g.snap; }));
}

KeyScript parseKeyScript(std::string_view text) {
    Builder builder;
    addTokens(builder, text);
    return builder.finish();
}

KeyScript parseKeysFileText(std::string_view text) {
    Builder builder;
    // One Builder serves all lines, so a wait at the end of one line still delays the first key of
    // the next, even across comment lines.
    for (std::string_view line : split(text, '\n')) {
        const std::size_t first = line.find_first_not_of(" \t\r\f\v");
        // Only a whole line can be a comment: in "a #b" the "#" and the "b" are typed as keys.
        if (first != std::string_view::npos && line[first] == '#') continue;
        addTokens(builder, line);
    }
    return builder.finish();
}

KeyScript readKeysFile(const std::string& path) {
    std::error_code ignored;
    std::ifstream in;
    // Some platforms let a stream open a directory, so that case is ruled out first. If the check
    // itself fails it counts as "no directory", and opening the file decides.
    if (!std::filesystem::is_directory(path, ignored)) in.open(path, std::ios::binary);
    if (!in.is_open() || !in) throw KeyScriptError("cannot read the keys file " + inQuotes(path));
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw KeyScriptError("cannot read the keys file " + inQuotes(path));
    return parseKeysFileText(text);
}

}  // namespace opamp
