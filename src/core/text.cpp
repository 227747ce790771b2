/*
 * Provides the small text helpers: joining and splitting, trimming, matching without regard to
 * case, replacing, and reading numbers. They take views and return new strings or lists, leaving
 * the input as it was. A blank here means the space character alone, so tabs count as text.
 * SplitAt builds on Trim, and ReplaceNoCase on EqualNoCase.
 */
#include "core/text.h"

#include "core/ansi_case.h"

#include <algorithm>
#include <cctype>

namespace veltrix::core {

namespace {
char lower(char c)
{
    // Bytes above 127 may be negative as char, which tolower does not accept, hence the detour
    // through unsigned char.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}
} // namespace

std::string JoinLines(const StringList &lines, std::string_view separator)
{
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            joined += separator;
        joined += lines[i];
    }
    return joined;
}

StringList SplitLines(std::string_view text)
{
    StringList lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        // CR LF counts as one break, while LF CR counts as two. "a\r\n\nb" gives "a", an empty
        // line and "b".
        start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }
    return lines;
}

StringList SplitAt(std::string_view text, char separator)
{
    StringList parts;
    std::size_t start = 0;
    // Start may equal the size after a final separator; the empty part found there is dropped, and
    // start then moves past the size and ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string part = Trim(text.substr(start, end - start));
        if (!part.empty())
            parts.push_back(std::move(part));
        start = end + 1;
    }
    return parts;
}

std::string Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

bool IsBlank(std::string_view text)
{
    return text.find_first_not_of(' ') == std::string_view::npos;
}

std::string UpperCase(std::string_view text)
{
    std::string upper(text);
    MakeUpperAnsi(upper);
    return upper;
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    // Compares byte by byte through the C library's lower case, not through MakeUpperAnsi as
    // UpperCase does. The size test comes first because std::equal takes b's length from a.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

std::string ReplaceBlankRuns(std::string_view text, char with)
{
    std::string result;
    bool pendingBlank = false;
    for (char c : text) {
        if (c == ' ') {
            // A run is only noted here and written when the next other character arrives, so a
            // trailing run disappears; a leading one is not noted at all. With '_', " a  b "
            // becomes "a_b".
            pendingBlank = !result.empty();
            continue;
        }
        if (pendingBlank)
            result += with;
        pendingBlank = false;
        result += c;
    }
    return result;
}

std::string ReplaceNoCase(std::string_view text, std::string_view placeholder, std::string_view replacement)
{
    // An empty placeholder would match everywhere without moving i forward, and the loop would not
    // end.
    if (placeholder.empty())
        return std::string(text);
    std::string result;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text.size() - i >= placeholder.size() &&
            EqualNoCase(text.substr(i, placeholder.size()), placeholder)) {
            result += replacement;
            i += placeholder.size();
        } else {
            result += text[i++];
        }
    }
    return result;
}

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::int32_t> ParseDecimal(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    // The negative range reaches one further: "-2147483648" is accepted and "2147483648" is not.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        // Checking after each digit keeps the 64-bit value from overflowing, however long the text
        // is.
        if (value > limit)
            return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

} // namespace veltrix::core
