// The browser program: the whole program in the page's canvas. When it ends
// the page shows its closing screen; reloading the page starts it again.
#include <exception>

#include "backends/web/WebBackend.hpp"
#include "platform/Platform.hpp"
#include "shell/Program.hpp"

int main() {
    opamp::web::WebBackend backend;
    try {
        opamp::Platform platform(backend);
        platform.setObserver(backend);
        platform.setLanguage(opamp::web::WebBackend::language());
        opamp::runProgram(platform);
    } catch (const opamp::ProgramEnd&) {
        backend.ended();
    } catch (const std::exception& e) {
        backend.ended(e.what());
    }
    return 0;
}
