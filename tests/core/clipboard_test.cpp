/*
 * Copies parts of a model into a TSchranka, pastes them into the same or another project, and
 * stores such fragments in a gallery. Pasting creates objects with new OIDs, so the main concern
 * is that each link between them is moved to the new numbers or cleared when its other end was not
 * copied. The pasted lists describe the latest paste only and are read right after it. Later tests
 * send fragments and galleries through their byte streams, including damaged ones, and through the
 * gallery file named in the settings.
 */
#include "core/galerie.h"
#include "core/schranka.h"
#include "support/model_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

using namespace veltrix::core;
using veltrix::test::ModelFixture;

namespace {

// Parent and Child each own a key, and the identifying relation adds a migrated copy of p_id to
// Child. The index refers to that copy, so one model holds every kind of link that a paste must
// renumber: relation ends, foreign key fields and index items.
class Clipboard : public testing::Test, public ModelFixture
{
protected:
    Clipboard()
    {
        parent = project->AddEntity();
        parent->SetName("Parent");
        parent->Position = {100, 100};
        child = project->AddEntity();
        child->SetName("Child");
        key(parent, "p_id");
        key(child, "c_id");
        // The keys must exist before this call so that p_id can migrate, and the index must follow
        // it because its item refers to the migrated attribute.
        relation = project->AddRelation(parent, child, kIdentifying);
        relation->SetName("owns");
        auto index = project->indexes.NewItem();
        index->SetName("IX_CHILD");
        index->oidEnt = child->OID;
        const std::int32_t indexOID = project->indexes.Add(std::move(index))->OID;
        auto item = project->indexItems.NewItem();
        item->oidInd = indexOID;
        item->oidAtr = migratedKey()->OID;
        project->indexItems.Add(std::move(item));
    }

    // Add hands the attribute to the project, so the returned pointer is borrowed. Migration then
    // passes a new key on to the children; in the constructor there are no relations yet and
    // nothing is copied.
    TAtribut *key(TEntita *owner, const char *name)
    {
        auto a = project->attributes.NewItem();
        a->SetName(name);
        a->oidEnt = owner->OID;
        a->AtrPK = true;
        a->oidType = kInteger;
        TAtribut *added = project->attributes.Add(std::move(a));
        project->MigrateKeys(owner, true, true);
        return added;
    }
    // A non-zero oidFKRel marks an attribute that came through a relation. The fixture has one
    // such attribute; without any, the result is null.
    TAtribut *migratedKey() const
    {
        for (TAtribut *a : project->attributes)
            if (a->oidFKRel != 0)
                return a;
        return nullptr;
    }

    // Follows the full copy sequence: name the source, empty the clipboard, add the chosen
    // objects, then finish. The source project and type set let a later paste tell whether
    // dictionary links and type numbers still hold in the target.
    void copy(std::initializer_list<const TBase *> objects)
    {
        clipboard.sourceProject = project.get();
        clipboard.sourceTypeSet = project->typeSetId;
        clipboard.Clear();
        for (const TBase *object : objects)
            clipboard.AddObject(*object);
        clipboard.FinishCopy();
    }

    std::unique_ptr<tprojekt> project = NewProject();
    TEntita *parent = nullptr;
    TEntita *child = nullptr;
    TRelace *relation = nullptr;
    TSchranka clipboard;
};

} // namespace

TEST_F(Clipboard, PastedPairIsRelinkedToItsNewObjects)
{
    copy({parent, child});
    // The relation was not passed to copy; it comes along because both of its ends were.
    ASSERT_EQ(clipboard.relations.Count(), 1);
    clipboard.Paste(*project, true);

    ASSERT_EQ(clipboard.pastedEntities.Count(), 2);
    const TEntita *newParent = clipboard.pastedEntities.Items(0);
    const TEntita *newChild = clipboard.pastedEntities.Items(1);
    const TRelace *newRelation = clipboard.pastedRelations.Items(0);
    // The originals have OIDs 1 and 2, so the first pasted entity gets 3. Its name takes a number
    // because Parent is in use, and its position moves by 10.
    EXPECT_EQ(newParent->OID, 3);
    EXPECT_EQ(newParent->Name, "Parent2");
    EXPECT_EQ(newParent->Position, (TPoint{110, 110}));
    EXPECT_EQ(newRelation->Name, "owns2");
    EXPECT_EQ(newRelation->OidEntParent, newParent->OID);
    EXPECT_EQ(newRelation->OidEntChild, newChild->OID);
    EXPECT_TRUE(newChild->EntDependent);

    const TAtribut *newParentKey = clipboard.pastedAttributes.Items(0);
    const TAtribut *newMigrated = nullptr;
    // Finds the pasted copy of the migrated key by its link, so the checks do not depend on its
    // place in the list.
    for (const TAtribut *a : clipboard.pastedAttributes)
        if (a->oidFKRel != 0)
            newMigrated = a;
    ASSERT_NE(newMigrated, nullptr);
    EXPECT_EQ(newMigrated->oidEnt, newChild->OID);
    EXPECT_EQ(newMigrated->oidFKRel, newRelation->OID);
    EXPECT_EQ(newMigrated->oidFKAtr, newParentKey->OID);
    EXPECT_EQ(newMigrated->oidFKEnt, newParent->OID);
    ASSERT_EQ(clipboard.pastedIndexItems.Count(), 1);
    // The item has to follow the new attribute; keeping the old OID would tie the pasted index to
    // a column of the original child.
    EXPECT_EQ(clipboard.pastedIndexItems.Items(0)->oidAtr, newMigrated->OID);
    EXPECT_EQ(clipboard.pastedIndexItems.Items(0)->oidInd, clipboard.pastedIndexes.Items(0)->OID);
}

TEST_F(Clipboard, RepeatedPastesMoveFurtherAndCountOn)
{
    copy({parent});
    clipboard.Paste(*project, true);
    clipboard.Paste(*project, true);
    // The first paste lands at 110 and the second 5 further on, at 115. Parent and Parent2 are
    // taken by then, which leads to Parent3.
    EXPECT_EQ(clipboard.pastedEntities.Items(0)->Position, (TPoint{115, 115}));
    EXPECT_EQ(clipboard.pastedEntities.Items(0)->Name, "Parent3");
    clipboard.Paste(*project, false);
    EXPECT_EQ(clipboard.pastedEntities.Items(0)->Name, "Parent") << "no renaming, as from the gallery";
}

TEST_F(Clipboard, ChildCopiedAloneLosesItsForeignKeyLinks)
{
    // Without the parent there is no relation to point to, so the migrated key becomes an ordinary
    // key attribute and the child stops being dependent.
    copy({child});
    EXPECT_EQ(clipboard.relations.Count(), 0);
    for (const TAtribut *a : clipboard.attributes) {
        EXPECT_EQ(a->oidFKRel, 0);
        EXPECT_EQ(a->oidFKAtr, 0);
        EXPECT_EQ(a->oidFKEnt, 0);
        EXPECT_TRUE(a->AtrPK) << "the key flag stays";
    }
    EXPECT_FALSE(clipboard.entities.Items(0)->EntDependent);
}

TEST_F(Clipboard, DictionaryLinksSurviveOnlyWithinTheSameModel)
{
    TDict_item *money = project->AddDictItem("Money", kNumeric, 12, 2);
    money->DictCheck = "VALUE >= 0";
    auto a = project->attributes.NewItem();
    a->oidEnt = parent->OID;
    a->oidDict = money->OID;
    project->attributes.Add(std::move(a));
    copy({parent});
    // Item 0 is p_id; the attribute tied to the dictionary was added last.
    const TAtribut *copied = clipboard.attributes.Items(1);
    EXPECT_EQ(copied->oidType, kNumeric) << "the copy takes what the domain gives";
    EXPECT_EQ(copied->AtrCheck, "VALUE >= 0");

    // Back in the source model the link is kept and the attribute's own type returns to 0, since
    // the domain supplies it.
    clipboard.Paste(*project, false);
    EXPECT_EQ(clipboard.pastedAttributes.Items(1)->oidDict, money->OID);
    EXPECT_EQ(clipboard.pastedAttributes.Items(1)->oidType, 0);

    // Another model has no such domain, so the link is dropped and the type and length taken at
    // copy time, NUMERIC with 12, stand on their own.
    auto other = NewProject();
    clipboard.Paste(*other, false);
    EXPECT_EQ(clipboard.pastedAttributes.Items(1)->oidDict, 0);
    EXPECT_EQ(clipboard.pastedAttributes.Items(1)->oidType, kNumeric);
    EXPECT_EQ(clipboard.pastedAttributes.Items(1)->AtrLength, 12);
}

TEST_F(Clipboard, EmptyRelationNameStaysEmpty)
{
    // Adding a number to an empty name would turn an unnamed relation into one called by a bare
    // number.
    relation->Name.clear();
    copy({parent, child});
    clipboard.Paste(*project, true);
    EXPECT_EQ(clipboard.pastedRelations.Items(0)->Name, "");
}

TEST_F(Clipboard, PastingIntoAnotherTypeSetFitsTheTypes)
{
    auto other = std::make_unique<TTyp_sady>();
    other->OID = 2;
    other->DefaultType = 7;
    addType(*other, 5, "INT4", false, false).ConversionKey = "INTEGER";
    addType(*other, 7, "TEXT", false, false);
    settings.sady.Add(std::move(other));
    // Type numbers mean nothing across sets, so types are paired by conversion key. Giving each
    // source type its own name as key lets INTEGER find INT4, number 5, while DATE finds nothing
    // and falls back to the default, 7.
    for (TTyp *type : typeSet().Types)
        type->ConversionKey = type->Name;
    project->attributes.Items(0)->oidType = kDate; // no DATE in the other set: its default type

    copy({parent});
    tprojekt target;
    target.InitNewModel(2);
    clipboard.Paste(target, false);
    EXPECT_EQ(clipboard.pastedAttributes.Items(0)->oidType, 7);
    copy({child});
    clipboard.Paste(target, false);
    EXPECT_EQ(clipboard.pastedAttributes.Items(0)->oidType, 5) << "INTEGER matched by its key";
}

TEST_F(Clipboard, FragmentStreamRoundTripsAndRejectsUnknownTags)
{
    copy({parent, child});
    StreamWriter w;
    clipboard.SaveTagged(w);
    TSchranka read;
    StreamReader r(w.bytes());
    read.LoadTagged(r);
    // Reaching the end shows that loading consumed exactly what saving wrote.
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(read.sourceTypeSet, clipboard.sourceTypeSet);
    EXPECT_EQ(read.entities.Count(), 2);
    EXPECT_EQ(read.attributes.Count(), clipboard.attributes.Count());
    EXPECT_EQ(read.relations.Count(), 1);
    EXPECT_EQ(read.indexItems.Count(), 1);

    StreamWriter bad;
    bad.Tag(77);
    StreamReader badReader(bad.bytes());
    TSchranka rejected;
    EXPECT_THROW(rejected.LoadTagged(badReader), ModelReadError);
}

TEST_F(Clipboard, EmptyGalleryIsTwoBytesAndItemsRoundTrip)
{
    TGalerie gallery;
    // The length is given explicitly because the zero byte would otherwise end the string after
    // one character.
    EXPECT_EQ(gallery.Save(), std::string("\x01\x00", 2));

    copy({parent, child});
    for (const char *name : {"Ownership", "Empty"}) {
        auto item = gallery.NewItem();
        item->SetName(name);
        item->Author = "Ann";
        item->Notes = {"a note"};
        // Only the first item gets a fragment, so the round trip covers a filled and an empty one.
        if (std::string(name) == "Ownership")
            item->Fragment.CopyFrom(clipboard);
        gallery.Add(std::move(item));
    }
    const std::string bytes = gallery.Save();
    TGalerie read;
    read.Load(bytes);
    ASSERT_EQ(read.Count(), 2);
    EXPECT_EQ(read.Items(0)->Name, "Ownership");
    EXPECT_EQ(read.Items(0)->Author, "Ann");
    EXPECT_EQ(read.Items(0)->Created, gallery.Items(0)->Created);
    EXPECT_EQ(read.Items(0)->Fragment.entities.Count(), 2);
    EXPECT_TRUE(read.Items(1)->Fragment.IsEmpty());
    // Saving what was loaded must give identical bytes, which also catches fields that the single
    // checks above leave out. The next OID is 3 because the two loaded items hold 1 and 2.
    EXPECT_EQ(read.Save(), bytes);
    EXPECT_EQ(read.NewOID(), 3);
}

TEST_F(Clipboard, GalleryReaderSkipsOldSectionsAndFailsOnDamage)
{
    TGalerie gallery;
    StreamWriter old;
    old.Tag(4);
    old.Tag(1000);
    old.Tag(1001);
    old.Tag(1);
    // The sections tagged 4, 1000 and 1001 are passed over without creating items or raising an
    // error.
    gallery.Load(old.bytes());
    EXPECT_EQ(gallery.Count(), 0);

    auto item = gallery.NewItem();
    item->SetName("kept");
    gallery.Add(std::move(item));
    const std::string bytes = gallery.Save();
    TGalerie damaged;
    // Cutting off five bytes breaks the stream near its end, and the second input begins with a
    // tag the reader does not know. Both must throw, whatever the exception type.
    EXPECT_ANY_THROW(damaged.Load(bytes.substr(0, bytes.size() - 5)));
    EXPECT_ANY_THROW(damaged.Load(std::string("\x09\x00", 2)));
}

TEST_F(Clipboard, SettingsLoadTheGalleryIgnoringAFileThatCannotBeRead)
{
    veltrix::test::TempDir dir;
    settings.filegaller = dir.write("trivane.dfg", "\x76\x00 damaged").string();
    // A damaged gallery file leaves the gallery empty and raises nothing, so the settings stay
    // usable and the next save can replace that file.
    settings.LoadGallery(dir.path());
    EXPECT_EQ(settings.galerie.Count(), 0);

    auto item = settings.galerie.NewItem();
    item->SetName("saved");
    settings.galerie.Add(std::move(item));
    settings.SaveGallery();
    tglobal again;
    // The second settings object shares nothing but the path, so the item it finds must have come
    // from disk.
    again.filegaller = settings.filegaller;
    again.LoadGallery(dir.path());
    ASSERT_EQ(again.galerie.Count(), 1);
    EXPECT_EQ(again.galerie.Items(0)->Name, "saved");
}
