/*
 * Describes the raw record of a data type, builds its text forms, checks values against its limits
 * and exposes it to automation. LengthExist and DecimalExist steer both the text and the range
 * check: a value whose flag is zero is neither printed nor tested. The display and physical forms
 * share one builder and differ only in the name they pass to it.
 */
#include "core/typ.h"

#include "core/face_fields.h"
#include "core/reporting.h"
#include "core/text.h"

namespace veltrix::core {

// Position decides which value a field gets, so moving or removing an entry shifts all that follow
// it. The reserved fields are listed to hold their place in the record.
std::span<const StoredField<TTyp>> TTyp::StoredFields()
{
    using T = TTyp;
    // Raw record order; types have no tagged record.
    static const StoredField<T> fields[] = {
        TextField(0, &T::NamePh),        ByteField(0, &T::LengthExist),  ByteField(0, &T::DecimalExist),
        IntField(0, &T::LengthMax),      IntField(0, &T::LengthMin),     IntField(0, &T::LengthDefault),
        IntField(0, &T::DecimalMax),     IntField(0, &T::DecimalMin),    IntField(0, &T::DecimalDefault),
        TextField(0, &T::ConversionKey), TextField(0, &T::Alternatives), IntField(0, &T::FkType),
        IntField(0, &T::FkLength),       IntField(0, &T::FkDecimal),     IntField(0, &T::Reserved1),
        IntField(0, &T::Reserved2),
    };
    return fields;
}

// Only the logical name is tested; an empty NamePh does not make the type invalid.
bool TTyp::IsValid() const
{
    return !IsBlank(Name);
}

namespace {

std::string typeText(const std::string &name, const TTyp &type, std::int32_t length, std::int32_t decimals)
{
    std::string text = name;
    // With the name NUMBER, length 10 and decimals 2, both flags set give NUMBER(10,2),
    // LengthExist alone gives NUMBER(10), and neither gives plain NUMBER.
    if (type.LengthExist)
        text.append("(").append(std::to_string(length));
    if (type.DecimalExist)
        text.append(",").append(std::to_string(decimals));
    if (type.LengthExist)
        text += ")";
    return text;
}

} // namespace

std::string DisplayType(const TTyp &type, std::int32_t length, std::int32_t decimals)
{
    return typeText(type.Name, type, length, decimals);
}

std::string PhysicalType(const TTyp &type, std::int32_t length, std::int32_t decimals)
{
    return typeText(type.NamePh, type, length, decimals);
}

bool CheckRange(const TTyp &type, std::int32_t length, std::int32_t decimals)
{
    // Both limits belong to the range: with 1 and 255, the values 1 and 255 pass, while 0 is
    // reported as too small and 256 as too large.
    const auto inRange = [&](const char *what, std::int32_t value, std::int32_t min, std::int32_t max) {
        const std::string start = "The " + std::string(what) + " " + std::to_string(value) + " is too ";
        if (value < min)
            ShowError(start + "small for type " + type.Name + ": the smallest is " + std::to_string(min) +
                      ".");
        else if (value > max)
            ShowError(start + "large for type " + type.Name + ": the largest is " + std::to_string(max) +
                      ".");
        return value >= min && value <= max;
    };
    // A bad length returns at once, so the user gets at most one message per call.
    if (type.LengthExist && !inRange("length", length, type.LengthMin, type.LengthMax))
        return false;
    if (type.DecimalExist && !inRange("decimals", decimals, type.DecimalMin, type.DecimalMax))
        return false;
    return true;
}

const AutomationFace &TTyp::Face() const
{
    using T = TTyp;
    const auto flag = [](int id, const char *name, std::uint8_t T::*m) {
        return Getter<T>(id, name, ValueType::Boolean, [m](T &o) { return o.*m != 0; });
    };
    // Built once and shared by all TTyp objects, so the getters take the object as a parameter and
    // must not capture this. For the same reason flag captures its member pointer by value.
    static const AutomationFace face(
        BaseFace(),
        {FieldGetter(8, "NamePh", &T::NamePh), flag(9, "LengthExist", &T::LengthExist),
         flag(10, "DecimalExist", &T::DecimalExist), FieldGetter(11, "LengthMax", &T::LengthMax),
         FieldGetter(12, "LengthMin", &T::LengthMin), FieldGetter(13, "LengthDefault", &T::LengthDefault),
         FieldGetter(14, "DecimalMax", &T::DecimalMax), FieldGetter(15, "DecimalMin", &T::DecimalMin),
         FieldGetter(16, "DecimalDefault", &T::DecimalDefault)});
    return face;
}

} // namespace veltrix::core
