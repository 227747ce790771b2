#include "generation/tsablona.h"

namespace veltrix::gen {

MacroCall SplitMacroCall(std::string_view call, char stringTerm)
{
    MacroCall split;
    const std::size_t open = call.find('(');
    split.name = std::string(call.substr(0, open));
    if (open == std::string_view::npos)
        return split;
    bool inString = false;
    int depth = 1;
    std::string current;
    for (std::size_t i = open + 1; i < call.size(); ++i) {
        const char c = call[i];
        if (c == stringTerm) {
            inString = !inString;
        } else if (!inString) {
            if (c == '(') {
                ++depth;
            } else if (c == ')') {
                if (--depth == 0)
                    break;
            } else if (c == ',' && depth == 1) {
                split.args.push_back(std::move(current));
                current.clear();
                continue;
            }
        }
        current += c;
    }
    split.args.push_back(std::move(current));
    return split;
}

void tsablona::evaluate(TCalc &calc, const std::string &expression)
{
    calc.RaiseError = true;
    calc.StringTerm = StringTerm;
    calc.Expression = expression;
    calc.OnUserVar = [this](TCalc &, const std::string &name, TZasobnik &stack, bool &accept) {
        if (OnVariable)
            OnVariable(name, stack, accept);
    };
    calc.Onusermacro = [this](TCalc &sender, const std::string &text, std::string &res) {
        if (!OnMacro)
            return;
        const MacroCall call = SplitMacroCall(text, sender.StringTerm);
        OnMacro(call.name, call.args, res);
    };
    calc.OnUserString = [this](std::string &value) {
        if (OnString)
            OnString(value);
    };
    calc.OnUserMessage = [this](TCalc &sender, const std::string &text) {
        if (OnMessage)
            OnMessage(sender, text);
    };
    calc.Evaluate();
}

std::string tsablona::EvaluateText(const std::string &expression)
{
    TCalc calc;
    evaluate(calc, expression);
    return calc.ResultType() == ValueKind::String ? calc.ResultString() : std::string();
}

bool tsablona::EvaluateCondition(const std::string &expression)
{
    TCalc calc;
    evaluate(calc, expression);
    return calc.ResultType() == ValueKind::Boolean && calc.ResultBoolean();
}

} // namespace veltrix::gen
