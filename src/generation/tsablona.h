#pragma once

#include "core/lists.h"
#include "generation/compil4.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace veltrix::gen {

using MacroHook =
    std::function<void(const std::string &name, const std::vector<std::string> &args, std::string &res)>;
using VariableHook = std::function<void(const std::string &name, TZasobnik &stack, bool &accept)>;
using StringHook = std::function<void(std::string &value)>;
using MessageHook = std::function<void(TCalc &sender, const std::string &text)>;
using TableHook = std::function<void(std::size_t done, std::size_t total)>;

// A macro call NAME(...) as the evaluator hands it over, split into its name and its arguments.
// Arguments are kept exactly as written; commas and parentheses inside stringTerm strings do not
// count, and a call with nothing between its parentheses has one empty argument.
struct MacroCall
{
    std::string name;
    std::vector<std::string> args;
};
MacroCall SplitMacroCall(std::string_view call, char stringTerm);

// Evaluates template expressions: each evaluation gets a fresh evaluator whose variables, macro
// calls, string literals and messages go to the owner's hooks.
class tsablona
{
public:
    explicit tsablona(char stringTerm = '\'') : StringTerm(stringTerm) {}

    // The string value; any other kind of value contributes no text.
    std::string EvaluateText(const std::string &expression);
    // The boolean value; any other kind of value counts as false.
    bool EvaluateCondition(const std::string &expression);

    core::StringList OutputLines;
    char StringTerm;
    MacroHook OnMacro;
    VariableHook OnVariable;
    StringHook OnString;
    MessageHook OnMessage;

private:
    void evaluate(TCalc &calc, const std::string &expression);
};

} // namespace veltrix::gen
