#pragma once

#include <string>

namespace veltrix::reverse {

// The driver manager's libraries, opened by name at run time: the program has no link-time
// dependency on ODBC, so it starts and works without it until an ODBC window is used.
inline constexpr const char *kOdbcLibrary = "libodbc.so.2";
inline constexpr const char *kOdbcInstallerLibrary = "libodbcinst.so.2";

// Opens both libraries and looks up every entry point. A library that cannot be opened is named
// in a warning ("Nenactena <library>"); without the driver manager no entry point is set and
// every ODBC operation raises EOdbcError. Loads nest: each load is paired with one unload, and
// the libraries stay open while any component still holds a handle from them.
void LoadOdbc(const std::string &odbcLibrary = kOdbcLibrary,
              const std::string &installerLibrary = kOdbcInstallerLibrary);
void UnloadOdbc();

// True while loaded and the driver manager itself was found.
bool OdbcLoaded();

} // namespace veltrix::reverse
