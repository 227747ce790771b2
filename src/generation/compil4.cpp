/*
 * Evaluates an expression with two stacks: operands go to m_stack as they are read, while
 * operators wait in m_operators until something of equal or lower priority follows. Evaluate
 * checks the parentheses, lets run consume the tokens and has takeResult move the one remaining
 * value into the result fields. Functions are treated as operators that bind tightest, and
 * parentheses only change priorities. A failure at any step is an exception that Evaluate catches,
 * so the steps themselves do no cleaning up.
 */
#include "generation/compil4.h"

#include "core/reporting.h"
#include "generation/compil4_numbers.h"

namespace veltrix::gen {

namespace {

// Limits the operators waiting at one moment, not those in the whole expression; the array is
// allocated once per TCalc and does not grow.
constexpr std::size_t kMaxPendingOperators = 1000;
// Each level of parentheses lifts the priorities of the operators inside above every base one.
constexpr std::size_t kDepthStep = 8;

// A higher number binds tighter. Unary minus outranks the power, so -2 ^ 2 is 4. AND shares the
// level of multiplication and stands above the comparisons, so a = 1 AND b = 2 would try 1 AND b
// first; each comparison needs its own parentheses.
std::size_t basePriority(Token token)
{
    switch (token) {
    case Token::Function:
        return 7;
    case Token::UnaryPlus:
    case Token::UnaryMinus:
        return 6;
    case Token::Power:
        return 5;
    case Token::Multiply:
    case Token::Divide:
    case Token::And:
        return 4;
    case Token::Plus:
    case Token::Minus:
    case Token::Or:
    case Token::Not:
        return 3;
    case Token::Equal:
    case Token::NotEqual:
    case Token::Less:
    case Token::Greater:
    case Token::LessEqual:
    case Token::GreaterEqual:
        return 2;
    default: // the argument separator
        return 1;
    }
}

// The right operand was pushed last and so comes off first; the result then overwrites the left
// operand in its place on the stack.
template <typename Operation> void applyToNumbers(TZasobnik &stack, Operation operation, const char *name)
{
    const double right = stack.PopNumber();
    tpromenna &left = stack.Top(ValueKind::Number);
    left.Number = Checked(operation(left.Number, right), name);
}

// Both operands have been computed by now, so there is no short circuit: a right side that fails
// ends the evaluation even when the left side already decides the result.
template <typename Operation> void applyToBooleans(TZasobnik &stack, Operation operation)
{
    const bool right = stack.PopBoolean();
    tpromenna &left = stack.Top(ValueKind::Boolean);
    left.Flag = operation(left.Flag, right);
}

} // namespace

// The built-in list is shared by pointer, not copied. The operator slots start uninitialised; only
// those below m_pending hold an operator.
TCalc::TCalc()
    : m_functions(&seznam_funkci::BuiltIns()), m_operators(new PendingOperator[kMaxPendingOperators])
{
}

TCalc::~TCalc() = default;

void TCalc::AddFunction(std::string_view name, std::uint16_t code, int argCount, FunKind kind)
{
    m_functions.Add(name, code, argCount, kind);
}

void TCalc::Evaluate()
{
    try {
        if (!m_initRaised) {
            // Set before the call, so a handler that throws, or evaluates on this same object, is
            // not called a second time.
            m_initRaised = true;
            if (Oninitfunc)
                Oninitfunc(*this);
        }
        m_errorOccurred = false;
        clearResults();
        // Comes before run, so an expression rejected here has not yet caused any call to the
        // variable, macro or function handlers.
        CheckParentheses(Expression, StringTerm);
        run();
        takeResult();
    } catch (...) {
        // Failures of the owner's handlers, nested evaluations included, end the evaluation
        // the same way as the evaluator's own.
        m_errorOccurred = true;
        // Values of the broken pass would otherwise lie under those of the next one and make
        // takeResult fail. The pending operators need no such step, because run resets their
        // count.
        m_stack.Clear();
        // An exception thrown by OnError itself leaves Evaluate in place of the original failure.
        if (OnError)
            OnError(*this);
        if (RaiseError)
            throw;
        throw EAbort();
    }
}

void TCalc::clearResults()
{
    m_resultType = ValueKind::Number;
    m_resultNumber = 0;
    m_resultString.clear();
    m_resultBoolean = false;
}

void TCalc::run()
{
    m_reader.Start(Expression, StringTerm);
    m_pending = 0;
    for (;;) {
        const Token token = m_reader.Next(m_functions);
        switch (token) {
        case Token::End:
            // Every stored priority is at least 2, so 0 empties the operator stack.
            executeDownTo(0);
            return;
        case Token::Number:
            m_stack.PushNumber(m_reader.Number());
            break;
        case Token::String:
            pushLiteral();
            break;
        case Token::Variable:
            pushVariable();
            break;
        case Token::Macro:
            pushMacroResult();
            break;
        case Token::LeftParen:
        // Nothing to do: the depth kept by the reader already shows in the priorities.
        case Token::RightParen:
            break;
        case Token::Comma:
            // Finishes the current argument but keeps its function waiting. In MAX(1+2, 4) the
            // comma counts 1 + 8 = 9, so the plus (3 + 8 = 11) runs and MAX (7) stays; at the end
            // it finds 3 and 4.
            executeDownTo(basePriority(token) + kDepthStep * m_reader.Depth());
            break;
        default:
            addOperator(token, token == Token::Function ? m_reader.Code() : 0);
            break;
        }
    }
}

void TCalc::takeResult()
{
    if (m_stack.IsEmpty())
        throw ECalcError("The expression has no value");
    m_resultType = m_stack.TopKind();
    switch (m_resultType) {
    case ValueKind::Number:
        m_resultNumber = m_stack.PopNumber();
        break;
    case ValueKind::String:
        // A swap keeps both string buffers for the next evaluation.
        m_resultString.swap(m_stack.Top(ValueKind::String).Text);
        m_stack.Drop();
        break;
    case ValueKind::Boolean:
        m_resultBoolean = m_stack.PopBoolean();
        break;
    }
    // Exactly one value may remain. TRUE + FALSE, for example, leaves both booleans on the stack
    // and ends here.
    if (!m_stack.IsEmpty())
        throw ECalcError("Values are left over after the result of the expression");
}

void TCalc::pushLiteral()
{
    std::string &literal = m_reader.Text();
    // The handler edits the reader's own text buffer, which is pushed afterwards. A missing
    // handler is reported, but the evaluation goes on.
    if (OnUserString)
        OnUserString(literal);
    else
        core::ShowError("No handler is set for string literals; " + std::string(1, StringTerm) + literal +
                        std::string(1, StringTerm) + " is used as written");
    m_stack.PushString(literal);
}

void TCalc::pushVariable()
{
    const std::string &name = m_reader.Text();
    // The fixed names are tested before OnUserVar is asked, so an owner cannot give them another
    // meaning.
    if (name == "TRUE" || name == "FALSE") {
        m_stack.PushBoolean(name == "TRUE");
    } else if (name == "CR") {
        m_stack.PushString("\r");
    } else if (name == "TB") {
        m_stack.PushString("\t");
    } else {
        // Starts as false so that a missing handler and a name the handler does not know end in
        // the same error.
        bool accept = false;
        if (OnUserVar)
            OnUserVar(*this, name, m_stack, accept);
        if (!accept)
            throw ECalcError("Unknown variable " + name);
    }
}

void TCalc::pushMacroResult()
{
    // Nothing is pushed without a handler, so an expression made of a macro call alone fails in
    // takeResult for want of a value.
    if (!Onusermacro)
        return;
    m_macroResult.clear();
    Onusermacro(*this, m_reader.Text(), m_macroResult);
    m_stack.PushString(m_macroResult);
}

void TCalc::addOperator(Token token, std::uint16_t code)
{
    const std::size_t priority = basePriority(token) + kDepthStep * m_reader.Depth();
    // Running the finished operators first frees their slots before the limit is tested, and keeps
    // the waiting priorities strictly rising towards the top.
    executeDownTo(priority);
    if (m_pending == kMaxPendingOperators)
        throw ECalcError("Range error: more than " + std::to_string(kMaxPendingOperators) +
                         " operators are pending");
    m_operators[m_pending++] = {token, code, priority};
}

// Looking at the top is enough because priorities rise towards it. The >= makes equal operators
// run left to right: in 10 - 4 - 3 the second minus first triggers 10 - 4, then gives 3. In 2 * (3
// + 4) the plus has 11 against 4, so the product waits for the 7.
void TCalc::executeDownTo(std::size_t priority)
{
    while (m_pending > 0 && m_operators[m_pending - 1].priority >= priority)
        execute(m_operators[--m_pending]);
}

void TCalc::execute(const PendingOperator &op)
{
    switch (op.token) {
    case Token::Plus:
        executePlus();
        break;
    case Token::Minus:
        applyToNumbers(
            m_stack, [](double a, double b) { return a - b; }, "-");
        break;
    case Token::Multiply:
        applyToNumbers(
            m_stack, [](double a, double b) { return a * b; }, "*");
        break;
    case Token::Divide:
        executeDivide();
        break;
    case Token::Power:
        executePower();
        break;
    case Token::Equal:
    case Token::NotEqual:
        executeEquality(op.token == Token::Equal);
        break;
    case Token::Less:
    case Token::Greater:
    case Token::LessEqual:
    case Token::GreaterEqual:
        executeComparison(op.token);
        break;
    case Token::And:
        applyToBooleans(m_stack, [](bool a, bool b) { return a && b; });
        break;
    case Token::Or:
        applyToBooleans(m_stack, [](bool a, bool b) { return a || b; });
        break;
    case Token::Not: {
        bool &flag = m_stack.Top(ValueKind::Boolean).Flag;
        flag = !flag;
        break;
    }
    case Token::UnaryMinus: {
        double &x = m_stack.Top(ValueKind::Number).Number;
        x = -x;
        break;
    }
    case Token::UnaryPlus:
        // Called only for its check that the operand is a number; the value stays as it is.
        m_stack.Top(ValueKind::Number);
        break;
    case Token::Function:
        executeFunction(op.code);
        // executeFunction leaves codes it does not know alone, so the arguments of an owner's
        // function are still on the stack for this handler.
        if (op.code >= kFirstUserCode && Onuserfunc)
            Onuserfunc(*this, op.code, m_stack);
        m_stack.TopKind(); // a function that left no result fails here
        break;
    default: // operands and parentheses are never pending
        break;
    }
}

// The right operand's kind decides: numbers are added, strings joined, and two booleans are
// left on the stack as they are.
void TCalc::executePlus()
{
    switch (m_stack.TopKind()) {
    case ValueKind::Number:
        applyToNumbers(
            m_stack, [](double a, double b) { return a + b; }, "+");
        break;
    case ValueKind::String: {
        // A reference into the top value, so Drop must wait until the text has been appended.
        const std::string &right = m_stack.Top(ValueKind::String).Text;
        m_stack.Below(ValueKind::String).Text += right;
        m_stack.Drop();
        break;
    }
    case ValueKind::Boolean:
        break;
    }
}

void TCalc::executeEquality(bool equal)
{
    bool same = false;
    switch (m_stack.TopKind()) {
    case ValueKind::Number: {
        const double right = m_stack.PopNumber();
        same = m_stack.PopNumber() == right;
        break;
    }
    case ValueKind::String: {
        const std::string &right = m_stack.Top(ValueKind::String).Text;
        same = m_stack.Below(ValueKind::String).Text == right;
        m_stack.Drop();
        m_stack.Drop();
        break;
    }
    case ValueKind::Boolean: {
        const bool right = m_stack.PopBoolean();
        same = m_stack.PopBoolean() == right;
        break;
    }
    }
    // One comparison serves both operators: for 3 and 3 same is true, which gives true for Equal
    // and false for NotEqual.
    m_stack.PushBoolean(same == equal);
}

void TCalc::executeComparison(Token token)
{
    // Ordering exists for numbers only; a string or boolean operand fails in PopNumber.
    const double right = m_stack.PopNumber();
    const double left = m_stack.PopNumber();
    switch (token) {
    case Token::Less:
        m_stack.PushBoolean(left < right);
        break;
    case Token::Greater:
        m_stack.PushBoolean(left > right);
        break;
    case Token::LessEqual:
        m_stack.PushBoolean(left <= right);
        break;
    default:
        m_stack.PushBoolean(left >= right);
        break;
    }
}

void TCalc::executeDivide()
{
    const double right = m_stack.PopNumber();
    double &left = m_stack.Top(ValueKind::Number).Number;
    if (right != 0) {
        left = Checked(left / right, "/");
        return;
    }
    // Zero by zero is an error whatever ErrDivZero says; any other number divided by zero gives 0
    // unless that flag is set, so 5 / 0 is 0.
    if (left == 0)
        throw ECalcError("Zero divided by zero");
    if (ErrDivZero)
        throw ECalcError("Division by zero");
    left = 0;
}

// The exponent is a whole number of factors, so the power is a plain repeated product.
void TCalc::executePower()
{
    // The range keeps the loop below to at most 65535 multiplications and excludes zero and
    // negative exponents.
    const std::int64_t exponent = TruncatedInRange(m_stack.PopNumber(), 1, 65536, "^");
    double &base = m_stack.Top(ValueKind::Number).Number;
    // Kept apart from base, which must stay unchanged as the factor: 2 ^ 3 goes 2, 4, 8 in two
    // rounds.
    double power = base;
    for (std::int64_t i = 1; i < exponent; ++i)
        power *= base;
    // One check after the loop is enough, since a product that has overflowed to infinity stays
    // infinite under further factors.
    base = Checked(power, "^");
}

} // namespace veltrix::gen
