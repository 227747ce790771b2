#pragma once

// The Oracle engine: the rows of eleven data-dictionary statements read at log-in, and the model
// built from them with no further access to the database.

#include "reverse/rev_model.h"
#include "reverse/revora_records.h"
#include "reverse/rvtools.h"

namespace veltrix::reverse {

struct TOraOptions
{
    bool triggers = true;   // ch_triggry
    bool procedures = true; // ch_procedures
    bool views = true;      // ch_views
    bool indexes = true;    // ch_indexy
    bool perEntity = true;  // rgTriggers item 0: triggers in the entity's text, else the after-script
};

struct TOraType
{
    std::int32_t typeId, length, decimals;
    bool known;
};
// The type id, length and decimals of a dictionary column.
TOraType OracleType(const tAllTabColumn &column);

class TRevOra : public TRevEngine
{
public:
    TRVList<TAllTable> AllTables;
    TRVList<tAllTabColumn> AllTabColumns;
    TRVList<tAllConstraint> AllConstraints;
    TRVList<tAllConsColumn> AllConsColumns;
    TRVList<tAllIndex> AllIndexes;
    TRVList<tAllIndColumn> AllIndColumns;
    TRVList<tAllView> AllViews;
    TRVList<tAllTrigger> AllTriggers;
    TRVList<tAllColComment> AllColComments;
    TRVList<tAllTabComment> AllTabComments;
    TRVList<tAllSource> AllSources;

    TOraOptions Options;

    void Clear() override;
    void Run() override;

private:
    struct Lookups;
    void buildTable(TRevModel &model, TAllTable &table, int n, const Lookups &look);
    void buildChecks(TAllTable &table, const Lookups &look);
    void buildIndexes(TRevModel &model, TAllTable &table, const Lookups &look);
    void buildTriggers(TAllTable &table, const Lookups &look);
    void buildForeignKeys(TRevModel &model, const Lookups &look);
    void buildViews(const Lookups &look);
    void buildProcedures();
};

} // namespace veltrix::reverse
