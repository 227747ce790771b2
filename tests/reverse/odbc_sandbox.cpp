#include "reverse/odbc_sandbox.h"

#include "reverse/odbc_library.h"
#include "support/local_server.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace veltrix::test {

namespace fs = std::filesystem;

namespace {

void writeFile(const fs::path &path, const std::string &text)
{
    std::ofstream out(path);
    out << text;
    if (!out.flush())
        throw std::runtime_error("cannot write " + path.string());
}

void run(const std::string &command)
{
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("failed: " + command);
}

const char *kSqliteDatabase = R"(
CREATE TABLE ENTITIES (ID INTEGER, Table_Name VARCHAR(40), PRICE NUMERIC(12,2), NOTE TEXT);
INSERT INTO ENTITIES VALUES (1, 'CUSTOMER', 12.5, 'Customers and their addresses');
INSERT INTO ENTITIES VALUES (2, '  ORDERS  ', 7, printf('%.*c', 5000, 'n'));
INSERT INTO ENTITIES VALUES (3, NULL, NULL, NULL);
INSERT INTO ENTITIES VALUES (4, printf('%.*c', 1500, 'v'), 0, '');
CREATE TABLE EMPTY_TABLE (ID INTEGER);
)";

const char *kPostgresDatabase = R"(
CREATE TABLE entities (id INTEGER, table_name VARCHAR(40), price NUMERIC(12,2), note TEXT);
INSERT INTO entities VALUES (1, 'CUSTOMER', 12.5, 'Customers and their addresses'), (2, 'ORDERS', 12, NULL);
)";

struct Sandbox
{
    Sandbox()
    {
        dir = MakeTempDir("veltrix-odbc-");
        postgresPort = FreeLoopbackPort();
        const fs::path database = fs::path(dir) / "entities.db";
        writeFile(fs::path(dir) / "entities.sql", kSqliteDatabase);
        run("sqlite3 '" + database.string() + "' < '" + dir + "/entities.sql'");
        writeFile(fs::path(dir) / "odbcinst.ini",
                  std::string("[SQLite3]\nDriver=") + VELTRIX_SQLITE_ODBC_DRIVER +
                      "\n\n[PostgreSQL]\nDriver=" + VELTRIX_PG_ODBC_DRIVER +
                      "\n\n[Veltrix test driver]\nDriver=" + VELTRIX_TEST_ODBC_DRIVER + "\n");
        const std::string postgres =
            "Driver=PostgreSQL\nServername=127.0.0.1\nPort=" + std::to_string(postgresPort) +
            "\nDatabase=postgres\n";
        writeFile(
            fs::path(dir) / "odbc.ini",
            std::string("[") + kSqliteSource + "]\nDriver=SQLite3\nDatabase=" + database.string() + "\n\n[" +
                kSqliteSteppingSource + "]\nDriver=SQLite3\nStepAPI=1\nDatabase=" + database.string() +
                "\n\n[" + kTestDriverSource + "]\nDriver=Veltrix test driver\n\n[" + kPostgresSource + "]\n" +
                postgres + "\n[" + kPostgresCursorSource + "]\n" + postgres + "UseDeclareFetch=1\nFetch=1\n");
        setenv("ODBCSYSINI", dir.c_str(), 1);
        // No user data sources from the home folder, and no installer user interface.
        setenv("ODBCINI", (fs::path(dir) / "user-odbc.ini").c_str(), 1);
        setenv("ODBCINSTUI", "veltrix-no-odbc-ui", 1);
    }

    ~Sandbox()
    {
        if (!postgresDir.empty()) {
            std::system(
                ("'" + std::string(VELTRIX_PG_CLUSTER_SCRIPT) + "' stop '" + postgresDir + "'").c_str());
            fs::remove_all(postgresDir);
        }
        fs::remove_all(dir);
    }

    std::string dir;
    int postgresPort = 0;
    std::string postgresDir;
    std::string postgresFailure;
    bool postgresTried = false;
};

Sandbox &sandbox()
{
    static Sandbox instance;
    return instance;
}

} // namespace

void PrepareOdbcSandbox()
{
    sandbox();
}

bool StartPostgres(std::string &why)
{
    Sandbox &box = sandbox();
    if (!box.postgresTried) {
        box.postgresTried = true;
        const std::string clusterDir = MakeTempDir("veltrix-odbc-pg-");
        const fs::path sql = fs::path(box.dir) / "entities-pg.sql";
        writeFile(sql, kPostgresDatabase);
        const std::string command = "'" + std::string(VELTRIX_PG_CLUSTER_SCRIPT) + "' start '" + clusterDir +
                                    "' " + std::to_string(box.postgresPort) + " " + kPostgresUser + " '" +
                                    sql.string() + "'";
        if (std::system(command.c_str()) == 0) {
            box.postgresDir = clusterDir;
        } else {
            box.postgresFailure = "the PostgreSQL cluster did not start: " + command;
            fs::remove_all(clusterDir);
        }
    }
    why = box.postgresFailure;
    return !box.postgresDir.empty();
}

OdbcSession::OdbcSession(const std::string &source, const std::string &user, const std::string &password)
{
    connect.SetOdbcEnv(&env);
    connect.SetSource(source);
    connect.SetUser(user);
    connect.SetPassword(password);
    statement.SetOdbcconnect(&connect);
}

std::int16_t OdbcSession::open(const std::string &sql)
{
    statement.SetSQL({sql});
    statement.SetActive(true);
    return statement.Open();
}

std::vector<std::string> Warnings(const RecordingReporter &reporter)
{
    std::vector<std::string> texts;
    for (const auto &entry : reporter.entries)
        if (entry.kind == core::MessageKind::Warning && !entry.question)
            texts.push_back(entry.text);
    return texts;
}

void OdbcTest::SetUp()
{
    PrepareOdbcSandbox();
    reverse::LoadOdbc();
}

void OdbcTest::TearDown()
{
    reverse::UnloadOdbc();
}

} // namespace veltrix::test
