/*
 * Cuts an expression into tokens in one forward pass. Start sets the view and resets the state;
 * each Next then skips blanks, picks a reader by the current character and remembers the token it
 * returned, which decides whether a following sign is binary or unary. The number, text and code
 * of a token lie in shared members that later tokens overwrite, so the caller takes them before
 * calling Next again. A built-in call comes out as ordinary tokens, whereas a macro call is
 * swallowed whole.
 */
#include "generation/compil4_reader.h"

#include "generation/compil4_errors.h"

#include <charconv>

namespace veltrix::gen {

namespace {

// The parser's token text starts with room for this many characters, so that ordinary names
// and literals never make it grow.
constexpr std::size_t kTokenTextRoom = 500;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}
// Plain ASCII ranges, independent of the locale: an accented letter is not a letter here.
bool isLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
char upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

ECalcError closingWithoutOpening()
{
    return ECalcError("Unbalanced parentheses: a ')' has no matching '('");
}
ECalcError openingNotClosed()
{
    return ECalcError("Unbalanced parentheses: a '(' is not closed");
}
ECalcError unterminatedString()
{
    return ECalcError("Unterminated string literal");
}

std::string describeSymbol(char c)
{
    // Other codes are shown as a number. The cast keeps it positive where char is signed, so byte
    // 0xE9 is reported as 233, not -23.
    if (c > ' ' && c < 127)
        return std::string("'") + c + "'";
    return "(character code " + std::to_string(static_cast<unsigned char>(c)) + ")";
}

// Binary '+' follows an operand; so does binary '-', except after a macro call.
bool endsOperand(Token token, bool macroCounts)
{
    switch (token) {
    case Token::Number:
    case Token::String:
    case Token::Variable:
    case Token::Function:
    case Token::RightParen:
        return true;
    case Token::Macro:
        return macroCounts;
    default:
        return false;
    }
}

} // namespace

void CheckParentheses(std::string_view expression, char stringTerm)
{
    std::size_t depth = 0;
    bool inString = false;
    for (const char c : expression) {
        if (c == stringTerm)
            inString = !inString;
        else if (inString)
            continue;
        else if (c == '(')
            ++depth;
        else if (c == ')') {
            // Tested before the decrement because depth is unsigned and would wrap at zero. This
            // also rejects ")(", whose counts balance.
            if (depth == 0)
                throw closingWithoutOpening();
            --depth;
        }
    }
    // A literal left open hides the parentheses after it and is not reported here; readString does
    // that.
    if (depth != 0)
        throw openingNotClosed();
}

TokenReader::TokenReader()
{
    m_text.reserve(kTokenTextRoom);
}

// Keeps a view, not a copy, so the characters behind expression must outlive the Next calls.
void TokenReader::Start(std::string_view expression, char stringTerm)
{
    m_expression = expression;
    m_stringTerm = stringTerm;
    m_position = 0;
    m_depth = 0;
    // End does not count as an operand, so a sign at the very start is read as unary.
    m_previous = Token::End;
}

Token TokenReader::Next(const seznam_funkci &functions)
{
    while (current() == ' ' || current() == '\r' || current() == '\n')
        ++m_position;
    const char c = current();
    Token token;
    if (c == '\0')
        token = Token::End;
    else if (isDigit(c))
        token = readNumber();
    else if (c == m_stringTerm)
        token = readString();
    else if (isLetter(c))
        token = readIdentifier(functions);
    else
        token = readSymbol();
    m_previous = token;
    return token;
}

// Takes digits and at most one point: "1.5.2" fails at the second point, with "1.5." in the
// message. Neither a sign nor an exponent belongs to a number, so in 2E3 the number ends after the
// 2.
Token TokenReader::readNumber()
{
    const std::size_t start = m_position;
    bool point = false;
    for (char c = current(); isDigit(c) || c == '.'; c = current()) {
        if (c == '.') {
            if (point)
                throw ECalcError("Second decimal point in the number " +
                                 std::string(m_expression.substr(start, m_position + 1 - start)));
            point = true;
        }
        ++m_position;
    }
    const std::string_view text = m_expression.substr(start, m_position - start);
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), m_number, std::chars_format::fixed);
    // On a conversion error m_number keeps its earlier value. Comparing end makes sure that the
    // whole text was used.
    if (error != std::errc() || end != text.data() + text.size())
        throw ECalcError("The number " + std::string(text) + " is out of range");
    return Token::Number;
}

Token TokenReader::readString()
{
    // Steps over the opening delimiter, as the increment after the loop does over the closing one,
    // so the text holds neither. There is no escape: the next delimiter ends the literal.
    const std::size_t start = ++m_position;
    for (char c = current(); c != m_stringTerm; c = current()) {
        if (c == '\0')
            throw unterminatedString();
        ++m_position;
    }
    m_text.assign(m_expression.substr(start, m_position - start));
    ++m_position;
    return Token::String;
}

Token TokenReader::readIdentifier(const seznam_funkci &functions)
{
    const std::size_t start = m_position;
    m_text.clear();
    for (char c = current(); isLetter(c) || isDigit(c); c = current()) {
        m_text += upper(c);
        ++m_position;
    }
    // The word operators are recognised before the look at the parenthesis, so NOT(X) is an
    // operator with an operand, not a call.
    if (m_text == "AND")
        return Token::And;
    if (m_text == "OR")
        return Token::Or;
    if (m_text == "NOT")
        return Token::Not;
    // The '(' must follow the name directly; with a blank between them the name is a Variable.
    if (current() != '(')
        return Token::Variable;

    const std::string_view name = m_expression.substr(start, m_position - start);
    const FunctionEntry *entry = functions.Find(name);
    if (!entry)
        throw ECalcError("Unknown function " + std::string(name));
    m_code = entry->Code;
    // The '(' of a built-in call is left unread, so it becomes the next token and counts in
    // m_depth.
    if (entry->Kind == FunKind::BuiltIn)
        return Token::Function;
    readMacroCall(start);
    return Token::Macro;
}

// The call text runs from the name through the parenthesis that closes the call.
void TokenReader::readMacroCall(std::size_t nameStart)
{
    // The current character is the '(' here, so the first pass raises depth to 1 and the loop runs
    // on to the matching ')'. For F(A(1)) depth goes 1, 2, 1, 0. m_depth is not touched, since the
    // caller sees no parenthesis of this call.
    std::size_t depth = 0;
    do {
        const char c = current();
        if (c == '\0')
            throw openingNotClosed();
        if (c == m_stringTerm) {
            // Stops on the closing delimiter, which the shared increment below then passes.
            for (++m_position; current() != m_stringTerm; ++m_position)
                if (current() == '\0')
                    throw unterminatedString();
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        }
        ++m_position;
    } while (depth > 0);
    m_text.assign(m_expression.substr(nameStart, m_position - nameStart));
}

Token TokenReader::readSymbol()
{
    const char c = current();
    const char next = at(m_position + 1);
    ++m_position;
    switch (c) {
    case '+':
        return endsOperand(m_previous, true) ? Token::Plus : Token::UnaryPlus;
    case '-':
        // In 2--3 the first '-' follows a Number and is binary; the second follows Minus and is
        // unary.
        return endsOperand(m_previous, false) ? Token::Minus : Token::UnaryMinus;
    case '*':
        return Token::Multiply;
    case '/':
        return Token::Divide;
    case '^':
        return Token::Power;
    case '=':
        return Token::Equal;
    case '<':
        if (next == '>' || next == '=') {
            ++m_position;
            return next == '>' ? Token::NotEqual : Token::LessEqual;
        }
        return Token::Less;
    case '>':
        if (next == '=') {
            ++m_position;
            return Token::GreaterEqual;
        }
        return Token::Greater;
    case '!':
        if (next == '=') {
            ++m_position;
            return Token::NotEqual;
        }
        return Token::Not;
    case '(':
        ++m_depth;
        return Token::LeftParen;
    case ')':
        // Keeps the unsigned depth from wrapping. The opposite case, a '(' still open at End,
        // raises nothing here and shows as a Depth above zero.
        if (m_depth == 0)
            throw closingWithoutOpening();
        --m_depth;
        return Token::RightParen;
    case ',':
        return Token::Comma;
    default:
        throw ECalcError("Unknown symbol " + describeSymbol(c));
    }
}

} // namespace veltrix::gen
