#pragma once

#include "core/lists.h"

#include <string>
#include <string_view>
#include <unordered_set>

namespace veltrix::core {

// How a type set writes a name that is not a plain identifier or is one of its reserved words:
// the variables IdentifierQuote (one character, or the opening and closing pair) and
// ReservedWords (blank-separated words, on as many lines as the set likes). Plain names stay as
// they are, so platforms that fold the case of unquoted names keep doing so; UnquotedNames (UPPER
// or LOWER) tells how the platform folds them, for finding a name in its catalog. A set whose
// scripts write every name in quotes says so with QuoteAllNames (B 1).
class IdentifierQuoting
{
public:
    explicit IdentifierQuoting(const core::StringList &variableLines);

    // A letter or underscore, then letters, digits and underscores, all ASCII, and not reserved.
    bool NeedsQuotes(std::string_view name) const;
    // The name in the set's quotes when it needs them (always, with QuoteAllNames) and the set has
    // quotes, a closing quote inside doubled; otherwise unchanged.
    std::string Quote(std::string_view name) const;
    // The same, in quotes only when the name needs them whatever QuoteAllNames says.
    std::string QuoteWhenNeeded(std::string_view name) const;
    bool CanQuote() const { return !m_open.empty(); }
    // Whether the set says anything about its names (quotes or reserved words).
    bool Known() const { return CanQuote() || !m_reserved.empty(); }
    bool IsReserved(std::string_view name) const;
    // The name as the platform's catalog keeps it once a script has written it through Quote.
    std::string CatalogName(std::string_view name) const;

private:
    std::string quoted(std::string_view name) const;

    std::string m_open;
    std::string m_close;
    std::unordered_set<std::string> m_reserved; // upper case
    char m_fold = 0;                            // 'U', 'L' or none
    bool m_quoteAll = false;
};

// A name derived from another (a key or trigger name made from its table's) kept within the
// platform's limit: cut, and when cut, ended by "_" and four hexadecimal digits of the whole
// name's hash, so that two long names sharing a beginning stay apart from run to run.
std::string ShortName(std::string_view name, std::size_t maxLength);

// Text written inside an SQL string literal: each apostrophe doubled. With formatMarks each
// per cent sign too, for message texts the platform reads as a format (RAISERROR, RAISE).
std::string SqlStringText(std::string_view text, bool formatMarks = false);

} // namespace veltrix::core
