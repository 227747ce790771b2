#pragma once

// The model-building rules every catalog reader follows: entities on a grid, attributes in
// catalog order, keys, migrated foreign keys with role names, indexes and statement texts.

#include "core/projekt.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace veltrix::reverse {

// Names of catalog rows match when both, trimmed and upper-cased, are equal.
bool SameName(std::string_view a, std::string_view b);
// The key under which SameName finds a name.
std::string NameKey(std::string_view name);

// Where the entity of the n-th table goes: x = (n mod columns) * dx + offsetX, likewise y.
struct TGrid
{
    int columns;
    int dx, dy;
    int offsetX = 0, offsetY = 0;
};

// Builds a model into a project and finds what it made by catalog name. Entities and their
// attributes are looked up by the same-name rule.
class TRevModel
{
public:
    explicit TRevModel(core::tprojekt &project) : m_project(project) {}

    core::tprojekt &Project() const { return m_project; }

    core::TEntita *MakeEntity(std::string_view table, int n, const TGrid &grid);
    // A new attribute of the entity, after the ones made before, with no type yet.
    core::TAtribut *MakeAttribute(core::TEntita &entity, std::string_view column);
    core::TEntita *FindEntity(std::string_view table) const;
    core::TAtribut *FindAttribute(const core::TEntita &entity, std::string_view column) const;
    // The entity's attributes in catalog order.
    const std::vector<core::TAtribut *> &AttributesOf(const core::TEntita &entity) const;

    // A non-identifying relation from parent to child, named after the constraint; no key is
    // migrated until MigrateColumn links a pair of columns.
    core::TRelace *MakeRelation(core::TEntita &parent, core::TEntita &child, std::string_view constraint);
    // The child column becomes the migrated parent column: it takes the parent's name and keeps its
    // own as role name when they differ; a key column makes the relation identifying.
    void MigrateColumn(core::TAtribut &child, const core::TAtribut &parent, core::TRelace &relation);
    void DeleteRelation(core::TRelace &relation);

    core::TIndex *MakeIndex(core::TEntita &entity, std::string_view name);
    core::TIndex_item *MakeIndexItem(const core::TIndex &index, const core::TAtribut &attribute,
                                     int position);

    // Recounts the highest OID of every list.
    void Finish();

private:
    core::tprojekt &m_project;
    std::unordered_map<std::string, core::TEntita *> m_entities;
    std::unordered_map<std::int32_t, std::vector<core::TAtribut *>> m_attributes;
};

// Appends a statement text line by line (line breaks inside it start new lines).
void AppendText(core::StringList &lines, std::string_view text);

// Referential-rule codes of the catalog's words: RESTRICT and NO ACTION 2, CASCADE 3, SET NULL 1;
// false for any other word (the rule stays as it is).
bool RuleCode(std::string_view rule, std::uint8_t &code);

} // namespace veltrix::reverse
