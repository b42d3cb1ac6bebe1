// The desktop program: the whole program in a window of its own.
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <string_view>

#include "backends/sdl/SdlBackend.hpp"
#include "platform/Catalogue.hpp"
#include "platform/Platform.hpp"
#include "shell/Program.hpp"

namespace {

// A hex escape takes in every hex digit that follows it, so \xA4 ends here because the next letter
// is r; before a letter from a to f the literal would have to be split.
constexpr const char* kUsage =
    "Usage: opamp-circuits [--lang de|en] [--integer-scale] [--help | --version]\n"
    "\n"
    "\"Anwendungsschaltungen mit Operationsverst\xC3\xA4rkern\": an interactive teaching\n"
    "program (in German or English) on application circuits of the operational\n"
    "amplifier.\n"
    "It runs full screen and is driven by the keyboard alone; every page shows\n"
    "its keys at the bottom.\n"
    "\n"
    "The 640 x 480 picture fills the screen as far as its aspect allows: it is\n"
    "enlarged with whole pixels, then scaled smoothly down to fit, so pixels stay\n"
    "sharp and even.\n"
    "\n"
    "  Alt+Enter          switch between full screen and a window\n"
    "  Ctrl+S, Print      save the screen as a PNG picture in the pictures folder\n"
    "                     (XDG_PICTURES_DIR), named after the page and the time\n"
    "  closing the window ends the program at once\n"
    "\n"
    "Options:\n"
    "  --lang de|en       the language of every page: German (de) or English (en);\n"
    "                     without it English when LANGUAGE, LC_ALL, LC_MESSAGES or\n"
    "                     LANG asks for it (the first one set), German otherwise\n"
    "  --integer-scale    show the picture only at whole multiples of its size\n"
    "                     (pixel for pixel, in wider black bars)\n"
    "  --help             show this text and exit\n"
    "  --version          show the version and exit\n";

}  // namespace

// Reads the whole command line before acting on it, so a bad word after --help still gives status
// 2 and no window opens until every argument has passed. After that the ways out of the program
// become exit statuses: 0 for a normal end, 1 for a failure, or the number a Shutdown carries.
int main(int argc, char** argv) {
    opamp::sdl::SdlOptions options;
    bool help = false;
    bool version = false;
    std::optional<opamp::Language> language;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Takes the bare word or the prefix with its equals sign; a longer word such as --language
        // fits neither and ends as an unknown argument.
        if (arg == "--lang" || arg.rfind("--lang=", 0) == 0) {
            std::string_view value;
            if (arg == "--lang") {
                if (i + 1 >= argc) {
                    std::fputs("opamp-circuits: option '--lang' needs a value (de or en)\n",
                               stderr);
                    return 2;
                }
                // Steps over the value, so the loop does not read it again as an option.
                value = argv[++i];
            } else {
                // Seven is the length of "--lang=": "--lang=en" leaves "en", and "--lang=" leaves
                // an empty value for the check below.
                value = arg.substr(7);
            }
            const std::optional<opamp::Language> named = opamp::languageNamed(value);
            // A second --lang is refused even when it repeats the first value, and that message
            // wins when the second value is bad as well.
            if (!named || language) {
                // A string_view need not end in a null character, so its length goes along as the
                // precision, which printf takes as an int.
                std::fprintf(stderr, "opamp-circuits: %s '--lang %.*s' (de or en, once)\n",
                             language ? "option given twice:" : "bad value in",
                             static_cast<int>(value.size()), value.data());
                return 2;
            }
            language = named;
        } else if (std::strcmp(argv[i], "--help") == 0) {
            help = true;
        } else if (std::strcmp(argv[i], "--version") == 0) {
            version = true;
        } else if (std::strcmp(argv[i], "--integer-scale") == 0) {
            options.integerScale = true;
        } else {
            std::fprintf(stderr, "opamp-circuits: unknown argument '%s' (try --help)\n", argv[i]);
            return 2;
        }
    }
    if (help && version) {
        std::fputs("opamp-circuits: give --help or --version, not both (try --help)\n", stderr);
        return 2;
    }
    if (help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (version) {
        std::puts("opamp-circuits " OPAMP_VERSION);
        return 0;
    }
    // The edition: the option, else the locale when it asks for English.
    options.language = language.value_or(opamp::languageOfEnvironment());
    try {
        // Declared before the platform and so destroyed after it; both are gone by the time a
        // handler below prints.
        opamp::sdl::SdlBackend backend(options);
        opamp::Platform platform(backend);
        platform.setObserver(backend);
        platform.setLanguage(options.language);
        opamp::runProgram(platform);
    } catch (const opamp::sdl::SdlStartError& e) {
        std::fprintf(stderr, "opamp-circuits: %s\n", e.what());
        return 1;
    } catch (const opamp::ProgramEnd&) {
        return 0;
    } catch (const opamp::Shutdown& stop) {
        return stop.exitStatus;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "opamp-circuits: %s\n", e.what());
        return 1;
    }
    return 0;
}
