// The readers end to end through the real driver manager: the test driver replays catalog result
// sets recorded under the column names and types the servers document, and veltrix-cli reverse
// builds the model through the ODBC components exactly as with a server's own driver.
#include "reverse/dma.h"
#include "reverse/dmora.h"

#include "replay_recordings.h"

#include "core/model_file.h"
#include "core/text.h"
#include "core/tglobal.h"
#include "generation/typeset_loading.h"
#include "support/cli_scripts.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace veltrix::reverse {
namespace {

using namespace core;

using replay::OracleScott;
using replay::Recorded;
using replay::SqlServerShop;

const replay::PrivateOdbcConfiguration kOdbcConfiguration;

class OdbcReplay : public ::testing::Test
{
protected:
    OdbcReplay()
    {
        EXPECT_EQ(gen::LoadTypeSetFile(test::kDefinitions, settings.sady), gen::TypeSetLoad::Loaded);
        InstallGlobal(&settings);
    }
    ~OdbcReplay() override { InstallGlobal(nullptr); }

    test::CliResult reverse(const std::vector<Recorded> &recording, std::vector<std::string> args)
    {
        replay::WriteRecording(dir.path() / "recording.txt", recording);
        args.insert(args.begin(), {"--typesets", test::kDefinitions, "reverse"});
        args.insert(args.end(), {"-o", model.string()});
        return test::runCli(args, {"VELTRIX_ODBC_REPLAY=" + (dir.path() / "recording.txt").string()});
    }

    std::unique_ptr<tprojekt> load()
    {
        auto project = std::make_unique<tprojekt>();
        if (!LoadFromFile(*project, model.string()))
            throw std::runtime_error("cannot load " + model.string());
        project->SetFileLock(false);
        return project;
    }

    static const TAtribut *column(const tprojekt &project, const std::string &table, const std::string &name)
    {
        for (const TEntita *e : project.entities)
            if (e->EntTableName == table)
                for (const TAtribut *a : project.attributes)
                    if (a->oidEnt == e->OID && a->AtrColName == name)
                        return a;
        return nullptr;
    }

    test::TempDir dir;
    std::filesystem::path model = dir.path() / "out.vtx";
    tglobal settings;
};

TEST_F(OdbcReplay, SqlServerCatalogBecomesTheModel)
{
    const auto result = reverse(SqlServerShop(), {"mssql-odbc", "replay", "--user", "sa"});
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    const auto project = load();
    EXPECT_EQ(project->typeSetId, 60);
    ASSERT_EQ(project->entities.Count(), 3);
    EXPECT_EQ(project->relations.Count(), 2);
    EXPECT_EQ(column(*project, "Customers", "CustomerId")->AtrDef, "Identity");
    EXPECT_TRUE(column(*project, "Order's", "OrderId")->AtrPK);
    EXPECT_EQ(column(*project, "Order's", "Customer")->AtrRoleName, "Customer");
    EXPECT_EQ(column(*project, "Order's", "Total")->AtrDecimal, 2);
    EXPECT_TRUE(column(*project, "Lines", "OrderId")->AtrPK);
    EXPECT_EQ(column(*project, "Lines", "OrderId")->oidFKAtr, column(*project, "Order's", "OrderId")->OID);
    EXPECT_EQ(column(*project, "Lines", "Qty")->AtrCheck, "([Qty] > 0)");
    ASSERT_EQ(project->indexes.Count(), 1);
    ASSERT_EQ(project->indexItems.Count(), 1);
    EXPECT_TRUE(project->indexItems.Items(0)->IndItDescend);
    EXPECT_EQ(JoinLines(project->afterScript, "\n"),
              "create trigger trLines on Lines for insert as return\ngo");
}

TEST_F(OdbcReplay, SqlServerStatementTheServerRefusesNamesTheSource)
{
    std::vector<Recorded> recording = SqlServerShop();
    recording.pop_back(); // sp_fkeys of Lines
    const auto result = reverse(recording, {"mssql-odbc", "replay", "--tables", "Lines"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("SQL Server data source replay"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("sp_fkeys"), std::string::npos) << result.err;
    EXPECT_FALSE(std::filesystem::exists(model));
}

TEST_F(OdbcReplay, OracleDictionaryBecomesTheModel)
{
    const auto result = reverse(OracleScott(), {"oracle-odbc", "replay", "--user", "scott"});
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    const auto project = load();
    EXPECT_EQ(project->typeSetId, 30);
    ASSERT_EQ(project->entities.Count(), 2);
    ASSERT_EQ(project->relations.Count(), 1);
    EXPECT_EQ(project->relations.Items(0)->RelRefParentDelete, kCascade);
    const TAtribut *sal = column(*project, "EMP", "SAL");
    EXPECT_EQ(sal->AtrLength, 7);
    EXPECT_EQ(sal->AtrDecimal, 2);
    EXPECT_EQ(sal->AtrCheck, "SAL > 0");
    EXPECT_EQ(sal->AtrDescription, "Monthly salary");
    EXPECT_EQ(column(*project, "EMP", "DEPTNO")->oidFKAtr, column(*project, "DEPT", "DEPTNO")->OID);
    EXPECT_TRUE(column(*project, "EMP", "EMPNO")->AtrPK);
    ASSERT_EQ(project->indexes.Count(), 1);
    EXPECT_EQ(project->indexes.Items(0)->Name, "IX_EMP_HIRED");
    EXPECT_EQ(JoinLines(project->afterScript, "\n"), "Create procedure raise is\n  begin null; end;\n/\n");
}

} // namespace
} // namespace veltrix::reverse
