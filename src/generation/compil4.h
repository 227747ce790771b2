#pragma once

#include "generation/compil4_errors.h"
#include "generation/compil4_functions.h"
#include "generation/compil4_reader.h"
#include "generation/compil4_stack.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace veltrix::gen {

class TCalc;

// Resolves a variable: a handler that knows the name pushes exactly one value and sets accept.
using TUservar =
    std::function<void(TCalc &sender, const std::string &variable, TZasobnik &stack, bool &accept)>;
// Executes an owner's function (code kFirstUserCode or more): pops its arguments, last first,
// and pushes exactly one result.
using TUsercalc = std::function<void(TCalc &sender, std::uint16_t index, TZasobnik &stack)>;
// Executes a macro call given as its whole text; res is pushed as a string.
using TUserMacro = std::function<void(TCalc &sender, const std::string &param, std::string &res)>;
// Rewrites a string literal before it is pushed.
using TUserString = std::function<void(std::string &value)>;
using TUserMessage = std::function<void(TCalc &sender, const std::string &mes)>;
using TNotifyEvent = std::function<void(TCalc &sender)>;

// Evaluator of the expression language: arithmetic, string and boolean expressions in one
// left-to-right pass with no tree, everything it does not know handed to its owner through the
// events. Cheap to create, so owners make one per expression.
class TCalc
{
public:
    TCalc();
    ~TCalc();
    TCalc(const TCalc &) = delete;
    TCalc &operator=(const TCalc &) = delete;

    void AddFunction(std::string_view name, std::uint16_t code, int argCount, FunKind kind);

    // Evaluates Expression into the results. On failure ErrorOccurred is set, OnError raised and
    // then the failure re-thrown when RaiseError is set, otherwise EAbort thrown.
    void Evaluate();

    ValueKind ResultType() const { return m_resultType; }
    double ResultNumber() const { return m_resultNumber; }
    const std::string &ResultString() const { return m_resultString; }
    bool ResultBoolean() const { return m_resultBoolean; }
    bool ErrorOccurred() const { return m_errorOccurred; }

    std::string Expression; // read in place while it is evaluated: handlers must not change it
    char StringTerm = '\'';
    bool RaiseError = false;
    bool ErrDivZero = false;

    TUservar OnUserVar;
    TUsercalc Onuserfunc;
    TUserMacro Onusermacro;
    TUserString OnUserString;
    TUserMessage OnUserMessage;
    TNotifyEvent Oninitfunc; // raised once, before the first evaluation
    TNotifyEvent OnError;

private:
    struct PendingOperator
    {
        Token token;
        std::uint16_t code;
        std::size_t priority;
    };

    void run();
    void clearResults();
    void takeResult();
    void pushLiteral();
    void pushVariable();
    void pushMacroResult();
    void addOperator(Token token, std::uint16_t code);
    void executeDownTo(std::size_t priority);
    void execute(const PendingOperator &op);
    void executePlus();
    void executeEquality(bool equal);
    void executeComparison(Token token);
    void executeDivide();
    void executePower();
    void executeFunction(std::uint16_t code); // compil4_builtins.cpp

    seznam_funkci m_functions;
    TZasobnik m_stack;
    TokenReader m_reader;
    std::unique_ptr<PendingOperator[]> m_operators;
    std::size_t m_pending = 0;
    std::string m_macroResult;
    bool m_initRaised = false;

    ValueKind m_resultType = ValueKind::Number;
    double m_resultNumber = 0;
    std::string m_resultString;
    bool m_resultBoolean = false;
    bool m_errorOccurred = false;
};

} // namespace veltrix::gen
