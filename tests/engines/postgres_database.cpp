/*
 * Gives each test database its own place in one PostgreSQL cluster that the process starts on
 * first need and stops at its end. Statements and scripts go through psql command lines built from
 * the cluster's port and one fixed user. Databases are created and dropped over a connection to
 * "postgres", since a database cannot be dropped by a session connected to it. The catalog is read
 * back from PostgreSQL's system tables, gathered by table name and then normalized, while the
 * platform description tells the expected side how the server spells types and names.
 */
#include "engines/postgres_database.h"

#include "engines/engine_text.h"
#include "support/local_server.h"

#include <filesystem>
#include <map>

namespace veltrix::engines {

namespace fs = std::filesystem;
using test::RunCommand;
using test::shellQuote;

namespace {

// The cluster is started with this user and every connection logs in as it, so both must use the
// same constant.
constexpr const char *kUser = "veltrix";

// Picks the highest version folder that has initdb. Versions compare as numbers: as text, 9 would
// beat 16. A missing parent folder only sets the error code and leaves the loop empty, so the
// result is an empty string, which means no server.
std::string BinDir()
{
    std::string newest;
    std::error_code ec;
    for (const auto &entry : fs::directory_iterator("/usr/lib/postgresql", ec))
        if (fs::exists(entry.path() / "bin" / "initdb") &&
            (newest.empty() || std::stoi(entry.path().filename().string()) > std::stoi(newest)))
            newest = entry.path().filename().string();
    return newest.empty() ? std::string() : "/usr/lib/postgresql/" + newest + "/bin";
}

// Owns the running server and its data folder. An empty `dir` means that no server runs, and
// `failure` then says why.
struct Cluster
{
    // Failures are recorded, not thrown. A constructor that threw would leave the static in
    // TheCluster unmade, and every later call would try the whole start again.
    Cluster()
    {
        if (BinDir().empty()) {
            failure = "no PostgreSQL server under /usr/lib/postgresql (run scripts/setup.sh)";
            return;
        }
        dir = test::MakeTempDir("veltrix-engines-pg-");
        port = test::FreeLoopbackPort();
        const auto started = RunCommand(shellQuote(VELTRIX_PG_CLUSTER_SCRIPT) + " start " + shellQuote(dir) +
                                        " " + std::to_string(port) + " " + kUser);
        if (started.status != 0) {
            failure = "the PostgreSQL cluster did not start: " + started.output;
            fs::remove_all(dir);
            // The empty folder name marks the cluster as not running, so the destructor has
            // nothing to stop.
            dir.clear();
        }
    }
    ~Cluster()
    {
        if (dir.empty())
            return;
        // The server must stop before its data folder is removed from under it.
        RunCommand(shellQuote(VELTRIX_PG_CLUSTER_SCRIPT) + " stop " + shellQuote(dir));
        fs::remove_all(dir);
    }

    std::string dir;
    int port = 0;
    std::string failure;
};

// The first call starts the cluster and later calls share it. After a failed start each call
// throws the same recorded reason.
Cluster &TheCluster()
{
    static Cluster cluster;
    if (cluster.dir.empty())
        throw DatabaseError(cluster.failure);
    return cluster;
}

std::string ClusterConnection(const std::string &database)
{
    const Cluster &cluster = TheCluster();
    // -X leaves out the user's own psql startup file, which could change the output. ON_ERROR_STOP
    // makes psql end with an error status at the first failing statement; without it a script
    // would run on and report success.
    return shellQuote(BinDir() + "/psql") + " -X -q -v ON_ERROR_STOP=1 -h 127.0.0.1 -p " +
           std::to_string(cluster.port) + " -U " + kUser + " -d " + shellQuote(database);
}

// The text of a default without the cast PostgreSQL puts after a literal ('NEW'::character varying).
std::string WithoutCast(const std::string &text)
{
    // Only a default that starts with a literal is shortened; an expression such as
    // nextval('s'::regclass) stays whole.
    if (text.empty() || text.front() != '\'')
        return text;
    // Searching from the end finds the cast after the literal even if the literal itself holds the
    // same characters. In 'NEW'::character varying the match is at 4, so the first five
    // characters, 'NEW' with its quotes, are kept. A match at 0 is the opening quote of a literal
    // that begins with two colons, so that text stays as it is.
    const auto cast = text.rfind("'::");
    return cast == std::string::npos || cast == 0 ? text : text.substr(0, cast + 1);
}

// The letters are those pg_constraint stores for a foreign key's update and delete actions. Any
// other code gives None.
RefAction Action(const std::string &code)
{
    static const std::map<std::string, RefAction> actions = {{"a", RefAction::NoAction},
                                                             {"r", RefAction::Restrict},
                                                             {"c", RefAction::Cascade},
                                                             {"n", RefAction::SetNull},
                                                             {"d", RefAction::SetDefault}};
    const auto found = actions.find(code);
    return found == actions.end() ? RefAction::None : found->second;
}

} // namespace

// Asking starts the cluster, and the databases opened afterwards use that same one.
bool PostgresDatabase::Available(std::string &why)
{
    return ServerRuns([] { TheCluster(); }, why);
}

// The last switches make psql print bare rows with a tab between fields, without headings or
// alignment, so that query output can be split into columns.
PostgresDatabase::PostgresDatabase()
    : ClientDatabase({"psql", "-f ", "-c ", "-A -t -F '\t' -c "}, NextScratchName())
{
    ExecuteIn("postgres", "CREATE DATABASE " + Name());
}

PostgresDatabase::~PostgresDatabase()
{
    try {
        // FORCE ends sessions that are still open, such as those of clients using ConnInfo, which
        // would otherwise block the drop. An exception leaving a destructor would end the process,
        // hence the catch.
        ExecuteIn("postgres", "DROP DATABASE IF EXISTS " + Name() + " WITH (FORCE)");
    } catch (const DatabaseError &) {
        // The cluster goes at the end of the process, with whatever it still holds.
    }
}

std::string PostgresDatabase::Connection(const std::string &database) const
{
    return ClusterConnection(database);
}

std::string PostgresDatabase::ConnInfo() const
{
    return "host=127.0.0.1 port=" + std::to_string(TheCluster().port) + " user=" + kUser +
           " dbname=" + Name();
}

// Tables are gathered in a map by name because columns, constraints and indexes arrive from
// separate queries, each row naming its table.
Catalog PostgresDatabase::ReadCatalog()
{
    Catalog catalog;
    std::map<std::string, Table> tables;
    for (const auto &row :
         Rows("SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
              "WHERE n.nspname = 'public' AND c.relkind = 'r'"))
        tables[row.at(0)].name = row.at(0);
    // System columns have numbers below 1, and dropped columns stay in pg_attribute with a flag;
    // both are left out. For a domain column (typtype 'd') the base type and its length come from
    // the domain. The default is the column's own, else the domain's, else an empty string.
    for (const auto &row :
         Rows("SELECT c.relname, a.attname, "
              "format_type(CASE WHEN t.typtype = 'd' THEN t.typbasetype ELSE a.atttypid END, "
              "CASE WHEN t.typtype = 'd' THEN t.typtypmod ELSE a.atttypmod END), a.attnotnull, "
              "coalesce(pg_get_expr(d.adbin, d.adrelid), t.typdefault, '') "
              "FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
              "JOIN pg_namespace n ON n.oid = c.relnamespace JOIN pg_type t ON t.oid = a.atttypid "
              "LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum "
              "WHERE n.nspname = 'public' AND c.relkind = 'r' AND a.attnum > 0 AND NOT a.attisdropped "
              "ORDER BY c.relname, a.attnum")) {
        // psql prints a boolean as t or f.
        Column column{row.at(1), row.at(2), row.at(3) == "t", std::nullopt};
        if (!row.at(4).empty())
            column.defaultText = WithoutCast(row.at(4));
        tables[row.at(0)].columns.push_back(column);
    }
    // Constraints with their columns in key order: kind, table, name, columns, parent, parent columns,
    // update and delete actions.
    for (
        const auto &row : Rows(
            "SELECT k.contype, c.relname, k.conname, "
            "(SELECT string_agg(a.attname, ',' ORDER BY u.n) FROM unnest(k.conkey) WITH ORDINALITY u(num, n) "
            " JOIN pg_attribute a ON a.attrelid = k.conrelid AND a.attnum = u.num), "
            "coalesce(p.relname, ''), "
            "coalesce((SELECT string_agg(a.attname, ',' ORDER BY u.n) FROM unnest(k.confkey) WITH ORDINALITY "
            " u(num, n) JOIN pg_attribute a ON a.attrelid = k.confrelid AND a.attnum = u.num), ''), "
            "k.confupdtype, k.confdeltype "
            "FROM pg_constraint k JOIN pg_class c ON c.oid = k.conrelid "
            "JOIN pg_namespace n ON n.oid = c.relnamespace LEFT JOIN pg_class p ON p.oid = k.confrelid "
            "WHERE n.nspname = 'public' AND k.contype IN ('p', 'f', 'u') ORDER BY c.relname, k.conname")) {
        Table &table = tables[row.at(1)];
        // The query aggregates by position in the key, so a key over several columns keeps its
        // declared order, not that of the table.
        const auto columns = SplitList(row.at(3));
        if (row.at(0) == "p")
            table.primaryKey = columns;
        else if (row.at(0) == "u")
            table.uniqueConstraints.push_back(columns);
        else
            table.foreignKeys.push_back(
                {row.at(2), columns, row.at(4), SplitList(row.at(5)), Action(row.at(6)), Action(row.at(7))});
    }
    // Indexes of their own, with each column's direction (bit 1 of its option).
    for (const auto &row :
         Rows("SELECT c.relname, ic.relname, i.indisunique, "
              "(SELECT string_agg(pg_get_indexdef(i.indexrelid, k, true) || "
              " CASE WHEN i.indoption[k - 1] & 1 = 1 THEN ' DESC' ELSE '' END, ',' ORDER BY k) "
              " FROM generate_series(1, i.indnkeyatts) k) "
              "FROM pg_index i JOIN pg_class c ON c.oid = i.indrelid JOIN pg_class ic ON ic.oid = "
              "i.indexrelid "
              "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = 'public' "
              "AND NOT EXISTS (SELECT 1 FROM pg_constraint k WHERE k.conindid = i.indexrelid) "
              "ORDER BY ic.relname")) {
        // Positions count from 1 but indoption from 0, hence k - 1 in the query. Columns an index
        // merely includes are not among its key columns and are not listed.
        Index index{row.at(1), row.at(2) == "t", {}};
        for (const std::string &item : SplitList(row.at(3)))
            index.columns.push_back(IndexColumnFrom(item));
        tables[row.at(0)].indexes.push_back(index);
    }
    // The map hands the tables over in name order. They are moved out, so `tables` must not be
    // read after this loop.
    for (auto &[name, table] : tables)
        catalog.tables.push_back(std::move(table));
    for (const auto &row :
         Rows("SELECT t.typname FROM pg_type t JOIN pg_namespace n ON n.oid = t.typnamespace "
              "WHERE n.nspname = 'public' AND t.typtype = 'd'"))
        catalog.domains.push_back(row.at(0));
    Normalize(catalog);
    return catalog;
}

EnginePlatform PostgresDatabase::Platform()
{
    EnginePlatform platform;
    // PostgreSQL folds names written without quotes to lower case.
    platform.nameCase = EnginePlatform::NameCase::Lower;
    platform.domains = true;
    platform.typeName = [](const core::PhysicalInfo &info) {
        // The catalog reports long type names: a column made as varchar(20) reads back as
        // character varying(20). The serial types are shorthand for an integer column with a
        // sequence, so they read back as plain integer types.
        static const std::map<std::string, std::string> spelling = {
            {"varchar", "character varying"},
            {"char", "character"},
            {"decimal", "numeric"},
            {"timestamp", "timestamp without time zone"},
            {"time", "time without time zone"},
            {"timestamptz", "timestamp with time zone"},
            {"timetz", "time with time zone"},
            {"serial", "integer"},
            {"bigserial", "bigint"},
            {"smallserial", "smallint"}};
        return RespelledType(info.physicalType, spelling);
    };
    return platform;
}

} // namespace veltrix::engines
