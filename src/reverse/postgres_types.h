#pragma once

// PostgreSQL's types on the type ids of the PostgreSQL type set.

#include <cstdint>
#include <string_view>

namespace veltrix::reverse {

inline constexpr std::uint16_t kPostgresSet = 90;

struct TPgType
{
    std::int32_t typeId, length, decimals;
    bool known;
};

// The type of a column or domain by its pg_type name and type modifier (-1: none); a serial
// column (an integer whose default takes the next value of the sequence it owns) has a type of
// its own. An unknown type is text.
TPgType PostgresType(std::string_view typeName, std::int32_t typeMod, bool serial = false);

} // namespace veltrix::reverse
