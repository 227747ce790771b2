#pragma once

#include "platform/geometry.h"

#include <array>

namespace veltrix::platform {

// The window a diagram is shown in, as far as repainting goes: areas in device pixels that must
// be painted again, never erased first.
class InvalidationTarget
{
public:
    virtual ~InvalidationTarget() = default;
    virtual void InvalidateRect(const Rect &device) = 0;
    // A polygon of five points filled with the winding rule.
    virtual void InvalidatePolygon(const std::array<Point, 5> &device) = 0;
    virtual void InvalidateAll() = 0;
};

} // namespace veltrix::platform
