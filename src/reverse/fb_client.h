#pragma once

// Catalog access through the Firebird client library, which also reaches InterBase databases: a
// database connection with its one read-only transaction, and catalog statements over it.

#include "reverse/rev_error.h"
#include "reverse/rvtools.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace veltrix::reverse {

// A failure of the client library; the message is the library's own, with the database named.
class EFbError : public ERevError
{
public:
    using ERevError::ERevError;
};

class TFbDatabase
{
public:
    TFbDatabase();
    ~TFbDatabase();
    TFbDatabase(const TFbDatabase &) = delete;
    TFbDatabase &operator=(const TFbDatabase &) = delete;

    std::string DatabaseName; // the path (or server:path) as typed
    std::string UserName;
    // Goes to the client library only.
    std::string Password;

    // Attaches and starts the transaction; EFbError names the database when it cannot.
    void Open();
    void Close();
    bool Connected() const;

    struct Handles;
    Handles &handles() const { return *m_handles; }

private:
    std::unique_ptr<Handles> m_handles;
};

// A statement on a connected database; rows are fetched one at a time.
class TFbQuery : public TCatalogQuery
{
public:
    TFbQuery(TFbDatabase &database, std::string sql);
    ~TFbQuery() override;

    void Open() override;
    bool Eof() const override { return m_eof; }
    void Next() override;
    void Close() override;
    std::string AsString(const std::string &column) const override;
    std::int64_t AsInteger(const std::string &column) const override;

private:
    struct Cursor;
    const std::optional<std::string> &value(const std::string &column) const;
    void fetch();

    TFbDatabase &m_database;
    std::string m_sql;
    std::unique_ptr<Cursor> m_cursor;
    std::vector<std::string> m_names;
    std::vector<std::optional<std::string>> m_row;
    bool m_eof = true;
};

} // namespace veltrix::reverse
