#pragma once

#include "reverse/odbc_api.h"
#include "reverse/odbc_fields.h"

namespace veltrix::reverse {

// Reads the current row's value of every field, in column order, as its SQL type allows.
void ReadRow(const OdbcApi &api, SQLHSTMT statement, TListFields &fields);

} // namespace veltrix::reverse
