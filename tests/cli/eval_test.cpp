/*
 * Runs the eval command with one argument list per case and checks its exit status, the whole of
 * its standard output and a part of its error output.
 */
#include "support/run_cli.h"

#include <gtest/gtest.h>

using veltrix::test::runCli;

namespace {

struct EvalCase
{
    std::vector<std::string> args;
    int status;
    const char *expectedOut; // the whole standard output
    const char *expectedErr; // a part of the standard error
};

// GoogleTest finds this overload by its name and parameter type and uses it to describe a failing
// case. The brackets make blanks inside an argument visible.
void PrintTo(const EvalCase &c, std::ostream *os)
{
    for (const auto &arg : c.args)
        *os << "[" << arg << "] ";
}

class Eval : public testing::TestWithParam<EvalCase>
{
};

TEST_P(Eval, PrintsTheValueOrTheErrorWithItsExitStatus)
{
    const auto &c = GetParam();
    const auto result = runCli(c.args);
    EXPECT_EQ(result.status, c.status) << result.err;
    EXPECT_EQ(result.out, c.expectedOut);
    // Only a part has to match, and an empty expected part matches any error output.
    EXPECT_NE(result.err.find(c.expectedErr), std::string::npos) << result.err;
}

// Some results are easy to get wrong. A leading minus binds tighter than ^, so -2 ^ 2 is 4; ROUND
// takes the number of digits first, and -2 rounds 1234 to hundreds, giving 1200. Division by zero
// yields 0 by default.
INSTANTIATE_TEST_SUITE_P(
    Values, Eval,
    testing::Values(EvalCase{{"eval", "1 + 2 * 3"}, 0, "7\n", ""},
                    EvalCase{{"eval", "ROUND(2, 3.14159)"}, 0, "3.14\n", ""},
                    EvalCase{{"eval", "-1 / 2"}, 0, "-0.5\n", ""},
                    EvalCase{{"eval", "ROUND(-2, 1234)"}, 0, "1200\n", ""},
                    EvalCase{{"eval", "10 ^ 21"}, 0, "1000000000000000000000\n", ""},
                    EvalCase{{"eval", "0.1 + 0.2"}, 0, "0.30000000000000004\n", ""},
                    EvalCase{{"eval", "-0"}, 0, "0\n", ""}, EvalCase{{"eval", "1 < 2"}, 0, "TRUE\n", ""},
                    EvalCase{{"eval", "'a' = 'A'"}, 0, "FALSE\n", ""},
                    EvalCase{{"eval", "SP(2) + UPPER('x') + ''"}, 0, "  X\n", ""},
                    EvalCase{{"eval", "5 / 0"}, 0, "0\n", ""}, EvalCase{{"eval", "-2 ^ 2"}, 0, "4\n", ""},
                    // After "--" even an option's name is the expression.
                    EvalCase{{"eval", "--", "--divzero"}, 1, "", "Stack error"},
                    EvalCase{{"eval", "SHOWMESSAGE('working') + 'done'"}, 0, "done\n", "working"}));

// Status 1 means that the expression was read but couldn't be evaluated, 2 that the command line
// itself was wrong. With --divzero the division that otherwise gives 0 becomes an error.
INSTANTIATE_TEST_SUITE_P(
    Failures, Eval,
    testing::Values(EvalCase{{"eval", "--divzero", "5 / 0"}, 1, "", "eval: Division by zero\n"},
                    EvalCase{{"eval", "'a' + 1"}, 1, "", "Type error"},
                    EvalCase{{"eval", ""}, 1, "", "no value"},
                    EvalCase{{"eval", "total"}, 1, "", "Unknown variable TOTAL"},
                    EvalCase{{"eval"}, 2, "", "an expression is needed"},
                    EvalCase{{"eval", "1", "2"}, 2, "", "only one expression"},
                    EvalCase{{"eval", "--precise", "1"}, 2, "", "unknown option --precise"}));

} // namespace
