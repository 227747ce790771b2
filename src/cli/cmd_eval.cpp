// veltrix-cli eval: evaluates one expression of the template language and prints its value.
#include "cli/cli_command.h"

#include "core/reporting.h"
#include "generation/compil4.h"
#include "generation/compil4_numbers.h"

#include <cctype>
#include <ostream>

namespace veltrix::cli {

namespace {

struct EvalArguments
{
    // Handed to the calculator as ErrDivZero.
    bool divZero = false;
    std::string expression;
};

// An expression may itself start with '-', so only "--" followed by a letter is an option.
EvalArguments parseEvalArguments(const std::vector<std::string> &args)
{
    EvalArguments parsed;
    bool haveExpression = false;
    bool optionsEnded = false;
    for (const std::string &arg : args) {
        if (!optionsEnded && arg == "--") {
            // Just the first "--" is swallowed. After it whatever comes is an expression, so "--
            // --divzero" evaluates the text "--divzero" and sets no option.
            optionsEnded = true;
        } else if (!optionsEnded && arg == "--divzero") {
            parsed.divZero = true;
        } else if (!optionsEnded && arg.size() > 2 && arg.starts_with("--") &&
                   std::isalpha(static_cast<unsigned char>(arg[2]))) {
            // "-5" and "--5" go on as expressions, while "--x" stops here. The cast is needed
            // because isalpha is undefined for a negative char.
            throw UsageError("unknown option " + arg);
        } else if (haveExpression) {
            throw UsageError("only one expression can be given");
        } else {
            parsed.expression = arg;
            haveExpression = true;
        }
    }
    if (!haveExpression)
        throw UsageError("an expression is needed");
    return parsed;
}

// Works without a CliEnvironment: no settings or type-set definitions are loaded, and --settings
// and --typesets have no effect on it.
int runEval(Invocation &invocation)
{
    const EvalArguments args = parseEvalArguments(invocation.args);
    gen::TCalc calc;
    calc.Expression = args.expression;
    calc.ErrDivZero = args.divZero;
    // Nothing after Evaluate looks for an error, so errors have to arrive as exceptions. This and
    // the handlers must be set before that call.
    calc.RaiseError = true;
    calc.OnUserString = [](std::string &) {};
    calc.OnUserMessage = [](gen::TCalc &, const std::string &message) { core::ShowInformation(message); };
    calc.Evaluate();
    // The result is read through the getter that fits its type; a Boolean prints as TRUE or FALSE.
    switch (calc.ResultType()) {
    case gen::ValueKind::Number:
        invocation.out << gen::FormatNumber(calc.ResultNumber()) << '\n';
        break;
    case gen::ValueKind::String:
        invocation.out << calc.ResultString() << '\n';
        break;
    case gen::ValueKind::Boolean:
        invocation.out << (calc.ResultBoolean() ? "TRUE" : "FALSE") << '\n';
        break;
    }
    return kSuccess;
}

} // namespace

Command EvalCommand()
{
    return {"eval", "[--divzero] EXPR",
            "evaluates an expression of the template language and prints its value", runEval};
}

} // namespace veltrix::cli
