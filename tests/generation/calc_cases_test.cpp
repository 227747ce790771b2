/*
 * Holds the two checks that the CalcCase tables run through: an exact match of the result text, or
 * an error text containing the expected part.
 */
#include "calc_support.h"

namespace veltrix::test {

TEST_P(CalcValue, IsWhatTheLanguageDefines)
{
    EXPECT_EQ(evaluate(GetParam().expression), GetParam().expected) << GetParam().expression;
}

TEST_P(CalcError, IsReportedWithItsMessage)
{
    const std::string outcome = evaluate(GetParam().expression);
    EXPECT_EQ(outcome.rfind("error: ", 0), 0u) << GetParam().expression << " gave " << outcome;
    EXPECT_NE(outcome.find(GetParam().expected), std::string::npos)
        << GetParam().expression << " gave " << outcome;
}

} // namespace veltrix::test
