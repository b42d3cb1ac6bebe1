#include "platform/Screen.hpp"

namespace opamp {

Rgb rgbOfSixBit(int value) {
    auto channel = [value](int strongBit, int weakBit) {
        return static_cast<std::uint8_t>(((value >> strongBit) & 1) * 170 +
                                         ((value >> weakBit) & 1) * 85);
    };
    return {channel(2, 5), channel(1, 4), channel(0, 3)};
}

}  // namespace opamp
