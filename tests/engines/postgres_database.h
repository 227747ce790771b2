#pragma once

#include "engines/client_database.h"
#include "engines/expected_catalog.h"

#include <memory>
#include <string>

namespace veltrix::engines {

// A fresh database in a private PostgreSQL cluster on loopback. The cluster starts with the first
// database of the process and stops at its end; each database is dropped when its object goes.
// Scripts run through psql with ON_ERROR_STOP, as a user runs them.
class PostgresDatabase : public ClientDatabase
{
public:
    PostgresDatabase();
    ~PostgresDatabase() override;
    PostgresDatabase(const PostgresDatabase &) = delete;
    PostgresDatabase &operator=(const PostgresDatabase &) = delete;

    // Whether a cluster can run here; false with the reason when it cannot.
    static bool Available(std::string &why);

    // Tables and domains of the public schema. Columns of a domain report the domain's base type
    // and, lacking a default of their own, the domain's; casts PostgreSQL adds to a default are left
    // out. Indexes are those that back no constraint.
    Catalog ReadCatalog() override;

    // A libpq connection string of this database, for clients other than psql.
    std::string ConnInfo() const;

    // How PostgreSQL reports what the PostgreSQL type set's scripts create.
    static EnginePlatform Platform();

private:
    std::string Connection(const std::string &database) const override;
};

} // namespace veltrix::engines
