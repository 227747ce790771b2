#pragma once

#include "reverse/odbc_dependents.h"

#include <memory>
#include <string>

namespace veltrix::reverse {

struct OdbcApi;
class TOdbcEnv;
class TOdbcSTMT;

// A connection to one data source, made on an environment. The password goes to the driver
// only: it is not readable back and never part of an error text.
class TOdbcConnect
{
public:
    TOdbcConnect();
    ~TOdbcConnect();
    TOdbcConnect(const TOdbcConnect &) = delete;
    TOdbcConnect &operator=(const TOdbcConnect &) = delete;

    // Cleared when the environment goes away.
    TOdbcEnv *OdbcEnv() const { return m_env; }
    void SetOdbcEnv(TOdbcEnv *env);

    bool Active() const { return m_handle != nullptr; }
    // Activating activates the environment first; deactivating disconnects first.
    void SetActive(bool active);
    void *Handle() const { return m_handle; }

    const std::string &Source() const { return m_source; }
    void SetSource(const std::string &source);
    const std::string &User() const { return m_user; }
    void SetUser(const std::string &user);
    void SetPassword(const std::string &password);

    bool Connected() const { return m_connected; }
    // Logs in with source, user and password unless connected; EOdbcConnectError with the
    // driver's messages when that fails.
    void Connect();
    // Logs out; the statements made on the connection are deactivated first.
    void Disconnect();

private:
    friend class TOdbcEnv;
    friend class TOdbcSTMT;

    TOdbcEnv *m_env = nullptr;
    std::shared_ptr<const OdbcApi> m_api;
    void *m_handle = nullptr;
    bool m_connected = false;
    std::string m_source;
    std::string m_user;
    std::string m_password;
    OdbcDependents<TOdbcSTMT> m_statements;
};

} // namespace veltrix::reverse
