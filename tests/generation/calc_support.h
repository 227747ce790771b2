#pragma once

#include "generation/compil4.h"
#include "generation/compil4_numbers.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace veltrix::test {

// An expression and what evaluating it gives: a number as its shortest text, a boolean as TRUE
// or FALSE, a string in quotes; or, for a failure, a part of the error message.
struct CalcCase
{
    const char *expression;
    const char *expected;
};

inline void PrintTo(const CalcCase &c, std::ostream *os)
{
    *os << c.expression;
}

inline std::string describeResult(const gen::TCalc &calc)
{
    switch (calc.ResultType()) {
    case gen::ValueKind::Number:
        return gen::FormatNumber(calc.ResultNumber());
    case gen::ValueKind::Boolean:
        return calc.ResultBoolean() ? "TRUE" : "FALSE";
    case gen::ValueKind::String:
        break;
    }
    return "'" + calc.ResultString() + "'";
}

// Evaluates with literals left as written and errors raised; answers the result or the error.
inline std::string evaluate(const std::string &expression, bool errDivZero = false)
{
    gen::TCalc calc;
    calc.Expression = expression;
    calc.RaiseError = true;
    calc.ErrDivZero = errDivZero;
    calc.OnUserString = [](std::string &) {};
    try {
        calc.Evaluate();
    } catch (const gen::ECalcError &error) {
        return "error: " + error.Message;
    }
    return describeResult(calc);
}

// Tables of CalcCase are instantiated over these; the checks are in calc_cases_test.cpp.
class CalcValue : public testing::TestWithParam<CalcCase>
{
};
class CalcError : public testing::TestWithParam<CalcCase>
{
};

} // namespace veltrix::test
