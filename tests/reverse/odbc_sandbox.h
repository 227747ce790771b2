#pragma once

#include "reverse/odbc_comp.h"
#include "support/recording_reporter.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace veltrix::test {

// The data sources of the private ODBC configuration, in the order of its odbc.ini.
inline constexpr const char *kSqliteSource = "veltrix_sqlite";
inline constexpr const char *kSqliteSteppingSource = "veltrix_sqlite_stepping";
inline constexpr const char *kTestDriverSource = "veltrix_test_driver";
inline constexpr const char *kPostgresSource = "veltrix_pg";
inline constexpr const char *kPostgresCursorSource = "veltrix_pg_cursor";
inline constexpr const char *kPostgresUser = "veltrix";

// A private ODBC configuration for this test process: ODBCSYSINI points at a temporary folder
// with odbcinst.ini (absolute driver paths) and odbc.ini, and the SQLite data sources use a
// database built there. Made on first use, removed at exit.
void PrepareOdbcSandbox();

// Starts the private PostgreSQL cluster behind the PostgreSQL data sources (once per process);
// false with the reason when that is impossible here.
bool StartPostgres(std::string &why);

// An environment, a connection to one data source and a statement on it, none active yet.
struct OdbcSession
{
    explicit OdbcSession(const std::string &source, const std::string &user = "",
                         const std::string &password = "");
    // Activates the statement (and with it the connection) and opens the SQL text.
    std::int16_t open(const std::string &sql);

    reverse::TOdbcEnv env;
    reverse::TOdbcConnect connect;
    reverse::TOdbcSTMT statement;
};

// The texts of the warnings shown so far.
std::vector<std::string> Warnings(const RecordingReporter &reporter);

// The driver manager loaded over the private configuration, with a recording reporter.
class OdbcTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    RecordingReporter reporter;
};

} // namespace veltrix::test
