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

std::string Dictionary(TDmOra::Statement statement)
{
    return TDmOra::StatementText(statement);
}

// SCOTT's departments and employees, with a SYS table the reader must leave out.
std::vector<Recorded> OracleScott()
{
    using D = TDmOra;
    return {
        {Dictionary(D::AllTables),
         "OWNER:C\tTABLE_NAME:C\tTABLESPACE_NAME:C",
         {"SCOTT\tDEPT\tUSERS", "SCOTT\tEMP\tUSERS", "SYS\tAUD$\tSYSTEM"}},
        {Dictionary(D::AllTabColumns),
         "OWNER:C\tTABLE_NAME:C\tCOLUMN_NAME:C\tDATA_TYPE:C\tDATA_LENGTH:D\tDATA_PRECISION:D\tDATA_SCALE:D\t"
         "NULLABLE:C\tDATA_DEFAULT:L",
         {"SCOTT\tDEPT\tDEPTNO\tNUMBER\t22\t2\t0\tN\t\\N",
          "SCOTT\tDEPT\tDNAME\tVARCHAR2\t14\t\\N\t\\N\tY\t\\N", "SCOTT\tEMP\tEMPNO\tNUMBER\t22\t4\t0\tN\t\\N",
          "SCOTT\tEMP\tSAL\tNUMBER\t22\t7\t2\tY\t0", "SCOTT\tEMP\tDEPTNO\tNUMBER\t22\t2\t0\tY\t\\N",
          "SCOTT\tEMP\tHIREDATE\tDATE\t7\t\\N\t\\N\tY\tSYSDATE"}},
        {Dictionary(D::AllConstraints),
         "OWNER:C\tCONSTRAINT_NAME:C\tCONSTRAINT_TYPE:C\tTABLE_NAME:C\tSEARCH_CONDITION:L\tR_OWNER:C\t"
         "R_CONSTRAINT_NAME:C\tDELETE_RULE:C",
         {"SCOTT\tPK_DEPT\tP\tDEPT\t\\N\t\\N\t\\N\t\\N", "SCOTT\tPK_EMP\tP\tEMP\t\\N\t\\N\t\\N\t\\N",
          "SCOTT\tFK_DEPTNO\tR\tEMP\t\\N\tSCOTT\tPK_DEPT\tCASCADE",
          "SCOTT\tCK_SAL\tC\tEMP\tSAL > 0\t\\N\t\\N\t\\N"}},
        {Dictionary(D::AllconsColumns),
         "OWNER:C\tCONSTRAINT_NAME:C\tTABLE_NAME:C\tCOLUMN_NAME:C\tPOSITION:D",
         {"SCOTT\tPK_DEPT\tDEPT\tDEPTNO\t1", "SCOTT\tPK_EMP\tEMP\tEMPNO\t1",
          "SCOTT\tFK_DEPTNO\tEMP\tDEPTNO\t1", "SCOTT\tCK_SAL\tEMP\tSAL\t\\N"}},
        {Dictionary(D::AllIndexes),
         "OWNER:C\tINDEX_NAME:C\tTABLE_OWNER:C\tTABLE_NAME:C\tUNIQUENESS:C\tTABLESPACE_NAME:C",
         {"SCOTT\tPK_DEPT\tSCOTT\tDEPT\tUNIQUE\tUSERS", "SCOTT\tIX_EMP_HIRED\tSCOTT\tEMP\tNONUNIQUE\tINDX"}},
        {Dictionary(D::AllIndColumns),
         "INDEX_OWNER:C\tINDEX_NAME:C\tTABLE_OWNER:C\tTABLE_NAME:C\tCOLUMN_NAME:C",
         {"SCOTT\tPK_DEPT\tSCOTT\tDEPT\tDEPTNO", "SCOTT\tIX_EMP_HIRED\tSCOTT\tEMP\tHIREDATE"}},
        {Dictionary(D::AllViews), "OWNER:C\tVIEW_NAME:C\tTEXT:L", {}},
        {Dictionary(D::AllTriggers),
         "OWNER:C\tTRIGGER_NAME:C\tTRIGGER_TYPE:C\tTRIGGERING_EVENT:C\tTABLE_OWNER:C\tTABLE_NAME:C\t"
         "REFERENCING_NAMES:C\tWHEN_CLAUSE:C\tDESCRIPTION:C\tTRIGGER_BODY:L",
         {}},
        {Dictionary(D::AllColComments),
         "OWNER:C\tTABLE_NAME:C\tCOLUMN_NAME:C\tCOMMENTS:C",
         {"SCOTT\tEMP\tSAL\tMonthly salary"}},
        {Dictionary(D::AllTabComments), "OWNER:C\tTABLE_NAME:C\tTABLE_TYPE:C\tCOMMENTS:C", {}},
        {Dictionary(D::AllSources),
         "OWNER:C\tNAME:C\tTYPE:C\tLINE:D\tTEXT:C",
         {"SCOTT\tRAISE\tPROCEDURE\t1\tprocedure raise is", "SCOTT\tRAISE\tPROCEDURE\t2\tbegin null; end;"}},
    };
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
    EXPECT_EQ(JoinLines(project->afterScript, "\n"), "Create procedure raise is\nbegin null; end;\n/\n");
}

} // namespace
} // namespace veltrix::reverse
