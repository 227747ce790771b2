/*
 * Brings up library, environment and connection in that order, and takes them down in reverse.
 */
#include "reverse/odbc_login.h"

#include "reverse/odbc_library.h"

namespace veltrix::reverse {

// As the first member, this is destroyed last, and also when the log-in throws, so the load is
// always paired.
TOdbcLogin::Library::Library()
{
    LoadOdbc();
}

TOdbcLogin::Library::~Library()
{
    UnloadOdbc();
}

TOdbcLogin::TOdbcLogin(const std::string &source, const std::string &user, const std::string &password)
{
    m_env.SetVerze(TOdbcVerze::OdbcVer3);
    m_env.SetActive(true);
    m_connect.SetOdbcEnv(&m_env);
    m_connect.SetActive(true);
    m_connect.SetSource(source);
    m_connect.SetUser(user);
    m_connect.SetPassword(password);
    m_connect.Connect();
}

TOdbcLogin::~TOdbcLogin()
{
    m_connect.SetActive(false);
    m_env.SetActive(false);
}

} // namespace veltrix::reverse
