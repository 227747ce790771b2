#pragma once

// The PostgreSQL engine: the rows of one schema's catalog, read at log-in, and the model built
// from them on the PostgreSQL type set with no further access to the database.

#include "reverse/rev_model.h"
#include "reverse/revpg_records.h"
#include "reverse/rvtools.h"

namespace veltrix::reverse {

struct TPgOptions
{
    bool indexes = true;
    bool triggers = true;
    bool procedures = true;
    bool views = true;
    // Triggers and table statements in the entity's text, functions in the before-script (item 0);
    // otherwise all of them in the after-script.
    bool perEntity = true;
};

class TRevPg : public TRevEngine
{
public:
    TRVList<tPgClass> Classes; // tables
    TRVList<tPgAttribute> Attributes;
    TRVList<tPgDomain> Domains;
    TRVList<tPgConstraint> Constraints;
    TRVList<tPgIndex> Indexes;
    TRVList<tPgIndexItem> IndexItems;
    TRVList<tPgView> Views;
    TRVList<tPgProc> Procs;
    TRVList<tPgTrigger> Triggers;
    TRVList<tPgSequence> Sequences;

    TPgOptions Options;

    void Clear() override;
    // Builds into the project set before (type set 90).
    void Run() override;

private:
    struct Lookups;
    void buildDomains(const Lookups &look);
    void buildTable(TRevModel &model, tPgClass &table, int n, const Lookups &look);
    void buildConstraints(tPgClass &table, const Lookups &look);
    void buildForeignKeys(TRevModel &model, const Lookups &look);
    void buildIndexes(TRevModel &model, tPgClass &table, const Lookups &look);
    void buildScripts(const Lookups &look);
    // A statement about a table: in its entity's text or in the after-script.
    void place(core::TEntita &entity, const std::string &statement);
};

} // namespace veltrix::reverse
