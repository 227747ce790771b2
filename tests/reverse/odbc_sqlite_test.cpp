#include "reverse/odbc_sandbox.h"

#include <gtest/gtest.h>
#include <memory>
#include <sqlext.h>

using namespace veltrix::reverse;
using veltrix::test::OdbcSession;
using veltrix::test::Warnings;

namespace {

class SqliteOdbc : public veltrix::test::OdbcTest
{
};

bool contains(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}

TEST_F(SqliteOdbc, ActivatingTheEnvironmentListsTheConfiguredDataSourcesInOrder)
{
    TOdbcEnv env;
    env.SetActive(true);
    EXPECT_NE(env.handle(), nullptr);
    EXPECT_EQ(env.DataSources(),
              (std::vector<std::string>{veltrix::test::kSqliteSource, veltrix::test::kSqliteSteppingSource,
                                        veltrix::test::kTestDriverSource, veltrix::test::kPostgresSource,
                                        veltrix::test::kPostgresCursorSource}));
    env.SetActive(false);
    EXPECT_EQ(env.handle(), nullptr);
    EXPECT_TRUE(reporter.entries.empty());
}

TEST_F(SqliteOdbc, ConnectingAndDisconnectingFollowTheConnectedFlag)
{
    TOdbcEnv env;
    TOdbcConnect connect;
    connect.SetOdbcEnv(&env);
    connect.SetSource(veltrix::test::kSqliteSource);
    connect.SetActive(true);
    EXPECT_TRUE(env.Active());
    EXPECT_NE(connect.Handle(), nullptr);
    EXPECT_FALSE(connect.Connected());

    connect.Connect();
    EXPECT_TRUE(connect.Connected());
    connect.Disconnect();
    EXPECT_FALSE(connect.Connected());
    connect.Connect();
    EXPECT_TRUE(connect.Connected());

    connect.SetActive(false);
    EXPECT_FALSE(connect.Connected());
    EXPECT_EQ(connect.Handle(), nullptr);
    EXPECT_TRUE(reporter.entries.empty());
}

TEST_F(SqliteOdbc, ActivatingAStatementActivatesAndConnectsItsConnection)
{
    OdbcSession session(veltrix::test::kSqliteSource, "reader", "reader-password");
    session.statement.SetActive(true);
    EXPECT_TRUE(session.env.Active());
    EXPECT_TRUE(session.connect.Active());
    EXPECT_TRUE(session.connect.Connected());
    EXPECT_NE(session.statement.Handle(), nullptr);
}

TEST_F(SqliteOdbc, ATableIsReadRowByRowWithEachValueReadByItsColumnType)
{
    OdbcSession session(veltrix::test::kSqliteSource);
    EXPECT_EQ(session.open("SELECT ID, Table_Name, PRICE, NOTE FROM ENTITIES ORDER BY ID"), SQL_SUCCESS);

    // The SQLite driver reports NUMERIC(12,2) as a double, read as its text.
    const TListFields &fields = session.statement.Fields();
    ASSERT_EQ(fields.Count(), 4);
    const struct
    {
        const char *name;
        std::int16_t sqlType;
    } columns[] = {
        {"ID", SQL_INTEGER}, {"Table_Name", SQL_VARCHAR}, {"PRICE", SQL_DOUBLE}, {"NOTE", SQL_LONGVARCHAR}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(fields.Strings(i), columns[i].name);
        EXPECT_EQ(fields.Field(i).number, i + 1);
        EXPECT_EQ(fields.Field(i).sqlType, columns[i].sqlType) << columns[i].name;
    }

    // Row 2 has blanks around its name, row 3 only nulls; a 1500-character name is cut at 1000
    // by the driver, a 5000-character note is not.
    const struct
    {
        std::int32_t id;
        std::string name;
        std::string note;
        std::string price;
        std::int32_t wholePrice;
    } rows[] = {{1, "CUSTOMER", "Customers and their addresses", "12.5", 0},
                {2, "ORDERS", std::string(5000, 'n'), "7", 7},
                {3, "", "", "", 0},
                {4, std::string(1000, 'v'), "", "0", 0}};
    for (const auto &row : rows) {
        ASSERT_FALSE(session.statement.EndOfData()) << "row " << row.id;
        EXPECT_EQ(session.statement.FieldAsInteger("ID"), row.id);
        EXPECT_EQ(session.statement.FieldAsText("Table_Name"), row.name) << "row " << row.id;
        EXPECT_EQ(session.statement.FieldAsText("NOTE"), row.note) << "row " << row.id;
        EXPECT_EQ(session.statement.FieldAsText("PRICE"), row.price) << "row " << row.id;
        EXPECT_EQ(session.statement.FieldAsInteger("PRICE"), row.wholePrice) << "row " << row.id;
        if (row.id == 2) {
            EXPECT_EQ(fields.Field(1).text, "  ORDERS  ");
        }
        EXPECT_NE(session.statement.Next(), SQL_ERROR);
    }
    EXPECT_TRUE(session.statement.EndOfData());
    EXPECT_TRUE(reporter.entries.empty());
}

TEST_F(SqliteOdbc, FieldsAreFoundByTrimmedUpperCasedNameAndAMissingOneIsAnError)
{
    OdbcSession session(veltrix::test::kSqliteSource);
    session.open("SELECT ID, Table_Name FROM ENTITIES WHERE ID = 1");
    for (const char *asked : {"Table_Name", "TABLE_NAME", "  table_name  ", "\tTable_Name "})
        EXPECT_EQ(session.statement.FieldIndex(asked), 1) << '"' << asked << '"';
    EXPECT_EQ(session.statement.FieldAsText(" table_name"), "CUSTOMER");
    try {
        session.statement.FieldAsText("TABLE_NAMES ");
        FAIL() << "a missing field was found";
    } catch (const EOdbcError &error) {
        EXPECT_STREQ(error.what(), "ODBC - Nenasel jsem field TABLE_NAMES ");
    }
}

TEST_F(SqliteOdbc, OpeningWithoutRowsOrWithoutColumnsSetsTheEndFlagAtOnce)
{
    const struct
    {
        const char *sql;
        int columns;
    } cases[] = {{"SELECT ID FROM EMPTY_TABLE", 1}, {"CREATE TEMP TABLE SCRATCH (ID INTEGER)", 0}};
    for (const auto &test : cases) {
        OdbcSession session(veltrix::test::kSqliteSource);
        EXPECT_EQ(session.open(test.sql), SQL_SUCCESS) << test.sql;
        EXPECT_TRUE(session.statement.EndOfData()) << test.sql;
        EXPECT_EQ(session.statement.Fields().Count(), test.columns) << test.sql;
    }
}

TEST_F(SqliteOdbc, OpeningAgainBeforeTheEndReadsTheNewResult)
{
    OdbcSession session(veltrix::test::kSqliteSource);
    session.open("SELECT ID FROM ENTITIES ORDER BY ID");
    EXPECT_EQ(session.open("SELECT Table_Name FROM ENTITIES WHERE ID = 1"), SQL_SUCCESS);
    EXPECT_EQ(session.statement.Fields().Count(), 1);
    EXPECT_EQ(session.statement.FieldAsText("TABLE_NAME"), "CUSTOMER");
    EXPECT_TRUE(reporter.entries.empty());
}

TEST_F(SqliteOdbc, AFailingStatementShowsTheDriversMessagesAndHasNoFields)
{
    const struct
    {
        const char *sql;
        const char *message;
    } cases[] = {{"SELEC ID FROM ENTITIES", "syntax error"},
                 {"SELECT ID FROM NO_SUCH_TABLE", "no such table"}};
    for (const auto &test : cases) {
        reporter.entries.clear();
        OdbcSession session(veltrix::test::kSqliteSource);
        EXPECT_EQ(session.open(test.sql), SQL_ERROR) << test.sql;
        const std::vector<std::string> warnings = Warnings(reporter);
        ASSERT_FALSE(warnings.empty()) << test.sql;
        EXPECT_TRUE(contains(warnings[0], test.message)) << warnings[0];
        EXPECT_EQ(session.statement.Fields().Count(), 0);
        EXPECT_THROW(session.statement.FieldAsText("ID"), EOdbcError);
    }
}

TEST_F(SqliteOdbc, AFetchThatFailsRaisesTheConnectErrorWithTheDriversMessage)
{
    // Stepping row by row, SQLite meets the overflow only when the second row is fetched.
    OdbcSession session(veltrix::test::kSqliteSteppingSource);
    session.open("SELECT abs(X) AS A FROM (SELECT 1 AS X UNION ALL SELECT -9223372036854775807 - 1)");
    EXPECT_EQ(session.statement.FieldAsText("A"), "1");
    try {
        session.statement.Next();
        FAIL() << "the failing fetch succeeded";
    } catch (const EOdbcConnectError &error) {
        EXPECT_TRUE(contains(error.what(), "integer overflow")) << error.what();
    }
}

TEST_F(SqliteOdbc, ALogInToAnUnknownSourceRaisesTheConnectErrorWithoutThePassword)
{
    const std::string password = "Pw-never-in-errors-77";
    OdbcSession session("veltrix_no_such_source", "someone", password);
    session.connect.SetActive(true);
    try {
        session.connect.Connect();
        FAIL() << "the log-in succeeded";
    } catch (const EOdbcConnectError &error) {
        const std::string text = error.what();
        EXPECT_TRUE(contains(text, "Data source name not found")) << text;
        EXPECT_EQ(text.back(), '\r');
        EXPECT_FALSE(contains(text, password));
    }
    EXPECT_FALSE(session.connect.Connected());
    EXPECT_THROW(session.statement.SetActive(true), EOdbcConnectError);
    EXPECT_FALSE(session.statement.Active());
}

TEST_F(SqliteOdbc, ChangingTheVersionUnderAConnectionShowsTheDriverManagersWarning)
{
    TOdbcEnv env;
    env.SetVerze(TOdbcVerze::OdbcVer2);
    env.SetActive(true);
    EXPECT_TRUE(reporter.entries.empty());
    TOdbcConnect connect;
    connect.SetOdbcEnv(&env);
    connect.SetActive(true);
    env.SetVerze(TOdbcVerze::OdbcVer3);
    ASSERT_EQ(Warnings(reporter).size(), 1u);
    EXPECT_TRUE(contains(Warnings(reporter)[0], "Function sequence error")) << Warnings(reporter)[0];
}

TEST_F(SqliteOdbc, TheDataSourceManagerIsReportedMissingAndTheListReadAgain)
{
    TOdbcEnv env;
    env.SetActive(true);
    const std::vector<std::string> before = env.DataSources();
    env.ManageDataSources(nullptr);
    ASSERT_EQ(Warnings(reporter).size(), 1u);
    EXPECT_TRUE(contains(Warnings(reporter)[0], "data-source manager is not available"));
    EXPECT_EQ(env.DataSources(), before);
}

TEST_F(SqliteOdbc, ReferencesAreClearedWhenTheReferencedComponentGoesAway)
{
    auto env = std::make_unique<TOdbcEnv>();
    auto connect = std::make_unique<TOdbcConnect>();
    TOdbcSTMT statement;
    connect->SetOdbcEnv(env.get());
    connect->SetSource(veltrix::test::kSqliteSource);
    statement.SetOdbcconnect(connect.get());
    statement.SetSQL({"SELECT ID", "FROM ENTITIES"});
    statement.SetActive(true);
    statement.Open();
    EXPECT_EQ(statement.FieldAsInteger("id"), 1);

    env.reset();
    EXPECT_EQ(connect->OdbcEnv(), nullptr);
    EXPECT_FALSE(connect->Active());
    EXPECT_FALSE(connect->Connected());
    EXPECT_FALSE(statement.Active());

    connect.reset();
    EXPECT_EQ(statement.Odbcconnect(), nullptr);
    EXPECT_THROW(statement.SetActive(true), EOdbcError);
    EXPECT_THROW(statement.Open(), EOdbcError);
    EXPECT_TRUE(reporter.entries.empty());
}

} // namespace
