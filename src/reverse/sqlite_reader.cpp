#include "reverse/sqlite_reader.h"

#include "reverse/rev_error.h"
#include "reverse/sqlite_ddl.h"

#include "core/ansi_utf8.h"
#include "core/text.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <tuple>

namespace veltrix::reverse {

using core::Utf8ToAnsi;

namespace {

struct TypeName
{
    const char *name;
    std::int32_t id;
    int arguments; // how many of (length, decimals) the type keeps
};

// Names are compared whole after upper-casing and collapsing blanks, so entries must be in upper
// case with single spaces. A name not listed here falls to the affinity rules in SqliteType.
constexpr TypeName kTypeNames[] = {
    {"INTEGER", 10, 0},
    {"INT", 10, 0},
    {"MEDIUMINT", 10, 0},
    {"SMALLINT", 12, 0},
    {"TINYINT", 12, 0},
    {"INT2", 12, 0},
    {"BIGINT", 14, 0},
    {"INT8", 14, 0},
    {"UNSIGNED BIG INT", 14, 0},
    {"REAL", 20, 0},
    {"DOUBLE", 20, 0},
    {"DOUBLE PRECISION", 20, 0},
    {"FLOAT", 22, 0},
    {"NUMERIC", 30, 2},
    {"DECIMAL", 32, 2},
    {"BOOLEAN", 40, 0},
    {"BOOL", 40, 0},
    {"CHAR", 60, 1},
    {"CHARACTER", 60, 1},
    {"NCHAR", 60, 1},
    {"NATIVE CHARACTER", 60, 1},
    {"VARCHAR", 70, 1},
    {"NVARCHAR", 70, 1},
    {"VARYING CHARACTER", 70, 1},
    {"CHARACTER VARYING", 70, 1},
    {"TEXT", 80, 0},
    {"CLOB", 80, 0},
    {"BLOB", 90, 0},
    {"DATE", 100, 0},
    {"TIME", 102, 0},
    {"TIMESTAMP", 104, 0},
    {"DATETIME", 104, 0},
};

std::string DatabaseName(const std::string &file)
{
    return "SQLite database " + file;
}

// One prepared statement with at most one text parameter; values as the library gives them.
class Query
{
public:
    Query(sqlite3 *db, const std::string &sql, const std::string &file) : m_db(db), m_file(file)
    {
        // If this fails the destructor does not run, but SQLite sets the statement to null on
        // error, so nothing is left to finalize.
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &m_statement, nullptr) != SQLITE_OK)
            fail();
    }
    ~Query() { sqlite3_finalize(m_statement); }
    // A copy would finalize the same statement twice.
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;

    Query &Bind(const std::string &value)
    {
        // SQLite refuses to bind to a statement that has been stepped and not reset. The result is
        // ignored because it only repeats the error of the previous step.
        sqlite3_reset(m_statement);
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so `value` need not outlive the call.
        if (sqlite3_bind_text(m_statement, 1, value.data(), static_cast<int>(value.size()),
                              SQLITE_TRANSIENT) != SQLITE_OK)
            fail();
        return *this;
    }
    // True means a row is ready and false means the rows are used up; any other result throws, so
    // a loop over Step cannot mistake an error for the end.
    bool Step()
    {
        const int rc = sqlite3_step(m_statement);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            fail();
        return false;
    }
    // UTF-8 as stored; NULL is empty.
    std::string Raw(int column) const
    {
        // The text must be fetched before its byte count, because fetching may convert the value
        // and change its length.
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column)))
                    : std::string();
    }
    std::string Text(int column) const { return Utf8ToAnsi(Raw(column)); }
    bool IsNull(int column) const { return sqlite3_column_type(m_statement, column) == SQLITE_NULL; }
    int Int(int column) const { return sqlite3_column_int(m_statement, column); }

private:
    // The message belongs to the connection's latest call, so this must run straight after the one
    // that failed.
    [[noreturn]] void fail() const { throw ERevError(DatabaseName(m_file) + ": " + sqlite3_errmsg(m_db)); }

    sqlite3 *m_db;
    std::string m_file;
    sqlite3_stmt *m_statement = nullptr;
};

// Must be declared before any Query on the same database. Locals are destroyed in reverse order,
// so the statements are finalized first; sqlite3_close refuses to close while one is still open.
struct Connection
{
    sqlite3 *db = nullptr;
    ~Connection() { sqlite3_close(db); }
};

// Replaces the rule's old content rather than extending it.
void AddRule(std::string &rule, const std::string &text)
{
    rule = core::UpperCase(text);
}

} // namespace

// Separates the name from its bracketed numbers, then tries the table and finally the affinity
// rules. " decimal(10, 2)" becomes id 32 with length 10 and decimals 2, while INT(11) gives id 10
// and drops the 11 because that entry keeps no arguments.
TSqliteType SqliteType(std::string_view declared)
{
    std::string text = core::UpperCase(core::Trim(declared));
    // A column without a type counts as known, so Load logs no message about it.
    if (text.empty())
        return {0, 0, 0, true};
    TSqliteType type;
    std::vector<std::int32_t> numbers;
    if (const auto open = text.find('('); open != std::string::npos) {
        // Without a closing bracket, the rest of the text is taken as the arguments.
        const auto close = text.find(')', open);
        for (const std::string &part : core::SplitAt(
                 text.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1),
                 ','))
            if (const auto value = core::ParseDecimal(core::Trim(part)))
                numbers.push_back(*value);
        // Whatever follows the bracket is dropped too: INT(10) UNSIGNED is looked up as INT.
        text = core::Trim(text.substr(0, open));
    }
    text = core::ReplaceBlankRuns(text, ' ');
    for (const TypeName &name : kTypeNames)
        if (text == name.name) {
            type.id = name.id;
            if (name.arguments >= 1 && !numbers.empty())
                type.length = numbers[0];
            if (name.arguments >= 2 && numbers.size() > 1)
                type.decimals = numbers[1];
            // A bare CHAR holds one character; VARCHAR without a size keeps length 0.
            if (name.arguments == 1 && numbers.empty() && name.id == 60)
                type.length = 1;
            return type;
        }
    // SQLite's affinity rules, in their order.
    type.known = false;
    // The first match wins, so FLOATING POINT becomes an integer because POINT contains INT.
    if (text.find("INT") != std::string::npos)
        type.id = 10;
    else if (text.find("CHAR") != std::string::npos || text.find("CLOB") != std::string::npos ||
             text.find("TEXT") != std::string::npos)
        type.id = 80;
    else if (text.find("BLOB") != std::string::npos)
        type.id = 90;
    else if (text.find("REAL") != std::string::npos || text.find("FLOA") != std::string::npos ||
             text.find("DOUB") != std::string::npos)
        type.id = 20;
    else {
        type.id = 30;
        // MONEY gives length 18 and decimals 0, while MONEY(9,2) keeps 9 and 2.
        type.length = numbers.empty() ? 18 : numbers[0];
        type.decimals = numbers.size() > 1 ? numbers[1] : 0;
    }
    return type;
}

// Fills `engine` as it goes, so an error part way leaves the entries already added.
void TSqliteReader::Load(const TDirectTarget &target, TRevDirect &engine)
{
    const std::string &file = target.file;
    std::error_code error;
    if (file.empty())
        throw ERevError("No SQLite database file was given");
    // The error_code overload does not throw; a failed lookup returns false and ends in the same
    // message as a missing file.
    if (!std::filesystem::is_regular_file(file, error))
        throw ERevError(DatabaseName(file) + " does not exist or is not a file");
    Connection connection;
    // Read-only: a missing file is never created, and nothing is written to the database.
    if (sqlite3_open_v2(file.c_str(), &connection.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw ERevError(DatabaseName(file) + ": " +
                        (connection.db ? sqlite3_errmsg(connection.db) : "cannot be opened"));
    sqlite3 *db = connection.db;

    // Captures nothing, so it stays usable after Load has returned. A check becomes an SQL comment
    // line; other statements end in a semicolon, added only where missing.
    engine.FormStatement = [](const TDirStatement &statement, bool) {
        if (statement.kind == TDirStatement::Check)
            return "-- CHECK (" + statement.Text + ") of " + statement.Table +
                   " needs the table made again: SQLite cannot add it later";
        std::string text = core::Trim(statement.Text);
        if (text.empty() || text.back() != ';')
            text += ';';
        return text;
    };

    engine.Progress("Reading " + file);
    std::vector<std::pair<std::string, std::string>> tables; // raw name, statement text
    // The underscore is escaped because LIKE treats it as a wildcard; unescaped, a user table
    // named sqlitex would be left out along with SQLite's own.
    Query tableQuery(
        db,
        "SELECT name, sql FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
        "ESCAPE '\\' AND sql NOT LIKE 'CREATE VIRTUAL%' ORDER BY rowid",
        file);
    while (tableQuery.Step())
        tables.emplace_back(tableQuery.Raw(0), tableQuery.Raw(1));

    // table_xinfo also lists generated columns (hidden 2 and 3); 1 marks a virtual table's own.
    Query columnQuery(db,
                      "SELECT name, type, \"notnull\", dflt_value, pk, hidden FROM pragma_table_xinfo(?1) "
                      "WHERE hidden <> 1 ORDER BY cid",
                      file);
    // SQLite numbers foreign keys from the last declared, so descending ids restore the order of
    // the statement.
    Query keyQuery(db,
                   "SELECT id, seq, \"table\", \"from\", \"to\", on_update, on_delete "
                   "FROM pragma_foreign_key_list(?1) ORDER BY id DESC, seq",
                   file);
    Query indexQuery(db, "SELECT name, \"unique\", origin, partial FROM pragma_index_list(?1) ORDER BY name",
                     file);
    // The key = 1 condition leaves out the extra columns SQLite appends to an index to reach the
    // row.
    Query itemQuery(db, "SELECT name, \"desc\", cid FROM pragma_index_xinfo(?1) WHERE key = 1 ORDER BY seqno",
                    file);
    Query indexText(db, "SELECT sql FROM sqlite_schema WHERE type = 'index' AND name = ?1", file);

    for (const auto &[raw, sql] : tables) {
        // Queries are bound with `raw`, since the converted name might no longer match the one in
        // the database.
        const std::string name = Utf8ToAnsi(raw);
        const TSqliteTableText ddl = ParseCreateTable(sql);
        engine.Tables.Add(
            name, std::make_unique<TDirTable>(TDirTable{name, true, nullptr, Utf8ToAnsi(ddl.tableOptions)}));

        std::vector<TDirColumn *> columns;
        // Maps the position within the primary key, counted from 1, to the column name. PRIMARY
        // KEY (b, a) therefore yields b before a, whatever their order in the table.
        std::map<int, std::string> key;
        columnQuery.Bind(raw);
        while (columnQuery.Step()) {
            auto column = std::make_unique<TDirColumn>();
            column->Table = name;
            column->Name = columnQuery.Text(0);
            const TSqliteType type = SqliteType(columnQuery.Raw(1));
            if (!type.known)
                engine.Progress("Column " + name + "." + column->Name + ": type " + columnQuery.Text(1) +
                                " taken by its affinity");
            column->TypeId = type.id;
            column->Length = type.length;
            column->Decimals = type.decimals;
            column->NotNull = columnQuery.Int(2) != 0;
            // This is the expression's source text, so a string default keeps its quotes.
            column->Default = columnQuery.IsNull(3) ? std::string() : columnQuery.Text(3);
            if (columnQuery.Int(4) > 0)
                key.emplace(columnQuery.Int(4), column->Name);
            if (columnQuery.Int(5) >= 2)
                for (const TSqliteTableText::Generated &generated : ddl.generated)
                    if (core::EqualNoCase(Utf8ToAnsi(generated.column), column->Name))
                        column->Def = "AS (" + Utf8ToAnsi(generated.expression) + ") " + generated.kind;
            // The engine takes ownership; these pointers let the steps below adjust column types
            // and match names in checks.
            columns.push_back(AddNamed(engine.Columns, std::move(column)));
        }
        for (const auto &[position, column] : key)
            engine.KeyColumns.Add(column, std::make_unique<TDirKeyColumn>(TDirKeyColumn{name, column}));
        // AUTOINCREMENT turns type 10 into 16, and only on a column that forms the whole primary
        // key.
        if (key.size() == 1 && ddl.autoincrement)
            for (TDirColumn *column : columns)
                if (core::EqualNoCase(column->Name, key.begin()->second) && column->TypeId == 10)
                    column->TypeId = 16;

        for (const TSqliteTableText::Check &check : ddl.checks) {
            std::string column = check.column;
            if (column.empty()) {
                // A table check on one column is that column's check.
                std::vector<std::string> mentioned;
                // Each column is counted once, and words that name no column drop out. "a > 0 AND
                // a < 10" mentions only a and goes to that column, while "a < b" mentions two and
                // stays with the table.
                for (const std::string &word : NamesIn(check.text))
                    for (const TDirColumn *candidate : columns)
                        if (core::EqualNoCase(candidate->Name, Utf8ToAnsi(word)) &&
                            std::find(mentioned.begin(), mentioned.end(), candidate->Name) == mentioned.end())
                            mentioned.push_back(candidate->Name);
                if (mentioned.size() == 1)
                    column = mentioned.front();
            }
            engine.Checks.Add(check.name,
                              std::make_unique<TDirCheck>(TDirCheck{
                                  name, Utf8ToAnsi(check.name), Utf8ToAnsi(column), Utf8ToAnsi(check.text)}));
        }

        keyQuery.Bind(raw);
        // Maps a key's id to its index in `keys`. A two-column key arrives as two rows with one
        // id; the first creates the entry and both add a column pair.
        std::map<int, std::size_t> byId;
        std::vector<std::unique_ptr<TDirForeignKey>> keys;
        while (keyQuery.Step()) {
            const int id = keyQuery.Int(0);
            auto found = byId.find(id);
            if (found == byId.end()) {
                auto foreignKey = std::make_unique<TDirForeignKey>();
                foreignKey->Table = name;
                foreignKey->RefTable = keyQuery.Text(2);
                AddRule(foreignKey->UpdateRule, keyQuery.Text(5));
                AddRule(foreignKey->DeleteRule, keyQuery.Text(6));
                found = byId.emplace(id, keys.size()).first;
                keys.push_back(std::move(foreignKey));
            }
            // The parent column is NULL when the statement omits it; it becomes an empty string,
            // which the loop after the tables looks for.
            keys[found->second]->Columns.emplace_back(keyQuery.Text(3), keyQuery.Text(4));
        }
        for (std::size_t k = 0; k < keys.size(); ++k) {
            TDirForeignKey &foreignKey = *keys[k];
            for (const TSqliteTableText::NamedKey &named : ddl.foreignKeys) {
                bool same = named.columns.size() == foreignKey.Columns.size() && !named.name.empty();
                for (std::size_t c = 0; same && c < named.columns.size(); ++c)
                    same = core::EqualNoCase(Utf8ToAnsi(named.columns[c]), foreignKey.Columns[c].first);
                if (same)
                    foreignKey.Name = Utf8ToAnsi(named.name);
            }
            // SQLite keeps no names of its own for foreign keys.
            if (foreignKey.Name.empty())
                foreignKey.Name =
                    "FK_" + name + "_" + foreignKey.RefTable + (k ? "_" + std::to_string(k + 1) : "");
            AddNamed(engine.ForeignKeys, std::move(keys[k]));
        }

        indexQuery.Bind(raw);
        std::vector<std::tuple<std::string, bool, std::string, bool>> indexes;
        while (indexQuery.Step())
            indexes.emplace_back(indexQuery.Raw(0), indexQuery.Int(1) != 0, indexQuery.Raw(2),
                                 indexQuery.Int(3) != 0);
        for (const auto &[indexName, unique, origin, partial] : indexes) {
            // The primary key's index is skipped because its columns are already in KeyColumns.
            // Origin "u" comes from a UNIQUE constraint and "c" from CREATE INDEX.
            if (origin == "pk")
                continue;
            auto index = std::make_unique<TDirIndex>();
            index->Table = name;
            index->Name = Utf8ToAnsi(indexName);
            index->Unique = unique;
            index->Constraint = origin == "u";
            bool expression = false;
            itemQuery.Bind(indexName);
            while (itemQuery.Step()) {
                // A negative column number means the item is not an ordinary table column;
                // expressions have -2 and no name.
                if (itemQuery.Int(2) < 0)
                    expression = true;
                else
                    index->Columns.emplace_back(itemQuery.Text(0), itemQuery.Int(1) != 0);
            }
            if (expression || partial) {
                indexText.Bind(indexName);
                const std::string text = indexText.Step() ? indexText.Raw(0) : std::string();
                // One expression turns the whole list into text. For an index on (a, lower(b)),
                // Columns would hold only a, so it is cleared and Expression keeps "a, lower(b)".
                if (expression) {
                    index->Expression = Utf8ToAnsi(IndexColumnsText(text));
                    index->Columns.clear();
                }
                if (partial)
                    index->Filter = Utf8ToAnsi(IndexFilter(text));
            }
            AddNamed(engine.Indexes, std::move(index));
        }
    }

    // A key that names no parent columns refers to the parent's primary key.
    for (TDirForeignKey &foreignKey : engine.ForeignKeys) {
        std::vector<std::string> parentKey;
        for (const TDirKeyColumn &column : engine.KeyColumns)
            if (SameName(column.Table, foreignKey.RefTable))
                parentKey.push_back(column.Column);
        // Pairs columns by position, so KeyColumns must yield a table's columns in key order.
        // Columns beyond the parent's key, or whose parent table was not read, stay empty.
        for (std::size_t c = 0; c < foreignKey.Columns.size(); ++c)
            if (foreignKey.Columns[c].second.empty() && c < parentKey.size())
                foreignKey.Columns[c].second = parentKey[c];
    }

    Query objects(db,
                  "SELECT type, name, tbl_name, sql FROM sqlite_schema WHERE type IN ('view', 'trigger') "
                  "AND sql IS NOT NULL ORDER BY rowid",
                  file);
    while (objects.Step()) {
        auto statement = std::make_unique<TDirStatement>();
        // The query returns only these two types, so anything that is not a view is a trigger.
        statement->kind = objects.Raw(0) == "view" ? TDirStatement::View : TDirStatement::Trigger;
        statement->Name = objects.Text(1);
        // For a trigger this is the table or view it is attached to; for a view it is the view's
        // own name.
        statement->Table = objects.Text(2);
        statement->Text = objects.Text(3);
        AddNamed(engine.Statements, std::move(statement));
    }
}

} // namespace veltrix::reverse
