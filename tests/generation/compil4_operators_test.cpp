/*
 * Checks how expressions are read and how operators act on values, with tables over CalcValue and
 * CalcError for priorities, kinds and messages, and two tests that need a flag or a generated
 * expression. The tables run through evaluate() with ErrDivZero off.
 */
#include "calc_support.h"

#include <gtest/gtest.h>

using veltrix::test::CalcCase;
using veltrix::test::CalcError;
using veltrix::test::CalcValue;
using veltrix::test::evaluate;

namespace {

// Operators of equal priority run from left to right, so 2 ^ 3 ^ 2 is 8 ^ 2. A sign binds tighter
// than ^, which makes -2 ^ 2 equal to 4, while NOT binds weaker than AND and =: NOT TRUE AND FALSE
// is NOT (TRUE AND FALSE). Carriage returns and line feeds count as blanks.
INSTANTIATE_TEST_SUITE_P(
    PrecedenceAndGrouping, CalcValue,
    testing::Values(
        CalcCase{"1 + 2 * 3", "7"}, CalcCase{"(1 + 2) * 3", "9"}, CalcCase{"2 ^ 3 ^ 2", "64"},
        CalcCase{"-2 ^ 2", "4"}, CalcCase{"2 * -3", "-6"}, CalcCase{"1 - -1", "2"},
        CalcCase{"10 - 4 - 3", "3"}, CalcCase{"8 / 4 / 2", "1"}, CalcCase{"2 ^ 1", "2"},
        CalcCase{"0.5 ^ 2", "0.25"}, CalcCase{"+5", "5"}, CalcCase{"NOT TRUE AND FALSE", "TRUE"},
        CalcCase{"NOT FALSE = FALSE", "FALSE"}, CalcCase{"!TRUE", "FALSE"}, CalcCase{"1 + 2 = 3", "TRUE"},
        CalcCase{"TRUE OR FALSE AND FALSE", "TRUE"},
        // A parenthesis lifts a priority by 8 per level, with no ceiling.
        CalcCase{"((((((((((((((((((((((((((((((((((1 + 2)))))))))))))))))))))))))))))))))) * 3", "9"},
        CalcCase{"2 * ((((((((((((((((((((((((((((((((3 - 1))))))))))))))))))))))))))))))))", "4"},
        CalcCase{"  1\r\n+\n2 ", "3"}, CalcCase{"1.", "1"}, CalcCase{"007.50", "7.5"}));

// With ErrDivZero off, a non-zero number divided by zero gives 0. String comparison heeds case,
// and a tab is kept inside a literal although it is an unknown symbol outside.
INSTANTIATE_TEST_SUITE_P(KindsAndComparisons, CalcValue,
                         testing::Values(CalcCase{"'ab' + 'cd'", "'abcd'"}, CalcCase{"'a' = 'A'", "FALSE"},
                                         CalcCase{"'a' <> 'A'", "TRUE"}, CalcCase{"'a' != 'a'", "FALSE"},
                                         CalcCase{"TRUE = TRUE", "TRUE"}, CalcCase{"1 <> 2", "TRUE"},
                                         CalcCase{"1 < 2", "TRUE"}, CalcCase{"2 > 2", "FALSE"},
                                         CalcCase{"2 <= 2", "TRUE"}, CalcCase{"1 >= 2", "FALSE"},
                                         CalcCase{"CR + TB", "'\r\t'"}, CalcCase{"true", "TRUE"},
                                         CalcCase{"''", "''"}, CalcCase{"'(a, b)'", "'(a, b)'"},
                                         CalcCase{"'tab\tinside'", "'tab\tinside'"},
                                         CalcCase{"NOT FALSE() AND TRUE()", "TRUE"}, CalcCase{"5 / 0", "0"},
                                         CalcCase{"-5 / 0", "0"}, CalcCase{"1 / 4", "0.25"}));

// A function name must touch its parenthesis, so UPPER ('x') asks for a variable. Parentheses are
// checked in order, not just by count, so ) 1 ( fails. A row such as 1 2 reads well and fails at
// the end, because two values remain.
INSTANTIATE_TEST_SUITE_P(
    Reading, CalcError,
    testing::Values(
        CalcCase{"", "has no value"}, CalcCase{"   ", "has no value"}, CalcCase{"1 2", "left over"},
        CalcCase{"(1 + 2", "'(' is not closed"}, CalcCase{"1 + 2)", "')' has no matching '('"},
        CalcCase{") 1 (", "')' has no matching '('"},
        CalcCase{"1.2.3", "Second decimal point in the number 1.2."}, CalcCase{"'abc", "Unterminated string"},
        CalcCase{"1 +\t2", "Unknown symbol (character code 9)"}, CalcCase{"1 # 2", "Unknown symbol '#'"},
        CalcCase{".5", "Unknown symbol '.'"}, CalcCase{"1 + _a", "Unknown symbol '_'"},
        CalcCase{"UPPER ('x')", "Unknown variable UPPER"}, CalcCase{"price", "Unknown variable PRICE"},
        CalcCase{"NOSUCH(1)", "Unknown function NOSUCH"}, CalcCase{"FORCOL('(', 1", "'(' is not closed"}));

// The right operand picks the kind: in 'a' + 1 the 1 asks for a number, and in 1 + 'a' the string
// asks for a string. Two prefix operators in a row fail, and 0 / 0 fails even with ErrDivZero off.
INSTANTIATE_TEST_SUITE_P(Operators, CalcError,
                         testing::Values(CalcCase{"'a' + 1", "a number was expected, not a string"},
                                         CalcCase{"1 + 'a'", "a string was expected, not a number"},
                                         CalcCase{"'a' * 2", "a number was expected"},
                                         CalcCase{"TRUE AND 1", "a boolean was expected"},
                                         CalcCase{"'a' < 'b'", "a number was expected"},
                                         CalcCase{"1 = 'a'", "a string was expected"},
                                         CalcCase{"NOT NOT TRUE", "Stack error"},
                                         CalcCase{"- -1", "Stack error"}, CalcCase{"* 2", "Stack error"},
                                         CalcCase{"2 ^ 0", "Range error in ^: 0 is outside 1..65536"},
                                         CalcCase{"2 ^ 65537", "Range error in ^"},
                                         CalcCase{"10 ^ 400", "overflow in ^"},
                                         CalcCase{"0 / 0", "Zero divided by zero"},
                                         // Two booleans added are left on the stack as they are.
                                         CalcCase{"TRUE + FALSE", "left over"}));

TEST(DivisionByZero, FailsOnlyWhenErrDivZeroIsSet)
{
    EXPECT_EQ(evaluate("5 / 0", true), "error: Division by zero");
    EXPECT_EQ(evaluate("5 / 2", true), "2.5");
}

TEST(PendingOperators, MoreThanAThousandIsARangeError)
{
    std::string fits, overflows;
    // Each minus has to wait until its parenthesis closes, so 1000 are pending when the 1 is read.
    // Their number is even, so the result is 1 again; overflows adds one more.
    for (int i = 0; i < 1000; ++i)
        fits += "-(";
    fits += "1" + std::string(1000, ')');
    overflows = "-(" + fits + ")";
    EXPECT_EQ(evaluate(fits), "1");
    EXPECT_NE(evaluate(overflows).find("more than 1000 operators"), std::string::npos);
}

} // namespace
