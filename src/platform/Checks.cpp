/*
 * One unsynchronised flag, preset by NDEBUG, decides whether a failed check ends the process or
 * returns silently.
 */
#include "platform/Checks.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace opamp {

namespace {
#ifdef NDEBUG
constinit bool strict = false;
#else
constinit bool strict = true;
#endif
}  // namespace

void setStrictChecks(bool on) { strict = on; }
bool strictChecks() { return strict; }

void checkFailed(std::string_view message) {
    if (!strict) return;
    // A string_view need not end in a null character, which %s relies on.
    const std::string text(message);
    std::fprintf(stderr, "opamp-circuits: %s\n", text.c_str());
    std::abort();
}

}  // namespace opamp
