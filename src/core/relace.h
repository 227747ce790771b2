#pragma once

#include "core/tagged_fields.h"

namespace veltrix::core {

class TEntita;

// Relation types and referential-action codes.
enum RelationType : std::uint8_t
{
    kIdentifying = 0,
    kNonIdentifying = 1,
    kInformative = 2
};
enum InheritanceKind : std::uint8_t
{
    kInheritChildSide = 4,
    kInheritParentSide = 5
};
enum ReferentialAction : std::uint8_t
{
    kActionNone = 0,
    kSetNull = 1,
    kRestrict = 2,
    kCascade = 3,
    kFifthRule = 4
};

// A relation from a parent entity to a child entity; becomes a foreign key.
class TRelace : public TaggedObject<TRelace>
{
public:
    static constexpr int kClassId = 107;
    int ClassId() const override { return kClassId; }
    const char *ClassName() const override { return "TRelace"; }

    std::int32_t OidEntParent = 0;
    std::int32_t OidEntChild = 0;
    std::uint8_t RelType = kIdentifying;
    std::uint8_t RelParcParent = 0;
    std::uint8_t RelParcChild = 0;
    std::uint8_t RelRefParentInsert = 0;
    std::uint8_t RelRefParentUpdate = 0;
    std::uint8_t RelRefParentDelete = 0;
    std::uint8_t RelRefChildInsert = 0;
    std::uint8_t RelRefChildUpdate = 0;
    std::uint8_t RelRefChildDelete = 0;
    std::string RelDescription;
    std::string ReservedText;
    std::string ForeignKeyName;

    // Caches refilled by the project's RebuildCaches.
    TEntita *parent = nullptr;
    TEntita *child = nullptr;

    bool SameAs(const TBase &other) const override;
    const AutomationFace &Face() const override;

    static std::span<const StoredField<TRelace>> StoredFields();
};

} // namespace veltrix::core
