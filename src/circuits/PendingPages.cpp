// Stand-ins for the astable, monostable and sine-oscillator pages and the
// two oscillator schematics, which are being built elsewhere, so that the
// overview can open every circuit already. They go once those pages land.
// Each page starts, draws its frame and title bar, waits for a key and
// closes as the real page will; the schematics draw nothing.
#include <string_view>

#include "circuits/Schematics.hpp"
#include "shell/PageSkeleton.hpp"
#include "shell/Pages.hpp"

namespace opamp {

namespace {

// Page start, frame, title bar and corner tag; then the wait for an
// untrapped key, whose keys are discarded.
void pendingPage(App& app, int titleX, std::string_view title) {
    startPage(app, {.titleX = titleX, .title = title, .cornerTagFirst = true});
    waitForKeyAndDiscard(app);
}

}  // namespace

// The variant pages end with the footer mark; their caller closes them.
void symmetricAstablePage(App& app) {
    pendingPage(app, 20,
                ">>>>   astabile Kippstufe für symmetrische Impulse Tastverhältnis 2 : 1   <<<<");
    footerMark(app);
}

void variableDutyAstablePage(App& app) {
    pendingPage(app, 40,
                ">>>>  astabile Kippstufe für Impulse mit variablem Tastverhältnis    <<<<");
    footerMark(app);
}

void wienPage(App& app) {
    pendingPage(app, 40,
                ">>>>           Sinusoszillator als Wien-Brücken-Oszillator          <<<<");
    footerMark(app);
}

void twinTPage(App& app) {
    pendingPage(app, 40,
                ">>>>           Sinusoszillator als Doppel - T - Oszillator         <<<<");
    footerMark(app);
}

void monostablePage(App& app) {
    pendingPage(app, 40,
                ">>>>             monostabile Kippstufe => Monoflop              <<<<");
    pageClose(app);
}

namespace circuits {

void wienBridgeSchematic(App& /*app*/) {}
void twinTSchematic(App& /*app*/) {}

}  // namespace circuits

}  // namespace opamp
