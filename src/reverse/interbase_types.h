#pragma once

#include "reverse/revinterb_records.h"

#include <cstdint>
#include <string>

namespace veltrix::reverse {

// The InterBase type sets: 10 (InterBase 4, dialect 1) and 80 (InterBase 6 / Firebird, dialect 3).
inline constexpr std::uint16_t kInterbase4Set = 10;
inline constexpr std::uint16_t kFirebirdSet = 80;

struct TInterbaseType
{
    std::int32_t typeId = 0;
    std::int32_t length = 0;
    std::int32_t decimals = 0;
    std::string text; // as a procedure parameter is declared
};

// The type of a domain row by its field type and scale. On the Firebird set the types that
// InterBase 4 did not have (64-bit integers, separate date and time, boolean) keep their own
// type ids; an exact number keeps its declared digits where the catalog holds them, and a
// DECIMAL stays a decimal.
TInterbaseType InterbaseType(const tFields2 &field, std::uint16_t typeSet);

} // namespace veltrix::reverse
