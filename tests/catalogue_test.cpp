// The English edition's machinery: figure templates, the look-up, the
// choice of the language, the catalogue compiler, and what the edition
// changes in the running program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "app/SnapRun.hpp"
#include "platform/Catalogue.hpp"
#include "platform/Cp437.hpp"
#include "shell/PageRoutines.hpp"
#include "temp_files.hpp"

namespace opamp {
namespace {

// A figure is a run of digits together with the blanks before it, so a replaced figure keeps its
// column width. A point or comma belongs to it only between digits: "0,4" is one figure, "5...10"
// gives two, and the point in "1. Punkt" stays in the text.
TEST(Catalogue, FigureTemplatesTakeFiguresWithTheBlanksBeforeThem) {
    struct Case {
        const char* text;
        const char* marked;
        std::vector<std::string> figures;
    };
    for (const Case& c : {
             Case{"fo = 159.15kHz", "fo =#kHz", {" 159.15"}},
             Case{"= 10kOhm *  33nF", "=#kOhm *#nF", {" 10", "  33"}},
             Case{"R1", "R#", {"1"}},
             Case{"hier   0,4V.", "hier#V.", {"   0,4"}},
             Case{"5...10%", "#...#%", {"5", "10"}},
             Case{"1. Punkt", "#. Punkt", {"1"}},
             Case{"ohne Ziffern  ", "ohne Ziffern  ", {}},
             Case{"", "", {}},
         }) {
        const FigureTemplate t = figureTemplate(c.text);
        EXPECT_EQ(t.text, c.marked) << c.text;
        EXPECT_EQ(t.figures, c.figures) << c.text;
        // Filling the marked text with its own figures must give back the source exactly, blanks
        // included.
        EXPECT_EQ(fillFigures(t.text, t.figures), c.text);
    }
    // With fewer figures than marks, the marks left over stay as they are.
    EXPECT_EQ(fillFigures("a # b #", std::vector<std::string>{"1"}), "a 1 b #");
}

// An entry of the asked context wins over the one without context, which serves as the fallback
// for unknown contexts. Texts with figures find their template: "R12" matches "R#" with the figure
// "12", which is then put back. A text without an entry comes back unchanged.
TEST(Catalogue, LooksUpTextsThenTemplatesThenWithoutContext) {
    // Sorted by (context, german), as potc writes the table.
    const CatalogueEntry entries[] = {
        {"", "Ausgang", "output"},    {"", "R#", "R#"},
        {"", "fo =#kHz", "fo =#kHz"}, {"", "hier#V.", "here#V."},
        {"Seite", "Ausgang", "out"},
    };
    const Translator t(entries);
    EXPECT_EQ(t.translate("Ausgang"), "output");
    EXPECT_EQ(t.translate("Ausgang", "Seite"), "out");
    EXPECT_EQ(t.translate("Ausgang", "andere"), "output");
    EXPECT_EQ(t.translate("hier   0,4V."), "here   0,4V.");
    EXPECT_EQ(t.translate("R12"), "R12");
    EXPECT_EQ(t.translate("Eingang"), "Eingang");
    EXPECT_EQ(t.entryFor("Eingang"), nullptr);
    // The pointer leads into the caller's own array, so the translator refers to the table instead
    // of copying it, and the table has to outlive the translator.
    EXPECT_EQ(t.entryFor("fo = 1kHz"), &entries[2]);
    EXPECT_EQ(Translator().translate("Ausgang"), "Ausgang");
}

// Arrows and the blanks around the words go, while blanks between words stay. A title of arrows
// alone gives an empty context.
TEST(Catalogue, APagesContextIsItsTitleWithoutArrowsAndBlanks) {
    EXPECT_EQ(bareTitle(">>>>      inverting comparator      <<<<    "), "inverting comparator");
    EXPECT_EQ(bareTitle("no arrows "), "no arrows");
    EXPECT_EQ(bareTitle(">>>><<<<"), "");
    EXPECT_EQ(bareTitle(""), "");
}

// Option names match exactly, so "EN" names no language. In the environment LANGUAGE is asked
// before LC_ALL and LC_ALL before LANG, and the first one that is set and not empty decides; of a
// list such as "de:en" the first language counts. Whatever does not ask for English gives German.
TEST(Catalogue, TheLanguageComesFromTheOptionOrAnEnvironmentAskingForEnglish) {
    EXPECT_EQ(languageNamed("en"), Language::english);
    EXPECT_EQ(languageNamed("de"), Language::german);
    EXPECT_EQ(languageNamed("EN"), std::nullopt);
    EXPECT_EQ(languageNamed(""), std::nullopt);

    // A null pointer stands for a variable that is not set, an empty string for one set to
    // nothing; both let the next variable decide.
    struct Case {
        const char* language;
        const char* lcAll;
        const char* lang;
        Language expected;
    };
    // Static, so that the lambda below can read it without a capture. It must point to the present
    // case before the call.
    static const Case* current = nullptr;
    for (const Case& c : {
             Case{nullptr, nullptr, nullptr, Language::german},
             Case{nullptr, nullptr, "en_GB.UTF-8", Language::english},
             Case{nullptr, nullptr, "de_DE.UTF-8", Language::german},
             Case{nullptr, nullptr, "C.UTF-8", Language::german},
             Case{"en:de", nullptr, "de_DE.UTF-8", Language::english},
             Case{"de:en", nullptr, "en_US.UTF-8", Language::german},
             Case{"", nullptr, "en", Language::english},
             Case{nullptr, "de_AT", "en_US", Language::german},
             Case{nullptr, "", "en_US", Language::english},
             Case{nullptr, nullptr, "english", Language::german},
         }) {
        current = &c;
        const Language got = languageOfEnvironment([](const char* name) -> const char* {
            const std::string_view n = name;
            return n == "LANGUAGE" ? current->language
                   : n == "LC_ALL" ? current->lcAll
                   : n == "LANG"   ? current->lang
                                   : nullptr;
        });
        EXPECT_EQ(got, c.expected) << (c.language ? c.language : "-") << " "
                                   << (c.lcAll ? c.lcAll : "-") << " " << (c.lang ? c.lang : "-");
    }
}

// --- the catalogue compiler -------------------------------------------------

struct Compiled {
    // As std::system returns it; the tests compare it with zero only.
    int status;
    std::string message;
    // Empty if the run wrote no output file.
    std::string output;
};

// Writes the catalogue to a file, runs the compiler on it as a separate program and reads back its
// error text and output. The file names are the same on each call, so a run replaces the files of
// the one before.
Compiled runPotc(const std::string& catalogue) {
    const std::string in = test_files::tempPath("potc_case.po");
    const std::string out = test_files::tempPath("potc_case.cpp");
    const std::string err = test_files::tempPath("potc_case.err");
    // Without this, a refused catalogue could show the output of an earlier run.
    std::remove(out.c_str());
    // The temporary stream closes at the end of the statement, so the whole text is on disk before
    // the compiler starts.
    std::ofstream(in, std::ios::binary) << catalogue;
    const std::string command =
        std::string("\"") + OPAMP_POTC_EXE + "\" \"" + out + "\" \"" + in + "\" 2> \"" + err + "\"";
    const int status = std::system(command.c_str());
    // A file that cannot be opened reads as an empty string.
    auto slurp = [](const std::string& path) {
        std::ifstream f(path, std::ios::binary);
        std::stringstream text;
        text << f.rdbuf();
        return text.str();
    };
    return {status, slurp(err), slurp(out)};
}

// The catalogue holds each kind of entry once: the header with its empty msgid, strings continued
// on a second line, a context, and the fuzzy, untranslated and obsolete entries that must not
// reach the table.
TEST(Potc, CompilesEntriesIntoCodePage437AndLeavesOutWhatIsNotTranslated) {
    const Compiled r = runPotc(
        "# a comment\n"
        "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
        "msgid \"Übersicht\"\nmsgstr \"Über\"\n\"sicht \\\"x\\\"\"\n\n"
        "msgctxt \"Seite\"\nmsgid \"Ausgang\"\nmsgstr \"out\"\n\n"
        "#, fuzzy\nmsgid \"unsicher\"\nmsgstr \"unsure\"\n\n"
        "msgid \"offen\"\nmsgstr \"\"\n\n"
        "#~ msgid \"alt\"\n#~ msgstr \"old\"\n");
    // Octal escapes end after three digits, so the "b" and "e" that follow stay letters; a
    // hexadecimal escape would take them as further digits. The quotation mark is written the same
    // way, as 042 for code 34.
    ASSERT_EQ(r.status, 0) << r.message;
    // Ü is code 154, as three octal digits.
    EXPECT_NE(r.output.find("{\"\", \"\\232bersicht\", \"\\232bersicht \\042x\\042\"}"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("{\"Seite\", \"Ausgang\", \"out\"}"), std::string::npos);
    // These searches cover the whole generated source, so the words may not appear there even in a
    // comment.
    EXPECT_EQ(r.output.find("unsicher"), std::string::npos);
    EXPECT_EQ(r.output.find("offen"), std::string::npos);
    EXPECT_EQ(r.output.find("alt"), std::string::npos);
}

// Each case breaks one rule and names the part of the message that tells it from the others, so a
// refusal for another reason fails.
TEST(Potc, RefusesMalformedCatalogues) {
    struct Case {
        const char* catalogue;
        const char* message;
    };
    for (const Case& c : {
             Case{"msgid \"a\"\nmsgstr \"b\"\n\nmsgid \"a\"\nmsgstr \"c\"\n",
                  ":4: the entry of line 1"},
             Case{"msgid \"a\"\nmsgstr \"€\"\n", ":1: the character '€' is not in code page 437"},
             Case{"msgid \"f =#Hz\"\nmsgstr \"f = Hz\"\n", "figure marks"},
             Case{"msgid \"a\"\nmsgid_plural \"as\"\nmsgstr[0] \"b\"\n", ":2: plural forms"},
             Case{"msgid \"a\nmsgstr \"b\"\n", ":1: a quoted string expected"},
             Case{"msgid \"a\\q\"\nmsgstr \"b\"\n", "unknown escape"},
             Case{"msgid \"a\"\n", "msgid without msgstr"},
             Case{"\"a\"\n", "a string outside an entry"},
             Case{"msgfoo \"a\"\n", "unknown keyword 'msgfoo'"},
             Case{"msgid \"a\" x\nmsgstr \"b\"\n", "text after the closing quote"},
         }) {
        const Compiled r = runPotc(c.catalogue);
        EXPECT_NE(r.status, 0) << c.catalogue;
        EXPECT_NE(r.message.find(c.message), std::string::npos) << c.catalogue << "\n" << r.message;
    }
}

TEST(Potc, TheCatalogueIsOneTheGettextToolsAccept) {
    // Translators edit po/en.po with gettext's tools: msgfmt's checks hold.
    const std::string err = test_files::tempPath("msgfmt.err");
    const std::string command = std::string("msgfmt --check --output-file=/dev/null \"") +
                                OPAMP_CATALOGUE + "\" 2> \"" + err + "\"";
    // Needs msgfmt on the search path and a system with /dev/null; otherwise the status is not
    // zero and the test fails.
    const int status = std::system(command.c_str());
    std::stringstream text;
    text << std::ifstream(err).rdbuf();
    EXPECT_EQ(status, 0) << text.str();
    // Warnings leave the exit status at zero, so the error output must be empty too.
    EXPECT_EQ(text.str(), "") << "msgfmt warns";
}

// --- the edition in the running program --------------------------------------

TEST(Edition, TheExitQuestionTakesYInEnglishAndOnlyJInGerman) {
    SnapOptions english;
    english.language = Language::english;
    for (const char* yes : {"y", "Y", "j", "<enter>"}) {
        const SnapResult r = runSnap(std::string("0 ") + yes, english);
        EXPECT_EQ(r.stop, SnapStop::Ended) << yes;
        // The German run below counts three tones without the chime, so the chime adds the other
        // three.
        EXPECT_EQ(r.tones().size(), 6U) << yes;  // the closing chime sounded
    }
    const SnapResult german = runSnap("0 y");
    EXPECT_EQ(german.stop, SnapStop::Ended);
    EXPECT_EQ(german.tones().size(), 3U);  // any other key: no closing chime
    const SnapResult no = runSnap("0 n <wait:1>", english);
    EXPECT_EQ(no.stop, SnapStop::Settled);
    // The English "y" stands where the German "j" stands, so a tap on it answers yes.
    const SnapResult tapped = runSnap("0 <tap:385,445>", english);
    EXPECT_EQ(tapped.stop, SnapStop::Ended);
    EXPECT_EQ(tapped.tones().size(), 6U);
}

// The title arrives translated and already without its arrows and padding.
TEST(Edition, TheBackendsLearnThePageTitleAsTheEditionShowsIt) {
    // The desktop names a saved picture after it.
    SnapOptions english;
    english.language = Language::english;
    EXPECT_EQ(runSnap("1", english).pageTitle, "inverting comparator");
    EXPECT_EQ(runSnap("1").pageTitle, "invertierender Komparator");
}

}  // namespace
}  // namespace opamp
