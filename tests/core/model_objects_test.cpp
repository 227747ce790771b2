/*
 * Checks the model object classes and the lists that hold them: names, class ids, dumps,
 * comparing, copying, numbering and the two record formats. Tagged records take one path: fields
 * go through a StreamWriter, by SaveTagged or by hand, and readRecord feeds the bytes to a list,
 * which opens a pending object, fills it field by field and stores it at the end tag. Raw records
 * are instead written and read whole by SaveRaw and LoadRaw. The list tests at the end pin who
 * owns a member and what happens on misuse, such as a field with no record open.
 */
#include "core/model_lists.h"
#include "core/typ_sady.h"
#include "support/recording_reporter.h"

#include <gtest/gtest.h>

using namespace veltrix::core;
using veltrix::test::RecordingReporter;

namespace {

// Writes a tagged record by hand: class tag, then (tag, writer) pairs, then the end tag.
std::string taggedRecord(std::uint16_t classTag,
                         const std::vector<std::function<void(StreamWriter &)>> &fields)
{
    StreamWriter w;
    w.Tag(classTag);
    for (const auto &field : fields)
        field(w);
    w.Tag(kTagEnd);
    return w.take();
}

// Reads one tagged record through a list, as the model-file reader drives it.
template <class List> void readRecord(List &list, std::string_view data)
{
    // The data is only a view, so the caller's bytes must outlive the read. A temporary from
    // taggedRecord passed in the call does, since it lives to the end of the full expression.
    StreamReader r(data);
    r.Tag(); // the class tag opens the record
    list.BeginObject();
    // There is no field count to go by. Handing the end tag to LoadField is what stores the object
    // and clears the pending state, so a record without kTagEnd would send the loop on past its
    // data.
    while (list.HasPendingObject())
        list.LoadField(r, r.Tag());
}

} // namespace

TEST(ModelObjects, NameIsCutToFiftyBytesOnEveryStore)
{
    // Ten characters over the limit, so both ways in, the automation setter and the tagged load,
    // have something to cut and must keep exactly the first fifty.
    const std::string sixty(60, 'n');
    TEntita entity;
    entity.Invoke("SetName", CallKind::Method, {AutoValue(sixty)});
    EXPECT_EQ(entity.Name, sixty.substr(0, 50));

    TList_entity list;
    readRecord(list, taggedRecord(103, {[&](StreamWriter &w) {
                                      w.Tag(kTagName);
                                      w.String(sixty);
                                  }}));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Items(0)->Name, sixty.substr(0, 50));
}

TEST(ModelObjects, ClassIdsAnswerThroughOIDClass)
{
    // A plain array lets each pair be built in place from its temporaries. A vector filled from
    // the same braces would have to copy the pairs, which unique_ptr forbids.
    const std::pair<std::unique_ptr<TBase>, int> cases[] = {
        {std::make_unique<TRazitko>(), 3},       {std::make_unique<TEntita>(), 103},
        {std::make_unique<TAtribut>(), 104},     {std::make_unique<TIndex>(), 105},
        {std::make_unique<TIndex_item>(), 106},  {std::make_unique<TRelace>(), 107},
        {std::make_unique<TFreetext>(), 108},    {std::make_unique<TRazitko_item>(), 109},
        {std::make_unique<TDict_item>(), 110},   {std::make_unique<TSubmodel>(), 113},
        {std::make_unique<Tsubmod_item>(), 115}, {std::make_unique<TTyp>(), 117},
    };
    for (const auto &[object, id] : cases) {
        EXPECT_EQ(object->OIDClass(), id) << object->ClassName();
        // The same id must come back through automation member 7. std::get throws when the value
        // holds another type, so this pins the answer to a 32-bit integer as well as its number.
        EXPECT_EQ(std::get<std::int32_t>(object->Invoke(7, CallKind::Get)), id) << object->ClassName();
    }
}

TEST(ModelObjects, ListingAnEntityWrapsItsDumpInParentheses)
{
    TEntita entity;
    entity.OID = 7;
    entity.Name = "Customer";
    entity.EntTableName = "T_CUSTOMER";
    StringList lines;
    entity.ListTo(lines);
    // The dump closes with an empty line after the parenthesis. Colour, Keep and the empty Storage
    // do not show up in it.
    EXPECT_EQ(lines, (StringList{"(", "ID = 7", "IDClass = 103", "EntName = Customer",
                                 "TableName = T_CUSTOMER", ")", ""}));
}

TEST(ModelObjects, TaggedRecordRoundTripsEveryField)
{
    TAtribut original;
    original.OID = 12;
    original.Name = "Amount";
    original.oidEnt = 3;
    original.AtrPK = true;
    original.oidType = 30;
    original.AtrLength = 10;
    original.AtrDecimal = 2;
    original.AtrRoleName = "Total";
    original.AtrDefault = "0";
    original.AtrDef3 = "third";
    original.AtrConstraint = "CK_%TABLENAME%";
    original.Reserved2 = true;
    StreamWriter w;
    original.SaveTagged(w);

    TList_atrib list;
    // The writer stays in scope during the read, so the viewed bytes remain valid.
    readRecord(list, w.bytes());
    ASSERT_EQ(list.Count(), 1);
    EXPECT_TRUE(list.Items(0)->SameAs(original));
    // SameAs leaves the constraint name out, so the equality above says nothing about it and it
    // needs a check of its own. The placeholder must also come back as plain text, not expanded.
    EXPECT_EQ(list.Items(0)->AtrConstraint, "CK_%TABLENAME%");
}

TEST(ModelObjects, FieldsInAnotherOrderOrMissingStillLoadWithDefaults)
{
    TList_entity list;
    // The colour comes before the OID and the name is left out. Fields are found by tag and not by
    // position, and whatever the record does not mention keeps the value the new object started
    // with, such as Keep being true.
    readRecord(list, taggedRecord(103, {[](StreamWriter &w) {
                                            w.Tag(1007);
                                            w.Int32(0x00FF00);
                                        },
                                        [](StreamWriter &w) {
                                            w.Tag(kTagOID);
                                            w.Int32(9);
                                        }}));
    ASSERT_EQ(list.Count(), 1);
    const TEntita &entity = *list.Items(0);
    EXPECT_EQ(entity.OID, 9);
    EXPECT_EQ(entity.Colour, 0x00FF00);
    EXPECT_TRUE(entity.Keep);
    EXPECT_TRUE(entity.Name.empty());
}

TEST(ModelObjects, UnknownFieldTagNamesTheClassAndTheTag)
{
    TList_relace list;
    const std::string data = taggedRecord(107, {[](StreamWriter &w) {
                                              w.Tag(1099);
                                              w.Int32(0);
                                          }});
    // A try block is used instead of EXPECT_THROW because the message itself is examined: it has
    // to name the class and the tag, or a damaged model file could not be traced to its cause.
    try {
        readRecord(list, data);
        FAIL() << "the unknown tag was accepted";
    } catch (const ModelReadError &error) {
        EXPECT_NE(std::string(error.what()).find("TRelace"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("1099"), std::string::npos) << error.what();
    }
}

TEST(ModelObjects, SameAsComparesOnlyTheFieldsOfItsClass)
{
    TAtribut a, b;
    a.AtrDescription = "one";
    b.AtrDescription = "two";
    EXPECT_FALSE(a.SameAs(b)) << "attributes differing in their descriptions";
    b.AtrDescription = "one";
    b.AtrConstraint = "other";
    EXPECT_TRUE(a.SameAs(b)) << "the constraint name is not compared";

    TRelace r1, r2;
    r2.ForeignKeyName = "FK_X";
    EXPECT_TRUE(r1.SameAs(r2)) << "the foreign-key name is not compared";
    r2.RelRefChildDelete = 3;
    EXPECT_FALSE(r1.SameAs(r2));

    TEntita e1, e2;
    e2.Colour = 0;
    EXPECT_TRUE(e1.SameAs(e2)) << "the colour is not compared";

    TRazitko s1, s2;
    // Both times are made equal first so that the result cannot hinge on them. What still differs
    // is the model name and the default storage, and neither may count.
    s2.Created = s1.Created;
    s2.Modified = s1.Modified;
    s2.ModelName = "other";
    s2.DefaultStorage = {"TABLESPACE x"};
    EXPECT_TRUE(s1.SameAs(s2));
}

TEST(ModelObjects, RememberedTextsKeepEachTextApart)
{
    // The lengths range from nothing to 20000 characters, so short and very long texts stand next
    // to each other in one object and any mix-up of their bounds shows.
    const std::string long1(200, 'l'), long2(20000, 'm');
    // The length is given because building from the literal alone would stop at the embedded zero
    // and leave just "a".
    const std::string withZero("a\0b", 3);
    using R = RememberedTexts;
    struct Case
    {
        R::Values values;
    };
    const Case cases[] = {
        {{}},
        {{"customer_id"}},
        {{"", "", "", "", "", "", "last"}},
        {{"c", "", "0", "", withZero, "", ""}},
        {{long1, long2, "x", long1, "", "y", long2}},
    };
    for (const Case &test : cases) {
        R texts;
        // Set beforehand so that SetAll has something to replace. In the first case every value is
        // empty, so "before" must be gone afterwards: SetAll overwrites and does not merge.
        texts.Set(R::Check, "before");
        texts.SetAll(test.values);
        for (int i = 0; i < R::kCount; ++i)
            EXPECT_EQ(texts.Get(static_cast<R::Text>(i)), test.values[static_cast<std::size_t>(i)]) << i;
        // Changing one leaves the others as they were, the last one and back to empty too.
        for (int changed = 0; changed < R::kCount; ++changed) {
            // Each round works on a fresh copy and keeps texts as the reference. Growing to "new",
            // shrinking to empty and restoring the old value must end up equal to it, so a Set
            // that disturbed a neighbour is caught.
            R one = texts;
            one.Set(static_cast<R::Text>(changed), "new");
            one.Set(static_cast<R::Text>(changed), "");
            one.Set(static_cast<R::Text>(changed), test.values[static_cast<std::size_t>(changed)]);
            EXPECT_TRUE(one == texts) << changed;
        }
    }
}

TEST(ModelObjects, ObjectsOfEverySizeKeepTheirContentsWhileOthersComeAndGo)
{
    // Entities, attributes and relations differ in size; freed places are taken again.
    std::vector<std::unique_ptr<TBase>> live;
    auto make = [&](int i) {
        std::unique_ptr<TBase> object;
        // Three classes in turn, so that allocations of different sizes are interleaved. Number 4,
        // for example, is an entity because 4 % 3 is 1.
        switch (i % 3) {
        case 0:
            object = std::make_unique<TAtribut>();
            break;
        case 1:
            object = std::make_unique<TEntita>();
            break;
        default:
            object = std::make_unique<TRelace>();
            break;
        }
        object->OID = i;
        // The name carries the object's own number, so an overwritten object can be recognised
        // later. More than fifteen characters do not fit inside a libstdc++ string, so the text
        // takes an allocation of its own too.
        object->Name = "object number " + std::to_string(i) + " with a name longer than fifteen";
        live.push_back(std::move(object));
    };
    for (int i = 0; i < 20000; ++i)
        make(i);
    // Every second of the 20000 objects is freed. The step of two runs across the cycle of three,
    // so places of all three classes become free before the next 10000 objects are made.
    for (std::size_t i = 0; i < live.size(); i += 2)
        live[i].reset();
    for (int i = 20000; i < 30000; ++i)
        make(i);
    for (const auto &object : live) {
        if (!object)
            continue;
        // The expected name is rebuilt from the object's OID, so the check holds without a second
        // table. ASSERT ends the test at the first damaged object instead of reporting thousands.
        ASSERT_EQ(object->Name,
                  "object number " + std::to_string(object->OID) + " with a name longer than fifteen");
    }
}

TEST(ModelObjects, AssignCopiesStoredAndTransientFieldsButNotCaches)
{
    TAtribut source;
    source.OID = 4;
    source.AtrColName = "C";
    source.remembered.Set(RememberedTexts::ColName, "C");
    source.order = 3;
    TAtribut copy;
    copy.Assign(source);
    EXPECT_TRUE(copy.SameAs(source));
    EXPECT_EQ(copy.remembered.Get(RememberedTexts::ColName), "C");
    EXPECT_EQ(copy.order, 3);

    TEntita entity, entityCopy;
    // The list holds plain addresses, here that of a local attribute. If Assign carried them over,
    // the copy would point at attributes gathered for another entity.
    entity.ownAttributes.push_back(&source);
    entityCopy.Assign(entity);
    EXPECT_TRUE(entityCopy.ownAttributes.empty());
}

TEST(ModelObjects, SubmodelGridValuesAreWrittenAsUnsigned16Bit)
{
    TSubmodel submodel;
    // The largest unsigned 16-bit value. Read back as a signed 16-bit number it would turn into
    // -1.
    submodel.GridX = 65535;
    StreamWriter w;
    submodel.SaveTagged(w);
    TList_submodels list;
    readRecord(list, w.bytes());
    EXPECT_EQ(list.Items(0)->GridX, 65535);
}

TEST(ModelObjects, StorageTextRoundTripsThroughAutomation)
{
    TEntita entity;
    // The text is split at CR LF into lines, and reading joins them the same way with no line end
    // after the last, so the text comes back unchanged.
    entity.Invoke("SetStorage", CallKind::Method, {AutoValue(std::string("TABLESPACE a\r\nPCTFREE 10"))});
    EXPECT_EQ(entity.Storage, (StringList{"TABLESPACE a", "PCTFREE 10"}));
    EXPECT_EQ(std::get<std::string>(entity.Invoke("GetStorage", CallKind::Method)),
              "TABLESPACE a\r\nPCTFREE 10");
}

TEST(ModelObjects, EffectiveNameIgnoresABlankRoleName)
{
    TAtribut attribute;
    attribute.Name = "id";
    // Two spaces are not an empty string, so a test for emptiness alone would wrongly pick this
    // role name over the attribute's name.
    attribute.AtrRoleName = "  ";
    EXPECT_EQ(attribute.EffectiveName(), "id");
    attribute.AtrRoleName = "buyer";
    EXPECT_EQ(attribute.EffectiveName(), "buyer");
}

TEST(ModelObjects, TypeSetRawRecordRoundTrips)
{
    TTyp_sady set;
    set.OID = 60;
    set.Name = "Test";
    set.TableNameLength = 30;
    set.ReplacementChar = "_";
    set.DeclaredChoices[9] = true;
    set.Variables = {"LDOMAINS B 1"};
    auto type = std::make_unique<TTyp>();
    type->OID = 5;
    type->Name = "VARCHAR";
    type->LengthExist = true;
    type->LengthMax = 255;
    set.Types.Add(std::move(type));
    auto tmpl = std::make_unique<TTemplate>();
    tmpl->Name = "createdatabase";
    // The empty last line must survive: a format that dropped empty lines would bring back one
    // line instead of two.
    tmpl->Lines = {"line 1", ""};
    set.Templates.Add(std::move(tmpl));
    StreamWriter w;
    set.SaveRaw(w);

    TTyp_sady copy;
    StreamReader r(w.bytes());
    copy.LoadRaw(r);
    // Loading must use up exactly what saving wrote. Bytes left over would mean the two disagree
    // on the layout, and anything read after the set would be misplaced.
    EXPECT_TRUE(r.AtEnd());
    StreamWriter again;
    // Saving the copy again and comparing bytes covers each written field without naming it. A
    // field that is never written would slip through, so two nested values are also checked
    // directly.
    copy.SaveRaw(again);
    EXPECT_EQ(again.bytes(), w.bytes());
    EXPECT_EQ(copy.Types.Items(0)->LengthMax, 255);
    EXPECT_EQ(copy.Templates.Items(0)->Lines, (StringList{"line 1", ""}));
}

TEST(Lists, NumberIndependentlyAndRecalcFromTheirMembers)
{
    TList_entity entities;
    TList_atrib attributes;
    EXPECT_EQ(entities.NewOID(), 1);
    EXPECT_EQ(attributes.NewOID(), 1);

    for (std::int32_t oid : {12, 40, 3}) {
        auto entity = std::make_unique<TEntita>();
        entity->OID = oid;
        entities.Add(std::move(entity));
    }
    // The highest OID counts, not the last one added: of 12, 40 and 3 it is 40, so the next number
    // is 41.
    entities.RecalcLastOID();
    EXPECT_EQ(entities.NewOID(), 41);

    TList_dict negative;
    auto item = std::make_unique<TDict_item>();
    item->OID = -5;
    negative.Add(std::move(item));
    negative.RecalcLastOID();
    // Negative OIDs do not pull the counter below zero, so new members would still be numbered
    // from 1.
    EXPECT_EQ(negative.lastOID, 0);
}

TEST(Lists, IndexMinusOneAnswersNoObjectAndComparingNeedsACallback)
{
    TList_entity list;
    // Only -1 stands for "no object" and gives null. Any other index has to exist, so 0 throws on
    // this empty list.
    EXPECT_EQ(list.Items(-1), nullptr);
    EXPECT_THROW(list.Items(0), std::out_of_range);
    EXPECT_THROW(list.Compare(0, 1), std::logic_error);
    // The callback gets the two positions, not the objects, which is why it can be tried on an
    // empty list: 0 - 1 is negative.
    list.OnCompare = [](const tnewlist<TBase> &, int a, int b) { return a - b; };
    EXPECT_LT(list.Compare(0, 1), 0);
}

TEST(Lists, ASecondBeginObjectDropsThePendingOneWithAMessage)
{
    RecordingReporter reporter;
    TList_index list;
    list.BeginObject();
    list.BeginObject();
    // ASSERT, because the next line reads the first entry and must not run without one.
    ASSERT_EQ(reporter.count(MessageKind::Error), 1u);
    EXPECT_NE(reporter.entries[0].text.find("TList_index"), std::string::npos);
    // Only the second object is still pending, so one member is stored and not two.
    list.EndObject();
    EXPECT_EQ(list.Count(), 1);
}

TEST(Lists, CopyFromMakesDeepCopiesKeepingOIDs)
{
    TList_freetexts source;
    auto text = source.NewItem();
    text->Lines = {"note"};
    source.Add(std::move(text));
    TList_freetexts copy;
    copy.CopyFrom(source);
    ASSERT_EQ(copy.Count(), 1);
    EXPECT_NE(copy.Items(0), source.Items(0));
    EXPECT_TRUE(copy.Items(0)->SameAs(*source.Items(0)));
    // Emptying the source after copying shows that the copy has lines of its own and not shared
    // ones.
    source.Items(0)->Lines.clear();
    EXPECT_EQ(copy.Items(0)->Lines, StringList{"note"});
}

TEST(Lists, AddAllSharesMembersWithoutFreeingThemTwice)
{
    TList_entity owner;
    owner.Add(owner.NewItem());
    {
        // The inner scope makes the view go away first. If it freed the shared member, the check
        // after the scope would read a dead object and the owner would free it again.
        TList_entity view;
        view.AddAll(owner);
        EXPECT_EQ(view.Items(0), owner.Items(0));
    }
    EXPECT_EQ(owner.Items(0)->OID, 1);
}

TEST(Lists, NotesRecordCannotBeRead)
{
    TList_poznamky notes;
    // The refusal comes on opening the record, before any field is read.
    EXPECT_THROW(notes.BeginObject(), ModelReadError);
}

TEST(Lists, RawListWithAnImpossibleCountFails)
{
    StreamWriter w;
    // The stream holds this count and nothing behind it, so loading has to fail with a stream
    // error instead of returning a partly filled list.
    w.Int32(1000000);
    TList_typ types;
    StreamReader r(w.bytes());
    EXPECT_THROW(types.LoadRaw(r), StreamError);
}

TEST(Lists, FieldOutsideAnyRecordFails)
{
    TList_entity list;
    StreamWriter w;
    w.Int32(1);
    StreamReader r(w.bytes());
    // The value itself is well formed. The error is the absence of a pending object, as
    // BeginObject was not called, and hence a ModelReadError and not a StreamError.
    EXPECT_THROW(list.LoadField(r, kTagOID), ModelReadError);
}
