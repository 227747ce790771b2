#pragma once

// What SQLite keeps only in the statement text of a table or index: constraint names, checks,
// AUTOINCREMENT, index expressions and filters. A small scanner of that text, not a parser: it
// knows quotes, brackets and commas at the top level of the table body.

#include <string>
#include <string_view>
#include <vector>

namespace veltrix::reverse {

struct TSqliteTableText
{
    bool autoincrement = false;
    // What follows the table body: WITHOUT ROWID, STRICT.
    std::string tableOptions;
    struct Check
    {
        std::string name;
        std::string column; // empty: a check of the table
        std::string text;   // the expression inside CHECK ( )
    };
    std::vector<Check> checks;
    // Table constraints FOREIGN KEY (columns) with their constraint name.
    struct NamedKey
    {
        std::string name;
        std::vector<std::string> columns;
    };
    std::vector<NamedKey> foreignKeys;
    // Generated columns: the column, its expression and STORED or VIRTUAL.
    struct Generated
    {
        std::string column, expression, kind;
    };
    std::vector<Generated> generated;
};

TSqliteTableText ParseCreateTable(std::string_view sql);
// The text after the WHERE of CREATE INDEX; empty when there is none.
std::string IndexFilter(std::string_view sql);
// The text inside the parentheses of CREATE INDEX … ON table ( … ).
std::string IndexColumnsText(std::string_view sql);

} // namespace veltrix::reverse

namespace veltrix::reverse {
// The names (bare words and quoted names) an expression mentions, unquoted.
std::vector<std::string> NamesIn(std::string_view text);
} // namespace veltrix::reverse
