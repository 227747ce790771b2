/*
 * Reads the InterBase or Firebird system tables into the engine's record lists, one fixed
 * statement for each kind of object. The texts stand in one array in the order of the Statement
 * enum, so a Statement value is the index both of its text and of its query object. LoadCatalog
 * works only through the virtual Query and copies each row into a new record; TDmInterbFb supplies
 * the query objects on the one database it owns. ReadInterbaseCatalog ties the steps together:
 * connect, load, then disconnect through a guard. Query is meant to be used only between Connect
 * and Disconnect.
 */
#include "reverse/dminterb.h"

namespace veltrix::reverse {

namespace {

// The texts are ours; system objects are left out, except the triggers that carry checks.
const char *const kStatements[] = {
    // RdbRelations
    "SELECT RDB$RELATION_ID, RDB$RELATION_NAME, RDB$VIEW_SOURCE, "
    "CASE WHEN RDB$VIEW_BLR IS NULL THEN 0 ELSE 1 END AS IS_VIEW FROM RDB$RELATIONS "
    "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY RDB$RELATION_ID",
    // rdbRelation_Fields
    "SELECT RF.RDB$FIELD_NAME, RF.RDB$RELATION_NAME, RF.RDB$FIELD_SOURCE, "
    "COALESCE(RF.RDB$UPDATE_FLAG, 1) AS RDB$UPDATE_FLAG, RF.RDB$NULL_FLAG, RF.RDB$DEFAULT_SOURCE "
    "FROM RDB$RELATION_FIELDS RF JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
    "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 ORDER BY RF.RDB$RELATION_NAME, RF.RDB$FIELD_POSITION",
    // RdbFields
    "SELECT RDB$FIELD_NAME, RDB$VALIDATION_SOURCE, RDB$COMPUTED_SOURCE, RDB$DEFAULT_SOURCE, "
    "RDB$FIELD_LENGTH, "
    "RDB$FIELD_SCALE, RDB$FIELD_TYPE, RDB$FIELD_SUB_TYPE, RDB$SEGMENT_LENGTH, RDB$NULL_FLAG, "
    "RDB$CHARACTER_LENGTH, RDB$COLLATION_ID, RDB$CHARACTER_SET_ID, RDB$FIELD_PRECISION FROM RDB$FIELDS "
    "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0",
    // RdbRelation_Constraints
    "SELECT RDB$CONSTRAINT_NAME, RDB$CONSTRAINT_TYPE, RDB$RELATION_NAME, RDB$INDEX_NAME "
    "FROM RDB$RELATION_CONSTRAINTS ORDER BY RDB$RELATION_NAME, RDB$CONSTRAINT_NAME",
    // RdbRef_Constraints
    "SELECT RDB$CONSTRAINT_NAME, RDB$CONST_NAME_UQ, RDB$UPDATE_RULE, RDB$DELETE_RULE FROM "
    "RDB$REF_CONSTRAINTS "
    "ORDER BY RDB$CONSTRAINT_NAME",
    // rdbIndex_Segments
    "SELECT S.RDB$INDEX_NAME, S.RDB$FIELD_NAME, S.RDB$FIELD_POSITION FROM RDB$INDEX_SEGMENTS S "
    "JOIN RDB$INDICES I ON I.RDB$INDEX_NAME = S.RDB$INDEX_NAME WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0 "
    "ORDER BY S.RDB$INDEX_NAME, S.RDB$FIELD_POSITION",
    // rdbIndices
    "SELECT RDB$INDEX_NAME, RDB$RELATION_NAME, RDB$UNIQUE_FLAG, RDB$INDEX_TYPE, RDB$SEGMENT_COUNT "
    "FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY RDB$RELATION_NAME, RDB$INDEX_ID",
    // RdbTriggers
    "SELECT RDB$TRIGGER_NAME, RDB$RELATION_NAME, RDB$TRIGGER_SEQUENCE, RDB$TRIGGER_TYPE, RDB$TRIGGER_SOURCE "
    "FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
    "OR RDB$TRIGGER_NAME IN (SELECT RDB$TRIGGER_NAME FROM RDB$CHECK_CONSTRAINTS) "
    "ORDER BY RDB$RELATION_NAME, RDB$TRIGGER_SEQUENCE, RDB$TRIGGER_NAME",
    // RdbGenerators
    "SELECT RDB$GENERATOR_NAME, RDB$GENERATOR_ID FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
    "ORDER BY RDB$GENERATOR_ID",
    // rdbExceptions
    "SELECT RDB$EXCEPTION_NAME, RDB$EXCEPTION_NUMBER, RDB$MESSAGE FROM RDB$EXCEPTIONS "
    "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY RDB$EXCEPTION_NUMBER",
    // qCollations
    "SELECT C.RDB$COLLATION_ID AS COLLATION_ID, C.RDB$CHARACTER_SET_ID AS CHARACTER_SET_ID, "
    "C.RDB$COLLATION_NAME AS COLLATION_NAME, S.RDB$CHARACTER_SET_NAME AS CHARACTER_SET_NAME "
    "FROM RDB$COLLATIONS C JOIN RDB$CHARACTER_SETS S ON S.RDB$CHARACTER_SET_ID = C.RDB$CHARACTER_SET_ID",
    // RdbCheck_Constraints
    "SELECT RDB$CONSTRAINT_NAME, RDB$TRIGGER_NAME FROM RDB$CHECK_CONSTRAINTS",
    // RdbProcedures
    "SELECT RDB$PROCEDURE_NAME, RDB$PROCEDURE_INPUTS, RDB$PROCEDURE_OUTPUTS, RDB$PROCEDURE_SOURCE "
    "FROM RDB$PROCEDURES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY RDB$PROCEDURE_ID",
    // RdbProcedure_Parameters
    "SELECT RDB$PARAMETER_NAME, RDB$PROCEDURE_NAME, RDB$PARAMETER_NUMBER, RDB$PARAMETER_TYPE, "
    "RDB$FIELD_SOURCE "
    "FROM RDB$PROCEDURE_PARAMETERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
    "ORDER BY RDB$PROCEDURE_NAME, RDB$PARAMETER_TYPE, RDB$PARAMETER_NUMBER",
};
// Stops the build when a statement is added to the enum but not to the array, or the reverse. Only
// the counts are compared: two texts in swapped places still compile, and LoadCatalog would then
// ask a row for columns its statement does not select.
static_assert(std::size(kStatements) == TDmInterb::kStatementCount);

// Narrows a catalog number to the 32 bits of the record fields. The range is not checked, so use
// it only for columns whose values fit.
std::int32_t int32(const TCatalogQuery &row, const char *column)
{
    return static_cast<std::int32_t>(row.AsInteger(column));
}

// Appends a new, empty record and returns the list's pointer to it, so callers fill in the fields
// after the list has taken ownership. They must not delete it.
template <class T> T *add(TRVList<T> &list, std::string text)
{
    return list.Add(std::move(text), std::make_unique<T>());
}

} // namespace

// The index is not checked, so kStatementCount must not be passed. The text is a literal and stays
// valid for the whole run.
const char *TDmInterb::StatementText(Statement statement)
{
    return kStatements[statement];
}

// The records hold names and ids instead of pointers to each other, so no block depends on one
// before it having run. When a statement throws, the lists read before it stay filled and the
// later ones stay empty.
void TDmInterb::LoadCatalog(tRevInterb &e)
{
    // Has to come first: the blocks below only append, and a second load would otherwise list each
    // object twice.
    e.Clear();
    ForEachRow(Query(RdbRelations), [&](const TCatalogQuery &row) {
        const std::string name = row.AsString("RDB$RELATION_NAME");
        tRelations *record;
        // IS_VIEW is 1 when the relation has a compiled view definition and 0 when it is a table.
        // A tView is also a tRelations, so both branches leave a pointer through which the shared
        // id and name are set once, after the branch.
        if (row.AsInteger("IS_VIEW") != 0) {
            tView *view = add(e.Views, name);
            view->ViewSource = row.AsString("RDB$VIEW_SOURCE");
            record = view;
        } else {
            record = add(e.Relations, name);
        }
        record->RelationId = int32(row, "RDB$RELATION_ID");
        record->RelationName = name;
    });
    // Rows come sorted by relation and field position. The position itself is neither selected nor
    // stored, so the order of this list is the only record of a table's column order.
    ForEachRow(Query(rdbRelation_Fields), [&](const TCatalogQuery &row) {
        tRelation_Fields *r = add(e.Relation_Fields, row.AsString("RDB$FIELD_NAME"));
        r->FieldName = row.AsString("RDB$FIELD_NAME");
        r->RelationName = row.AsString("RDB$RELATION_NAME");
        r->FieldSource = row.AsString("RDB$FIELD_SOURCE");
        // The statement turns a null update flag into 1, so null and 1 look alike here. The null
        // flag on the next line has no such default in the SQL.
        r->UpdateFlag = int32(row, "RDB$UPDATE_FLAG");
        r->NullFlag = int32(row, "RDB$NULL_FLAG");
        r->DefaultSource = row.AsString("RDB$DEFAULT_SOURCE");
    });
    // These are the domains. The FieldSource of a column or of a procedure parameter holds the
    // RDB$FIELD_NAME of one of these rows; system domains are filtered out, so a FieldSource that
    // names one has no match in this list.
    ForEachRow(Query(RdbFields), [&](const TCatalogQuery &row) {
        tFields2 *r = add(e.Fields, row.AsString("RDB$FIELD_NAME"));
        r->FieldName = row.AsString("RDB$FIELD_NAME");
        r->ValidationSource = row.AsString("RDB$VALIDATION_SOURCE");
        r->ComputedSource = row.AsString("RDB$COMPUTED_SOURCE");
        r->DefaultSource = row.AsString("RDB$DEFAULT_SOURCE");
        // Counted in bytes, while CharacterLength counts characters: a VARCHAR(10) in a character
        // set of up to four bytes has 40 here and 10 there.
        r->FieldLength = int32(row, "RDB$FIELD_LENGTH");
        // The catalog keeps the scale as zero or a negative number, and the sign is kept here:
        // NUMERIC(9,2) gives -2.
        r->FieldScale = int32(row, "RDB$FIELD_SCALE");
        r->FieldType = int32(row, "RDB$FIELD_TYPE");
        r->FieldSubType = int32(row, "RDB$FIELD_SUB_TYPE");
        r->SegmentLength = int32(row, "RDB$SEGMENT_LENGTH");
        r->NullFlag = int32(row, "RDB$NULL_FLAG");
        r->CharacterLength = int32(row, "RDB$CHARACTER_LENGTH");
        // Collation ids start again in each character set, so this id finds a tCollation only
        // together with CharacterSetId.
        r->CollationId = int32(row, "RDB$COLLATION_ID");
        r->CharacterSetId = int32(row, "RDB$CHARACTER_SET_ID");
        r->FieldPrecision = int32(row, "RDB$FIELD_PRECISION");
    });
    // IndexName leads from a primary, unique or foreign key to its columns, through the index
    // segments of the same index name. NOT NULL and CHECK constraints have no index.
    ForEachRow(Query(RdbRelation_Constraints), [&](const TCatalogQuery &row) {
        tRelation_Constraint *r = add(e.Relation_Constraints, row.AsString("RDB$CONSTRAINT_NAME"));
        r->ConstraintName = row.AsString("RDB$CONSTRAINT_NAME");
        r->ConstraintType = row.AsString("RDB$CONSTRAINT_TYPE");
        r->RelationName = row.AsString("RDB$RELATION_NAME");
        r->IndexName = row.AsString("RDB$INDEX_NAME");
    });
    // Completes the foreign key of the same ConstraintName. ConstNameUq names the key constraint
    // it refers to, not a table, so the referenced table is the RelationName of that other
    // constraint.
    ForEachRow(Query(RdbRef_Constraints), [&](const TCatalogQuery &row) {
        tRef_Constraint *r = add(e.Ref_Constraints, row.AsString("RDB$CONSTRAINT_NAME"));
        r->ConstraintName = row.AsString("RDB$CONSTRAINT_NAME");
        r->ConstNameUq = row.AsString("RDB$CONST_NAME_UQ");
        r->UpdateRule = row.AsString("RDB$UPDATE_RULE");
        r->DeleteRule = row.AsString("RDB$DELETE_RULE");
    });
    // One record per column of an index, listed under the index name, so an index on two columns
    // gives two entries with the same text and the positions 0 and 1. The sort by index and
    // position keeps them together in key order.
    ForEachRow(Query(rdbIndex_Segments), [&](const TCatalogQuery &row) {
        tIndex_Segment *r = add(e.Index_Segments, row.AsString("RDB$INDEX_NAME"));
        r->IndexName = row.AsString("RDB$INDEX_NAME");
        r->FieldName = row.AsString("RDB$FIELD_NAME");
        r->FieldPosition = int32(row, "RDB$FIELD_POSITION");
    });
    // SegmentCount says how many index segments carry this IndexName.
    ForEachRow(Query(rdbIndices), [&](const TCatalogQuery &row) {
        tIndice *r = add(e.Indices, row.AsString("RDB$INDEX_NAME"));
        r->IndexName = row.AsString("RDB$INDEX_NAME");
        r->RelationName = row.AsString("RDB$RELATION_NAME");
        r->UniqueFlag = int32(row, "RDB$UNIQUE_FLAG");
        r->IndexType = int32(row, "RDB$INDEX_TYPE");
        r->SegmentCount = int32(row, "RDB$SEGMENT_COUNT");
    });
    // Includes the system triggers that carry out CHECK constraints, since the text of the check
    // is read from their TriggerSource. The check constraint records below lead to them by
    // TriggerName.
    ForEachRow(Query(RdbTriggers), [&](const TCatalogQuery &row) {
        tTrigger *r = add(e.Triggers, row.AsString("RDB$TRIGGER_NAME"));
        r->TriggerName = row.AsString("RDB$TRIGGER_NAME");
        r->RelationName = row.AsString("RDB$RELATION_NAME");
        r->TriggerSequence = int32(row, "RDB$TRIGGER_SEQUENCE");
        // Not passed through int32 like its neighbours: the type codes of Firebird's DDL triggers
        // can need more than 32 bits.
        r->TriggerType = row.AsInteger("RDB$TRIGGER_TYPE");
        r->TriggerSource = row.AsString("RDB$TRIGGER_SOURCE");
    });
    ForEachRow(Query(RdbGenerators), [&](const TCatalogQuery &row) {
        tGenerator *r = add(e.Generators, row.AsString("RDB$GENERATOR_NAME"));
        r->GeneratorName = row.AsString("RDB$GENERATOR_NAME");
        r->GeneratorId = int32(row, "RDB$GENERATOR_ID");
    });
    ForEachRow(Query(rdbExceptions), [&](const TCatalogQuery &row) {
        tException *r = add(e.Exceptions, row.AsString("RDB$EXCEPTION_NAME"));
        r->ExceptionName = row.AsString("RDB$EXCEPTION_NAME");
        r->ExceptionNumber = int32(row, "RDB$EXCEPTION_NUMBER");
        r->Message = row.AsString("RDB$MESSAGE");
    });
    // Both the system and the user collations are read, because a domain's character set and
    // collation ids mostly point to built-in ones. The statement renames its columns, so the names
    // asked for here have no RDB$ prefix.
    ForEachRow(Query(qCollations), [&](const TCatalogQuery &row) {
        tCollation *r = add(e.Collations, row.AsString("COLLATION_NAME"));
        r->CollationId = int32(row, "COLLATION_ID");
        r->CharacterSetId = int32(row, "CHARACTER_SET_ID");
        r->CollationName = row.AsString("COLLATION_NAME");
        r->CharacterSetName = row.AsString("CHARACTER_SET_NAME");
    });
    // A CHECK usually has two rows, one for its insert trigger and one for its update trigger, so
    // a constraint name can repeat in this list. For a NOT NULL constraint the catalog puts the
    // column's name into RDB$TRIGGER_NAME.
    ForEachRow(Query(RdbCheck_Constraints), [&](const TCatalogQuery &row) {
        tCheck_Constraint *r = add(e.Check_Constraints, row.AsString("RDB$CONSTRAINT_NAME"));
        r->ConstraintName = row.AsString("RDB$CONSTRAINT_NAME");
        r->TriggerName = row.AsString("RDB$TRIGGER_NAME");
    });
    ForEachRow(Query(RdbProcedures), [&](const TCatalogQuery &row) {
        tProcedure *r = add(e.Procedures, row.AsString("RDB$PROCEDURE_NAME"));
        r->ProcedureName = row.AsString("RDB$PROCEDURE_NAME");
        r->ProcedureInputs = int32(row, "RDB$PROCEDURE_INPUTS");
        r->ProcedureOutputs = int32(row, "RDB$PROCEDURE_OUTPUTS");
        r->ProcedureSource = row.AsString("RDB$PROCEDURE_SOURCE");
    });
    // Parameter type 0 is an input and 1 an output, and each kind is numbered from 0: two inputs
    // and one output give the numbers 0, 1 and 0. The statement therefore sorts by type before
    // number, and a parameter is identified by procedure, type and number together.
    ForEachRow(Query(RdbProcedure_Parameters), [&](const TCatalogQuery &row) {
        tProcedure_Parameter *r = add(e.Procedure_Parameters, row.AsString("RDB$PARAMETER_NAME"));
        r->ParameterName = row.AsString("RDB$PARAMETER_NAME");
        r->ProcedureName = row.AsString("RDB$PROCEDURE_NAME");
        r->ParameterNumber = int32(row, "RDB$PARAMETER_NUMBER");
        r->ParameterType = int32(row, "RDB$PARAMETER_TYPE");
        r->FieldSource = row.AsString("RDB$FIELD_SOURCE");
    });
}

// The query objects are made once, before there is a connection, and pushed in enum order so that
// Query can use the Statement value as index. m_database is declared before m_queries, so the
// queries are destroyed first.
TDmInterbFb::TDmInterbFb()
{
    for (int i = 0; i < kStatementCount; ++i)
        m_queries.push_back(std::make_unique<TFbQuery>(m_database, kStatements[i]));
}

// The password stays in the database object only while Open runs; both the normal and the failing
// path clear it, and a failure is passed on unchanged.
void TDmInterbFb::Connect(const std::string &database, const std::string &user, const std::string &password)
{
    m_database.DatabaseName = database;
    m_database.UserName = user;
    m_database.Password = password;
    try {
        m_database.Open();
    } catch (...) {
        m_database.Password.clear();
        throw;
    }
    m_database.Password.clear();
}

// The queries run on this database's connection, so they are closed before it.
void TDmInterbFb::Disconnect()
{
    for (auto &query : m_queries)
        query->Close();
    m_database.Close();
}

// Hands out the same object on each call for a statement, so finish one reading of it before
// starting another.
TCatalogQuery &TDmInterbFb::Query(Statement statement)
{
    return *m_queries[static_cast<std::size_t>(statement)];
}

void ReadInterbaseCatalog(TDmInterb &module, tRevInterb &engine, const std::string &database,
                          const std::string &user, const std::string &password)
{
    module.Connect(database, user, password);
    // The guard is created only after Connect has succeeded, so a refused connection throws
    // without a Disconnect. From here on its destructor disconnects whether LoadCatalog returns or
    // throws.
    struct Disconnect
    {
        TDmInterb &module;
        ~Disconnect() { module.Disconnect(); }
    } disconnect{module};
    module.LoadCatalog(engine);
}

} // namespace veltrix::reverse
