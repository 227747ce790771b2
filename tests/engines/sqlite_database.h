#pragma once

// A fresh SQLite database in a file of its own, opened in-process with foreign keys enforced.

#include "engines/catalog.h"

#include <filesystem>
#include <string>

struct sqlite3;

namespace veltrix::engines {

class SqliteDatabase : public ScratchDatabase
{
public:
    // Creates the database file in the folder, which must exist.
    explicit SqliteDatabase(const std::filesystem::path &folder);
    ~SqliteDatabase() override;
    SqliteDatabase(const SqliteDatabase &) = delete;
    SqliteDatabase &operator=(const SqliteDatabase &) = delete;

    // Runs the statements one by one, as the sqlite3 shell does; the error names the statement.
    void RunScript(const std::filesystem::path &path) override;
    void Execute(const std::string &sql) override;
    long long QueryCount(const std::string &sql) override;
    Catalog ReadCatalog() override;

private:
    void runStatements(const std::string &text, const std::string &source);

    sqlite3 *m_db = nullptr;
};

} // namespace veltrix::engines
