#include "core/model_file.h"
#include "core/text.h"
#include "reports/orders_model.h"
#include "support/run_cli.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace veltrix::core;
using veltrix::test::runCli;

namespace {

const std::vector<std::string> kTitles = {"Entity summary",     "Attribute summary", "Relation summary",
                                          "Dictionary summary", "Entity details",    "Attribute details",
                                          "Relation details",   "Dictionary details"};

// The orders model saved as a model file, its type set as a definitions file, and a settings
// file of the test's own, so that no settings of the machine take part.
class ReportCommand : public veltrix::test::ReportModel
{
protected:
    ReportCommand()
    {
        veltrix::test::BuildOrders(*this);
        StreamWriter definitions;
        settings.sady.SaveRaw(definitions);
        dfa = dir.write("trivane.dfa", definitions.bytes()).string();
        model = (dir.path() / "orders.vtx").string();
        SaveToFile(*project, model);
        settingsFile = (dir.path() / "trivane.ini").string();
    }

    // Runs "report" with the given arguments after the model file.
    veltrix::test::CliResult report(std::vector<std::string> args)
    {
        return reportOn(model, std::move(args));
    }
    veltrix::test::CliResult reportOn(const std::string &modelFile, std::vector<std::string> args)
    {
        args.insert(args.begin(), {"--settings", settingsFile, "--typesets", dfa, "report", modelFile});
        return runCli(args);
    }

    // The section titles in the order in which the report file holds them.
    std::vector<std::string> titlesIn(const std::string &name)
    {
        std::vector<std::string> found;
        for (const std::string &line : SplitLines(dir.read(name)))
            if (std::find(kTitles.begin(), kTitles.end(), line) != kTitles.end())
                found.push_back(line);
        return found;
    }

    veltrix::test::TempDir dir;
    std::string dfa, model, settingsFile;
};

TEST_F(ReportCommand, WritesTheReportOfTheModelFile)
{
    const auto result = report({"-o", (dir.path() / "all.txt").string(), "--sections",
                                "entsum,atrsum,relsum,dictsum,entdet,atrdet,reldet,dictdet"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(dir.read("all.txt"), veltrix::test::readWhole(std::filesystem::path(VELTRIX_TEST_DATA) /
                                                            "reports/orders/expected.txt"));
}

TEST_F(ReportCommand, ListedSectionsComeInTheirFixedOrder)
{
    const auto result = report({"--sections", "DictDet, relsum", "-o", (dir.path() / "some.txt").string()});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(titlesIn("some.txt"), (std::vector<std::string>{"Relation summary", "Dictionary details"}));
}

TEST_F(ReportCommand, AnEmptyListWritesAnEmptyFile)
{
    dir.write("empty.txt", "an older report\r\n");
    const auto result = report({"--sections", "", "-o", (dir.path() / "empty.txt").string()});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(dir.read("empty.txt"), "");
}

TEST_F(ReportCommand, WithoutAListTheSummariesOrTheStoredChoicesAreWritten)
{
    auto result = report({"-o", (dir.path() / "default.txt").string()});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(titlesIn("default.txt"), std::vector<std::string>(kTitles.begin(), kTitles.begin() + 4));

    dir.write("trivane.ini", "[report]\nent sum=0\natr sum=0\ndict sum=0\nrel det=1\n");
    result = report({"-o", (dir.path() / "stored.txt").string()});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(titlesIn("stored.txt"), (std::vector<std::string>{"Relation summary", "Relation details"}));
}

TEST_F(ReportCommand, WithoutAFileNameTheSettingsNameTheFile)
{
    dir.write("trivane.ini", "[directory]\nfilereport=" + (dir.path() / "named.txt").string() + "\n");
    const auto result = report({});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(titlesIn("named.txt").size(), 4u);
}

struct FailureCase
{
    const char *name;
    const char *model;             // empty for the orders model
    std::vector<std::string> args; // after the model; "{dir}" is filled in
    int status;
    const char *message;
};

class ReportCommandFailure : public ReportCommand, public testing::WithParamInterface<FailureCase>
{
};

TEST_P(ReportCommandFailure, ExitsWithAMessageAndWritesNothing)
{
    std::vector<std::string> args;
    for (std::string arg : GetParam().args) {
        if (const auto at = arg.find("{dir}"); at != std::string::npos)
            arg.replace(at, 5, dir.path().string());
        args.push_back(arg);
    }
    const auto before = std::distance(std::filesystem::directory_iterator(dir.path()), {});
    const std::string modelFile = *GetParam().model ? (dir.path() / GetParam().model).string() : model;
    const auto result = reportOn(modelFile, args);
    EXPECT_EQ(result.status, GetParam().status) << result.err;
    EXPECT_NE(result.err.find(GetParam().message), std::string::npos) << result.err;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cli, ReportCommandFailure,
    testing::Values(
        FailureCase{
            "UnwritableFile", "", {"-o", "{dir}/trivane.dfa/report.txt"}, 1, "trivane.dfa/report.txt"},
        FailureCase{"FolderAsFile", "", {"-o", "{dir}"}, 1, "cannot write"},
        FailureCase{"UnknownSection", "", {"--sections", "entsum,tables", "-o", "{dir}/r.txt"}, 2, "tables"},
        FailureCase{"SectionsWithoutList", "", {"-o", "{dir}/r.txt", "--sections"}, 2, "--sections needs"},
        FailureCase{"UnknownOption", "", {"--all", "-o", "{dir}/r.txt"}, 2, "unknown option --all"},
        FailureCase{"SecondModel", "", {"{dir}/other.vtx", "-o", "{dir}/r.txt"}, 2, "expects one model file"},
        FailureCase{"MissingModel", "none.vtx", {"-o", "{dir}/r.txt"}, 1, "none.vtx"}),
    [](const auto &test) { return std::string(test.param.name); });

} // namespace
