// Each case folder tests/data/reports/<case>/ holds expected.txt, the report file of the model the
// case's builder makes, byte for byte. VELTRIX_UPDATE_GOLDEN=1 rewrites the expected files.
#include "reports/orders_model.h"
#include "reports/report_model.h"
#include "support/run_cli.h"
#include "support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace veltrix::core;
using namespace veltrix::reports;
using veltrix::test::ReportModel;

namespace {

// The "empty" case leaves the project just as the fixture made it, so its expected file holds what
// the sections write with nothing added.
void buildNothing(ReportModel &)
{
}

struct GoldenCase
{
    const char *name;
    void (*build)(ReportModel &);
    SectionChoice sections;
};

constexpr SectionChoice kAll = {true, true, true, true, true, true, true, true};

class GoldenReport : public ReportModel, public testing::WithParamInterface<GoldenCase>
{
};

TEST_P(GoldenReport, WritesTheExpectedFile)
{
    const GoldenCase &c = GetParam();
    c.build(*this);
    veltrix::test::TempDir dir;
    const auto written = dir.path() / "report.txt";
    // Compares the saved file rather than the lines from BuildReport, so the line ends that
    // SaveReport writes are checked too.
    SaveReport(BuildReport(*project, c.sections), written);
    const std::string actual = veltrix::test::readWhole(written);

    const auto expected = std::filesystem::path(VELTRIX_TEST_DATA) / "reports" / c.name / "expected.txt";
    // Only the presence of the variable counts, so a value of 0 also rewrites. The case then
    // reports itself as skipped, because nothing was compared.
    if (std::getenv("VELTRIX_UPDATE_GOLDEN")) {
        std::ofstream(expected, std::ios::binary) << actual;
        GTEST_SKIP() << "rewrote " << expected;
    }
    ASSERT_TRUE(std::filesystem::exists(expected)) << expected;
    EXPECT_EQ(actual, veltrix::test::readWhole(expected)) << "compare with " << expected;
}

// The case name is both the folder name and the end of the test name, so it must be unique and use
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Reports, GoldenReport,
                         testing::Values(GoldenCase{"orders", veltrix::test::BuildOrders, kAll},
                                         GoldenCase{"empty", buildNothing, kAll}),
                         [](const auto &test) { return std::string(test.param.name); });

} // namespace
