#include "core/stream.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace veltrix::core {

static_assert(std::endian::native == std::endian::little,
              "the stream primitives assume a little-endian host");

StreamError::StreamError(const std::string &what, std::size_t offset)
    : CoreError(what + " at byte " + std::to_string(offset)), m_offset(offset)
{
}

void StreamWriter::Grow(std::size_t more)
{
    m_room.resize(std::max({m_room.size() * 2, m_used + more, std::size_t{256}}));
}

void StreamWriter::Reserve(std::size_t size)
{
    if (m_room.size() < size)
        m_room.resize(size);
}

void StreamWriter::Bytes(std::string_view raw)
{
    if (raw.empty())
        return;
    if (m_room.size() - m_used < raw.size())
        Grow(raw.size());
    std::memcpy(m_room.data() + m_used, raw.data(), raw.size());
    m_used += raw.size();
}

std::string StreamWriter::take()
{
    m_room.resize(m_used);
    std::string written = std::move(m_room);
    m_room.clear();
    m_used = 0;
    return written;
}

void StreamWriter::String(std::string_view value)
{
    const auto length = std::min<std::size_t>(value.size(), kMaxStoredStringLength - 1);
    Int32(static_cast<std::int32_t>(length + 1));
    Bytes(value.substr(0, length));
    Byte(0);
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

StreamReader::StreamReader(Source source, std::size_t total, std::size_t window)
    : m_total(total), m_source(std::move(source)), m_window(window, '\0')
{
}

void StreamReader::Refill(std::size_t count, const char *what)
{
    if (!m_source)
        ThrowShort(what);
    // The unread rest moves to the front and the source fills the window behind it.
    const std::size_t left = m_data.size() - m_pos;
    if (m_window.size() < count) {
        std::string larger(count, '\0');
        if (left > 0)
            std::memcpy(larger.data(), m_data.data() + m_pos, left);
        m_window.swap(larger);
    } else if (left > 0) {
        std::memmove(m_window.data(), m_data.data() + m_pos, left);
    }
    m_start += m_pos;
    m_pos = 0;
    std::size_t filled = left;
    while (filled < m_window.size()) {
        const std::size_t got = m_source(m_window.data() + filled, m_window.size() - filled);
        if (got == 0)
            break;
        filled += got;
    }
    m_data = std::string_view(m_window.data(), filled);
    if (count > filled)
        ThrowShort(what);
}

void StreamReader::ThrowShort(const char *what) const
{
    throw StreamError(std::string("unexpected end of data reading ") + what, position());
}

std::string StreamReader::String()
{
    return std::string(StringView());
}

std::string_view StreamReader::StringView()
{
    const std::size_t at = position();
    const std::int32_t length = Int32();
    if (length < 1 || length > kMaxStoredStringLength)
        throw StreamError("string length " + std::to_string(length) + " out of range", at);
    const char *chars = Take(static_cast<std::size_t>(length), "a string");
    return {chars, strnlen(chars, static_cast<std::size_t>(length))};
}

StringList StreamReader::Strings()
{
    const std::size_t at = position();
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
