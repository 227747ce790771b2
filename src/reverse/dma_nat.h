#pragma once

// The SQL Server data module on FreeTDS's DB-Library, opened at run time like the ODBC driver
// manager: the program starts and works without it until the native reader is used.

#include "reverse/dma.h"

#include <functional>
#include <memory>
#include <string>

namespace veltrix::reverse {

inline constexpr const char *kFreeTdsLibrary = "libsybdb.so.5";

class TdmaNat : public Tdma
{
public:
    // Opens the library; ERevError naming it when it is not installed.
    explicit TdmaNat(const std::string &library = kFreeTdsLibrary);
    ~TdmaNat() override;
    TdmaNat(const TdmaNat &) = delete;
    TdmaNat &operator=(const TdmaNat &) = delete;

    // Logs in to the server (a name from freetds.conf or host:port) and uses the database.
    void Open(const std::string &server, const std::string &database, const std::string &user,
              const std::string &password);
    void Close();

protected:
    TCatalogQuery &Query(Statement statement, const std::vector<std::string> &arguments) override;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

// Logs in, loads the catalog, lets choose() pick the tables, builds the model into the engine's
// project and closes the connection in every case. Errors name the server and database.
void ReverseMssqlNative(TRevBdeMSSQL &engine, const std::string &server, const std::string &database,
                        const std::string &user, const std::string &password,
                        const std::function<void()> &choose, const std::string &library = kFreeTdsLibrary);

} // namespace veltrix::reverse
