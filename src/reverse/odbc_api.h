#pragma once

// The driver manager's entry points for the ODBC components' own sources. The ODBC headers are
// used for types and constants only; every function is reached through the table below.

#include "reverse/odbc_error.h"

#include <cstring>
#include <memory>
#include <odbcinst.h>
#include <sql.h>
#include <sqlext.h>
#include <string>

// Entry points looked up in the installer library and in the driver manager.
#define VELTRIX_ODBCINST_ENTRY_POINTS(X) X(SQLCreateDataSource) X(SQLManageDataSources) X(SQLConfigDataSource)
#define VELTRIX_ODBC_ENTRY_POINTS(X)                                                                         \
    X(SQLAllocHandle)                                                                                        \
    X(SQLSetEnvAttr)                                                                                         \
    X(SQLFreeHandle)                                                                                         \
    X(SQLDriverConnect)                                                                                      \
    X(SQLDataSources)                                                                                        \
    X(SQLGetDiagRec)                                                                                         \
    X(SQLTables)                                                                                             \
    X(SQLForeignKeys)                                                                                        \
    X(SQLColumns)                                                                                            \
    X(SQLPrimaryKeys)                                                                                        \
    X(SQLConnect)                                                                                            \
    X(SQLDisconnect)                                                                                         \
    X(SQLNumResultCols)                                                                                      \
    X(SQLRowCount)                                                                                           \
    X(SQLFetch)                                                                                              \
    X(SQLGetData)                                                                                            \
    X(SQLPrepare)                                                                                            \
    X(SQLExecute)                                                                                            \
    X(SQLExecDirect)                                                                                         \
    X(SQLBindCol)                                                                                            \
    X(SQLGetFunctions)                                                                                       \
    X(SQLStatistics)                                                                                         \
    X(SQLDescribeCol)

namespace veltrix::reverse {

// One loading of the driver manager. Components hold it shared while they hold a handle, so
// the libraries are never closed under a live handle. A missing entry point stays empty.
struct OdbcApi
{
    OdbcApi(std::string odbcName, std::string installerName);
    ~OdbcApi();
    OdbcApi(const OdbcApi &) = delete;
    OdbcApi &operator=(const OdbcApi &) = delete;

    // The entry point, or EOdbcError naming it and the library when it is empty.
    template <class Fn> Fn need(Fn entry, const char *name) const
    {
        if (!entry)
            missing(name);
        return entry;
    }
    // EOdbcError naming the operation when the driver manager itself could not be loaded.
    void needDriverManager(const char *operation) const
    {
        if (!odbcLibrary)
            missing(operation);
    }

    std::string odbcName;
    std::string installerName;
    void *odbcLibrary = nullptr;
    void *installerLibrary = nullptr;

#define VELTRIX_ODBC_MEMBER(name) decltype(&::name) name = nullptr;
    VELTRIX_ODBCINST_ENTRY_POINTS(VELTRIX_ODBC_MEMBER)
    VELTRIX_ODBC_ENTRY_POINTS(VELTRIX_ODBC_MEMBER)
#undef VELTRIX_ODBC_MEMBER

private:
    [[noreturn]] void missing(const char *name) const;
};

// Calls an entry point of the table, or raises EOdbcError when it is empty.
#define ODBC_CALL(api, name) (api).need((api).name, #name)

using OdbcApiRef = std::shared_ptr<const OdbcApi>;

// The current loading; EOdbcError when the driver manager was never loaded.
OdbcApiRef CurrentOdbcApi();

inline bool OdbcSucceeded(SQLRETURN result)
{
    return result == SQL_SUCCESS || result == SQL_SUCCESS_WITH_INFO;
}

// The zero-terminated text a driver wrote into a buffer, never read past its last byte.
inline std::string BufferText(const void *buffer, std::size_t bufferSize)
{
    const char *text = static_cast<const char *>(buffer);
    return std::string(text, strnlen(text, bufferSize - 1));
}

// Allocates a handle of the type on its parent; EOdbcError with the parent's diagnostics when
// that fails.
SQLHANDLE AllocateOdbcHandle(const OdbcApi &api, SQLSMALLINT type, SQLSMALLINT parentType, SQLHANDLE parent);

// Frees a handle. A failure leaves nothing to be done, so it is not reported.
void FreeOdbcHandle(const OdbcApi &api, SQLSMALLINT type, SQLHANDLE handle) noexcept;

} // namespace veltrix::reverse
