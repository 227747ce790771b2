#pragma once

#include "core/remembered_texts.h"
#include "core/tagged_fields.h"

namespace veltrix::core {

// An attribute: becomes a column. Typed by a data type (oidType) or a domain (oidDict), never both;
// a migrated attribute records its parent attribute, relation and parent entity.
class TAtribut : public TaggedObject<TAtribut>
{
public:
    static constexpr int kClassId = 104;
    int ClassId() const override { return kClassId; }
    const char *ClassName() const override { return "TAtribut"; }

    // Numbers and flags first, so that they pack without gaps.
    std::int32_t oidEnt = 0;
    std::int32_t oidType = 0;
    std::int32_t oidDict = 0;
    std::int32_t oidFKAtr = 0;
    std::int32_t oidFKRel = 0;
    std::int32_t oidFKEnt = 0;
    std::int32_t InhAtr = 0;
    std::int32_t InhRel = 0;
    std::int32_t AtrLength = 0;
    std::int32_t AtrDecimal = 0;
    // Place given by the entity editor; 0 until it numbers the attributes (not stored).
    std::int32_t order = 0;
    bool AtrPK = false;
    bool TakeOver = false;
    bool AtrNotNull = false;
    bool AtrUnique = false;
    bool Reserved1 = false;
    bool Reserved2 = false;
    std::string AtrRoleName;
    std::string AtrColName;
    std::string AtrDefault;
    std::string AtrCheck;
    std::string AtrDef;
    std::string AtrDef2;
    std::string AtrDef3;
    std::string ReservedText;
    std::string AtrDescription;
    std::string AtrConstraint;

    // Values at the last synchronisation point (not stored, copied by Assign).
    RememberedTexts remembered;

    bool AtrFK() const { return oidFKRel != 0; }
    // The role name when it is not blank, else the name.
    const std::string &EffectiveName() const;

    void DumpTo(StringList &lines) const override;
    bool SameAs(const TBase &other) const override;
    const AutomationFace &Face() const override;

    void AssignTransient(const TAtribut &source);
    static std::span<const StoredField<TAtribut>> StoredFields();
};

} // namespace veltrix::core
