#pragma once

#include "core/tagged_fields.h"

namespace veltrix::core {

// A named diagram page with its own view settings; submodel 0 is the main diagram.
class TSubmodel : public TaggedObject<TSubmodel>
{
public:
    static constexpr int kClassId = 113;
    int ClassId() const override { return kClassId; }
    const char *ClassName() const override { return "TSubmodel"; }

    std::uint8_t Zoom = 100;
    std::int32_t Colour = 0;
    bool Shadowed = false;
    std::uint8_t DisplayDepth = 0;
    bool PhysicalView = false;
    bool FullRoleNames = false;
    TFont Font;
    std::int32_t GridX = 10;
    std::int32_t GridY = 10;
    bool AlignToGrid = false;
    bool ShowGrid = false;
    std::int32_t AlignStepX = 0;
    std::int32_t AlignStepY = 0;
    bool ColourAttributes = true;
    bool ShowIndexes = false;
    bool StraightLines = false;
    bool ShowRelationNames = false;

    bool SameAs(const TBase &other) const override;
    static std::span<const StoredField<TSubmodel>> StoredFields();
};

enum SubmodelItemKind : std::uint8_t
{
    kItemEntity = 0,
    kItemStamp = 1,
    kItemFreeText = 2
};

// Places an entity, a stamp item or a free text on a submodel.
class Tsubmod_item : public TaggedObject<Tsubmod_item>
{
public:
    static constexpr int kClassId = 115;
    int ClassId() const override { return kClassId; }
    const char *ClassName() const override { return "Tsubmod_item"; }

    std::int32_t Submodel = 0;
    std::int32_t Member = 0;
    TPoint Position;
    std::uint8_t Kind = kItemEntity;
    std::int32_t Colour = 0xFFFFFF;

    TBase *member = nullptr; // cache, not stored

    static std::span<const StoredField<Tsubmod_item>> StoredFields();
};

} // namespace veltrix::core
