#pragma once

#include "generation/compil4_functions.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace veltrix::gen {

enum class Token : std::uint8_t
{
    End,
    Number,
    String,
    Variable,
    Function, // a built-in call; its arguments follow as ordinary tokens
    Macro,    // a whole macro call, unevaluated
    Plus,
    Minus,
    UnaryPlus,
    UnaryMinus,
    Multiply,
    Divide,
    Power,
    Equal,
    NotEqual,
    Less,
    Greater,
    LessEqual,
    GreaterEqual,
    And,
    Or,
    Not,
    LeftParen,
    RightParen,
    Comma
};

// Reads an expression one token at a time, keeping the parenthesis depth. Past the end, and at
// a character code 0 inside the text, the current character is 0 and the token is End.
class TokenReader
{
public:
    TokenReader();

    void Start(std::string_view expression, char stringTerm);
    Token Next(const seznam_funkci &functions);

    double Number() const { return m_number; }
    // The literal of a String token, the upper-cased name of a Variable or the call text of a
    // Macro token.
    std::string &Text() { return m_text; }
    std::uint16_t Code() const { return m_code; }
    std::size_t Depth() const { return m_depth; }

private:
    char at(std::size_t position) const
    {
        return position < m_expression.size() ? m_expression[position] : '\0';
    }
    char current() const { return at(m_position); }
    Token readNumber();
    Token readString();
    Token readIdentifier(const seznam_funkci &functions);
    void readMacroCall(std::size_t nameStart);
    Token readSymbol();

    std::string_view m_expression;
    char m_stringTerm = '\'';
    std::size_t m_position = 0; // of the current character
    std::size_t m_depth = 0;
    Token m_previous = Token::End;
    std::string m_text;
    double m_number = 0;
    std::uint16_t m_code = 0;
};

// Checks that every ')' closes an earlier '(' and every '(' is closed, counting neither inside
// string literals.
void CheckParentheses(std::string_view expression, char stringTerm);

} // namespace veltrix::gen
