#pragma once

#include "core/tagged_fields.h"

namespace veltrix::core {

// A data type of a type set; its Name is the logical name shown to the user. The two flags keep
// the byte the definitions file holds (any non-zero byte means yes), so a file writes back as
// it was read.
class TTyp : public TaggedObject<TTyp>
{
public:
    static constexpr int kClassId = 117;
    int ClassId() const override { return kClassId; }
    const char *ClassName() const override { return "TTyp"; }

    std::string NamePh;
    std::uint8_t LengthExist = 0;
    std::uint8_t DecimalExist = 0;
    std::int32_t LengthMax = 0;
    std::int32_t LengthMin = 0;
    std::int32_t LengthDefault = 0;
    std::int32_t DecimalMax = 0;
    std::int32_t DecimalMin = 0;
    std::int32_t DecimalDefault = 0;
    std::string ConversionKey;
    std::string Alternatives;
    std::int32_t FkType = 0;
    std::int32_t FkLength = 0;
    std::int32_t FkDecimal = 0;
    std::int32_t Reserved1 = 0;
    std::int32_t Reserved2 = 0;

    bool IsValid() const override;
    const AutomationFace &Face() const override;
    static std::span<const StoredField<TTyp>> StoredFields();
};

// "NAME(length,decimals)" as the type takes them, from the logical or the physical name.
std::string DisplayType(const TTyp &type, std::int32_t length, std::int32_t decimals);
std::string PhysicalType(const TTyp &type, std::int32_t length, std::int32_t decimals);

// Whether length and decimals lie in the type's ranges (each checked only when the type takes
// it); tells the user which limit is broken when they do not.
bool CheckRange(const TTyp &type, std::int32_t length, std::int32_t decimals);

} // namespace veltrix::core
