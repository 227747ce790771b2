/*
 * Turns a colour value into red-green-blue order, by looking up a system index in a fixed table or
 * by swapping the outer bytes.
 */
#include "platform/colour.h"

#include <array>

namespace veltrix::platform {

namespace {

// The classic desktop scheme, by system-colour index, as 0x00RRGGBB.
constexpr std::array<std::uint32_t, 31> kSystemColours = {
    0xD4D0C8, 0x3A6EA5, 0x0A246A, 0x808080, 0xD4D0C8, 0xFFFFFF, 0x000000, 0x000000,
    0x000000, 0xFFFFFF, 0xD4D0C8, 0xD4D0C8, 0x808080, 0x0A246A, 0xFFFFFF, 0xD4D0C8,
    0x808080, 0x808080, 0x000000, 0xD4D0C8, 0xFFFFFF, 0x404040, 0xD4D0C8, 0x000000,
    0xFFFFE1, 0x000000, 0x000080, 0xA6CAF0, 0xC0C0C0, 0x316AC5, 0xECE9D8,
};

} // namespace

std::uint32_t ToRgb(Colour colour)
{
    const auto value = static_cast<std::uint32_t>(colour);
    if (IsSystemColour(colour)) {
        const std::uint32_t index = value & 0x7FFFFFFFu;
        return index < kSystemColours.size() ? kSystemColours[index] : 0;
    }
    // Red and blue trade places while green stays, so 0x123456 becomes 0x563412; the masks drop
    // the top byte.
    return ((value & 0xFF) << 16) | (value & 0xFF00) | ((value >> 16) & 0xFF);
}

} // namespace veltrix::platform
