// The program's editions: German, its own language, and English from a
// translation catalogue keyed by the German texts (po/en.po, compiled into
// the program at build time).
#pragma once

#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace opamp {

enum class Language { german, english };

// "de" or "en"; nothing for any other name.
std::optional<Language> languageNamed(std::string_view name);

// The language the environment asks for, in gettext's order: the first of
// LANGUAGE (its first entry), LC_ALL, LC_MESSAGES and LANG that is set and
// not empty decides. English when it names English ("en", "en_GB.UTF-8"),
// German for anything else. `variable` reads one variable (null: not set).
Language languageOfEnvironment(const char* (*variable)(const char* name));
Language languageOfEnvironment();  // from the process's environment

// One entry of a catalogue, every text in code page 437. A context tells
// apart two translations of one German text; most entries have none.
struct CatalogueEntry {
    std::string_view context;
    std::string_view german;
    std::string_view translation;
};

// The English catalogue, sorted by (context, german).
std::span<const CatalogueEntry> englishCatalogue();

// Texts that the program builds with figures ("fo = 159.15kHz") stand in the
// catalogue with a '#' for each figure ("fo = #kHz"): a figure is a run of
// digits with at most one decimal point or comma inside, together with the
// blanks before it. The figures, blanks included, go back into the
// translation in their order.
struct FigureTemplate {
    std::string text;                  // with '#' for every figure
    std::vector<std::string> figures;  // as they stood
};
FigureTemplate figureTemplate(std::string_view cp437);
// The template with its '#'s replaced by the figures in order; a '#' beyond
// the last figure stays.
std::string fillFigures(std::string_view withMarks, std::span<const std::string> figures);

// Looks texts up in one catalogue.
class Translator {
public:
    Translator() = default;  // translates nothing: the German edition
    explicit Translator(std::span<const CatalogueEntry> catalogue) : catalogue_(catalogue) {}

    // The translation of a code page 437 text: its own entry, else the entry
    // of its figure template with the figures put back; an entry of the
    // context first, then one without. The text as it stands when no entry
    // has it.
    [[nodiscard]] std::string translate(std::string_view cp437,
                                        std::string_view context = {}) const;
    // The entry that translate() uses for the text, or null.
    [[nodiscard]] const CatalogueEntry* entryFor(std::string_view cp437,
                                                 std::string_view context = {}) const;
    [[nodiscard]] bool translates() const { return !catalogue_.empty(); }

private:
    [[nodiscard]] const CatalogueEntry* find(std::string_view context,
                                             std::string_view german) const;
    std::span<const CatalogueEntry> catalogue_;
};

// The translator of an edition.
Translator translatorFor(Language language);

}  // namespace opamp
