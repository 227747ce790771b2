// veltrix-cli reverse on an embedded Firebird database and on Paradox table files: the model it
// writes, the tables it takes, its usage errors, and the password kept out of every message.
#include "core/model_file.h"
#include "core/tglobal.h"
#include "engines/firebird_database.h"
#include "generation/typeset_loading.h"
#include "support/cli_scripts.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace veltrix::reverse {
namespace {

using namespace core;

// Runs the reverse command on a small Firebird database and on Paradox directories, then judges
// exit status, output text and the model file. The fixture's constructor builds the database and
// the password file for each test; reverse() adds the fixed leading arguments and load() reads the
// written model back. This constant goes into the password file, and the failure test searches
// both output streams for it.
constexpr const char *kPassword = "Pa55-word-never-shown";

class ReverseCommand : public ::testing::Test
{
protected:
    // The members below are ready before this body runs. Each stream is a temporary, closed at the
    // end of its statement, so tables.sql is complete when RunScript reads it. A comes first
    // because B refers to it.
    ReverseCommand()
    {
        std::ofstream(passwordFile) << kPassword << "\n";
        std::ofstream(dir.path() / "tables.sql")
            << "CREATE TABLE A (ID INTEGER NOT NULL PRIMARY KEY);\n"
               "CREATE TABLE B (ID INTEGER NOT NULL PRIMARY KEY, A_ID INTEGER "
               "REFERENCES A (ID));\n"
               "CREATE INDEX IX_B ON B (A_ID);\n";
        db.RunScript(dir.path() / "tables.sql");
    }

    test::CliResult reverse(std::vector<std::string> args)
    {
        args.insert(args.begin(), {"--typesets", test::kDefinitions, "reverse"});
        return test::runCli(args);
    }

    // The written model, loaded on the shipped definitions.
    std::unique_ptr<tprojekt> load(const std::filesystem::path &file)
    {
        auto project = std::make_unique<tprojekt>();
        // Throws because ASSERT macros need a function returning void; gtest reports the exception
        // as a failure.
        if (!LoadFromFile(*project, file.string()))
            throw std::runtime_error("cannot load " + file.string());
        project->SetFileLock(false);
        return project;
    }

    // Must stay first: the members after it are initialised in order, from its path.
    test::TempDir dir;
    std::filesystem::path passwordFile = dir.path() / "password";
    engines::FirebirdDatabase db{dir.path(), 3};
    std::string database = (dir.path() / "scratch.fdb").string();
    std::filesystem::path model = dir.path() / "out.vtx";
};

TEST_F(ReverseCommand, WritesTheModelOfTheChosenTables)
{
    tglobal settings;
    ASSERT_EQ(gen::LoadTypeSetFile(test::kDefinitions, settings.sady), gen::TypeSetLoad::Loaded);
    InstallGlobal(&settings);
    // Clears the global on every way out, early ASSERT returns included. Declared after settings,
    // it is destroyed first, so the global never points at a dead object.
    struct Uninstall
    {
        ~Uninstall() { InstallGlobal(nullptr); }
    } uninstall;

    auto result =
        reverse({"firebird", database, "--password-file", passwordFile.string(), "-o", model.string()});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("Entita B"), std::string::npos) << result.out;
    auto project = load(model);
    EXPECT_EQ(project->typeSetId, 80);
    EXPECT_EQ(project->entities.Count(), 2);
    EXPECT_EQ(project->relations.Count(), 1);
    // IX_B alone; the indexes Firebird keeps for the keys do not count.
    EXPECT_EQ(project->indexes.Count(), 1);

    // The lower-case b still selects B. Its relation goes because A is not in the model, while the
    // index goes through --no-indexes.
    result = reverse({"firebird", database, "--tables", "b", "--no-indexes", "--ib4", "-o", model.string()});
    ASSERT_EQ(result.status, 0) << result.err;
    project = load(model);
    EXPECT_EQ(project->typeSetId, 10);
    ASSERT_EQ(project->entities.Count(), 1);
    EXPECT_EQ(project->entities.Items(0)->Name, "B");
    EXPECT_EQ(project->relations.Count(), 0);
    EXPECT_EQ(project->indexes.Count(), 0);

    ASSERT_TRUE(std::filesystem::exists(dir.path() / "scratch.fdb"));
    // An empty directory succeeds, while the missing one in the next test fails with status 1.
    const auto tables = dir.path() / "paradox";
    std::filesystem::create_directories(tables);
    result = reverse({"paradox", tables.string(), "-o", model.string()});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(load(model)->typeSetId, 1);
}

TEST_F(ReverseCommand, FailuresNameWhatFailedAndNeverThePassword)
{
    struct Case
    {
        std::vector<std::string> args;
        int status;
        std::string named;
    };
    const std::string missing = (dir.path() / "missing.fdb").string();
    // Status 1 is a request that was understood but failed, 2 a wrong command line. A,NOPE must
    // write nothing even though A exists, and the last row fails on its option, since the
    // directory is there.
    const Case cases[] = {
        {{"firebird", missing, "--password-file", passwordFile.string(), "-o", model.string()}, 1, missing},
        {{"firebird", database, "--tables", "A,NOPE", "-o", model.string()}, 1, "NOPE"},
        {{"firebird", database, "--password-file", (dir.path() / "none").string(), "-o", model.string()},
         1,
         "password file"},
        {{"paradox", (dir.path() / "nodir").string(), "-o", model.string()}, 1, "nodir"},
        {{"db2", "x", "-o", model.string()}, 2, "unknown platform db2"},
        {{"firebird", database}, 2, "-o"},
        {{"firebird", database, "--placement", "nowhere", "-o", model.string()}, 2, "--placement"},
        {{"paradox", dir.path().string(), "--tables", "A", "-o", model.string()}, 2, "paradox"},
    };
    for (const Case &c : cases) {
        const auto result = reverse(c.args);
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        EXPECT_EQ(result.status, c.status) << result.err;
        EXPECT_NE(result.err.find(c.named), std::string::npos) << result.err;
        EXPECT_EQ((result.out + result.err).find(kPassword), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(model));
    }
}

} // namespace
} // namespace veltrix::reverse
