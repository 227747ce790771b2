/*
 * Takes a connection from handle to log-in and back. SetActive makes the handle on the linked
 * environment, Connect logs in on that handle with the stored source, user and password, and
 * Disconnect ends the log-in before the handle is freed. Environment, connection and statements
 * refer to each other by plain pointers, so teardown has to unlink both sides.
 */
#include "reverse/odbc_connect.h"

#include "reverse/odbc_api.h"
#include "reverse/odbc_diagnostics.h"
#include "reverse/odbc_env.h"
#include "reverse/odbc_stmt.h"

namespace veltrix::reverse {

namespace {
constexpr std::size_t kLoginLimit = 3000;

SQLCHAR *loginText(std::string &text)
{
    return reinterpret_cast<SQLCHAR *>(text.data());
}
SQLSMALLINT loginLength(const std::string &text)
{
    // The setters cut each text at 3000 bytes, which keeps the size well within SQLSMALLINT's
    // maximum of 32767.
    return static_cast<SQLSMALLINT>(text.size());
}

// Drivers may quote the log-in they were given; the password must not travel on in the message.
std::string withoutPassword(std::string text, const std::string &password)
{
    if (password.empty())
        return text;
    for (std::size_t at = text.find(password); at != std::string::npos; at = text.find(password, at))
        text.replace(at, password.size(), "****");
    return text;
}
} // namespace

TOdbcConnect::TOdbcConnect() = default;

TOdbcConnect::~TOdbcConnect()
{
    SetActive(false);
    // The list dies with this object, so clearing the statements' pointers is enough and no Relink
    // is needed.
    for (TOdbcSTMT *statement : m_statements.all())
        statement->m_connect = nullptr;
    SetOdbcEnv(nullptr);
}

void TOdbcConnect::SetOdbcEnv(TOdbcEnv *env)
{
    if (env == m_env)
        return;
    // A handle belongs to the environment it was made on.
    SetActive(false);
    OdbcDependents<TOdbcConnect>::Relink(this, m_env, env, &TOdbcEnv::m_connects);
}

void TOdbcConnect::SetActive(bool active)
{
    if (active == Active())
        return;
    if (active) {
        if (!m_env)
            throw EOdbcError("ODBC - the connection has no environment");
        m_env->SetActive(true);
        // If this throws, m_handle stays null and the connection still counts as inactive.
        m_handle = AllocateOdbcHandle(*m_env->m_api, SQL_HANDLE_DBC, SQL_HANDLE_ENV, m_env->handle());
        m_api = m_env->m_api;
        return;
    }
    Disconnect();
    FreeOdbcHandle(*m_api, SQL_HANDLE_DBC, m_handle);
    m_handle = nullptr;
    m_api.reset();
}

void TOdbcConnect::SetSource(const std::string &source)
{
    m_source = source.substr(0, kLoginLimit);
}
void TOdbcConnect::SetUser(const std::string &user)
{
    m_user = user.substr(0, kLoginLimit);
}
void TOdbcConnect::SetPassword(const std::string &password)
{
    m_password = password.substr(0, kLoginLimit);
}

void TOdbcConnect::Connect()
{
    if (m_connected)
        return;
    if (!Active())
        throw EOdbcConnectError("ODBC - the connection to " + m_source + " is not active");
    SQLRETURN result =
        ODBC_CALL(*m_api, SQLConnect)(m_handle, loginText(m_source), loginLength(m_source), loginText(m_user),
                                      loginLength(m_user), loginText(m_password), loginLength(m_password));
    // A refused log-in keeps the handle, so Connect can be tried again with another user or
    // password.
    if (!OdbcSucceeded(result))
        throw EOdbcConnectError(
            withoutPassword(JoinDiagnostics(*m_api, SQL_HANDLE_DBC, m_handle), m_password));
    m_connected = true;
}

void TOdbcConnect::Disconnect()
{
    for (TOdbcSTMT *statement : m_statements.all())
        statement->SetActive(false);
    // An empty entry point is skipped rather than raised, since the destructor also comes through
    // here. On an inactive connection m_api is null, but m_connected is then false and is tested
    // first.
    if (m_connected && m_api->SQLDisconnect)
        m_api->SQLDisconnect(m_handle);
    m_connected = false;
}

} // namespace veltrix::reverse
