// libFuzzer harness: the key-script parser, as --keys and as a keys file,
// reading every group (keys, taps and snaps); and the quoting of offending
// text in messages.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/KeyScript.hpp"
#include "platform/Quoted.hpp"
#include "platform/Screen.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (bool keysFile : {false, true}) {
        try {
            const opamp::KeyScript script =
                keysFile ? opamp::parseKeysFileText(text) : opamp::parseKeyScript(text);
            // Reading the script again gives what the first reading counted.
            std::size_t keys = 0;
            std::size_t groups = 0;
            std::size_t snaps = 0;
            opamp::KeyScript::Reader reader = script.reader();
            while (const auto group = reader.next()) {
                // A snap takes a picture and types nothing; every other group types
                // keys or taps the screen.
                const bool types = !group->keys.empty() || !group->taps.empty();
                if (types == group->snap || group->waitBefore < opamp::kKeyGap) __builtin_trap();
                snaps += group->snap ? 1 : 0;
                for (const std::string& key : group->keys) {
                    if (key.empty() || key.size() > 2) __builtin_trap();
                    (void)opamp::keyToken(key);
                }
                for (const opamp::ScriptTap& tap : group->taps) {
                    // On the screen, between the group's keys.
                    if (tap.x < 0 || tap.x >= opamp::kScreenWidth || tap.y < 0 ||
                        tap.y >= opamp::kScreenHeight || tap.afterKeys > group->keys.size())
                        __builtin_trap();
                }
                keys += group->keys.size() + group->taps.size();
                ++groups;
            }
            if (keys != script.keyCount() || groups != script.groupCount() ||
                snaps != script.snapCount() || snaps > opamp::kMaxSnaps) {
                __builtin_trap();
            }
        } catch (const opamp::KeyScriptError& e) {
            // A refusal must be short enough to read.
            if (std::string_view(e.what()).size() > 1000) __builtin_trap();
        }
    }
    const std::string q = opamp::quoted(text);
    for (unsigned char c : q) {
        if (c < 0x20 || c == 0x7F) __builtin_trap();
    }
    return 0;
}
