#pragma once

#include "engines/client_database.h"
#include "engines/expected_catalog.h"

#include <memory>
#include <string>

namespace veltrix::engines {

// A fresh database in a private MariaDB server on loopback, with its data in a temporary folder.
// The server starts with the first database of the process and stops at its end; each database is
// dropped when its object goes. Scripts run through the mariadb client in batch mode, as a user
// runs them. The client logs in over the server's private socket as the account of the system user
// the test runs as, which the server's installation makes; no password exists anywhere.
class MariadbDatabase : public ClientDatabase
{
public:
    MariadbDatabase();
    ~MariadbDatabase() override;
    MariadbDatabase(const MariadbDatabase &) = delete;
    MariadbDatabase &operator=(const MariadbDatabase &) = delete;

    // Whether a server can run here; false with the reason when it cannot.
    static bool Available(std::string &why);

    // Tables of the database. MariaDB keeps a unique column as a unique index named after the column:
    // such an index is read as a unique constraint, every other index by its name, leaving out the
    // ones InnoDB makes for foreign keys. A decimal default is reported with the column's scale
    // (0.00): trailing zeros of a default are left out.
    Catalog ReadCatalog() override;

    // How MariaDB reports what the MySQL / MariaDB type set's scripts create.
    static EnginePlatform Platform();

    // For clients of our own: the server's socket, the account the tests log in as (by socket,
    // no password) and this database's name.
    static std::string SocketPath();
    static std::string UserName();
    const std::string &DatabaseName() const { return Name(); }

private:
    std::string Connection(const std::string &database) const override;
};

} // namespace veltrix::engines
