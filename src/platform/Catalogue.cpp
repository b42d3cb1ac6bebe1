/*
 * Picks an edition from the environment and turns code page 437 texts into that edition's
 * language. A lookup tries the text as it stands first, then its template, in which each figure
 * has become a '#'. A template match is finished by cutting the figures out of the text again and
 * putting them into the translation. Nothing is cached between calls, and a text without an entry
 * comes back unchanged.
 */
#include "platform/Catalogue.hpp"

#include <algorithm>
#include <tuple>

namespace opamp {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The language code at the start of a locale name ("en_GB.UTF-8" gives "en").
std::string_view languageCode(std::string_view locale) {
    const std::size_t end = locale.find_first_of("_.@:");
    // Without a separator `end` is npos and the whole name is the code; "en:de" gives "en".
    return locale.substr(0, end);
}

}  // namespace

std::optional<Language> languageNamed(std::string_view name) {
    if (name == "de") return Language::german;
    if (name == "en") return Language::english;
    return std::nullopt;
}

Language languageOfEnvironment(const char* (*variable)(const char* name)) {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = variable(name);
        if (value == nullptr || *value == '\0') continue;  // an empty variable counts as unset
        return languageCode(value) == "en" ? Language::english : Language::german;
    }
    return Language::german;
}

Language languageOfEnvironment() {
    return languageOfEnvironment([](const char* name) -> const char* { return std::getenv(name); });
}

FigureTemplate figureTemplate(std::string_view s) {
    FigureTemplate t;
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t j = i;
        while (j < s.size() && s[j] == ' ') ++j;
        if (j < s.size() && isDigit(s[j])) {
            std::size_t k = j;
            while (k < s.size() && isDigit(s[k])) ++k;
            // The point or comma joins the figure only with a digit after it: "5." gives "#.", and
            // "1.2.3" gives "#.#" with the figures "1.2" and "3".
            if (k + 1 < s.size() && (s[k] == '.' || s[k] == ',') && isDigit(s[k + 1])) {
                ++k;
                while (k < s.size() && isDigit(s[k])) ++k;
            }
            t.figures.emplace_back(s.substr(i, k - i));
            t.text += '#';
            i = k;
        } else {
            // Blanks go out with the one character after them; at the end of the text there is
            // none, and i passes the size, which ends the loop.
            t.text.append(s.substr(i, j - i + (j < s.size() ? 1 : 0)));
            i = j + 1;
        }
    }
    return t;
}

std::string fillFigures(std::string_view withMarks, std::span<const std::string> figures) {
    std::string out;
    std::size_t next = 0;
    for (const char c : withMarks) {
        if (c == '#' && next < figures.size()) {
            out += figures[next++];
        } else {
            out += c;
        }
    }
    return out;
}

const CatalogueEntry* Translator::find(std::string_view context, std::string_view german) const {
    const auto key = std::tie(context, german);
    const auto at = std::lower_bound(
        catalogue_.begin(), catalogue_.end(), key,
        [](const CatalogueEntry& e, const auto& k) { return std::tie(e.context, e.german) < k; });
    // lower_bound gives the first entry not below the key, which may be a different one.
    if (at == catalogue_.end() || at->context != context || at->german != german) return nullptr;
    return &*at;
}

const CatalogueEntry* Translator::entryFor(std::string_view cp437, std::string_view context) const {
    if (catalogue_.empty() || cp437.empty()) return nullptr;
    // The whole text is tried in both contexts before any template, so an exact entry without
    // context wins over a template within the context.
    for (const std::string_view ctx : {context, std::string_view{}}) {
        if (const CatalogueEntry* e = find(ctx, cp437)) return e;
        if (ctx.empty()) break;
    }
    const FigureTemplate t = figureTemplate(cp437);
    // Without figures the template equals the text, which was just looked up.
    if (t.figures.empty()) return nullptr;
    for (const std::string_view ctx : {context, std::string_view{}}) {
        if (const CatalogueEntry* e = find(ctx, t.text)) return e;
        if (ctx.empty()) break;
    }
    return nullptr;
}

std::string Translator::translate(std::string_view cp437, std::string_view context) const {
    const CatalogueEntry* e = entryFor(cp437, context);
    if (e == nullptr) return std::string(cp437);
    // An exact match keeps any '#' of its translation as a plain character.
    if (e->german == cp437) return std::string(e->translation);
    return fillFigures(e->translation, figureTemplate(cp437).figures);
}

Translator translatorFor(Language language) {
    return language == Language::english ? Translator(englishCatalogue()) : Translator();
}

}  // namespace opamp
