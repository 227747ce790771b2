/*
 * Checks the two integer readers against tables of texts and expected values, which part at a zero
 * fraction: "12.0" gives 0 from TextToInteger and 12 from WholeNumberToInteger.
 */
#include "reverse/odbc_text.h"

#include <gtest/gtest.h>

using namespace veltrix::reverse;

namespace {

TEST(OdbcText, OnlyAWholeNumberInRangeIsReadAsAnInteger)
{
    // One above 2147483647 gives 0 and does not wrap round to a negative number.
    const struct
    {
        const char *text;
        std::int32_t value;
    } cases[] = {{"12", 12},        {" -7 ", -7}, {"+3", 3},  {"12.5", 0},
                 {"12.0", 0},       {"", 0},      {"abc", 0}, {"2147483647", 2147483647},
                 {"2147483648", 0}, {"1 2", 0},   {"-", 0}};
    for (const auto &test : cases)
        EXPECT_EQ(TextToInteger(test.text), test.value) << '"' << test.text << '"';
}

TEST(OdbcText, ANumberWithAZeroFractionIsAWholeNumber)
{
    // "12." counts as whole although no digit follows the point.
    const struct
    {
        const char *text;
        std::int32_t value;
    } cases[] = {{"12", 12}, {"12.0", 12}, {" -7.000 ", -7},    {"12.5", 0},   {"12.", 12},  {".0", 0},
                 {"-.0", 0}, {"1e3", 0},   {"2147483648.0", 0}, {"12.0.0", 0}, {"1 2.0", 0}, {"", 0}};
    for (const auto &test : cases)
        EXPECT_EQ(WholeNumberToInteger(test.text), test.value) << '"' << test.text << '"';
}

} // namespace
