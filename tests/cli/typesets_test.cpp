#include "support/run_cli.h"
#include "support/temp_dir.h"
#include "support/typeset_corners.h"

#include <gtest/gtest.h>

using veltrix::test::readWhole;
using veltrix::test::runCli;
using veltrix::test::TempDir;

namespace {

const std::string kBuilt = std::string(VELTRIX_BIN_DIR) + "/trivane.dfa";

TEST(TypesetsCommand, ListsTheSetsOfTheFileFoundBesideTheProgram)
{
    TempDir dir;
    const auto result = runCli({"--settings", (dir.path() / "none.ini").string(), "typesets", "list"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(
        result.out,
        "1\tParadox (BDE)\n10\tInterBase 4 (dialect 1)\n30\tOracle\n60\tMS SQL Server\n"
        "80\tInterBase 6 / Firebird (dialect 3)\n90\tPostgreSQL\n100\tMySQL / MariaDB\n110\tSQLite 3\n");
}

TEST(TypesetsCommand, ListsTheFileTheSettingsName)
{
    TempDir dir;
    const auto file = dir.write("corners.dfa", veltrix::test::CornerDefinitions());
    const auto settings = dir.write("my.ini", "[directory]\nfiledef=" + file.string() + "\n");
    const auto result = runCli({"--settings", settings.string(), "typesets", "list"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "-7\tOdd \"set\"\t\n1\t\n2\t\n");
}

TEST(TypesetsCommand, DumpShowsTheSourcesAndTheSwitches)
{
    const auto result = runCli({"--typesets", kBuilt, "typesets", "dump"});
    ASSERT_EQ(result.status, 0) << result.err;
    for (const char *part :
         {"==> sets.txt <==\n", "==> postgresql/typeset.txt <==\n", "oid                     90\n",
          "==> postgresql/templates/createdatabase.tpl <==\n",
          "==> switches <==\n1\tParadox (BDE)\tlDomains=0 lConstraintPK=0 lConstraintFK=0 "
          "lConstraintCheck=0\n",
          "\n90\tPostgreSQL\tlDomains=1 lConstraintPK=1 lConstraintFK=1 lConstraintCheck=1\n",
          "\n110\tSQLite 3\tlDomains=0 lConstraintPK=1 lConstraintFK=1 lConstraintCheck=1\n"})
        EXPECT_NE(result.out.find(part), std::string::npos) << part;
}

class RoundTrip : public testing::TestWithParam<const char *>
{
};

TEST_P(RoundTrip, ExtractedSourcesBuildTheIdenticalFile)
{
    TempDir dir;
    const std::string original =
        GetParam() == std::string("shipped") ? readWhole(kBuilt) : veltrix::test::CornerDefinitions();
    const auto input = dir.write("input.dfa", original);
    const auto sources = dir.path() / "sources";
    const auto extracted = runCli({"typesets", "extract", input.string(), "-o", sources.string()});
    ASSERT_EQ(extracted.status, 0) << extracted.err;
    const auto output = dir.path() / "output.dfa";
    const auto built = runCli({"typesets", "build", sources.string(), "-o", output.string()});
    ASSERT_EQ(built.status, 0) << built.err;
    EXPECT_EQ(readWhole(output), original);
}

INSTANTIATE_TEST_SUITE_P(TypesetsCommand, RoundTrip, testing::Values("shipped", "corners"));

struct FailureCase
{
    const char *name;
    std::vector<std::string> args; // {dir} stands for a prepared folder
    int status;
    std::vector<std::string> err; // parts of standard error; {dir} as above
};

class Failures : public testing::TestWithParam<FailureCase>
{
};

std::string expand(std::string text, const std::string &dir)
{
    for (auto at = text.find("{dir}"); at != std::string::npos; at = text.find("{dir}"))
        text.replace(at, 5, dir);
    return text;
}

TEST_P(Failures, AreReportedWithTheStatusAndThePath)
{
    const FailureCase &c = GetParam();
    TempDir dir;
    const std::string corners = veltrix::test::CornerDefinitions();
    dir.write("damaged.dfa", corners.substr(0, corners.size() / 3));
    dir.write("full/something.txt", "x");
    ASSERT_EQ(runCli({"typesets", "extract", kBuilt, "-o", (dir.path() / "src").string()}).status, 0);
    dir.write("src/postgresql/types.txt", "# types\n1\t\"Integer\"\n");
    ASSERT_EQ(runCli({"typesets", "extract", kBuilt, "-o", (dir.path() / "vars").string()}).status, 0);
    dir.write("vars/postgresql/variables.txt", "lDomains B perhaps\n");

    std::vector<std::string> args;
    for (const auto &arg : c.args)
        args.push_back(expand(arg, dir.path().string()));
    const auto result = runCli(args);
    EXPECT_EQ(result.status, c.status) << result.err;
    for (const auto &part : c.err)
        EXPECT_NE(result.err.find(expand(part, dir.path().string())), std::string::npos) << result.err;
}

INSTANTIATE_TEST_SUITE_P(
    TypesetsCommand, Failures,
    testing::Values(
        FailureCase{"MissingNamedFile",
                    {"--typesets", "{dir}/none.dfa", "typesets", "list"},
                    1,
                    {"\"{dir}/none.dfa\""}},
        FailureCase{"DamagedFile",
                    {"--typesets", "{dir}/damaged.dfa", "typesets", "dump"},
                    1,
                    {"\"{dir}/damaged.dfa\" is damaged"}},
        FailureCase{"ExtractOfADamagedFile",
                    {"typesets", "extract", "{dir}/damaged.dfa", "-o", "{dir}/out"},
                    1,
                    {"\"{dir}/damaged.dfa\" is damaged"}},
        FailureCase{"ExtractIntoAFolderInUse",
                    {"typesets", "extract", kBuilt, "-o", "{dir}/full"},
                    1,
                    {"\"{dir}/full\" is not empty"}},
        FailureCase{"BuildOfBrokenSources",
                    {"typesets", "build", "{dir}/src", "-o", "{dir}/out.dfa"},
                    1,
                    {"{dir}/src/postgresql/types.txt:2: a type takes 18 values, not 2"}},
        FailureCase{"BuildWithABadVariable",
                    {"typesets", "build", "{dir}/vars", "-o", "{dir}/out.dfa"},
                    1,
                    {"'PostgreSQL' (90)", "lDomains B perhaps"}},
        FailureCase{"BuildOfNoSources",
                    {"typesets", "build", "{dir}/nothing", "-o", "{dir}/out.dfa"},
                    1,
                    {"{dir}/nothing/sets.txt: the file is missing"}},
        FailureCase{"NoSubcommand", {"typesets"}, 2, {"a subcommand is needed"}},
        FailureCase{"UnknownSubcommand", {"typesets", "compile"}, 2, {"unknown subcommand compile"}},
        FailureCase{"BuildWithoutOutput", {"typesets", "build", "{dir}/src"}, 2, {"and -o are needed"}},
        FailureCase{"ExtractWithTwoInputs",
                    {"typesets", "extract", "a", "b", "-o", "c"},
                    2,
                    {"unexpected argument b"}},
        FailureCase{"ListWithAnArgument", {"typesets", "list", "all"}, 2, {"unexpected argument all"}}),
    [](const auto &test) { return std::string(test.param.name); });

} // namespace
