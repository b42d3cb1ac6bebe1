#include "backends/headless/Trace.hpp"

#include <cstdio>

#include "platform/Cp437.hpp"

namespace opamp {
namespace {

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void appendEscaped(std::string& out, unsigned char code) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02X", code);
    out += hex;
}

// A key token is UTF-8 already; only the escapes apply.
std::string escapedUtf8(std::string_view utf8) {
    std::string out;
    for (char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 32) {
            appendEscaped(out, c);
        } else if (c == '\\') {
            out += "\\\\";
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace

std::string traceString(std::string_view cp437) {
    std::string out;
    for (char ch : cp437) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 32) {
            appendEscaped(out, c);
        } else if (c == '\\') {
            out += "\\\\";
        } else {
            appendUtf8(out, unicodeOfCp437(c));  // 127 shows as its house sign
        }
    }
    return out;
}

std::string TraceRecord::utf8() const {
    return kind == TraceKind::Key ? string : cp437ToUtf8(string);
}

std::string traceLine(const TraceRecord& r) {
    const auto n = [](int v) { return std::to_string(v); };
    switch (r.kind) {
        case TraceKind::Text:
            return "text\t" + n(r.y) + "\t" + n(r.x) + "\t" + n(r.attribute) + "\t" + n(r.font) +
                   "\t" + n(r.spacing) + "\t" + traceString(r.string);
        case TraceKind::Print:
            return "print\t" + n(r.row()) + "\t" + n(r.column()) + "\t" + n(r.attribute) + "\t" +
                   traceString(r.string);
        case TraceKind::Tone:
            return "tone\t" + n(r.hertz) + "\t" + n(r.ticks);
        case TraceKind::Key:
            return "key\t" + escapedUtf8(r.string);
        case TraceKind::End:
            break;
    }
    return "end";
}

std::string traceFile(const std::vector<TraceRecord>& records) {
    std::string out;
    for (const TraceRecord& r : records) {
        out += traceLine(r);
        out += '\n';
    }
    return out;
}

}  // namespace opamp
