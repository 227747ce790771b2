#include "cli/cli_run.h"
#include "support/saved_sample_model.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

class UnwritableOutput : public veltrix::test::SavedSampleModel,
                         public testing::WithParamInterface<std::vector<std::string>>
{
};

// A full disk: /dev/full takes the bytes into the stream's buffer and fails when they are written.
TEST_P(UnwritableOutput, FailsTheCommandWithAMessage)
{
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    std::vector<std::string> args{"--typesets", dfa};
    for (const std::string &arg : GetParam())
        args.push_back(arg == "{model}" ? model : arg);
    std::ofstream full("/dev/full");
    std::istringstream in;
    std::ostringstream err;
    const int status = veltrix::cli::RunCli(args, {in, full, err, false}, VELTRIX_BIN_DIR);
    EXPECT_EQ(status, 1) << err.str();
    EXPECT_NE(err.str().find("cannot write the output"), std::string::npos) << err.str();
}

INSTANTIATE_TEST_SUITE_P(Cli, UnwritableOutput,
                         testing::Values(std::vector<std::string>{"dump", "{model}"},
                                         std::vector<std::string>{"check", "{model}"},
                                         std::vector<std::string>{"typesets", "list"},
                                         std::vector<std::string>{"eval", "1+1"},
                                         std::vector<std::string>{"--help"}));

} // namespace
