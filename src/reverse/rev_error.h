#pragma once

#include <stdexcept>
#include <string>

namespace veltrix::reverse {

// The base of every failure of reverse engineering: an unreachable database, a failing catalog
// statement, an unreadable table file. The message names the database or file.
class ERevError : public std::runtime_error
{
public:
    explicit ERevError(const std::string &message) : std::runtime_error(message) {}
};

} // namespace veltrix::reverse
