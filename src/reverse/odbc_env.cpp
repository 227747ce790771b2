/*
 * Keeps the environment handle that connections are made on, and the list of data-source names
 * read through it. Activation takes the current loading of the driver manager, allocates the
 * handle, sets the ODBC version and then reads the names, in that order because the driver manager
 * expects the version before other work on the handle. Deactivation goes the other way,
 * connections first, but leaves the names in place.
 */
#include "reverse/odbc_env.h"

#include "core/reporting.h"
#include "reverse/odbc_api.h"
#include "reverse/odbc_connect.h"
#include "reverse/odbc_diagnostics.h"

#include <cstdint>

namespace veltrix::reverse {

namespace {
constexpr SQLSMALLINT kNameBuffer = 500;
} // namespace

TOdbcEnv::TOdbcEnv() = default;

TOdbcEnv::~TOdbcEnv()
{
    SetActive(false);
    for (TOdbcConnect *connect : m_connects.all())
        connect->m_env = nullptr;
}

void TOdbcEnv::SetActive(bool active)
{
    if (active == Active())
        return;
    if (active) {
        OdbcApiRef api = CurrentOdbcApi();
        m_handle = AllocateOdbcHandle(*api, SQL_HANDLE_ENV, 0, SQL_NULL_HANDLE);
        // Stored only after the allocation succeeded, so a throw there leaves both members null
        // and the environment inactive.
        m_api = std::move(api);
        SetVersion();
        ListDataSources();
        return;
    }
    // The connection handles have to go first, since an environment that still has some cannot be
    // freed.
    for (TOdbcConnect *connect : m_connects.all())
        connect->SetActive(false);
    FreeOdbcHandle(*m_api, SQL_HANDLE_ENV, m_handle);
    m_handle = nullptr;
    m_api.reset();
}

void TOdbcEnv::SetVerze(TOdbcVerze verze)
{
    m_verze = verze;
    if (Active())
        SetVersion();
}

void TOdbcEnv::SetVersion()
{
    if (!Active())
        return;
    // ODBC takes this integer attribute by value in the pointer argument, so the number itself is
    // cast.
    const std::uintptr_t version = m_verze == TOdbcVerze::OdbcVer2 ? SQL_OV_ODBC2 : SQL_OV_ODBC3;
    SQLRETURN result = ODBC_CALL(*m_api, SQLSetEnvAttr)(m_handle, SQL_ATTR_ODBC_VERSION,
                                                        reinterpret_cast<SQLPOINTER>(version), 0);
    if (!OdbcSucceeded(result))
        ShowDiagnostics(*m_api, SQL_HANDLE_ENV, m_handle);
}

void TOdbcEnv::ListDataSources()
{
    m_dataSources.clear();
    if (!Active())
        return;
    auto dataSources = ODBC_CALL(*m_api, SQLDataSources);
    // The first call starts the list from the top and later ones step on, until a call without
    // success ends it.
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    for (;;) {
        SQLCHAR name[kNameBuffer] = {};
        SQLCHAR description[kNameBuffer] = {};
        SQLSMALLINT nameLength = 0;
        SQLSMALLINT descriptionLength = 0;
        if (!OdbcSucceeded(dataSources(m_handle, direction, name, kNameBuffer, &nameLength, description,
                                       kNameBuffer, &descriptionLength)))
            break;
        m_dataSources.push_back(BufferText(name, kNameBuffer));
        direction = SQL_FETCH_NEXT;
    }
}

void TOdbcEnv::ManageDataSources(void *ownerWindow)
{
    // An active environment stays with the loading its handle came from.
    OdbcApiRef api = m_api ? m_api : CurrentOdbcApi();
    api->needDriverManager("SQLManageDataSources");
    bool opened = false;
    if (api->SQLManageDataSources) {
        // The installer takes its own window record: an empty plug-in name lets it choose its
        // user interface from its configuration.
        ODBCINSTWND window = {};
        window.hWnd = static_cast<HWND>(ownerWindow);
        opened = api->SQLManageDataSources(reinterpret_cast<HWND>(&window));
    }
    if (!opened)
        core::ShowWarning("The ODBC data-source manager is not available on this system. Data sources "
                          "are set up in the driver manager's odbc.ini file.");
    // On an inactive environment this only empties the list.
    ListDataSources();
}

} // namespace veltrix::reverse
