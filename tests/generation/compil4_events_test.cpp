/*
 * Drives one evaluator through its event handlers, and the value stack on its own, to pin down
 * what an owner may rely on. Owned sets the evaluator up, and its run() stores an expression,
 * evaluates it and turns the result into text, so a test installs its handler first and then runs
 * one or more expressions on the same instance. Tests of literal handling and of errors build
 * their own TCalc, since they need other settings than Owned gives.
 */
#include "calc_support.h"
#include "support/recording_reporter.h"

#include <gtest/gtest.h>
#include <vector>

using namespace veltrix::gen;
using veltrix::test::describeResult;

namespace {

// An evaluator as an owner sets it up: literals unchanged, errors raised.
struct Owned : testing::Test
{
    Owned()
    {
        calc.RaiseError = true;
        // An empty handler still counts as one: without it each literal is reported as an error
        // and then used as written.
        calc.OnUserString = [](std::string &) {};
    }
    std::string run(const std::string &expression)
    {
        calc.Expression = expression;
        calc.Evaluate();
        return describeResult(calc);
    }
    TCalc calc;
};

using Variables = Owned;

TEST_F(Variables, ReachTheHandlerUpperCasedAndTakeTheValueItPushes)
{
    std::vector<std::string> asked;
    // Leaving accept unset refuses the name, so qty ends in an error although the handler was
    // asked for it.
    calc.OnUserVar = [&](TCalc &, const std::string &name, TZasobnik &stack, bool &accept) {
        asked.push_back(name);
        if (name == "PRICE") {
            stack.PushNumber(21);
            accept = true;
        }
    };
    EXPECT_EQ(run("Price * 2"), "42");
    EXPECT_EQ(run("NOT false AND TRUE"), "TRUE");
    EXPECT_EQ(run("CR + TB"), "'\r\t'");
    EXPECT_EQ(asked, std::vector<std::string>{"PRICE"}); // the built-in names never reach it
    EXPECT_THROW(run("qty"), ECalcError);
    EXPECT_EQ(asked.back(), "QTY");
}

using OwnerFunctions = Owned;

TEST_F(OwnerFunctions, AreRegisteredOnceBeforeTheFirstEvaluationAndCalledByCode)
{
    int initCount = 0;
    std::vector<std::uint16_t> codes;
    calc.Oninitfunc = [&](TCalc &sender) {
        ++initCount;
        sender.AddFunction("PLUS3", 500, 1, FunKind::BuiltIn);
        sender.AddFunction("NOTHING", 501, 0, FunKind::BuiltIn);
    };
    // The handler takes its arguments off the stack itself and must push the result: plus3(4) pops
    // 4 and pushes 7, which * 2 makes 14. Code 501 pushes nothing, which is what NOTHING() tests.
    calc.Onuserfunc = [&](TCalc &, std::uint16_t code, TZasobnik &stack) {
        codes.push_back(code);
        if (code == 500)
            stack.PushNumber(stack.PopNumber() + 3);
    };
    EXPECT_EQ(run("plus3(4) * 2"), "14");
    EXPECT_EQ(run("ABS(-1) + PLUS3(0)"), "4");
    EXPECT_EQ(initCount, 1);
    EXPECT_EQ(codes, (std::vector<std::uint16_t>{500, 500})); // built-ins below 500 are not handed over
    try {
        run("NOTHING()");
        FAIL() << "a function that leaves no result must fail";
    } catch (const ECalcError &error) {
        EXPECT_NE(error.Message.find("Stack error"), std::string::npos) << error.Message;
    }
}

TEST_F(OwnerFunctions, AreFoundByTheFirstFifteenCharactersOfTheirNames)
{
    // Seventeen characters are registered but fifteen count, up to the O. The first call differs
    // from the sixteenth on and still matches; the second has fourteen and does not.
    calc.AddFunction("abcdefghijklmnopq", 500, 0, FunKind::BuiltIn);
    calc.Onuserfunc = [](TCalc &, std::uint16_t, TZasobnik &stack) { stack.PushString("found"); };
    EXPECT_EQ(run("ABCDEFGHIJKLMNOXYZ()"), "'found'");
    EXPECT_THROW(run("ABCDEFGHIJKLMN()"), ECalcError);
}

TEST_F(OwnerFunctions, LoseToEarlierBuiltInsButBeatMacros)
{
    // The handler would answer 500 here, so a result of 2 proves that the existing ROUND ran.
    // FORCOL is otherwise a macro name, and 501 shows that the registered function took it.
    calc.AddFunction("ROUND", 500, 0, FunKind::BuiltIn);
    calc.AddFunction("FORCOL", 501, 0, FunKind::BuiltIn);
    calc.Onuserfunc = [](TCalc &, std::uint16_t code, TZasobnik &stack) { stack.PushNumber(code); };
    EXPECT_EQ(run("ROUND(0, 2.4)"), "2");
    EXPECT_EQ(run("FORCOL()"), "501");
}

TEST(FunctionRegistry, RejectsArgumentCountsOutsideZeroTo127)
{
    TCalc calc;
    EXPECT_NO_THROW(calc.AddFunction("F127", 500, 127, FunKind::BuiltIn));
    EXPECT_THROW(calc.AddFunction("F128", 500, 128, FunKind::BuiltIn), ECalcError);
    EXPECT_THROW(calc.AddFunction("FNEG", 500, -1, FunKind::Macro), ECalcError);
}

using Macros = Owned;

TEST_F(Macros, ReceiveTheWholeCallTextUnevaluated)
{
    std::vector<std::string> calls;
    // The text runs from the name, in its written case, to the matching parenthesis. Parentheses
    // inside quotes are not counted, and contents such as a b or 1 + would not evaluate, so they
    // must reach the handler unread.
    calc.Onusermacro = [&](TCalc &, const std::string &param, std::string &res) {
        calls.push_back(param);
        res = "x";
    };
    EXPECT_EQ(run("'<' + forcol(a b, (c), ')', ''')') + '>'"), "'<x>'");
    EXPECT_EQ(run("MACRO2(1 +) + 'y'"), "'xy'");
    EXPECT_EQ(calls, (std::vector<std::string>{"forcol(a b, (c), ')', ''')')", "MACRO2(1 +)"}));
    // After a macro call '+' joins but '-' is read as a sign.
    EXPECT_THROW(run("TEMPLATE(t) - 1"), ECalcError);
}

TEST_F(Macros, PushNothingWithoutAHandler)
{
    // If the macro pushed even an empty string, two values would remain and the run would fail
    // instead of giving 7.
    EXPECT_EQ(run("FORTABLE(1, 2, 3, 4, 5) 7"), "7");
}

TEST(StringLiterals, AreRewrittenByTheHandlerBeforeTheyArePushed)
{
    TCalc calc;
    calc.Expression = "'ab' + 'cd'";
    calc.OnUserString = [](std::string &value) { value = "<" + value + ">"; };
    calc.Evaluate();
    EXPECT_EQ(describeResult(calc), "'<ab><cd>'");
}

TEST(StringLiterals, WithoutAHandlerAreReportedAndUsedAsWritten)
{
    veltrix::test::RecordingReporter reporter;
    TCalc calc;
    calc.Expression = "'ab' + 'cd'";
    calc.Evaluate();
    EXPECT_EQ(describeResult(calc), "'abcd'");
    ASSERT_EQ(reporter.count(veltrix::core::MessageKind::Error), 2u);
    EXPECT_NE(reporter.entries[0].text.find("'ab'"), std::string::npos) << reporter.entries[0].text;
}

TEST(StringLiterals, AreDelimitedByTheStringTerm)
{
    TCalc calc;
    calc.StringTerm = '"';
    calc.OnUserString = [](std::string &) {};
    // Apostrophe and parenthesis are plain text here; a counted parenthesis would be reported as
    // not closed.
    calc.Expression = "\"it's\" + \" (\" + TB";
    calc.Evaluate();
    EXPECT_EQ(describeResult(calc), "'it's (\t'");
}

using Messages = Owned;

TEST_F(Messages, OfShowMessageReachTheMessageHandler)
{
    std::string shown;
    calc.OnUserMessage = [&](TCalc &, const std::string &text) { shown = text; };
    // SHOWMESSAGE itself yields an empty string, so the sum is just 'done'.
    EXPECT_EQ(run("SHOWMESSAGE('step ' + INTTOSTR(2)) + 'done'"), "'done'");
    EXPECT_EQ(shown, "step 2");
}

struct Failures : testing::Test
{
    Failures()
    {
        calc.OnUserString = [](std::string &) {};
        calc.OnError = [this](TCalc &sender) {
            ++errorEvents;
            EXPECT_TRUE(sender.ErrorOccurred());
        };
    }
    TCalc calc;
    int errorEvents = 0;
};

TEST_F(Failures, WithoutRaiseErrorEndInASilentAbort)
{
    calc.Expression = "1 + 'a'";
    EXPECT_THROW(calc.Evaluate(), EAbort);
    EXPECT_TRUE(calc.ErrorOccurred());
    EXPECT_EQ(errorEvents, 1);
}

TEST_F(Failures, LeaveTheInstanceReadyForTheNextExpression)
{
    calc.RaiseError = true;
    calc.Expression = "1, 2, 3 + 'a'"; // fails with values still on the stack
    EXPECT_THROW(calc.Evaluate(), ECalcError);
    calc.Expression = "'b'";
    // Evaluate has to drop the values left by the failure and reset the error state, or 'b' would
    // not be the sole value.
    calc.Evaluate();
    EXPECT_FALSE(calc.ErrorOccurred());
    EXPECT_EQ(describeResult(calc), "'b'");
    EXPECT_EQ(errorEvents, 1);
}

TEST_F(Failures, OfHandlersAreHandledLikeTheEvaluatorsOwn)
{
    calc.OnUserVar = [](TCalc &, const std::string &name, TZasobnik &, bool &) {
        throw ECalcError("nested failure in " + name);
    };
    calc.RaiseError = true;
    calc.Expression = "1 + inner";
    try {
        calc.Evaluate();
        FAIL() << "the handler's error must come through";
    } catch (const ECalcError &error) {
        EXPECT_EQ(error.Message, "nested failure in INNER");
    }
    // The same expression runs again; OnError counts both runs, whichever exception leaves
    // Evaluate.
    calc.RaiseError = false;
    EXPECT_THROW(calc.Evaluate(), EAbort);
    EXPECT_EQ(errorEvents, 2);
}

TEST(ValueStack, ChecksTheKindOfEveryValueItGivesBack)
{
    TZasobnik stack;
    EXPECT_TRUE(stack.IsEmpty());
    EXPECT_THROW(stack.PopNumber(), ECalcError);
    stack.PushString("text");
    stack.PushNumber(1.5);
    EXPECT_EQ(stack.TopKind(), ValueKind::Number);
    // A pop of the wrong kind throws without removing anything, so 1.5 is still there for the next
    // line.
    EXPECT_THROW(stack.PopString(), ECalcError);
    EXPECT_EQ(stack.PopNumber(), 1.5);
    stack.PushBoolean(true);
    const tpromenna flag = stack.PopValue();
    EXPECT_TRUE(flag.Kind == ValueKind::Boolean && flag.Flag && flag.Text.empty());
    EXPECT_EQ(stack.PopString(), "text");
    stack.PushNumber(2);
    stack.Clear();
    EXPECT_EQ(stack.Count(), 0u);
}

} // namespace
