/*
 * Fills an empty project with small models whose names or relations are awkward for script
 * generation. Each builder wraps the project in an ExampleBuilder, makes sure a default submodel
 * exists, then adds tables and columns through two helpers that fix the physical names. A parent
 * gets its key before its relation is added, so that `migrated` can find the child's copy of that
 * key by the parent's column name and rename it. Indexes come last, when the columns they name
 * exist. The project's type set must be chosen beforehand, as column types are looked up by name.
 */
#include "engines/odd_models.h"

#include "example_builder.h"

namespace veltrix::engines {

using namespace core;

namespace {

// The physical table name is set to the given text itself, so blanks and mixed case reach the
// script whatever name the builder would have given.
TEntita *table(examples::ExampleBuilder &b, const char *name)
{
    TEntita *entity = b.entity(name, {40, 40}, "");
    entity->EntTableName = name;
    return entity;
}

// As with tables, the physical name is the given text. A length of 0 is for types written without
// one, such as INTEGER.
TAtribut *column(examples::ExampleBuilder &b, TEntita *owner, const char *name, bool key, const char *type,
                 std::int32_t length = 0)
{
    TAtribut *attribute = b.attribute(owner, name, key, b.type(type), length);
    attribute->AtrColName = name;
    return attribute;
}

} // namespace

void BuildReservedNames(tprojekt &project)
{
    examples::ExampleBuilder b(project);
    project.EnsureDefaultSubmodel();
    TEntita *group = table(b, "Group");
    column(b, group, "Select", true, "INTEGER");
    column(b, group, "Check", false, "VARCHAR", 20);
    TEntita *order = table(b, "Order");
    column(b, order, "Where", true, "INTEGER");
    TAtribut *checked = column(b, order, "Table", false, "VARCHAR", 30);
    // `%value%` takes the place of the column, so 'a' is accepted and 'x' refused.
    checked->AtrCheck = "%value% <> 'x'";
    // Brackets, both kinds of quotes and a percent sign are characters that SQL or the model's own
    // placeholders may read as theirs, so this name tests how a script writes them.
    checked->AtrConstraint = "CK [table] \"x\" 'y%'";
    TEntita *line = table(b, "Order line");
    column(b, line, "Line no", true, "INTEGER");

    TRelace *groups = project.AddRelation(group, order, kNonIdentifying);
    groups->SetName("groups");
    groups->RelRefParentDelete = kRestrict;
    groups->RelRefParentUpdate = kCascade;
    // The child's copy of the key gets its name explicitly; here it is the same as the parent's,
    // as "Order" has no "Select" of its own.
    b.migrated(*groups, "Select").AtrColName = "Select";
    groups->ForeignKeyName = "FK [group] \"order's\" 5%";
    TRelace *holds = project.AddRelation(order, line, kIdentifying);
    holds->SetName("holds");
    holds->RelRefParentDelete = kCascade;
    holds->RelRefChildInsert = kRestrict;
    // Cleared after the other settings, so the foreign key has no name whatever the calls before
    // gave it.
    holds->ForeignKeyName.clear();
    b.migrated(*holds, "Where").AtrColName = "Where";

    b.index(order, "Order by table", false, false, {{"Table"}});
}

void BuildAccentedNames(tprojekt &project)
{
    examples::ExampleBuilder b(project);
    project.EnsureDefaultSubmodel();
    TEntita *town = table(b, "M\xECsto");
    // A hex escape takes in every hex digit that follows it. These names work unsplit because the
    // next letter (s, z, r) is not one; a letter from a to f there would need the literal split in
    // two.
    column(b, town, "\xC8\xEDslo", true, "INTEGER");
    TAtribut *name = column(b, town, "N\xE1zev", false, "VARCHAR", 40);
    // The default is SQL text, so the quotes of the literal belong to it.
    name->AtrDefault = "'Plze\xF2'";
    name->AtrCheck = "%value% <> '\x8E\xEF\xE1r'";
}

void BuildBlankNames(tprojekt &project)
{
    examples::ExampleBuilder b(project);
    project.EnsureDefaultSubmodel();
    TEntita *head = table(b, "order head");
    column(b, head, "head no", true, "INTEGER");
    column(b, head, "order date", false, "DATE");
    b.index(head, "ix head date", false, false, {{"order date"}});
}

// The two table names differ only in their 30th and last character, so any name made by cutting
// them shorter would come out the same for both.
void BuildLongNames(tprojekt &project)
{
    examples::ExampleBuilder b(project);
    project.EnsureDefaultSubmodel();
    TEntita *first = table(b, "CUSTOMER_ORDER_LINE_HISTORY_A1");
    column(b, first, "ID", true, "INTEGER");
    TEntita *second = table(b, "CUSTOMER_ORDER_LINE_HISTORY_A2");
    column(b, second, "ID", true, "INTEGER");
    TRelace *relation = project.AddRelation(first, second, kNonIdentifying);
    relation->SetName("precedes");
    relation->RelRefParentDelete = kCascade;
    relation->RelRefParentUpdate = kRestrict;
    relation->RelRefChildInsert = kRestrict;
    // The child already has its own ID, so the migrated key needs another name.
    b.migrated(*relation, "ID").AtrColName = "PARENT_ID";
}

void BuildSelfCascade(tprojekt &project)
{
    examples::ExampleBuilder b(project);
    project.EnsureDefaultSubmodel();
    TEntita *person = table(b, "PERSON");
    column(b, person, "ID", true, "INTEGER");
    TRelace *mentor = project.AddRelation(person, person, kNonIdentifying);
    mentor->SetName("mentor");
    mentor->RelRefParentUpdate = kCascade;
    TAtribut &mentorId = b.migrated(*mentor, "ID");
    mentorId.AtrColName = "MENTOR_ID";
    // A person may have no mentor; otherwise the first row could refer only to itself.
    mentorId.AtrNotNull = false;
}

void BuildParentFirst(tprojekt &project)
{
    examples::ExampleBuilder b(project);
    project.EnsureDefaultSubmodel();
    TEntita *dept = table(b, "DEPT");
    column(b, dept, "DEPT_NO", true, "INTEGER");
    TEntita *emp = table(b, "EMP");
    column(b, emp, "EMP_NO", true, "INTEGER");
    TRelace *works = project.AddRelation(dept, emp, kNonIdentifying);
    works->SetName("works in");
    b.migrated(*works, "DEPT_NO").AtrColName = "DEPT_NO";
    TRelace *manages = project.AddRelation(emp, emp, kNonIdentifying);
    manages->SetName("manages");
    TAtribut &manager = b.migrated(*manages, "EMP_NO");
    // Parent and child are one table here, so the migrated key cannot keep the name EMP_NO.
    manager.AtrColName = "MANAGER_NO";
    manager.AtrNotNull = false;
    for (TRelace *relation : {works, manages}) {
        relation->ForeignKeyName.clear();
        relation->RelRefParentDelete = kRestrict;
        relation->RelRefParentUpdate = kRestrict;
    }
    // DEPT_NO reaches EMP only through the relation "works in", so the index has to come after it.
    b.index(emp, "IX_EMP_DEPT", false, false, {{"DEPT_NO"}});
}

void BuildIdentityKey(tprojekt &project, const char *identity)
{
    examples::ExampleBuilder b(project);
    project.EnsureDefaultSubmodel();
    TEntita *ticket = table(b, "Ticket");
    column(b, ticket, "Id", true, "INTEGER")->AtrDef = identity;
    column(b, ticket, "Note", false, "VARCHAR", 20);
    // The index has no column list, only an expression, so it is left out where the type set
    // cannot express one.
    if (project.typeSet->ExpressionIndexes)
        b.index(ticket, "IX_TICKET_NEXT", false, false, {})->Expression = "Id + 1";
}

} // namespace veltrix::engines
