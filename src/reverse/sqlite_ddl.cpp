/*
 * Splits CREATE TABLE and CREATE INDEX text into tokens, then walks the token vector by index to
 * pick out clauses. Each token keeps its byte range in the statement, so names are compared
 * unquoted while expressions are cut from the source as written. Bracket helpers return the index
 * after the closing bracket, and the loops step back by one because their own increment follows.
 * Nothing is kept between calls, and malformed text raises no error: an unclosed quote, comment or
 * bracket runs to the end.
 */
#include "reverse/sqlite_ddl.h"

#include "core/text.h"

#include <algorithm>
#include <cctype>

namespace veltrix::reverse {

namespace {

struct Token
{
    enum Kind
    {
        Word,       // a bare word
        Identifier, // a quoted name
        Literal,    // a string or blob literal
        Symbol,
    } kind;
    std::string text; // names unquoted
    // Half-open byte range in the scanned text, quotes included: "a b" at offset 4 has begin 4 and
    // end 9, though text holds three characters.
    std::size_t begin, end;
};

std::vector<Token> Tokenize(std::string_view sql)
{
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < sql.size()) {
        const char c = sql[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            while (i < sql.size() && sql[i] != '\n')
                ++i;
        } else if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
            const auto close = sql.find("*/", i + 2);
            i = close == std::string_view::npos ? sql.size() : close + 2;
        } else if (c == '\'' || c == '"' || c == '`' || c == '[') {
            const char closing = c == '[' ? ']' : c;
            std::string text;
            std::size_t j = i + 1;
            for (; j < sql.size(); ++j) {
                if (sql[j] == closing) {
                    // A doubled quote stands for one quote character, so 'it''s' yields it's.
                    // Square brackets have no such escape and end at the first closing bracket.
                    if (closing != ']' && j + 1 < sql.size() && sql[j + 1] == closing) {
                        text += closing;
                        ++j;
                        continue;
                    }
                    break;
                }
                text += sql[j];
            }
            // An unclosed quote leaves j at sql.size(), so j + 1 would point past the text.
            const std::size_t end = std::min(j + 1, sql.size());
            tokens.push_back({c == '\'' ? Token::Literal : Token::Identifier, text, i, end});
            i = end;
        } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' ||
                   static_cast<unsigned char>(c) >= 0x80) {
            // Numbers become words too. Bytes from 0x80 up are accepted so that UTF-8 names stay
            // in one piece.
            std::size_t j = i;
            while (j < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[j])) || sql[j] == '_' ||
                                      sql[j] == '$' || static_cast<unsigned char>(sql[j]) >= 0x80))
                ++j;
            tokens.push_back({Token::Word, std::string(sql.substr(i, j - i)), i, j});
            i = j;
        } else {
            tokens.push_back({Token::Symbol, std::string(1, c), i, i + 1});
            ++i;
        }
    }
    return tokens;
}

// Only bare words match, so a column quoted as "check" is not mistaken for the keyword.
bool IsWord(const Token &token, std::string_view word)
{
    return token.kind == Token::Word && core::EqualNoCase(token.text, word);
}

bool IsSymbol(const Token &token, char symbol)
{
    return token.kind == Token::Symbol && token.text[0] == symbol;
}

bool IsName(const Token &token)
{
    // Literals count because SQLite accepts a single-quoted string as a name in some places.
    return token.kind == Token::Word || token.kind == Token::Identifier || token.kind == Token::Literal;
}

// The token after the bracket that closes the one at `open`.
std::size_t AfterClose(const std::vector<Token> &tokens, std::size_t open)
{
    int depth = 0;
    for (std::size_t i = open; i < tokens.size(); ++i) {
        // Brackets inside quotes belong to other token kinds and do not disturb the depth. If the
        // bracket never closes, the result is tokens.size().
        if (IsSymbol(tokens[i], '('))
            ++depth;
        else if (IsSymbol(tokens[i], ')') && --depth == 0)
            return i + 1;
    }
    return tokens.size();
}

std::string Inside(std::string_view sql, const std::vector<Token> &tokens, std::size_t open)
{
    const std::size_t after = AfterClose(tokens, open);
    // Covers an `open` beyond the last token and a bracket that is itself the last token;
    // tokens[open] is read only after this check.
    if (after > tokens.size() || after == 0 || after - 1 <= open)
        return {};
    return core::Trim(sql.substr(tokens[open].end, tokens[after - 1].begin - tokens[open].end));
}

// The names of a bracketed column list.
std::vector<std::string> NameList(const std::vector<Token> &tokens, std::size_t open)
{
    std::vector<std::string> names;
    const std::size_t after = AfterClose(tokens, open);
    // Only the first name after each comma is taken, so (a COLLATE NOCASE, b DESC) gives a and b.
    bool expectName = true;
    for (std::size_t i = open + 1; i + 1 < after; ++i) {
        if (IsSymbol(tokens[i], ','))
            expectName = true;
        else if (expectName && IsName(tokens[i])) {
            names.push_back(tokens[i].text);
            expectName = false;
        }
    }
    return names;
}

// Table-constraint words that start an item of the table body that is not a column.
bool StartsConstraint(const Token &token)
{
    for (const char *word : {"CONSTRAINT", "PRIMARY", "UNIQUE", "CHECK", "FOREIGN"})
        if (IsWord(token, word))
            return true;
    return false;
}

} // namespace

// Takes the first unquoted bracket as the start of the table body. Without one, `open` and `close`
// both equal the token count, the item loop does not run and the result stays empty.
TSqliteTableText ParseCreateTable(std::string_view sql)
{
    TSqliteTableText result;
    const std::vector<Token> tokens = Tokenize(sql);
    std::size_t open = 0;
    while (open < tokens.size() && !IsSymbol(tokens[open], '('))
        ++open;
    const std::size_t close = AfterClose(tokens, open);
    if (close < tokens.size())
        result.tableOptions = core::Trim(sql.substr(tokens[close].begin));
    if (!result.tableOptions.empty() && result.tableOptions.back() == ';')
        result.tableOptions = core::Trim(result.tableOptions.substr(0, result.tableOptions.size() - 1));
    // Items of the body, split at top-level commas.
    std::size_t start = open + 1;
    // The body's closing bracket sits at close - 1, so items occupy the tokens from open + 1 up to
    // but not including that one.
    while (start + 1 < close) {
        std::size_t end = start;
        for (int depth = 0; end + 1 < close; ++end) {
            // Depth keeps the comma of DECIMAL(10,2) from splitting a column in two.
            if (IsSymbol(tokens[end], '('))
                ++depth;
            else if (IsSymbol(tokens[end], ')'))
                --depth;
            else if (depth == 0 && IsSymbol(tokens[end], ','))
                break;
        }
        const bool column = !StartsConstraint(tokens[start]);
        // Empty for a table constraint, which marks its checks as belonging to the table.
        const std::string columnName = column ? tokens[start].text : std::string();
        // Holds the name read after CONSTRAINT until a check or foreign key takes it and clears
        // it.
        std::string name;
        for (std::size_t i = start; i < end; ++i) {
            const Token &token = tokens[i];
            if (IsWord(token, "AUTOINCREMENT")) {
                result.autoincrement = true;
            } else if (IsWord(token, "CONSTRAINT") && i + 1 < end) {
                name = tokens[++i].text;
            } else if (IsWord(token, "CHECK") && i + 1 < end && IsSymbol(tokens[i + 1], '(')) {
                result.checks.push_back({name, columnName, Inside(sql, tokens, i + 1)});
                name.clear();
                // Lands on the closing bracket; the loop's increment then moves past it, so words
                // inside the expression are not read as clauses.
                i = AfterClose(tokens, i + 1) - 1;
            } else if (!column && IsWord(token, "FOREIGN") && i + 2 < end && IsWord(tokens[i + 1], "KEY") &&
                       IsSymbol(tokens[i + 2], '(')) {
                result.foreignKeys.push_back({name, NameList(tokens, i + 2)});
                name.clear();
                i = AfterClose(tokens, i + 2) - 1;
            } else if (column && IsWord(token, "AS") && i + 1 < end && IsSymbol(tokens[i + 1], '(')) {
                const std::size_t after = AfterClose(tokens, i + 1);
                // STORED may follow the bracket directly; without it the column is VIRTUAL,
                // SQLite's default.
                const bool stored = after < end && IsWord(tokens[after], "STORED");
                result.generated.push_back(
                    {columnName, Inside(sql, tokens, i + 1), stored ? "STORED" : "VIRTUAL"});
                i = after - 1;
            } else if (token.kind == Token::Symbol && token.text[0] == '(') {
                // Other brackets, such as a type's size or a default expression, are stepped over
                // whole.
                i = AfterClose(tokens, i) - 1;
            }
        }
        // `end` is at the separating comma or at the body's closing bracket, and neither belongs
        // to an item.
        start = end + 1;
    }
    return result;
}

// Looks for WHERE outside brackets, so one inside an indexed expression is passed over. ON t(a)
// WHERE a > 0 gives a > 0.
std::string IndexFilter(std::string_view sql)
{
    const std::vector<Token> tokens = Tokenize(sql);
    int depth = 0;
    for (const Token &token : tokens) {
        if (IsSymbol(token, '('))
            ++depth;
        else if (IsSymbol(token, ')'))
            --depth;
        else if (depth == 0 && IsWord(token, "WHERE"))
            return core::Trim(sql.substr(token.end));
    }
    return {};
}

std::string IndexColumnsText(std::string_view sql)
{
    const std::vector<Token> tokens = Tokenize(sql);
    for (std::size_t i = 0; i < tokens.size(); ++i)
        if (IsSymbol(tokens[i], '('))
            return Inside(sql, tokens, i);
    return {};
}

} // namespace veltrix::reverse

namespace veltrix::reverse {

// Keywords, function names and numbers come back as well, and repeats are kept: length(a) > 0
// gives length, a and 0. Callers must match the result against known columns. Single-quoted
// strings are left out.
std::vector<std::string> NamesIn(std::string_view text)
{
    std::vector<std::string> names;
    for (const Token &token : Tokenize(text))
        if (token.kind == Token::Word || token.kind == Token::Identifier)
            names.push_back(token.text);
    return names;
}

} // namespace veltrix::reverse
