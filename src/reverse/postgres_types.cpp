/*
 * Turns a pg_type name and modifier into a type id, length and decimals. Names that need no
 * modifier come from a table, numeric, varchar and bpchar are worked out from theirs, and the rest
 * become text with known set to false.
 */
#include "reverse/postgres_types.h"

namespace veltrix::reverse {

namespace {

constexpr std::int32_t kText = 10;
// A numeric without precision holds any number; the widest the set allows comes closest.
constexpr std::int32_t kNumericMax = 1000, kNumericScale = 500;
// varchar and char modifiers count a four-byte header.
constexpr std::int32_t kHeader = 4;

} // namespace

TPgType PostgresType(std::string_view typeName, std::int32_t typeMod, bool serial)
{
    struct Row
    {
        std::string_view name;
        // A serialId of 0 means the type has no serial form, and id is used even when serial is
        // set.
        std::int32_t id, serialId;
    };
    static constexpr Row kTypes[] = {
        {"int2", 1, 25},  {"int4", 2, 4},   {"int8", 3, 18},        {"float4", 6, 0},  {"float8", 7, 0},
        {"text", 10, 0},  {"bool", 11, 0},  {"date", 12, 0},        {"time", 13, 0},   {"timestamp", 14, 0},
        {"bytea", 15, 0}, {"money", 17, 0}, {"timestamptz", 19, 0}, {"timetz", 20, 0}, {"interval", 21, 0},
        {"uuid", 22, 0},  {"jsonb", 23, 0}, {"xml", 24, 0},
    };
    for (const Row &row : kTypes)
        if (row.name == typeName)
            return {serial && row.serialId ? row.serialId : row.id, 0, 0, true};
    if (typeName == "numeric") {
        if (typeMod < kHeader)
            return {5, kNumericMax, kNumericScale, true};
        // The precision is in the upper 16 bits and the scale in the lower: numeric(10,2) arrives
        // as 655366, less 4 is 655362, which splits into 10 and 2.
        const std::int32_t value = typeMod - kHeader;
        return {5, (value >> 16) & 0xFFFF, value & 0xFFFF, true};
    }
    // varchar(50) has modifier 54 and gives 50; without a modifier it has no limit and becomes
    // text.
    if (typeName == "varchar")
        return typeMod < kHeader ? TPgType{kText, 0, 0, true} : TPgType{9, typeMod - kHeader, 0, true};
    if (typeName == "bpchar")
        return {8, typeMod < kHeader ? 1 : typeMod - kHeader, 0, true};
    return {kText, 0, 0, false};
}

} // namespace veltrix::reverse
