/*
 * Builds small models of entities, key attributes and relations and checks how a parent's key
 * attributes are copied into its children. Objects refer to each other by OID, and a copy records
 * its source attribute, parent entity and relation. AddRelation, DeleteRelation and DeleteEntity
 * migrate keys themselves, whereas a direct change to an attribute, a relation or a list reaches
 * the children only through a later migration. Whether a copied text still follows its source
 * depends on a remembered source value, so tests that edit such texts first call
 * RememberSourceValues or load a saved model.
 */
#include "core/model_file.h"
#include "core/projekt.h"
#include "support/model_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

using namespace veltrix::core;
using veltrix::test::ModelFixture;

namespace {

class KeyMigration : public testing::Test, public ModelFixture
{
protected:
    TEntita *entity(const char *name)
    {
        TEntita *e = project->AddEntity();
        e->SetName(name);
        return e;
    }

    // Adds the attribute to the list without migrating it. Tests therefore create their keys
    // before the relations, since adding a relation is what copies them.
    TAtribut *key(TEntita *owner, const char *name, std::int32_t type = kInteger)
    {
        auto attribute = project->attributes.NewItem();
        attribute->SetName(name);
        attribute->oidEnt = owner->OID;
        attribute->AtrPK = true;
        attribute->oidType = type;
        attribute->AtrColName = name;
        // Add takes ownership, so from here on only the pointer it returns leads to the item.
        return project->attributes.Add(std::move(attribute));
    }

    // Attributes of an entity as "name" with "*" for key attributes, in list order.
    std::vector<std::string> columns(const TEntita *owner)
    {
        std::vector<std::string> names;
        for (const TAtribut *a : project->attributes)
            if (a->oidEnt == owner->OID)
                names.push_back(a->Name + (a->AtrPK ? "*" : ""));
        return names;
    }

    // The relation is part of the search because two relations between the same entities give
    // copies of equal name. The name compared is Name, not the role name, so after a rename of the
    // source the new name has to be passed. Returns null if nothing matches.
    TAtribut *migrated(const TEntita *child, const TRelace *relation, const char *name)
    {
        for (TAtribut *a : project->attributes)
            if (a->oidEnt == child->OID && a->oidFKRel == relation->OID && a->Name == name)
                return a;
        return nullptr;
    }

    // Each test starts with a fresh project, in which the first attribute added gets OID 1; the
    // check of oidFKAtr in the first test relies on this.
    std::unique_ptr<tprojekt> project = NewProject();
};

using Columns = std::vector<std::string>;

} // namespace

TEST_F(KeyMigration, IdentifyingChainsCarryTheKeyDownEveryLevel)
{
    TEntita *p = entity("P"), *c = entity("C"), *g = entity("G"), *h = entity("H");
    key(p, "a");
    key(p, "b");
    key(c, "c");
    const TRelace *pc = project->AddRelation(p, c, kIdentifying);
    project->AddRelation(c, g, kIdentifying);
    project->AddRelation(c, h, kNonIdentifying);

    // An entity's own key comes first and the copies follow in the parent's order. G then receives
    // all three from C, including the two that C itself got from P. H gets the same three outside
    // its key, so it does not become dependent.
    EXPECT_EQ(columns(c), (Columns{"c*", "a*", "b*"}));
    EXPECT_TRUE(c->EntDependent);
    EXPECT_EQ(columns(g), (Columns{"c*", "a*", "b*"}));
    EXPECT_TRUE(g->EntDependent);
    EXPECT_EQ(columns(h), (Columns{"c", "a", "b"}));
    EXPECT_FALSE(h->EntDependent);
    const TAtribut *a = migrated(c, pc, "a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->oidFKEnt, p->OID);
    EXPECT_EQ(a->oidFKAtr, 1);
    EXPECT_EQ(a->AtrColName, "a");
}

TEST_F(KeyMigration, TwoRelationsBetweenOnePairGiveTwoSetsOfMigratedAttributes)
{
    TEntita *person = entity("Person"), *marriage = entity("Marriage");
    key(person, "id");
    const TRelace *husband = project->AddRelation(person, marriage, kNonIdentifying);
    const TRelace *wife = project->AddRelation(person, marriage, kNonIdentifying);
    // Equal names are not merged: each relation keeps its own copy, told apart by oidFKRel.
    EXPECT_EQ(columns(marriage), (Columns{"id", "id"}));
    EXPECT_NE(migrated(marriage, husband, "id"), nullptr);
    EXPECT_NE(migrated(marriage, wife, "id"), nullptr);
}

TEST_F(KeyMigration, NonIdentifyingSelfRelationMigratesTheKeyOnce)
{
    TEntita *employee = entity("Employee");
    key(employee, "id");
    project->AddRelation(employee, employee, kNonIdentifying);
    EXPECT_EQ(columns(employee), (Columns{"id*", "id"}));
    // A second run must recognise the copy it made before instead of adding another. The copy lies
    // outside the key, so it is not migrated in its turn.
    project->MigrateKeys(employee, true, true);
    EXPECT_EQ(columns(employee), (Columns{"id*", "id"}));
}

TEST_F(KeyMigration, RelationTypeChangesReKeyOrDeleteTheMigratedAttributes)
{
    TEntita *p = entity("P"), *c = entity("C");
    key(p, "id");
    TRelace *relation = project->AddRelation(p, c, kIdentifying);
    EXPECT_EQ(columns(c), (Columns{"id*"}));
    // Setting RelType alone changes no attribute; the migration then takes the existing copy out
    // of the child's key.
    relation->RelType = kNonIdentifying;
    project->MigrateKeys(p, true, true);
    project->MigrateKeys(c, true, true);
    EXPECT_EQ(columns(c), (Columns{"id"}));
    EXPECT_FALSE(c->EntDependent);
    // An informative relation carries no keys, so the copy is deleted and not merely left as a
    // plain attribute.
    relation->RelType = kInformative;
    project->MigrateKeys(p, true, true);
    EXPECT_EQ(columns(c), Columns{});
}

TEST_F(KeyMigration, RenamedParentKeyRenamesMigratedAttributesWithoutRoleName)
{
    TEntita *p = entity("P"), *c = entity("C");
    TAtribut *id = key(p, "id");
    const TRelace *first = project->AddRelation(p, c, kNonIdentifying);
    const TRelace *second = project->AddRelation(p, c, kNonIdentifying);
    migrated(c, second, "id")->AtrRoleName = "backup id";
    project->RememberSourceValues();
    id->SetName("code");
    // The last argument is false in the tests that only change values of an existing source
    // attribute, and true in those that change relations or the set of key attributes.
    project->MigrateKeys(p, true, false);
    EXPECT_EQ(migrated(c, first, "code")->EffectiveName(), "code");
    // Searching for "code" shows that Name follows the source even where a role name is set; only
    // EffectiveName prefers the role name.
    const TAtribut *roled = migrated(c, second, "code");
    ASSERT_NE(roled, nullptr);
    EXPECT_EQ(roled->EffectiveName(), "backup id") << "the role name stays the effective name";
}

TEST_F(KeyMigration, ColumnNameFollowsTheParentUnlessTheUserChangedIt)
{
    TEntita *p = entity("P"), *c = entity("C"), *d = entity("D");
    TAtribut *id = key(p, "id");
    const TRelace *toC = project->AddRelation(p, c, kNonIdentifying);
    const TRelace *toD = project->AddRelation(p, d, kNonIdentifying);
    // This edit comes before RememberSourceValues and still counts as the user's. The copy is thus
    // measured against the source's text, "id", and not against its own earlier text. The copy in
    // C still equals "id" and therefore follows.
    migrated(d, toD, "id")->AtrColName = "PARENT_ID";
    project->RememberSourceValues();
    id->AtrColName = "ID_NEW";
    project->MigrateKeys(p, true, false);
    EXPECT_EQ(migrated(c, toC, "id")->AtrColName, "ID_NEW");
    EXPECT_EQ(migrated(d, toD, "id")->AtrColName, "PARENT_ID");
}

TEST_F(KeyMigration, BlankColumnNameBecomesTheNameWithUnderscores)
{
    TEntita *p = entity("P"), *c = entity("C");
    TAtribut *id = key(p, "  order  number ");
    // The helper has set the column name to the attribute's name, so it must be cleared for the
    // name to be derived. Blanks at both ends are dropped and the two in the middle become a
    // single underscore.
    id->AtrColName.clear();
    const TRelace *relation = project->AddRelation(p, c, kNonIdentifying);
    const TAtribut *copy = migrated(c, relation, "  order  number ");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->AtrColName, "order_number");
    // The derived name is remembered, not the blank one, so the copy equals its remembered value
    // and counts as untouched.
    EXPECT_EQ(copy->remembered.Get(RememberedTexts::ColName), "order_number");
}

struct SyncCase
{
    // Becomes part of the test's name, where GoogleTest accepts no blanks or punctuation.
    const char *name;
    // 0 copies the parent's text even over a user's change, 1 copies it only while the child's
    // text is untouched, and 2 never copies it.
    std::uint8_t mode;
    const char *initial; // the default a new migrated attribute gets
    bool userChanged;    // the child's default was changed by the user before the parent's changed
    const char *expected;
};

// KeyMigration already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Synchronisation : public KeyMigration, public testing::WithParamInterface<SyncCase>
{
};

TEST_P(Synchronisation, ModeDecidesWhetherTextsFollowTheParent)
{
    // Must be set before the relation is added, because the first copy already obeys it: in mode 2
    // the child's default starts out empty.
    project->synchronisationMode = GetParam().mode;
    TEntita *p = entity("P"), *c = entity("C");
    TAtribut *id = key(p, "id");
    id->AtrDefault = "0";
    const TRelace *relation = project->AddRelation(p, c, kNonIdentifying);
    TAtribut *child = migrated(c, relation, "id");
    EXPECT_EQ(child->AtrDefault, GetParam().initial);
    project->RememberSourceValues();
    if (GetParam().userChanged)
        child->AtrDefault = "7";
    id->AtrDefault = "1";
    project->MigrateKeys(p, true, false);
    EXPECT_EQ(child->AtrDefault, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(KeyMigration, Synchronisation,
                         testing::Values(SyncCase{"AlwaysCopied", 0, "0", true, "1"},
                                         SyncCase{"UntouchedFollows", 1, "0", false, "1"},
                                         SyncCase{"ChangedByUserKept", 1, "0", true, "7"},
                                         SyncCase{"NeverCopied", 2, "", false, ""}),
                         [](const auto &test) { return std::string(test.param.name); });

TEST_F(KeyMigration, AnUntouchedCopyKeepsFollowingItsSourceAcrossRelationEdits)
{
    // Mode 1 makes stale remembered values visible. If a relation edit updated the copy but not
    // its remembered source value, the copy would look changed by the user and stop following at
    // the next step.
    project->synchronisationMode = 1;
    TEntita *p = entity("P"), *c = entity("C"), *d = entity("D");
    key(p, "id")->AtrDefault = "0";
    project->AddRelation(p, c, kNonIdentifying);
    veltrix::test::TempDir dir;
    const std::string file = (dir.path() / "model.vtx").string();
    SaveToFile(*project, file);
    tprojekt model;
    // From here on the loaded model is tested. p, c and d still belong to the first project, so
    // only their OIDs, which survive saving, are used to find the matching entities.
    ASSERT_TRUE(LoadFromFile(model, file));

    TAtribut *id = model.attributes.Items(0);
    ASSERT_EQ(id->Name, "id");
    // Searches afresh on each call, so no pointer to the copy is held across edits. The text
    // returned when there is no copy makes the comparison fail with a readable value. It is built
    // as std::string because both returns must have the same type.
    const auto copyDefault = [&] {
        for (const TAtribut *a : model.attributes)
            if (a->oidEnt == c->OID && a->AtrFK())
                return a->AtrDefault;
        return std::string("(no copy)");
    };
    TEntita *parent = model.entities.ByOID(p->OID);
    id->AtrDefault = "1";
    // The new relation leads to D, yet the copy in C must be refreshed too, with no call to
    // MigrateKeys.
    const std::int32_t toD = model.AddRelation(parent, model.entities.ByOID(d->OID), kNonIdentifying)->OID;
    EXPECT_EQ(copyDefault(), "1") << "after adding a relation";
    id->AtrDefault = "2";
    model.DeleteRelation(toD);
    EXPECT_EQ(copyDefault(), "2") << "after deleting a relation";
    id->AtrDefault = "3";
    model.AddRelation(parent, model.entities.ByOID(d->OID), kNonIdentifying);
    model.DeleteEntity(d->OID);
    // The deletion of D has to leave the remembered value in step with "3"; otherwise this last
    // change would not reach the copy.
    id->AtrDefault = "4";
    model.MigrateKeys(parent, true, false);
    EXPECT_EQ(copyDefault(), "4") << "after deleting an entity";
}

TEST_F(KeyMigration, NotNullFollowsOnlyOverIdentifyingRelations)
{
    TEntita *p = entity("P"), *c = entity("C"), *d = entity("D");
    TAtribut *id = key(p, "id");
    const TRelace *identifying = project->AddRelation(p, c, kIdentifying);
    const TRelace *plain = project->AddRelation(p, d, kNonIdentifying);
    // Set to the opposite of what the source gets, so copying it over the non-identifying relation
    // would show.
    migrated(d, plain, "id")->AtrNotNull = true;
    id->AtrNotNull = false;
    project->MigrateKeys(p, true, false);
    EXPECT_FALSE(migrated(c, identifying, "id")->AtrNotNull);
    EXPECT_TRUE(migrated(d, plain, "id")->AtrNotNull);
}

TEST_F(KeyMigration, ForeignKeyTypeReplacesTheParentType)
{
    TEntita *p = entity("P"), *c = entity("C");
    key(p, "id", kSerial);
    const TRelace *relation = project->AddRelation(p, c, kNonIdentifying);
    // A serial column generates its own numbers, while a foreign key has to hold the parent's, so
    // the copy gets a plain integer type.
    EXPECT_EQ(migrated(c, relation, "id")->oidType, kInteger);
}

TEST_F(KeyMigration, ForeignKeyTypeTakesItsLengthsClampedIntoRange)
{
    TTyp &code = addType(typeSet(), 60, "CODE", true, false, 1, 20, 5);
    code.FkType = kChar;
    // The three lengths tell the possible sources apart: 5 would come from the parent attribute,
    // 300 from the type unchecked, and 255 is the type's length after clamping.
    code.FkLength = 300; // above CHAR's maximum of 255
    TEntita *p = entity("P"), *c = entity("C");
    key(p, "code", 60)->AtrLength = 5;
    const TRelace *relation = project->AddRelation(p, c, kNonIdentifying);
    const TAtribut *copy = migrated(c, relation, "code");
    EXPECT_EQ(copy->oidType, kChar);
    EXPECT_EQ(copy->AtrLength, 255);
}

TEST_F(KeyMigration, DeletingAParentKeyDeletesMigratedAttributesAndTheirIndexItems)
{
    TEntita *p = entity("P"), *c = entity("C"), *g = entity("G");
    TAtribut *a = key(p, "a");
    key(p, "b");
    const TRelace *relation = project->AddRelation(p, c, kIdentifying);
    project->AddRelation(c, g, kIdentifying);
    auto index = project->indexes.NewItem();
    index->oidEnt = c->OID;
    const std::int32_t indexOID = project->indexes.Add(std::move(index))->OID;
    for (const char *name : {"a", "b"}) {
        auto item = project->indexItems.NewItem();
        item->oidInd = indexOID;
        item->oidAtr = migrated(c, relation, name)->OID;
        project->indexItems.Add(std::move(item));
    }
    // Taken before the deletion, since positions shift afterwards: the item for "b" moves from
    // place 1 to place 0.
    const std::int32_t keptItem = project->indexItems.Items(1)->OID;

    // Removes only the source attribute. The migration that follows has to clear the copies in C
    // and G and the index item that points to the copy in C; the pointer a must not be used any
    // more.
    project->attributes.DeleteWhere([&](const TAtribut *x) { return x == a; });
    project->MigrateKeys(p, true, true);

    EXPECT_EQ(columns(c), (Columns{"b*"}));
    EXPECT_EQ(columns(g), (Columns{"b*"}));
    ASSERT_EQ(project->indexItems.Count(), 1);
    EXPECT_EQ(project->indexItems.Items(0)->OID, keptItem);
}

TEST_F(KeyMigration, KeyAttributeLeavingTheKeyLeavesTheChildren)
{
    TEntita *p = entity("P"), *c = entity("C");
    TAtribut *a = key(p, "a");
    key(p, "b");
    project->AddRelation(p, c, kNonIdentifying);
    // The attribute itself stays in P; only its copy in C goes, since non-key attributes are not
    // migrated.
    a->AtrPK = false;
    project->MigrateKeys(p, true, true);
    EXPECT_EQ(columns(c), (Columns{"b"}));
}

TEST_F(KeyMigration, DeletingARelationRemovesItsKeysFromTheChild)
{
    TEntita *p = entity("P"), *c = entity("C");
    key(p, "id");
    TRelace *relation = project->AddRelation(p, c, kIdentifying);
    project->DeleteRelation(relation->OID);
    EXPECT_EQ(columns(c), Columns{});
    EXPECT_FALSE(c->EntDependent);
}

TEST_F(KeyMigration, MissingRelationOfAMigratedAttributeStopsWithAMessage)
{
    TEntita *p = entity("P"), *c = entity("C");
    key(p, "id");
    TRelace *relation = project->AddRelation(p, c, kIdentifying);
    const std::int32_t lost = relation->OID;
    // Emptying the list directly bypasses DeleteRelation, so the copy of "id" stays in C and names
    // a relation that is gone.
    project->relations.DeleteWhere([](const TRelace *) { return true; });
    auto stray = project->attributes.NewItem();
    stray->oidEnt = c->OID;
    stray->oidFKAtr = 1;
    stray->oidFKRel = 99;
    stray->oidFKEnt = 77; // comes from no entity that migrates here
    project->attributes.Add(std::move(stray));
    project->MigrateKeys(c, true, true);
    // Exactly one message is expected although C held two attributes without their relation. The
    // fatal check also guards the access to the first entry below.
    ASSERT_EQ(reporter.count(MessageKind::Error), 1u);
    EXPECT_NE(reporter.entries[0].text.find("99"), std::string::npos);
    // Makes sure that the 99 found in the message is the stray's relation and not, by chance, the
    // OID of the deleted one.
    EXPECT_NE(lost, 99);
}

TEST_F(KeyMigration, IdentifyingCyclesAreFoundBeforeTheyAreMade)
{
    TEntita *p = entity("P"), *c = entity("C"), *g = entity("G");
    key(p, "id");
    const TRelace *pc = project->AddRelation(p, c, kIdentifying);
    project->AddRelation(c, g, kIdentifying);
    // The arguments are child first and parent second, the reverse of AddRelation. The third is
    // the existing relation that is being judged, or null for a new one.
    EXPECT_TRUE(project->CreatesIdentifyingCycle(p, c, nullptr)) << "C -> P closes P -> C";
    EXPECT_TRUE(project->CreatesIdentifyingCycle(p, g, nullptr)) << "G -> P closes P -> C -> G";
    EXPECT_FALSE(project->CreatesIdentifyingCycle(g, p, nullptr)) << "a second path P -> G is no cycle";
    EXPECT_FALSE(project->CreatesIdentifyingCycle(c, p, pc)) << "keeping P -> C itself identifying";
    EXPECT_TRUE(project->CreatesIdentifyingCycle(p, p, nullptr)) << "an identifying relation to itself";
    EXPECT_FALSE(project->HasIdentifyingCycle());
}

TEST_F(KeyMigration, CycleReadFromAFileIsFoundAndMigrationStillEnds)
{
    TEntita *a = entity("A"), *b = entity("B");
    key(a, "ka");
    key(b, "kb");
    // As a damaged or old file could hold them: both directions identifying.
    for (auto [parent, child] : {std::pair{a, b}, std::pair{b, a}}) {
        // AddRelation would migrate at once, so the relations go straight into the list and
        // nothing is copied until MigrateKeys runs.
        auto relation = project->relations.NewItem();
        relation->OidEntParent = parent->OID;
        relation->OidEntChild = child->OID;
        relation->RelType = kIdentifying;
        project->relations.Add(std::move(relation));
    }
    EXPECT_TRUE(project->HasIdentifyingCycle());
    // The descent does not enter A again from B, so each migration ends.
    project->MigrateKeys(a, true, true);
    EXPECT_EQ(columns(b), (Columns{"kb*", "ka*"}));
    // From A, ka goes to B; from B, kb and the copy of ka go back to A, which thus holds ka twice.
    // Another round would send these returned copies to B again, and so on without end.
    EXPECT_EQ(columns(a), (Columns{"ka*", "kb*", "ka*"}));
    EXPECT_TRUE(a->EntDependent);
}

TEST_F(KeyMigration, CycleOverInheritanceLinksIsFound)
{
    TEntita *p = entity("P"), *c = entity("C"), *x = entity("X");
    auto link = [&](std::uint8_t kind, TEntita *from, TEntita *to) {
        auto relation = std::make_unique<TRelace>();
        relation->RelType = kind;
        relation->OidEntParent = from->OID;
        relation->OidEntChild = to->OID;
        project->inheritedRelations.Add(std::move(relation));
    };
    // The links are stored from P over X to C but count in the opposite direction. Making P the
    // identifying parent of C therefore closes a cycle, while C as the parent of P does not.
    link(kInheritParentSide, p, x);
    link(kInheritChildSide, x, c);
    EXPECT_TRUE(project->CreatesIdentifyingCycle(c, p, nullptr));
    EXPECT_FALSE(project->CreatesIdentifyingCycle(p, c, nullptr));
}

TEST_F(KeyMigration, DeletingAnEntityReMigratesIntoItsOtherChildrenOnly)
{
    TEntita *p = entity("P"), *c = entity("C"), *g = entity("G");
    key(p, "pid");
    key(c, "cid");
    project->AddRelation(p, c, kIdentifying);
    project->AddRelation(c, g, kIdentifying);
    // Makes P a child of itself, so the deletion meets an entity that is parent and child at once
    // and must not migrate into it.
    project->AddRelation(p, p, kNonIdentifying);
    EXPECT_EQ(columns(g), (Columns{"cid*", "pid*"}));
    project->DeleteEntity(p->OID);
    EXPECT_EQ(columns(c), (Columns{"cid*"}));
    // G has no relation to P; it loses "pid" only because the new migration goes on from C to its
    // children.
    EXPECT_EQ(columns(g), (Columns{"cid*"}));
    EXPECT_FALSE(c->EntDependent);
}
