#pragma once

// The catalog rows of a PostgreSQL schema, one record per row of each catalog statement.

#include <cstdint>
#include <string>

namespace veltrix::core {
class TEntita;
class TAtribut;
} // namespace veltrix::core

namespace veltrix::reverse {

// A table (pg_class).
struct tPgClass
{
    std::int64_t Oid = 0;
    std::string Name, Comment;
    std::string QuotedName; // as a statement must write it
    bool Chosen = true;
    core::TEntita *Entity = nullptr;
};

// A column of a table or view (pg_attribute with its type and default).
struct tPgAttribute
{
    std::int64_t TableOid = 0;
    std::int32_t Number = 0;
    std::string Name;
    std::string TypeName; // pg_type.typname: int4, varchar...
    std::string TypeText; // as PostgreSQL writes it: character varying(40)
    std::int32_t TypeMod = -1;
    std::int64_t DomainOid = 0; // when the column's type is a domain
    bool NotNull = false;
    std::string Default;   // the default expression
    std::string Identity;  // "a" always, "d" by default, empty
    std::string Generated; // "s" stored
    bool OwnsSequence = false;
    std::string Comment;
    core::TAtribut *Attribute = nullptr;
};

// A domain (pg_type of type 'd') on its base type.
struct tPgDomain
{
    std::int64_t Oid = 0;
    std::string Name, TypeName, Default, Comment;
    std::int32_t TypeMod = -1;
    bool NotNull = false;
    std::int32_t Item = 0; // the dictionary item made from it
};

// A constraint of a table or a domain (pg_constraint): type p, u, f, c or x.
struct tPgConstraint
{
    std::int64_t Oid = 0, TableOid = 0, DomainOid = 0, RefTableOid = 0;
    std::string Name, Type;
    std::string QuotedName;
    std::string Columns, RefColumns;        // column numbers, comma-separated, in key order
    std::string UpdateAction, DeleteAction; // a no action, r restrict, c cascade, n set null, d set default
    std::string Definition;                 // as pg_get_constraintdef writes it
};

// An index (pg_index) that backs no constraint.
struct tPgIndex
{
    std::int64_t Oid = 0, TableOid = 0;
    std::string Name, Method, Filter, Definition;
    bool Unique = false;
    std::int32_t KeyCount = 0, ColumnCount = 0;
};

// One key column or expression of an index, in position order.
struct tPgIndexItem
{
    std::int64_t IndexOid = 0;
    std::int32_t Position = 0;
    std::int32_t ColumnNumber = 0; // 0: an expression
    std::string Text;              // the column's name or the expression
    bool Descending = false;
    bool NullsOrderChanged = false; // NULLS FIRST ascending or NULLS LAST descending
};

// A view or materialized view (kind v or m) with its query.
struct tPgView
{
    std::string Name, QuotedName, Kind, Definition;
};

// A function or procedure with its whole CREATE text.
struct tPgProc
{
    std::string Name, Definition;
};

// A trigger a user made (not one of the foreign keys' own) with its CREATE text.
struct tPgTrigger
{
    std::int64_t TableOid = 0;
    std::string Name, Definition;
};

// A sequence that belongs to no column, with its CREATE text.
struct tPgSequence
{
    std::string Name, Definition;
};

} // namespace veltrix::reverse
