/*
 * Builds a project's model from the catalog rows that a loader has put in the engine's lists. Run
 * turns each chosen table into an entity with attributes, key flags and checks; buildIndexes,
 * buildForeignKeys and buildStatements then find those entities by name, so the table pass has to
 * come first. Statements, and checks that fit no attribute, go as text to an entity's UserTriggers
 * or to the project's after-script. Clear empties the lists but leaves Options and FormStatement
 * as they are.
 */
#include "reverse/revdirect.h"

#include "reverse/rev_error.h"

#include "core/text.h"

#include <unordered_map>

namespace veltrix::reverse {

using namespace core;

namespace {

const TGrid kGrid{6, 100, 100};

// Groups rows under the NameKey form of their table name, so a lookup has to pass its name through
// NameKey too. List order is kept within a table and becomes the order of its attributes. The map
// points at the list's own rows, so the list must not change while the map is in use.
template <class T> std::unordered_map<std::string, std::vector<T *>> ByTable(const TRVList<T> &list)
{
    std::unordered_map<std::string, std::vector<T *>> rows;
    for (int i = 0; i < list.Count(); ++i)
        rows[NameKey(list.Objects(i)->Table)].push_back(list.Objects(i));
    return rows;
}

void LogLeftOut(const std::function<void(const std::string &)> &progress, const std::string &line)
{
    progress("");
    progress(std::string(50, '*'));
    progress(line);
    progress(std::string(50, '*'));
    progress("");
}

} // namespace

void TRevDirect::Clear()
{
    Tables.Clear();
    Columns.Clear();
    KeyColumns.Clear();
    ForeignKeys.Clear();
    Indexes.Clear();
    Checks.Clear();
    Statements.Clear();
}

void TRevDirect::Run()
{
    if (!m_project)
        throw ERevError("The reader has no project to build");
    // Tables that are not chosen are skipped further down and would otherwise keep the entity
    // pointer of an earlier run.
    for (TDirTable &table : Tables)
        table.Entity = nullptr;
    TRevModel model(*m_project);
    const auto columns = ByTable(Columns);
    const auto keys = ByTable(KeyColumns);
    const auto checks = ByTable(Checks);
    int n = 0;
    for (TDirTable &table : Tables) {
        if (!table.Chosen)
            continue;
        // n grows for chosen tables only: of A, B and C with B not chosen, A gets 0 and C gets 1.
        table.Entity = model.MakeEntity(table.Name, n++, kGrid);
        if (!table.Storage.empty())
            table.Entity->Storage = {table.Storage};
        Progress("Table " + table.Entity->Name);
        const std::string key = NameKey(table.Name);
        if (const auto found = columns.find(key); found != columns.end())
            for (const TDirColumn *column : found->second) {
                TAtribut *attribute = model.MakeAttribute(*table.Entity, column->Name);
                attribute->oidType = column->TypeId;
                attribute->AtrLength = column->Length;
                attribute->AtrDecimal = column->Decimals;
                attribute->AtrNotNull = column->NotNull;
                attribute->AtrDefault = column->Default;
                attribute->AtrDef = column->Def;
                attribute->AtrDef2 = column->Def2;
            }
        // The key flags must be in place before buildForeignKeys, which accepts a parent column
        // only when AtrPK is set.
        if (const auto found = keys.find(key); found != keys.end())
            for (const TDirKeyColumn *column : found->second)
                if (TAtribut *attribute = model.FindAttribute(*table.Entity, column->Column))
                    attribute->AtrPK = true;
        if (const auto found = checks.find(key); found != checks.end())
            for (const TDirCheck *check : found->second) {
                // An attribute holds one check. With two checks on column A the first fills
                // AtrCheck, and the second finds it taken and becomes a statement, as does a check
                // without a column.
                TAtribut *attribute =
                    check->Column.empty() ? nullptr : model.FindAttribute(*table.Entity, check->Column);
                if (attribute && attribute->AtrCheck.empty()) {
                    attribute->AtrCheck = check->Text;
                    attribute->AtrConstraint = check->Name;
                    continue;
                }
                // The values follow the member order kind, Name, Table, Text. The last three are
                // all strings, so reordering the struct would still compile and swap them.
                TDirStatement statement{TDirStatement::Check, check->Name, table.Name, check->Text};
                AppendText(Options.perEntity ? table.Entity->UserTriggers : m_project->afterScript,
                           form(statement, !Options.perEntity));
            }
    }
    // Indexes before keys: an index item carries the column's own name, which is what scripts
    // write, while migration renames attributes to their parent's.
    buildIndexes(model);
    buildForeignKeys(model);
    buildStatements(model);
    model.Finish();
}

void TRevDirect::buildIndexes(TRevModel &model)
{
    for (const TDirIndex &row : Indexes) {
        TEntita *entity = model.FindEntity(row.Table);
        if (!entity)
            continue;
        // Stands before the Options.indexes test, so a one-column unique constraint marks its
        // attribute even when indexes are switched off.
        if (row.Constraint && row.Columns.size() == 1 && row.Expression.empty()) {
            if (TAtribut *attribute = model.FindAttribute(*entity, row.Columns.front().first))
                attribute->AtrUnique = true;
            continue;
        }
        if (!Options.indexes)
            continue;
        TIndex *index = model.MakeIndex(*entity, row.Name);
        index->IndexUnique = row.Unique;
        index->Filter = row.Filter;
        if (!row.Expression.empty()) {
            index->Kind = 0;
            index->Expression = row.Expression;
        }
        Progress("Index " + index->Name);
        // Advances only for a column that is found, so items are numbered 1, 2, 3 without gaps.
        int position = 0;
        for (const auto &[column, descending] : row.Columns)
            if (const TAtribut *attribute = model.FindAttribute(*entity, column)) {
                TIndex_item *item = model.MakeIndexItem(*index, *attribute, ++position);
                item->IndItDescend = descending;
            }
    }
}

void TRevDirect::buildForeignKeys(TRevModel &model)
{
    const auto progress = [this](const std::string &line) { Progress(line); };
    for (const TDirForeignKey &key : ForeignKeys) {
        TEntita *parent = model.FindEntity(key.RefTable);
        TEntita *child = model.FindEntity(key.Table);
        if (!parent || !child)
            continue;
        Progress("Foreign key " + key.Name + ": " + child->Name + " -> " + parent->Name);
        TRelace *relation = model.MakeRelation(*parent, *child, key.Name);
        // kRestrict is set before RuleCode is handed the field, so it is what remains if that call
        // writes nothing.
        relation->RelRefParentUpdate = kRestrict;
        relation->RelRefParentDelete = kRestrict;
        RuleCode(UpperCase(key.UpdateRule), relation->RelRefParentUpdate);
        RuleCode(UpperCase(key.DeleteRule), relation->RelRefParentDelete);
        std::string problem;
        // Pairs are only collected in the loop and migrated once the whole key has passed, so no
        // column is migrated for a relation that is left out.
        std::vector<std::pair<TAtribut *, TAtribut *>> pairs;
        for (const auto &[childName, parentName] : key.Columns) {
            TAtribut *childColumn = model.FindAttribute(*child, childName);
            TAtribut *parentColumn = model.FindAttribute(*parent, parentName);
            // The null test comes first because the other branches read both columns. Each failure
            // overwrites the text, so the log gives the last one found.
            if (!childColumn || !parentColumn)
                problem = "a column is not in its table";
            else if (!parentColumn->AtrPK)
                problem = "its parent columns are not the parent's primary key";
            else if (childColumn->oidFKAtr != 0)
                problem = "column " + childName + " already belongs to another relation";
            else
                pairs.emplace_back(childColumn, parentColumn);
        }
        // A key without columns raises no problem in the loop and would otherwise stay as a
        // relation that joins nothing.
        if (pairs.empty() && problem.empty())
            problem = "it has no columns";
        if (!problem.empty()) {
            // Copied because the relation must not be read after DeleteRelation.
            const std::string name = relation->Name;
            model.DeleteRelation(*relation);
            LogLeftOut(progress, "Relation " + name + " left out: " + problem);
            continue;
        }
        for (const auto &[childColumn, parentColumn] : pairs)
            model.MigrateColumn(*childColumn, *parentColumn, *relation);
    }
}

void TRevDirect::buildStatements(TRevModel &model)
{
    // Each call walks the whole list for one kind, so texts are added as procedures, views,
    // triggers whatever the order of Statements.
    const auto take = [&](TDirStatement::Kind kind, bool wanted, const char *what) {
        if (!wanted)
            return;
        for (const TDirStatement &statement : Statements) {
            if (statement.kind != kind)
                continue;
            TEntita *entity = nullptr;
            if (kind == TDirStatement::Trigger) {
                // Looked up even when the text goes to the after-script, so a trigger whose table
                // has no entity is dropped in both placements. Setting entity back to null then
                // selects the after-script.
                entity = model.FindEntity(statement.Table);
                if (!entity)
                    continue;
                if (!Options.perEntity)
                    entity = nullptr;
            }
            Progress(std::string(what) + " " + statement.Name);
            AppendText(entity ? entity->UserTriggers : m_project->afterScript, form(statement, !entity));
        }
    };
    take(TDirStatement::Procedure, Options.procedures, "Procedure");
    take(TDirStatement::View, Options.views, "View");
    take(TDirStatement::Trigger, Options.triggers, "Trigger");
}

std::string TRevDirect::form(const TDirStatement &statement, bool afterScript) const
{
    return FormStatement ? FormStatement(statement, afterScript) : statement.Text;
}

} // namespace veltrix::reverse
