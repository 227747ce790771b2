#pragma once

// The generation benchmark's model: 1,000 tables of 19 columns (one key each), 1,500 relations with
// mixed referential rules, 2,000 two-column indexes and 20 domains, on a set of the definitions file
// (the built trivane.dfa or VELTRIX_TYPESETS; the set VELTRIX_BENCH_SET, default 80).
#include "core/projekt.h"
#include "core/tglobal.h"
#include "generation/typeset_loading.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace veltrix;
using namespace veltrix::core;

// Type OIDs shared by the InterBase and Firebird sets.
constexpr std::int32_t kVarchar = 20, kInteger = 40, kDate = 70, kNumeric = 100;
constexpr int kTables = 1000, kOwnColumns = 18, kRelations = 1500, kIndexesPerTable = 2, kDomains = 20;

std::string environmentOr(const char *name, const std::string &fallback)
{
    const char *value = std::getenv(name);
    return value && *value ? value : fallback;
}

struct Model
{
    Model()
    {
        const std::string definitions = environmentOr("VELTRIX_TYPESETS", VELTRIX_BIN_DIR "/trivane.dfa");
        if (gen::LoadTypeSetFile(definitions, settings.sady) != gen::TypeSetLoad::Loaded)
            throw std::runtime_error("cannot load " + definitions);
        InstallGlobal(&settings);
        project.InitNewModel(static_cast<std::uint16_t>(std::stoi(environmentOr("VELTRIX_BENCH_SET", "80"))));
        if (!project.typeSet)
            throw std::runtime_error("the definitions have no such type set");
        build();
    }
    ~Model() { InstallGlobal(nullptr); }

    void build()
    {
        for (int d = 0; d < kDomains; ++d) {
            TDict_item *domain = project.AddDictItem("Domain" + std::to_string(d), kNumeric, 12, 2);
            domain->PhysicalName = "D_AMOUNT_" + std::to_string(d);
            domain->DictDefault = "0";
            domain->DictCheck = "VALUE >= 0";
        }
        std::vector<TEntita *> tables;
        for (int t = 0; t < kTables; ++t) {
            TEntita *table = project.AddEntity();
            table->SetName("Table" + std::to_string(t));
            table->EntTableName = "T_TABLE_" + std::to_string(t);
            for (int c = 0; c <= kOwnColumns; ++c)
                addColumn(*table, t, c);
            tables.push_back(table);
        }
        for (int r = 0; r < kRelations; ++r) {
            TEntita *parent = tables[static_cast<std::size_t>(r % kTables)];
            TEntita *child = tables[static_cast<std::size_t>((r * 7 + 1) % kTables)];
            if (parent == child)
                child = tables[static_cast<std::size_t>((r * 7 + 2) % kTables)];
            TRelace *relation = project.AddRelation(parent, child, kNonIdentifying);
            relation->RelRefParentDelete = static_cast<std::uint8_t>(1 + r % 3);
            relation->RelRefParentUpdate = static_cast<std::uint8_t>(r % 4);
            relation->RelRefChildInsert = r % 5 == 0 ? kRestrict : kActionNone;
        }
        project.RebuildCaches();
        for (TEntita *table : tables)
            for (int i = 0; i < kIndexesPerTable; ++i)
                addIndex(*table, i);
    }

    void addColumn(const TEntita &table, int t, int c)
    {
        auto column = project.attributes.NewItem();
        column->SetName("column_" + std::to_string(c));
        column->AtrColName = c == 0 ? "ID_" + std::to_string(t) : "COLUMN_" + std::to_string(c);
        column->oidEnt = table.OID;
        column->AtrPK = c == 0;
        column->AtrNotNull = c == 0 || c % 3 == 0;
        if (c % 6 == 5) {
            column->oidDict = 1 + (t + c) % kDomains;
        } else {
            column->oidType = c == 0 ? kInteger : (c % 3 == 1 ? kVarchar : (c % 3 == 2 ? kDate : kInteger));
            column->AtrLength = column->oidType == kVarchar ? 40 : 0;
        }
        if (c == 4) {
            column->AtrCheck = "%colname% > 0";
            column->AtrConstraint = "CK_%TABLENAME%_%COLNAME%";
        }
        project.attributes.Add(std::move(column));
    }

    void addIndex(const TEntita &table, int i)
    {
        auto index = project.indexes.NewItem();
        index->SetName("IX_" + table.EntTableName + "_" + std::to_string(i));
        index->oidEnt = table.OID;
        index->IndexUnique = i == 0;
        index->IndexDescend = i == 1;
        const std::int32_t indexOID = project.indexes.Add(std::move(index))->OID;
        for (int k = 0; k < 2; ++k) {
            const TAtribut *column = table.ownAttributes[static_cast<std::size_t>(1 + i * 2 + k)];
            auto item = project.indexItems.NewItem();
            item->SetName(column->AtrColName);
            item->oidInd = indexOID;
            item->oidAtr = column->OID;
            project.indexItems.Add(std::move(item));
        }
    }

    tglobal settings;
    tprojekt project;
};

} // namespace
