// The native SQL Server reader on a stand-in for FreeTDS's DB-Library that replays the recorded
// order-entry catalog: the same model as through ODBC, the per-table procedures asked on the open
// connection; an unreachable server and a missing database named.
#include "reverse/dma_nat.h"

#include "reverse/rev_error.h"

#include "order_entry_sqlserver.h"

#include "core/text.h"

#include "support/model_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace veltrix::reverse {
namespace {

class MssqlNativeClient : public ::testing::Test
{
protected:
    MssqlNativeClient()
    {
        replay::WriteRecording(dir.path() / "recording.txt", replay::SqlServerOrderEntry());
        ::setenv("VELTRIX_ODBC_REPLAY", (dir.path() / "recording.txt").c_str(), 1);
        project = fixture.NewProject();
        engine.SetProject(project.get());
    }
    ~MssqlNativeClient() override { ::unsetenv("VELTRIX_ODBC_REPLAY"); }

    test::TempDir dir;
    test::ModelFixture fixture;
    std::unique_ptr<core::tprojekt> project;
    TRevBdeMSSQL engine;
};

TEST_F(MssqlNativeClient, OrderEntryCatalogBuildsTheSameModelAsThroughOdbc)
{
    ReverseMssqlNative(
        engine, "db.example:1433", "Orders", "sa", "secret", [&] { engine.ChooseAllTables(); },
        VELTRIX_TEST_DBLIB_CLIENT);
    EXPECT_EQ(project->entities.Count(), 13);
    EXPECT_EQ(project->relations.Count(), 13);
    EXPECT_EQ(project->indexes.Count(), 4);
    ASSERT_EQ(project->dictionary.Count(), 1);
    EXPECT_EQ(project->dictionary.Items(0)->Name, "Phone_t");
    // Nulls come back empty, blanks of statement texts kept where the rows split them.
    int nullScales = 0;
    for (const tSpColumn &column : engine.SpColumns)
        nullScales += column.Name == "Region" && column.Scale == 0;
    EXPECT_EQ(nullScales, 1);
    EXPECT_NE(
        core::JoinLines(project->afterScript, "\n").find("for update as insert into [OrderStatusHistory"),
        std::string::npos);
}

TEST_F(MssqlNativeClient, RefusalsNameTheServerAndTheDatabase)
{
    const struct
    {
        const char *server;
        const char *database;
        const char *named;
    } cases[] = {
        {"nowhere", "Orders",
         "SQL Server nowhere, database Orders: Cannot connect to SQL Server nowhere: Unable to connect"},
        {"db.example", "nodb",
         "SQL Server db.example has no database nodb for this user: Database 'nodb' does not exist"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.server);
        bool chosen = false;
        try {
            ReverseMssqlNative(
                engine, c.server, c.database, "sa", "Never-shown-5", [&] { chosen = true; },
                VELTRIX_TEST_DBLIB_CLIENT);
            ADD_FAILURE() << "no error";
        } catch (const ERevError &error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(c.named), std::string::npos) << message;
            EXPECT_EQ(message.find("Never-shown-5"), std::string::npos);
        }
        EXPECT_FALSE(chosen);
    }
}

} // namespace
} // namespace veltrix::reverse
