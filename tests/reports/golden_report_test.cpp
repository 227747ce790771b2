// Each case folder tests/data/reports/<case>/ holds expected.txt, the report file of the model its
// builder below makes, byte for byte. VELTRIX_UPDATE_GOLDEN=1 rewrites the expected files.
#include "report_model.h"
#include "support/run_cli.h"
#include "support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace veltrix::core;
using namespace veltrix::reports;
using veltrix::test::ReportModel;

namespace {

// Customers place orders of order lines; amounts are typed by a domain.
void buildOrders(ReportModel &m)
{
    m.typeSet().Checks = true;
    m.typeSet().Defaults = true;
    tprojekt &p = *m.project;

    TDict_item *money = p.AddDictItem("Money", ReportModel::kNumeric, 12, 2);
    money->DictDefault = "0";
    money->DictCheck = "VALUE >= 0";
    money->DictDescription = "An amount in euros";
    TDict_item *code = p.AddDictItem("Code", ReportModel::kChar, 10, 0);
    code->DictDescription = "Short code";

    TEntita *customer = m.entity("Customer");
    m.key(customer, "CustomerId");
    m.attribute(customer, "Name", ReportModel::kChar, 40)->AtrNotNull = true;
    TAtribut *email = m.attribute(customer, "Email", ReportModel::kChar, 80);
    email->AtrCheck = "Email LIKE '%@%'";
    email->AtrDescription = "Where invoices go";

    TEntita *order = m.entity("Order");
    m.key(order, "OrderNo");
    TAtribut *date = m.attribute(order, "OrderDate", ReportModel::kDate);
    date->AtrNotNull = true;
    date->AtrDefault = "CURRENT_DATE";
    // The domain's default and check are reported, not the attribute's own.
    m.typedBy(order, "Total", money)->AtrDefault = "1";

    TEntita *line = m.entity("OrderLine");
    m.key(line, "LineNo");
    m.attribute(line, "Product", ReportModel::kChar, 30);
    m.typedBy(line, "Amount", money);

    TRelace *places = m.relation(customer, order, kNonIdentifying, "places");
    places->RelRefParentUpdate = kCascade;
    places->RelRefParentDelete = kRestrict;
    for (TAtribut *migrated : p.attributes)
        if (migrated->oidFKRel == places->OID)
            migrated->AtrRoleName = "Buyer";
    TRelace *contains = m.relation(order, line, kIdentifying, "contains");
    contains->RelRefParentUpdate = kFifthRule;
    contains->RelRefParentDelete = kCascade;
    contains->RelRefChildInsert = kRestrict;
    contains->RelDescription = "Lines of an order";
    m.relation(customer, customer, kInformative, "recommends");
}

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
    SaveReport(BuildReport(*project, c.sections), written);
    const std::string actual = veltrix::test::readWhole(written);

    const auto expected = std::filesystem::path(VELTRIX_TEST_DATA) / "reports" / c.name / "expected.txt";
    if (std::getenv("VELTRIX_UPDATE_GOLDEN")) {
        std::ofstream(expected, std::ios::binary) << actual;
        GTEST_SKIP() << "rewrote " << expected;
    }
    ASSERT_TRUE(std::filesystem::exists(expected)) << expected;
    EXPECT_EQ(actual, veltrix::test::readWhole(expected)) << "compare with " << expected;
}

INSTANTIATE_TEST_SUITE_P(Reports, GoldenReport,
                         testing::Values(GoldenCase{"orders", buildOrders, kAll},
                                         GoldenCase{"empty", buildNothing, kAll}),
                         [](const auto &test) { return std::string(test.param.name); });

} // namespace
