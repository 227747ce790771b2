#pragma once

#include "core/tagged_fields.h"

namespace veltrix::core {

// An index of an entity, on its items (kind 1) or on an expression (kind 0).
class TIndex : public TaggedObject<TIndex>
{
public:
    static constexpr int kClassId = 105;
    int ClassId() const override { return kClassId; }
    const char *ClassName() const override { return "TIndex"; }

    std::int32_t oidEnt = 0;
    bool IndexUnique = false;
    bool IndexDescend = false;
    std::string Expression;
    std::string Filter;
    bool CaseSensitive = false;
    std::uint8_t Kind = 1;
    bool IndexClustered = false;
    StringList Storage;

    std::string itemNames; // cache of IndexItemNames, not copied
    std::int32_t order = 0;

    void AssignTransient(const TIndex &source) { order = source.order; }
    const AutomationFace &Face() const override;
    static std::span<const StoredField<TIndex>> StoredFields();
};

// One column of an index.
class TIndex_item : public TaggedObject<TIndex_item>
{
public:
    static constexpr int kClassId = 106;
    int ClassId() const override { return kClassId; }
    const char *ClassName() const override { return "TIndex_item"; }

    std::int32_t oidInd = 0;
    std::int32_t oidAtr = 0;
    std::uint8_t Position = 0;
    bool IndItDescend = false;

    const AutomationFace &Face() const override;
    static std::span<const StoredField<TIndex_item>> StoredFields();
};

} // namespace veltrix::core
