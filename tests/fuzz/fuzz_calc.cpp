// Evaluates arbitrary bytes as an expression. The first byte picks the options: bit 0
// ErrDivZero, bit 1 RaiseError, bit 2 '"' as the string term. Short names are variables (N...
// numbers, S... strings, others booleans); macro calls evaluate their text between the
// parentheses with a nested evaluator, as the template engine does.
#include "generation/compil4.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace veltrix::gen;

namespace {

int nesting = 0;

void setUp(TCalc &calc, std::uint8_t options)
{
    calc.ErrDivZero = (options & 1) != 0;
    calc.RaiseError = (options & 2) != 0;
    if (options & 4)
        calc.StringTerm = '"';
    calc.OnUserString = [](std::string &value) { value += '!'; };
    calc.OnUserVar = [](TCalc &, const std::string &name, TZasobnik &stack, bool &accept) {
        accept = name.size() <= 2;
        if (!accept)
            return;
        if (name[0] == 'N')
            stack.PushNumber(static_cast<double>(name.size()));
        else if (name[0] == 'S')
            stack.PushString(name);
        else
            stack.PushBoolean(true);
    };
    calc.Oninitfunc = [](TCalc &sender) { sender.AddFunction("USER", 500, 2, FunKind::BuiltIn); };
    calc.Onuserfunc = [](TCalc &, std::uint16_t, TZasobnik &stack) {
        if (!stack.IsEmpty())
            stack.Drop();
        stack.PushNumber(1);
    };
    calc.OnUserMessage = [](TCalc &, const std::string &) {};
    calc.Onusermacro = [options](TCalc &, const std::string &param, std::string &res) {
        if (nesting >= 4)
            return;
        const std::size_t open = param.find('(');
        TCalc inner;
        setUp(inner, options | 2);
        inner.Expression = param.substr(open + 1, param.size() - open - 2);
        ++nesting;
        try {
            inner.Evaluate();
            res = inner.ResultType() == ValueKind::String ? inner.ResultString() : "?";
        } catch (...) {
            --nesting;
            throw;
        }
        --nesting;
    };
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    TCalc calc;
    setUp(calc, data[0]);
    calc.Expression.assign(reinterpret_cast<const char *>(data + 1), size - 1);
    try {
        calc.Evaluate();
    } catch (const ECalcError &) {
    } catch (const EAbort &) {
    }
    // Whatever happened, the instance must evaluate the next expression from a clean state.
    calc.Expression = "1 + 1";
    calc.Evaluate();
    if (calc.ErrorOccurred() || calc.ResultType() != ValueKind::Number || calc.ResultNumber() != 2)
        std::abort();
    return 0;
}
