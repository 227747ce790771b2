/*
 * Decodes two binary layouts from bytes already in memory. Both parsers read through Bytes, which
 * checks every access against the end and turns a bad offset into an ERevError naming the file.
 * The validity parser reads the field list at the end first, because the checks before it name
 * fields by number and their lengths depend on the field's value size. The index parser walks the
 * header straight to its names.
 */
#include "reverse/paradox_side_files.h"

#include "reverse/rev_error.h"

#include <algorithm>
#include <cstdint>

namespace veltrix::reverse {

namespace {

// Little-endian reads that never leave the bytes given.
class Bytes
{
public:
    // Holds a view and a reference, not copies, so the bytes and the file name must outlive this
    // object.
    Bytes(std::string_view bytes, const std::string &file) : m_bytes(bytes), m_file(file) {}

    [[noreturn]] void Fail(const std::string &what) const
    {
        throw ERevError("File " + m_file + " is damaged: " + what);
    }
    void Need(std::size_t at, std::size_t count, const char *what) const
    {
        // Testing the offset first keeps the subtraction from wrapping, and comparing with the
        // remainder avoids an overflowing sum.
        if (at > m_bytes.size() || count > m_bytes.size() - at)
            Fail(std::string(what) + " lies past its end");
    }
    unsigned Byte(std::size_t at, const char *what) const
    {
        Need(at, 1, what);
        // Without the cast, bytes from 0x80 up would sign-extend and spoil the words built from
        // them.
        return static_cast<unsigned char>(m_bytes[at]);
    }
    unsigned Word(std::size_t at, const char *what) const
    {
        Need(at, 2, what);
        // The low byte comes first: 0x34 0x12 reads as 0x1234.
        return Byte(at, what) | Byte(at + 1, what) << 8;
    }
    std::uint32_t Long(std::size_t at, const char *what) const
    {
        return Word(at, what) | static_cast<std::uint32_t>(Word(at + 2, what)) << 16;
    }
    // A zero-terminated text starting at `at`; `at` moves past its terminator.
    std::string Text(std::size_t &at, std::size_t end, const char *what) const
    {
        const std::size_t stop = std::min(end, m_bytes.size());
        // The search stops at the given end, so a terminator beyond it does not count.
        const std::size_t zero = at < stop ? m_bytes.substr(0, stop).find('\0', at) : std::string_view::npos;
        if (zero == std::string_view::npos)
            Fail(std::string(what) + " has no end");
        std::string text(m_bytes.substr(at, zero - at));
        at = zero + 1;
        return text;
    }
    std::size_t Size() const { return m_bytes.size(); }

private:
    std::string_view m_bytes;
    const std::string &m_file;
};

constexpr std::size_t kValidityBody = 0x35;
constexpr std::size_t kCheckFixed = 0x1D;
constexpr std::size_t kLookupValue = 0x50;
constexpr std::size_t kTableName = 0x4F;
constexpr unsigned kBcdType = 0x17;
constexpr std::size_t kBcdSize = 17;

// One entry of the field list: the number that checks refer to, the bytes one stored value takes,
// and the name.
struct FooterField
{
    unsigned number;
    std::size_t valueSize;
    std::string name;
};

// The list is stored as parallel arrays, hence one loop per array. With two fields, numbers start
// at offset 6, types at 10, the table name at 14 and the field names at 93.
std::vector<FooterField> validityFooter(const Bytes &in, std::size_t at)
{
    const unsigned count = in.Word(at, "the field list");
    std::vector<FooterField> fields(count);
    at += 6;
    for (FooterField &field : fields) {
        field.number = in.Word(at, "the field numbers");
        at += 2;
    }
    for (FooterField &field : fields) {
        const unsigned type = in.Byte(at, "the field types");
        const unsigned size = in.Byte(at + 1, "the field types");
        // For this type the size byte is not the stored length; a value takes 17 bytes whatever it
        // says.
        field.valueSize = type == kBcdType ? kBcdSize : size;
        at += 2;
    }
    in.Need(at, kTableName, "the table name");
    at += kTableName;
    for (FooterField &field : fields)
        field.name = in.Text(at, in.Size(), "a field name");
    return fields;
}

} // namespace

std::vector<TParadoxCheck> ParseParadoxValidity(std::string_view bytes, const std::string &file)
{
    const Bytes in(bytes, file);
    in.Need(0, kValidityBody, "the header");
    const unsigned count = in.Byte(0x02, "the header");
    const std::uint32_t footer = in.Long(0x09, "the header");
    // The list must start after the fixed header and inside the file, as it also bounds the
    // checks.
    if (footer < kValidityBody || footer >= bytes.size())
        in.Fail("the field list lies outside the file");
    const std::vector<FooterField> fields = validityFooter(in, footer);

    std::vector<TParadoxCheck> checks;
    std::size_t at = kValidityBody;
    for (unsigned i = 0; i < count; ++i) {
        // The fixed part must fit before any of its bytes are read as a check.
        if (at + kCheckFixed > footer)
            in.Fail("check " + std::to_string(i + 1) + " runs into the field list");
        const unsigned number = in.Byte(at, "a check");
        // Should a number be listed twice, the later entry wins.
        const FooterField *field = nullptr;
        for (const FooterField &candidate : fields)
            if (candidate.number == number)
                field = &candidate;
        if (!field)
            in.Fail("check " + std::to_string(i + 1) + " names field " + std::to_string(number) +
                    ", which the file does not list");
        // The values that follow the fixed part: lookup table, minimum, maximum, default, picture.
        std::size_t length = kCheckFixed;
        if (in.Long(at + 0x04, "a check"))
            length += kLookupValue;
        for (std::size_t value : {0x0C, 0x10, 0x14})
            if (in.Long(at + value, "a check"))
                length += field->valueSize;
        // The picture's length is stored in the check itself, in its second byte.
        if (in.Long(at + 0x18, "a check"))
            length += in.Byte(at + 0x01, "a check");
        checks.push_back({field->name, in.Byte(at + 0x1C, "a check") != 0});
        at += length;
    }
    // The loop tests only the fixed part, so the values of the last check are tested here.
    if (at > footer)
        in.Fail("the checks run into the field list");
    return checks;
}

std::vector<std::string> ParseParadoxGroupIndex(std::string_view bytes, const std::string &file)
{
    const Bytes in(bytes, file);
    constexpr std::size_t kHeader = 0x58;
    in.Need(0, kHeader, "the header");
    const unsigned type = in.Byte(0x04, "the header");
    if (type != 6 && type != 8)
        in.Fail("it is not a composite index (file type " + std::to_string(type) + ")");
    const unsigned count = in.Word(0x21, "the header");
    if (count == 0 || count > 255)
        in.Fail("it claims " + std::to_string(count) + " fields");
    // The version byte decides how wide the table name is, and so where the field names begin.
    const std::size_t tableName = in.Byte(0x39, "the header") >= 12 ? 261 : 79;

    // With 3 fields the table name starts at 88 + 6 + 4 = 98, and the field names at 177 or 359.
    std::size_t at = kHeader + 2 * std::size_t{count} + 4;
    in.Need(at, tableName, "the table name");
    at += tableName;
    std::vector<std::string> names;
    for (unsigned i = 0; i < count; ++i)
        names.push_back(in.Text(at, in.Size(), "a field name"));
    return names;
}

} // namespace veltrix::reverse
