#include "support/run_cli.h"

#include <gtest/gtest.h>

using veltrix::test::runCli;

namespace {
const std::string kExample = std::string(VELTRIX_BIN_DIR) + "/../examples/shop.vtx";
const std::string kDefinitions = std::string(VELTRIX_BIN_DIR) + "/trivane.dfa";
} // namespace

TEST(ExampleModel, LoadsWithTheShippedDefinitionsAndChecksClean)
{
    const auto dump = runCli({"--typesets", kDefinitions, "dump", kExample});
    ASSERT_EQ(dump.status, 0) << dump.err;
    for (const char *entity :
         {"EntName = Customer", "EntName = Product", "EntName = Order", "EntName = Order item"})
        EXPECT_NE(dump.out.find(entity), std::string::npos) << entity;
    const auto check = runCli({"--typesets", kDefinitions, "check", kExample});
    EXPECT_EQ(check.status, 0) << check.out << check.err;
}
