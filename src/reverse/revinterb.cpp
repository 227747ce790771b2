/*
 * Builds a project's model from InterBase catalog rows that refer to each other by name. Run first
 * indexes the rows in a Lookups, then makes domains, entities, primary keys, foreign keys and
 * indexes, and goes on to the steps that write statement texts. The order matters: entities refer
 * to dictionary items made from the domains, and foreign keys depend on the primary-key flags.
 * Lookups holds pointers into the lists, so these must not change during a run. A foreign key that
 * the model cannot hold is written out as a statement instead.
 */
#include "reverse/revinterb.h"
#include "reverse/revinterb_lookups.h"

#include "core/text.h"
#include "reverse/interbase_types.h"
#include "reverse/rev_error.h"

namespace veltrix::reverse {

using namespace core;

namespace {

// Only text is folded to upper case, so head must be given in upper case: "default 0" matches
// "DEFAULT", but no text could match "default".
bool startsNoCase(const std::string &text, std::string_view head)
{
    return text.size() >= head.size() && UpperCase(text.substr(0, head.size())) == head;
}

// "DEFAULT 'NEW'" as the catalog keeps a column default, without the keyword.
std::string columnDefault(const std::string &source)
{
    // 7 is the length of DEFAULT: "default 0" gives "0". A source without the keyword is returned
    // unchanged, untrimmed.
    return startsNoCase(source, "DEFAULT") ? Trim(source.substr(7)) : source;
}

} // namespace

void tRevInterb::Clear()
{
    Relations.Clear();
    Views.Clear();
    Relation_Fields.Clear();
    Fields.Clear();
    Relation_Constraints.Clear();
    Ref_Constraints.Clear();
    Index_Segments.Clear();
    Indices.Clear();
    Triggers.Clear();
    Generators.Clear();
    Exceptions.Clear();
    Collations.Clear();
    Check_Constraints.Clear();
    Procedures.Clear();
    Procedure_Parameters.Clear();
}

// A null entity sends the text to the after-script even when Options.perEntity is on. m_project
// must be set, which Run checks before any step calls this.
void tRevInterb::place(TEntita *entity, const std::string &text)
{
    AppendText(Options.perEntity && entity ? entity->UserTriggers : m_project->afterScript, text);
}

// Gives null when neither option is on, when both ids are 0, or when no row fits. A match needs
// both ids, because a collation id is unique only within its character set. The result points into
// Collations.
const tCollation *tRevInterb::collationOf(const tFields2 &field) const
{
    if (!(Options.collations || Options.characterSets) ||
        (field.CharacterSetId == 0 && field.CollationId == 0))
        return nullptr;
    for (const tCollation &collation : Collations)
        if (collation.CharacterSetId == field.CharacterSetId && collation.CollationId == field.CollationId)
            return &collation;
    return nullptr;
}

void tRevInterb::Run()
{
    // Tested first because the model below is built on a reference to the project.
    if (!m_project)
        throw ERevError("no project to build the model into");
    // A table that is not chosen gets no new entity in this run, so a pointer from an earlier one
    // would stay behind.
    for (tRelations &table : Relations)
        table.Entity = nullptr;
    // emplace keeps the first row when a name occurs twice, while the two maps of vectors collect
    // all rows in list order. The maps keyed by NameKey must be searched with a NameKey name, the
    // others with the exact name.
    Lookups look;
    for (const tRelation_Fields &field : Relation_Fields)
        look.fieldsOfRelation[NameKey(field.RelationName)].push_back(&field);
    for (const tFields2 &field : Fields)
        look.domain.emplace(field.FieldName, &field);
    for (const tIndex_Segment &segment : Index_Segments)
        look.segments[segment.IndexName].push_back(&segment);
    for (const tRelation_Constraint &constraint : Relation_Constraints)
        look.constraint.emplace(constraint.ConstraintName, &constraint);
    for (tRelations &table : Relations)
        look.table.emplace(NameKey(table.RelationName), &table);
    for (const tTrigger &trigger : Triggers)
        look.trigger.emplace(trigger.TriggerName, &trigger);

    TRevModel model(*m_project);
    buildDomains(model, look);
    // Has to follow buildDomains, which adds the items. The loop reads the whole dictionary, so
    // items the project already had can be found by name as well.
    for (const TDict_item *item : m_project->dictionary)
        look.dictItem.emplace(item->Name, item->OID);
    buildEntities(model, look);
    buildPrimaryKeys(model, look);
    buildForeignKeys(model, look);
    if (Options.indexes)
        buildIndexes(model, look);
    buildExceptions();
    // Not tied to Options.indexes: unique and check constraints are built even when plain indexes
    // are switched off.
    buildConstraints(model, look);
    if (Options.triggers)
        buildTriggers(look);
    buildGenerators();
    if (Options.procedures)
        buildProcedures(look);
    if (Options.views)
        buildViews(look);
    model.Finish();
}

void tRevInterb::buildDomains(TRevModel &model, const Lookups &)
{
    for (const tFields2 &field : Fields) {
        // Names with the RDB$ prefix are the system's own, such as the domains it creates for
        // columns declared with a plain type. They get no dictionary item; buildEntities copies
        // their type into the attribute.
        if (startsNoCase(field.FieldName, "RDB$"))
            continue;
        const TInterbaseType type = InterbaseType(field, m_project->typeSetId);
        TDict_item *item =
            model.Project().AddDictItem(field.FieldName, type.typeId, type.length, type.decimals);
        item->PhysicalName = item->Name;
        item->DictCheck = field.ValidationSource;
        item->DictDefault = field.DefaultSource;
        Progress("Domain " + item->Name);
        if (field.NullFlag != 0)
            item->DictDef2 = "Not Null";
        // The keyword is searched for anywhere in the text: in " default 0" it is found at 1, and
        // the rest from 8 on, trimmed, is "0".
        const std::size_t at = UpperCase(item->DictDefault).find("DEFAULT");
        if (at != std::string::npos)
            item->DictDefault = Trim(item->DictDefault.substr(at + 7));
        // 5 is the length of CHECK: "CHECK (VALUE > 0)" becomes "(VALUE > 0)".
        if (startsNoCase(item->DictCheck, "CHECK"))
            item->DictCheck = Trim(item->DictCheck.substr(5));
        if (const tCollation *collation = collationOf(field)) {
            if (Options.characterSets)
                item->DictDef = "Character set " + collation->CharacterSetName;
            // Appended, because DictDef2 may already hold the null rule: a not-null domain with
            // collation C1 ends up with "Not Null Collate C1". The null rule assigns the field, so
            // it has to come first.
            if (Options.collations)
                item->DictDef2 +=
                    (item->DictDef2.empty() ? "" : " ") + ("Collate " + collation->CollationName);
        }
    }
}

void tRevInterb::buildEntities(TRevModel &model, const Lookups &look)
{
    static const std::vector<const tRelation_Fields *> noColumns;
    const TGrid grid{6, 70, 70};
    int n = 0;
    for (tRelations &table : Relations) {
        // Counts every table, chosen or not: of A, B and C with B not chosen, C still gets 2.
        const int position = n++;
        if (!table.Chosen)
            continue;
        table.Entity = model.MakeEntity(table.RelationName, position, grid);
        Progress("Entita " + table.Entity->Name);
        // A table without column rows falls back to the static empty vector, so the loop below
        // runs zero times and no vector is copied.
        const auto columns = look.fieldsOfRelation.find(NameKey(table.RelationName));
        for (const tRelation_Fields *column :
             columns == look.fieldsOfRelation.end() ? noColumns : columns->second) {
            TAtribut *attribute = model.MakeAttribute(*table.Entity, column->FieldName);
            attribute->AtrNotNull = column->NullFlag == 1;
            attribute->AtrDefault = columnDefault(column->DefaultSource);
            const auto domain = look.domain.find(column->FieldSource);
            // Without its domain row the column keeps its name, null flag and default but gets no
            // type; the progress line records it.
            if (domain == look.domain.end()) {
                Progress("Domain " + column->FieldSource + " of " + table.RelationName + "." +
                         column->FieldName + " not found");
                continue;
            }
            const tFields2 &field = *domain->second;
            // System-named domains skip the dictionary search, so their columns take the type
            // directly in the else branch below.
            const auto item = startsNoCase(field.FieldName, "RDB$") ? look.dictItem.end()
                                                                    : look.dictItem.find(field.FieldName);
            // The type comes either from a dictionary item or from the attribute's own fields;
            // with an item, oidType is set to 0.
            if (item != look.dictItem.end()) {
                attribute->oidDict = item->second;
                attribute->oidType = 0;
            } else {
                const TInterbaseType type = InterbaseType(field, m_project->typeSetId);
                attribute->oidType = type.typeId;
                attribute->AtrLength = type.length;
                attribute->AtrDecimal = type.decimals;
            }
            // An UpdateFlag of 0 marks a computed column. This replaces the item or type chosen
            // just above, so it has to come after that choice.
            if (column->UpdateFlag == 0) {
                attribute->oidDict = 0;
                attribute->oidType = 200;
                attribute->AtrLength = 0;
                attribute->AtrDecimal = 0;
                attribute->AtrDef = "Computed by " + field.ComputedSource + " ";
            }
            if (const tCollation *collation = collationOf(field)) {
                if (Options.characterSets)
                    attribute->AtrDef = "Character set " + collation->CharacterSetName;
                if (Options.collations)
                    attribute->AtrDef2 = "Collate " + collation->CollationName;
            }
        }
    }
}

void tRevInterb::buildPrimaryKeys(TRevModel &model, const Lookups &look)
{
    // One pass over the constraints serves all tables, and emplace keeps the first primary key
    // listed for each.
    std::unordered_map<std::string, const tRelation_Constraint *> primary; // first per table
    for (const tRelation_Constraint &constraint : Relation_Constraints)
        if (UpperCase(constraint.ConstraintType) == "PRIMARY KEY")
            primary.emplace(NameKey(constraint.RelationName), &constraint);
    for (const tRelations &table : Relations) {
        if (!table.Chosen || !table.Entity)
            continue;
        const auto key = primary.find(NameKey(table.RelationName));
        if (key == primary.end())
            continue;
        // The constraint row names no columns; they come from the segments of the index behind it.
        for (const tIndex_Segment *segment : look.SegmentsOf(key->second->IndexName))
            if (TAtribut *attribute = model.FindAttribute(*table.Entity, segment->FieldName)) {
                attribute->AtrPK = true;
                attribute->AtrNotNull = true;
            }
    }
}

void tRevInterb::buildForeignKeys(TRevModel &model, const Lookups &look)
{
    for (const tRef_Constraint &reference : Ref_Constraints) {
        // The rule row only names two constraints, the child's foreign key and the parent key it
        // refers to. Table and index names come from those constraint rows.
        const auto foreign = look.constraint.find(reference.ConstraintName);
        const auto unique = look.constraint.find(reference.ConstNameUq);
        if (foreign == look.constraint.end() || unique == look.constraint.end())
            continue;
        // Chosen returns only rows that have an entity, which is why both are dereferenced without
        // a further test.
        const tRelations *childTable = look.Chosen(foreign->second->RelationName);
        const tRelations *parentTable = look.Chosen(unique->second->RelationName);
        if (!childTable || !parentTable)
            continue;
        TEntita &child = *childTable->Entity;
        TEntita &parent = *parentTable->Entity;
        TRelace *relation = model.MakeRelation(parent, child, reference.ConstraintName);
        RuleCode(reference.UpdateRule, relation->RelRefParentUpdate);
        RuleCode(reference.DeleteRule, relation->RelRefParentDelete);
        bool remove = false;
        std::string childColumns, parentColumns;
        // Columns are paired by equal FieldPosition. With child segments A at 0 and B at 1, and
        // parent segments X at 0 and Y at 1, four combinations are visited and A-X and B-Y are
        // kept.
        for (const tIndex_Segment *childSegment : look.SegmentsOf(foreign->second->IndexName))
            for (const tIndex_Segment *parentSegment : look.SegmentsOf(unique->second->IndexName)) {
                if (childSegment->FieldPosition != parentSegment->FieldPosition)
                    continue;
                TAtribut *childColumn = model.FindAttribute(child, childSegment->FieldName);
                TAtribut *parentColumn = model.FindAttribute(parent, parentSegment->FieldName);
                if (!childColumn || !parentColumn)
                    continue;
                // A relation can rest only on the parent's primary key. For a key on other columns
                // the names are gathered, such as "A,B" and "X,Y", for one statement after the
                // loop.
                if (!parentColumn->AtrPK) {
                    childColumns += (childColumns.empty() ? "" : ",") + childColumn->AtrColName;
                    parentColumns += (parentColumns.empty() ? "" : ",") + parentColumn->AtrColName;
                    remove = true;
                } else if (childColumn->oidFKAtr != 0) {
                    remove = true;
                } else {
                    model.MigrateColumn(*childColumn, *parentColumn, *relation);
                }
            }
        // A key the model cannot hold (to a unique key) is declared by a statement, with every
        // column pair in one constraint.
        if (!childColumns.empty()) {
            const std::string statement = "Alter table " + child.EntTableName + " add constraint " +
                                          reference.ConstraintName + " foreign key (" + childColumns +
                                          ") references " + parent.EntTableName + "(" + parentColumns + ")";
            Progress(statement);
            place(&child, statement + "\n^");
        }
        // Deleted only after the loops, since MigrateColumn may still be handed the relation for a
        // later column pair.
        if (remove) {
            Progress("Relation " + reference.ConstraintName + " removed");
            model.DeleteRelation(*relation);
        }
    }
}

void tRevInterb::buildIndexes(TRevModel &model, const Lookups &look)
{
    // Indexes that belong to a constraint are left out here, because the key and constraint steps
    // deal with them. Only the presence of a name counts; the bool is never read.
    std::unordered_map<std::string, bool> constraintIndex;
    for (const tRelation_Constraint &constraint : Relation_Constraints)
        constraintIndex.emplace(constraint.IndexName, true);
    for (const tIndice &indice : Indices) {
        const tRelations *table = look.Chosen(indice.RelationName);
        if (!table || constraintIndex.count(indice.IndexName))
            continue;
        TIndex *index = model.MakeIndex(*table->Entity, indice.IndexName);
        index->IndexUnique = indice.UniqueFlag == 1;
        // The direction belongs to the index as a whole, not to its items.
        index->IndexDescend = indice.IndexType == 1;
        // Numbers start at 0 and grow only for columns that are found. The test against 255 is
        // made before the increment, so an index takes at most 256 items.
        int position = 0;
        for (const tIndex_Segment *segment : look.SegmentsOf(indice.IndexName))
            if (TAtribut *attribute = model.FindAttribute(*table->Entity, segment->FieldName);
                attribute && position <= 255)
                model.MakeIndexItem(*index, *attribute, position++);
    }
}

} // namespace veltrix::reverse
