// The native Oracle reader on a stand-in for the Oracle client library that replays the recorded
// order-entry dictionary: log-on, one read-only transaction around the eleven statements, commit
// and log-off, in that order, and the same model as through ODBC; refusals named, and the log-off
// in every case.
#include "reverse/dmora_nat.h"

#include "order_entry_oracle.h"

#include "support/model_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace veltrix::reverse {
namespace {

// The first library name is there to fail, so the tests pass only if the reader goes on to the
// next one in the list.
const std::vector<std::string> kClient = {"libveltrix-no-such-clntsh.so", VELTRIX_TEST_OCI_CLIENT};

class OracleNativeClient : public ::testing::Test
{
protected:
    // Both paths must be in the environment before the client library is used. They lie in the
    // test's own directory, so no run sees the files of another.
    OracleNativeClient()
    {
        ::setenv("VELTRIX_ODBC_REPLAY", (dir.path() / "recording.txt").c_str(), 1);
        ::setenv("VELTRIX_OCI_TRACE", (dir.path() / "trace.txt").c_str(), 1);
        project = fixture.NewProject();
        engine.SetProject(project.get());
    }
    // The environment belongs to the whole process, so the variables are removed before other
    // tests run.
    ~OracleNativeClient() override
    {
        ::unsetenv("VELTRIX_ODBC_REPLAY");
        ::unsetenv("VELTRIX_OCI_TRACE");
    }

    // Gives the calls in the order they were made. If nothing was traced and the file does not
    // exist, the result is empty and not an error.
    std::vector<std::string> trace() const
    {
        std::ifstream in(dir.path() / "trace.txt");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    test::TempDir dir;
    test::ModelFixture fixture;
    std::unique_ptr<core::tprojekt> project;
    TRevOra engine;
};

TEST_F(OracleNativeClient, DictionaryIsReadInOneReadOnlyTransactionAndBuiltLikeThroughOdbc)
{
    replay::WriteRecording(dir.path() / "recording.txt", replay::OracleOrderEntry());
    std::vector<std::string> log;
    engine.OnProgress = [&](const TRevEngine &, const std::string &line) { log.push_back(line); };
    bool chosen = false;
    ReverseOracleNative(
        engine, "//db.example/ORCL", "oe", "secret", [&] { chosen = true; }, kClient);
    EXPECT_TRUE(chosen);

    // The full trace is compared, so an extra, missing or reordered call fails the test. The loop
    // follows the numeric order of the Statement values, which therefore has to be the order of
    // reading.
    std::vector<std::string> expected = {"logon oe@//db.example/ORCL", "set transaction read only"};
    for (int s = 0; s < TDmOra::kStatementCount; ++s)
        expected.push_back(TDmOra::StatementText(static_cast<TDmOra::Statement>(s)));
    expected.insert(expected.end(), {"commit", "logoff"});
    EXPECT_EQ(trace(), expected);

    EXPECT_EQ(engine.AllTables.Count(), 15);
    EXPECT_EQ(project->entities.Count(), 15);
    EXPECT_EQ(project->relations.Count(), 16);
    EXPECT_EQ(project->indexes.Count(), 4);
    // Nulls come back empty, numbers as their text.
    for (const tAllTabColumn &column : engine.AllTabColumns)
        if (column.TableName == "COUNTRIES" && column.ColumnName == "REGION_ID") {
            // REGION_ID has no precision in the dictionary, and a null in a number field reads as
            // 0.
            EXPECT_EQ(column.DataPrecision, 0);
            EXPECT_EQ(column.DataDefault, "");
        } else if (column.TableName == "CUSTOMERS" && column.ColumnName == "CREDIT_LIMIT") {
            EXPECT_EQ(column.DataPrecision, 9);
            EXPECT_EQ(column.DataScale, 2);
        }
    EXPECT_NE(std::find(log.begin(), log.end(), "Reading AllSources"), log.end());
}

TEST_F(OracleNativeClient, RefusalsAreNamedAndTheSessionEndsInEveryCase)
{
    std::vector<replay::Recorded> withoutSources = replay::OracleOrderEntry();
    // The last recorded result is that of all_source. Without it the earlier statements succeed
    // and the final one fails, with the session already open.
    withoutSources.pop_back();
    replay::WriteRecording(dir.path() / "recording.txt", withoutSources);
    // A refused log-on opens no session, so the first case expects no closing calls. The second
    // must end with the failed statement followed directly by the log-off.
    const struct
    {
        std::string connect;
        std::string named;
        std::vector<std::string> lastTraced;
    } cases[] = {
        {"nowhere", "Oracle nowhere: Cannot log on to Oracle nowhere: ORA-12154", {}},
        {"ORCL",
         "Oracle ORCL: Oracle - the statement failed: select owner, name, type, line, text from all_source",
         {TDmOra::StatementText(TDmOra::AllSources), "logoff"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.connect);
        // Each case is judged by its own calls only. Removing a file that does not exist is no
        // error.
        std::filesystem::remove(dir.path() / "trace.txt");
        bool chosen = false;
        try {
            ReverseOracleNative(
                engine, c.connect, "oe", "Never-shown-7", [&] { chosen = true; }, kClient);
            ADD_FAILURE() << "no error";
        } catch (const ERevError &error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(c.named), std::string::npos) << message;
            EXPECT_NE(message.find("ORA-"), std::string::npos) << message;
            // The password must not turn up in a message that may be shown or logged.
            EXPECT_EQ(message.find("Never-shown-7"), std::string::npos);
        }
        // Even a failure in the last statement comes before the choice of tables, so the callback
        // runs only once everything has been read.
        EXPECT_FALSE(chosen);
        const auto traced = trace();
        // Guards the iterator arithmetic below, which would step before the start of a shorter
        // trace.
        ASSERT_GE(traced.size(), c.lastTraced.size());
        EXPECT_EQ(std::vector<std::string>(traced.end() - static_cast<std::ptrdiff_t>(c.lastTraced.size()),
                                           traced.end()),
                  c.lastTraced);
        EXPECT_EQ(std::count(traced.begin(), traced.end(), "commit"), 0);
    }
}

} // namespace
} // namespace veltrix::reverse
