// The desktop program: the whole program in a window of its own.
#include <cstdio>
#include <cstring>
#include <exception>

#include "backends/sdl/SdlBackend.hpp"
#include "platform/Platform.hpp"
#include "shell/Program.hpp"

namespace {

constexpr const char* kUsage =
    "Usage: opamp-circuits [--help | --version]\n"
    "\n"
    "\"Anwendungsschaltungen mit Operationsverst\xC3\xA4rkern\": an interactive teaching\n"
    "program (in German) on application circuits of the operational amplifier.\n"
    "It runs full screen and is driven by the keyboard alone; every page shows\n"
    "its keys at the bottom.\n"
    "\n"
    "  Alt+Enter          switch between full screen and a window\n"
    "  closing the window ends the program at once\n"
    "\n"
    "Options:\n"
    "  --help             show this text and exit\n"
    "  --version          show the version and exit\n";

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") != 0 && std::strcmp(argv[i], "--version") != 0) {
            std::fprintf(stderr, "opamp-circuits: unknown argument '%s' (try --help)\n", argv[i]);
            return 2;
        }
    }
    if (argc > 2) {
        std::fputs("opamp-circuits: give one option at most (try --help)\n", stderr);
        return 2;
    }
    if (argc == 2) {
        if (std::strcmp(argv[1], "--help") == 0) {
            std::fputs(kUsage, stdout);
        } else {
            std::puts("opamp-circuits " OPAMP_VERSION);
        }
        return 0;
    }
    try {
        opamp::sdl::SdlBackend backend;
        opamp::Platform platform(backend);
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
