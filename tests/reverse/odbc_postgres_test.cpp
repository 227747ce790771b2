#include "reverse/odbc_sandbox.h"

#include <gtest/gtest.h>
#include <sqlext.h>

using namespace veltrix::reverse;
using veltrix::test::OdbcSession;
using veltrix::test::Warnings;

namespace {

// psqlODBC against a private cluster on loopback, started once per test process.
class PostgresOdbc : public veltrix::test::OdbcTest
{
protected:
    void SetUp() override
    {
        OdbcTest::SetUp();
        std::string why;
        if (!veltrix::test::StartPostgres(why))
            FAIL() << why;
    }
};

bool contains(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}

TEST_F(PostgresOdbc, ATableIsReadWithTheDriversColumnTypes)
{
    OdbcSession session(veltrix::test::kPostgresSource, veltrix::test::kPostgresUser, "unused-password");
    EXPECT_EQ(session.open("SELECT id, table_name, price, note FROM entities ORDER BY id"), SQL_SUCCESS);
    const TListFields &fields = session.statement.Fields();
    ASSERT_EQ(fields.Count(), 4);
    // psqlODBC reports NUMERIC as SQL_NUMERIC, read as its text.
    const std::int16_t types[] = {SQL_INTEGER, SQL_VARCHAR, SQL_NUMERIC, SQL_LONGVARCHAR};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(fields.Field(i).sqlType, types[i]) << fields.Strings(i);

    const struct
    {
        std::int32_t id;
        const char *name;
        const char *note;
        const char *price;
        std::int32_t wholePrice;
    } rows[] = {{1, "CUSTOMER", "Customers and their addresses", "12.50", 0}, {2, "ORDERS", "", "12.00", 12}};
    for (const auto &row : rows) {
        ASSERT_FALSE(session.statement.EndOfData());
        EXPECT_EQ(session.statement.FieldAsInteger("ID"), row.id);
        EXPECT_EQ(session.statement.FieldAsText("TABLE_NAME"), row.name);
        EXPECT_EQ(session.statement.FieldAsText("Note"), row.note);
        EXPECT_EQ(session.statement.FieldAsText("price"), row.price);
        EXPECT_EQ(session.statement.FieldAsInteger("price"), row.wholePrice);
        session.statement.Next();
    }
    EXPECT_TRUE(session.statement.EndOfData());
    EXPECT_TRUE(reporter.entries.empty());
}

TEST_F(PostgresOdbc, NumbersOfEveryNumericTypeAreReadAsTextAndWholeOnesAsIntegers)
{
    OdbcSession session(veltrix::test::kPostgresSource, veltrix::test::kPostgresUser, "unused-password");
    const struct
    {
        const char *expression;
        std::int16_t sqlType;
        const char *text;
        std::int32_t integer;
    } cases[] = {
        {"22::bigint", SQL_BIGINT, "22", 22},   {"9000000000::bigint", SQL_BIGINT, "9000000000", 0},
        {"-3::numeric", SQL_NUMERIC, "-3", -3}, {"2.5::float8", SQL_FLOAT, "2.5", 0},
        {"7::float8", SQL_FLOAT, "7", 7},       {"0.25::float4", SQL_REAL, "0.25", 0},
        {"NULL::numeric", SQL_NUMERIC, "", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(session.open(std::string("SELECT ") + c.expression + " AS value"), SQL_SUCCESS);
        ASSERT_EQ(session.statement.Fields().Count(), 1);
        EXPECT_EQ(session.statement.Fields().Field(0).sqlType, c.sqlType);
        EXPECT_EQ(session.statement.FieldAsText("value"), c.text);
        EXPECT_EQ(session.statement.FieldAsInteger("value"), c.integer);
    }
    EXPECT_TRUE(reporter.entries.empty());
}

TEST_F(PostgresOdbc, AnUnknownRoleRaisesTheConnectErrorWithTheServersMessageWithoutThePassword)
{
    const std::string password = "Pg-password-never-shown";
    OdbcSession session(veltrix::test::kPostgresSource, "nobody", password);
    try {
        session.statement.SetActive(true);
        FAIL() << "the log-in succeeded";
    } catch (const EOdbcConnectError &error) {
        EXPECT_TRUE(contains(error.what(), "role \"nobody\" does not exist")) << error.what();
        EXPECT_FALSE(contains(error.what(), password));
    }
    EXPECT_FALSE(session.connect.Connected());
}

TEST_F(PostgresOdbc, AFailingStatementShowsTheServersMessage)
{
    OdbcSession session(veltrix::test::kPostgresSource, veltrix::test::kPostgresUser);
    EXPECT_EQ(session.open("SELECT id FROM no_such_table"), SQL_ERROR);
    ASSERT_FALSE(Warnings(reporter).empty());
    EXPECT_TRUE(contains(Warnings(reporter)[0], "relation \"no_such_table\" does not exist"))
        << Warnings(reporter)[0];
    EXPECT_TRUE(session.statement.EndOfData());
    EXPECT_THROW(session.statement.FieldAsInteger("id"), EOdbcError);
}

TEST_F(PostgresOdbc, AFetchThatFailsOnTheServerRaisesTheConnectError)
{
    // Fetching through a cursor one row at a time, the server meets the division by zero only
    // when the second row is fetched.
    OdbcSession session(veltrix::test::kPostgresCursorSource, veltrix::test::kPostgresUser);
    session.open("SELECT 1 / (2 - n) AS q FROM generate_series(1, 3) AS n");
    EXPECT_EQ(session.statement.FieldAsInteger("q"), 1);
    try {
        session.statement.Next();
        FAIL() << "the failing fetch succeeded";
    } catch (const EOdbcConnectError &error) {
        EXPECT_TRUE(contains(error.what(), "division by zero")) << error.what();
    }
}

} // namespace
