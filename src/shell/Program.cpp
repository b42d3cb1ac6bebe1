#include "shell/Program.hpp"

#include <cstdint>

#include "shell/App.hpp"
#include "shell/ColourSchemes.hpp"
#include "shell/Pages.hpp"

namespace opamp {

namespace {

constexpr const char* kKitFailure[] = {
    "LAUFZEITFEHLER: GRAPHIKPUFFER FÜR DIE SCHRIFTEN KONNTE NICHT EINGERICHTET WERDEN.",
    "DAS PROGRAMM BRAUCHT MINDESTENS 1024 BYTES FREIEN ARBEITSSPEICHER.",
};

// Still on the text screen: nothing has been drawn in graphics mode.
[[noreturn]] void textKitFailure(Platform& p) {
    p.beep();
    p.locate(1, 1);
    for (const char* line : kKitFailure) {
        p.print(line);
        p.observer().reportError(line);
    }
    while (p.inkey().empty()) {
    }
    p.endProgram();
}

// Closes the text kit however the program ends.
struct KitCloser {
    TextKit& kit;
    ~KitCloser() { kit.close(); }
};

}  // namespace

void runProgram(Platform& platform) { runProgram(platform, SIZE_MAX); }

void runProgram(Platform& platform, std::size_t memoryAvailable) {
    runProgram(platform, memoryAvailable, "c");
}

void runProgram(Platform& platform, std::size_t memoryAvailable, std::string_view schemeKey) {
    TextKit textKit(platform);
    App app(platform, textKit);

    app.piValue = 3.141593F;
    app.notes = NoteTable{};
    app.cornerTag = "V" OPAMP_VERSION;
    if (!chooseScheme(app, schemeKey)) whiteBackgroundScheme(app.colours);

    if (!textKit.init(32768, memoryAvailable) || !textKit.installProgramFonts()) {
        textKitFailure(platform);
    }
    KitCloser closer{textKit};

    // Trapped without handlers: these keys are swallowed until a page sets some.
    for (int key : keys::kTrappable) platform.keyOn(key);
    platform.setScreenMode();

    for (;;) {
        Page next = mainMenu(app);
        if (next != nullptr) next(app);
    }
}

}  // namespace opamp
