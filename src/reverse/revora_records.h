/*
 * Plain value records with no behaviour. Rows refer to one another by owner and name strings,
 * while three records also carry a raw pointer to a core model object, null at first and not freed
 * by the record.
 */
#pragma once

// The rows of an Oracle data dictionary (the ALL_ views), one record per row.

#include <cstdint>
#include <string>

namespace veltrix::core {
class TEntita;
class TAtribut;
class TIndex;
} // namespace veltrix::core

namespace veltrix::reverse {

struct TAllTable
{
    std::string Owner, TableName, TableSpaceName;
    bool Chosen = true;
    core::TEntita *Entity = nullptr;
};

struct tAllTabColumn
{
    std::string Owner, TableName, ColumnName, DataType;
    std::int32_t DataLength = 0, DataPrecision = 0, DataScale = 0;
    std::string Nullable, DataDefault;
    core::TAtribut *Attribute = nullptr;
};

struct tAllConstraint
{
    // For a foreign key, ROwner and RConstraintName name the referenced constraint, not its table,
    // so the parent table is found through that constraint's own row.
    std::string Owner, ConstraintName, ConstraintType, TableName, SearchCondition, ROwner, RConstraintName,
        DeleteRule;
};

struct tAllConsColumn
{
    std::string Owner, ConstraintName, TableName, ColumnName;
    std::int32_t Position = 0;
};

struct tAllIndex
{
    std::string Owner, IndexName, TableOwner, TableName, Uniqueness, TableSpaceName;
    core::TIndex *Index = nullptr;
};

struct tAllIndColumn
{
    std::string IndexOwner, IndexName, TableOwner, TableName, ColumnName;
};

struct tAllView
{
    std::string Owner, ViewName, Text;
};

struct tAllTrigger
{
    std::string Owner, TriggerName, TriggerType, TriggeringEvent, TableOwner, TableName, ReferencingNames,
        WhenClause, Description, TriggerBody;
};

struct tAllColComment
{
    std::string Owner, TableName, ColumnName, Comments;
};

struct tAllTabComment
{
    std::string Owner, TableName, TableType, Comments;
};

// ALL_SOURCE has one row per source line, so a unit's text is spread over the records that share
// Owner, Name and Type, ordered by Line.
struct tAllSource
{
    std::string Owner, Name, Type;
    std::int32_t Line = 0;
    std::string Text;
};

} // namespace veltrix::reverse
