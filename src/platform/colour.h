#pragma once

#include <cstdint>

namespace veltrix::platform {

// 0x00BBGGRR, or 0x80000000 plus a system-colour index.
using Colour = std::int32_t;

constexpr Colour kBlack = 0x000000;
constexpr Colour kWhite = 0xFFFFFF;
constexpr Colour kRed = 0x0000FF;
constexpr Colour kGreen = 0x008000;
constexpr Colour kBlue = 0xFF0000;

constexpr bool IsSystemColour(Colour colour)
{
    return (static_cast<std::uint32_t>(colour) & 0x80000000u) != 0;
}
constexpr Colour SystemColour(int index)
{
    return static_cast<Colour>(0x80000000u | static_cast<std::uint32_t>(index));
}

// The colour as 0x00RRGGBB; system colours take the classic desktop scheme, unknown ones black.
std::uint32_t ToRgb(Colour colour);

} // namespace veltrix::platform
