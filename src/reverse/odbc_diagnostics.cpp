#include "reverse/odbc_diagnostics.h"

#include "core/reporting.h"

#include <cstring>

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
        SQLCHAR state[6] = {};
        SQLINTEGER nativeError = 0;
        SQLCHAR message[kMessageBuffer] = {};
        SQLSMALLINT length = 0;
        if (!OdbcSucceeded(getDiagRec(handleType, handle, record, state, &nativeError, message,
                                      kMessageBuffer, &length)))
            break;
        const char *text = reinterpret_cast<const char *>(message);
        messages.emplace_back(text, strnlen(text, kMessageBuffer - 1));
    }
    return messages;
}

void ShowDiagnostics(const OdbcApi &api, SQLSMALLINT handleType, SQLHANDLE handle)
{
    for (const std::string &message : ReadDiagnostics(api, handleType, handle))
        core::ShowWarning(message);
}

std::string JoinDiagnostics(const OdbcApi &api, SQLSMALLINT handleType, SQLHANDLE handle)
{
    std::string joined;
    for (const std::string &message : ReadDiagnostics(api, handleType, handle))
        joined += message + '\r';
    return joined;
}

} // namespace veltrix::reverse
