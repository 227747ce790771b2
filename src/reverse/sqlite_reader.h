#pragma once

// The SQLite reader: the tables, columns, keys, indexes, views and triggers of a database file,
// read through the SQLite library with the file opened read-only.

#include "reverse/direct_reader.h"

namespace veltrix::reverse {

inline constexpr std::uint16_t kSqliteSet = 110;

// The type of a declared column type on the SQLite type set, with the length and decimals it
// states; 0 for a column declared without a type. Unknown names go by SQLite's affinity rules.
struct TSqliteType
{
    std::int32_t id = 0;
    std::int32_t length = 0;
    std::int32_t decimals = 0;
    bool known = true;
};
TSqliteType SqliteType(std::string_view declared);

class TSqliteReader : public TDirectCatalogReader
{
public:
    std::string Caption() const override { return "SQLite"; }
    bool UsesFile() const override { return true; }
    std::uint16_t TypeSet() const override { return kSqliteSet; }

protected:
    void Load(const TDirectTarget &target, TRevDirect &engine) override;
};

} // namespace veltrix::reverse
