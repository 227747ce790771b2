#pragma once

// The catalog rows of the readers that talk to their database directly (SQLite, MySQL / MariaDB),
// already in the model's code page and with the type ids of the reader's type set.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace veltrix::core {
class TEntita;
}

namespace veltrix::reverse {

struct TDirTable
{
    std::string Name;
    bool Chosen = true;
    core::TEntita *Entity = nullptr;
    // Written after the table's body by the scripts (SQLite's WITHOUT ROWID).
    std::string Storage;
};

struct TDirColumn
{
    std::string Table, Name;
    std::int32_t TypeId = 0, Length = 0, Decimals = 0;
    bool NotNull = false;
    std::string Default;
    // Text written after the type (AUTO_INCREMENT, unsigned) and at the end of the column.
    std::string Def, Def2;
};

// One primary-key column; rows of a table in key order.
struct TDirKeyColumn
{
    std::string Table, Column;
};

struct TDirForeignKey
{
    std::string Name, Table, RefTable;
    // (child column, parent column) in key order.
    std::vector<std::pair<std::string, std::string>> Columns;
    std::string UpdateRule, DeleteRule; // NO ACTION, RESTRICT, CASCADE, SET NULL, …
};

struct TDirIndex
{
    std::string Table, Name;
    bool Unique = false;
    // A unique constraint: one column makes that attribute unique, more make a unique index.
    bool Constraint = false;
    // (column, descending) in index order.
    std::vector<std::pair<std::string, bool>> Columns;
    std::string Expression, Filter;
};

// A check: on one column when Column names it, otherwise a statement of the table.
struct TDirCheck
{
    std::string Table, Name, Column, Text;
};

struct TDirStatement
{
    enum Kind
    {
        View,
        Trigger,
        Procedure,
        Check,
    };
    Kind kind = View;
    std::string Name, Table, Text;
};

} // namespace veltrix::reverse
