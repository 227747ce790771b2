#pragma once

// What a database holds after a script ran on it, as its own catalog tells, and a scratch database to
// run scripts on. Engine helpers fill a Catalog from their engine's system tables; the expected one is
// derived from the model; CompareCatalogs tells them apart line by line.

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace veltrix::engines {

// Referential action of a foreign key. NoAction is what an engine reports for a key declared without
// an action; the comparison treats it as equal to None.
enum class RefAction
{
    None,
    NoAction,
    Restrict,
    Cascade,
    SetNull,
    SetDefault
};

// "NO ACTION", "RESTRICT", "CASCADE", "SET NULL", "SET DEFAULT"; "" for None.
std::string RefActionText(RefAction action);
// Reads an engine's spelling (any case, blanks or underscores between words); None for "" and
// anything unknown.
RefAction RefActionFromText(const std::string &text);

struct Column
{
    std::string name;
    std::string type; // as the engine reports it, e.g. "VARCHAR(40)", "NUMERIC(10,2)"
    bool notNull = false;
    std::optional<std::string> defaultText; // the default expression's text; none when no default
};

struct ForeignKey
{
    std::string name; // may be empty; not compared (engines name undeclared keys themselves)
    std::vector<std::string> columns;
    std::string parentTable;
    std::vector<std::string> parentColumns;
    RefAction onUpdate = RefAction::None;
    RefAction onDelete = RefAction::None;
};

struct IndexColumn
{
    std::string name;
    bool descending = false;
};

// Indexes the script created by name; engines leave out the ones they make themselves for keys.
struct Index
{
    std::string name;
    bool unique = false;
    std::vector<IndexColumn> columns;
};

struct Table
{
    std::string name;
    std::vector<Column> columns; // in the table's order
    std::vector<std::string> primaryKey;
    std::vector<ForeignKey> foreignKeys;
    std::vector<std::vector<std::string>> uniqueConstraints; // column lists
    std::vector<Index> indexes;
};

struct Catalog
{
    std::vector<Table> tables;
    std::vector<std::string> domains; // for engines that have them

    const Table *FindTable(const std::string &name) const;
    bool Empty() const { return tables.empty() && domains.empty(); }
};

// Sorts tables, domains, foreign keys, unique constraints and indexes by name so that two catalogs of
// equal content print alike. Column order and the order of key columns stay.
void Normalize(Catalog &catalog);

// Readable form, one table after the other:
//   TABLE ORDERS
//     ORDER_NO INTEGER NOT NULL DEFAULT 0
//     PRIMARY KEY (ORDER_NO, LINE_NO)
//     FOREIGN KEY FK_1 (CUSTOMER_NO) REFERENCES CUSTOMER (CUSTOMER_NO) ON UPDATE CASCADE ON DELETE RESTRICT
//     UNIQUE (CODE)
//     UNIQUE INDEX IX_ORDERS (ORDER_DATE DESC, CODE)
//   DOMAIN D_MONEY
std::string CatalogText(const Catalog &catalog);
// The lines of that form, one item each.
std::string ColumnText(const Column &column);
std::string ForeignKeyText(const ForeignKey &key);
std::string IndexText(const Index &index);
std::string NameListText(const std::vector<std::string> &names); // "A, B, C"

struct CompareOptions
{
    bool types = true;    // compare column types
    bool defaults = true; // compare default texts
    // For engines that report a key without actions as RESTRICT (and cannot tell the two apart).
    bool restrictMeansNoAction = false;
};

// One line per difference ("table ORDERS: column X: not null expected, nullable found"); empty when
// the actual catalog holds exactly what is expected. Names compare exactly: fold them before.
std::vector<std::string> CompareCatalogs(const Catalog &expected, const Catalog &actual,
                                         const CompareOptions &options = {});

// Every failure of a scratch database: the engine's message, naming the statement or file.
class DatabaseError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A fresh, empty database of one engine, removed when the object goes.
class ScratchDatabase
{
public:
    virtual ~ScratchDatabase() = default;

    // Runs a generated script as the platform's own script tool would; throws DatabaseError.
    virtual void RunScript(const std::filesystem::path &path) = 0;
    // Runs one statement (committed); throws DatabaseError.
    virtual void Execute(const std::string &sql) = 0;
    // The first column of the first row of a query as a number (e.g. SELECT COUNT(*) ...).
    virtual long long QueryCount(const std::string &sql) = 0;
    virtual Catalog ReadCatalog() = 0;
};

} // namespace veltrix::engines
