// Checks of the program's own data, such as a draw string that does not
// parse. Such a fault is always reported to the backend (the snapshot
// trace records it); with strict checks on, the program also stops at once
// with a message naming what failed. Strict checks are on in debug builds
// and in the tests (which switch them on), off in release builds, where
// the page goes on as the fault left it.
#pragma once

#include <string_view>

namespace opamp {

void setStrictChecks(bool on);
[[nodiscard]] bool strictChecks();

// Writes `message` to standard error and aborts when strict checks are on.
void checkFailed(std::string_view message);

}  // namespace opamp
