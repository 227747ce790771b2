// Naming rules: physical names made from logical ones.
#include "core/projekt.h"

#include "core/text.h"

namespace veltrix::core {

std::string FillConstraintName(std::string_view pattern, std::string_view table, std::string_view column)
{
    return ReplaceNoCase(ReplaceNoCase(pattern, "%tablename%", table), "%colname%", column);
}

std::string FillForeignKeyName(std::string_view pattern, std::string_view parent, std::string_view child,
                               std::string_view relation)
{
    return ReplaceNoCase(
        ReplaceNoCase(ReplaceNoCase(pattern, "%parenttablename%", parent), "%childtablename%", child),
        "%relname%", relation);
}

std::string tprojekt::TableNameFor(const TEntita &entity) const
{
    const std::string name = ReplaceNoCase(tableNameRule, "%entname%", entity.Name);
    return CutName(typeSet ? typeSet->NormaliseTableName(name) : name);
}

std::string tprojekt::ColumnNameFor(const TAtribut &attribute) const
{
    std::string name = ReplaceNoCase(columnNameRule, "%atrname%", attribute.Name);
    const TEntita *entity = entities.ByOID(attribute.oidEnt);
    name = ReplaceNoCase(name, "%entname%", entity ? entity->EntTableName : std::string());
    return CutName(typeSet ? typeSet->NormaliseColumnName(name) : name);
}

std::string tprojekt::DomainNameFor(const TDict_item &item) const
{
    const std::string name = ReplaceNoCase(domainNameRule, "%dictname%", item.Name);
    return CutName(typeSet ? typeSet->NormaliseDomainName(name) : name);
}

} // namespace veltrix::core
