/*
 * Builds small models in memory, runs CheckModel or ValidObject on them and compares the lines
 * left in project->errors with the expected ones. The helpers of the fixture add entities,
 * attributes and indexes, and a test then spoils the detail it is about. CheckModel returns false
 * for warnings as well as for problems, and outside the diagnostic mode it ends its lines with a
 * summary, which findings() strips. Rules that depend on the platform are switched through
 * typeSet() and settings, and a change there takes effect at the next check of the same project.
 * The order of the findings is part of what is tested.
 */
#include "core/model_check.h"
#include "support/model_fixture.h"

#include <gtest/gtest.h>

using namespace veltrix::core;
using veltrix::test::ModelFixture;

namespace {

// GoogleTest constructs this fixture anew for each test, so each one starts with its own empty
// project. ModelFixture is a base class and is therefore ready before the project member is
// created from it.
class ModelCheck : public testing::Test, public ModelFixture
{
protected:
    // The table name falls back to the entity name, so two entities whose names collide give two
    // findings: one for the names, one for the tables. Pass a table to separate the two. The
    // entity has no attributes yet and would be reported as it stands.
    TEntita *entity(const char *name, const char *table = nullptr)
    {
        TEntita *e = project->AddEntity();
        e->SetName(name);
        e->EntTableName = table ? table : name;
        return e;
    }
    // The attribute belongs to its owner only through oidEnt. The list takes the object over, and
    // the returned pointer lets a test change it afterwards.
    TAtribut *attribute(TEntita *owner, const char *name, bool key = false)
    {
        auto a = project->attributes.NewItem();
        a->SetName(name);
        a->AtrColName = name;
        a->oidEnt = owner->OID;
        a->AtrPK = key;
        // A key column is made not-null as well, so that it still passes when the type set demands
        // this through KeyImpliesNotNull.
        a->AtrNotNull = key;
        a->oidType = kInteger;
        return project->attributes.Add(std::move(a));
    }
    // An entity that passes every check: one key attribute named after it.
    TEntita *sound(const char *name)
    {
        TEntita *e = entity(name);
        attribute(e, (std::string(name) + "_id").c_str(), true);
        return e;
    }
    // The index gets no items. It is reported as having no columns once ColumnIndexes is set,
    // unless the test adds an item.
    TIndex *index(TEntita *owner, const char *name)
    {
        auto i = project->indexes.NewItem();
        i->SetName(name);
        i->oidEnt = owner->OID;
        return project->indexes.Add(std::move(i));
    }
    // The finding lines, without the summary line.
    StringList findings() const
    {
        // Works on a copy, so project->errors keeps its summary line. CheckModel must have run
        // before: pop_back on an empty list is undefined behaviour.
        StringList lines = project->errors;
        lines.pop_back();
        return lines;
    }

    std::unique_ptr<tprojekt> project = NewProject();
};

} // namespace

TEST_F(ModelCheck, EmptyModelHasOnlyTheSummaryLine)
{
    project->fileName = "/models/empty.vtx";
    EXPECT_TRUE(CheckModel(*project));
    ASSERT_EQ(project->errors.size(), 1u);
    EXPECT_NE(project->errors[0].find("/models/empty.vtx"), std::string::npos);
}

TEST_F(ModelCheck, EntityNamesCollideAfterTrimmingAndUpperCasing)
{
    sound("Order");
    // Trimmed and upper-cased, " order " and "Order" both become "ORDER", while "Orders" becomes
    // "ORDERS" and stays apart.
    sound(" order ");
    sound("Orders");
    EXPECT_FALSE(CheckModel(*project));
    // The entity name and, since the tables are named alike, the table name.
    ASSERT_EQ(findings().size(), 2u) << "'Order' and 'Orders' do not collide";
    // The message quotes the name of the first entity as it was typed, not the upper-cased form
    // used for the comparison.
    EXPECT_NE(findings()[0].find("entity name 'Order'"), std::string::npos);
    EXPECT_NE(findings()[1].find("table name 'Order'"), std::string::npos);
    EXPECT_NE(project->errors.back().find("2 problem(s), 0 warning(s)"), std::string::npos);
}

TEST_F(ModelCheck, AccentedLettersCountWhenComparingNames)
{
    // Upper-casing has to turn the bytes E8 and ED into C8 and CD. A conversion limited to ASCII
    // would leave the two names different, and the check would pass.
    sound("\xE8\xED\x73lo"); // "číslo" in Windows-1250
    sound("\xC8\xCD\x53LO"); // "ČÍSLO"
    EXPECT_FALSE(CheckModel(*project));
}

TEST_F(ModelCheck, EntityWithoutKeyCountsAsWarningOnly)
{
    TEntita *e = entity("Log");
    // The attribute is not a key, so the missing key is the one finding. It counts as a warning,
    // yet CheckModel still returns false.
    attribute(e, "text");
    EXPECT_FALSE(CheckModel(*project));
    ASSERT_EQ(findings().size(), 1u);
    EXPECT_NE(project->errors.back().find("0 problem(s), 1 warning(s)"), std::string::npos);
}

TEST_F(ModelCheck, EntityWithoutAttributesLacksKeyAndColumns)
{
    entity("Empty");
    CheckModel(*project);
    // Two findings of different weight: one counts as a problem, the other, the missing key, as a
    // warning.
    EXPECT_EQ(findings().size(), 2u);
    EXPECT_NE(project->errors.back().find("1 problem(s), 1 warning(s)"), std::string::npos);
}

TEST_F(ModelCheck, TableColumnAndAttributeNamesCollideWithinTheirScope)
{
    TEntita *a = entity("A");
    attribute(a, "id", true);
    // The table name " a " is trimmed and upper-cased to "A", the table of the first entity. The
    // entity names A and B themselves differ.
    entity("B", " a ");
    // Items(1) is entity B, the second one added. Its key keeps it from adding findings of its
    // own.
    attribute(project->entities.Items(1), "b_id", true);
    attribute(a, "ID");                     // the same column name and name as "id"
    TAtribut *role = attribute(a, "other"); // an effective name equal to "id"
    // The column name stays clear of "ID", so this attribute collides through its role name alone.
    role->AtrColName = "OTHER";
    role->AtrRoleName = "Id";
    CheckModel(*project);
    const StringList lines = findings();
    // One table pair, one column pair and three pairs of effective names: three names that are all
    // equal are reported pair by pair, 1 + 1 + 3 = 5.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_NE(lines[0].find("'A' of entity 'A' is also the table name of entity 'B'"), std::string::npos);
    EXPECT_NE(lines[1].find("column name 'id'"), std::string::npos);
    // Effective names: id/ID, id/Id (role), ID/Id.
    EXPECT_NE(lines[2].find("'id'"), std::string::npos);
    EXPECT_NE(lines[4].find("'ID'"), std::string::npos);
}

TEST_F(ModelCheck, KeyColumnMustBeNotNullWhereThePlatformSaysSo)
{
    TEntita *e = sound("A");
    // sound() made the key not-null, so it is switched off here to break just this one rule.
    project->attributes.Items(0)->AtrNotNull = false;
    EXPECT_TRUE(CheckModel(*project)) << "the type set does not demand it";
    // The model stays as it was; the changed type set alone turns the result from true to false.
    typeSet().KeyImpliesNotNull = true;
    EXPECT_FALSE(CheckModel(*project));
    EXPECT_NE(findings()[0].find("entity 'A' the key attribute 'A_id'"), std::string::npos);
    (void)e;
}

TEST_F(ModelCheck, IndexesNeedColumnsOrAnExpressionAsTheirKindAndPlatformAsk)
{
    typeSet().ColumnIndexes = true;
    typeSet().ExpressionIndexes = true;
    TEntita *e = sound("A");
    TIndex *columns = index(e, "IX_COLUMNS");
    TIndex *expression = index(e, "IX_EXPRESSION");
    // Kind 0 makes this index one that needs an expression. The other two keep the kind they were
    // created with and are asked for columns.
    expression->Kind = 0;
    // After trimming and upper-casing this is "IX_COLUMNS" again, so the name is used twice within
    // the entity.
    TIndex *twin = index(e, "ix_columns ");
    auto item = project->indexItems.NewItem();
    // Pointing the item at the twin is enough for the twin to count as having a column, so only
    // IX_COLUMNS is reported as empty.
    item->oidInd = twin->OID;
    project->indexItems.Add(std::move(item));
    columns->IndexClustered = twin->IndexClustered = true;
    CheckModel(*project);
    const StringList lines = findings();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find("'IX_COLUMNS' is used twice"), std::string::npos);
    EXPECT_NE(lines[1].find("two clustered indexes"), std::string::npos);
    EXPECT_NE(lines[2].find("'IX_COLUMNS' of entity 'A' has no columns"), std::string::npos);
    EXPECT_NE(lines[3].find("'IX_EXPRESSION' has no expression"), std::string::npos);
}

TEST_F(ModelCheck, RelationsWithOptionalIdentifyingParentsOrSetNullOnNotNullKeys)
{
    TEntita *parent = sound("P");
    TEntita *child = sound("C");
    // AddRelation also gives the child a copy of the parent's key. The attributes are then P_id of
    // P, C_id of C and the copied P_id of C, at the positions 0, 1 and 2.
    TRelace *relation = project->AddRelation(parent, child, kIdentifying);
    relation->RelParcParent = 1;
    relation->RelRefParentDelete = kSetNull;
    // Items(2) is the copied key. Set to not-null, it contradicts kSetNull, which would have to
    // empty it when the parent row is deleted.
    project->attributes.Items(2)->AtrNotNull = true;
    CheckModel(*project);
    const StringList lines = findings();
    ASSERT_EQ(lines.size(), 2u) << "reported once, under the parent";
    EXPECT_NE(lines[0].find("optional parent"), std::string::npos);
    EXPECT_NE(lines[1].find("'P_id'"), std::string::npos);
}

TEST_F(ModelCheck, RelationNamesMustBeGivenAndDistinct)
{
    TEntita *a = sound("A");
    TEntita *b = sound("B");
    project->AddRelation(a, b, kInformative)->Name = "";
    project->AddRelation(a, b, kInformative)->Name = "";
    project->AddRelation(a, b, kInformative)->Name = "owns";
    // This relation runs the other way, from B to A, and still collides with "owns": relation
    // names are compared across the model, not per pair of entities.
    project->AddRelation(b, a, kInformative)->Name = " OWNS";
    // Emptied so that the foreign-key names add no findings and the three expected lines concern
    // the relation names alone.
    for (TRelace *r : project->relations)
        r->ForeignKeyName.clear();
    CheckModel(*project);
    const StringList lines = findings();
    ASSERT_EQ(lines.size(), 3u) << "two unnamed relations, one duplicate name; blank names are no duplicates";
    EXPECT_NE(lines[0].find("from 'A' to 'B' has no name"), std::string::npos);
    EXPECT_NE(lines[2].find("'owns'"), std::string::npos);
}

TEST_F(ModelCheck, ModelWideIndexNamesWhereThePlatformDemandsThem)
{
    // Neither index has items, but the type set does not ask for columns here, so the first check
    // passes and only the shared name matters.
    index(sound("A"), "IX_NAME");
    index(sound("B"), "IX_NAME");
    EXPECT_TRUE(CheckModel(*project));
    typeSet().ModelWideIndexNames = true;
    EXPECT_FALSE(CheckModel(*project));
    EXPECT_NE(findings()[0].find("'IX_NAME' of entity 'A' is also used in entity 'B'"), std::string::npos);
}

struct ConstraintCase
{
    // Becomes the last part of the test's name, so it has to be unique among the cases and made of
    // letters, digits or underscores.
    const char *name;
    const char *first, *second;
    bool sameTable;
    bool collides;
};

// Takes the parameter through WithParamInterface because ModelCheck already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class ConstraintNames : public ModelCheck, public testing::WithParamInterface<ConstraintCase>
{
};

TEST_P(ConstraintNames, CollideAfterExpansionAndCutting)
{
    TEntita *a = sound("ORDERS");
    TEntita *b = GetParam().sameTable ? a : sound("ITEMS");
    // %TABLENAME% becomes ORDERS here, and ITEMS for the second attribute if it lies in the other
    // table. %COLNAME% becomes amount and amount2, which keeps two equal patterns apart within one
    // table.
    attribute(a, "amount")->AtrConstraint = GetParam().first;
    attribute(b, "amount2")->AtrConstraint = GetParam().second;
    EXPECT_EQ(CheckModel(*project), !GetParam().collides) << testing::PrintToString(project->errors);
}

// The two long patterns on ORDERS both expand and are cut to "CK_ORDERS_A_VERY_LONG_SUFFIX_NU", 31
// characters, so they collide. The plain names share their first 37 characters and still differ,
// because a name without a pattern is compared whole.
INSTANTIATE_TEST_SUITE_P(
    ModelCheck, ConstraintNames,
    testing::Values(ConstraintCase{"PatternInTwoTables", "CK_%TABLENAME%", "CK_%tablename%", false, false},
                    ConstraintCase{"PatternInOneTable", "CK_%TABLENAME%", "CK_%TableName%", true, true},
                    ConstraintCase{"ColumnPatternDiffers", "CK_%COLNAME%", "CK_%COLNAME%", true, false},
                    // Cut to the 31 characters of the column-name length after expansion.
                    ConstraintCase{"CutToTheColumnLength", "CK_%TABLENAME%_A_VERY_LONG_SUFFIX_NUMBER_ONE",
                                   "CK_%TABLENAME%_A_VERY_LONG_SUFFIX_NUMBER_TWO", true, true},
                    ConstraintCase{"PlainNamesAreNotCut", "CK_A_VERY_LONG_CONSTRAINT_NAME_SUFFIX_ONE",
                                   "CK_A_VERY_LONG_CONSTRAINT_NAME_SUFFIX_TWO", false, false},
                    ConstraintCase{"PlainNamesCompareWhole", "ck_amount", " CK_AMOUNT", false, true}),
    [](const auto &test) { return std::string(test.param.name); });

TEST_F(ModelCheck, ForeignKeyNamesCollideWithEachOtherAndWithConstraints)
{
    TEntita *a = sound("A");
    TEntita *b = sound("B");
    TRelace *first = project->AddRelation(a, b, kInformative);
    TRelace *second = project->AddRelation(a, b, kInformative);
    first->ForeignKeyName = "FK_%PARENTTABLENAME%_%CHILDTABLENAME%";
    // Equals the expanded name of the first relation, FK_A_B, apart from its case. With the
    // constraint below, three names meet: the relations are reported once as a pair, then each of
    // them against the constraint.
    second->ForeignKeyName = "fk_a_b";
    attribute(b, "code")->AtrConstraint = "FK_A_B";
    CheckModel(*project);
    const StringList lines = findings();
    ASSERT_EQ(lines.size(), 3u) << testing::PrintToString(lines);
    EXPECT_NE(lines[0].find("'FK_A_B' is used by the relations"), std::string::npos);
    EXPECT_NE(lines[1].find("foreign-key name of the relation 'Relation1'"), std::string::npos);
    EXPECT_NE(lines[2].find("foreign-key name of the relation 'Relation2'"), std::string::npos);
}

TEST_F(ModelCheck, DuplicateDictionaryNames)
{
    project->AddDictItem("Money", kNumeric, 10, 2)->PhysicalName = "D_MONEY";
    project->AddDictItem("Money", kNumeric, 12, 2)->PhysicalName = "D_MONEY2";
    // Differs from "Money" in case and so is no duplicate by name, but it shares D_MONEY2 with the
    // second item. The findings are one for the name and one for the physical name.
    project->AddDictItem("money", kNumeric, 12, 2)->PhysicalName = "D_MONEY2";
    CheckModel(*project);
    EXPECT_EQ(findings().size(), 2u) << "names compare exactly: 'money' differs from 'Money'";
}

TEST_F(ModelCheck, DiagnosticSectionListsDamageWhenBetaIsOn)
{
    TEntita *a = sound("A");
    auto stray = project->attributes.NewItem();
    stray->OID = 1; // the OID of "A_id"
    stray->oidEnt = 99;
    stray->oidType = kInteger;
    project->attributes.Add(std::move(stray));
    (void)a;
    settings.beta = true;
    CheckModel(*project);
    // Reads the errors directly: with beta on, the diagnostic section comes last, so findings()
    // would strip a line of that section instead of the summary.
    const StringList &lines = project->errors;
    const auto at = std::find(lines.begin(), lines.end(),
                              "Tady se objevi pripadne chyby zpusobene chybnou funkci verzi 0.98 a 0.981");
    // Has to stop the test on failure, since the lines below read on from this position.
    ASSERT_NE(at, lines.end());
    EXPECT_EQ(*(at + 1), "Duplicitni ID v Atributech");
    EXPECT_EQ(*(at + 2), "Konci vypis problemu z verzi 0.98 a 0.981");
    EXPECT_EQ(*(at + 3), "An attribute belongs to no existing entity.");
    EXPECT_EQ(*(at + 4), std::string(50, '='));
    EXPECT_EQ(*(at + 5), "Entity   1 ");
    EXPECT_EQ(*(at + 7), "Atributy 2 ");
    EXPECT_EQ(lines.back(), "Freetexty 0 ");
}

TEST_F(ModelCheck, ValidObjectChecksOnlyAttributes)
{
    TEntita *e = sound("A");
    auto *relation = project->AddRelation(e, e, kNonIdentifying);
    // A leftover message shows that ValidObject empties the list first, even when it finds
    // nothing.
    project->errors = {"old"};
    EXPECT_TRUE(
        std::get<bool>(project->Invoke("ValidObject", CallKind::Method, {AutoValue(AutoObject{relation})})));
    EXPECT_TRUE(project->errors.empty());

    TAtribut *broken = attribute(e, "broken");
    // The owner 50 does not exist, and the attribute has both a type and a domain although it may
    // have only one of them. The texts of the first two of the four messages are checked.
    broken->oidEnt = 50;
    broken->oidType = 77;
    broken->oidDict = 3;
    EXPECT_FALSE(ValidObject(*project, *broken));
    ASSERT_EQ(project->errors.size(), 4u) << testing::PrintToString(project->errors);
    EXPECT_NE(project->errors[0].find("50"), std::string::npos);
    EXPECT_NE(project->errors[1].find("both the data type 77 and the domain 3"), std::string::npos);

    // With the owner put right, one message is left, for an attribute with neither type nor
    // domain. The count of 1 also shows that the earlier four messages were replaced.
    broken->oidType = broken->oidDict = 0;
    broken->oidEnt = e->OID;
    EXPECT_FALSE(ValidObject(*project, *broken));
    EXPECT_EQ(project->errors.size(), 1u);
}

TEST_F(ModelCheck, NamesNoScriptOfThePlatformCanWriteAreWarnedAbout)
{
    typeSet().Variables = {"ReservedWords S ORDER"};
    // CUSTOMERS_X has 11 characters, one too many. The limit holds for table names; the longer
    // column name CUSTOMERS_X_id is not reported.
    typeSet().TableNameLength = 10;
    TEntita *order = sound("Order");
    TEntita *customers = sound("CUSTOMERS_X");
    attribute(sound("Line"), "unit price");
    EXPECT_FALSE(CheckModel(*project));
    const StringList lines = findings();
    ASSERT_EQ(lines.size(), 3u) << ::testing::PrintToString(lines);
    EXPECT_NE(lines[0].find("table name 'Order' of entity 'Order' is a reserved word"), std::string::npos);
    EXPECT_NE(lines[1].find("'CUSTOMERS_X' of entity 'CUSTOMERS_X' is longer than the 10 characters"),
              std::string::npos);
    EXPECT_NE(
        lines[2].find("column name 'unit price' of 'Line'.'unit price' is a reserved word or not a plain"),
        std::string::npos);

    // Constraint and foreign-key names are written as they are expanded.
    TAtribut *limit = attribute(customers, "credit");
    limit->AtrCheck = "%value% > 0";
    // Expands to "CK credit", and the space keeps it from being a plain name. The message quotes
    // the expanded text, not the pattern.
    limit->AtrConstraint = "CK %COLNAME%";
    TRelace *orders = project->AddRelation(customers, order, kNonIdentifying);
    orders->SetName("orders");
    orders->ForeignKeyName = "FK %PARENTTABLENAME%";
    EXPECT_FALSE(CheckModel(*project));
    const StringList more = findings();
    ASSERT_EQ(more.size(), 5u) << ::testing::PrintToString(more);
    EXPECT_NE(more[3].find("constraint name 'CK credit' of 'CUSTOMERS_X'.'credit' is a reserved word or not"),
              std::string::npos);
    EXPECT_NE(more[4].find("foreign-key name 'FK CUSTOMERS_X' of the relation 'orders' is a reserved"),
              std::string::npos);

    // A platform that quotes names writes them all.
    typeSet().Variables.push_back("IdentifierQuote S \"");
    // Raised so that CUSTOMERS_X fits again; the quote character is there for the reserved word
    // and the names with spaces.
    typeSet().TableNameLength = 31;
    EXPECT_TRUE(CheckModel(*project)) << ::testing::PrintToString(findings());
}

TEST_F(ModelCheck, ASelfRelationCascadingKeyUpdatesIsWarnedAboutWhereThePlatformCannotKeepIt)
{
    TEntita *person = sound("PERSON");
    TRelace *mentor = project->AddRelation(person, person, kNonIdentifying);
    mentor->SetName("mentor");
    mentor->RelRefParentUpdate = kCascade;
    // Finds the attribute that AddRelation created by the relation's OID. It lies in the same
    // entity as the key, so it gets a name of its own that cannot collide with PERSON_id.
    for (TAtribut *a : project->attributes)
        if (a->oidFKRel == mentor->OID) {
            a->SetName("mentor_id");
            a->AtrColName = "mentor_id";
            a->AtrNotNull = false;
        }
    EXPECT_TRUE(CheckModel(*project)) << ::testing::PrintToString(findings());
    typeSet().Variables = {"SelfUpdateCascade B 0"};
    EXPECT_FALSE(CheckModel(*project));
    ASSERT_EQ(findings().size(), 1u);
    EXPECT_NE(findings()[0].find("'mentor' of 'PERSON' on itself carries key updates over to its rows"),
              std::string::npos);
    // The variable still says that the platform cannot cascade onto the same table, but a relation
    // that restricts updates does not need it to.
    mentor->RelRefParentUpdate = kRestrict;
    EXPECT_TRUE(CheckModel(*project));
}
