/*
 * Builds entities, attributes, relations and indexes in a project and finds them again by catalog
 * name. TRevModel keeps two maps of pointers to what it made, entities by normalized name and
 * attributes by entity OID, while the objects refer to each other by OID. An entity must exist
 * before its attributes, and attributes before the keys and index items that link them; Finish
 * belongs at the end. Free functions beside it compare names, append text and translate
 * referential rules.
 */
#include "reverse/rev_model.h"

#include "core/text.h"

namespace veltrix::reverse {

using namespace core;

std::string NameKey(std::string_view name)
{
    return UpperCase(Trim(name));
}

bool SameName(std::string_view a, std::string_view b)
{
    return NameKey(a) == NameKey(b);
}

TEntita *TRevModel::MakeEntity(std::string_view table, int n, const TGrid &grid)
{
    TEntita *entity = m_project.AddEntity();
    entity->SetName(table);
    entity->EntTableName = CutName(table);
    entity->Position.x = (n % grid.columns) * grid.dx + grid.offsetX;
    entity->Position.y = (n / grid.columns) * grid.dy + grid.offsetY;
    // emplace keeps the first entry, so of two tables whose names differ only in case or outer
    // blanks, FindEntity returns the first.
    m_entities.emplace(NameKey(table), entity);
    return entity;
}

TAtribut *TRevModel::MakeAttribute(TEntita &entity, std::string_view column)
{
    auto attribute = m_project.attributes.NewItem();
    attribute->SetName(column);
    attribute->AtrColName = CutName(column);
    attribute->oidEnt = entity.OID;
    TAtribut *added = m_project.attributes.Add(std::move(attribute));
    // Appending here in the order of the calls is what gives AttributesOf its catalog order.
    m_attributes[entity.OID].push_back(added);
    return added;
}

TEntita *TRevModel::FindEntity(std::string_view table) const
{
    const auto found = m_entities.find(NameKey(table));
    return found == m_entities.end() ? nullptr : found->second;
}

const std::vector<TAtribut *> &TRevModel::AttributesOf(const TEntita &entity) const
{
    // Lets an entity without attributes return a reference that stays valid.
    static const std::vector<TAtribut *> none;
    const auto found = m_attributes.find(entity.OID);
    return found == m_attributes.end() ? none : found->second;
}

TAtribut *TRevModel::FindAttribute(const TEntita &entity, std::string_view column) const
{
    // Migrated columns carry the parent's name, so the column name is what the catalog knows.
    const std::string key = NameKey(column);
    for (TAtribut *attribute : AttributesOf(entity))
        if (NameKey(attribute->AtrColName) == key)
            return attribute;
    return nullptr;
}

TRelace *TRevModel::MakeRelation(TEntita &parent, TEntita &child, std::string_view constraint)
{
    TRelace *relation = m_project.NewRelation(&parent, &child, kNonIdentifying);
    relation->SetName(constraint);
    relation->ForeignKeyName = std::string(constraint);
    return relation;
}

// The child's AtrPK is read here, so primary keys must be marked before columns are migrated.
void TRevModel::MigrateColumn(TAtribut &child, const TAtribut &parent, TRelace &relation)
{
    child.oidFKAtr = parent.OID;
    child.oidFKRel = relation.OID;
    child.oidFKEnt = parent.oidEnt;
    // With child customer_no and parent id, Name becomes id and AtrRoleName customer_no.
    // AtrColName is untouched, so FindAttribute still finds the column as customer_no.
    if (!SameName(child.Name, parent.Name)) {
        child.AtrRoleName = child.Name;
        child.Name = parent.Name;
    }
    if (child.AtrPK) {
        relation.RelType = kIdentifying;
        if (TEntita *entity = m_project.entities.ByOID(child.oidEnt))
            entity->EntDependent = true;
    }
}

void TRevModel::DeleteRelation(TRelace &relation)
{
    const std::int32_t oid = relation.OID;
    // Unlinks the migrated columns before the relation goes, or they would keep the OID of a
    // relation no longer in the project.
    for (TAtribut *attribute : m_project.attributes)
        if (attribute->oidFKRel == oid) {
            attribute->oidFKRel = 0;
            attribute->oidFKAtr = 0;
            attribute->oidFKEnt = 0;
            // An empty role name means MigrateColumn found the names equal and left Name alone, so
            // there is nothing to restore.
            if (!attribute->AtrRoleName.empty()) {
                attribute->Name = attribute->AtrRoleName;
                attribute->AtrRoleName.clear();
            }
        }
    const int position = m_project.relations.IndexOfOID(oid);
    if (position >= 0)
        m_project.relations.Delete(position);
}

TIndex *TRevModel::MakeIndex(TEntita &entity, std::string_view name)
{
    auto index = m_project.indexes.NewItem();
    index->SetName(name);
    index->oidEnt = entity.OID;
    return m_project.indexes.Add(std::move(index));
}

TIndex_item *TRevModel::MakeIndexItem(const TIndex &index, const TAtribut &attribute, int position)
{
    auto item = m_project.indexItems.NewItem();
    item->SetName(attribute.Name);
    item->oidInd = index.OID;
    item->oidAtr = attribute.OID;
    // Stored in one byte, so positions must stay within 0 to 255.
    item->Position = static_cast<std::uint8_t>(position);
    return m_project.indexItems.Add(std::move(item));
}

void TRevModel::Finish()
{
    m_project.RecalcAllLastOIDs();
}

void AppendText(StringList &lines, std::string_view text)
{
    // A text that splits into no lines still adds one empty line.
    StringList split = SplitLines(text);
    if (split.empty())
        split.emplace_back();
    lines.insert(lines.end(), split.begin(), split.end());
}

// Words are compared exactly, in upper case; SET DEFAULT, for instance, returns false and leaves
// code untouched.
bool RuleCode(std::string_view rule, std::uint8_t &code)
{
    if (rule == "RESTRICT" || rule == "NO ACTION")
        code = kRestrict;
    else if (rule == "CASCADE")
        code = kCascade;
    else if (rule == "SET NULL")
        code = kSetNull;
    else
        return false;
    return true;
}

} // namespace veltrix::reverse
