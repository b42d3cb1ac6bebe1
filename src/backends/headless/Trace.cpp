/*
 * Turns trace records into tab-separated text, one line for a record. traceFile joins what
 * traceLine returns, and traceLine picks the fields by the record's kind, sending free text
 * through one shared escaping routine. That routine takes a callable for the ordinary bytes, so
 * code page 437 text is converted to UTF-8 while key tokens pass through unchanged.
 */
#include "backends/headless/Trace.hpp"

#include <cstdio>

#include "platform/Cp437.hpp"

namespace opamp::headless {
namespace {

// Codes below 32 as \xNN, a backslash doubled; anything else through `plain`.
template <typename Plain>
std::string escaped(std::string_view bytes, Plain plain) {
    std::string out;
    for (char ch : bytes) {
        // Where char is signed, a byte such as 0x81 would be negative, pass the test below and be
        // written as a control code.
        const auto c = static_cast<unsigned char>(ch);
        // Tab and line feed are among these codes (a tab becomes \x09), so an escaped string
        // cannot split its field or its line.
        if (c < 32) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else if (c == '\\') {
            out += "\\\\";
        } else {
            plain(out, c);
        }
    }
    return out;
}

}  // namespace

std::string traceString(std::string_view cp437) {
    return escaped(cp437, [](std::string& out, unsigned char c) {
        if (c == 127) {
            out += "\u2302";  // the house sign code page 437 shows for 127
        } else {
            out += cp437ToUtf8(std::string(1, static_cast<char>(c)));
        }
    });
}

std::string TraceRecord::utf8() const {
    // These kinds hold tokens or a number, not code page 437 bytes; converting them would garble
    // characters beyond ASCII.
    return kind == TraceKind::Key || kind == TraceKind::Dropped || kind == TraceKind::Snap ||
                   kind == TraceKind::Tap
               ? string
               : cp437ToUtf8(string);
}

std::string traceLine(const TraceRecord& r) {
    const auto n = [](int v) { return std::to_string(v); };
    switch (r.kind) {
    case TraceKind::Text:
        return "text\t" + n(r.y) + "\t" + n(r.x) + "\t" + n(r.attribute) + "\t" + n(r.font) + "\t" +
               n(r.spacing) + "\t" + traceString(r.string);
    case TraceKind::Print:
        return "print\t" + n(r.row()) + "\t" + n(r.column()) + "\t" + n(r.attribute) + "\t" +
               traceString(r.string);
    case TraceKind::Tone: return "tone\t" + n(r.hertz) + "\t" + n(r.ticks);
    case TraceKind::Key:
    case TraceKind::Dropped:
        return (r.kind == TraceKind::Key ? "key\t" : "dropped\t") +
               escaped(r.string, [](std::string& out, unsigned char c) {
                   out += static_cast<char>(c);  // the token is UTF-8 already
               });
    case TraceKind::Snap: return "snap\t" + r.string;
    // x comes before y here, while a text line writes y first.
    case TraceKind::Tap:
        return "tap\t" + n(r.x) + "\t" + n(r.y) + "\t" +
               (r.string.empty() ? std::string("none")
                                 : escaped(r.string, [](std::string& out, unsigned char c) {
                                       out += static_cast<char>(c);  // the token is UTF-8 already
                                   }));
    case TraceKind::DrawFault:
        return "drawfault\t" + n(r.x) + "\t" +
               escaped(r.string, [](std::string& out, unsigned char c) {
                   out += static_cast<char>(c);  // the program's own string, as written
               });
    case TraceKind::End: break;
    }
    return "end";
}

std::string traceFile(const std::vector<TraceRecord>& records) {
    std::string out;
    for (const TraceRecord& r : records) {
        out += traceLine(r);
        // The last line gets its line feed too; no records give an empty string, since no end line
        // is added here.
        out += '\n';
    }
    return out;
}

}  // namespace opamp::headless
