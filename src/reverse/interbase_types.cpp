/*
 * Maps a catalog field's type code, sub-type, scale and lengths to a type id, size, decimals and
 * declaration text. The type set decides how some codes read, and scaled numbers go through one
 * shared helper that builds Numeric or Decimal.
 */
#include "reverse/interbase_types.h"

#include <cstdio>

namespace veltrix::reverse {

namespace {

std::string format(const char *pattern, std::int32_t a, std::int32_t b = 0)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

// Scale is stored negative, and the given digits stand in when no precision is recorded: sub-type
// 2, scale -2, no precision and 9 digits give id 102 and Decimal(9,2).
TInterbaseType exact(const tFields2 &field, std::int32_t digits)
{
    const std::int32_t length = field.FieldPrecision > 0 ? field.FieldPrecision : digits;
    const bool decimal = field.FieldSubType == 2;
    return {decimal ? 102 : 100, length, -field.FieldScale,
            format(decimal ? "Decimal(%d,%d)" : "Numeric(%d,%d)", length, -field.FieldScale)};
}

} // namespace

TInterbaseType InterbaseType(const tFields2 &field, std::uint16_t typeSet)
{
    const bool firebird = typeSet == kFirebirdSet;
    // Dialect 3 marks NUMERIC and DECIMAL by the sub-type even without decimals.
    const bool scaled = field.FieldScale != 0 || (firebird && field.FieldSubType != 0);
    switch (field.FieldType) {
    case 7:
        return scaled ? exact(field, 4) : TInterbaseType{30, 0, 0, "SmallInt"};
    case 8:
        return scaled ? exact(field, 9) : TInterbaseType{40, 0, 0, "Integer"};
    case 9:
        return {40, 0, 0, ""};
    case 10:
    case 11:
        return {50, 0, 0, "Float"};
    case 14: {
        // The length in characters is preferred, since the field length counts bytes: 10
        // characters stored in 40 bytes give Char(10).
        const std::int32_t length = field.CharacterLength > 0 ? field.CharacterLength : field.FieldLength;
        return {10, length, 0, format("Char(%d)", length)};
    }
    case 27:
        return scaled ? exact(field, 15) : TInterbaseType{60, 0, 0, "Double"};
    case 35:
        return firebird ? TInterbaseType{74, 0, 0, "Timestamp"} : TInterbaseType{70, 0, 0, "Date"};
    case 37: {
        const std::int32_t length = field.CharacterLength > 0 ? field.CharacterLength : field.FieldLength;
        return {20, length, 0, format("Varchar(%d)", length)};
    }
    case 261:
        return {80, field.SegmentLength, field.FieldSubType,
                format("Blob(%d,%d)", field.SegmentLength, field.FieldSubType)};
    default:
        break;
    }
    // These codes are recognized on the Firebird set alone; on the other set they reach the
    // fallback below.
    if (firebird) {
        switch (field.FieldType) {
        case 16:
            return scaled ? exact(field, 18) : TInterbaseType{42, 0, 0, "BigInt"};
        case 12:
            return {70, 0, 0, "Date"};
        case 13:
            return {72, 0, 0, "Time"};
        case 23:
            return {110, 0, 0, "Boolean"};
        default:
            break;
        }
    }
    // An unmatched code yields a 20-character Char instead of an error, so callers get no signal
    // that the type was unknown.
    return {10, 20, 0, format("Char(%d,%d)", 20, 0)};
}

} // namespace veltrix::reverse
