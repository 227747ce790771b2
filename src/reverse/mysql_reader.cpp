/*
 * Reads one database's catalog from information_schema and turns it into the engine's model
 * objects. Load sends its queries one after another over a single connection and converts the
 * server's UTF-8 names and texts to the program's code page. The order matters: the column pass
 * fills a lookup that the check pass uses, and the foreign key pass collects the names by which
 * the index pass drops the indexes behind those keys. MysqlType maps a column's type without
 * needing a connection. Where MariaDB and MySQL report things differently, a flag taken from the
 * server picks the branch.
 */
#include "reverse/mysql_reader.h"

#include "reverse/rev_error.h"
#include "reverse/sqlite_ddl.h"

#include "core/ansi_utf8.h"
#include "core/text.h"

#include <algorithm>
#include <map>
#include <set>

namespace veltrix::reverse {

using core::Utf8ToAnsi;

namespace {

// One type name of the server, the id it gets in the model, and which of the column's sizes belong
// to its declaration; 0 takes none.
struct TypeRow
{
    const char *name;
    std::int32_t id;
    int arguments; // 1 length, 2 precision and scale
};

// Several names share an id, such as text and longtext with 22 or the four blob types with 80, so
// an id does not lead back to one server name. A type that is not listed, such as enum, falls to
// the text id in MysqlType.
constexpr TypeRow kTypes[] = {
    {"char", 10, 1},       {"varchar", 20, 1},   {"longtext", 22, 0},   {"text", 22, 0},
    {"mediumtext", 24, 0}, {"tinytext", 26, 0},  {"smallint", 30, 0},   {"tinyint", 32, 0},
    {"mediumint", 34, 0},  {"int", 40, 0},       {"integer", 40, 0},    {"bigint", 42, 0},
    {"float", 50, 0},      {"double", 60, 0},    {"real", 60, 0},       {"date", 70, 0},
    {"time", 72, 0},       {"datetime", 74, 0},  {"timestamp", 76, 0},  {"year", 78, 0},
    {"longblob", 80, 0},   {"blob", 80, 0},      {"mediumblob", 80, 0}, {"tinyblob", 80, 0},
    {"binary", 82, 1},     {"varbinary", 84, 1}, {"decimal", 102, 2},   {"numeric", 102, 2},
    {"json", 120, 0},
};

bool Contains(const std::string &text, std::string_view part)
{
    return core::UpperCase(text).find(core::UpperCase(part)) != std::string::npos;
}

// A backtick inside the name is doubled, which is how MySQL escapes it: a`b becomes `a``b`.
std::string Quote(const std::string &name)
{
    std::string quoted = "`";
    for (const char c : name)
        quoted += c == '`' ? std::string("``") : std::string(1, c);
    return quoted + "`";
}

// Decides whether a default reported by MySQL stays without quotes. The comparison is exact and
// counts on DATA_TYPE being in lower case, as information_schema gives it.
bool IsNumeric(const std::string &dataType)
{
    for (const char *type :
         {"tinyint", "smallint", "mediumint", "int", "bigint", "decimal", "float", "double", "year", "bit"})
        if (dataType == type)
            return true;
    return false;
}

} // namespace

// Works in stages: the table gives the id and the sizes, then tinyint(1) and auto-increment may
// change the id, and what the id does not express goes into def. A signed bigint with
// auto_increment becomes 46 with an empty def; an unsigned one stays 42 with "unsigned
// AUTO_INCREMENT".
TMysqlType MysqlType(const TMysqlColumn &column)
{
    TMysqlType type;
    const std::string data = core::Trim(column.dataType);
    const bool isUnsigned = Contains(column.columnType, "unsigned");
    const bool autoIncrement = Contains(column.extra, "auto_increment");
    type.known = false;
    for (const TypeRow &row : kTypes)
        if (core::EqualNoCase(data, row.name)) {
            type.id = row.id;
            type.known = true;
            // Sizes are taken over only where the declaration has them. The server also reports a
            // length of 4294967295 for longtext, which would not fit the 32-bit field, and a
            // precision for int that nobody declared. A decimal(10,2) gives length 10 and decimals
            // 2.
            if (row.arguments == 1)
                type.length = static_cast<std::int32_t>(column.length);
            else if (row.arguments == 2) {
                type.length = static_cast<std::int32_t>(column.precision);
                type.decimals = static_cast<std::int32_t>(column.scale);
            }
            break;
        }
    if (!type.known)
        type.id = 22; // kept as text; the log names the type
    // The server keeps BOOLEAN as tinyint(1), so that form has an id of its own. The whole
    // COLUMN_TYPE is compared: tinyint(4) and tinyint(1) unsigned stay 32.
    if (type.id == 32 && core::EqualNoCase(core::Trim(column.columnType), "tinyint(1)"))
        type.id = 110;
    std::vector<std::string> def;
    if (isUnsigned)
        def.emplace_back("unsigned");
    if (autoIncrement) {
        // Only signed int and bigint have an auto-increment id. A smallint keeps 30 and gets the
        // word in def instead.
        if (!isUnsigned && type.id == 40)
            type.id = 44;
        else if (!isUnsigned && type.id == 42)
            type.id = 46;
        else
            def.emplace_back("AUTO_INCREMENT");
    }
    type.def = core::JoinLines(def, " ");
    // The search runs on an upper-cased copy and the cut on the original, so the expression keeps
    // its letter case. "ON UPDATE " is 10 characters long: "on update current_timestamp()" gives
    // "ON UPDATE current_timestamp()".
    const std::string upper = core::UpperCase(column.extra);
    if (const auto onUpdate = upper.find("ON UPDATE "); onUpdate != std::string::npos)
        type.def2 = "ON UPDATE " + core::Trim(column.extra.substr(onUpdate + 10));
    return type;
}

// An empty host is shown as localhost, the same name Open connects to. With port 3306 and database
// shop the text is "MariaDB / MySQL server localhost:3306, database shop"; with a socket, its path
// replaces the port.
std::string TMysqlReader::ServerName(const TDirectTarget &target)
{
    const std::string server =
        target.socket.empty()
            ? (target.host.empty() ? "localhost" : target.host) + ":" + std::to_string(target.port)
            : (target.host.empty() ? "localhost" : target.host) + " (socket " + target.socket + ")";
    return "MariaDB / MySQL server " + server + ", database " + target.database;
}

// The test for an empty database stands outside the try block because its message already carries
// the server name; the handler at the end puts that name before the ERevErrors raised inside. The
// connection lives within the block and is closed on success and on failure alike.
void TMysqlReader::Load(const TDirectTarget &target, TRevDirect &engine)
{
    if (target.database.empty())
        throw ERevError(ServerName(target) + ": no database was given");
    try {
        TMysqlConnection connection(m_library);
        connection.Open(target);
        const bool mariadb = connection.IsMariadb();
        // Escaped once and pasted into the queries below as a finished literal. It has to come
        // after Open, because escaping follows the character set of the connection.
        const std::string schema = connection.Literal(target.database);
        engine.Progress("Reading " + Utf8ToAnsi(target.database) + (mariadb ? " (MariaDB)" : " (MySQL)"));

        // Turns a stored statement into script text. A check is held as its bare condition, so
        // price > 0 named ck on item becomes ALTER TABLE `item` ADD CONSTRAINT `ck` CHECK (price >
        // 0). Without afterScript, checks, triggers and routines end in // on a line of its own,
        // for a script where that delimiter is already in force. The function captures nothing, so
        // the engine can call it after Load has returned.
        engine.FormStatement = [](const TDirStatement &statement, bool afterScript) {
            std::string text = core::Trim(statement.Text);
            switch (statement.kind) {
            case TDirStatement::View:
                return text + ";";
            case TDirStatement::Check:
                text =
                    "ALTER TABLE " + Quote(statement.Table) + " ADD " +
                    (statement.Name.empty() ? std::string() : "CONSTRAINT " + Quote(statement.Name) + " ") +
                    "CHECK (" + text + ")";
                return afterScript ? text + ";" : text + "\n//";
            default:
                // The scripts run statements with bodies between DELIMITER // and DELIMITER ;.
                return afterScript ? "DELIMITER //\n" + text + "\n//\nDELIMITER ;" : text + "\n//";
            }
        };

        using Result = TMysqlConnection::Result;
        // BASE TABLE keeps views out of this list; they are read further down as statements.
        const Result tables = connection.Query(
            "SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = " + schema +
            " AND TABLE_TYPE = 'BASE TABLE' ORDER BY TABLE_NAME");
        for (std::size_t r = 0; r < tables.rows.size(); ++r) {
            const std::string name = Utf8ToAnsi(tables.Text(r, "TABLE_NAME"));
            engine.Tables.Add(name, std::make_unique<TDirTable>(TDirTable{name, true, nullptr, {}}));
        }

        // Lets the check pass find and correct a column that the engine already holds. The
        // separator keeps pairs apart that would otherwise give the same key, such as table ab
        // with column c and table a with column bc.
        std::map<std::string, TDirColumn *> columnOf; // "TABLE\x1fCOLUMN" upper-cased
        const auto columnKey = [](const std::string &table, const std::string &column) {
            return NameKey(table) + '\x1f' + NameKey(column);
        };
        const Result columns =
            connection.Query("SELECT TABLE_NAME, COLUMN_NAME, DATA_TYPE, COLUMN_TYPE, "
                             "CHARACTER_MAXIMUM_LENGTH, NUMERIC_PRECISION, "
                             "NUMERIC_SCALE, IS_NULLABLE, COLUMN_DEFAULT, EXTRA, GENERATION_EXPRESSION "
                             "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = " +
                             schema + " ORDER BY TABLE_NAME, ORDINAL_POSITION");
        for (std::size_t r = 0; r < columns.rows.size(); ++r) {
            // A NULL arrives as empty text and counts as 0, as does text that is not a number or
            // does not fit 64 bits, so one odd size does not end the whole reading.
            const auto number = [&](const char *name) -> std::int64_t {
                const std::string text = columns.Text(r, name);
                try {
                    return text.empty() ? 0 : std::stoll(text);
                } catch (const std::exception &) {
                    return 0;
                }
            };
            TMysqlColumn source{columns.Text(r, "DATA_TYPE"),
                                columns.Text(r, "COLUMN_TYPE"),
                                number("CHARACTER_MAXIMUM_LENGTH"),
                                number("NUMERIC_PRECISION"),
                                number("NUMERIC_SCALE"),
                                columns.Text(r, "EXTRA")};
            auto column = std::make_unique<TDirColumn>();
            column->Table = Utf8ToAnsi(columns.Text(r, "TABLE_NAME"));
            column->Name = Utf8ToAnsi(columns.Text(r, "COLUMN_NAME"));
            const TMysqlType type = MysqlType(source);
            // The log line is written here because MysqlType has no engine to report to; it only
            // clears known.
            if (!type.known)
                engine.Progress("Column " + column->Table + "." + column->Name + ": type " +
                                Utf8ToAnsi(source.columnType) + " taken as longtext");
            column->TypeId = type.id;
            column->Length = type.length;
            column->Decimals = type.decimals;
            column->Def = type.def;
            column->Def2 = type.def2;
            column->NotNull = columns.Text(r, "IS_NULLABLE") == "NO";
            const std::string extra = core::UpperCase(source.extra);
            // The server writes VIRTUAL GENERATED or STORED GENERATED for a computed column.
            // MySQL's DEFAULT_GENERATED contains the same word but marks a default that is an
            // expression, so it must not lead into this branch.
            if (extra.find("GENERATED") != std::string::npos &&
                extra.find("DEFAULT_GENERATED") == std::string::npos) {
                const std::string stored = extra.find("STORED") != std::string::npos ? " STORED" : " VIRTUAL";
                column->Def = "AS (" + Utf8ToAnsi(columns.Text(r, "GENERATION_EXPRESSION")) + ")" + stored;
                column->Def2.clear();
            } else if (!columns.IsNull(r, "COLUMN_DEFAULT") && columns.Text(r, "COLUMN_DEFAULT") != "NULL") {
                // MariaDB reports the word NULL for a nullable column without a default, where
                // MySQL gives a real NULL; neither gets this far. From MySQL, the text it's
                // becomes 'it''s', while a 0 of an int column and a CURRENT_TIMESTAMP marked
                // DEFAULT_GENERATED stay bare.
                std::string value = Utf8ToAnsi(columns.Text(r, "COLUMN_DEFAULT"));
                // MySQL gives a text default without its quotes; MariaDB gives it as written.
                if (!mariadb && !IsNumeric(source.dataType) &&
                    extra.find("DEFAULT_GENERATED") == std::string::npos)
                    value = "'" + core::ReplaceNoCase(value, "'", "''") + "'";
                column->Default = value;
            }
            // The address is taken before the move, which empties column. Moving the unique_ptr
            // does not move the object itself, so the pointer holds as long as the engine keeps
            // the column.
            columnOf[columnKey(column->Table, column->Name)] = column.get();
            AddNamed(engine.Columns, std::move(column));
        }

        // Foreign keys, and the names of the indexes InnoDB made for them.
        std::set<std::string> foreignKeyNames;
        // The join adds the update and delete rules. A key that refers to a table of another
        // database is left out, because only this database's tables are read.
        const Result keys = connection.Query(
            "SELECT k.TABLE_NAME, k.CONSTRAINT_NAME, k.COLUMN_NAME, k.REFERENCED_TABLE_NAME, "
            "k.REFERENCED_COLUMN_NAME, r.UPDATE_RULE, r.DELETE_RULE "
            "FROM information_schema.KEY_COLUMN_USAGE k JOIN information_schema.REFERENTIAL_CONSTRAINTS r "
            "ON r.CONSTRAINT_SCHEMA = k.CONSTRAINT_SCHEMA AND r.TABLE_NAME = k.TABLE_NAME "
            "AND r.CONSTRAINT_NAME = k.CONSTRAINT_NAME WHERE k.TABLE_SCHEMA = " +
            schema +
            " AND k.REFERENCED_TABLE_SCHEMA = k.TABLE_SCHEMA "
            "ORDER BY k.TABLE_NAME, k.CONSTRAINT_NAME, k.ORDINAL_POSITION");
        // The query gives one row for each column of a key, and a change of table or name starts a
        // new key. This relies on the ORDER BY to keep a key's rows together and its column pairs
        // in order: a key over (a, b) gives two rows and one object with two pairs.
        TDirForeignKey *current = nullptr;
        for (std::size_t r = 0; r < keys.rows.size(); ++r) {
            const std::string table = Utf8ToAnsi(keys.Text(r, "TABLE_NAME"));
            const std::string name = Utf8ToAnsi(keys.Text(r, "CONSTRAINT_NAME"));
            if (!current || current->Table != table || current->Name != name) {
                auto key = std::make_unique<TDirForeignKey>();
                key->Table = table;
                key->Name = name;
                key->RefTable = Utf8ToAnsi(keys.Text(r, "REFERENCED_TABLE_NAME"));
                key->UpdateRule = keys.Text(r, "UPDATE_RULE");
                key->DeleteRule = keys.Text(r, "DELETE_RULE");
                // Stored with the table because an index name is unique only within its table. The
                // index pass builds the same key to look it up.
                foreignKeyNames.insert(NameKey(table) + '\x1f' + name);
                current = engine.ForeignKeys.Add(name, std::move(key));
            }
            current->Columns.emplace_back(Utf8ToAnsi(keys.Text(r, "COLUMN_NAME")),
                                          Utf8ToAnsi(keys.Text(r, "REFERENCED_COLUMN_NAME")));
        }

        // The comparison with PRIMARY yields 1 or 0, so sorting it downwards puts the primary key
        // first in each table. SEQ_IN_INDEX then keeps the columns in key order.
        const Result statistics = connection.Query(
            "SELECT TABLE_NAME, INDEX_NAME, NON_UNIQUE, COLUMN_NAME, COLLATION FROM "
            "information_schema.STATISTICS "
            "WHERE TABLE_SCHEMA = " +
            schema + " ORDER BY TABLE_NAME, INDEX_NAME = 'PRIMARY' DESC, INDEX_NAME, SEQ_IN_INDEX");
        TDirIndex *index = nullptr;
        // Indexes wait here until all rows are read, because whether one is kept and counts as a
        // constraint depends on its full column list. The index pointer survives growth of the
        // vector, since only the unique_ptrs move, not the objects.
        std::vector<std::unique_ptr<TDirIndex>> indexes;
        for (std::size_t r = 0; r < statistics.rows.size(); ++r) {
            const std::string table = Utf8ToAnsi(statistics.Text(r, "TABLE_NAME"));
            const std::string name = Utf8ToAnsi(statistics.Text(r, "INDEX_NAME"));
            const std::string column = Utf8ToAnsi(statistics.Text(r, "COLUMN_NAME"));
            // The primary key goes into the model as key columns and makes no index object.
            if (name == "PRIMARY") {
                engine.KeyColumns.Add(column, std::make_unique<TDirKeyColumn>(TDirKeyColumn{table, column}));
                continue;
            }
            if (!index || index->Table != table || index->Name != name) {
                auto made = std::make_unique<TDirIndex>();
                made->Table = table;
                made->Name = name;
                made->Unique = statistics.Text(r, "NON_UNIQUE") == "0";
                index = made.get();
                indexes.push_back(std::move(made));
            }
            // A key part made of an expression has a NULL column name. An index made of nothing
            // else ends up without columns and is dropped in the next loop. COLLATION D marks a
            // descending column.
            if (statistics.IsNull(r, "COLUMN_NAME"))
                engine.Progress("Index " + name + ": an expression, left out");
            else
                index->Columns.emplace_back(column, statistics.Text(r, "COLLATION") == "D");
        }
        for (auto &made : indexes) {
            // A UNIQUE column is kept as a unique index named after it.
            made->Constraint =
                made->Unique && made->Columns.size() == 1 && made->Columns.front().first == made->Name;
            // InnoDB makes an index for a foreign key that has no fitting one and names it after
            // the constraint; creating the key makes it again, so it is not kept. A unique index
            // stays even under such a name, because it enforces a rule of its own.
            if (!made->Unique && foreignKeyNames.count(NameKey(made->Table) + '\x1f' + made->Name))
                continue;
            if (made->Columns.empty())
                continue;
            AddNamed(engine.Indexes, std::move(made));
        }

        // MariaDB lists the table and the level of a check directly. MySQL's CHECK_CONSTRAINTS has
        // neither, so the table comes from the join and the level is the constant Table. Both
        // forms give the loop the same column names.
        const std::string checkSql =
            mariadb
                ? "SELECT TABLE_NAME, CONSTRAINT_NAME, CHECK_CLAUSE, LEVEL FROM "
                  "information_schema.CHECK_CONSTRAINTS "
                  "WHERE CONSTRAINT_SCHEMA = " +
                      schema + " ORDER BY TABLE_NAME, CONSTRAINT_NAME"
                : "SELECT t.TABLE_NAME, c.CONSTRAINT_NAME, c.CHECK_CLAUSE, 'Table' AS LEVEL "
                  "FROM information_schema.CHECK_CONSTRAINTS c JOIN information_schema.TABLE_CONSTRAINTS t "
                  "ON t.CONSTRAINT_SCHEMA = c.CONSTRAINT_SCHEMA AND t.CONSTRAINT_NAME = c.CONSTRAINT_NAME "
                  "AND t.CONSTRAINT_TYPE = 'CHECK' WHERE c.CONSTRAINT_SCHEMA = " +
                      schema + " ORDER BY t.TABLE_NAME, c.CONSTRAINT_NAME";
        Result checks;
        // A server without CHECK_CONSTRAINTS rejects the query. That is only logged: checks stays
        // empty, the loop below does nothing, and views, triggers and routines are still read.
        try {
            checks = connection.Query(checkSql);
        } catch (const ERevError &error) {
            engine.Progress(std::string("Checks not read: ") + error.what());
        }
        for (std::size_t r = 0; r < checks.rows.size(); ++r) {
            auto check = std::make_unique<TDirCheck>();
            check->Table = Utf8ToAnsi(checks.Text(r, "TABLE_NAME"));
            check->Name = Utf8ToAnsi(checks.Text(r, "CONSTRAINT_NAME"));
            check->Text = Utf8ToAnsi(checks.Text(r, "CHECK_CLAUSE"));
            if (checks.Text(r, "LEVEL") == "Column") {
                // MariaDB names a column's check after the column.
                check->Column = check->Name;
                check->Name.clear();
                // MariaDB keeps a JSON column as longtext with the check json_valid(`name`). Such
                // a column gets the json id 120 and the check is dropped, since the json type
                // brings it along when the table is created. On a column whose id is not 22 the
                // check is kept.
                const auto found = columnOf.find(columnKey(check->Table, check->Column));
                if (found != columnOf.end() && found->second->TypeId == 22 &&
                    core::EqualNoCase(core::ReplaceBlankRuns(check->Text, ' '),
                                      "json_valid(" + Quote(check->Column) + ")")) {
                    found->second->TypeId = 120;
                    continue;
                }
            } else {
                // MariaDB names an unnamed table check CONSTRAINT_n; unnamed it gets that name again.
                if (mariadb && check->Name.starts_with("CONSTRAINT_") &&
                    check->Name.find_first_not_of("0123456789", 11) == std::string::npos)
                    check->Name.clear();
                // A table check that names a single column is attached to it: `price` > 0 AND
                // `price` < 100 counts price once and sets Column to price. With `low` < `high`
                // there are two names, and Column stays empty.
                std::vector<std::string> mentioned;
                for (const std::string &word : NamesIn(check->Text)) {
                    const auto found = columnOf.find(columnKey(check->Table, Utf8ToAnsi(word)));
                    if (found != columnOf.end() &&
                        std::find(mentioned.begin(), mentioned.end(), found->second->Name) == mentioned.end())
                        mentioned.push_back(found->second->Name);
                }
                if (mentioned.size() == 1)
                    check->Column = mentioned.front();
            }
            AddNamed(engine.Checks, std::move(check));
        }

        // For database shop, `shop`.`item`.`id` in a view becomes `item`.`id`. The prefix is
        // converted to the code page because the view text it is searched in has been converted
        // too.
        const std::string prefix = Utf8ToAnsi(Quote(target.database)) + ".";
        const Result views =
            connection.Query("SELECT TABLE_NAME, VIEW_DEFINITION FROM information_schema.VIEWS "
                             "WHERE TABLE_SCHEMA = " +
                             schema + " ORDER BY TABLE_NAME");
        for (std::size_t r = 0; r < views.rows.size(); ++r) {
            auto view = std::make_unique<TDirStatement>();
            view->kind = TDirStatement::View;
            view->Name = Utf8ToAnsi(views.Text(r, "TABLE_NAME"));
            // The server names every table with its database; the model's script runs in another.
            view->Text = "CREATE VIEW " + Quote(view->Name) + " AS " +
                         core::ReplaceNoCase(Utf8ToAnsi(views.Text(r, "VIEW_DEFINITION")), prefix, "");
            AddNamed(engine.Statements, std::move(view));
        }

        // ACTION_ORDER ranks triggers with the same table, timing and event, so these are added in
        // the order in which they fire.
        const Result triggers = connection.Query(
            "SELECT TRIGGER_NAME, EVENT_OBJECT_TABLE, ACTION_TIMING, EVENT_MANIPULATION, ACTION_STATEMENT "
            "FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = " +
            schema + " ORDER BY EVENT_OBJECT_TABLE, ACTION_ORDER, TRIGGER_NAME");
        for (std::size_t r = 0; r < triggers.rows.size(); ++r) {
            auto trigger = std::make_unique<TDirStatement>();
            trigger->kind = TDirStatement::Trigger;
            trigger->Name = Utf8ToAnsi(triggers.Text(r, "TRIGGER_NAME"));
            trigger->Table = Utf8ToAnsi(triggers.Text(r, "EVENT_OBJECT_TABLE"));
            // The server keeps a trigger in parts, so the CREATE statement is put together again
            // here; ACTION_STATEMENT is the body alone.
            trigger->Text = "CREATE TRIGGER " + Quote(trigger->Name) + " " +
                            triggers.Text(r, "ACTION_TIMING") + " " + triggers.Text(r, "EVENT_MANIPULATION") +
                            " ON " + Quote(trigger->Table) + " FOR EACH ROW\n" +
                            Utf8ToAnsi(triggers.Text(r, "ACTION_STATEMENT"));
            AddNamed(engine.Statements, std::move(trigger));
        }

        // Position 0 is the return value of a function. It is left out here and comes from the
        // routine's own DTD_IDENTIFIER as the RETURNS clause.
        const Result parameters = connection.Query(
            "SELECT SPECIFIC_NAME, PARAMETER_MODE, PARAMETER_NAME, DTD_IDENTIFIER, ROUTINE_TYPE "
            "FROM information_schema.PARAMETERS WHERE SPECIFIC_SCHEMA = " +
            schema + " AND ORDINAL_POSITION > 0 ORDER BY SPECIFIC_NAME, ORDINAL_POSITION");
        std::map<std::string, std::vector<std::string>> parametersOf;
        for (std::size_t r = 0; r < parameters.rows.size(); ++r) {
            std::string parameter = Quote(Utf8ToAnsi(parameters.Text(r, "PARAMETER_NAME"))) + " " +
                                    Utf8ToAnsi(parameters.Text(r, "DTD_IDENTIFIER"));
            // Only procedures have parameter modes in their syntax: a procedure gets IN `id` int,
            // a function just `id` int.
            if (parameters.Text(r, "ROUTINE_TYPE") == "PROCEDURE")
                parameter = parameters.Text(r, "PARAMETER_MODE") + " " + parameter;
            // The rows come by ORDINAL_POSITION, so the list is in declaration order. The key is
            // the name as the server sent it, and the lookup below uses it unconverted as well.
            parametersOf[parameters.Text(r, "SPECIFIC_NAME")].push_back(parameter);
        }
        const Result routines =
            connection.Query("SELECT SPECIFIC_NAME, ROUTINE_NAME, ROUTINE_TYPE, DTD_IDENTIFIER, "
                             "ROUTINE_DEFINITION, IS_DETERMINISTIC, "
                             "SQL_DATA_ACCESS FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = " +
                             schema + " ORDER BY ROUTINE_NAME");
        for (std::size_t r = 0; r < routines.rows.size(); ++r) {
            auto routine = std::make_unique<TDirStatement>();
            // Functions are stored under this kind too; only their text differs. FormStatement
            // handles them like triggers, with the // delimiter around the body.
            routine->kind = TDirStatement::Procedure;
            routine->Name = Utf8ToAnsi(routines.Text(r, "ROUTINE_NAME"));
            if (routines.IsNull(r, "ROUTINE_DEFINITION")) {
                engine.Progress("Routine " + routine->Name +
                                ": its text is not readable by this user, left out");
                continue;
            }
            const bool function = routines.Text(r, "ROUTINE_TYPE") == "FUNCTION";
            // A routine without parameters has no entry in parametersOf; the lookup then makes an
            // empty list and the heading ends in ().
            std::string text = (function ? "CREATE FUNCTION " : "CREATE PROCEDURE ") + Quote(routine->Name) +
                               "(" + core::JoinLines(parametersOf[routines.Text(r, "SPECIFIC_NAME")], ", ") +
                               ")";
            if (function)
                text += " RETURNS " + Utf8ToAnsi(routines.Text(r, "DTD_IDENTIFIER"));
            if (routines.Text(r, "IS_DETERMINISTIC") == "YES")
                text += " DETERMINISTIC";
            // CONTAINS SQL is what the server assumes when nothing is stated, so only another
            // value, such as READS SQL DATA, is written out.
            if (routines.Text(r, "SQL_DATA_ACCESS") != "CONTAINS SQL")
                text += " " + routines.Text(r, "SQL_DATA_ACCESS");
            routine->Text = text + "\n" + Utf8ToAnsi(routines.Text(r, "ROUTINE_DEFINITION"));
            AddNamed(engine.Statements, std::move(routine));
        }
    } catch (const ERevError &error) {
        throw ERevError(ServerName(target) + ": " + error.what());
    }
}

} // namespace veltrix::reverse
