#pragma once

// The PostgreSQL data module: the catalog statements of one schema (its name the only parameter
// of each), their rows turned into the engine's records.

#include "reverse/revpg.h"

#include <functional>
#include <string>

namespace veltrix::reverse {

class TDmPg
{
public:
    enum Statement
    {
        Classes,
        Attributes,
        Domains,
        Constraints,
        Indexes,
        IndexItems,
        Views,
        Procs,
        Triggers,
        Sequences,
        kStatementCount
    };
    static const char *StatementText(Statement statement);

    virtual ~TDmPg() = default;

    // A line before each statement.
    TProgressEvent OnProgress;

    // Empties the engine's lists and reads the schema's catalog into them; every table is chosen.
    void LoadCatalog(TRevPg &engine, const std::string &schema);

protected:
    // The statement, ready to open, with the schema as its parameter.
    virtual TCatalogQuery &Query(Statement statement, const std::string &schema) = 0;

private:
    void read(TRevPg &engine, Statement statement, const std::string &schema,
              const std::function<void(const TCatalogQuery &)> &row);
};

// Connects through libpq (a connection string or URI; user and password given apart, the password
// to the library only), reads the schema into the engine's lists and disconnects. Errors name the
// server, never the password.
void LoadPostgres(TRevPg &engine, const std::string &connInfo, const std::string &user,
                  const std::string &password, const std::string &schema,
                  const std::string &library = "libpq.so.5");

// LoadPostgres, then choose() picks the tables and the model is built into the engine's project.
void ReversePostgres(TRevPg &engine, const std::string &connInfo, const std::string &user,
                     const std::string &password, const std::string &schema,
                     const std::function<void()> &choose, const std::string &library = "libpq.so.5");

} // namespace veltrix::reverse
