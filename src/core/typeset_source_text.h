#pragma once

#include "core/errors.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace veltrix::core {

// The lexical layer of the type-set sources: lines, tokens and quoted texts.
//
// A line holds tokens separated by blanks and tabs: bare words and numbers, and texts in double
// quotes in which \\, \", \t, \r, \n and \xHH stand for a backslash, a quote, a tab, a carriage
// return, a line feed and any byte; every other byte stands for itself. A line whose first
// non-blank character is '#' is a comment.

struct SourceToken
{
    std::string text;
    bool quoted = false;
};

// A token list that cannot be read; the message says what is wrong, the caller where.
class SourceSyntaxError : public CoreError
{
public:
    using CoreError::CoreError;
};

// The text in double quotes, with every control byte, quote and backslash escaped.
std::string QuoteText(std::string_view text);

// The tokens of one line, none for a blank line or a comment. Raises SourceSyntaxError.
std::vector<SourceToken> TokenizeSourceLine(std::string_view line);

// A file's text split at line feeds; the line feed after the last line is optional.
std::vector<std::string_view> SplitSourceLines(std::string_view text);

// Whether a free-form line (a variable line) must be written quoted to come back unchanged and to
// be told from a blank line or a comment.
bool NeedsQuoting(std::string_view line);

} // namespace veltrix::core
