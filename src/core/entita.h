#pragma once

#include "core/tagged_fields.h"

#include <vector>

namespace veltrix::core {

class TAtribut;
class TRelace;

// An entity: becomes a table of the generated script.
class TEntita : public TaggedObject<TEntita>
{
public:
    static constexpr int kClassId = 103;
    int ClassId() const override { return kClassId; }
    const char *ClassName() const override { return "TEntita"; }

    std::string EntTableName;
    TPoint Position;
    bool Keep = true;
    bool EntDependent = false;
    StringList Notes;
    StringList UserTriggers;
    StringList Storage;
    std::int32_t Colour = 0xFFFFFF;

    // Caches refilled by the project's RebuildCaches; never copied or stored.
    std::vector<TAtribut *> ownAttributes;
    std::vector<TAtribut *> migratedFrom; // attributes in other entities that came from this one
    std::vector<TRelace *> parentRelations;
    std::vector<TRelace *> childRelations;

    void DumpTo(StringList &lines) const override;
    bool SameAs(const TBase &other) const override;
    const AutomationFace &Face() const override;

    // Storage lines joined with CR LF, and split again at any line break.
    std::string StorageText() const;
    void SetStorageText(std::string_view text);

    static std::span<const StoredField<TEntita>> StoredFields();
};

} // namespace veltrix::core
