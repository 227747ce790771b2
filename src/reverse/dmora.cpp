/*
 * Reads Oracle's data dictionary views into the engine's record lists through the Query a subclass
 * supplies. Both loaders go through read, which reports progress, runs a statement, drops the rows
 * of the SYS and SYSTEM schemas and hands the others to a lambda that fills one record. The
 * statement texts and the progress names follow the order of the enum and are indexed by it.
 * LoadTables clears the table list alone and LoadRest only appends, so a caller that loads again
 * has to clear the engine first.
 */
#include "reverse/dmora.h"

#include <memory>

namespace veltrix::reverse {

namespace {

// Appends an empty record and returns a reference to it for filling; the list owns it. Only the
// table list passes a text, the others are searched by the fields of their records.
template <class T> T &Add(TRVList<T> &list, const std::string &text = std::string())
{
    return *list.Add(text, std::make_unique<T>());
}

// Drops any bits above 32 without a check; used for lengths, precisions, positions and line
// numbers.
std::int32_t Int(const TCatalogQuery &row, const char *column)
{
    return static_cast<std::int32_t>(row.AsInteger(column));
}

// Indexed by Statement for the progress line. A new statement needs its name here at the same
// place, or read would index past the end.
constexpr const char *kStatementNames[] = {
    "AllTables", "AllTabColumns", "AllConstraints", "AllconsColumns", "AllIndexes", "AllIndColumns",
    "AllViews",  "AllTriggers",   "AllColComments", "AllTabComments", "AllSources"};

} // namespace

const char *TDmOra::StatementText(Statement statement)
{
    // In enum order. Column id and index column position appear only in the ORDER BY and are not
    // selected, so the order of the rows is the only trace of the column order of tables and
    // indexes; keep those sort keys when changing a text.
    static constexpr const char *kTexts[] = {
        "select owner, table_name, tablespace_name from all_tables "
        "where owner not in ('SYS', 'SYSTEM') order by owner, table_name",
        "select owner, table_name, column_name, data_type, data_length, data_precision, data_scale, "
        "nullable, data_default from all_tab_columns where owner not in ('SYS', 'SYSTEM') "
        "order by owner, table_name, column_id",
        "select owner, constraint_name, constraint_type, table_name, search_condition, r_owner, "
        "r_constraint_name, delete_rule from all_constraints where owner not in ('SYS', 'SYSTEM') "
        "order by owner, table_name, constraint_name",
        "select owner, constraint_name, table_name, column_name, position from all_cons_columns "
        "where owner not in ('SYS', 'SYSTEM') order by owner, constraint_name, position",
        "select owner, index_name, table_owner, table_name, uniqueness, tablespace_name from all_indexes "
        "where owner not in ('SYS', 'SYSTEM') order by owner, index_name",
        "select index_owner, index_name, table_owner, table_name, column_name from all_ind_columns "
        "where index_owner not in ('SYS', 'SYSTEM') order by index_owner, index_name, column_position",
        "select owner, view_name, text from all_views where owner not in ('SYS', 'SYSTEM') "
        "order by owner, view_name",
        "select owner, trigger_name, trigger_type, triggering_event, table_owner, table_name, "
        "referencing_names, when_clause, description, trigger_body from all_triggers "
        "where owner not in ('SYS', 'SYSTEM') order by owner, trigger_name",
        "select owner, table_name, column_name, comments from all_col_comments "
        "where owner not in ('SYS', 'SYSTEM') and comments is not null",
        "select owner, table_name, table_type, comments from all_tab_comments "
        "where owner not in ('SYS', 'SYSTEM') and comments is not null",
        "select owner, name, type, line, text from all_source "
        "where owner not in ('SYS', 'SYSTEM') order by owner, name, type, line",
    };
    return kTexts[statement];
}

// The owner argument names the column holding the row's schema, which is Index_Owner for the index
// columns and Owner for the other statements. The row callback sees only the rows that are kept.
void TDmOra::read(TRevOra &engine, Statement statement, const char *owner,
                  const std::function<void(const TCatalogQuery &)> &row)
{
    // Progress is optional. The line goes out before the query is asked for, so a slow statement
    // is already named while it runs.
    if (OnProgress)
        OnProgress(engine, std::string("Reading ") + kStatementNames[statement]);
    ForEachRow(Query(statement), [&](const TCatalogQuery &query) {
        const std::string schema = query.AsString(owner);
        // Repeats the WHERE filter of the statements on this side. The return leaves only the
        // lambda, so the loop goes on with the next row.
        if (SameName(schema, "sys") || SameName(schema, "system"))
            return;
        row(query);
    });
}

void TDmOra::LoadTables(TRevOra &engine)
{
    engine.AllTables.Clear();
    read(engine, AllTables, "Owner", [&](const TCatalogQuery &row) {
        const std::string owner = row.AsString("Owner"), name = row.AsString("Table_Name");
        // Listed with the owner because two schemas can have tables of the same name: SALES.ITEM
        // and STOCK.ITEM stay apart.
        TAllTable &r = Add(engine.AllTables, owner + "." + name);
        r.Owner = owner;
        r.TableName = name;
        r.TableSpaceName = row.AsString("TableSpace_Name");
    });
}

// Each block appends, so calling this twice without clearing the engine doubles the ten lists. The
// records refer to each other by owner and name; an exception leaves the lists after the failing
// statement unread.
void TDmOra::LoadRest(TRevOra &engine)
{
    read(engine, AllTabColumns, "Owner", [&](const TCatalogQuery &row) {
        tAllTabColumn &r = Add(engine.AllTabColumns);
        r.Owner = row.AsString("Owner");
        r.TableName = row.AsString("Table_Name");
        r.ColumnName = row.AsString("Column_Name");
        r.DataType = row.AsString("Data_Type");
        // The length is in bytes and is not the declared size of a number: NUMBER(8,2) has length
        // 22, precision 8 and scale 2.
        r.DataLength = Int(row, "Data_Length");
        r.DataPrecision = Int(row, "Data_Precision");
        r.DataScale = Int(row, "Data_Scale");
        r.Nullable = row.AsString("Nullable");
        r.DataDefault = row.AsString("Data_Default");
    });
    // ROwner and RConstraintName are filled for foreign keys, type R, and name the referenced key
    // constraint; its table is found by looking that constraint up in this same list.
    // SearchCondition belongs to check constraints, which in Oracle include NOT NULL columns.
    read(engine, AllConstraints, "Owner", [&](const TCatalogQuery &row) {
        tAllConstraint &r = Add(engine.AllConstraints);
        r.Owner = row.AsString("Owner");
        r.ConstraintName = row.AsString("Constraint_Name");
        r.ConstraintType = row.AsString("Constraint_Type");
        r.TableName = row.AsString("Table_Name");
        r.SearchCondition = row.AsString("Search_Condition");
        r.ROwner = row.AsString("R_Owner");
        r.RConstraintName = row.AsString("R_Constraint_Name");
        r.DeleteRule = row.AsString("Delete_Rule");
    });
    // Position counts from 1 within a key, so the columns of a foreign key pair with those of the
    // referenced key by equal Position.
    read(engine, AllconsColumns, "Owner", [&](const TCatalogQuery &row) {
        tAllConsColumn &r = Add(engine.AllConsColumns);
        r.Owner = row.AsString("Owner");
        r.ConstraintName = row.AsString("Constraint_Name");
        r.TableName = row.AsString("Table_Name");
        r.ColumnName = row.AsString("Column_Name");
        r.Position = Int(row, "Position");
    });
    // An index can belong to another schema than its table, so both owners are kept; the schema
    // filter looks at the owner of the index.
    read(engine, AllIndexes, "Owner", [&](const TCatalogQuery &row) {
        tAllIndex &r = Add(engine.AllIndexes);
        r.Owner = row.AsString("Owner");
        r.IndexName = row.AsString("Index_Name");
        r.TableOwner = row.AsString("Table_Owner");
        r.TableName = row.AsString("Table_Name");
        r.Uniqueness = row.AsString("Uniqueness");
        r.TableSpaceName = row.AsString("TableSpace_Name");
    });
    read(engine, AllIndColumns, "Index_Owner", [&](const TCatalogQuery &row) {
        tAllIndColumn &r = Add(engine.AllIndColumns);
        r.IndexOwner = row.AsString("Index_Owner");
        r.IndexName = row.AsString("Index_Name");
        r.TableOwner = row.AsString("Table_Owner");
        r.TableName = row.AsString("Table_Name");
        r.ColumnName = row.AsString("Column_Name");
    });
    read(engine, AllViews, "Owner", [&](const TCatalogQuery &row) {
        tAllView &r = Add(engine.AllViews);
        r.Owner = row.AsString("Owner");
        r.ViewName = row.AsString("View_Name");
        r.Text = row.AsRawText("Text");
    });
    // Oracle stores a trigger in pieces: Description holds its header without the CREATE TRIGGER
    // words, WhenClause the condition and TriggerBody the code.
    read(engine, AllTriggers, "Owner", [&](const TCatalogQuery &row) {
        tAllTrigger &r = Add(engine.AllTriggers);
        r.Owner = row.AsString("Owner");
        r.TriggerName = row.AsString("Trigger_Name");
        r.TriggerType = row.AsString("Trigger_Type");
        r.TriggeringEvent = row.AsString("Triggering_Event");
        r.TableOwner = row.AsString("Table_Owner");
        r.TableName = row.AsString("Table_Name");
        r.ReferencingNames = row.AsString("Referencing_Names");
        r.WhenClause = row.AsString("When_Clause");
        r.Description = row.AsRawText("Description");
        r.TriggerBody = row.AsRawText("Trigger_Body");
    });
    // Rows without a comment are left out by the statement, so a column with no record here simply
    // has none. The rows come in no fixed order.
    read(engine, AllColComments, "Owner", [&](const TCatalogQuery &row) {
        tAllColComment &r = Add(engine.AllColComments);
        r.Owner = row.AsString("Owner");
        r.TableName = row.AsString("Table_Name");
        r.ColumnName = row.AsString("Column_Name");
        r.Comments = row.AsString("Comments");
    });
    // Covers views as well as tables; TableType tells which.
    read(engine, AllTabComments, "Owner", [&](const TCatalogQuery &row) {
        tAllTabComment &r = Add(engine.AllTabComments);
        r.Owner = row.AsString("Owner");
        r.TableName = row.AsString("Table_Name");
        r.TableType = row.AsString("Table_Type");
        r.Comments = row.AsString("Comments");
    });
    // One record per source line. The sort by owner, name, type and line lets neighbouring records
    // be joined into a whole unit; a package and its body share the name and differ only in Type.
    read(engine, AllSources, "Owner", [&](const TCatalogQuery &row) {
        tAllSource &r = Add(engine.AllSources);
        r.Owner = row.AsString("Owner");
        r.Name = row.AsString("Name");
        r.Type = row.AsString("Type");
        r.Line = Int(row, "Line");
        r.Text = row.AsRawText("Text");
    });
}

} // namespace veltrix::reverse
