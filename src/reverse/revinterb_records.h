/*
 * Plain rows that a loader fills and tRevInterb only reads, apart from Entity, which its run sets.
 * Rows refer to each other by name: a column reaches its domain through FieldSource, and a
 * constraint its columns through IndexName and the segments of that index.
 */
#pragma once

// The rows of the InterBase system tables, one record class per table, with the columns in the
// order the data module reads them.

#include <cstdint>
#include <string>

namespace veltrix::core {
class TEntita;
}

namespace veltrix::reverse {

struct tRelations
{
    // Virtual because tView derives from this struct, so a view may be deleted through a
    // tRelations pointer.
    virtual ~tRelations() = default;
    std::int32_t RelationId = 0;
    std::string RelationName;
    core::TEntita *Entity = nullptr; // made from it by the run
    bool Chosen = true;
};

// A view's columns are found in Relation_Fields by the inherited RelationName; buildViews does not
// read Chosen or Entity.
struct tView : tRelations
{
    std::string ViewSource;
};

struct tRelation_Fields
{
    std::string FieldName;
    std::string RelationName;
    std::string FieldSource; // the domain
    // 0 makes buildEntities treat the column as computed, and 0 is also the default, so a loader
    // must set this for ordinary columns.
    std::int32_t UpdateFlag = 0;
    std::int32_t NullFlag = 0;
    std::string DefaultSource;
};

struct tFields2
{
    std::string FieldName;
    std::string ValidationSource;
    std::string ComputedSource;
    std::string DefaultSource;
    std::int32_t FieldLength = 0;
    std::int32_t FieldScale = 0;
    std::int32_t FieldType = 0;
    std::int32_t FieldSubType = 0;
    std::int32_t SegmentLength = 0;
    std::int32_t NullFlag = 0;
    std::int32_t CharacterLength = 0;
    std::int32_t CollationId = 0;
    // If this and CollationId are both 0, no collation is looked up.
    std::int32_t CharacterSetId = 0;
    // Not in InterBase 4's catalog (0 there): the declared digits of an exact number.
    std::int32_t FieldPrecision = 0;
};

struct tRelation_Constraint
{
    std::string ConstraintName;
    std::string ConstraintType;
    std::string RelationName;
    std::string IndexName;
};

struct tRef_Constraint
{
    std::string ConstraintName;
    // Name of the parent's key constraint, not of its table or index.
    std::string ConstNameUq;
    std::string UpdateRule;
    std::string DeleteRule;
};

struct tIndex_Segment
{
    std::string IndexName;
    std::string FieldName;
    // Pairs child and parent columns of a foreign key, so both indexes must count from the same
    // start.
    std::int32_t FieldPosition = 0;
};

struct tIndice
{
    std::string IndexName;
    std::string RelationName;
    std::int32_t UniqueFlag = 0;
    std::int32_t IndexType = 0;
    std::int32_t SegmentCount = 0;
};

struct tTrigger
{
    std::string TriggerName;
    std::string RelationName;
    std::int32_t TriggerSequence = 0;
    // Packs the time and up to three events into one number; eventText unpacks it.
    std::int64_t TriggerType = 0;
    std::string TriggerSource;
};

struct tGenerator
{
    std::string GeneratorName;
    std::int32_t GeneratorId = 0;
};

struct tException
{
    std::string ExceptionName;
    std::int32_t ExceptionNumber = 0;
    std::string Message;
};

struct tCollation
{
    std::int32_t CollationId = 0;
    std::int32_t CharacterSetId = 0;
    std::string CollationName;
    std::string CharacterSetName;
};

struct tCheck_Constraint
{
    std::string ConstraintName;
    // The trigger whose source holds the text of the check.
    std::string TriggerName;
};

struct tProcedure
{
    std::string ProcedureName;
    std::int32_t ProcedureInputs = 0;
    std::int32_t ProcedureOutputs = 0;
    std::string ProcedureSource;
};

struct tProcedure_Parameter
{
    std::string ParameterName;
    std::string ProcedureName;
    std::int32_t ParameterNumber = 0;
    std::int32_t ParameterType = 0; // 0 input, 1 output
    std::string FieldSource;
};

} // namespace veltrix::reverse
