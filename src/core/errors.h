#pragma once

#include <stdexcept>

namespace veltrix::core {

// The base of every error the core raises; the message says what failed and names the file,
// record or object. The edge (a window, the command line) tells the user.
class CoreError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace veltrix::core
