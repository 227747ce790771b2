// Naming rules: physical names made from logical ones.
#include "core/projekt.h"

#include "core/text.h"

namespace veltrix::core {

// The table is filled in first and the column into that result: "PK_%tablename%_%colname%" with
// ORDERS and ID gives "PK_ORDERS_ID".
std::string FillConstraintName(std::string_view pattern, std::string_view table, std::string_view column)
{
    return ReplaceNoCase(ReplaceNoCase(pattern, "%tablename%", table), "%colname%", column);
}

// Parent, child and relation are filled in that order, each working on the result of the one
// before.
std::string FillForeignKeyName(std::string_view pattern, std::string_view parent, std::string_view child,
                               std::string_view relation)
{
    return ReplaceNoCase(
        ReplaceNoCase(ReplaceNoCase(pattern, "%parenttablename%", parent), "%childtablename%", child),
        "%relname%", relation);
}

std::string tprojekt::TableNameFor(const TEntita &entity) const
{
    return TableNameFor(entity.Name);
}

std::string tprojekt::TableNameFor(std::string_view entityName) const
{
    // The rule is filled in before normalising and cutting, so both see the finished name. Without
    // a type set only the cut applies; columns and domains work the same way.
    const std::string name = ReplaceNoCase(tableNameRule, "%entname%", entityName);
    return CutName(typeSet ? typeSet->NormaliseTableName(name) : name);
}

std::string tprojekt::ColumnNameFor(const TAtribut &attribute) const
{
    // For columns %entname% stands for the entity's table name, not its logical name, and becomes
    // empty if the entity is not found.
    const TEntita *entity = entities.ByOID(attribute.oidEnt);
    return ColumnNameFor(attribute.Name, entity ? entity->EntTableName : std::string());
}

std::string tprojekt::ColumnNameFor(std::string_view attributeName, std::string_view tableName) const
{
    const std::string name =
        ReplaceNoCase(ReplaceNoCase(columnNameRule, "%atrname%", attributeName), "%entname%", tableName);
    return CutName(typeSet ? typeSet->NormaliseColumnName(name) : name);
}

std::string tprojekt::DomainNameFor(const TDict_item &item) const
{
    const std::string name = ReplaceNoCase(domainNameRule, "%dictname%", item.Name);
    return CutName(typeSet ? typeSet->NormaliseDomainName(name) : name);
}

} // namespace veltrix::core
