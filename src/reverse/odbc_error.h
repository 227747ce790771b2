#pragma once

#include "reverse/rev_error.h"

namespace veltrix::reverse {

// Any failure of the ODBC components; the message is the driver's diagnostic text where there is one.
class EOdbcError : public ERevError
{
public:
    explicit EOdbcError(const std::string &message) : ERevError(message) {}
};

// A failed log-in or a failed fetch.
class EOdbcConnectError : public EOdbcError
{
public:
    explicit EOdbcConnectError(const std::string &message) : EOdbcError(message) {}
};

} // namespace veltrix::reverse
