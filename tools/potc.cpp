// potc: compiles a gettext PO catalogue into a table of the program, with
// every text in code page 437, sorted for lookup by englishCatalogue().
//
//   potc OUT.cpp CATALOGUE.po
//
// What it reads of the PO format: comments (lines starting with '#'), the
// "fuzzy" flag (such an entry is left out, as gettext does), obsolete
// entries ("#~", left out), msgctxt, msgid and msgstr, each string given as
// one or more quoted parts on following lines, with the escapes \" \\ \n \t \r.
// The header (msgid "") and entries with an empty msgstr (not translated
// yet) are left out. Plural forms are refused.
//
// It refuses, with the file's line: a character that code page 437 lacks,
// an entry given twice, a translation whose figure marks ('#') differ in
// number from those of its German text, and anything it cannot read.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/Cp437.hpp"

namespace {

struct Entry {
    std::string context, german, translation;
    int line = 0;
};

struct Failure {
    int line;
    std::string message;
};

// The text between the quotes of a PO string, its escapes resolved.
std::string unquote(const std::string& s, int line) {
    const std::size_t open = s.find('"');
    const std::size_t close = s.rfind('"');
    if (open == std::string::npos || close == open) throw Failure{line, "a quoted string expected"};
    if (s.find_first_not_of(" \t", close + 1) != std::string::npos)
        throw Failure{line, "text after the closing quote"};
    std::string out;
    for (std::size_t i = open + 1; i < close; ++i) {
        char c = s[i];
        if (c == '"') throw Failure{line, "an unescaped quote inside a string"};
        if (c == '\\') {
            if (++i >= close) throw Failure{line, "a backslash at the end of a string"};
            switch (s[i]) {
            case '"': c = '"'; break;
            case '\\': c = '\\'; break;
            case 'n': c = '\n'; break;
            case 't': c = '\t'; break;
            case 'r': c = '\r'; break;  // code 13, the circled R of the maker mark
            default: throw Failure{line, std::string("an unknown escape \\") + s[i]};
            }
        }
        out += c;
    }
    return out;
}

// UTF-8 to code page 437, refusing characters the code page lacks.
std::string toCodePage(const std::string& utf8, int line) {
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::size_t at = pos;
        const std::optional<char32_t> c = opamp::decodeUtf8(utf8, pos);
        if (!c) throw Failure{line, "a byte that is not UTF-8"};
        if (opamp::cp437CodeOf(*c) < 0) {
            throw Failure{
                line, "the character '" + utf8.substr(at, pos - at) + "' is not in code page 437"};
        }
    }
    return opamp::toCp437(utf8);
}

std::vector<Entry> readCatalogue(std::istream& in) {
    std::vector<Entry> entries;
    Entry current;
    std::string* field = nullptr;  // the string that continuation lines extend
    bool haveId = false, haveStr = false, fuzzy = false;
    int lineNumber = 0;
    auto finish = [&] {
        if (haveId && !haveStr) throw Failure{current.line, "msgid without msgstr"};
        if (haveId && !fuzzy && !current.german.empty() && !current.translation.empty()) {
            entries.push_back(current);
        }
        current = Entry{};
        field = nullptr;
        haveId = haveStr = fuzzy = false;
    };
    std::string line;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos) {
            finish();
            continue;
        }
        const std::string body = line.substr(first);
        if (body[0] == '#') {
            if (haveStr) finish();
            if (body.rfind("#,", 0) == 0 && body.find("fuzzy") != std::string::npos) fuzzy = true;
            continue;
        }
        if (body[0] == '"') {
            if (field == nullptr) throw Failure{lineNumber, "a string outside an entry"};
            *field += unquote(body, lineNumber);
            continue;
        }
        const std::string keyword = body.substr(0, body.find_first_of(" \t\""));
        if (keyword == "msgctxt" || (keyword == "msgid" && haveStr)) finish();
        if (current.line == 0) current.line = lineNumber;
        if (keyword == "msgctxt") {
            field = &current.context;
        } else if (keyword == "msgid") {
            if (haveId) throw Failure{lineNumber, "a second msgid in one entry"};
            haveId = true;
            field = &current.german;
        } else if (keyword == "msgstr") {
            if (!haveId || haveStr) throw Failure{lineNumber, "msgstr without its msgid"};
            haveStr = true;
            field = &current.translation;
        } else if (keyword == "msgid_plural" || keyword.rfind("msgstr[", 0) == 0) {
            throw Failure{lineNumber, "plural forms are not used by the program"};
        } else {
            throw Failure{lineNumber, "unknown keyword '" + keyword + "'"};
        }
        *field = unquote(body, lineNumber);
    }
    finish();
    return entries;
}

// A C++ string literal of code page 437 bytes: printable ASCII as it stands,
// everything else as three-digit octal escapes (a hex escape would swallow
// the letters after it).
std::string literal(const std::string& bytes) {
    std::string out = "\"";
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 32 && c < 127 && c != '"' && c != '\\' && c != '?') {
            out += static_cast<char>(c);
        } else {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\%03o", c);
            out += buffer;
        }
    }
    return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: potc OUT.cpp CATALOGUE.po\n";
        return 2;
    }
    std::ifstream in(argv[2]);
    if (!in) {
        std::cerr << "potc: cannot read " << argv[2] << "\n";
        return 1;
    }
    std::vector<Entry> entries;
    try {
        entries = readCatalogue(in);
        for (Entry& e : entries) {
            e.context = toCodePage(e.context, e.line);
            e.german = toCodePage(e.german, e.line);
            e.translation = toCodePage(e.translation, e.line);
            if (std::count(e.german.begin(), e.german.end(), '#') !=
                std::count(e.translation.begin(), e.translation.end(), '#')) {
                throw Failure{e.line, "the translation has another number of figure marks '#'"};
            }
        }
        std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            return std::tie(a.context, a.german) < std::tie(b.context, b.german);
        });
        for (std::size_t i = 1; i < entries.size(); ++i) {
            if (entries[i].context == entries[i - 1].context &&
                entries[i].german == entries[i - 1].german) {
                throw Failure{
                    entries[i].line,
                    "the entry of line " + std::to_string(entries[i - 1].line) + " once more"};
            }
        }
    } catch (const Failure& f) {
        std::cerr << argv[2] << ":" << f.line << ": " << f.message << "\n";
        return 1;
    }
    std::ostringstream out;
    out << "// Generated by potc from " << argv[2] << "; edit the catalogue, not this file.\n"
        << "#include \"platform/Catalogue.hpp\"\n\nnamespace opamp {\nnamespace {\n"
        << "constexpr CatalogueEntry kEntries[] = {\n";
    for (const Entry& e : entries) {
        out << "    {" << literal(e.context) << ", " << literal(e.german) << ", "
            << literal(e.translation) << "},\n";
    }
    if (entries.empty()) out << "    {\"\", \"\", \"\"},\n";
    out << "};\n}  // namespace\n\nstd::span<const CatalogueEntry> englishCatalogue() {\n"
        << "    return std::span<const CatalogueEntry>(kEntries).first(" << entries.size()
        << ");\n}\n\n}  // namespace opamp\n";
    std::ofstream file(argv[1], std::ios::binary);
    file << out.str();
    if (!file) {
        std::cerr << "potc: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
