/*
 * Checks how a project creates, numbers, names, counts, copies and deletes the parts of a model,
 * and how it asks before changing many at once. NewProject fills a project from the fixture's
 * settings and type set as they are at that moment, so a test that changes settings has to do so
 * first. Parts refer to each other by OID, and each list numbers its own members, so an OID is
 * only meaningful together with its kind. The fixture's reporter collects messages and answers
 * questions from a queue, in the order the replies were given.
 */
#include "core/projekt.h"
#include "support/model_fixture.h"
#include "support/temp_dir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

using namespace veltrix::core;
using veltrix::test::ModelFixture;

namespace {

class Project : public testing::Test, public ModelFixture
{
protected:
    // Base classes are constructed before members, so what ModelFixture sets up is in place when
    // this runs.
    std::unique_ptr<tprojekt> project = NewProject();

    // Puts an attribute straight into the project's list, tied to the entity by OID. The list owns
    // it, so the returned pointer is good only until the attribute is deleted.
    TAtribut *addAttribute(TEntita *entity, const char *name, bool key = false)
    {
        auto attribute = project->attributes.NewItem();
        attribute->SetName(name);
        attribute->oidEnt = entity->OID;
        attribute->AtrPK = key;
        attribute->oidType = kInteger;
        return project->attributes.Add(std::move(attribute));
    }
};

} // namespace

TEST_F(Project, NewProjectTakesTheSettingsAndTheTypeSetDefaults)
{
    settings.zoom = 150;
    settings.whatview = 3;
    settings.synchronAtr = 1;
    settings.ruletablename = "T_%entname%";
    settings.filescript = "out.sql";
    settings.LockFiles = true;
    // The fixture's own project was made before these settings changed, so a second one is needed
    // to see them.
    auto fresh = NewProject();
    EXPECT_EQ(fresh->zoom, 150);
    EXPECT_EQ(fresh->displayDepth, 3);
    EXPECT_EQ(fresh->synchronisationMode, 1);
    EXPECT_EQ(fresh->tableNameRule, "T_%entname%");
    EXPECT_EQ(fresh->scriptFile, "out.sql");
    EXPECT_TRUE(fresh->fileLockFlag);
    EXPECT_EQ(fresh->colour, settings.defaultcolor);
    EXPECT_EQ(fresh->font.name, "Arial");
    EXPECT_EQ(fresh->font.size, 8);
    EXPECT_EQ(fresh->font.charset, 238);
    EXPECT_EQ(fresh->fkNameRule, "FK_%RELNAME%");
    // The project points at the type set's own list and holds no copy, so the type set has to
    // outlive it.
    EXPECT_EQ(fresh->types, &typeSet().Types);
    // The declared options come from the type set; of the rest only primary keys is on.
    for (int option = 0; option < kGenOptionCount; ++option) {
        const bool expected =
            option < kDeclaredOptionCount ? typeSet().DeclaredDefaults[option] : option == kPrimaryKeys;
        EXPECT_EQ(fresh->options[option], expected) << "option " << option;
    }
    // Filling in defaults is not an edit, so a new project does not count as changed.
    EXPECT_FALSE(fresh->changed);
}

TEST_F(Project, UnknownTypeSetIsReportedAndLeftUnset)
{
    tprojekt other;
    // An unknown number is reported as a message and not thrown, and both pointers stay null.
    // Callers have to check them before use.
    other.SelectTypeSet(99);
    EXPECT_EQ(other.typeSet, nullptr);
    EXPECT_EQ(other.types, nullptr);
    ASSERT_EQ(reporter.count(MessageKind::Error), 1u);
    EXPECT_NE(reporter.entries[0].text.find("99"), std::string::npos);
}

TEST_F(Project, ListsNumberIndependently)
{
    TEntita *entity = project->AddEntity();
    TAtribut *attribute = addAttribute(entity, "id");
    EXPECT_EQ(entity->OID, 1);
    // The same number as the entity's, since each list has its own counter.
    EXPECT_EQ(attribute->OID, 1);
    EXPECT_EQ(project->AddEntity()->OID, 2);
}

TEST_F(Project, AddEntityNamesItAppliesTheTableRuleAndTakesTheStampStorage)
{
    project->tableNameRule = "T_%ENTNAME%";
    project->stamp.DefaultStorage = {"TABLESPACE data"};
    TEntita *entity = project->AddEntity();
    EXPECT_EQ(entity->Name, "Entity1");
    // The rule is expanded once, on creation: %ENTNAME% becomes Entity1 and the finished text is
    // stored. Foreign-key rules, by contrast, are stored with their placeholders.
    EXPECT_EQ(entity->EntTableName, "T_Entity1");
    EXPECT_EQ(entity->Storage, StringList{"TABLESPACE data"});
    EXPECT_TRUE(project->changed);
    EXPECT_EQ(project->submodelItems.Count(), 0) << "no submodel item on the main diagram";

    // No submodel with this number exists in the project. Only the number is used, and any value
    // other than 0, the main diagram, makes AddEntity record a submodel item.
    project->currentSubmodel = 4;
    TEntita *second = project->AddEntity();
    ASSERT_EQ(project->submodelItems.Count(), 1);
    const Tsubmod_item *item = project->submodelItems.Items(0);
    EXPECT_EQ(item->Submodel, 4);
    EXPECT_EQ(item->Member, second->OID);
    EXPECT_EQ(item->Kind, kItemEntity);
}

TEST_F(Project, AddRelationTakesTheSettingsActionsAndTheForeignKeyRule)
{
    settings.parent_update = 3;
    settings.parent_delete = 2;
    settings.child_insert = 2;
    settings.child_update = 1;
    TEntita *parent = project->AddEntity();
    TEntita *child = project->AddEntity();
    TRelace *relation = project->AddRelation(parent, child, kNonIdentifying);
    EXPECT_EQ(relation->Name, "Relation1");
    EXPECT_EQ(relation->OidEntParent, parent->OID);
    EXPECT_EQ(relation->OidEntChild, child->OID);
    EXPECT_EQ(relation->RelType, kNonIdentifying);
    EXPECT_EQ(relation->RelRefParentUpdate, 3);
    EXPECT_EQ(relation->RelRefParentDelete, 2);
    EXPECT_EQ(relation->RelRefChildInsert, 2);
    EXPECT_EQ(relation->RelRefChildUpdate, 1);
    // The settings filled in above cover four of the six actions. These two stay at 0.
    EXPECT_EQ(relation->RelRefParentInsert, 0);
    EXPECT_EQ(relation->RelRefChildDelete, 0);
    EXPECT_EQ(relation->ForeignKeyName, "FK_%RELNAME%");
}

TEST_F(Project, ASecondRelationBetweenTheSameTablesGetsAForeignKeyNameOfItsOwn)
{
    // This rule names only the two tables, so two relations between the same pair would expand to
    // the same foreign-key name. The second one therefore gets _%RELNAME% added, while a relation
    // to another child keeps the rule as it is.
    project->fkNameRule = "FK_%CHILDTABLENAME%_%PARENTTABLENAME%";
    TEntita *parent = project->AddEntity();
    TEntita *child = project->AddEntity();
    TEntita *other = project->AddEntity();
    const TRelace *first = project->AddRelation(parent, child, kNonIdentifying);
    const TRelace *second = project->AddRelation(parent, child, kNonIdentifying);
    const TRelace *elsewhere = project->AddRelation(parent, other, kNonIdentifying);
    EXPECT_EQ(first->ForeignKeyName, "FK_%CHILDTABLENAME%_%PARENTTABLENAME%");
    EXPECT_EQ(second->ForeignKeyName, "FK_%CHILDTABLENAME%_%PARENTTABLENAME%_%RELNAME%");
    EXPECT_EQ(elsewhere->ForeignKeyName, "FK_%CHILDTABLENAME%_%PARENTTABLENAME%");
    // A rule that names the relation already tells them apart.
    project->fkNameRule = "FK_%RELNAME%";
    EXPECT_EQ(project->AddRelation(parent, child, kNonIdentifying)->ForeignKeyName, "FK_%RELNAME%");
}

TEST_F(Project, StampItemsAndFreeTextsAlwaysGetASubmodelItemAndLoseItWhenDeleted)
{
    TRazitko_item *stampItem = project->AddStampItem();
    TFreetext *text = project->AddFreeText();
    ASSERT_EQ(project->submodelItems.Count(), 2);
    // Both objects are the first in their lists and share OID 1, so the kind must be part of the
    // search. Unlike entities, they get an item even on the main diagram, number 0.
    EXPECT_EQ(project->FindSubmodelItem(stampItem->OID, kItemStamp)->Submodel, 0);
    EXPECT_NE(project->FindSubmodelItem(text->OID, kItemFreeText), nullptr);

    project->DeleteStampItem(stampItem->OID);
    EXPECT_EQ(project->stampItems.Count(), 0);
    // The number is written out because stampItem points to an object that no longer exists. The
    // free text's item with the same OID must still be found.
    EXPECT_EQ(project->FindSubmodelItem(1, kItemStamp), nullptr);
    EXPECT_NE(project->FindSubmodelItem(text->OID, kItemFreeText), nullptr);
    project->DeleteFreeText(text->OID);
    EXPECT_EQ(project->submodelItems.Count(), 0);
}

TEST_F(Project, SubmodelsTakeTheViewSettingsAndTheMainOneIsMadeOnce)
{
    project->zoom = 80;
    project->displayDepth = 2;
    project->shadowed = true;
    project->physicalView = true;
    project->fullRoleNames = true;
    project->colour = 0x123456;
    // Cleared so that the next check sees only what NewSubmodel does.
    project->changed = false;
    auto submodel = project->NewSubmodel();
    EXPECT_TRUE(project->changed);
    EXPECT_EQ(submodel->Zoom, 80);
    EXPECT_EQ(submodel->DisplayDepth, 2);
    EXPECT_TRUE(submodel->Shadowed && submodel->PhysicalView && submodel->FullRoleNames);
    EXPECT_EQ(submodel->Colour, 0x123456);
    // The grid does not come from the project's view settings. It starts at 10 by 10.
    EXPECT_EQ(submodel->GridX, 10);
    EXPECT_EQ(submodel->GridY, 10);
    EXPECT_EQ(project->submodels.Count(), 0) << "a new submodel is not appended";

    project->changed = false;
    project->EnsureDefaultSubmodel();
    EXPECT_TRUE(project->changed);
    ASSERT_EQ(project->submodels.Count(), 1);
    // The main submodel has OID 0, matching a current submodel of 0, which is how CurrentSubmodel
    // finds it.
    EXPECT_EQ(project->submodels.Items(0)->OID, 0);
    EXPECT_EQ(project->CurrentSubmodel(), project->submodels.Items(0));
    project->changed = false;
    project->EnsureDefaultSubmodel();
    EXPECT_EQ(project->submodels.Count(), 1);
    EXPECT_FALSE(project->changed) << "nothing was added";
}

TEST_F(Project, DeletingAnEntityRemovesEverythingThatDependsOnIt)
{
    TEntita *doomed = project->AddEntity();
    TEntita *other = project->AddEntity();
    TAtribut *key = addAttribute(doomed, "id", true);
    addAttribute(doomed, "name");
    addAttribute(other, "other_id", true);
    auto index = project->indexes.NewItem();
    index->oidEnt = doomed->OID;
    const std::int32_t indexOID = project->indexes.Add(std::move(index))->OID;
    auto item = project->indexItems.NewItem();
    item->oidInd = indexOID;
    item->oidAtr = key->OID;
    project->indexItems.Add(std::move(item));
    // A relation from the entity to itself is the awkward case: the entity is parent and child at
    // once, so the deletion meets the same relation from both sides.
    project->AddRelation(doomed, doomed, kNonIdentifying);
    project->AddRelation(doomed, other, kNonIdentifying);
    // The other entity has other_id and the migrated id, which makes 2. The doomed one has id,
    // name and the id migrated into itself, which makes 3.
    ASSERT_EQ(project->AttributeCount(other->OID), 2) << "the key migrated into the other entity";
    ASSERT_EQ(project->AttributeCount(doomed->OID), 3) << "and into itself";
    // Built by hand with only the parent side filled in, so it has to be found through the
    // parent's OID alone.
    auto link = std::make_unique<TRelace>();
    link->RelType = kInheritParentSide;
    link->OidEntParent = doomed->OID;
    project->inheritedRelations.Add(std::move(link));
    // Set only after the entities were added, so AddEntity made no submodel items and each entity
    // gets exactly one from the calls below.
    project->currentSubmodel = 1;
    project->AddSubmodelItem(*doomed);
    project->AddSubmodelItem(*other);
    project->changed = false;

    const std::int32_t otherOID = other->OID;
    project->DeleteEntity(doomed->OID);

    EXPECT_EQ(project->entities.Count(), 1);
    EXPECT_EQ(project->relations.Count(), 0);
    EXPECT_EQ(project->inheritedRelations.Count(), 0);
    EXPECT_EQ(project->indexes.Count(), 0);
    EXPECT_EQ(project->indexItems.Count(), 0);
    // Of the five attributes one is left. The id that had migrated into the other entity goes as
    // well, because the relation that brought it there is gone.
    ASSERT_EQ(project->attributes.Count(), 1);
    EXPECT_EQ(project->attributes.Items(0)->Name, "other_id");
    ASSERT_EQ(project->submodelItems.Count(), 1);
    EXPECT_EQ(project->submodelItems.Items(0)->Member, otherOID);
    EXPECT_TRUE(project->changed);
}

TEST_F(Project, DeletingUnknownObjectsOnlyMarksTheProjectChanged)
{
    project->AddEntity();
    project->changed = false;
    // No object has this OID. The lists stay as they are, but the project is still marked as
    // changed, so the flag does not prove that something was removed.
    project->DeleteEntity(77);
    project->DeleteRelation(77);
    project->DeleteFreeText(77);
    EXPECT_EQ(project->entities.Count(), 1);
    EXPECT_TRUE(project->changed);
}

TEST_F(Project, CountsAndNamesOfKeys)
{
    TEntita *parent = project->AddEntity();
    TEntita *child = project->AddEntity();
    addAttribute(parent, "a", true);
    addAttribute(parent, "b", true);
    addAttribute(parent, "c");
    // Made after the keys, so a and b migrate into the child at once. The column c is no key and
    // stays behind.
    TRelace *relation = project->AddRelation(parent, child, kNonIdentifying);
    project->AddRelation(parent, child, kInformative);
    EXPECT_EQ(project->AttributeCount(parent->OID), 3);
    EXPECT_EQ(project->PrimaryKeyCount(parent->OID), 2);
    EXPECT_TRUE(project->HasPrimaryKey(parent->OID));
    // The relation is non-identifying, so the child's migrated attributes are key attributes but
    // not part of its primary key.
    EXPECT_FALSE(project->HasPrimaryKey(child->OID));
    EXPECT_EQ(project->KeyAttributeCount(child->OID), 2) << "migrated attributes are key attributes";
    EXPECT_EQ(project->RelationAttributeCount(relation->OID), 2);
    EXPECT_EQ(project->ParentRelationCount(parent->OID), 1) << "informative relations are not counted";
    EXPECT_EQ(project->ChildRelationCount(child->OID), 1);
    EXPECT_EQ(project->PrimaryKeyNames(*parent), "a,b");
    EXPECT_EQ(project->ParentKeyNames(*relation), "a,b");
    EXPECT_EQ(project->CopyEntityAttributes(parent->OID).size(), 3u);
    // The list holds a, b and c at 0 to 2, followed by the migrated copies, so the copy of a is at
    // 3.
    EXPECT_EQ(project->IndexOfMigrated(*project->attributes.Items(0), *relation), 3);
}

TEST_F(Project, NewDictionaryItemTakesTheDefaultTypeOfTheTypeSet)
{
    auto item = project->NewDictItem();
    // The number is used up although the item is never added, which is why the next one gets 2
    // while the dictionary holds a single entry.
    EXPECT_EQ(item->OID, 1);
    EXPECT_EQ(item->OidType, kChar);
    EXPECT_EQ(item->DictLength, 10);
    EXPECT_EQ(project->dictionary.Count(), 0);
    TDict_item *added = project->AddDictItem("Money", kNumeric, 12, 2);
    EXPECT_EQ(added->OID, 2);
    EXPECT_EQ(project->CopyDictionary().size(), 1u);
}

struct NamingCase
{
    const char *rule;
    const char *logical;
    const char *expected;
};

// Adds parameters to the Project fixture, so each naming case runs as a test of its own with a
// fresh project.
class NamingRules : public Project, public testing::WithParamInterface<NamingCase>
{
};

TEST_P(NamingRules, TableNameFollowsTheRuleAndTheTypeSetNormalisation)
{
    project->tableNameRule = GetParam().rule;
    // A local entity that is not in the project will do, since the name is worked out from the
    // object passed in.
    TEntita entity;
    entity.Name = GetParam().logical;
    EXPECT_EQ(project->TableNameFor(entity), GetParam().expected);
}

// In " Order-Items  2." the leading space and the final dot vanish, while the hyphen and the
// double space each become one underscore, giving Order_Items_2. Placeholders match in any letter
// case and may occur more than once. The long name is cut to 31 characters, in the middle of a
// word. Without its closing percent sign, %entname is no placeholder and stays as text.
INSTANTIATE_TEST_SUITE_P(Project, NamingRules,
                         testing::Values(NamingCase{"T_%ENTNAME%", "Order", "T_Order"},
                                         NamingCase{"%entname%", " Order-Items  2.", "Order_Items_2"},
                                         NamingCase{"%entname%", "A__B", "A_B"},
                                         NamingCase{"%EntName%_%entname%", "x", "x_x"},
                                         NamingCase{"%entname%",
                                                    "A very long entity name that runs past the limit",
                                                    "A_very_long_entity_name_that_ru"},
                                         NamingCase{"%entname", "Order", "%entname"}));

TEST_F(Project, NormalisationWithoutReplacementDropsSeparators)
{
    // Spaces go even though only the hyphen and the dot are listed. With an empty replacement the
    // parts simply close up.
    EXPECT_EQ(NormaliseName(" Order-Items  2.", "-.", "", 50), "OrderItems2");
}

TEST_F(Project, ColumnAndDomainNamesFollowTheirRules)
{
    project->columnNameRule = "%ENTNAME%_%atrname%";
    project->domainNameRule = "D_%dictname%";
    TEntita *entity = project->AddEntity();
    entity->EntTableName = "ORDERS";
    TAtribut *attribute = addAttribute(entity, "order date");
    // In a column rule %ENTNAME% stands for the table name, ORDERS, and not for the entity's own
    // name, Entity1. The space in the attribute name is replaced as in table names.
    EXPECT_EQ(project->ColumnNameFor(*attribute), "ORDERS_order_date");
    TDict_item item;
    item.Name = "money.amount";
    EXPECT_EQ(project->DomainNameFor(item), "D_money_amount");
}

TEST_F(Project, BulkEditAsksOnceThenObjectByObject)
{
    for (int i = 0; i < 4; ++i)
        project->AddEntity();
    project->changed = false;
    // Yes to go on; then yes, no, all (which covers the fourth without asking).
    for (Answer answer : {Answer::Yes, Answer::Yes, Answer::No, Answer::All})
        reporter.Reply(answer);
    project->SetStorageForAll({"TABLESPACE x"});
    const StringList expected{"TABLESPACE x"};
    EXPECT_EQ(project->entities.Items(0)->Storage, expected);
    EXPECT_TRUE(project->entities.Items(1)->Storage.empty());
    EXPECT_EQ(project->entities.Items(2)->Storage, expected);
    EXPECT_EQ(project->entities.Items(3)->Storage, expected);
    // One question for the whole edit and three for single entities. The fourth entity is changed
    // without one because of the All before it.
    EXPECT_EQ(reporter.questions(), 4u);
    // Entry 0 is the general question, so the first entity is named in entry 1.
    EXPECT_NE(reporter.entries[1].text.find("Entity1"), std::string::npos);
    EXPECT_TRUE(project->changed);
}

TEST_F(Project, BulkEditStopsAtCancelAndDoesNothingUnlessConfirmed)
{
    TEntita *parent = project->AddEntity();
    project->AddRelation(parent, project->AddEntity(), kNonIdentifying);
    project->AddRelation(parent, project->AddEntity(), kNonIdentifying);
    // A No to the general question ends the edit before any relation is asked about, so one reply
    // is enough and none is left over for the next call.
    reporter.Reply(Answer::No);
    project->SetFkNameForAll("FK_NEW");
    EXPECT_EQ(project->relations.Items(0)->ForeignKeyName, "FK_%RELNAME%");

    for (Answer answer : {Answer::Yes, Answer::Yes, Answer::Cancel})
        reporter.Reply(answer);
    // The first relation is changed before Cancel arrives at the second. Cancel stops the edit but
    // does not undo what is already done.
    project->SetFkNameForAll("FK_NEW");
    EXPECT_EQ(project->relations.Items(0)->ForeignKeyName, "FK_NEW");
    EXPECT_EQ(project->relations.Items(1)->ForeignKeyName, "FK_%RELNAME%");
}

TEST_F(Project, CopyFromIsADeepCopyOfTheModel)
{
    TEntita *entity = project->AddEntity();
    addAttribute(entity, "id", true);
    project->stamp.Author = "Ann";
    project->beforeScript = {"-- before"};
    project->errors = {"problem"};
    project->options[kParDelCascade] = false;
    // A bare project that did not go through NewProject, so what is checked below can only have
    // come from CopyFrom.
    tprojekt copy;
    copy.CopyFrom(*project);
    ASSERT_EQ(copy.entities.Count(), 1);
    EXPECT_NE(copy.entities.Items(0), entity);
    // Another address but equal contents: the copy has entities of its own, and changing one
    // project leaves the other alone.
    EXPECT_TRUE(copy.entities.Items(0)->SameAs(*entity));
    EXPECT_EQ(copy.attributes.Count(), 1);
    EXPECT_EQ(copy.stamp.Author, "Ann");
    EXPECT_EQ(copy.beforeScript, project->beforeScript);
    EXPECT_EQ(copy.errors, project->errors);
    EXPECT_FALSE(copy.options[kParDelCascade]);
    EXPECT_EQ(copy.entities.NewOID(), 2) << "numbering goes on after the copied members";
}

TEST_F(Project, DumpListsTheMembersThenTheStamp)
{
    project->AddEntity();
    project->stamp.OID = 5;
    StringList lines;
    project->DumpTo(lines);
    // The entity's dump keeps its parentheses and closing empty line. The stamp comes last without
    // them, and the empty lists add nothing.
    const StringList expected{"(", "ID = 1", "IDClass = 103", "EntName = Entity1", "TableName = Entity1",
                              ")", "",       "ID = 5",        "IDClass = 3"};
    EXPECT_EQ(lines, expected);
}

TEST_F(Project, FileLockKeepsOtherProcessesFromLockingTheModelFile)
{
    veltrix::test::TempDir dir;
    project->fileName = dir.write("model.vtx", "data").string();
    // A flock lock belongs to the open file, not to the process. Opening the file anew therefore
    // meets the project's lock just as another process would, and LOCK_NB makes the attempt fail
    // at once instead of waiting. Closing the descriptor gives up a lock that was obtained.
    auto lockedByOther = [&] {
        const int fd = ::open(project->fileName.c_str(), O_RDONLY);
        const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
        ::close(fd);
        return locked;
    };
    // Locking twice must do no harm. If the second call opened the file again and lost track of
    // the first handle, the lock would outlive the unlocking below.
    project->SetFileLock(true);
    project->SetFileLock(true);
    EXPECT_TRUE(project->FileLocked());
    EXPECT_TRUE(lockedByOther());
    project->SetFileLock(false);
    project->SetFileLock(false);
    EXPECT_FALSE(lockedByOther());
}
