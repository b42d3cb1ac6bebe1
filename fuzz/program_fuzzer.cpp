// libFuzzer harness: the whole program on a fuzzed key script, in a bounded
// program time. A script the parser refuses ends the input; anything else
// the program throws, or a program that never waits, is a finding.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/SnapRun.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 2048) return 0;
    opamp::KeyScript script;
    try {
        script = opamp::parseKeyScript(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const opamp::KeyScriptError&) {
        return 0;
    }
    if (script.keyCount() > 300) return 0;  // long scripts are the soak's
    opamp::SnapOptions options;
    options.keepTrace = false;
    options.maxTime = 900;  // program time: the menu's prompt blinks cheaply
    const opamp::SnapResult r = opamp::runSnap(std::move(script), options);
    if (r.stop == opamp::SnapStop::Stuck) __builtin_trap();
    return 0;
}
