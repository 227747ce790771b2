// Names as a new user gives them: reserved words, blanks, mixed case and accented letters
// (Windows-1250 bytes, as model text is), a foreign key left unnamed, a default and a check with
// accented text, a definition text, constraint and foreign-key names holding brackets and quotes,
// and a table whose relation on itself cascades key updates.
#include "example_builder.h"
#include "example_models.h"

namespace veltrix::examples {

using namespace core;

namespace {

TEntita *named(ExampleBuilder &b, const char *name, TPoint position)
{
    TEntita *entity = b.entity(name, position, "");
    entity->EntTableName = name;
    return entity;
}

TAtribut *column(ExampleBuilder &b, TEntita *owner, const char *name, bool key, const char *type,
                 std::int32_t length = 0)
{
    TAtribut *attribute = b.attribute(owner, name, key, b.type(type), length);
    attribute->AtrColName = name;
    return attribute;
}

} // namespace

void BuildNames(tprojekt &project)
{
    ExampleBuilder b(project);
    project.EnsureDefaultSubmodel();
    project.stamp.ProjectName = "Names";
    project.stamp.ModelName = "Awkward names";
    for (GenOption option : {kTables, kPrimaryKeys, kPkConstraint, kFkConstraint, kRefInteg, kIndexes})
        project.options[option] = true;

    TEntita *group = named(b, "Group", {40, 40});
    column(b, group, "Select", true, "INTEGER");
    column(b, group, "Check", false, "VARCHAR", 20);
    TEntita *order = named(b, "Order", {300, 40});
    column(b, order, "Where", true, "INTEGER");
    TAtribut *table = column(b, order, "Table", false, "VARCHAR", 30);
    table->AtrCheck = "%colname% <> 'x'";
    table->AtrConstraint = "CK [table] \"x\" 'y%'";
    TEntita *line = named(b, "Order line", {560, 40});
    column(b, line, "Line no", true, "INTEGER");
    TEntita *town = named(b, "M\xECsto", {40, 260});
    column(b, town, "\xC8\xEDslo", true, "INTEGER");
    TAtribut *townName = column(b, town, "N\xE1zev", false, "VARCHAR", 40);
    townName->AtrDefault = "'Plze\xF2'";
    townName->AtrCheck = "%colname% <> '\x8E\xEF\xE1r'";
    townName->AtrDef2 = "/* definition text */";
    TEntita *person = named(b, "PERSON", {300, 260});
    column(b, person, "ID", true, "INTEGER");

    TRelace *groups = project.AddRelation(group, order, kNonIdentifying);
    groups->SetName("groups");
    groups->RelRefParentDelete = kRestrict;
    groups->RelRefParentUpdate = kCascade;
    b.migrated(*groups, "Select").AtrColName = "Select";
    groups->ForeignKeyName = "FK [group] \"order's\" 5%";
    TRelace *holds = project.AddRelation(order, line, kIdentifying);
    holds->SetName("holds");
    holds->RelRefParentDelete = kCascade;
    holds->RelRefChildInsert = kRestrict;
    holds->ForeignKeyName.clear();
    b.migrated(*holds, "Where").AtrColName = "Where";
    TRelace *mentor = project.AddRelation(person, person, kNonIdentifying);
    mentor->SetName("mentor");
    mentor->RelRefParentUpdate = kCascade;
    mentor->RelRefParentDelete = kSetNull;
    TAtribut &mentorId = b.migrated(*mentor, "ID");
    mentorId.AtrColName = "MENTOR_ID";
    mentorId.AtrNotNull = false;

    b.index(order, "Order by table", false, false, {{"Table"}});
    project.RememberSourceValues();
}

} // namespace veltrix::examples
