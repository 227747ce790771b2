/*
 * Declares the type, length, decimals, default and check that attributes can share by naming one
 * item's OID in oidDict instead of using their own values.
 */
#pragma once

#include "core/tagged_fields.h"

namespace veltrix::core {

// A dictionary item (domain): a named, typed attribute definition.
class TDict_item : public TaggedObject<TDict_item>
{
public:
    static constexpr int kClassId = 110;
    int ClassId() const override { return kClassId; }
    const char *ClassName() const override { return "TDict_item"; }

    // OID of the data type, looked up in the project's types; one that finds nothing leaves
    // attributes using this item without a type text.
    std::int32_t OidType = 0;
    std::int32_t DictLength = 0;
    std::int32_t DictDecimal = 0;
    std::string DictDefault;
    std::string DictCheck;
    std::string DictDef;
    std::string DictDescription;
    std::string PhysicalName;
    std::string DictDef2;
    std::string DictDef3;

    bool IsValid() const override;
    bool SameAs(const TBase &other) const override;
    const AutomationFace &Face() const override;
    static std::span<const StoredField<TDict_item>> StoredFields();
};

} // namespace veltrix::core
