#pragma once

#include "reverse/odbc_api.h"

#include <string>
#include <vector>

namespace veltrix::reverse {

// The messages of the diagnostic records 1, 2, … of a handle, each cut at 999 characters.
std::vector<std::string> ReadDiagnostics(const OdbcApi &api, SQLSMALLINT handleType, SQLHANDLE handle);

// Shows each message of the handle in a warning.
void ShowDiagnostics(const OdbcApi &api, SQLSMALLINT handleType, SQLHANDLE handle);

// The messages of the handle joined into one text, each followed by a carriage return.
std::string JoinDiagnostics(const OdbcApi &api, SQLSMALLINT handleType, SQLHANDLE handle);

} // namespace veltrix::reverse
