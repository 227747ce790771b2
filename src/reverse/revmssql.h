#pragma once

// The Microsoft SQL Server engine: the rows of the six catalog statements read at log-in, and
// the model built from them, asking the data module for keys, index columns and foreign keys
// table by table while it runs.

#include "reverse/rev_model.h"
#include "reverse/revmssql_records.h"
#include "reverse/rvtools.h"

namespace veltrix::reverse {

class Tdma;

struct TMssqlOptions
{
    bool triggers = true;   // ch_triggry
    bool procedures = true; // ch_procedures
    bool indexes = true;    // ch_indexy
    bool views = true;      // ch_views
};

// The type id of a column: first by its user type, then by its type; 0 when neither is known.
std::int32_t MssqlTypeId(std::int32_t userType, std::int32_t type);

class TRevBdeMSSQL : public TRevEngine
{
public:
    TRVList<tSpTable> SpTables;
    TRVList<tSpColumn> SpColumns;
    TRVList<tSysType> SysTypes;
    TRVList<tSysIndex> SysIndexes;
    TRVList<tSysConstraint> SysConstraints;
    TRVList<tSysComment> SysComments;

    TMssqlOptions Options;

    // The data module that answers the per-table questions during the run; not owned.
    void SetDataModule(Tdma *module) { m_module = module; }

    void Clear() override;
    // Marks every user table chosen.
    void ChooseAllTables();
    void Run() override;

private:
    struct Lookups;
    void buildEntities(TRevModel &model, const Lookups &look);
    void buildColumns(TRevModel &model, tSpTable &table, const Lookups &look);
    void buildIndexes(TRevModel &model, const tSpTable &table, const Lookups &look);
    void buildForeignKeys(TRevModel &model);
    void buildConstraints(TRevModel &model, const Lookups &look);
    void buildObjects(const Lookups &look);

    Tdma *m_module = nullptr;
};

} // namespace veltrix::reverse
