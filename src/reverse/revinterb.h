#pragma once

// The InterBase / Firebird engine: the rows of fifteen system-table statements, and the model
// built from them.

#include "reverse/rev_model.h"
#include "reverse/revinterb_records.h"
#include "reverse/rvtools.h"

#include <map>
#include <unordered_map>

namespace veltrix::reverse {

struct TInterbOptions
{
    bool perEntity = true; // statement texts per entity (placement item 0) or in the after-script
    bool collations = false;
    bool characterSets = false;
    bool indexes = true;
    bool triggers = true;
    bool procedures = true;
    bool views = true;
};

class tRevInterb : public TRevEngine
{
public:
    TRVList<tRelations> Relations; // tables
    TRVList<tView> Views;
    TRVList<tRelation_Fields> Relation_Fields;
    TRVList<tFields2> Fields;
    TRVList<tRelation_Constraint> Relation_Constraints;
    TRVList<tRef_Constraint> Ref_Constraints;
    TRVList<tIndex_Segment> Index_Segments;
    TRVList<tIndice> Indices;
    TRVList<tTrigger> Triggers;
    TRVList<tGenerator> Generators;
    TRVList<tException> Exceptions;
    TRVList<tCollation> Collations;
    TRVList<tCheck_Constraint> Check_Constraints;
    TRVList<tProcedure> Procedures;
    TRVList<tProcedure_Parameter> Procedure_Parameters;

    TInterbOptions Options;

    void Clear() override;
    // Builds into the project set before, on the project's type set (10 or 80).
    void Run() override;

private:
    struct Lookups;
    void buildDomains(TRevModel &model, const Lookups &look);
    void buildEntities(TRevModel &model, const Lookups &look);
    void buildPrimaryKeys(TRevModel &model, const Lookups &look);
    void buildForeignKeys(TRevModel &model, const Lookups &look);
    void buildIndexes(TRevModel &model, const Lookups &look);
    void buildExceptions();
    void buildConstraints(TRevModel &model, const Lookups &look);
    void buildTriggers(const Lookups &look);
    void buildGenerators();
    void buildProcedures(const Lookups &look);
    void buildViews(const Lookups &look);

    // Where a statement about a table goes: its entity's user triggers or the after-script.
    void place(core::TEntita *entity, const std::string &text);
    const tCollation *collationOf(const tFields2 &field) const;
};

} // namespace veltrix::reverse
