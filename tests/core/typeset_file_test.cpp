#include "core/file_read.h"
#include "core/typeset_file.h"
#include "support/temp_dir.h"
#include "support/typeset_corners.h"

#include <gtest/gtest.h>

using namespace veltrix::core;
using veltrix::test::TempDir;

namespace {

std::string int32Bytes(std::int32_t value)
{
    StreamWriter w;
    w.Int32(value);
    return w.take();
}

struct DamageCase
{
    const char *name;
    std::string bytes;
    const char *message;
};

class DamagedDefinitions : public testing::TestWithParam<DamageCase>
{
};

TEST_P(DamagedDefinitions, AreRefusedWithoutReadingPastTheData)
{
    const DamageCase &c = GetParam();
    tlist_sady sets;
    try {
        ReadTypeSets(c.bytes, sets);
        FAIL() << "no error";
    } catch (const StreamError &error) {
        EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
}

const std::string kCorners = veltrix::test::CornerDefinitions();

INSTANTIATE_TEST_SUITE_P(
    Definitions, DamagedDefinitions,
    testing::Values(
        DamageCase{"Empty", "", "unexpected end of data"},
        DamageCase{"NegativeCount", int32Bytes(-1), "member count -1 of tlist_sady out of range"},
        DamageCase{"CountBeyondTheData", int32Bytes(5) + std::string(20, '\0'), "member count 5"},
        DamageCase{"CutInTheMiddle", kCorners.substr(0, kCorners.size() / 2), "unexpected end of data"},
        DamageCase{"CutBeforeTheLastByte", kCorners.substr(0, kCorners.size() - 1), "unexpected end of data"},
        DamageCase{"StringOfLengthZero",
                   int32Bytes(1) + int32Bytes(7) + int32Bytes(0) + std::string(80, '\0'),
                   "string length 0 out of range at byte 8"},
        DamageCase{"StringTooLong", int32Bytes(1) + int32Bytes(7) + int32Bytes(10001) + std::string(80, '\0'),
                   "string length 10001 out of range"},
        DamageCase{"DataAfterTheLastSet", kCorners + "x", "unexpected data after the last type set"}),
    [](const auto &test) { return std::string(test.param.name); });

TEST(Definitions, FileThatCannotBeReadOrIsDamagedNamesItsPathAndLeavesTheListEmpty)
{
    TempDir dir;
    const auto damaged = dir.write("damaged.dfa", kCorners.substr(0, 100));
    const auto good = dir.write("good.dfa", kCorners);
    for (const auto &path : {dir.path() / "missing.dfa", dir.path(), damaged}) {
        tlist_sady sets;
        ReadTypeSetFile(good, sets);
        ASSERT_EQ(sets.Count(), 3);
        try {
            ReadTypeSetFile(path, sets);
            ADD_FAILURE() << "no error for " << path;
        } catch (const FileReadError &error) {
            EXPECT_NE(std::string(error.what()).find("\"" + path.string() + "\""), std::string::npos)
                << error.what();
        }
        EXPECT_EQ(sets.Count(), 0) << path;
    }
}

} // namespace
