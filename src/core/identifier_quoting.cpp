/*
 * Decides how names are written in SQL scripts. The constructor reads the quoting rules from a
 * type set's variable lines; Quote and QuoteWhenNeeded then apply them, and CatalogName predicts
 * the form the platform's catalog will hold. ShortName and SqlStringText stand alone and use none
 * of those rules.
 */
#include "core/identifier_quoting.h"

#include <cstdint>
#include <sstream>

namespace veltrix::core {

namespace {

bool isPlainStart(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool isPlainPart(char c)
{
    return isPlainStart(c) || (c >= '0' && c <= '9');
}

std::string asciiUpper(std::string_view text)
{
    std::string out(text);
    for (char &c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

} // namespace

IdentifierQuoting::IdentifierQuoting(const core::StringList &variableLines)
{
    // Each line reads as name, kind, value, with the first two in any case: "IdentifierQuote S []"
    // sets "[" and "]". Lines with fewer than two words are skipped.
    for (const std::string &line : variableLines) {
        std::istringstream words(line);
        std::string name;
        std::string kind;
        if (!(words >> name >> kind))
            continue;
        name = asciiUpper(name);
        kind = asciiUpper(kind);
        if (name == "QUOTEALLNAMES" && kind == "B") {
            std::string value;
            words >> value;
            m_quoteAll = value == "1";
        }
        if (kind != "S")
            continue;
        if (name == "IDENTIFIERQUOTE") {
            std::string quotes;
            words >> quotes;
            // A value of any other length leaves the quotes as they were.
            if (quotes.size() == 1) {
                m_open = m_close = quotes;
            } else if (quotes.size() == 2) {
                m_open = quotes.substr(0, 1);
                m_close = quotes.substr(1, 1);
            }
        } else if (name == "UNQUOTEDNAMES") {
            std::string fold;
            words >> fold;
            fold = asciiUpper(fold);
            m_fold = fold == "UPPER" ? 'U' : fold == "LOWER" ? 'L' : 0;
        } else if (name == "RESERVEDWORDS") {
            for (std::string word; words >> word;)
                m_reserved.insert(asciiUpper(word));
        }
    }
}

bool IdentifierQuoting::IsReserved(std::string_view name) const
{
    return m_reserved.contains(asciiUpper(name));
}

bool IdentifierQuoting::NeedsQuotes(std::string_view name) const
{
    // An empty name needs no quotes, while "1st" does because of its first character.
    if (name.empty() || !isPlainStart(name.front()))
        return !name.empty();
    for (char c : name)
        if (!isPlainPart(c))
            return true;
    return IsReserved(name);
}

std::string ShortName(std::string_view name, std::size_t maxLength)
{
    constexpr std::size_t kSuffix = 5;
    if (name.size() <= maxLength)
        return std::string(name);
    // No room for the five-character ending plus a piece of the name, so the name is merely cut.
    if (maxLength <= kSuffix)
        return std::string(name.substr(0, maxLength));
    std::uint32_t hash = 2166136261u; // FNV-1a
    for (char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    // Folds 32 bits into 16 to fit four digits: 0x12345678 becomes 0x1234 ^ 0x5678 = 0x444C.
    hash = (hash >> 16) ^ (hash & 0xFFFFu);
    static const char kDigits[] = "0123456789ABCDEF";
    // With a limit of 30, 25 characters stay, and "_" and four digits fill the rest.
    std::string out(name.substr(0, maxLength - kSuffix));
    out += '_';
    for (int shift = 12; shift >= 0; shift -= 4)
        out += kDigits[(hash >> shift) & 0xFu];
    return out;
}

std::string SqlStringText(std::string_view text, bool formatMarks)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out += c;
        if (c == '\'' || (formatMarks && c == '%'))
            out += c;
    }
    return out;
}

std::string IdentifierQuoting::CatalogName(std::string_view name) const
{
    std::string out(name);
    // Must match the test in Quote: a name written in quotes keeps its case, and only an unquoted
    // one is folded.
    if (CanQuote() && (m_quoteAll || NeedsQuotes(name)))
        return out;
    for (char &c : out)
        if (m_fold == 'U' && c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        else if (m_fold == 'L' && c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string IdentifierQuoting::Quote(std::string_view name) const
{
    return m_quoteAll && !name.empty() ? quoted(name) : QuoteWhenNeeded(name);
}

std::string IdentifierQuoting::QuoteWhenNeeded(std::string_view name) const
{
    return NeedsQuotes(name) ? quoted(name) : std::string(name);
}

std::string IdentifierQuoting::quoted(std::string_view name) const
{
    if (!CanQuote())
        return std::string(name);
    std::string out = m_open;
    for (char c : name) {
        out += c;
        // Only the closing quote can end the name early, so with "[" and "]" the name a]b becomes
        // [a]]b].
        if (std::string_view(&c, 1) == m_close)
            out += c;
    }
    return out + m_close;
}

} // namespace veltrix::core
