// The InterBase engine on catalog rows made in memory: the type table and the model-building
// rules, including rows that refer to things that are not there.
#include "reverse/interbase_types.h"
#include "reverse/revinterb.h"

#include "core/text.h"
#include "support/model_fixture.h"

#include <gtest/gtest.h>

namespace veltrix::reverse {
namespace {

using namespace core;

// The rows of the table fill these members by position: seven catalog values, the type set, then
// the expected id, length, decimals and text. Moving a member would shift the values of each row
// without an error from the compiler.
struct TypeCase
{
    std::int32_t type, scale, subType, length, segment, precision, characters;
    std::uint16_t set;
    std::int32_t id, expectedLength, decimals;
    const char *text;
};

// Runs the mapping alone, without an engine or a project: one field row and a type set go in, one
// type comes out.
TEST(InterbaseTypeTable, MapsFieldTypesOntoTheTypeSets)
{
    // The same catalog type can differ by set: 35 is Date (70) on set 10 but Timestamp (74) on set
    // 80. A type that the set does not know falls back to Char(20,0), as the last two rows show
    // for 16 on set 10 and for 99 on set 80.
    const TypeCase cases[] = {
        {7, 0, 0, 2, 0, 0, 0, 10, 30, 0, 0, "SmallInt"},
        {7, -1, 0, 2, 0, 0, 0, 10, 100, 4, 1, "Numeric(4,1)"},
        {8, 0, 0, 4, 0, 0, 0, 10, 40, 0, 0, "Integer"},
        {8, -2, 0, 4, 0, 0, 0, 10, 100, 9, 2, "Numeric(9,2)"},
        {8, -2, 1, 4, 0, 5, 0, 80, 100, 5, 2, "Numeric(5,2)"},
        {8, -2, 2, 4, 0, 6, 0, 80, 102, 6, 2, "Decimal(6,2)"},
        {7, -1, 2, 2, 0, 4, 0, 10, 102, 4, 1, "Decimal(4,1)"},
        {9, 0, 0, 4, 0, 0, 0, 10, 40, 0, 0, ""},
        {10, 0, 0, 4, 0, 0, 0, 10, 50, 0, 0, "Float"},
        {14, 0, 0, 12, 0, 0, 0, 10, 10, 12, 0, "Char(12)"},
        {14, 0, 0, 12, 0, 0, 3, 80, 10, 3, 0, "Char(3)"},
        {27, 0, 0, 8, 0, 0, 0, 10, 60, 0, 0, "Double"},
        {27, -3, 0, 8, 0, 0, 0, 10, 100, 15, 3, "Numeric(15,3)"},
        {35, 0, 0, 8, 0, 0, 0, 10, 70, 0, 0, "Date"},
        {35, 0, 0, 8, 0, 0, 0, 80, 74, 0, 0, "Timestamp"},
        {37, 0, 0, 40, 0, 0, 0, 10, 20, 40, 0, "Varchar(40)"},
        {261, 0, 1, 8, 80, 0, 0, 10, 80, 80, 1, "Blob(80,1)"},
        {16, 0, 0, 8, 0, 0, 0, 80, 42, 0, 0, "BigInt"},
        {16, -2, 1, 8, 0, 12, 0, 80, 100, 12, 2, "Numeric(12,2)"},
        {12, 0, 0, 4, 0, 0, 0, 80, 70, 0, 0, "Date"},
        {13, 0, 0, 4, 0, 0, 0, 80, 72, 0, 0, "Time"},
        {23, 0, 0, 1, 0, 0, 0, 80, 110, 0, 0, "Boolean"},
        {16, 0, 0, 8, 0, 0, 0, 10, 10, 20, 0, "Char(20,0)"},
        {99, 0, 0, 8, 0, 0, 0, 80, 10, 20, 0, "Char(20,0)"},
    };
    for (const TypeCase &c : cases) {
        // A new row for each case, so no value is left over from the case before.
        tFields2 field;
        field.FieldType = c.type;
        // The catalog stores the scale as a negative number: -2 becomes two decimals. A scale
        // below zero also turns the integer types and Double into Numeric or Decimal.
        field.FieldScale = c.scale;
        // Subtype 2 selects Decimal (102) instead of Numeric (100). For a blob the subtype comes
        // back as the decimals, so a segment of 80 with subtype 1 reads Blob(80,1).
        field.FieldSubType = c.subType;
        field.FieldLength = c.length;
        field.SegmentLength = c.segment;
        // When the precision is 0, the field type supplies the digits: 4 for type 7, 9 for type 8
        // and 15 for type 27. A stored precision wins, so type 8 with precision 5 and scale -2
        // gives Numeric(5,2).
        field.FieldPrecision = c.precision;
        // The length counts bytes, this one characters. When it is set it wins: 12 bytes with 3
        // characters give Char(3), and with 0 the result is Char(12).
        field.CharacterLength = c.characters;
        const TInterbaseType type = InterbaseType(field, c.set);
        // Names the row in a failure message, since the checks below look alike for all rows and
        // do not stop the loop.
        SCOPED_TRACE(std::to_string(c.type) + " scale " + std::to_string(c.scale) + " on set " +
                     std::to_string(c.set));
        EXPECT_EQ(type.typeId, c.id);
        EXPECT_EQ(type.length, c.expectedLength);
        EXPECT_EQ(type.decimals, c.decimals);
        EXPECT_EQ(type.text, c.text);
    }
}

// Catalog rows as the data module would read them, added by short helpers.
class InterbaseEngine : public ::testing::Test
{
protected:
    InterbaseEngine()
    {
        project = fixture.NewProject();
        // The mapping of field types depends on the type set, so it has to be chosen before the
        // engine runs.
        project->typeSetId = kFirebirdSet;
        // The engine gets a plain pointer while the fixture keeps ownership. A test that replaces
        // the project has to call SetProject again.
        engine.SetProject(project.get());
        // Collects the progress messages, so that a test can check what the engine reported.
        engine.OnProgress = [this](const TRevEngine &, const std::string &text) { log.push_back(text); };
    }

    // The list takes ownership of the new row. The reference stays usable while further rows are
    // added, because each row is an allocation of its own.
    template <class T> T &add(TRVList<T> &list) { return *list.Add("", std::make_unique<T>()); }
    // A table row counts as chosen unless the test clears Chosen, so most tests set nothing but
    // the name.
    tRelations &table(const std::string &name)
    {
        tRelations &r = add(engine.Relations);
        r.RelationName = name;
        return r;
    }
    // The default length of 4 suits the integer type 8. The scale is given as the catalog stores
    // it, so two decimals are -2.
    tFields2 &domain(const std::string &name, std::int32_t type, std::int32_t length = 4,
                     std::int32_t scale = 0)
    {
        tFields2 &f = add(engine.Fields);
        f.FieldName = name;
        f.FieldType = type;
        f.FieldLength = length;
        f.FieldScale = scale;
        return f;
    }
    // A column on a domain of its own (named RDB$<table>_<column>) of that type.
    tRelation_Fields &column(const std::string &table, const std::string &name, std::int32_t type = 8,
                             std::int32_t length = 4)
    {
        // Firebird also gives each plainly typed column a hidden RDB$ domain. The domain row is
        // added last to Fields, and tests rely on that when they reach for it right after this
        // call.
        domain("RDB$" + table + "_" + name, type, length);
        return columnOn(table, name, "RDB$" + table + "_" + name);
    }
    // The source is only a name and nothing checks that it exists, which lets a test make a column
    // with a missing domain.
    tRelation_Fields &columnOn(const std::string &table, const std::string &name, const std::string &source)
    {
        tRelation_Fields &f = add(engine.Relation_Fields);
        f.RelationName = table;
        f.FieldName = name;
        f.FieldSource = source;
        // 1 marks an ordinary column; a test sets 0 to make a computed one.
        f.UpdateFlag = 1;
        return f;
    }
    // A constraint with an index of the same name over the columns.
    void constraint(const std::string &name, const std::string &type, const std::string &table,
                    const std::vector<std::string> &columns)
    {
        // The constraint row holds no columns. They are found through IndexName in the segments of
        // the index, so both rows are needed for a usable key.
        tRelation_Constraint &c = add(engine.Relation_Constraints);
        c.ConstraintName = name;
        c.ConstraintType = type;
        c.RelationName = table;
        c.IndexName = name;
        index(name, table, columns);
    }
    tIndice &index(const std::string &name, const std::string &table, const std::vector<std::string> &columns)
    {
        tIndice &i = add(engine.Indices);
        i.IndexName = name;
        i.RelationName = table;
        i.SegmentCount = static_cast<std::int32_t>(columns.size());
        // Positions count from 0 in the order given: {"ID", "LINE"} gives ID position 0 and LINE
        // position 1.
        for (std::size_t p = 0; p < columns.size(); ++p) {
            tIndex_Segment &s = add(engine.Index_Segments);
            s.IndexName = name;
            s.FieldName = columns[p];
            s.FieldPosition = static_cast<std::int32_t>(p);
        }
        return i;
    }
    // The referenced argument is the name of the parent's primary or unique constraint, not of its
    // table. The parent table and columns follow from that constraint, so it has to be added under
    // the same name.
    void foreignKey(const std::string &name, const std::string &child,
                    const std::vector<std::string> &columns, const std::string &referenced,
                    const std::string &update = "RESTRICT", const std::string &del = "CASCADE")
    {
        constraint(name, "FOREIGN KEY", child, columns);
        tRef_Constraint &r = add(engine.Ref_Constraints);
        r.ConstraintName = name;
        r.ConstNameUq = referenced;
        r.UpdateRule = update;
        r.DeleteRule = del;
    }

    // Returns null for an unknown name, so a test should be sure of the entity before it uses the
    // pointer.
    const TEntita *entity(const std::string &name) const
    {
        for (const TEntita *e : project->entities)
            if (e->Name == name)
                return e;
        return nullptr;
    }
    // Null comes back both for a missing table and for a missing column. The search goes by column
    // name, because the attribute's Name may be the parent's after a key has migrated.
    const TAtribut *attribute(const std::string &table, const std::string &name) const
    {
        const TEntita *e = entity(table);
        for (const TAtribut *a : project->attributes)
            if (e && a->oidEnt == e->OID && a->AtrColName == name)
                return a;
        return nullptr;
    }
    // The entity must exist, since its pointer is used without a check.
    std::string userTriggers(const std::string &table) const
    {
        return JoinLines(entity(table)->UserTriggers, "\n");
    }

    test::ModelFixture fixture;
    // Declared before the engine, and so destroyed after it: the engine's pointer does not outlive
    // the project.
    std::unique_ptr<tprojekt> project;
    tRevInterb engine;
    std::vector<std::string> log;
};

// Covers the four ways in which a column gets its type: from a hidden domain, from a named one, as
// an expression, and from a domain that is missing.
TEST_F(InterbaseEngine, DomainsBecomeDictionaryItemsAndColumnsTakeTheirTypes)
{
    // Type 8 with scale -2 and no precision has to come out as Numeric(9,2), which the dictionary
    // item below shows as type 100, length 9 and 2 decimals.
    tFields2 &money = domain("MONEY", 8, 4, -2);
    money.ValidationSource = "CHECK (VALUE >= 0)";
    money.DefaultSource = "DEFAULT 0";
    money.NullFlag = 1;
    table("T");
    // A null flag of 1 means Not Null, on a column as well as on a domain.
    column("T", "A").NullFlag = 1;
    // Row 0 is column A. Its default is written in lower case on purpose: the keyword has to be
    // removed whatever its case, leaving "5".
    engine.Relation_Fields.Objects(0)->DefaultSource = "default 5";
    columnOn("T", "PRICE", "MONEY");
    tRelation_Fields &computed = column("T", "TWICE");
    computed.UpdateFlag = 0;
    // The expression belongs to the domain row and not to the column row. The last row in Fields
    // is the hidden domain that column() has just made for TWICE.
    engine.Fields.Objects(engine.Fields.Count() - 1)->ComputedSource = "(A * 2)";
    columnOn("T", "LOST", "NO_SUCH_DOMAIN");

    engine.Run();

    ASSERT_EQ(project->dictionary.Count(), 1) << "domains named RDB$ stay out of the dictionary";
    const TDict_item &item = *project->dictionary.Items(0);
    EXPECT_EQ(item.Name, "MONEY");
    EXPECT_EQ(item.PhysicalName, "MONEY");
    EXPECT_EQ(item.OidType, 100);
    EXPECT_EQ(item.DictLength, 9);
    EXPECT_EQ(item.DictDecimal, 2);
    EXPECT_EQ(item.DictCheck, "(VALUE >= 0)");
    EXPECT_EQ(item.DictDefault, "0");
    EXPECT_EQ(item.DictDef2, "Not Null");

    const TAtribut *a = attribute("T", "A");
    EXPECT_EQ(a->oidType, 40);
    EXPECT_TRUE(a->AtrNotNull);
    EXPECT_EQ(a->AtrDefault, "5");
    const TAtribut *price = attribute("T", "PRICE");
    EXPECT_EQ(price->oidDict, item.OID);
    // A column on a dictionary domain holds only the reference. Its own type stays 0, so the type
    // is kept in one place.
    EXPECT_EQ(price->oidType, 0);
    const TAtribut *twice = attribute("T", "TWICE");
    EXPECT_EQ(twice->oidType, 200);
    EXPECT_EQ(twice->AtrDef, "Computed by (A * 2) ");
    ASSERT_NE(attribute("T", "LOST"), nullptr) << "a column whose domain is missing is kept, untyped";
    EXPECT_EQ(attribute("T", "LOST")->oidType, 0);
    EXPECT_NE(std::find(log.begin(), log.end(), "Domain MONEY"), log.end());
    // With one entity, the highest OID in use has to be that entity's own.
    EXPECT_EQ(project->entities.lastOID, project->entities.Items(0)->OID) << "OIDs recounted";
}

// Three foreign keys with three outcomes: OWNER_ID gives a non-identifying relation, PARENT_CODE
// refers to a unique key and stays a statement, and the ID of DETAIL is part of its primary key,
// which makes the relation identifying.
TEST_F(InterbaseEngine, ForeignKeysMigrateWithRoleNamesAndMakeIdentifyingRelations)
{
    table("PARENT");
    column("PARENT", "ID");
    column("PARENT", "CODE", 37, 10);
    constraint("PK_PARENT", "PRIMARY KEY", "PARENT", {"ID"});
    constraint("UQ_PARENT_CODE", "UNIQUE", "PARENT", {"CODE"});
    table("CHILD");
    column("CHILD", "CHILD_NO");
    column("CHILD", "OWNER_ID");
    column("CHILD", "PARENT_CODE", 37, 10);
    constraint("PK_CHILD", "PRIMARY KEY", "CHILD", {"CHILD_NO"});
    // The update and delete rules differ, so a mix-up of the two would show.
    foreignKey("FK_OWNER", "CHILD", {"OWNER_ID"}, "PK_PARENT", "CASCADE", "SET NULL");
    foreignKey("FK_CODE", "CHILD", {"PARENT_CODE"}, "UQ_PARENT_CODE");
    table("DETAIL");
    column("DETAIL", "ID");
    column("DETAIL", "LINE");
    constraint("PK_DETAIL", "PRIMARY KEY", "DETAIL", {"ID", "LINE"});
    // ID is also the first column of PK_DETAIL, and this is what makes DETAIL a dependent entity.
    foreignKey("FK_DETAIL", "DETAIL", {"ID"}, "PK_PARENT");

    engine.Run();

    ASSERT_EQ(project->relations.Count(), 2) << "the key to a unique key became a statement";
    // Relations follow the order of the foreign keys that became one. FK_CODE is passed over, so
    // FK_DETAIL is item 1.
    const TRelace &owner = *project->relations.Items(0);
    EXPECT_EQ(owner.Name, "FK_OWNER");
    EXPECT_EQ(owner.ForeignKeyName, "FK_OWNER");
    EXPECT_EQ(owner.RelType, kNonIdentifying);
    EXPECT_EQ(owner.RelRefParentUpdate, kCascade);
    EXPECT_EQ(owner.RelRefParentDelete, kSetNull);
    const TAtribut *ownerId = attribute("CHILD", "OWNER_ID");
    // The migrated attribute takes the parent's name, ID, and its own column name becomes the role
    // name. Where both names agree, as in DETAIL, the role name stays empty.
    EXPECT_EQ(ownerId->Name, "ID");
    EXPECT_EQ(ownerId->AtrRoleName, "OWNER_ID");
    EXPECT_EQ(ownerId->oidFKAtr, attribute("PARENT", "ID")->OID);
    EXPECT_EQ(ownerId->oidFKRel, owner.OID);
    EXPECT_EQ(ownerId->oidFKEnt, entity("PARENT")->OID);
    EXPECT_FALSE(entity("CHILD")->EntDependent);

    const TRelace &detail = *project->relations.Items(1);
    EXPECT_EQ(detail.RelType, kIdentifying);
    EXPECT_TRUE(entity("DETAIL")->EntDependent);
    EXPECT_TRUE(attribute("DETAIL", "ID")->AtrRoleName.empty()) << "same name, no role name";

    EXPECT_EQ(attribute("CHILD", "PARENT_CODE")->oidFKRel, 0);
    EXPECT_NE(userTriggers("CHILD").find("Alter table CHILD add constraint FK_CODE foreign key (PARENT_CODE) "
                                         "references PARENT(CODE)\n^"),
              std::string::npos)
        << userTriggers("CHILD");
    EXPECT_TRUE(attribute("PARENT", "CODE")->AtrUnique);
    EXPECT_TRUE(attribute("PARENT", "ID")->AtrPK);
    // No null flag was set on this column; being part of the primary key is enough.
    EXPECT_TRUE(attribute("PARENT", "ID")->AtrNotNull);
}

// Two tables get the same kinds of objects, but only CHILD is checked. What belongs to PARENT has
// to stay out, along with the relation that would need it.
TEST_F(InterbaseEngine, UncheckedTablesLeaveTheirColumnsKeysIndexesAndTriggersOut)
{
    table("PARENT").Chosen = false;
    column("PARENT", "ID");
    constraint("PK_PARENT", "PRIMARY KEY", "PARENT", {"ID"});
    index("IX_PARENT", "PARENT", {"ID"});
    table("CHILD");
    column("CHILD", "ID");
    column("CHILD", "PARENT_ID");
    // This key belongs to the checked table but points to the unchecked one, so no relation can be
    // made.
    foreignKey("FK_PARENT", "CHILD", {"PARENT_ID"}, "PK_PARENT");
    // Index type 1 is a descending index.
    index("IX_CHILD", "CHILD", {"PARENT_ID"}).IndexType = 1;
    for (const char *owner : {"PARENT", "CHILD"}) {
        tTrigger &trigger = add(engine.Triggers);
        trigger.TriggerName = std::string("TR_") + owner;
        trigger.RelationName = owner;
        // Type 17 stands for "Before Insert Or Update", as the expected text below shows.
        trigger.TriggerType = 17;
        trigger.TriggerSequence = 5;
        trigger.TriggerSource = "AS BEGIN END";
    }

    engine.Run();

    ASSERT_EQ(project->entities.Count(), 1);
    // PARENT was added first and keeps the first place on the grid, so CHILD stands in the second,
    // at x = 70.
    EXPECT_EQ(entity("CHILD")->Position, (TPoint{70, 0})) << "the unchecked table still counts on the grid";
    EXPECT_EQ(project->attributes.Count(), 2);
    EXPECT_EQ(project->relations.Count(), 0);
    // CHILD also has the index behind FK_PARENT. It is not listed, because it belongs to a
    // constraint.
    ASSERT_EQ(project->indexes.Count(), 1);
    EXPECT_EQ(project->indexes.Items(0)->Name, "IX_CHILD");
    EXPECT_TRUE(project->indexes.Items(0)->IndexDescend);
    ASSERT_EQ(project->indexItems.Count(), 1);
    EXPECT_EQ(project->indexItems.Items(0)->oidAtr, attribute("CHILD", "PARENT_ID")->OID);
    // The whole text is compared and not searched, which also proves that the key to the unchecked
    // table left no statement here.
    EXPECT_EQ(userTriggers("CHILD"),
              "Create Trigger TR_CHILD \nfor CHILD\nBefore Insert Or Update\n Position 5\n"
              " AS BEGIN END\n^\n");
}

// Each row below breaks one link between catalog tables. The run has to pass over the broken part
// and still build what is complete.
TEST_F(InterbaseEngine, RowsReferringToMissingThingsAreSkipped)
{
    table("T");
    column("T", "ID");
    column("GONE", "X"); // a column of no table
    // One of the two key columns exists. ID still has to become a primary key column, as checked
    // below.
    constraint("PK_T", "PRIMARY KEY", "T", {"ID", "NO_SUCH_COLUMN"});
    // Made by hand because foreignKey() would also add the constraint row, and that is the row to
    // be absent here.
    tRef_Constraint &dangling = add(engine.Ref_Constraints);
    dangling.ConstraintName = "FK_NOWHERE";
    dangling.ConstNameUq = "PK_T";
    foreignKey("FK_SELF", "T", {"NO_SUCH_COLUMN"}, "PK_T");
    index("IX_GONE", "GONE", {"X"});
    tCheck_Constraint &check = add(engine.Check_Constraints);
    check.ConstraintName = "CK_T";
    check.TriggerName = "NO_SUCH_TRIGGER";
    // The constraint itself is there and only its trigger is missing, so no text for the check can
    // be found.
    add(engine.Relation_Constraints) = {"CK_T", "CHECK", "T", ""};
    tProcedure_Parameter &parameter = add(engine.Procedure_Parameters);
    parameter.ProcedureName = "NO_SUCH_PROCEDURE";

    ASSERT_NO_THROW(engine.Run());
    EXPECT_EQ(project->entities.Count(), 1);
    EXPECT_TRUE(attribute("T", "ID")->AtrPK);
    EXPECT_EQ(project->indexes.Count(), 0);
    // Neither the foreign key on the missing column nor the check without a trigger may leave half
    // a statement behind.
    EXPECT_TRUE(entity("T")->UserTriggers.empty());
}

// Runs the same catalog rows with the switch on and off, and checks where each statement ends up.
TEST_F(InterbaseEngine, PlacementSwitchSendsStatementsToTheScripts)
{
    table("T");
    column("T", "ID");
    tTrigger &trigger = add(engine.Triggers);
    // The values are position 0 and type 2, which is After Insert. A position of 0 writes no
    // Position clause, unlike the 5 in the test of unchecked tables.
    trigger = {"TR_T", "T", 0, 2, "AS BEGIN END"};
    // The apostrophe has to be doubled in the statement, so "It's" becomes 'It''s'.
    add(engine.Exceptions) = {"E_FAIL", 1, "It's wrong"};
    add(engine.Generators) = {"G_T", 1};
    // Stored under its name, unlike the rows that go through add().
    tView &view = *engine.Views.Add("V", std::make_unique<tView>());
    view.RelationName = "V";
    view.ViewSource = "SELECT ID FROM T";
    // The view's column is a row like a table's column and uses the domain of T.ID again.
    columnOn("V", "ID", "RDB$T_ID");
    add(engine.Procedures) = {"P", 1, 1, "BEGIN SUSPEND; END"};
    // Apart from the name, only the fourth value differs between the two parameters: 0 makes X an
    // input, 1 puts Y under Returns.
    add(engine.Procedure_Parameters) = {"X", "P", 0, 0, "RDB$T_ID"};
    add(engine.Procedure_Parameters) = {"Y", "P", 0, 1, "RDB$T_ID"};

    for (const bool perEntity : {true, false}) {
        SCOPED_TRACE(perEntity ? "per entity" : "after-script");
        // The old project is destroyed by this assignment, so the engine has to be pointed at the
        // new one before it runs again. The catalog rows stay in the engine and serve both rounds.
        project = fixture.NewProject();
        engine.SetProject(project.get());
        engine.Options.perEntity = perEntity;
        engine.Run();
        const std::string before = JoinLines(project->beforeScript, "\n");
        const std::string after = JoinLines(project->afterScript, "\n");
        const std::string triggerText = "Create Trigger TR_T \nfor T\nAfter Insert\n  AS BEGIN END\n^";
        // Both sides are truth values: the trigger has to stand with its table exactly when the
        // switch is on, and the next check asks the opposite of the after-script.
        EXPECT_EQ(userTriggers("T").find(triggerText) != std::string::npos, perEntity) << userTriggers("T");
        EXPECT_EQ(after.find(triggerText) != std::string::npos, !perEntity) << after;
        const std::string exception = "Create Exception E_FAIL 'It''s wrong'\n^";
        // Exceptions and generators trade places: per entity the exception comes before and the
        // generator after, otherwise the other way round.
        EXPECT_NE((perEntity ? before : after).find(exception), std::string::npos);
        const std::string generator = "Create Generator G_T \n^";
        EXPECT_NE((perEntity ? after : before).find(generator), std::string::npos);
        // The view, like the procedure below, belongs in the after-script in both rounds.
        EXPECT_NE(after.find("Create view V (ID ) as \nSELECT ID FROM T\n^"), std::string::npos) << after;
        EXPECT_NE(
            after.find("Create procedure P  (  X Integer\n )  Returns (  Y Integer\n )  AS\nBEGIN SUSPEND; "
                       "END\n^"),
            std::string::npos)
            << after;
    }
}

} // namespace
} // namespace veltrix::reverse
