/*
 * Turns the diagnostic records of an ODBC handle into text, and makes and frees handles.
 * ReadDiagnostics collects the messages; ShowDiagnostics puts them in warnings, while
 * JoinDiagnostics builds the text that AllocateOdbcHandle throws.
 */
#include "reverse/odbc_diagnostics.h"

#include "core/reporting.h"

namespace veltrix::reverse {

namespace {
constexpr SQLSMALLINT kMessageBuffer = 1000;
// A driver that never runs out of records must not hang the program.
constexpr SQLSMALLINT kMaxRecords = 1000;
} // namespace

std::vector<std::string> ReadDiagnostics(const OdbcApi &api, SQLSMALLINT handleType, SQLHANDLE handle)
{
    auto getDiagRec = ODBC_CALL(api, SQLGetDiagRec);
    std::vector<std::string> messages;
    for (SQLSMALLINT record = 1; record <= kMaxRecords; ++record) {
        // An SQLSTATE has five characters, plus the terminating zero.
        SQLCHAR state[6] = {};
        SQLINTEGER nativeError = 0;
        SQLCHAR message[kMessageBuffer] = {};
        SQLSMALLINT length = 0;
        // With two records the third call returns SQL_NO_DATA, which ends the loop. A message cut
        // to fit the buffer returns SQL_SUCCESS_WITH_INFO and is still kept.
        if (!OdbcSucceeded(getDiagRec(handleType, handle, record, state, &nativeError, message,
                                      kMessageBuffer, &length)))
            break;
        messages.push_back(BufferText(message, kMessageBuffer));
    }
    return messages;
}

void ShowDiagnostics(const OdbcApi &api, SQLSMALLINT handleType, SQLHANDLE handle)
{
    for (const std::string &message : ReadDiagnostics(api, handleType, handle))
        core::ShowWarning(message);
}

SQLHANDLE AllocateOdbcHandle(const OdbcApi &api, SQLSMALLINT type, SQLSMALLINT parentType, SQLHANDLE parent)
{
    SQLHANDLE handle = SQL_NULL_HANDLE;
    if (OdbcSucceeded(ODBC_CALL(api, SQLAllocHandle)(type, parent, &handle)))
        return handle;
    // An environment has no parent handle to read diagnostics from, so the text is fixed.
    if (parent == SQL_NULL_HANDLE)
        throw EOdbcError("ODBC - the driver manager could not allocate an environment");
    throw EOdbcError(JoinDiagnostics(api, parentType, parent));
}

void FreeOdbcHandle(const OdbcApi &api, SQLSMALLINT type, SQLHANDLE handle) noexcept
{
    if (api.SQLFreeHandle)
        api.SQLFreeHandle(type, handle);
}

std::string JoinDiagnostics(const OdbcApi &api, SQLSMALLINT handleType, SQLHANDLE handle)
{
    std::string joined;
    // Messages "a" and "b" give "a\rb\r"; a handle without records gives an empty text.
    for (const std::string &message : ReadDiagnostics(api, handleType, handle))
        joined += message + '\r';
    return joined;
}

} // namespace veltrix::reverse
