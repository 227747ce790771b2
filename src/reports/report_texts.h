/*
 * Keeps the fixed wording of the text report in one place: titles and column headings, printf
 * formats for the labelled lines, and functions that turn flags and codes into words. The report
 * builder fills the formats with text only, so a placeholder here has to be a %s.
 */
#pragma once

#include <cstdint>

// The words and captions of the text report.
namespace veltrix::reports::texts {

// Titles are added to the report as they stand, not as formats.
inline constexpr const char *kEntitySummaryTitle = "Entity summary";
inline constexpr const char *kAttributeSummaryTitle = "Attribute summary";
inline constexpr const char *kRelationSummaryTitle = "Relation summary";
inline constexpr const char *kDictionarySummaryTitle = "Dictionary summary";
inline constexpr const char *kEntityDetailTitle = "Entity details";
inline constexpr const char *kAttributeDetailTitle = "Attribute details";
inline constexpr const char *kRelationDetailTitle = "Relation details";
inline constexpr const char *kDictionaryDetailTitle = "Dictionary details";

// Column headings.
inline constexpr const char *kEntity = "Entity";
inline constexpr const char *kTable = "Table";
inline constexpr const char *kKind = "Kind";
inline constexpr const char *kPrimaryKey = "Primary key";
inline constexpr const char *kAttribute = "Attribute";
// Heads columns of different widths: 10 characters in relation tables, 15 in attribute tables and
// 20 in the dictionary summary. A longer heading would push the later columns out of line.
inline constexpr const char *kType = "Type";
inline constexpr const char *kRelation = "Relation";
inline constexpr const char *kParent = "Parent";
inline constexpr const char *kChild = "Child";
// Heads the primary key of the parent entity in relation tables.
inline constexpr const char *kKey = "Key";
inline constexpr const char *kDomain = "Domain";

// Labelled lines of the detail sections, each with one value.
inline constexpr const char *kEntityLabel = "Entity:         %s";
// Each label is padded to 16 characters so that the values line up; "Table:" takes 6 and is
// followed by 10 spaces. A new label needs the same total.
inline constexpr const char *kTableLabel = "Table:          %s";
inline constexpr const char *kKindLabel = "Kind:           %s";
inline constexpr const char *kPrimaryKeyLabel = "Primary key:    %s";
inline constexpr const char *kAttributeLabel = "Attribute:      %s";
inline constexpr const char *kRoleNameLabel = "Role name:      %s";
inline constexpr const char *kColumnLabel = "Column:         %s";
inline constexpr const char *kTypeLabel = "Type:           %s";
inline constexpr const char *kPartOfKeyLabel = "In primary key: %s";
// The yes/no word, then the parent entity.
inline constexpr const char *kForeignKeyLabel = "Foreign key:    %-4s%s";
inline constexpr const char *kRelationLabel = "Relation:       %s";
inline constexpr const char *kParentLabel = "Parent:         %s";
inline constexpr const char *kChildLabel = "Child:          %s";
inline constexpr const char *kKeyLabel = "Key:            %s";
// The six rule lines take their value from RuleWord: 3 prints "cascade", while 5 or more leaves
// only the label.
inline constexpr const char *kParentUpdateLabel = "Parent update:  %s";
inline constexpr const char *kParentInsertLabel = "Parent insert:  %s";
inline constexpr const char *kParentDeleteLabel = "Parent delete:  %s";
inline constexpr const char *kChildUpdateLabel = "Child update:   %s";
inline constexpr const char *kChildInsertLabel = "Child insert:   %s";
inline constexpr const char *kChildDeleteLabel = "Child delete:   %s";
inline constexpr const char *kDomainLabel = "Domain:         %s";
inline constexpr const char *kCheckLabel = "Check:          %s";
inline constexpr const char *kDefaultLabel = "Default:        %s";
inline constexpr const char *kDescriptionLabel = "Description:    %s";

// These functions return string literals, which the caller must not free.
const char *YesNo(bool flag);
const char *EntityKind(bool dependent);
// The relation type in the summary tables and in the relation details.
const char *RelationTypeWord(std::uint8_t type);
// Spells out what the summary shortens: "identifying" for "ident.". Types other than the two named
// ones give "info only" in both.
const char *RelationTypeDetailWord(std::uint8_t type);
// The referential action of a rule value; empty for a value that names none.
const char *RuleWord(std::uint8_t rule);

} // namespace veltrix::reports::texts
