#include "engines/expected_catalog.h"

#include "core/ansi_case.h"
#include "core/text.h"

#include <stdexcept>

namespace veltrix::engines {

using namespace core;

namespace {

constexpr std::pair<const char *, GenOption> kSwitchNames[] = {
    {"LPARUPDRESTDEKL", kParUpdRestrict},
    {"LPARUPDCASCDEKL", kParUpdCascade},
    {"LPARUPDSETNULLDEKL", kParUpdSetNull},
    {"LPARDELRESTDEKL", kParDelRestrict},
    {"LPARDELCASCDEKL", kParDelCascade},
    {"LPARDELSETNULLDEKL", kParDelSetNull},
    {"LCHILDINSRESTDEKL", kChildInsRestrict},
    {"LCHILDUPDRESTDEKL", kChildUpdRestrict},
    {"LDROPTABLEGENER", kDropTables},
    {"LTRIGGERSGENER", kTriggers},
    {"LINDEXGENER", kIndexes},
    {"LTABLEGENER", kTables},
    {"LREFINTEGGENER", kRefInteg},
    {"LDROPINDEXGENER", kDropIndexes},
    {"LDROPTRIGGERGENER", kDropTriggers},
    {"LTRIGGERSUSERGENER", kUserTriggers},
    {"LBEFORESCRIPT", kBeforeScript},
    {"LAFTERSCRIPT", kAfterScript},
    {"LPKASCONSTRAINT", kPkConstraint},
    {"LFKASCONSTRAINT", kFkConstraint},
    {"LDROPDOMAINGENER", kDropDomains},
    {"LDOMAINGENER", kDomains},
    {"LPKGENER", kPrimaryKeys},
};

using Switches = std::array<bool, kGenOptionCount>;

Switches SwitchesOf(const tprojekt &project, const SwitchOverrides &overrides)
{
    Switches switches = project.options;
    for (const auto &[name, value] : overrides) {
        bool known = false;
        for (const auto &[switchName, option] : kSwitchNames)
            if (EqualNoCase(name, switchName)) {
                switches[option] = value;
                known = true;
            }
        if (!known)
            throw std::invalid_argument("no generation switch is named " + name);
    }
    return switches;
}

// The action a foreign key declares for a referential-action code, given the switches that choose
// declaration (restrict, cascade, set null) for that event.
RefAction DeclaredAction(std::uint8_t code, bool restrict, bool cascade, bool setNull)
{
    switch (code) {
    case kRestrict:
        return restrict ? RefAction::Restrict : RefAction::None;
    case kCascade:
        return cascade ? RefAction::Cascade : RefAction::None;
    case kSetNull:
        return setNull ? RefAction::SetNull : RefAction::None;
    default:
        return RefAction::None;
    }
}

class Deriver
{
public:
    Deriver(const tprojekt &project, const EnginePlatform &platform, const Switches &switches)
        : p(project), m_platform(platform), m_switches(switches)
    {
    }

    Catalog Derive() const
    {
        Catalog catalog;
        if (m_switches[kTables])
            for (const TEntita *entity : p.entities)
                catalog.tables.push_back(TableOf(*entity));
        if (m_switches[kDomains] && p.typeSet && p.typeSet->lDomains && m_platform.domains)
            for (const TDict_item *item : p.dictionary)
                catalog.domains.push_back(Name(item->PhysicalName));
        return catalog;
    }

private:
    std::string Name(const std::string &name) const
    {
        std::string folded = Trim(name);
        if (m_platform.nameCase == EnginePlatform::NameCase::Upper)
            MakeUpperAnsi(folded);
        else if (m_platform.nameCase == EnginePlatform::NameCase::Lower)
            MakeLowerAnsi(folded);
        return folded;
    }

    Column ColumnOf(const TAtribut &attribute) const
    {
        const PhysicalInfo info = p.PhysicalInfoOf(attribute);
        Column column{Name(attribute.AtrColName),
                      m_platform.typeName ? m_platform.typeName(info) : info.physicalType,
                      attribute.AtrNotNull,
                      {}};
        if (!IsBlank(info.defaultValue))
            column.defaultText =
                m_platform.defaultText ? m_platform.defaultText(info.defaultValue) : Trim(info.defaultValue);
        return column;
    }

    Table TableOf(const TEntita &entity) const
    {
        Table table;
        table.name = Name(entity.EntTableName);
        for (const TAtribut *attribute : p.attributes) {
            if (attribute->oidEnt != entity.OID)
                continue;
            table.columns.push_back(ColumnOf(*attribute));
            if (attribute->AtrPK && m_switches[kPrimaryKeys])
                table.primaryKey.push_back(Name(attribute->AtrColName));
            if (attribute->AtrUnique)
                table.uniqueConstraints.push_back({Name(attribute->AtrColName)});
        }
        if (m_switches[kRefInteg] && p.typeSet && p.typeSet->ReferentialIntegrity)
            for (const TRelace *relation : p.relations)
                if (relation->OidEntChild == entity.OID && relation->RelType < kInformative)
                    table.foreignKeys.push_back(ForeignKeyOf(*relation, entity));
        if (m_switches[kIndexes])
            for (const TIndex *index : p.indexes)
                if (index->oidEnt == entity.OID)
                    table.indexes.push_back(IndexOf(*index));
        return table;
    }

    ForeignKey ForeignKeyOf(const TRelace &relation, const TEntita &child) const
    {
        const TEntita *parent = p.entities.ByOID(relation.OidEntParent);
        const std::string parentTable = parent ? parent->EntTableName : std::string();
        std::string name = ReplaceNoCase(relation.ForeignKeyName, "%parenttablename%", parentTable);
        name = ReplaceNoCase(name, "%childtablename%", child.EntTableName);
        name = ReplaceNoCase(name, "%relname%", relation.Name);
        if (p.typeSet && name.size() > static_cast<std::size_t>(p.typeSet->ColumnNameLength))
            name.resize(static_cast<std::size_t>(p.typeSet->ColumnNameLength));

        ForeignKey key;
        key.name = Name(name);
        key.parentTable = Name(parentTable);
        for (const TAtribut *attribute : p.attributes) {
            if (attribute->oidEnt != child.OID || attribute->oidFKRel != relation.OID)
                continue;
            key.columns.push_back(Name(attribute->AtrColName));
            const TAtribut *source = p.attributes.ByOID(attribute->oidFKAtr);
            key.parentColumns.push_back(source ? Name(source->AtrColName) : std::string());
        }
        key.onUpdate = DeclaredAction(relation.RelRefParentUpdate, m_switches[kParUpdRestrict],
                                      m_switches[kParUpdCascade], m_switches[kParUpdSetNull]);
        key.onDelete = DeclaredAction(relation.RelRefParentDelete, m_switches[kParDelRestrict],
                                      m_switches[kParDelCascade], m_switches[kParDelSetNull]);
        return key;
    }

    Index IndexOf(const TIndex &index) const
    {
        Index result{Name(index.Name), index.IndexUnique, {}};
        for (const TIndex_item *item : p.indexItems)
            if (item->oidInd == index.OID)
                result.columns.push_back({Name(item->Name), m_platform.perColumnDescending
                                                                ? item->IndItDescend
                                                                : index.IndexDescend});
        return result;
    }

    const tprojekt &p;
    const EnginePlatform &m_platform;
    const Switches &m_switches;
};

} // namespace

Catalog ExpectedCatalog(const tprojekt &project, const EnginePlatform &platform,
                        const SwitchOverrides &overrides)
{
    const Switches switches = SwitchesOf(project, overrides);
    return Deriver(project, platform, switches).Derive();
}

} // namespace veltrix::engines
