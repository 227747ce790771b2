/*
 * Runs SELECT statements through an ODBC session on the test's driver and checks what the
 * statement object hands out for each row. The two reading tests step through the rows with Next()
 * and finish on EndOfData(), so a missing or surplus row fails them just as a wrong value does.
 * The last test has the log-in refused, then looks for the password in the exception's text and in
 * the entries the fixture's reporter collected.
 */
#include "reverse/odbc_sandbox.h"

#include <gtest/gtest.h>
#include <sqlext.h>

using namespace veltrix::reverse;
using veltrix::test::OdbcSession;

namespace {

// The test's own driver stands in for servers whose drivers report DECIMAL and wide-character
// columns through the narrow interface.
class TestDriverOdbc : public veltrix::test::OdbcTest
{
};

TEST_F(TestDriverOdbc, ADecimalColumnGivesItsIntegerOnlyForAWholeNumber)
{
    OdbcSession session(veltrix::test::kTestDriverSource);
    session.open("SELECT AMOUNT FROM PRICES");
    ASSERT_EQ(session.statement.Fields().Count(), 1);
    EXPECT_EQ(session.statement.Fields().Field(0).sqlType, SQL_DECIMAL);
    // "12.5" keeps its text, but its integer is 0 and not 12: a fraction is not cut off.
    const struct
    {
        const char *text;
        std::int32_t integer;
    } rows[] = {{"12", 12}, {"12.5", 0}};
    for (const auto &row : rows) {
        ASSERT_FALSE(session.statement.EndOfData());
        EXPECT_EQ(session.statement.FieldAsText("AMOUNT"), row.text);
        EXPECT_EQ(session.statement.FieldAsInteger("AMOUNT"), row.integer) << row.text;
        session.statement.Next();
    }
    EXPECT_TRUE(session.statement.EndOfData());
}

TEST_F(TestDriverOdbc, AWideCharacterColumnYieldsItsLettersInTheProgramsCodePage)
{
    OdbcSession session(veltrix::test::kTestDriverSource);
    session.open("SELECT NAME FROM WIDE_NAMES");
    ASSERT_EQ(session.statement.Fields().Count(), 1);
    EXPECT_EQ(session.statement.Fields().Field(0).sqlType, SQL_WCHAR);
    // Windows-1250 bytes; a character beyond the code page is a question mark.
    for (const char *letters : {"Ab", "\x8E\x9A", "x?"}) {
        ASSERT_FALSE(session.statement.EndOfData());
        // The query spells the column NAME and the test asks for "name", so the lookup has to
        // ignore case.
        EXPECT_EQ(session.statement.FieldAsText("name"), letters);
        session.statement.Next();
    }
    EXPECT_TRUE(session.statement.EndOfData());
}

TEST_F(TestDriverOdbc, ARefusedLogInByTheStoredUserNeverCarriesThePasswordOn)
{
    const std::string password = "Tajne-Heslo-42";
    OdbcSession session(veltrix::test::kTestDriverSource, "refused", password);
    try {
        session.open("SELECT AMOUNT FROM PRICES");
        // FAIL() returns from the test, so the state checks after the catch run only once open()
        // has thrown.
        FAIL() << "the refused log-in succeeded";
    } catch (const EOdbcConnectError &error) {
        const std::string text = error.what();
        EXPECT_NE(text.find("Login of refused with password **** to veltrix_test_driver refused"),
                  std::string::npos)
            << text;
        EXPECT_EQ(text.find(password), std::string::npos) << text;
    }
    // After the refusal the connect object still counts as active, though not connected.
    EXPECT_TRUE(session.connect.Active());
    EXPECT_FALSE(session.connect.Connected());
    EXPECT_FALSE(session.statement.Active());
    for (const auto &entry : reporter.entries)
        EXPECT_EQ(entry.text.find(password), std::string::npos) << entry.text;
}

} // namespace
