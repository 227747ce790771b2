#include "engines/sqlite_database.h"

#include "engines/engine_text.h"

#include <sqlite3.h>

#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

namespace veltrix::engines {

namespace {

struct StatementCloser
{
    void operator()(sqlite3_stmt *statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

std::string columnText(sqlite3_stmt *statement, int column)
{
    const unsigned char *text = sqlite3_column_text(statement, column);
    return text ? reinterpret_cast<const char *>(text) : std::string();
}

// Every row of a query, each column as text (NULL as empty; `isNull` tells them apart where needed).
struct Rows
{
    std::vector<std::vector<std::string>> values;
    std::vector<std::vector<bool>> isNull;
};

Rows query(sqlite3 *db, const std::string &sql)
{
    sqlite3_stmt *raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK)
        throw DatabaseError("SQLite: " + std::string(sqlite3_errmsg(db)) + " in: " + sql);
    Statement statement(raw);
    Rows rows;
    int step;
    while ((step = sqlite3_step(statement.get())) == SQLITE_ROW) {
        const int count = sqlite3_column_count(statement.get());
        std::vector<std::string> values;
        std::vector<bool> nulls;
        for (int c = 0; c < count; ++c) {
            nulls.push_back(sqlite3_column_type(statement.get(), c) == SQLITE_NULL);
            values.push_back(columnText(statement.get(), c));
        }
        rows.values.push_back(std::move(values));
        rows.isNull.push_back(std::move(nulls));
    }
    if (step != SQLITE_DONE)
        throw DatabaseError("SQLite: " + std::string(sqlite3_errmsg(db)) + " in: " + sql);
    return rows;
}

} // namespace

SqliteDatabase::SqliteDatabase(const std::filesystem::path &folder)
{
    const std::string file = (folder / "scratch.sqlite").string();
    std::filesystem::remove(file);
    if (sqlite3_open(file.c_str(), &m_db) != SQLITE_OK) {
        const std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        throw DatabaseError("SQLite: cannot create " + file + ": " + message);
    }
    Execute("PRAGMA foreign_keys = ON");
}

SqliteDatabase::~SqliteDatabase()
{
    sqlite3_close(m_db);
}

void SqliteDatabase::runStatements(const std::string &text, const std::string &source)
{
    const char *next = text.c_str();
    while (*next) {
        sqlite3_stmt *raw = nullptr;
        const char *tail = nullptr;
        const int prepared = sqlite3_prepare_v2(m_db, next, -1, &raw, &tail);
        Statement statement(raw);
        const std::string statementText(next,
                                        tail ? static_cast<std::size_t>(tail - next) : std::strlen(next));
        if (prepared != SQLITE_OK)
            throw DatabaseError("SQLite: " + std::string(sqlite3_errmsg(m_db)) + " in " + source + ": " +
                                statementText);
        if (statement) {
            int step;
            while ((step = sqlite3_step(statement.get())) == SQLITE_ROW) {
            }
            if (step != SQLITE_DONE)
                throw DatabaseError("SQLite: " + std::string(sqlite3_errmsg(m_db)) + " in " + source + ": " +
                                    statementText);
        }
        next = tail;
    }
}

void SqliteDatabase::RunScript(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw DatabaseError("cannot read the script " + path.string());
    std::stringstream text;
    text << in.rdbuf();
    runStatements(text.str(), path.string());
}

void SqliteDatabase::Execute(const std::string &sql)
{
    runStatements(sql, "statement");
}

long long SqliteDatabase::QueryCount(const std::string &sql)
{
    return FirstNumber(query(m_db, sql).values, sql);
}

Catalog SqliteDatabase::ReadCatalog()
{
    Catalog catalog;
    const Rows tables = query(
        m_db,
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
        "ORDER BY name");
    for (const auto &tableRow : tables.values) {
        Table table;
        table.name = tableRow[0];
        const std::string name = Quoted(table.name, '"');

        // cid, name, type, notnull, dflt_value, pk (the column's place in the key, 0 outside it)
        const Rows columns = query(m_db, "PRAGMA table_info(" + name + ")");
        std::map<int, std::string> keyColumns;
        for (std::size_t i = 0; i < columns.values.size(); ++i) {
            const auto &row = columns.values[i];
            Column column{row[1], row[2], row[3] == "1", {}};
            if (!columns.isNull[i][4])
                column.defaultText = row[4];
            table.columns.push_back(column);
            if (const int place = std::stoi(row[5]); place > 0)
                keyColumns[place] = row[1];
        }
        for (const auto &[place, column] : keyColumns)
            table.primaryKey.push_back(column);

        // id, seq, table, from, to, on_update, on_delete, match; one id per key, seq in column order
        const Rows keys = query(m_db, "PRAGMA foreign_key_list(" + name + ")");
        std::map<int, ForeignKey> byId;
        for (const auto &row : keys.values) {
            ForeignKey &key = byId[std::stoi(row[0])];
            key.parentTable = row[2];
            key.columns.push_back(row[3]);
            key.parentColumns.push_back(row[4]);
            key.onUpdate = RefActionFromText(row[5]);
            key.onDelete = RefActionFromText(row[6]);
        }
        for (auto &[id, key] : byId)
            table.foreignKeys.push_back(std::move(key));

        // seq, name, unique, origin (c: CREATE INDEX, u: UNIQUE constraint, pk), partial
        const Rows indexes = query(m_db, "PRAGMA index_list(" + name + ")");
        for (const auto &row : indexes.values) {
            const std::string &origin = row[3];
            // seqno, cid, name, desc, coll, key
            const Rows items = query(m_db, "PRAGMA index_xinfo(" + Quoted(row[1], '"') + ")");
            if (origin == "u") {
                std::vector<std::string> names;
                for (const auto &item : items.values)
                    if (item[5] == "1")
                        names.push_back(item[2]);
                table.uniqueConstraints.push_back(names);
            } else if (origin == "c") {
                Index index{row[1], row[2] == "1", {}};
                for (const auto &item : items.values)
                    if (item[5] == "1")
                        index.columns.push_back({item[2], item[3] == "1"});
                table.indexes.push_back(index);
            }
        }
        catalog.tables.push_back(std::move(table));
    }
    return catalog;
}

} // namespace veltrix::engines
