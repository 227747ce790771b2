// The text of an entity box: its title and one line per shown attribute and index.
#include "designer/graph_entita.h"
#include "designer/graphcontext2.h"

#include "core/projekt.h"
#include "core/text.h"

namespace veltrix::designer {

namespace {

// The limit applies to the joined role and attribute name only; shorter names pass through
// unchanged.
constexpr std::size_t kMaxFullRoleName = 101;

// "NAME(length,decimals)", decimals only where the type also has a length.
std::string typeWithSize(const core::TTyp &type, std::int32_t length, std::int32_t decimals)
{
    std::string text = type.Name;
    if (type.LengthExist) {
        text += "(" + std::to_string(length);
        if (type.DecimalExist)
            text += "," + std::to_string(decimals);
        text += ")";
    }
    return text;
}

// The dictionary item takes precedence. If it exists and the attribute has no type, its physical
// name is used; if both are set, the item's own type and sizes count, not the attribute's. Without
// an item, the attribute's type and sizes are used. An unknown type, or a project without a type
// list, gives an empty text.
std::string physicalTypeText(const core::tprojekt &project, const core::TAtribut &attribute)
{
    const core::TDict_item *item =
        attribute.oidDict != 0 ? project.dictionary.ByOID(attribute.oidDict) : nullptr;
    if (item && attribute.oidType == 0)
        return item->PhysicalName;
    if (item) {
        const core::TTyp *type = project.types ? project.types->ByOID(item->OidType) : nullptr;
        return type ? typeWithSize(*type, item->DictLength, item->DictDecimal) : std::string();
    }
    const core::TTyp *type = project.types ? project.types->ByOID(attribute.oidType) : nullptr;
    return type ? typeWithSize(*type, attribute.AtrLength, attribute.AtrDecimal) : std::string();
}

std::string attributeText(const tgraphcontext2 &context, const core::TAtribut &attribute)
{
    // An attribute with column name ID, a type named CHAR with a length of 10, and the not-null
    // flag reads "ID CHAR(10) NN". Role names play no part in this view.
    if (context.physicalView) {
        std::string text = attribute.AtrColName + " " + physicalTypeText(context.project, attribute);
        if (attribute.AtrNotNull)
            text += " NN";
        return text;
    }
    // A blank role name is settled first, so the full form below cannot begin with a bare dot.
    if (core::IsBlank(attribute.AtrRoleName))
        return attribute.Name;
    if (!context.fullRoleNames)
        return attribute.AtrRoleName;
    return (attribute.AtrRoleName + "." + attribute.Name).substr(0, kMaxFullRoleName);
}

} // namespace

// Replaces the earlier lines, so it can be run repeatedly. The display depth adds groups step by
// step: 0 shows no attributes, 1 the primary keys, 2 also foreign keys, 3 also the rest. At depth
// 2, a plain attribute is dropped while a foreign key outside the primary key gets "(FK)". The
// caller must pass attributes and indexes of this entity alone, as ownership is not checked here.
void tgraph_entita::ComposeText(std::span<const core::TAtribut *const> attributes,
                                std::span<const core::TIndex *const> indexes)
{
    attributeLines.clear();
    indexLines.clear();
    title = m_context.physicalView ? entity.EntTableName : entity.Name;
    const std::uint8_t depth = m_context.displayDepth;
    for (const core::TAtribut *attribute : attributes) {
        const bool foreign = attribute->oidFKAtr != 0;
        std::string text = attributeText(m_context, *attribute);
        if (attribute->AtrPK && foreign && depth >= 1)
            attributeLines.push_back({text + " (PFK)", kPrimaryForeignKeyLine});
        else if (attribute->AtrPK && !foreign && depth >= 1)
            attributeLines.push_back({text + " (PK)", kPrimaryKeyLine});
        else if (!attribute->AtrPK && foreign && depth >= 2)
            attributeLines.push_back({text + " (FK)", kForeignKeyLine});
        else if (!attribute->AtrPK && !foreign && depth >= 3)
            attributeLines.push_back({std::move(text), kOtherLine});
    }
    // Index names are collected at every depth, and the showIndexes setting is not consulted here.
    for (const core::TIndex *index : indexes)
        indexLines.push_back(index->Name);
}

// Picks this entity's attributes and indexes out of the project's full lists, so the lines keep
// the project's order. The gathered pointers are used just for this call.
void tgraph_entita::ComposeText()
{
    const core::tprojekt &project = m_context.project;
    std::vector<const core::TAtribut *> attributes;
    for (const core::TAtribut *attribute : project.attributes)
        if (attribute->oidEnt == entity.OID)
            attributes.push_back(attribute);
    std::vector<const core::TIndex *> indexes;
    for (const core::TIndex *index : project.indexes)
        if (index->oidEnt == entity.OID)
            indexes.push_back(index);
    ComposeText(attributes, indexes);
}

} // namespace veltrix::designer
