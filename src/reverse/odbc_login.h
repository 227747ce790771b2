#pragma once

// The driver manager loaded and one data source connected (ODBC 3) for as long as it lives; what
// the command-line readers on ODBC log in with.

#include "reverse/odbc_connect.h"
#include "reverse/odbc_env.h"

#include <string>

namespace veltrix::reverse {

class TOdbcLogin
{
public:
    TOdbcLogin(const std::string &source, const std::string &user, const std::string &password);
    ~TOdbcLogin();
    TOdbcLogin(const TOdbcLogin &) = delete;
    TOdbcLogin &operator=(const TOdbcLogin &) = delete;

    TOdbcConnect &Connection() { return m_connect; }

private:
    struct Library
    {
        Library();
        ~Library();
    } m_library;
    TOdbcEnv m_env;
    TOdbcConnect m_connect;
};

} // namespace veltrix::reverse
