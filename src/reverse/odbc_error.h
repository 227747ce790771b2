#pragma once

#include <stdexcept>
#include <string>

namespace veltrix::reverse {

// Any failure of the ODBC components; the message is the driver's diagnostic text where there is one.
class EOdbcError : public std::runtime_error
{
public:
    explicit EOdbcError(const std::string &message) : std::runtime_error(message) {}
};

// A failed log-in or a failed fetch.
class EOdbcConnectError : public EOdbcError
{
public:
    explicit EOdbcConnectError(const std::string &message) : EOdbcError(message) {}
};

} // namespace veltrix::reverse
