/*
 * Cuts source text into lines and tokens, and converts texts to and from their quoted form.
 * SplitSourceLines divides a file, TokenizeSourceLine divides a line and hands quoted parts to
 * readQuoted, which undoes the escapes QuoteText writes. Those two must change together, because
 * an escape known to one side alone breaks the round trip. Malformed input raises
 * SourceSyntaxError without a position, since these functions see neither a path nor a line
 * number.
 */
#include "core/typeset_source_text.h"

#include "core/text.h"

namespace veltrix::core {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

bool isControl(unsigned char c)
{
    return c < 0x20 || c == 0x7F;
}
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// Reads the quoted text that starts at line[at] (the opening quote); answers the position after
// the closing quote.
std::size_t readQuoted(std::string_view line, std::size_t at, std::string &text)
{
    for (std::size_t i = at + 1; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"')
            return i + 1;
        if (c != '\\') {
            text += c;
            continue;
        }
        if (++i >= line.size())
            break;
        switch (line[i]) {
        case '\\':
        case '"':
            text += line[i];
            break;
        case 't':
            text += '\t';
            break;
        case 'r':
            text += '\r';
            break;
        case 'n':
            text += '\n';
            break;
        case 'x': {
            // The bounds test comes before either digit is read, and -1 for the first digit also
            // skips the lookup of the second. For \x1F, high is 1 and low is 15, so the byte is 1
            // * 16 + 15 = 31.
            const int high = i + 2 < line.size() ? HexDigitValue(line[i + 1]) : -1;
            const int low = high >= 0 ? HexDigitValue(line[i + 2]) : -1;
            if (low < 0)
                throw SourceSyntaxError("\\x needs two hexadecimal digits");
            text += static_cast<char>(high * 16 + low);
            // Stops on the second digit; the loop's own increment then passes it.
            i += 2;
            break;
        }
        default:
            throw SourceSyntaxError(std::string("unknown escape \\") + line[i]);
        }
    }
    throw SourceSyntaxError("a quoted text is not closed");
}

} // namespace

std::string QuoteText(std::string_view text)
{
    std::string quoted = "\"";
    for (char c : text) {
        // Taken as unsigned so that bytes from 0x80 up are not negative, which isControl would
        // count as below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (c == '\t') {
            quoted += "\\t";
        } else if (c == '\r') {
            quoted += "\\r";
        } else if (c == '\n') {
            quoted += "\\n";
        } else if (isControl(byte)) {
            quoted += "\\x";
            quoted += kHexDigits[byte >> 4];
            quoted += kHexDigits[byte & 0xF];
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

std::vector<SourceToken> TokenizeSourceLine(std::string_view line)
{
    std::vector<SourceToken> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        if (isBlank(line[i])) {
            ++i;
            continue;
        }
        // A # after the first token is ordinary text: a # b gives three tokens.
        if (tokens.empty() && line[i] == '#')
            break;
        SourceToken token;
        if (line[i] == '"') {
            token.quoted = true;
            i = readQuoted(line, i, token.text);
            if (i < line.size() && !isBlank(line[i]))
                throw SourceSyntaxError("a quoted text must be followed by a blank");
        } else {
            while (i < line.size() && !isBlank(line[i])) {
                if (line[i] == '"')
                    throw SourceSyntaxError("a quote inside a word");
                token.text += line[i++];
            }
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

std::vector<std::string_view> SplitSourceLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        // The views point into text, so its storage must outlive them. "a\n\nb" gives "a", an
        // empty line and "b"; without a line feed substr takes the rest.
        const auto end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

bool NeedsQuoting(std::string_view line)
{
    if (line.empty() || isBlank(line.front()) || isBlank(line.back()) || line.front() == '"' ||
        line.front() == '#')
        return true;
    for (char c : line)
        if (isControl(static_cast<unsigned char>(c)))
            return true;
    return false;
}

} // namespace veltrix::core
