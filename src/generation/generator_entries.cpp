#include "generation/generator.h"

#include "core/razitko.h"
#include "core/text.h"
#include "generation/generator_lookups.h"

namespace veltrix::gen {

namespace {

// The lines each followed by a carriage return.
std::string linesWithBreaks(const core::StringList &lines)
{
    std::string text;
    for (const std::string &line : lines) {
        text += line;
        text += '\r';
    }
    return text;
}

template <class Passes>
std::string columnNames(const std::vector<core::TAtribut *> &attributes, Passes passes)
{
    std::string names;
    for (const core::TAtribut *attribute : attributes)
        if (passes(*attribute)) {
            if (!names.empty())
                names += ',';
            names += attribute->AtrColName;
        }
    return names;
}

} // namespace

std::string Tgenerator::cutToColumnLength(std::string name) const
{
    const std::int32_t limit = m_project.typeSet->ColumnNameLength;
    if (limit > 0 && name.size() > static_cast<std::size_t>(limit))
        name.resize(static_cast<std::size_t>(limit));
    return name;
}

void Tgenerator::refreshModelWide()
{
    const core::TRazitko &stamp = m_project.stamp;
    auto &text = m_context.text;
    text[PROJECTNAME] = stamp.ProjectName;
    text[MODELNAME] = stamp.ModelName;
    text[AUTHORNAME] = stamp.Author;
    text[COMPANY] = stamp.Company;
    text[VERSION] = stamp.Version;
    // Formatting dates is slow next to the rest of a directive; they rarely change.
    if (m_datesOf != std::pair{stamp.Created, stamp.Modified} || text[CREATEDDATE].empty()) {
        m_datesOf = {stamp.Created, stamp.Modified};
        text[CREATEDDATE] = core::ShortDateText(stamp.Created);
        text[MODIFIEDDATE] = core::ShortDateText(stamp.Modified);
    }
    text[DATABASETYPE] = m_project.typeSet->Name;
}

void Tgenerator::setTableEntries(const core::TEntita &entity)
{
    auto &flag = m_context.flag;
    for (ContextFlag f = LENTPARUPDREST; f <= LENTCHILDUPDREST; f = ContextFlag(f + 1))
        flag[f] = false;
    for (const core::TRelace *relation : entity.parentRelations) {
        if (relation->RelType >= core::kInformative)
            continue;
        flag[LENTPARUPDREST] = flag[LENTPARUPDREST] || relation->RelRefParentUpdate == core::kRestrict;
        flag[LENTPARUPDCASC] = flag[LENTPARUPDCASC] || relation->RelRefParentUpdate == core::kCascade;
        flag[LENTPARUPDSETNULL] = flag[LENTPARUPDSETNULL] || relation->RelRefParentUpdate == core::kSetNull;
        flag[LENTPARDELREST] = flag[LENTPARDELREST] || relation->RelRefParentDelete == core::kRestrict;
        flag[LENTPARDELCASC] = flag[LENTPARDELCASC] || relation->RelRefParentDelete == core::kCascade;
        flag[LENTPARDELSETNULL] = flag[LENTPARDELSETNULL] || relation->RelRefParentDelete == core::kSetNull;
    }
    for (const core::TRelace *relation : entity.childRelations) {
        if (relation->RelType >= core::kInformative)
            continue;
        flag[LENTCHILDINSREST] = flag[LENTCHILDINSREST] || relation->RelRefChildInsert == core::kRestrict;
        flag[LENTCHILDUPDREST] = flag[LENTCHILDUPDREST] || relation->RelRefChildUpdate == core::kRestrict;
    }
    flag[LENTPARUPD] = flag[LENTPARUPDREST] || flag[LENTPARUPDCASC] || flag[LENTPARUPDSETNULL];
    flag[LENTPARDEL] = flag[LENTPARDELREST] || flag[LENTPARDELCASC] || flag[LENTPARDELSETNULL];
    flag[LENTCHILDUPD] = flag[LENTCHILDUPDREST];
    flag[LENTCHILDINS] = flag[LENTCHILDINSREST];
    const GenSwitches &s = Switches;
    flag[LENTPARUPDTRIG] = (flag[LENTPARUPDREST] && !s[LPARUPDRESTDEKL]) ||
                           (flag[LENTPARUPDCASC] && !s[LPARUPDCASCDEKL]) ||
                           (flag[LENTPARUPDSETNULL] && !s[LPARUPDSETNULLDEKL]);
    flag[LENTPARDELTRIG] = (flag[LENTPARDELREST] && !s[LPARDELRESTDEKL]) ||
                           (flag[LENTPARDELCASC] && !s[LPARDELCASCDEKL]) ||
                           (flag[LENTPARDELSETNULL] && !s[LPARDELSETNULLDEKL]);
    flag[LENTCHILDUPDTRIG] = flag[LENTCHILDUPDREST] && !s[LCHILDUPDRESTDEKL];
    flag[LENTCHILDINSTRIG] = flag[LENTCHILDINSREST] && !s[LCHILDINSRESTDEKL];

    auto &text = m_context.text;
    text[TABLENAME] = entity.EntTableName;
    text[USERTRIGGER] =
        core::ReplaceNoCase(linesWithBreaks(entity.UserTriggers), "%tablename%", text[TABLENAME]);
    text[TABLESTORAGE] =
        core::ReplaceNoCase(core::JoinLines(entity.Storage, "\r"), "%tablename%", text[TABLENAME]);
}

void Tgenerator::setColumnEntries(const core::TAtribut &attribute)
{
    auto &text = m_context.text;
    auto &flag = m_context.flag;
    text[ATRNAME] = attribute.Name;
    text[COLNAME] = attribute.AtrColName;
    flag[UNIQUEATR] = attribute.AtrUnique;
    core::PhysicalInfo info = m_project.PhysicalInfoOf(attribute);
    text[TYPE] = std::move(info.typeName);
    text[TYPSQL] = std::move(info.physicalType);
    text[DEFAULT] = std::move(info.defaultValue);
    text[CHECK] = std::move(info.check);
    text[DEF] = std::move(info.def);
    text[DEF2VALUE] = std::move(info.def2);
    const bool fromDomain = DictAsDomain && attribute.oidDict != 0;
    const core::TDict_item *domain = fromDomain ? m_project.dictionary.ByOID(attribute.oidDict) : nullptr;
    text[DICTNAME] = domain ? domain->PhysicalName : std::string();
    flag[ATRISDICT] = domain != nullptr;
    text[CONSTRAINT] =
        core::IsBlank(info.constraint)
            ? std::string()
            : cutToColumnLength(core::FillConstraintName(info.constraint, text[TABLENAME], text[COLNAME]));
    text[LENGTH] = std::to_string(info.length);
    text[DECIMAL] = std::to_string(info.decimals);
    flag[NOTNULL] = attribute.AtrNotNull;
    flag[DEFAULTEXIST] = !core::IsBlank(text[DEFAULT]);
    flag[CHECKEXIST] = !core::IsBlank(text[CHECK]);
    flag[DEFEXIST] = !core::IsBlank(text[DEF]);
    flag[DEF2EXIST] = !core::IsBlank(text[DEF2VALUE]);
    flag[CONSTRAINTEXIST] = !core::IsBlank(text[CONSTRAINT]);
}

void Tgenerator::setIndexEntries(const core::TIndex &index)
{
    auto &text = m_context.text;
    text[INDEXNAME] = index.Name;
    text[INDEXEXPR] = index.Expression;
    text[INDEXFILTER] = index.Filter;
    m_context.flag[UNIQUE] = index.IndexUnique;
    m_context.flag[CLUSTERED] = index.IndexClustered;
    m_context.flag[DESC] = index.IndexDescend;
    text[INDEXSTORAGE] = core::ReplaceNoCase(
        core::ReplaceNoCase(linesWithBreaks(index.Storage), "%tablename%", text[TABLENAME]), "%indexname%",
        text[INDEXNAME]);
}

void Tgenerator::setRelationEntries(const core::TRelace &relation, bool asParent)
{
    auto &text = m_context.text;
    auto &flag = m_context.flag;
    text[RELNAME] = relation.Name;
    text[PARENTTABLENAME] = relation.parent ? relation.parent->EntTableName : std::string();
    text[CHILDTABLENAME] = relation.child ? relation.child->EntTableName : std::string();
    text[FRELNAME] = cutToColumnLength(core::FillForeignKeyName(
        relation.ForeignKeyName, text[PARENTTABLENAME], text[CHILDTABLENAME], text[RELNAME]));
    text[PARENTKEYS] = relation.parent ? columnNames(relation.parent->ownAttributes,
                                                     [](const core::TAtribut &a) { return a.AtrPK; })
                                       : std::string();
    text[CHILDKEYS] = relation.child
                          ? columnNames(relation.child->ownAttributes,
                                        [&](const core::TAtribut &a) { return a.oidFKRel == relation.OID; })
                          : std::string();
    flag[ISPARENT] = asParent;
    flag[ISCHILD] = !asParent;
    const auto is = [](std::uint8_t value, int code) { return value == code; };
    flag[PARUPDNONE] = is(relation.RelRefParentUpdate, core::kActionNone);
    flag[PARUPDSETNULL] = is(relation.RelRefParentUpdate, core::kSetNull);
    flag[PARUPDRESTRICT] = is(relation.RelRefParentUpdate, core::kRestrict);
    flag[PARUPDCASCADE] = is(relation.RelRefParentUpdate, core::kCascade);
    flag[PARDELNONE] = is(relation.RelRefParentDelete, core::kActionNone);
    flag[PARDELSETNULL] = is(relation.RelRefParentDelete, core::kSetNull);
    flag[PARDELRESTRICT] = is(relation.RelRefParentDelete, core::kRestrict);
    flag[PARDELCASCADE] = is(relation.RelRefParentDelete, core::kCascade);
    flag[CHILDINSNONE] = is(relation.RelRefChildInsert, core::kActionNone);
    flag[CHILDINSSETNULL] = is(relation.RelRefChildInsert, core::kSetNull);
    flag[CHILDINSRESTRICT] = is(relation.RelRefChildInsert, core::kRestrict);
    flag[CHILDUPDNONE] = is(relation.RelRefChildUpdate, core::kActionNone);
    flag[CHILDUPDSETNULL] = is(relation.RelRefChildUpdate, core::kSetNull);
    flag[CHILDUPDRESTRICT] = is(relation.RelRefChildUpdate, core::kRestrict);

    const GenSwitches &s = Switches;
    flag[LRELPARUPDRESTDEKL] = flag[PARUPDRESTRICT] && s[LPARUPDRESTDEKL];
    flag[LRELPARUPDCASCDEKL] = flag[PARUPDCASCADE] && s[LPARUPDCASCDEKL];
    flag[LRELPARUPDSETNULLDEKL] = flag[PARUPDSETNULL] && s[LPARUPDSETNULLDEKL];
    flag[LRELPARDELRESTDEKL] = flag[PARDELRESTRICT] && s[LPARDELRESTDEKL];
    flag[LRELPARDELCASCDEKL] = flag[PARDELCASCADE] && s[LPARDELCASCDEKL];
    flag[LRELPARDELSETNULLDEKL] = flag[PARDELSETNULL] && s[LPARDELSETNULLDEKL];
    flag[LRELCHILDINSRESTDEKL] = flag[CHILDINSRESTRICT] && s[LCHILDINSRESTDEKL];
    flag[LRELCHILDUPDRESTDEKL] = flag[CHILDUPDRESTRICT] && s[LCHILDUPDRESTDEKL];
    flag[LRELPARUPDDEKL] =
        flag[LRELPARUPDRESTDEKL] || flag[LRELPARUPDCASCDEKL] || flag[LRELPARUPDSETNULLDEKL];
    flag[LRELPARDELDEKL] =
        flag[LRELPARDELRESTDEKL] || flag[LRELPARDELCASCDEKL] || flag[LRELPARDELSETNULLDEKL];
    flag[LRELCHILDUPDDEKL] = flag[LRELCHILDUPDRESTDEKL];
    flag[LRELCHILDINSDEKL] = flag[LRELCHILDINSRESTDEKL];
    flag[LRELANYDEKL] =
        flag[LRELPARUPDDEKL] || flag[LRELPARDELDEKL] || flag[LRELCHILDUPDDEKL] || flag[LRELCHILDINSDEKL];
    flag[LRELUPDTRIG] =
        (flag[PARUPDRESTRICT] && !s[LPARUPDRESTDEKL]) || (flag[PARUPDCASCADE] && !s[LPARUPDCASCDEKL]) ||
        (flag[PARUPDSETNULL] && !s[LPARUPDSETNULLDEKL]) || (flag[CHILDUPDRESTRICT] && !s[LCHILDUPDRESTDEKL]);
    flag[LRELDELTRIG] = (flag[PARDELRESTRICT] && !s[LPARDELRESTDEKL]) ||
                        (flag[PARDELCASCADE] && !s[LPARDELCASCDEKL]) ||
                        (flag[PARDELSETNULL] && !s[LPARDELSETNULLDEKL]);
    flag[LRELINSTRIG] = flag[CHILDINSRESTRICT] && !s[LCHILDINSRESTDEKL];
}

void Tgenerator::setDictionaryEntries(const core::TDict_item &item)
{
    auto &text = m_context.text;
    auto &flag = m_context.flag;
    text[DICTNAME] = item.PhysicalName;
    text[DEFAULT] = item.DictDefault;
    flag[DEFAULTEXIST] = !core::IsBlank(item.DictDefault);
    text[CHECK] = item.DictCheck;
    flag[CHECKEXIST] = !core::IsBlank(item.DictCheck);
    text[DEF] = item.DictDef;
    flag[DEFEXIST] = !core::IsBlank(item.DictDef);
    text[DEF2VALUE] = item.DictDef2;
    flag[DEF2EXIST] = !core::IsBlank(item.DictDef2);
    const core::TTyp *type = m_project.types ? m_project.types->ByOID(item.OidType) : nullptr;
    text[TYPSQL] = type ? core::DisplayType(*type, item.DictLength, item.DictDecimal) : std::string();
}

} // namespace veltrix::gen
