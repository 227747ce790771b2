#pragma once

// The catalog rows of a Microsoft SQL Server database, one record per row.

#include <cstdint>
#include <string>

namespace veltrix::core {
class TEntita;
class TAtribut;
} // namespace veltrix::core

namespace veltrix::reverse {

// An object of the database: table "U", view "V", trigger "TR", procedure "P" or a constraint.
struct tSpTable
{
    std::int32_t Id = 0;
    std::string Qualifier, Owner, Name, Type;
    bool Chosen = false;
    core::TEntita *Entity = nullptr;
};

struct tSpColumn
{
    std::string Name;
    std::int32_t Id = 0, ColId = 0, Type = 0, UserType = 0, Status = 0, Length = 0, Prec = 0, Scale = 0;
    core::TAtribut *Attribute = nullptr;
};

struct tSysType
{
    std::int32_t UserType = 0, Type = 0, Length = 0;
    std::string Name;
};

struct tSysIndex
{
    std::string Name;
    std::int32_t Id = 0, IndId = 0, Status = 0;
};

struct tSysConstraint
{
    std::int32_t ConstId = 0, Id = 0, ColId = 0, Status = 0;
};

struct tSysComment
{
    std::int32_t Id = 0, Number = 0, ColID = 0, TextType = 0;
    std::string Text;
};

struct tSpPKey
{
    std::string TableQualifier, TableOwner, TableName, ColumnName;
    std::int32_t KeySeq = 0;
    std::string PkName;
};

struct tSpStatistic
{
    std::string TableQualifier, TableOwner, TableName;
    std::int32_t NonUnique = 0;
    std::string IndexQualifier, IndexName;
    std::int32_t Type = 0, SeqInIndex = 0;
    std::string ColumnName, Collation;
    std::int32_t Cardinality = 0;
};

struct tSpFKey
{
    std::string PkTableQualifier, PkTableOwner, PkTableName, PkColumnName;
    std::string FkTableQualifier, FkTableOwner, FkTableName, FkColumnName;
    std::int32_t KeySeq = 0, UpdateRule = 0, DeleteRule = 0;
    std::string FkName, PkName;
};

} // namespace veltrix::reverse
