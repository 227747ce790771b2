/*
 * Keeps one process-wide table of ODBC entry points behind a load count. The first load opens the
 * libraries and fills the table, and the last unload drops the shared reference to it. Components
 * that took the table through CurrentOdbcApi keep it alive, so the libraries are closed only when
 * the last holder lets go.
 */
#include "reverse/odbc_library.h"

#include "core/reporting.h"
#include "reverse/odbc_api.h"

#include <dlfcn.h>

namespace veltrix::reverse {

namespace {

OdbcApiRef current;
int loads = 0;

void *openLibrary(const std::string &name)
{
    // Releasing leaves the code mapped: the driver manager keeps process-wide state (its cached
    // configuration, the drivers it loaded) that must not vanish with a later load still to come.
    void *library = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!library)
        core::ShowWarning("Nenactena " + name);
    return library;
}

// A symbol that is not found leaves the entry null; it does not stop the load.
template <class Fn> void lookUp(void *library, Fn &entry, const char *name)
{
    entry = reinterpret_cast<Fn>(dlsym(library, name));
}

std::shared_ptr<OdbcApi> openOdbc(const std::string &odbcName, const std::string &installerName)
{
    auto api = std::make_shared<OdbcApi>(odbcName, installerName);
    api->installerLibrary = openLibrary(installerName);
    api->odbcLibrary = openLibrary(odbcName);
    if (!api->odbcLibrary) {
        // Without the driver manager the installer's functions are of no use either.
        if (api->installerLibrary)
            dlclose(api->installerLibrary);
        api->installerLibrary = nullptr;
        return api;
    }
// The macro expands to a use of whatever `library` is in scope, so each list of entry points needs
// its own variable of that name.
#define VELTRIX_LOOK_UP(name) lookUp(library, api->name, #name);
    if (void *library = api->installerLibrary) {
        VELTRIX_ODBCINST_ENTRY_POINTS(VELTRIX_LOOK_UP)
    }
    void *library = api->odbcLibrary;
    VELTRIX_ODBC_ENTRY_POINTS(VELTRIX_LOOK_UP)
#undef VELTRIX_LOOK_UP
    return api;
}

} // namespace

OdbcApi::OdbcApi(std::string odbc, std::string installer)
    : odbcName(std::move(odbc)), installerName(std::move(installer))
{
}

OdbcApi::~OdbcApi()
{
    if (odbcLibrary)
        dlclose(odbcLibrary);
    if (installerLibrary)
        dlclose(installerLibrary);
}

void OdbcApi::missing(const char *name) const
{
    if (!odbcLibrary)
        throw EOdbcError("ODBC - " + odbcName + " is not loaded, " + name + " cannot be called");
    throw EOdbcError("ODBC - " + std::string(name) + " is not available in " + odbcName + " or " +
                     installerName);
}

void LoadOdbc(const std::string &odbcLibrary, const std::string &installerLibrary)
{
    // Only the load that raises the count from zero uses the names; nested loads share what is
    // already open. A table without a driver manager is stored too, so CurrentOdbcApi succeeds
    // while OdbcLoaded is false.
    if (loads++ == 0)
        current = openOdbc(odbcLibrary, installerLibrary);
}

void UnloadOdbc()
{
    // A surplus unload is ignored, so the count cannot go negative.
    if (loads > 0 && --loads == 0)
        current.reset();
}

bool OdbcLoaded()
{
    return current && current->odbcLibrary;
}

OdbcApiRef CurrentOdbcApi()
{
    if (!current)
        throw EOdbcError("ODBC - the driver manager " + std::string(kOdbcLibrary) + " has not been loaded");
    return current;
}

} // namespace veltrix::reverse
