#pragma once

// A fresh database file of the embedded Firebird engine (no server), in SQL dialect 1 or 3. Scripts
// run through isql, the platform's own script tool; statements and catalog reads go through the
// client library. Only one of the two holds the file at a time: the engine opens it exclusively.

#include "engines/catalog.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace veltrix::engines {

class FirebirdSession;

class FirebirdDatabase : public ScratchDatabase
{
public:
    // Creates the database file in the folder, which must exist.
    FirebirdDatabase(const std::filesystem::path &folder, int dialect);
    ~FirebirdDatabase() override;
    FirebirdDatabase(const FirebirdDatabase &) = delete;
    FirebirdDatabase &operator=(const FirebirdDatabase &) = delete;

    // isql stops at the first failing statement; the error carries its report.
    void RunScript(const std::filesystem::path &path) override;
    // isql goes on past failing statements, as a script whose drops may find nothing needs;
    // the answer is isql's report.
    std::string RunScriptPastErrors(const std::filesystem::path &path);
    void Execute(const std::string &sql) override;
    long long QueryCount(const std::string &sql) override;
    // Tables, columns (types in the dialect's own words), keys, unique constraints, the indexes
    // that back no constraint, and domains.
    Catalog ReadCatalog() override;

    // Rows of a query with every value as text (NULL as empty).
    std::vector<std::vector<std::string>> Query(const std::string &sql);

private:
    // Attached on first use, detached while isql runs.
    FirebirdSession &session();

    std::unique_ptr<FirebirdSession> m_session;
    std::filesystem::path m_file;
    int m_dialect;
};

} // namespace veltrix::engines
