#pragma once

#include <cstdint>

namespace veltrix::platform {

struct Point
{
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const Point &) const = default;
};

// Right and bottom are exclusive, as the drawing operations take them.
struct Rect
{
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    bool operator==(const Rect &) const = default;
};

} // namespace veltrix::platform
