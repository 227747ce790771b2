/*
 * Keeps a profile file as a list of lines, each with its original text beside the section, key or
 * value parsed from it. FromText splits the text and ParseLine classifies the pieces; lookups then
 * walk from a section header to the next one, and the typed reads all go through Value.
 * WriteString changes that same list, so later reads see the new value at once, but the disk is
 * touched only by Save, which writes what Text joins together. File errors from reading and
 * writing leave here as IniError.
 */
#include "core/inifile.h"

#include "core/atomic_file.h"
#include "core/file_read.h"
#include "core/text.h"

#include <algorithm>
#include <system_error>

namespace veltrix::core {

namespace fs = std::filesystem;

namespace {

// No '\n' here, because FromText has already split the text at it.
constexpr std::string_view kBlanks = " \t\r\v\f";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::string_view trimmed(std::string_view text)
{
    // Text made only of blanks gives an empty view; past that check find_last_not_of must find
    // something, so the length cannot wrap.
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool isBlank(std::string_view text)
{
    return text.find_first_not_of(kBlanks) == std::string_view::npos;
}

// Folds ASCII letters only, whatever the locale; other bytes, such as those of UTF-8 letters, must
// match exactly.
char lowered(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return lowered(x) == lowered(y); });
}

// The digits of text as an unsigned number, or none when a character is no digit of the base,
// there are no digits, or the number passes limit.
std::optional<std::uint64_t> parseDigits(std::string_view text, int base, std::uint64_t limit)
{
    if (text.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        const int digit = HexDigitValue(c);
        if (digit < 0 || digit >= base)
            return std::nullopt;
        // With the one limit used here, 0xFFFFFFFF, value is at most 32 bits wide before each
        // step, so multiplying by 16 cannot overflow 64 bits before the check below.
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        if (value > limit)
            return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<std::int32_t> ParseProfileInteger(std::string_view text)
{
    std::string_view digits = text;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    // Tested after the sign is removed, so "-0x10" and "-$10" are hexadecimal too and both give
    // -16.
    const bool hex = digits.starts_with("0x") || digits.starts_with("0X") || digits.starts_with("$");
    // Decimal text is passed on with its sign still in place, since ParseDecimal gets the whole
    // text.
    if (!hex)
        return ParseDecimal(text);
    digits.remove_prefix(digits.front() == '$' ? 1 : 2);
    const auto value = parseDigits(digits, 16, 0xFFFFFFFFu);
    if (!value)
        return std::nullopt;
    const auto bits = static_cast<std::uint32_t>(*value);
    // Negates in unsigned arithmetic, which wraps without overflow: for "-0x1", 0u - 1 is
    // 0xFFFFFFFF, which becomes -1.
    return static_cast<std::int32_t>(negative ? 0u - bits : bits);
}

IniFile::IniFile(fs::path path) : m_path(std::move(path))
{
}

IniFile IniFile::Load(const fs::path &path)
{
    std::error_code ec;
    // Only a definite "not found" counts as a new profile. Any other status, an error included,
    // goes on to the read, whose failure is raised.
    if (fs::status(path, ec).type() == fs::file_type::not_found)
        return IniFile(path);
    try {
        return FromText(ReadFileBytes(path), path);
    } catch (const FileReadError &error) {
        throw IniError(error.what());
    }
}

IniFile IniFile::FromText(std::string_view text, fs::path path)
{
    IniFile ini(std::move(path));
    // The first line break decides the ending for the whole file, so Text writes a file with mixed
    // endings back with one kind.
    const auto firstBreak = text.find('\n');
    if (firstBreak != std::string_view::npos && firstBreak > 0 && text[firstBreak - 1] == '\r')
        ini.m_newline = "\r\n";
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (raw.ends_with('\r'))
            raw.remove_suffix(1);
        // A byte-order mark belongs to the file, not to the first line's section or key.
        const bool atStart = ini.m_lines.empty();
        // The mark is skipped for parsing only; the next statement stores the raw line, so Save
        // writes the mark back.
        Line line = ParseLine(atStart && raw.starts_with(kUtf8Bom) ? raw.substr(kUtf8Bom.size()) : raw);
        line.text = raw;
        ini.m_lines.push_back(std::move(line));
    }
    return ini;
}

IniFile::Line IniFile::ParseLine(std::string_view text)
{
    Line line;
    line.text = text;
    const std::string_view content = trimmed(text);
    if (content.starts_with('[')) {
        // The last ']' closes the name, so "[a]b]" is the section "a]b", and text after that
        // bracket is ignored. Without any ']' the line stays Other and starts no section.
        const auto close = content.rfind(']');
        if (close != std::string_view::npos) {
            line.kind = Line::Kind::Section;
            line.name = content.substr(1, close - 1);
        }
        return line;
    }
    if (content.starts_with(';'))
        return line;
    // Splits at the first '=', so "a = b=c" is key "a" with value "b=c". A line with no '=' or
    // nothing before it stays Other and survives only as text.
    const auto equals = content.find('=');
    if (equals == std::string_view::npos)
        return line;
    const std::string_view name = trimmed(content.substr(0, equals));
    if (name.empty())
        return line;
    line.kind = Line::Kind::Key;
    line.name = name;
    line.value = trimmed(content.substr(equals + 1));
    return line;
}

// The first header of that name wins; keys under a later duplicate header are never found.
std::optional<std::size_t> IniFile::FindSection(std::string_view section) const
{
    for (std::size_t i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].kind == Line::Kind::Section && sameName(m_lines[i].name, section))
            return i;
    return std::nullopt;
}

std::size_t IniFile::SectionEnd(std::size_t header) const
{
    // For the last section this runs to m_lines.size(), which is also a valid place to insert.
    std::size_t i = header + 1;
    while (i < m_lines.size() && m_lines[i].kind != Line::Kind::Section)
        ++i;
    return i;
}

std::optional<std::size_t> IniFile::FindKey(std::string_view section, std::string_view key) const
{
    const auto header = FindSection(section);
    if (!header)
        return std::nullopt;
    const std::size_t end = SectionEnd(*header);
    for (std::size_t i = *header + 1; i < end; ++i)
        if (m_lines[i].kind == Line::Kind::Key && sameName(m_lines[i].name, key))
            return i;
    return std::nullopt;
}

std::optional<std::string> IniFile::Value(std::string_view section, std::string_view key) const
{
    const auto line = FindKey(section, key);
    if (!line)
        return std::nullopt;
    // Cuts bytes, not characters, and only in the answer; the stored line keeps its full value.
    return m_lines[*line].value.substr(0, kMaxValueLength);
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                const std::string &fallback) const
{
    return Value(section, key).value_or(fallback);
}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key, std::int32_t fallback) const
{
    const auto text = Value(section, key);
    if (!text)
        return fallback;
    // A value that is present but no number gives the fallback, just as a missing key does.
    return ParseProfileInteger(*text).value_or(fallback);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const
{
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

std::uint8_t IniFile::ReadByte(std::string_view section, std::string_view key, std::uint8_t fallback) const
{
    // The mask wraps instead of clamping: 300 reads as 44 and -1 as 255. The fallback passes
    // through it too, unchanged.
    return static_cast<std::uint8_t>(ReadInteger(section, key, fallback) & 0xFF);
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    // Checked before anything changes, so a refused write leaves the profile as it was. A line
    // break inside a value would split into two lines at the next load.
    if (value.find('\n') != std::string_view::npos)
        throw IniError("cannot write [" + std::string(section) + "] " + std::string(key) + " to " +
                       QuotedPath(m_path) + ": the value holds a line break");
    if (const auto existing = FindKey(section, key)) {
        Line &line = m_lines[*existing];
        // Rebuilt from the stored name, so the key keeps its spelling in the file even when the
        // caller's differs in case; blanks around the '=' are lost.
        line = ParseLine(line.name + "=" + std::string(value));
        return;
    }
    const std::string keyLine = std::string(key) + "=" + std::string(value);
    if (const auto header = FindSection(section)) {
        // After the section's last non-blank line, so that the blank line before the next
        // section stays where it is.
        std::size_t at = SectionEnd(*header);
        // With the header at 0, a key at 1, a blank line at 2 and the next header at 3, at goes
        // from 3 to 2 and the new key lands before the blank line. The bound keeps it below the
        // header when the section is empty.
        while (at > *header + 1 && isBlank(m_lines[at - 1].text))
            --at;
        m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), ParseLine(keyLine));
        return;
    }
    // Sets the new section off with one blank line, unless the profile is empty or already ends in
    // one.
    if (!m_lines.empty() && !isBlank(m_lines.back().text))
        m_lines.push_back(ParseLine(""));
    std::string header = "[";
    header.append(section).append("]");
    m_lines.push_back(ParseLine(header));
    m_lines.push_back(ParseLine(keyLine));
}

std::string IniFile::Text() const
{
    std::string text;
    // The last line gets an ending as well, so a file that lacked a final line break gains one on
    // saving.
    for (const auto &line : m_lines)
        text += line.text + m_newline;
    return text;
}

void IniFile::Save() const
{
    try {
        WriteFileAtomically(m_path, Text());
    } catch (const FileWriteError &error) {
        throw IniError(error.what());
    }
}

} // namespace veltrix::core
