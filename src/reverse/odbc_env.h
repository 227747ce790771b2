#pragma once

#include "reverse/odbc_dependents.h"

#include <memory>
#include <string>
#include <vector>

namespace veltrix::reverse {

struct OdbcApi;
class TOdbcConnect;

// The ODBC behaviour the environment asks of the driver manager.
enum class TOdbcVerze
{
    OdbcVer2,
    OdbcVer3
};

// The ODBC environment: the driver manager's root handle and the list of data sources.
class TOdbcEnv
{
public:
    TOdbcEnv();
    ~TOdbcEnv();
    TOdbcEnv(const TOdbcEnv &) = delete;
    TOdbcEnv &operator=(const TOdbcEnv &) = delete;

    bool Active() const { return m_handle != nullptr; }
    // Activating allocates the handle, sets the version and lists the data sources;
    // deactivating first deactivates the connections made on it.
    void SetActive(bool active);
    void *handle() const { return m_handle; }

    TOdbcVerze Verze() const { return m_verze; }
    // Takes effect at once on an active environment.
    void SetVerze(TOdbcVerze verze);
    void SetVersion();

    // The data-source names, in the driver manager's order.
    const std::vector<std::string> &DataSources() const { return m_dataSources; }
    void ListDataSources();
    // Opens the driver manager's own data-source manager where it has one, or tells the user
    // that there is none; then lists the data sources again.
    void ManageDataSources(void *ownerWindow);

private:
    friend class TOdbcConnect;

    std::shared_ptr<const OdbcApi> m_api;
    void *m_handle = nullptr;
    TOdbcVerze m_verze = TOdbcVerze::OdbcVer3;
    std::vector<std::string> m_dataSources;
    OdbcDependents<TOdbcConnect> m_connects;
};

} // namespace veltrix::reverse
