#pragma once

#include <stdexcept>

namespace veltrix::platform {

// The base of every error the platform layer raises: drawing, mapping and picture files.
class PlatformError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A canvas asked for something it cannot do: an unknown mapping mode, a coordinate beyond the
// 32-bit range.
class CanvasError : public PlatformError
{
public:
    using PlatformError::PlatformError;
};

} // namespace veltrix::platform
