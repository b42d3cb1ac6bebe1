// libFuzzer harness: number formatting by masks, the number of a string,
// and typed number entry at the text cursor, keys from the input.
//
// Input: four bytes of a float, one byte of settings, then the text (used
// as a mask, as a string to read a number from, and as keys typed into the
// entry: Backspace, Enter and Escape by their codes).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "app/SnapRun.hpp"
#include "platform/Cp437.hpp"
#include "platform/Numbers.hpp"

namespace {

// The bytes as a key script, one key a byte.
std::string scriptOf(std::string_view bytes) {
    std::string s;
    for (unsigned char c : bytes) {
        std::string token;
        switch (c) {
        case 8: token = "<bksp>"; break;
        case 13: token = "<enter>"; break;
        case 27: token = "<esc>"; break;
        case ' ': token = "<space>"; break;
        case '+': token = "<plus>"; break;
        case '<': token = "<lt>"; break;
        case '>': token = "<gt>"; break;
        default:
            if (c > 32 && c < 127) {
                token = std::string(1, static_cast<char>(c));
            } else if (c >= 128) {
                token = opamp::cp437ToUtf8(std::string(1, static_cast<char>(c)));
            }
        }
        if (!token.empty()) s += token + " ";
    }
    return s + "<enter>";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 5 || size > 512) return 0;
    float value = 0;
    std::memcpy(&value, data, sizeof value);
    const unsigned settings = data[4];
    const std::string_view text(reinterpret_cast<const char*>(data + 5), size - 5);

    (void)opamp::formatNumber(text, value);
    (void)opamp::formatNumber("###.##", value);
    (void)opamp::numberOf(text);
    (void)opamp::intPart(value);
    (void)opamp::toPixel(value);

    opamp::SnapOptions options;
    options.keepTrace = false;
    options.maxTime = 3600;
    const opamp::SnapResult r = opamp::runSnap(scriptOf(text), options, [&](opamp::Platform& p) {
        p.locate(1 + static_cast<int>(settings % 30), 1 + static_cast<int>((settings / 30) % 80));
        const float typed = p.inputNumber(1 + settings % 16);
        p.print(opamp::formatNumber("####.###", typed));
        p.endProgram();
    });
    if (r.stop == opamp::SnapStop::Stuck) __builtin_trap();
    return 0;
}
