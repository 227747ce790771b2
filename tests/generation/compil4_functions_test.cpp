/*
 * Checks the built-in functions by tables of calls with their results or a part of their error
 * message. The tables are instantiated over CalcValue and CalcError, whose checks evaluate each
 * expression on a fresh TCalc, so no row sees the stack or error state of another. Random numbers
 * and the limits of integer text have tests of their own.
 */
#include "calc_support.h"

#include <gtest/gtest.h>

using veltrix::test::CalcCase;
using veltrix::test::CalcError;
using veltrix::test::CalcValue;
using veltrix::test::evaluate;

namespace {

// ROUND takes the digits first, TRUNC and ROUNDUP last. Ties go to the even digit: 2.5 gives 2,
// 3.5 gives 4 and 2.25 gives 2.2. Negative digits act left of the point, and a fraction in the
// digits is cut, so 2.9 means 2. ROUNDUP moves away from zero but leaves 0.3 alone, although
// binary fractions cannot hold it exactly. RDPH(100.1, 21) is 21.021 raised to 21.1.
INSTANTIATE_TEST_SUITE_P(
    Rounding, CalcValue,
    testing::Values(CalcCase{"ROUND(2, 3.14159)", "3.14"}, CalcCase{"ROUND(0, 2.5)", "2"},
                    CalcCase{"ROUND(0, 3.5)", "4"}, CalcCase{"ROUND(0, -2.5)", "-2"},
                    CalcCase{"ROUND(-2, 1234)", "1200"}, CalcCase{"ROUND(1, 2.25)", "2.2"},
                    CalcCase{"ROUND(2.9, 1.234)", "1.23"}, CalcCase{"ROUND(255, 1)", "1"},
                    CalcCase{"TRUNC(3.999, 1)", "3.9"}, CalcCase{"TRUNC(-3.999, 1)", "-3.9"},
                    CalcCase{"TRUNC(1999, -3)", "1000"}, CalcCase{"ROUNDUP(3.01, 1)", "3.1"},
                    CalcCase{"ROUNDUP(3.1, 1)", "3.1"}, CalcCase{"ROUNDUP(0.3, 1)", "0.3"},
                    CalcCase{"ROUNDUP(-3.01, 1)", "-3.1"}, CalcCase{"ROUNDUP(1201, -2)", "1300"},
                    CalcCase{"INT(-2.7)", "-2"}, CalcCase{"INT(2.7)", "2"}, CalcCase{"DPH(200, 21)", "42"},
                    CalcCase{"RDPH(100.1, 21)", "21.1"}, CalcCase{"RDPH(100, 21)", "21"}));

// DIV and MOD cut both operands to integers first, so DIV(7.9, 2.9) is 7 by 2. The quotient is cut
// towards zero, which gives MOD the sign of the dividend. ARCCOTAN(-1) is negative, so it follows
// the arctangent of 1/x, with PI/2 at 0. ROUND(12, ...) absorbs floating-point error in the last
// places.
INSTANTIATE_TEST_SUITE_P(
    Arithmetic, CalcValue,
    testing::Values(CalcCase{"MIN(3, -1)", "-1"}, CalcCase{"MAX(3, -1)", "3"}, CalcCase{"SQR(-3)", "9"},
                    CalcCase{"SQRT(2.25)", "1.5"}, CalcCase{"EXP(0)", "1"}, CalcCase{"ABS(-4.5)", "4.5"},
                    CalcCase{"DIV(7, 2)", "3"}, CalcCase{"DIV(-7, 2)", "-3"}, CalcCase{"DIV(7.9, 2.9)", "3"},
                    CalcCase{"MOD(7, 3)", "1"}, CalcCase{"MOD(-7, 3)", "-1"}, CalcCase{"MOD(7, -3)", "1"},
                    CalcCase{"FAKT(0)", "1"}, CalcCase{"FAKT(12)", "479001600"}, CalcCase{"FAKT(5.9)", "120"},
                    CalcCase{"PI() * 2 = 2 * PI()", "TRUE"}, CalcCase{"SIN(0) + COS(0)", "1"},
                    CalcCase{"TAN(0)", "0"}, CalcCase{"ROUND(12, TAN(PI() / 4))", "1"},
                    CalcCase{"ROUND(12, COTAN(PI() / 4))", "1"}, CalcCase{"ARCSIN(1) = PI() / 2", "TRUE"},
                    CalcCase{"ARCCOS(1)", "0"}, CalcCase{"ARCTAN(1) = PI() / 4", "TRUE"},
                    CalcCase{"ARCCOTAN(1) = PI() / 4", "TRUE"}, CalcCase{"ARCCOTAN(0) = PI() / 2", "TRUE"},
                    CalcCase{"ARCCOTAN(-1) = -PI() / 4", "TRUE"}, CalcCase{"LN(1)", "0"},
                    CalcCase{"ROUND(12, LN(EXP(2)))", "2"}));

// Positions count from 1. COPY from 0 starts at 1, DELETE from outside the text changes nothing,
// and INSERT moves its position to the nearer end. The branches of IF may differ in kind; the
// chosen one decides the kind of the result.
INSTANTIATE_TEST_SUITE_P(
    Strings, CalcValue,
    testing::Values(
        CalcCase{"UPPER('abc')", "'ABC'"}, CalcCase{"LOWER('AbC')", "'abc'"},
        CalcCase{"COPY('abcdef', 2, 3)", "'bcd'"}, CalcCase{"COPY('abcdef', 5, 10)", "'ef'"},
        CalcCase{"COPY('abcdef', 7, 1)", "''"}, CalcCase{"COPY('abcdef', 0, 2)", "'ab'"},
        CalcCase{"COPY('abcdef', 2, -1)", "''"}, CalcCase{"DELETE('abcdef', 2, 3)", "'aef'"},
        CalcCase{"DELETE('abcdef', 5, 10)", "'abcd'"}, CalcCase{"DELETE('abcdef', 0, 2)", "'abcdef'"},
        CalcCase{"DELETE('abcdef', 7, 2)", "'abcdef'"}, CalcCase{"INSERT('abc', 'XY', 2)", "'aXYbc'"},
        CalcCase{"INSERT('abc', 'XY', 9)", "'abcXY'"}, CalcCase{"INSERT('abc', 'XY', 0)", "'XYabc'"},
        CalcCase{"LENGTH('abc') + LENGTH('')", "3"}, CalcCase{"POS('cd', 'abcdcd')", "3"},
        CalcCase{"POS('x', 'abc')", "0"}, CalcCase{"POS('', 'abc')", "0"},
        CalcCase{"INTTOSTR(-42.9)", "'-42'"}, CalcCase{"INTTOSTR(12345678901234)", "'12345678901234'"},
        CalcCase{"STRTOINT('-17') + 1", "-16"}, CalcCase{"STRTOINT(' +8')", "8"},
        CalcCase{"SP(3) + 'x'", "'   x'"}, CalcCase{"SP(0)", "''"}, CalcCase{"SHOWMESSAGE('hi')", "''"},
        CalcCase{"IF(1 = 1, 'yes', 'no')", "'yes'"}, CalcCase{"IF(FALSE, 'yes', 2)", "2"},
        CalcCase{"IF(TRUE, IF(FALSE, 1, 2), 3) + 1", "3"}, CalcCase{"iF(TRUE, 1, 2)", "1"},
        CalcCase{"(RND() >= 0) AND (RND() < 1)", "TRUE"}));

// DIV operands must fit a signed 32-bit integer, so 2147483648 is one too many. MOD(7, 0.5) fails
// because the divisor is cut to 0. FAKT(13) overflows because 6227020800 does not fit 32 bits,
// while 12 still does. A name without parentheses is read as a variable, hence the last row.
INSTANTIATE_TEST_SUITE_P(
    RangesAndArguments, CalcError,
    testing::Values(
        CalcCase{"FAKT(13)", "Integer overflow in FAKT(13)"}, CalcCase{"FAKT(-1)", "Range error in FAKT"},
        CalcCase{"FAKT(65536)", "Range error in FAKT"}, CalcCase{"DIV(7, 0)", "Division by zero in DIV"},
        CalcCase{"MOD(7, 0.5)", "Division by zero in MOD"},
        CalcCase{"DIV(2147483648, 1)", "Range error in DIV"},
        CalcCase{"ROUND(256, 1)", "Range error in ROUND"}, CalcCase{"TRUNC(1, -256)", "Range error in TRUNC"},
        CalcCase{"SP(256)", "Range error in SP"}, CalcCase{"SP(-1)", "Range error in SP"},
        CalcCase{"RAND(0)", "Range error in RAND"}, CalcCase{"INTTOSTR(10 ^ 19)", "Range error in INTTOSTR"},
        CalcCase{"STRTOINT('12a')", "'12a' is not a decimal integer"},
        CalcCase{"STRTOINT('')", "is not a decimal integer"},
        CalcCase{"STRTOINT('9223372036854775808')", "is not a decimal integer"},
        CalcCase{"STRTOINT('20000000000000000000')", "is not a decimal integer"},
        CalcCase{"STRTOINT('+-5')", "is not a decimal integer"},
        CalcCase{"SQRT(-1)", "Invalid floating-point operation in SQRT"},
        CalcCase{"ARCSIN(2)", "Invalid floating-point operation in ARCSIN"},
        CalcCase{"LN(0)", "overflow in LN"}, CalcCase{"LN(-1)", "Invalid floating-point operation in LN"},
        CalcCase{"COTAN(0)", "in COTAN"}, CalcCase{"EXP(1000)", "overflow in EXP"},
        CalcCase{"IF(1, 'a', 'b')", "a boolean was expected, not a number"},
        CalcCase{"UPPER(1)", "a string was expected"}, CalcCase{"COPY('a', '1', 1)", "a number was expected"},
        CalcCase{"PI", "Unknown variable PI"}));

TEST(RandomNumbers, RandStaysWithinItsRangeAndReachesAllOfIt)
{
    bool seen[3] = {};
    // With equal chances, 200 draws miss one of the three values with a probability of about 3 *
    // (2/3)^200.
    for (int i = 0; i < 200; ++i) {
        const std::string value = evaluate("RAND(3)");
        // ASSERT stops the test before an error text could index outside seen.
        ASSERT_TRUE(value == "0" || value == "1" || value == "2") << value;
        seen[value[0] - '0'] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

TEST(IntegerText, StrToIntReadsTheWholeSixtyFourBitRange)
{
    EXPECT_EQ(evaluate("INTTOSTR(STRTOINT('-9223372036854775808'))"), "'-9223372036854775808'");
    // A value that wrapped round would be negative and fail this comparison.
    EXPECT_EQ(evaluate("STRTOINT('9223372036854775807') > 0"), "TRUE");
}

} // namespace
