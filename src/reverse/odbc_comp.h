#pragma once

// The ODBC components: the driver manager loaded at run time, an environment listing the data
// sources, a connection to one of them and statements reading its result sets.

#include "reverse/odbc_connect.h"
#include "reverse/odbc_env.h"
#include "reverse/odbc_error.h"
#include "reverse/odbc_fields.h"
#include "reverse/odbc_library.h"
#include "reverse/odbc_stmt.h"
