#include "core/stream.h"

#include <bit>
#include <cstring>

namespace veltrix::core {

static_assert(std::endian::native == std::endian::little,
              "the stream primitives assume a little-endian host");

StreamError::StreamError(const std::string &what, std::size_t offset)
    : CoreError(what + " at byte " + std::to_string(offset)), m_offset(offset)
{
}

namespace {

// Byte by byte: push_back is inlined where append calls into the library, and a model is
// millions of these small values.
template <class T> void appendValue(std::string &bytes, T value)
{
    const auto *raw = reinterpret_cast<const char *>(&value);
    for (std::size_t i = 0; i < sizeof value; ++i)
        bytes.push_back(raw[i]);
}

[[noreturn, gnu::noinline, gnu::cold]] void throwShort(const char *what, std::size_t at)
{
    throw StreamError(std::string("unexpected end of data reading ") + what, at);
}

} // namespace

void StreamWriter::UInt16(std::uint16_t value)
{
    appendValue(m_bytes, value);
}

void StreamWriter::Int32(std::int32_t value)
{
    appendValue(m_bytes, value);
}

void StreamWriter::Double(double value)
{
    appendValue(m_bytes, value);
}

void StreamWriter::String(std::string_view value)
{
    const auto length = std::min<std::size_t>(value.size(), kMaxStoredStringLength - 1);
    Int32(static_cast<std::int32_t>(length + 1));
    m_bytes.append(value.data(), length);
    m_bytes.push_back('\0');
}

void StreamWriter::Strings(const StringList &value)
{
    Int32(static_cast<std::int32_t>(value.size()));
    for (const auto &line : value)
        String(line);
}

void StreamWriter::Font(const TFont &value)
{
    String(value.name);
    Int32(value.size);
    Byte(value.style);
}

void StreamWriter::Point(const TPoint &value)
{
    Int32(value.x);
    Int32(value.y);
}

const char *StreamReader::Take(std::size_t count, const char *what)
{
    if (count > remaining()) [[unlikely]]
        throwShort(what, m_pos);
    const char *start = m_data.data() + m_pos;
    m_pos += count;
    return start;
}

std::uint16_t StreamReader::UInt16()
{
    std::uint16_t value;
    std::memcpy(&value, Take(2, "a tag"), 2);
    return value;
}

std::int32_t StreamReader::Int32()
{
    std::int32_t value;
    std::memcpy(&value, Take(4, "an integer"), 4);
    return value;
}

std::uint8_t StreamReader::Byte()
{
    return static_cast<std::uint8_t>(*Take(1, "a byte"));
}

double StreamReader::Double()
{
    double value;
    std::memcpy(&value, Take(8, "a number"), 8);
    return value;
}

std::string StreamReader::String()
{
    const std::size_t at = m_pos;
    const std::int32_t length = Int32();
    if (length < 1 || length > kMaxStoredStringLength)
        throw StreamError("string length " + std::to_string(length) + " out of range", at);
    const char *chars = Take(static_cast<std::size_t>(length), "a string");
    return std::string(chars, strnlen(chars, static_cast<std::size_t>(length)));
}

StringList StreamReader::Strings()
{
    const std::size_t at = m_pos;
    const std::int32_t count = Int32();
    // Each string takes at least five bytes, which bounds a believable count.
    if (count < 0 || static_cast<std::size_t>(count) > remaining() / 5)
        throw StreamError("string list count " + std::to_string(count) + " out of range", at);
    StringList lines;
    lines.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i)
        lines.push_back(String());
    return lines;
}

TFont StreamReader::Font()
{
    TFont font;
    font.name = String();
    font.size = Int32();
    font.style = Byte();
    return font;
}

TPoint StreamReader::Point()
{
    TPoint point;
    point.x = Int32();
    point.y = Int32();
    return point;
}

} // namespace veltrix::core
