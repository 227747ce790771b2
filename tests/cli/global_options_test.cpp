#include "support/run_cli.h"

#include <gtest/gtest.h>

using veltrix::test::runCli;

namespace {

struct UsageCase
{
    const char *name;
    std::vector<std::string> args;
    int status;
    const char *expectedOut;
    const char *expectedErr;
};

class GlobalOptions : public testing::TestWithParam<UsageCase>
{
};

TEST_P(GlobalOptions, AnswerWithTheRightStatusAndText)
{
    const auto &c = GetParam();
    const auto result = runCli(c.args);
    EXPECT_EQ(result.status, c.status) << result.err;
    EXPECT_NE(result.out.find(c.expectedOut), std::string::npos) << result.out;
    EXPECT_NE(result.err.find(c.expectedErr), std::string::npos) << result.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cli, GlobalOptions,
    testing::Values(UsageCase{"Version", {"--version"}, 0, "1.11\n", ""},
                    UsageCase{"Help", {"--help"}, 0, "Usage: veltrix-cli", ""},
                    UsageCase{"NoCommand", {}, 2, "", "Usage: veltrix-cli"},
                    UsageCase{"UnknownCommand", {"frobnicate"}, 2, "", "unknown command frobnicate"},
                    UsageCase{"UnknownOption", {"--bogus"}, 2, "", "unknown option --bogus"},
                    UsageCase{"OptionWithoutValue", {"--settings"}, 2, "", "--settings needs a file name"}),
    [](const auto &test) { return std::string(test.param.name); });

} // namespace
