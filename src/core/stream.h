#pragma once

#include "core/errors.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace veltrix::core {

using StringList = std::vector<std::string>;

struct TFont
{
    std::string name;
    std::int32_t size = 0;
    std::uint8_t style = 0;     // bit 0 bold, 1 italic, 2 underline, 3 strike-out
    std::uint8_t charset = 238; // not stored
    bool operator==(const TFont &) const = default;
};

struct TPoint
{
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const TPoint &) const = default;
};

// A stream that could not be read: truncated, or holding a value no writer produces.
class StreamError : public CoreError
{
public:
    StreamError(const std::string &what, std::size_t offset);
    std::size_t offset() const { return m_offset; }

private:
    std::size_t m_offset;
};

// Longest string the binary files hold, the terminating zero included.
constexpr std::int32_t kMaxStoredStringLength = 10000;

// Appends the primitives of the binary files, little-endian, with no padding. A model is millions
// of small values, so the fixed-size ones are copied inline into room made ahead.
class StreamWriter
{
public:
    void Tag(std::uint16_t tag) { UInt16(tag); }
    void UInt16(std::uint16_t value) { Put(value); }
    void Int32(std::int32_t value) { Put(value); }
    void Byte(std::uint8_t value) { Put(value); }
    void Boolean(bool value) { Byte(value ? 1 : 0); }
    void Double(double value) { Put(value); }
    void String(std::string_view value); // cut to 9,999 characters
    void Strings(const StringList &value);
    void Font(const TFont &value);
    void Point(const TPoint &value);
    void Bytes(std::string_view raw);
    void Reserve(std::size_t size);
    // Forgets what was written and keeps the room for what comes next.
    void Clear() { m_used = 0; }

    std::string_view bytes() const { return {m_room.data(), m_used}; }
    std::size_t size() const { return m_used; }
    std::string take();

private:
    template <class T> void Put(T value)
    {
        if (m_room.size() - m_used < sizeof value) [[unlikely]]
            Grow(sizeof value);
        std::memcpy(m_room.data() + m_used, &value, sizeof value);
        m_used += sizeof value;
    }
    void Grow(std::size_t more);

    std::string m_room; // the first m_used bytes are the written ones
    std::size_t m_used = 0;
};

// Reads the primitives back from a buffer it does not own, or from a source through a window it
// refills (a big file need not be in memory whole); every read is bounds-checked and a short or
// damaged stream raises StreamError.
class StreamReader
{
public:
    explicit StreamReader(std::string_view data) : m_data(data), m_total(data.size()) {}
    // Puts at most `count` bytes at `into` and answers how many; 0 at the end.
    using Source = std::function<std::size_t(char *into, std::size_t count)>;
    // `total` is the size the source announces.
    StreamReader(Source source, std::size_t total, std::size_t window = std::size_t{1} << 20);
    StreamReader(const StreamReader &) = delete;
    StreamReader &operator=(const StreamReader &) = delete;

    std::uint16_t Tag() { return UInt16(); }
    std::uint16_t UInt16() { return Get<std::uint16_t>("a tag"); }
    std::int32_t Int32() { return Get<std::int32_t>("an integer"); }
    std::uint8_t Byte() { return Get<std::uint8_t>("a byte"); }
    bool Boolean() { return Byte() != 0; }
    double Double() { return Get<double>("a number"); }
    std::string String();
    // The same string as a view, valid until the next read, for readers that copy it where it goes.
    std::string_view StringView();
    StringList Strings();
    TFont Font();
    TPoint Point();

    void Skip(std::size_t count) { Take(count, "skipped bytes"); }

    bool AtEnd() const { return position() >= m_total; }
    std::size_t position() const { return m_start + m_pos; }
    std::size_t remaining() const { return m_total - std::min(position(), m_total); }

private:
    const char *Take(std::size_t count, const char *what)
    {
        if (count > m_data.size() - m_pos) [[unlikely]]
            Refill(count, what);
        const char *start = m_data.data() + m_pos;
        m_pos += count;
        return start;
    }
    template <class T> T Get(const char *what)
    {
        T value;
        std::memcpy(&value, Take(sizeof value, what), sizeof value);
        return value;
    }
    // Makes `count` bytes readable at m_pos from the source, or raises StreamError.
    void Refill(std::size_t count, const char *what);
    [[noreturn, gnu::cold]] void ThrowShort(const char *what) const;

    std::string_view m_data; // what can be read now; m_pos is the place in it
    std::size_t m_pos = 0;
    std::size_t m_start = 0; // where m_data starts in the whole stream
    std::size_t m_total = 0;
    Source m_source;
    std::string m_window;
};

} // namespace veltrix::core
