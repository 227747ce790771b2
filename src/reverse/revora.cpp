/*
 * Builds the project's model from Oracle catalog rows already loaded into the engine's lists,
 * without asking the database anything more. Run groups the rows under keys made of owner and
 * name, builds the chosen tables one by one with their columns, checks, primary key, indexes and
 * triggers, and then links them by foreign keys. Views and procedures become script text at the
 * end. The steps share the Lookups value and the Entity and Attribute pointers stored on the rows,
 * so tables must be built before the foreign keys that join them.
 */
#include "reverse/revora.h"

#include "reverse/rev_error.h"

#include "core/text.h"

#include <unordered_map>
#include <unordered_set>

namespace veltrix::reverse {

using namespace core;

namespace {

// Same-name key of an owner and an object of that owner.
std::string Key(std::string_view owner, std::string_view name)
{
    // The separator keeps the two names from running together: "ab" with "c" and "a" with "bc"
    // give different keys.
    return NameKey(owner) + '\x1f' + NameKey(name);
}
std::string Key(std::string_view owner, std::string_view table, std::string_view column)
{
    return Key(owner, table) + '\x1f' + NameKey(column);
}

// Extends the last line instead of adding a new one, so storage clauses stay on one line; the
// trailing blank that callers add separates them.
void AppendStorage(StringList &storage, const std::string &text)
{
    if (storage.empty())
        storage.push_back(text);
    else
        storage.back() += text;
}

// Rows that share a key, in the order of the list they came from. The pointers refer to the
// engine's own rows.
template <class T> using Groups = std::unordered_map<std::string, std::vector<T *>>;

// A missing key gives a shared empty vector, so callers can loop without a test and the const map
// gains no entry. The reference stays good as long as the entry is not removed.
template <class T> const std::vector<T *> &Find(const Groups<T> &groups, const std::string &key)
{
    static const std::vector<T *> none;
    const auto found = groups.find(key);
    return found == groups.end() ? none : found->second;
}

} // namespace

TOraType OracleType(const tAllTabColumn &column)
{
    struct Row
    {
        const char *name;
        std::int32_t id;
        // Tells which catalog fields supply the size: none, DataLength, or DataPrecision with
        // DataScale.
        enum
        {
            None,
            Length,
            PrecisionScale
        } size;
    };
    // Names are compared whole, so "long" does not catch "long raw". The ids belong to this
    // engine: 40 is number here but smallint in the SQL Server reader.
    static constexpr Row kTypes[] = {
        {"CHAR", 10, Row::Length},
        {"VARCHAR2", 20, Row::Length},
        {"VARCHAR", 20, Row::Length},
        {"number", 40, Row::PrecisionScale},
        {"decimal", 50, Row::PrecisionScale},
        {"integer", 60, Row::None},
        {"smallint", 70, Row::None},
        {"real", 80, Row::None},
        {"double precision", 90, Row::None},
        {"float", 100, Row::None},
        {"date", 110, Row::None},
        {"long", 120, Row::None},
        {"blob", 130, Row::None},
        {"clob", 140, Row::None},
        {"long raw", 150, Row::None},
        {"raw", 160, Row::Length},
        {"rowid", 170, Row::None},
        {"mlslabel", 180, Row::None},
        {"bfile", 190, Row::None},
    };
    for (const Row &row : kTypes) {
        if (!SameName(row.name, column.DataType))
            continue;
        TOraType type{row.id, 0, 0, true};
        if (row.size == Row::Length) {
            type.length = column.DataLength;
        } else if (row.size == Row::PrecisionScale) {
            type.length = column.DataPrecision;
            type.decimals = column.DataScale;
            // A number column with neither precision nor scale gets its own id, 42. For
            // number(8,2) the id stays 40, with length 8 and decimals 2.
            if (row.id == 40 && column.DataPrecision == 0 && column.DataScale == 0)
                type.typeId = 42;
        }
        return type;
    }
    return {10, 10, 0, false};
}

// Lives for one Run and points into the engine's lists, which must not gain or lose rows
// meanwhile. The comment on each map names the parts of its key.
struct TRevOra::Lookups
{
    Groups<tAllTabColumn> columns;                                            // owner, table
    Groups<const tAllConstraint> constraints;                                 // owner, table
    std::unordered_map<std::string, const tAllConstraint *> constraintByName; // owner, name
    Groups<const tAllConsColumn> consColumns;                                 // owner, constraint
    Groups<tAllIndex> indexes;                                                // table owner, table
    Groups<const tAllIndColumn> indColumns;                                   // index owner, index
    std::unordered_map<std::string, std::string> tableComments;  // owner, table: the last non-empty
    std::unordered_map<std::string, std::string> columnComments; // owner, table, column
    Groups<const tAllTrigger> triggers;                          // table owner, table
    Groups<TAllTable> tables;                                    // chosen, by owner, table
};

// Empties the row lists and with them the Entity, Attribute and Index pointers kept on the rows;
// Options is left as it is.
void TRevOra::Clear()
{
    AllTables.Clear();
    AllTabColumns.Clear();
    AllConstraints.Clear();
    AllConsColumns.Clear();
    AllIndexes.Clear();
    AllIndColumns.Clear();
    AllViews.Clear();
    AllTriggers.Clear();
    AllColComments.Clear();
    AllTabComments.Clear();
    AllSources.Clear();
}

void TRevOra::Run()
{
    if (!m_project)
        throw ERevError("The Oracle reader has no project");
    Lookups look;
    // The columns of every listed table or view are grouped, chosen or not, because buildViews
    // takes its column lists from the same map.
    for (tAllTabColumn &column : AllTabColumns) {
        column.Attribute = nullptr;
        look.columns[Key(column.Owner, column.TableName)].push_back(&column);
    }
    for (const tAllConstraint &constraint : AllConstraints) {
        look.constraints[Key(constraint.Owner, constraint.TableName)].push_back(&constraint);
        // Constraints of every type go in: foreign keys find the key they refer to here, and
        // buildIndexes recognises indexes that belong to a constraint. If a name occurs twice, the
        // first row stays.
        look.constraintByName.emplace(Key(constraint.Owner, constraint.ConstraintName), &constraint);
    }
    for (const tAllConsColumn &column : AllConsColumns)
        look.consColumns[Key(column.Owner, column.ConstraintName)].push_back(&column);
    for (tAllIndex &index : AllIndexes) {
        index.Index = nullptr;
        look.indexes[Key(index.TableOwner, index.TableName)].push_back(&index);
    }
    for (const tAllIndColumn &column : AllIndColumns)
        look.indColumns[Key(column.IndexOwner, column.IndexName)].push_back(&column);
    for (const tAllTrigger &trigger : AllTriggers)
        look.triggers[Key(trigger.TableOwner, trigger.TableName)].push_back(&trigger);
    for (const tAllTabComment &comment : AllTabComments)
        if (!comment.Comments.empty())
            look.tableComments[Key(comment.Owner, comment.TableName)] = comment.Comments;
    for (const tAllColComment &comment : AllColComments)
        if (!comment.Comments.empty())
            look.columnComments[Key(comment.Owner, comment.TableName, comment.ColumnName)] = comment.Comments;

    TRevModel model(*m_project);
    int n = 0;
    for (TAllTable &table : AllTables) {
        // Reset before the test of Chosen, so a table left out this time does not keep an entity
        // from an earlier run.
        table.Entity = nullptr;
        if (!table.Chosen)
            continue;
        buildTable(model, table, n++, look);
        // Entered after buildTable has set Entity, so buildForeignKeys can use the pointer of any
        // table found here without a test.
        look.tables[Key(table.Owner, table.TableName)].push_back(&table);
    }
    // Foreign keys wait until the loop is done, because a parent table may stand later in the list
    // than its child.
    buildForeignKeys(model, look);
    if (Options.views)
        buildViews(look);
    if (Options.procedures)
        buildProcedures();
    model.Finish();
}

// Creates the entity and its attributes first, since checks, primary key, indexes and triggers all
// attach to them.
void TRevOra::buildTable(TRevModel &model, TAllTable &table, int n, const Lookups &look)
{
    const TGrid grid{6, 100, 100};
    TEntita *entity = model.MakeEntity(table.TableName, n, grid);
    table.Entity = entity;
    Progress("Table " + entity->Name);
    // Adds to the storage text the entity already has; the trailing blank leaves room for a
    // further clause.
    entity->SetStorageText(entity->StorageText() + "tablespace " + table.TableSpaceName + " ");
    const std::string tableKey = Key(table.Owner, table.TableName);
    if (const auto comment = look.tableComments.find(tableKey); comment != look.tableComments.end())
        entity->Notes = SplitLines(comment->second);

    for (tAllTabColumn *column : Find(look.columns, tableKey)) {
        TAtribut *attribute = model.MakeAttribute(*entity, column->ColumnName);
        column->Attribute = attribute;
        attribute->AtrDefault = column->DataDefault;
        // Just "N" makes the column mandatory; any other value, an empty one included, leaves it
        // nullable.
        attribute->AtrNotNull = column->Nullable == "N";
        const TOraType type = OracleType(*column);
        // The column is still created with the fallback type; the message tells the user which one
        // to look at.
        if (!type.known)
            Progress("Unknown data type " + column->DataType + " of " + table.TableName + "." +
                     column->ColumnName + ": Char(10)");
        attribute->oidType = type.typeId;
        attribute->AtrLength = type.length;
        attribute->AtrDecimal = type.decimals;
        const auto comment = look.columnComments.find(Key(table.Owner, table.TableName, column->ColumnName));
        if (comment != look.columnComments.end())
            attribute->AtrDescription = comment->second;
    }

    // Must follow the column loop, because single-column checks are written through the Attribute
    // pointers set there.
    buildChecks(table, look);
    for (const tAllConstraint *constraint : Find(look.constraints, tableKey)) {
        if (!SameName(constraint->ConstraintType, "P"))
            continue;
        for (const tAllConsColumn *column :
             Find(look.consColumns, Key(constraint->Owner, constraint->ConstraintName)))
            if (TAtribut *attribute = model.FindAttribute(*entity, column->ColumnName))
                attribute->AtrPK = true;
        // An Oracle table has at most one primary key, so the search ends with the first one.
        break;
    }
    if (Options.indexes)
        buildIndexes(model, table, look);
    if (Options.triggers)
        buildTriggers(table, look);
}

// Sorts checks by the number of columns they name. One column puts the condition on its attribute,
// while two or more, as in a check that start_date is before end_date, give an ALTER TABLE
// statement in the entity's script text.
void TRevOra::buildChecks(TAllTable &table, const Lookups &look)
{
    for (const tAllConstraint *constraint : Find(look.constraints, Key(table.Owner, table.TableName))) {
        if (!SameName(constraint->ConstraintType, "C"))
            continue;
        const auto &columns = Find(look.consColumns, Key(constraint->Owner, constraint->ConstraintName));
        if (columns.size() >= 2) {
            AppendText(table.Entity->UserTriggers, "alter table " + table.Owner + "." + table.TableName +
                                                       " add constraint " + constraint->ConstraintName +
                                                       " check " + constraint->SearchCondition);
            // A slash on its own line makes SQL*Plus run the statement before it.
            table.Entity->UserTriggers.push_back("/");
            continue;
        }
        // Oracle records NOT NULL as a check constraint too. AtrNotNull already holds that fact
        // from the Nullable field, so for column NAME both NAME IS NOT NULL and the quoted form
        // are passed over.
        for (const tAllConsColumn *column : columns) {
            // The server itself writes its NOT NULL checks with the name quoted.
            if (constraint->SearchCondition == UpperCase(column->ColumnName) + " IS NOT NULL" ||
                constraint->SearchCondition == "\"" + column->ColumnName + "\" IS NOT NULL")
                continue;
            // The attribute is reached through the table's column rows, matched by name; a row
            // without an attribute is skipped.
            for (tAllTabColumn *tableColumn : Find(look.columns, Key(table.Owner, table.TableName)))
                if (SameName(tableColumn->ColumnName, column->ColumnName) && tableColumn->Attribute)
                    tableColumn->Attribute->AtrCheck = constraint->SearchCondition;
        }
    }
}

void TRevOra::buildIndexes(TRevModel &model, TAllTable &table, const Lookups &look)
{
    for (tAllIndex *row : Find(look.indexes, Key(table.Owner, table.TableName))) {
        // Oracle by default gives the index behind a primary key or unique constraint the name of
        // that constraint. An index with the same owner and name as a constraint is therefore not
        // modelled as a separate index.
        if (look.constraintByName.contains(Key(row->Owner, row->IndexName)))
            continue;
        TIndex *index = model.MakeIndex(*table.Entity, row->IndexName);
        row->Index = index;
        index->IndexUnique = row->Uniqueness == "UNIQUE";
        AppendStorage(index->Storage, "tablespace " + row->TableSpaceName + " ");
        Progress("Index " + index->Name);
        // The key uses the index's own owner, which may differ from the table's owner. Items
        // follow the order of the rows, and a column name that matches no attribute is left out.
        for (const tAllIndColumn *column : Find(look.indColumns, Key(row->Owner, row->IndexName)))
            if (const TAtribut *attribute = model.FindAttribute(*table.Entity, column->ColumnName))
                model.MakeIndexItem(*index, *attribute, 0);
    }
}

void TRevOra::buildTriggers(TAllTable &table, const Lookups &look)
{
    for (const tAllTrigger *row : Find(look.triggers, Key(table.Owner, table.TableName))) {
        const tAllTrigger &trigger = *row;
        Progress("Trigger " + trigger.TriggerName);
        // With perEntity the trigger stays with its table; otherwise it joins the project's
        // closing script.
        StringList &lines = Options.perEntity ? table.Entity->UserTriggers : m_project->afterScript;
        // In Oracle's catalog the description holds the trigger's name, timing and event, so the
        // fixed words, the description and the body together form the full statement.
        AppendText(lines, "Create trigger " + trigger.Description + trigger.TriggerBody);
        lines.push_back("/");
        lines.emplace_back();
    }
}

// Follows each foreign key of a chosen table to the constraint it refers to, then to that
// constraint's table, and makes a relation if that table was chosen as well.
void TRevOra::buildForeignKeys(TRevModel &model, const Lookups &look)
{
    for (const TAllTable &childTable : AllTables) {
        if (!childTable.Chosen || !childTable.Entity)
            continue;
        TEntita &child = *childTable.Entity;
        for (const tAllConstraint *foreign :
             Find(look.constraints, Key(childTable.Owner, childTable.TableName))) {
            if (!SameName(foreign->ConstraintType, "R"))
                continue;
            // ROwner and RConstraintName name the referenced constraint, not a table. A reference
            // to a unique constraint passes the lookup but fails the type test, because relations
            // here rest on primary keys.
            const auto primary = look.constraintByName.find(Key(foreign->ROwner, foreign->RConstraintName));
            if (primary == look.constraintByName.end() || !SameName(primary->second->ConstraintType, "P"))
                continue;
            const tAllConstraint &key = *primary->second;
            // The map holds chosen tables only, so a parent that was not chosen gives an empty
            // loop and no relation.
            for (const TAllTable *parentTable : Find(look.tables, Key(key.Owner, key.TableName))) {
                TEntita &parent = *parentTable->Entity;
                TRelace *relation = model.MakeRelation(parent, child, foreign->ConstraintName);
                relation->RelRefParentUpdate = kRestrict;
                relation->RelRefParentDelete = foreign->DeleteRule == "CASCADE" ? kCascade : kRestrict;
                for (const tAllConsColumn *childColumn :
                     Find(look.consColumns, Key(foreign->Owner, foreign->ConstraintName)))
                    for (const tAllConsColumn *parentColumn :
                         Find(look.consColumns, Key(key.Owner, key.ConstraintName))) {
                        // Columns are paired by position, not by name. With a foreign key (a, b)
                        // on a primary key (x, y), a at position 1 goes to x and b at position 2
                        // goes to y.
                        if (childColumn->Position != parentColumn->Position)
                            continue;
                        TAtribut *childAttribute = model.FindAttribute(child, childColumn->ColumnName);
                        TAtribut *parentAttribute = model.FindAttribute(parent, parentColumn->ColumnName);
                        if (!childAttribute || !parentAttribute)
                            continue;
                        Progress(childTable.TableName + "." + childColumn->ColumnName + " -> " +
                                 parentTable->TableName + "." + parentColumn->ColumnName);
                        model.MigrateColumn(*childAttribute, *parentAttribute, *relation);
                        // Reads the primary key mark that buildTable set on the child attribute.
                        relation->RelType = childAttribute->AtrPK ? kIdentifying : kNonIdentifying;
                    }
            }
        }
    }
}

// Writes a CREATE VIEW statement for each view row; there is no choice per view. Columns A and B
// give the list "(A, B)", and a view without column rows gets no list.
void TRevOra::buildViews(const Lookups &look)
{
    for (const tAllView &view : AllViews) {
        std::string columns;
        for (const tAllTabColumn *column : Find(look.columns, Key(view.Owner, view.ViewName)))
            columns += (columns.empty() ? "" : ", ") + column->ColumnName;
        if (!columns.empty())
            columns = "(" + columns + ")";
        Progress("View " + view.ViewName);
        AppendText(m_project->afterScript,
                   "Create view " + view.ViewName + " " + columns + " as " + view.Text);
        m_project->afterScript.push_back("/");
    }
}

// Source text comes as rows, and a run of neighbouring rows with the same owner, name and type
// forms one unit. The rows must therefore arrive grouped by unit and in line order, as nothing is
// sorted here.
void TRevOra::buildProcedures()
{
    const auto isCode = [](const tAllSource &row) {
        return SameName(row.Type, "procedure") || SameName(row.Type, "function");
    };
    const tAllSource *groupStart = nullptr;
    std::string text;
    // Writes out the unit gathered so far. On the first call groupStart is still null, so nothing
    // is written; for units other than procedures and functions it just clears the text.
    const auto flush = [&] {
        if (groupStart && isCode(*groupStart)) {
            Progress("Procedure " + groupStart->Name);
            // Oracle's stored source starts at the word procedure or function, so "Create "
            // completes the statement.
            AppendText(m_project->afterScript, "Create " + text);
            m_project->afterScript.push_back("/");
            m_project->afterScript.emplace_back();
        }
        text.clear();
    };
    for (const tAllSource &row : AllSources) {
        // Type is part of the test because different kinds of unit can share a name, as a package
        // and its body do.
        if (!groupStart || row.Owner != groupStart->Owner || row.Name != groupStart->Name ||
            row.Type != groupStart->Type) {
            flush();
            groupStart = &row;
        }
        if (isCode(row))
            text += row.Text;
    }
    // No later row follows the last unit to trigger its output, so it is written here.
    flush();
}

} // namespace veltrix::reverse
