#pragma once

// The MariaDB / MySQL reader: one database's tables, columns, keys, indexes, checks, views,
// triggers and routines read from information_schema.

#include "reverse/direct_reader.h"
#include "reverse/mysql_client.h"

namespace veltrix::reverse {

inline constexpr std::uint16_t kMysqlSet = 100;

// A column's type on the MySQL / MariaDB type set, from information_schema.COLUMNS.
struct TMysqlColumn
{
    std::string dataType;   // DATA_TYPE
    std::string columnType; // COLUMN_TYPE
    std::int64_t length = 0, precision = 0, scale = 0;
    std::string extra; // EXTRA
};
struct TMysqlType
{
    std::int32_t id = 0, length = 0, decimals = 0;
    std::string def, def2;
    bool known = true;
};
TMysqlType MysqlType(const TMysqlColumn &column);

class TMysqlReader : public TDirectCatalogReader
{
public:
    explicit TMysqlReader(std::string library = kMariadbLibrary) : m_library(std::move(library)) {}

    std::string Caption() const override { return "MariaDB / MySQL"; }
    bool UsesFile() const override { return false; }
    int DefaultPort() const override { return 3306; }
    std::uint16_t TypeSet() const override { return kMysqlSet; }

    // How the target is named in messages: the server (host:port or socket) and the database.
    static std::string ServerName(const TDirectTarget &target);

protected:
    void Load(const TDirectTarget &target, TRevDirect &engine) override;

private:
    std::string m_library;
};

} // namespace veltrix::reverse
