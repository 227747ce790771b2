#include "support/run_cli.h"
#include "support/saved_sample_model.h"

#include <gtest/gtest.h>

using namespace veltrix::core;
using veltrix::test::runCli;

using ModelCommands = veltrix::test::SavedSampleModel;

TEST_F(ModelCommands, DumpPrintsTheDebugListing)
{
    const auto result = runCli({"--typesets", dfa, "dump", model});
    ASSERT_EQ(result.status, 0) << result.err;
    std::string expected;
    for (const auto &line : expectedDump)
        expected += line + "\n";
    EXPECT_EQ(result.out, expected);
}

TEST_F(ModelCommands, ResaveWritesACopyOrReplacesTheModelKeepingABackup)
{
    const std::string copy = (dir.path() / "copy.vtx").string();
    auto result = runCli({"--typesets", dfa, "resave", model, "-o", copy});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(runCli({"--typesets", dfa, "dump", copy}).out, runCli({"--typesets", dfa, "dump", model}).out);

    const std::string before = dir.read("shop.vtx");
    result = runCli({"--typesets", dfa, "resave", model});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(dir.read("shop.bak"), before);
}

TEST_F(ModelCommands, CheckPrintsTheFindingsAndAnswersWithItsStatus)
{
    auto result = runCli({"--typesets", dfa, "check", model});
    EXPECT_EQ(result.status, 0) << result.out << result.err;
    EXPECT_NE(result.out.find("no problems found"), std::string::npos) << result.out;

    auto project = NewProject();
    project->AddEntity();
    const std::string faulty = (dir.path() / "faulty.vtx").string();
    SaveToFile(*project, faulty);
    result = runCli({"--typesets", dfa, "check", faulty});
    EXPECT_EQ(result.status, 3);
    EXPECT_NE(result.out.find("'Entity1' has no primary key"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("1 problem(s), 1 warning(s)"), std::string::npos) << result.out;
}

struct FailureCase
{
    const char *name;
    std::vector<std::string> args; // "{dfa}", "{model}" and "{dir}" are filled in
    int status;
    const char *message;
};

class ModelCommandFailure : public ModelCommands, public testing::WithParamInterface<FailureCase>
{
};

TEST_P(ModelCommandFailure, ExitsWithAMessageNamingTheProblem)
{
    std::vector<std::string> args;
    for (std::string arg : GetParam().args) {
        for (const auto &[key, value] : {std::pair<std::string, std::string>{"{dfa}", dfa},
                                         {"{model}", model},
                                         {"{dir}", dir.path().string()}})
            if (auto at = arg.find(key); at != std::string::npos)
                arg.replace(at, key.size(), value);
        args.push_back(arg);
    }
    dir.write("broken.vtx", "\x02\x00\x55");
    const auto result = runCli(args);
    EXPECT_EQ(result.status, GetParam().status) << result.err;
    EXPECT_NE(result.err.find(GetParam().message), std::string::npos) << result.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cli, ModelCommandFailure,
    testing::Values(
        FailureCase{"MissingModel", {"--typesets", "{dfa}", "dump", "{dir}/none.vtx"}, 1, "none.vtx"},
        FailureCase{"DamagedModel", {"--typesets", "{dfa}", "dump", "{dir}/broken.vtx"}, 1, "broken.vtx"},
        FailureCase{"MissingDefinitions", {"--typesets", "{dir}/none.dfa", "dump", "{model}"}, 1, "none.dfa"},
        FailureCase{"DamagedDefinitions", {"--typesets", "{model}", "dump", "{model}"}, 1, "is damaged"},
        FailureCase{"UnwritableTarget",
                    {"--typesets", "{dfa}", "resave", "{model}", "-o", "{dir}/no/x.vtx"},
                    1,
                    "x.vtx"},
        FailureCase{"DeviceAsModel", {"--typesets", "{dfa}", "dump", "/dev/zero"}, 1, "not a regular file"},
        FailureCase{"NoModelGiven", {"dump"}, 2, "expects one model file"},
        FailureCase{
            "CheckOfAMissingModel", {"--typesets", "{dfa}", "check", "{dir}/none.vtx"}, 1, "none.vtx"},
        FailureCase{"OutputWithoutName", {"resave", "{model}", "-o"}, 2, "-o needs a file name"}),
    [](const auto &test) { return std::string(test.param.name); });
