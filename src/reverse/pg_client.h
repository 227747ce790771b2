#pragma once

// Catalog access through PostgreSQL's client library (libpq), opened at run time like the other
// client libraries: the program starts and works without it until the PostgreSQL reader is used.

#include "reverse/rev_error.h"
#include "reverse/rvtools.h"

#include <memory>
#include <string>
#include <vector>

namespace veltrix::reverse {

inline constexpr const char *kLibpqLibrary = "libpq.so.5";

class TPgDatabase
{
public:
    // Opens the library; ERevError naming it when it is not installed.
    explicit TPgDatabase(const std::string &library = kLibpqLibrary);
    ~TPgDatabase();
    TPgDatabase(const TPgDatabase &) = delete;
    TPgDatabase &operator=(const TPgDatabase &) = delete;

    // A libpq connection string ("host=... dbname=...") or URI, as typed.
    std::string ConnInfo;
    // Empty: what the connection string or libpq's defaults say.
    std::string UserName;
    // Goes to the client library only.
    std::string Password;

    // Connects, and starts one read-only transaction that sees one state of the catalog.
    // ERevError naming the server (never the password) when it cannot.
    void Open();
    void Close();
    bool Connected() const;

    // "host:port, database name" of the connection string, for messages; no password.
    std::string ServerName() const;

    // All rows of a statement; parameters $1, $2... are sent apart from its text.
    struct Result;
    std::unique_ptr<Result> Execute(const std::string &sql, const std::vector<std::string> &parameters);

    struct Impl;

private:
    std::unique_ptr<Impl> m;
};

// A catalog statement with its parameters on a connected database; all rows are read at opening.
// Texts arrive in UTF-8 and are given in the model's code page.
class TPgQuery : public TCatalogQuery
{
public:
    TPgQuery(TPgDatabase &database, std::string sql, std::vector<std::string> parameters = {});
    ~TPgQuery() override;

    void Open() override;
    bool Eof() const override;
    void Next() override { ++m_row; }
    void Close() override;
    std::string AsString(const std::string &column) const override;
    std::int64_t AsInteger(const std::string &column) const override;
    std::string AsRawText(const std::string &column) const override;

private:
    TPgDatabase &m_database;
    std::string m_sql;
    std::vector<std::string> m_parameters;
    std::unique_ptr<TPgDatabase::Result> m_result;
    int m_row = 0;
};

} // namespace veltrix::reverse
