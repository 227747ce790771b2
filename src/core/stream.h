#pragma once

#include "core/errors.h"

#include <cstddef>
#include <cstdint>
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

// Appends the primitives of the binary files, little-endian, with no padding.
class StreamWriter
{
public:
    void Tag(std::uint16_t tag) { UInt16(tag); }
    void UInt16(std::uint16_t value);
    void Int32(std::int32_t value);
    void Byte(std::uint8_t value) { m_bytes.push_back(static_cast<char>(value)); }
    void Boolean(bool value) { Byte(value ? 1 : 0); }
    void Double(double value);
    void String(std::string_view value); // cut to 9,999 characters
    void Strings(const StringList &value);
    void Font(const TFont &value);
    void Point(const TPoint &value);
    void Bytes(std::string_view raw) { m_bytes.append(raw); }
    void Reserve(std::size_t size) { m_bytes.reserve(size); }

    const std::string &bytes() const { return m_bytes; }
    std::string take() { return std::move(m_bytes); }

private:
    std::string m_bytes;
};

// Reads the primitives back from a buffer it does not own; every read is bounds-checked and a
// short or damaged buffer raises StreamError.
class StreamReader
{
public:
    explicit StreamReader(std::string_view data) : m_data(data) {}

    std::uint16_t Tag() { return UInt16(); }
    std::uint16_t UInt16();
    std::int32_t Int32();
    std::uint8_t Byte();
    bool Boolean() { return Byte() != 0; }
    double Double();
    std::string String();
    StringList Strings();
    TFont Font();
    TPoint Point();

    void Skip(std::size_t count) { Take(count, "skipped bytes"); }

    bool AtEnd() const { return m_pos >= m_data.size(); }
    std::size_t position() const { return m_pos; }
    std::size_t remaining() const { return m_data.size() - m_pos; }

private:
    const char *Take(std::size_t count, const char *what);

    std::string_view m_data;
    std::size_t m_pos = 0;
};

} // namespace veltrix::core
