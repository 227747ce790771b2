#include "engines/expected_catalog.h"

#include "core/ansi_case.h"
#include "core/text.h"
#include "generation/generation_run.h"

#include <stdexcept>

namespace veltrix::engines {

using namespace core;
using namespace gen;

namespace {

// The switches as `veltrix-cli generate` sets them: the model's stored choices within what the type
// set allows, then the overrides.
GenSwitches SwitchesOf(const tprojekt &project, const SwitchOverrides &overrides)
{
    GenSwitches switches = StoredChoices(project).switches;
    for (const auto &[name, value] : overrides) {
        const std::optional<GenSwitch> which = SwitchNamed(name);
        if (!which)
            throw std::invalid_argument("no generation switch is named " + name);
        if (project.typeSet) {
            const std::string refusal = SwitchRefusal(*project.typeSet, *which, value);
            if (!refusal.empty())
                throw std::invalid_argument(refusal);
        }
        switches[*which] = value;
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
    Deriver(const tprojekt &project, const EnginePlatform &platform, const GenSwitches &switches)
        : p(project), m_platform(platform), m_switches(switches)
    {
    }

    Catalog Derive() const
    {
        Catalog catalog;
        if (m_switches[LTABLEGENER])
            for (const TEntita *entity : p.entities)
                catalog.tables.push_back(TableOf(*entity));
        if (m_switches[LDOMAINGENER] && m_platform.domains)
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
            if (attribute->AtrPK && m_switches[LPKGENER])
                table.primaryKey.push_back(Name(attribute->AtrColName));
            if (attribute->AtrUnique)
                table.uniqueConstraints.push_back({Name(attribute->AtrColName)});
        }
        if (m_switches[LREFINTEGGENER])
            for (const TRelace *relation : p.relations)
                if (relation->OidEntChild == entity.OID && relation->RelType < kInformative)
                    table.foreignKeys.push_back(ForeignKeyOf(*relation, entity));
        if (m_switches[LINDEXGENER])
            for (const TIndex *index : p.indexes)
                if (index->oidEnt == entity.OID)
                    table.indexes.push_back(IndexOf(*index));
        return table;
    }

    ForeignKey ForeignKeyOf(const TRelace &relation, const TEntita &child) const
    {
        const TEntita *parent = p.entities.ByOID(relation.OidEntParent);
        ForeignKey key;
        key.parentTable = Name(parent ? parent->EntTableName : std::string());
        for (const TAtribut *attribute : p.attributes) {
            if (attribute->oidEnt != child.OID || attribute->oidFKRel != relation.OID)
                continue;
            key.columns.push_back(Name(attribute->AtrColName));
            const TAtribut *source = p.attributes.ByOID(attribute->oidFKAtr);
            key.parentColumns.push_back(source ? Name(source->AtrColName) : std::string());
        }
        key.onUpdate = DeclaredAction(relation.RelRefParentUpdate, m_switches[LPARUPDRESTDEKL],
                                      m_switches[LPARUPDCASCDEKL], m_switches[LPARUPDSETNULLDEKL]);
        key.onDelete = DeclaredAction(relation.RelRefParentDelete, m_switches[LPARDELRESTDEKL],
                                      m_switches[LPARDELCASCDEKL], m_switches[LPARDELSETNULLDEKL]);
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
    const GenSwitches &m_switches;
};

} // namespace

Catalog ExpectedCatalog(const tprojekt &project, const EnginePlatform &platform,
                        const SwitchOverrides &overrides)
{
    const GenSwitches switches = SwitchesOf(project, overrides);
    return Deriver(project, platform, switches).Derive();
}

} // namespace veltrix::engines
