#pragma once

#include "core/errors.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace veltrix::core {

// A profile file that cannot be read or written; the message names the file.
class IniError : public CoreError
{
public:
    using CoreError::CoreError;
};

// A profile (INI) file held in memory, read and written the way the Windows profile functions do:
// sections and keys are found without regard to case, keys may contain blanks ("ent sum"), and
// writing a key rewrites only that key's line, so that comments, unknown keys and other sections
// stay as they were.
class IniFile
{
public:
    // The longest value a read answers; longer values are cut.
    static constexpr std::size_t kMaxValueLength = 2047;

    // An empty profile that Save() writes to path.
    explicit IniFile(std::filesystem::path path = {});

    // Reads the file at path. A missing file gives an empty profile; a file that exists but
    // cannot be read raises IniError, so that a later Save() never replaces what it could not see.
    static IniFile Load(const std::filesystem::path &path);
    // A profile parsed from text, saved (if at all) to path.
    static IniFile FromText(std::string_view text, std::filesystem::path path = {});

    const std::filesystem::path &path() const { return m_path; }

    // The value of section/key, without the blanks around it; none when the key is missing.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;

    std::string ReadString(std::string_view section, std::string_view key, const std::string &fallback) const;
    // Decimal, or hexadecimal after "0x", "0X" or "$"; anything else gives the fallback.
    std::int32_t ReadInteger(std::string_view section, std::string_view key, std::int32_t fallback) const;
    // An integer; any value but 0 is true.
    bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;
    // An integer cut to its low byte.
    std::uint8_t ReadByte(std::string_view section, std::string_view key, std::uint8_t fallback) const;

    // Replaces the value of an existing key in place, or adds the key at the end of its section,
    // or the section at the end of the file. A value holding a line break raises IniError.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);

    // The file's text as Save() writes it.
    std::string Text() const;
    // Writes the whole file to a temporary file beside it and renames that over the file, so that
    // a failed save leaves the old file whole. Raises IniError naming the file.
    void Save() const;

private:
    struct Line
    {
        enum class Kind
        {
            Other,
            Section,
            Key
        };
        std::string text;
        Kind kind = Kind::Other;
        std::string name;  // section or key name
        std::string value; // key value, blanks around it removed
    };

    static Line ParseLine(std::string_view text);
    // Index of the key's line, or none.
    std::optional<std::size_t> FindKey(std::string_view section, std::string_view key) const;
    std::optional<std::size_t> FindSection(std::string_view section) const;
    // One past the section's last line.
    std::size_t SectionEnd(std::size_t header) const;

    std::filesystem::path m_path;
    std::vector<Line> m_lines;
    std::string m_newline = "\n";
};

// Reads text as a profile integer; none when it is no number or does not fit 32 bits.
// Hexadecimal values up to 0xFFFFFFFF wrap into the negative range (0x80000001 is -2147483647).
std::optional<std::int32_t> ParseProfileInteger(std::string_view text);

} // namespace veltrix::core
