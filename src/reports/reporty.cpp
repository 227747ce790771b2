/*
 * Builds the text report of a project as a list of lines and writes it to a file. ChosenSections
 * reads the settings into one flag per section, BuildReport runs the writers of the chosen
 * sections over a single ReportBuilder, and SaveReport joins the lines and writes them. The
 * builder indexes entities, attributes, relations and keys by OID once, and the section writers
 * then append to its shared list of lines. A section's position is the same in the settings, the
 * choice and the table of writers, and that order is also the order in the report.
 */
#include "reports/reporty.h"

#include "core/atomic_file.h"
#include "core/text.h"
#include "reports/report_texts.h"

#include <cstdio>
#include <unordered_map>
#include <vector>

namespace veltrix::reports {

using core::StringList;
using core::TAtribut;
using core::TDict_item;
using core::TEntita;
using core::TRelace;

namespace {

// The two overloads let Format take std::string and C strings alike. The pointer is valid only as
// long as the argument, which Format holds by reference until it has finished.
const char *cText(const std::string &text)
{
    return text.c_str();
}
const char *cText(const char *text)
{
    return text;
}

// One line by a printf format whose every placeholder is %s (padded or not).
template <class... Texts> std::string Format(const char *format, const Texts &...values)
{
    // The first call only measures. Widths are minimums: "%-20s %-20s" gives 41 characters for
    // short texts, and a first text of 25 makes it 46 without cutting anything.
    const int size = std::snprintf(nullptr, 0, format, cText(values)...);
    if (size <= 0)
        return {};
    std::string line(static_cast<std::size_t>(size), '\0');
    // The size passed has one more for the terminator, which falls on the string's own closing
    // null.
    std::snprintf(line.data(), line.size() + 1, format, cText(values)...);
    return line;
}

// Collects the report's lines from indexes over the project. It keeps a reference to the project
// and pointers to its items, so the project must outlive it and stay unchanged meanwhile.
class ReportBuilder
{
public:
    explicit ReportBuilder(const core::tprojekt &project);

    void EntitySummary();
    void AttributeSummary();
    void RelationSummary();
    void DictionarySummary();
    void EntityDetail();
    void AttributeDetail();
    void RelationDetail();
    void DictionaryDetail();

    // Public so that BuildReport can move the finished list out.
    StringList lines;

private:
    void add(std::string line) { lines.push_back(std::move(line)); }
    void blank(int count = 1) { lines.insert(lines.end(), static_cast<std::size_t>(count), std::string()); }

    // The reference points into the index or to a shared empty list, so callers need no check for
    // an entity without attributes.
    const std::vector<const TAtribut *> &attributesOf(const TEntita &entity) const;
    std::string entityName(std::int32_t oid) const;
    std::string keyOf(std::int32_t entity) const;
    // ParentKeyNames: the key of the parent entity, empty when there is none.
    std::string parentKeyOf(const TRelace &relation) const;
    std::string dictionaryTypeText(const TDict_item &item) const;
    std::string relationRow(const TRelace &relation) const;
    std::string relationHeading() const;

    const core::tprojekt &m_project;
    // Looked up once, so that the report of a big model passes over each list only once.
    std::unordered_map<std::int32_t, const TEntita *> m_entities;                 // the first of each OID
    // Within an entity the attributes keep the project's order.
    std::unordered_map<std::int32_t, std::vector<const TAtribut *>> m_attributes; // per entity OID
    std::unordered_map<std::int32_t, std::vector<const TRelace *>> m_relations;   // where parent or child
    std::unordered_map<std::int32_t, std::string> m_keys; // PrimaryKeyNames per entity OID
};

ReportBuilder::ReportBuilder(const core::tprojekt &project) : m_project(project)
{
    for (const TEntita *entity : project.entities)
        m_entities.try_emplace(entity->OID, entity);
    // Key names are joined in attribute order: key attributes "ID" and "Line" give "ID,Line". An
    // entity without key attributes gets no entry in m_keys.
    for (const TAtribut *attribute : project.attributes) {
        m_attributes[attribute->oidEnt].push_back(attribute);
        if (attribute->AtrPK) {
            std::string &key = m_keys[attribute->oidEnt];
            key += (key.empty() ? "" : ",") + attribute->Name;
        }
    }
    for (const TRelace *relation : project.relations) {
        m_relations[relation->OidEntParent].push_back(relation);
        // A relation from an entity to itself is entered once, or the entity's details would list
        // it twice.
        if (relation->OidEntChild != relation->OidEntParent)
            m_relations[relation->OidEntChild].push_back(relation);
    }
}

const std::vector<const TAtribut *> &ReportBuilder::attributesOf(const TEntita &entity) const
{
    // Static because a reference to it is returned. The lookup uses find, as operator[] would
    // insert and cannot be used in a const method.
    static const std::vector<const TAtribut *> kNone;
    const auto found = m_attributes.find(entity.OID);
    return found != m_attributes.end() ? found->second : kNone;
}

std::string ReportBuilder::entityName(std::int32_t oid) const
{
    // OID 0 stands for no entity and is not looked up; it gives an empty name, as does an OID that
    // is not in the project.
    const auto found = oid != 0 ? m_entities.find(oid) : m_entities.end();
    return found != m_entities.end() ? found->second->Name : std::string();
}

std::string ReportBuilder::keyOf(std::int32_t entity) const
{
    const auto found = m_keys.find(entity);
    return found != m_keys.end() ? found->second : std::string();
}

std::string ReportBuilder::parentKeyOf(const TRelace &relation) const
{
    // m_keys is filled from the attributes alone, so it can hold a key for an OID that has no
    // entity. The check keeps such a key out of the report.
    return m_entities.contains(relation.OidEntParent) ? keyOf(relation.OidEntParent) : std::string();
}

std::string ReportBuilder::dictionaryTypeText(const TDict_item &item) const
{
    // Without a type list, or when the item's type is not found, the type text stays empty.
    const core::TTyp *type = m_project.types ? m_project.types->ByOID(item.OidType) : nullptr;
    return type ? core::DisplayType(*type, item.DictLength, item.DictDecimal) : std::string();
}

std::string ReportBuilder::relationHeading() const
{
    // The widths must match those in relationRow, which prints the rows under this heading.
    return Format("%-20s %-20s %-20s %-10s %-20s", texts::kRelation, texts::kParent, texts::kChild,
                  texts::kType, texts::kKey);
}

std::string ReportBuilder::relationRow(const TRelace &relation) const
{
    return Format("%-20s %-20s %-20s %-10s %-20s", relation.Name, entityName(relation.OidEntParent),
                  entityName(relation.OidEntChild), texts::RelationTypeWord(relation.RelType),
                  parentKeyOf(relation));
}

void ReportBuilder::EntitySummary()
{
    add(texts::kEntitySummaryTitle);
    add(Format("%-20s %-20s %-20s %-20s", texts::kEntity, texts::kTable, texts::kKind, texts::kPrimaryKey));
    blank();
    // Entities come in project order; one without a key has an empty last column.
    for (const TEntita *entity : m_project.entities)
        add(Format("%-20s %-20s %-20s %-20s", entity->Name, entity->EntTableName,
                   texts::EntityKind(entity->EntDependent), keyOf(entity->OID)));
    blank(2);
}

void ReportBuilder::AttributeSummary()
{
    add(texts::kAttributeSummaryTitle);
    add(Format("%-20s %-20s %-15s %-5s %-5s %-5s", texts::kEntity, texts::kAttribute, texts::kType, "NULL",
               "PK", "FK"));
    blank();
    // Rows are grouped by entity, so they can differ from the order of project.attributes, and an
    // attribute whose entity is not in the project is left out. The NULL column is the opposite of
    // AtrNotNull: a required attribute shows "no".
    for (const TEntita *entity : m_project.entities)
        for (const TAtribut *attribute : attributesOf(*entity))
            add(Format("%-20s %-20s %-15s %-5s %-5s %-5s", entity->Name, attribute->Name,
                       m_project.TypeText(*attribute), texts::YesNo(!attribute->AtrNotNull),
                       texts::YesNo(attribute->AtrPK), texts::YesNo(attribute->oidFKAtr != 0)));
    blank(2);
}

void ReportBuilder::RelationSummary()
{
    add(texts::kRelationSummaryTitle);
    add(relationHeading());
    blank();
    for (const TRelace *relation : m_project.relations)
        add(relationRow(*relation));
    blank(2);
}

void ReportBuilder::DictionarySummary()
{
    add(texts::kDictionarySummaryTitle);
    add(Format("%-20s %-20s", texts::kDomain, texts::kType));
    blank();
    for (const TDict_item *item : m_project.dictionary)
        add(Format("%-20s %-20s", item->Name, dictionaryTypeText(*item)));
    blank(2);
}

void ReportBuilder::EntityDetail()
{
    add(texts::kEntityDetailTitle);
    blank();
    // Each entity gets its own block: labelled lines, a table of attributes, then a table of
    // relations.
    for (const TEntita *entity : m_project.entities) {
        add(Format(texts::kEntityLabel, entity->Name));
        add(Format(texts::kTableLabel, entity->EntTableName));
        add(Format(texts::kKindLabel, texts::EntityKind(entity->EntDependent)));
        add(Format(texts::kPrimaryKeyLabel, keyOf(entity->OID)));
        blank();
        add(Format("%-20s %-15s %-5s %-5s %-5s", texts::kAttribute, texts::kType, "NULL", "PK", "FK"));
        blank();
        for (const TAtribut *attribute : attributesOf(*entity))
            add(Format("%-20s %-15s %-5s %-5s %-5s", attribute->Name, m_project.TypeText(*attribute),
                       texts::YesNo(!attribute->AtrNotNull), texts::YesNo(attribute->AtrPK),
                       texts::YesNo(attribute->oidFKAtr != 0)));
        blank();
        add(relationHeading());
        blank();
        // A relation between two entities appears under both, as parent of one and child of the
        // other. An entity without relations still gets the heading.
        if (const auto found = m_relations.find(entity->OID); found != m_relations.end())
            for (const TRelace *relation : found->second)
                add(relationRow(*relation));
        blank(2);
    }
    // These follow the two blank lines that end each entity, so four stand after the last one.
    blank(2);
}

void ReportBuilder::AttributeDetail()
{
    const core::TTyp_sady *typeSet = m_project.typeSet;
    // A project without a type set counts as having neither checks nor defaults, and those lines
    // are then omitted.
    const bool checks = typeSet && typeSet->Checks;
    const bool defaults = typeSet && typeSet->Defaults;
    add(texts::kAttributeDetailTitle);
    blank();
    for (const TEntita *entity : m_project.entities)
        for (const TAtribut *attribute : attributesOf(*entity)) {
            add(Format(texts::kAttributeLabel, attribute->Name));
            add(Format(texts::kRoleNameLabel, attribute->AtrRoleName));
            add(Format(texts::kColumnLabel, attribute->AtrColName));
            add(Format(texts::kEntityLabel, entity->Name));
            add(Format(texts::kTypeLabel, m_project.TypeText(*attribute)));
            add(Format(texts::kPartOfKeyLabel, texts::YesNo(attribute->AtrPK)));
            // The yes/no word is padded to four characters, so a parent entity "Order" gives "yes
            // Order". With no foreign key, oidFKEnt 0 would give an empty name after "no".
            add(Format(texts::kForeignKeyLabel, texts::YesNo(attribute->oidFKAtr != 0),
                       entityName(attribute->oidFKEnt)));
            // The physical info is fetched only when at least one of its lines will be printed.
            if (checks || defaults) {
                const core::PhysicalInfo info = m_project.PhysicalInfoOf(*attribute);
                if (checks)
                    add(Format("Check: %s", info.check));
                if (defaults)
                    add(Format("Default: %s", info.defaultValue));
            }
            add(Format("Description:    %s", attribute->AtrDescription));
            blank();
        }
    blank(2);
}

void ReportBuilder::RelationDetail()
{
    add(texts::kRelationDetailTitle);
    blank();
    for (const TRelace *relation : m_project.relations) {
        add(Format(texts::kRelationLabel, relation->Name));
        add(Format(texts::kTypeLabel, texts::RelationTypeDetailWord(relation->RelType)));
        add(Format(texts::kParentLabel, entityName(relation->OidEntParent)));
        add(Format(texts::kChildLabel, entityName(relation->OidEntChild)));
        add(Format(texts::kKeyLabel, parentKeyOf(*relation)));
        // A rule value outside RuleWord's table leaves the text after the label empty; the line
        // itself is still printed.
        add(Format(texts::kParentUpdateLabel, texts::RuleWord(relation->RelRefParentUpdate)));
        add(Format(texts::kParentInsertLabel, texts::RuleWord(relation->RelRefParentInsert)));
        add(Format(texts::kParentDeleteLabel, texts::RuleWord(relation->RelRefParentDelete)));
        add(Format(texts::kChildUpdateLabel, texts::RuleWord(relation->RelRefChildUpdate)));
        add(Format(texts::kChildInsertLabel, texts::RuleWord(relation->RelRefChildInsert)));
        add(Format(texts::kChildDeleteLabel, texts::RuleWord(relation->RelRefChildDelete)));
        add(Format(texts::kDescriptionLabel, relation->RelDescription));
        blank();
    }
    blank(2);
}

void ReportBuilder::DictionaryDetail()
{
    add(texts::kDictionaryDetailTitle);
    blank();
    // The check, default and description lines are printed even when their texts are empty, so
    // each item takes the same number of list entries.
    for (const TDict_item *item : m_project.dictionary) {
        add(Format(texts::kDomainLabel, item->Name));
        add(Format(texts::kTypeLabel, dictionaryTypeText(*item)));
        add(Format(texts::kCheckLabel, item->DictCheck));
        add(Format(texts::kDefaultLabel, item->DictDefault));
        add(Format(texts::kDescriptionLabel, item->DictDescription));
        blank();
    }
    blank(2);
}

// Indexed by section in parallel with SectionSettings and SectionChoice: index 4 is EntityDetail
// here and "ent det" there. A new section needs its entry at the same position in both tables; a
// missing one here would be a null pointer that BuildReport calls.
constexpr std::array<void (ReportBuilder::*)(), kSectionCount> kSectionWriters = {
    &ReportBuilder::EntitySummary,     &ReportBuilder::AttributeSummary, &ReportBuilder::RelationSummary,
    &ReportBuilder::DictionarySummary, &ReportBuilder::EntityDetail,     &ReportBuilder::AttributeDetail,
    &ReportBuilder::RelationDetail,    &ReportBuilder::DictionaryDetail};

} // namespace

// Pairs each section's name with a pointer to its flag in tglobal. The table is static, so the
// returned span stays valid after the call.
std::span<const SectionSetting, kSectionCount> SectionSettings()
{
    using core::tglobal;
    static constexpr std::array<SectionSetting, kSectionCount> kSettings = {{
        {"ent sum", &tglobal::ent_sum},
        {"atr sum", &tglobal::atr_sum},
        {"rel sum", &tglobal::rel_sum},
        {"dict sum", &tglobal::dict_sum},
        {"ent det", &tglobal::ent_det},
        {"atr det", &tglobal::atr_det},
        {"rel det", &tglobal::rel_det},
        {"dict det", &tglobal::dict_det},
    }};
    return kSettings;
}

SectionChoice ChosenSections(const core::tglobal &settings)
{
    SectionChoice chosen{};
    // Applies each stored member pointer to the given settings, so a flag's place in the choice
    // comes from the table alone.
    for (std::size_t i = 0; i < kSectionCount; ++i)
        chosen[i] = settings.*SectionSettings()[i].member;
    return chosen;
}

StringList BuildReport(const core::tprojekt &project, const SectionChoice &sections)
{
    // The indexes are built even when no section is chosen; the result is then an empty list.
    ReportBuilder builder(project);
    for (std::size_t i = 0; i < kSectionCount; ++i)
        if (sections[i])
            (builder.*kSectionWriters[i])();
    // The list is a member of a local object, which a return does not move by itself; without
    // std::move it would be copied.
    return std::move(builder.lines);
}

void SaveReport(const StringList &lines, const std::filesystem::path &file)
{
    std::string text;
    for (const std::string &line : lines) {
        // A line may hold breaks of its own, for instance from a description of several lines.
        // Such a line is split and its parts written separately, so that they end in CR LF like
        // the rest. An empty line has no break and becomes a bare CR LF.
        if (line.find_first_of("\r\n") == std::string::npos) {
            text.append(line).append("\r\n");
            continue;
        }
        for (const std::string &part : core::SplitLines(line))
            text.append(part).append("\r\n");
    }
    // The whole text is ready before the file is touched. A write error of the core becomes a
    // ReportFileError with the same message, so callers can catch it as a ReportError; other
    // exceptions pass through unchanged.
    try {
        core::WriteFileAtomically(file, text);
    } catch (const core::FileWriteError &error) {
        throw ReportFileError(error.what());
    }
}

} // namespace veltrix::reports
