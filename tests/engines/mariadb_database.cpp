#include "engines/mariadb_database.h"

#include "core/text.h"
#include "engines/engine_text.h"
#include "support/local_server.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <pwd.h>
#include <set>
#include <thread>

namespace veltrix::engines {

namespace fs = std::filesystem;
using test::RunCommand;
using test::shellQuote;

namespace {

std::string SystemUser()
{
    const passwd *entry = getpwuid(geteuid());
    return entry ? entry->pw_name : "root";
}

struct Server
{
    Server()
    {
        if (!fs::exists("/usr/sbin/mariadbd") || !fs::exists("/usr/bin/mariadb-install-db")) {
            failure = "no MariaDB server installed (run scripts/setup.sh)";
            return;
        }
        dir = test::MakeTempDir("veltrix-engines-mariadb-");
        socket = dir + "/server.sock";
        const int port = test::FreeLoopbackPort();
        const std::string asUser = geteuid() == 0 ? " --user=root" : "";
        // Each instance keeps its temporary tables to itself: two servers set up at once in the
        // shared /tmp remove each other's files.
        fs::create_directories(dir + "/tmp");
        const std::string tmpdir = " --tmpdir=" + shellQuote(dir + "/tmp");
        const auto installed =
            RunCommand("mariadb-install-db --no-defaults --auth-root-authentication-method=socket "
                       "--skip-test-db --datadir=" +
                       shellQuote(dir + "/data") + tmpdir + asUser);
        if (installed.status != 0) {
            fail("mariadb-install-db failed: " + installed.output);
            return;
        }
        const auto started = RunCommand(
            "/usr/sbin/mariadbd --no-defaults --datadir=" + shellQuote(dir + "/data") +
            " --port=" + std::to_string(port) + " --bind-address=127.0.0.1 --socket=" + shellQuote(socket) +
            " --pid-file=" + shellQuote(dir + "/server.pid") +
            " --log-error=" + shellQuote(dir + "/error.log") +
            " --innodb-buffer-pool-size=32M --skip-log-bin" + tmpdir + asUser + " >/dev/null 2>&1 &");
        for (int attempt = 0; attempt < 300; ++attempt) {
            if (RunCommand(Admin() + " ping").status == 0)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        fail("the MariaDB server did not answer; see " + dir + "/error.log");
    }
    ~Server()
    {
        if (dir.empty())
            return;
        RunCommand(Admin() + " shutdown");
        fs::remove_all(dir);
    }

    std::string Admin() const
    {
        return "mariadb-admin --no-defaults --socket=" + shellQuote(socket) + " -u " +
               shellQuote(SystemUser());
    }

    void fail(const std::string &why)
    {
        failure = why;
        RunCommand(Admin() + " shutdown");
        // The folder stays for the error log.
        dir.clear();
    }

    std::string dir;
    std::string socket;
    std::string failure;
};

Server &TheServer()
{
    static Server server;
    if (server.dir.empty())
        throw DatabaseError(server.failure);
    return server;
}

std::string ServerConnection(const std::string &database)
{
    return "mariadb --no-defaults --batch --socket=" + shellQuote(TheServer().socket) + " -u " +
           shellQuote(SystemUser()) + (database.empty() ? std::string() : " " + shellQuote(database));
}

// "0.00" → "0", "12.50" → "12.5"; other texts stay.
std::string WithoutTrailingZeros(std::string text)
{
    const auto point = text.find('.');
    if (point == std::string::npos || text.find_first_not_of("-0123456789.") != std::string::npos)
        return text;
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text;
}

} // namespace

std::string MariadbDatabase::SocketPath()
{
    return TheServer().socket;
}

std::string MariadbDatabase::UserName()
{
    return SystemUser();
}

bool MariadbDatabase::Available(std::string &why)
{
    return ServerRuns([] { TheServer(); }, why);
}

MariadbDatabase::MariadbDatabase() : ClientDatabase({"mariadb", "< ", "-e ", "-N -e "}, NextScratchName())
{
    ExecuteIn("", "CREATE DATABASE " + Name());
}

MariadbDatabase::~MariadbDatabase()
{
    try {
        ExecuteIn("", "DROP DATABASE IF EXISTS " + Name());
    } catch (const DatabaseError &) {
        // The server goes at the end of the process, with whatever it still holds.
    }
}

std::string MariadbDatabase::Connection(const std::string &database) const
{
    return ServerConnection(database);
}

Catalog MariadbDatabase::ReadCatalog()
{
    const std::string schema = "'" + Name() + "'";
    std::map<std::string, Table> tables;
    for (const auto &row : Rows("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = " +
                                schema + " AND TABLE_TYPE = 'BASE TABLE'"))
        tables[row.at(0)].name = row.at(0);
    for (const auto &row :
         Rows("SELECT TABLE_NAME, COLUMN_NAME, COLUMN_TYPE, IS_NULLABLE, COALESCE(COLUMN_DEFAULT, 'NULL') "
              "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = " +
              schema + " ORDER BY TABLE_NAME, ORDINAL_POSITION")) {
        Column column{row.at(1), row.at(2), row.at(3) == "NO", std::nullopt};
        if (row.at(4) != "NULL")
            column.defaultText = WithoutTrailingZeros(row.at(4));
        tables[row.at(0)].columns.push_back(column);
    }
    std::set<std::string> foreignKeyNames;
    for (const auto &row :
         Rows("SELECT r.TABLE_NAME, r.CONSTRAINT_NAME, "
              "GROUP_CONCAT(k.COLUMN_NAME ORDER BY k.ORDINAL_POSITION), r.REFERENCED_TABLE_NAME, "
              "GROUP_CONCAT(k.REFERENCED_COLUMN_NAME ORDER BY k.ORDINAL_POSITION), r.UPDATE_RULE, "
              "r.DELETE_RULE "
              "FROM information_schema.REFERENTIAL_CONSTRAINTS r JOIN information_schema.KEY_COLUMN_USAGE k "
              "ON k.CONSTRAINT_SCHEMA = r.CONSTRAINT_SCHEMA AND k.TABLE_NAME = r.TABLE_NAME "
              "AND k.CONSTRAINT_NAME = r.CONSTRAINT_NAME WHERE r.CONSTRAINT_SCHEMA = " +
              schema + " GROUP BY r.TABLE_NAME, r.CONSTRAINT_NAME")) {
        tables[row.at(0)].foreignKeys.push_back({row.at(1), SplitList(row.at(2)), row.at(3),
                                                 SplitList(row.at(4)), RefActionFromText(row.at(5)),
                                                 RefActionFromText(row.at(6))});
        foreignKeyNames.insert(row.at(0) + "." + row.at(1));
    }
    for (const auto &row :
         Rows("SELECT TABLE_NAME, INDEX_NAME, NON_UNIQUE, "
              "GROUP_CONCAT(CONCAT(COLUMN_NAME, IF(COLLATION = 'D', ' DESC', '')) ORDER BY SEQ_IN_INDEX) "
              "FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = " +
              schema + " GROUP BY TABLE_NAME, INDEX_NAME, NON_UNIQUE")) {
        Table &table = tables[row.at(0)];
        const std::string &name = row.at(1);
        const auto columns = SplitList(row.at(3));
        const bool unique = row.at(2) == "0";
        if (name == "PRIMARY") {
            table.primaryKey = columns;
        } else if (unique && columns.size() == 1 && columns.front() == name) {
            table.uniqueConstraints.push_back(columns);
        } else if (!foreignKeyNames.count(row.at(0) + "." + name)) {
            Index index{name, unique, {}};
            for (const std::string &item : columns)
                index.columns.push_back(IndexColumnFrom(item));
            table.indexes.push_back(index);
        }
    }
    Catalog catalog;
    for (auto &[name, table] : tables)
        catalog.tables.push_back(std::move(table));
    Normalize(catalog);
    return catalog;
}

EnginePlatform MariadbDatabase::Platform()
{
    EnginePlatform platform;
    platform.typeName = [](const core::PhysicalInfo &info) {
        static const std::map<std::string, std::string> spelling = {{"int", "int(11)"},
                                                                    {"int AUTO_INCREMENT", "int(11)"},
                                                                    {"smallint", "smallint(6)"},
                                                                    {"bigint", "bigint(20)"},
                                                                    {"bigint AUTO_INCREMENT", "bigint(20)"},
                                                                    {"tinyint", "tinyint(4)"},
                                                                    {"mediumint", "mediumint(9)"},
                                                                    {"boolean", "tinyint(1)"},
                                                                    {"numeric", "decimal"},
                                                                    {"year", "year(4)"}};
        return RespelledType(info.physicalType, spelling);
    };
    platform.defaultText = [](const std::string &text) { return WithoutTrailingZeros(core::Trim(text)); };
    return platform;
}

} // namespace veltrix::engines
