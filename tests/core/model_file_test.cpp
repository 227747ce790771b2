/*
 * Checks how a model is turned into bytes, written to disk and read back. A project goes through
 * WriteModel into a StreamWriter, the bytes go into a file of a temporary folder, and LoadFromFile
 * fills a new project from it. The format is a run of two-byte tags: a tag opens a section, field
 * tags precede their values, 501 ends a record and 1 ends the file. The first tests pin that
 * layout, later ones cover what loading tolerates, repairs or refuses, and the rest deal with
 * backups, locks, size limits and exhausted numbers. LoadFromFile returns false and leaves its
 * message with the reporter, while SaveToFile and LoadModelFile throw ModelFileError.
 */
#include "core/file_read.h"
#include "core/model_file.h"
#include "core/model_project_section.h"
#include "support/file_limits.h"
#include "support/model_fixture.h"
#include "support/sample_model.h"
#include "support/temp_dir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <limits>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace veltrix::core;
using veltrix::test::ModelFixture;
using veltrix::test::TempDir;

namespace {

class ModelFile : public testing::Test, public ModelFixture
{
protected:
    // Yields the bytes in memory, without the backup, the temporary file or the lock that
    // SaveToFile deals with.
    std::string saved(tprojekt &project)
    {
        StreamWriter stream;
        WriteModel(project, stream);
        return stream.take();
    }

    std::string sampleBytes()
    {
        auto project = NewProject();
        veltrix::test::FillSampleModel(*project);
        return saved(*project);
    }

    // Loads bytes through a file, as the program does.
    std::unique_ptr<tprojekt> load(std::string_view bytes, const char *name = "model.vtx")
    {
        // Starts from a bare tprojekt, not from NewProject(), so the type set has to come from the
        // file. A null result means that the load failed and the reason is in the reporter.
        auto project = std::make_unique<tprojekt>();
        if (!LoadFromFile(*project, dir.write(name, bytes).string()))
            return nullptr;
        return project;
    }

    // Turns a project into text lines, so that two projects can be compared at once and a failure
    // shows the lines that differ.
    static StringList dump(const tprojekt &project)
    {
        StringList lines;
        project.DumpTo(lines);
        return lines;
    }

    TempDir dir;
};

// A tag takes two bytes, which is why cutting two bytes off a file removes exactly its end tag.
std::string tag(std::uint16_t value)
{
    StreamWriter w;
    w.Tag(value);
    return w.take();
}

// A file of the given sections, each a string of already encoded bytes, closed by tag 1.
std::string file(std::initializer_list<std::string> sections)
{
    // Joins the sections as they are given and checks nothing, so tests can put them in an unusual
    // order or leave one unfinished.
    std::string bytes;
    for (const auto &section : sections)
        bytes += section;
    return bytes + tag(1);
}

std::string projectSection(std::uint16_t typeSet)
{
    // The smallest project section the tests use: tag 1000 with its fixed bytes, the number of the
    // type set under 1001, and the end tag. Type set 1 loads; 55 is used as one that does not
    // exist.
    StreamWriter w;
    w.Tag(2);
    w.Tag(1000);
    w.Bytes(std::string_view("\xC3\xF5\x28\x5C\x8F\xC2", 6));
    w.Tag(1001);
    w.UInt16(typeSet);
    w.Tag(501);
    return w.take();
}

} // namespace

TEST_F(ModelFile, ProjectSectionIsWrittenFieldByFieldInItsOrder)
{
    auto project = NewProject();
    // These values differ from the defaults, so a field that is left out or written in the wrong
    // place shows up in the comparison.
    project->zoom = 120;
    project->beforeScript = {"a"};
    project->tableNameRule = "T_%entname%";
    project->currentSubmodel = 7;
    project->scriptFile = "out.sql";
    const std::string bytes = saved(*project);

    // Spelled out by hand instead of calling WriteProjectSection, so that a change to the writer
    // cannot change the expectation along with it.
    StreamWriter expected;
    expected.Tag(2);
    expected.Tag(1000);
    expected.Bytes(std::string_view("\xC3\xF5\x28\x5C\x8F\xC2", 6));
    expected.Tag(1001);
    expected.UInt16(1);
    expected.Tag(1002);
    expected.Font({"Arial", 8, 0, 238});
    expected.Tag(1003);
    expected.Int32(settings.defaultcolor);
    expected.Tag(1004);
    expected.Byte(120);
    expected.Tag(1005);
    expected.Boolean(false);
    expected.Tag(1006);
    expected.Strings({"a"});
    expected.Tag(1007);
    expected.Strings({});
    expected.Tag(1008);
    expected.Byte(1);
    expected.Tag(1009);
    expected.Boolean(false);
    expected.Tag(1010);
    expected.Boolean(false);
    // From here the order no longer follows the tag numbers: 1039, 1040, 1050 and 1051 come before
    // 1012, and 1012 before 1011. Keep the order as it stands, since the bytes are compared.
    expected.Tag(1039);
    expected.Byte(0);
    expected.Tag(1040);
    expected.String("T_%entname%");
    expected.Tag(1050);
    expected.String("%atrname%");
    expected.Tag(1051);
    expected.String("%dictname%");
    expected.Tag(1012);
    expected.String("FK_%RELNAME%");
    expected.Tag(1011);
    expected.Int32(7);
    // The position in this table is the index into project->options: options[0] goes under 1013,
    // options[21] under 1034, options[22] under 1036 and options[25] under 1052. Tag 1035 is
    // missing because it holds the script file, which follows the options.
    const std::uint16_t optionTags[] = {1013, 1014, 1015, 1016, 1017, 1018, 1019, 1020, 1021,
                                        1022, 1023, 1024, 1025, 1026, 1027, 1028, 1029, 1030,
                                        1031, 1032, 1033, 1034, 1036, 1037, 1038, 1052};
    for (std::size_t i = 0; i < std::size(optionTags); ++i) {
        expected.Tag(optionTags[i]);
        expected.Boolean(project->options[i]);
    }
    expected.Tag(1035);
    expected.String("out.sql");
    expected.Tag(501);
    expected.Tag(3); // the stamp section follows
    ASSERT_GE(bytes.size(), expected.bytes().size());
    // Compares only the front of the file, up to the tag that opens the stamp; the records behind
    // it are covered by the next test.
    EXPECT_EQ(bytes.substr(0, expected.bytes().size()), expected.bytes());
    EXPECT_EQ(bytes.substr(bytes.size() - 2), tag(1)) << "the file ends with tag 1";
}

TEST_F(ModelFile, RecordsFollowInListOrderAfterTheProjectAndStamp)
{
    auto project = NewProject();
    veltrix::test::FillSampleModel(*project);
    const std::string bytes = saved(*project);

    StreamWriter expected;
    // WriteProjectSection begins after the section tag, so the tag is written here, whereas
    // SaveTagged of the stamp writes its own.
    expected.Tag(2);
    WriteProjectSection(*project, expected);
    project->stamp.SaveTagged(expected);
    // The order of this table is the order of the lists in the file. The class tags are given as
    // numbers and checked against the bytes, because SaveRecordBody does not write them.
    const std::pair<std::uint16_t, const TListcleared *> lists[] = {
        {103, &project->entities},   {104, &project->attributes},    {105, &project->indexes},
        {106, &project->indexItems}, {107, &project->relations},     {108, &project->freeTexts},
        {109, &project->stampItems}, {110, &project->dictionary},    {112, &project->inheritedRelations},
        {113, &project->submodels},  {115, &project->submodelItems},
    };
    for (const auto &[classTag, list] : lists) {
        // An empty list adds no bytes, so its place and its tag would go untested without anyone
        // noticing.
        ASSERT_GT(list->Count(), 0) << classTag;
        for (const TBase *member : *list) {
            expected.Tag(classTag);
            member->SaveRecordBody(expected);
        }
    }
    expected.Tag(1);
    EXPECT_EQ(bytes, expected.bytes());
}

namespace {

// The field tags and encodings of each class's record, in the order the file holds them.
enum class Kind
{
    Int,
    Word,
    Byte,
    Bool,
    Str,
    Lines,
    Point,
    Font,
    Double
};
struct RecordLayout
{
    // Serves as the name of the test case, so it must be unique and free of spaces.
    const char *name;
    // A function instead of an object, since GoogleTest copies the parameters and a unique_ptr
    // cannot be copied.
    std::function<std::unique_ptr<TBase>()> make;
    // Holds only the class's own fields. The OID, the name and the end tag are the same for each
    // class, and the test reads them itself.
    std::vector<std::pair<std::uint16_t, Kind>> fields;
};

void skipValue(StreamReader &r, Kind kind)
{
    // Each kind has to consume exactly the bytes its value takes. One byte too many or too few,
    // and the next Tag() would read from the middle of a value.
    switch (kind) {
    case Kind::Int:
        r.Int32();
        break;
    case Kind::Word:
        r.UInt16();
        break;
    case Kind::Byte:
    case Kind::Bool:
        r.Byte();
        break;
    case Kind::Str:
        r.String();
        break;
    case Kind::Lines:
        r.Strings();
        break;
    case Kind::Point:
        r.Point();
        break;
    case Kind::Font:
        r.Font();
        break;
    case Kind::Double:
        r.Double();
        break;
    }
}

using K = Kind;
// Field tags are counted per class: 1000 is a string in an entity, a number in an attribute and a
// byte in a submodel. The order is that of the file, not of the numbers. For example, an attribute
// has 1023 and 1024 before 1019, and a submodel has 1014 between 1004 and 1005.
const RecordLayout kLayouts[] = {
    {"Entity",
     [] { return std::make_unique<TEntita>(); },
     {{1000, K::Str},
      {1001, K::Point},
      {1002, K::Bool},
      {1003, K::Bool},
      {1004, K::Lines},
      {1005, K::Lines},
      {1006, K::Lines},
      {1007, K::Int}}},
    {"Attribute",
     [] { return std::make_unique<TAtribut>(); },
     {{1000, K::Int},  {1001, K::Bool}, {1002, K::Int}, {1003, K::Int},  {1004, K::Int}, {1005, K::Int},
      {1006, K::Int},  {1007, K::Int},  {1008, K::Int}, {1009, K::Bool}, {1010, K::Int}, {1011, K::Int},
      {1012, K::Bool}, {1013, K::Bool}, {1014, K::Str}, {1015, K::Str},  {1016, K::Str}, {1017, K::Str},
      {1018, K::Str},  {1023, K::Str},  {1024, K::Str}, {1019, K::Bool}, {1020, K::Str}, {1021, K::Str},
      {1022, K::Bool}, {1025, K::Str}}},
    {"Relation",
     [] { return std::make_unique<TRelace>(); },
     {{1000, K::Int},
      {1001, K::Int},
      {1002, K::Byte},
      {1003, K::Byte},
      {1004, K::Byte},
      {1005, K::Byte},
      {1006, K::Byte},
      {1007, K::Byte},
      {1008, K::Byte},
      {1009, K::Byte},
      {1010, K::Byte},
      {1011, K::Str},
      {1012, K::Str},
      {1013, K::Str}}},
    {"Index",
     [] { return std::make_unique<TIndex>(); },
     {{1000, K::Int},
      {1001, K::Bool},
      {1002, K::Bool},
      {1003, K::Str},
      {1004, K::Str},
      {1005, K::Bool},
      {1006, K::Byte},
      {1007, K::Bool},
      {1008, K::Lines}}},
    {"IndexItem",
     [] { return std::make_unique<TIndex_item>(); },
     {{1000, K::Int}, {1001, K::Int}, {1002, K::Byte}, {1003, K::Bool}}},
    {"Submodel",
     [] { return std::make_unique<TSubmodel>(); },
     {{1000, K::Byte},
      {1001, K::Int},
      {1002, K::Bool},
      {1003, K::Byte},
      {1004, K::Bool},
      {1014, K::Bool},
      {1005, K::Bool},
      {1006, K::Font},
      {1007, K::Word},
      {1008, K::Word},
      {1009, K::Bool},
      {1010, K::Bool},
      {1011, K::Word},
      {1012, K::Word},
      {1013, K::Bool},
      {1015, K::Bool},
      {1016, K::Bool}}},
    {"SubmodelItem",
     [] { return std::make_unique<Tsubmod_item>(); },
     {{1000, K::Int}, {1001, K::Int}, {1002, K::Point}, {1003, K::Byte}, {1004, K::Int}}},
    {"Stamp",
     [] { return std::make_unique<TRazitko>(); },
     {{1000, K::Str},
      {1001, K::Str},
      {1002, K::Str},
      {1003, K::Str},
      {1004, K::Str},
      {1005, K::Double},
      {1006, K::Double},
      {1007, K::Lines},
      {1008, K::Lines}}},
    {"StampItem", [] { return std::make_unique<TRazitko_item>(); }, {{1000, K::Point}}},
    {"FreeText", [] { return std::make_unique<TFreetext>(); }, {{1000, K::Lines}, {1001, K::Point}}},
    {"DictItem",
     [] { return std::make_unique<TDict_item>(); },
     {{1000, K::Int},
      {1001, K::Int},
      {1002, K::Int},
      {1003, K::Str},
      {1004, K::Str},
      {1005, K::Str},
      {1010, K::Str},
      {1011, K::Str},
      {1006, K::Str},
      {1007, K::Str}}},
};

// Needs neither a project nor a folder, because a single object can write its own record.
class RecordOrder : public testing::TestWithParam<RecordLayout>
{
};

} // namespace

TEST_P(RecordOrder, FieldsAreWrittenInTheirFileOrder)
{
    const auto object = GetParam().make();
    StreamWriter w;
    object->SaveTagged(w);
    StreamReader r(w.bytes());
    EXPECT_EQ(r.Tag(), object->ClassId());
    // Every record starts with the OID under 600 and the name under 601, before the fields of the
    // class.
    EXPECT_EQ(r.Tag(), 600);
    r.Int32();
    EXPECT_EQ(r.Tag(), 601);
    r.String();
    for (const auto &[fieldTag, kind] : GetParam().fields) {
        // Stops at the first wrong tag: the kind would no longer fit the value, and all later
        // reads would be out of step.
        ASSERT_EQ(r.Tag(), fieldTag);
        skipValue(r, kind);
    }
    EXPECT_EQ(r.Tag(), 501);
    // The end tag must be the last thing in the record; a field missing from the table would
    // already have failed above.
    EXPECT_TRUE(r.AtEnd());
}

INSTANTIATE_TEST_SUITE_P(ModelFile, RecordOrder, testing::ValuesIn(kLayouts),
                         [](const auto &test) { return std::string(test.param.name); });

TEST_F(ModelFile, SavedModelLoadsBackUnchanged)
{
    auto original = NewProject();
    veltrix::test::FillSampleModel(*original);
    auto loaded = load(saved(*original));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(dump(*loaded), dump(*original));
    EXPECT_TRUE(loaded->stamp.SameAs(original->stamp));
    EXPECT_EQ(loaded->beforeScript, original->beforeScript);
    EXPECT_EQ(loaded->options, original->options);
    // Compares addresses: the loaded project refers to the fixture's type set, found by the number
    // in the file, and not to a copy.
    EXPECT_EQ(loaded->typeSet, &typeSet());
    EXPECT_EQ(loaded->attributes.Items(3)->AtrDescription, "The total");
    EXPECT_EQ(loaded->attributes.Items(0)->remembered.Get(RememberedTexts::ColName), "customer_id")
        << "source values remembered";
    // The highest entity OID in the sample is 2, so 3 comes next. If counting began again at 1,
    // new entities would take numbers already in use.
    EXPECT_EQ(loaded->entities.NewOID(), 3) << "numbering goes on after the file's OIDs";
    // Filling the project while loading must not count as an edit.
    EXPECT_FALSE(loaded->changed);
}

TEST_F(ModelFile, MinimalFilesLoadWithDefaults)
{
    auto bare = load(file({projectSection(1)}));
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->entities.Count(), 0);
    // A missing zoom takes the value from the settings, unlike a stored 0, which the second half
    // of this test expects to read as 100.
    EXPECT_EQ(bare->zoom, settings.zoom) << "properties missing from the file keep their defaults";
    EXPECT_EQ(bare->scriptFile, settings.filescript);

    // Tag 1000 is left out here too, and the file still loads.
    StreamWriter zoomZero;
    zoomZero.Tag(2);
    zoomZero.Tag(1001);
    zoomZero.UInt16(1);
    zoomZero.Tag(1004);
    zoomZero.Byte(0);
    zoomZero.Tag(501);
    auto zero = load(file({zoomZero.take()}));
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->zoom, 100) << "a stored zoom of 0 reads as 100";
}

TEST_F(ModelFile, RecordsMayComeInAnyOrderAndLackFields)
{
    auto project = NewProject();
    TEntita *entity = project->AddEntity();
    auto attribute = project->attributes.NewItem();
    attribute->oidEnt = entity->OID;
    attribute->SetName("id");
    project->attributes.Add(std::move(attribute));

    StreamWriter w;
    project->attributes.SaveTagged(w); // attributes before their entity
    StreamWriter sparseEntity;
    sparseEntity.Tag(103);
    // The colour comes before the OID and there is no name, so fields are recognised by their tags
    // and not by their position.
    sparseEntity.Tag(1007);
    sparseEntity.Int32(0x0000FF);
    sparseEntity.Tag(600);
    sparseEntity.Int32(5);
    sparseEntity.Tag(501);
    // The project section stands in the middle, behind the attributes and ahead of the entity, so
    // the reader cannot rely on knowing the type set first.
    auto loaded = load(file({w.take(), projectSection(1), sparseEntity.take()}));
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->entities.Count(), 1);
    EXPECT_EQ(loaded->entities.Items(0)->OID, 5);
    EXPECT_EQ(loaded->entities.Items(0)->Colour, 0x0000FF);
    // The record has no field for Keep, so the value a new entity starts with stays in force.
    EXPECT_TRUE(loaded->entities.Items(0)->Keep);
    EXPECT_EQ(loaded->attributes.Items(0)->Name, "id");
    EXPECT_EQ(loaded->attributes.Items(0)->AtrConstraint, "");
}

TEST_F(ModelFile, ARecordCutShortByTheNextIsDroppedWithAMessageAndTheRestLoads)
{
    StreamWriter unfinished; // no end tag
    unfinished.Tag(103);
    unfinished.Tag(600);
    unfinished.Int32(7);
    StreamWriter next;
    next.Tag(103);
    next.Tag(600);
    next.Int32(8);
    next.Tag(601);
    next.String("Order");
    next.Tag(501);
    // The tag 103 of the second record arrives while the first is still open. The entity with OID
    // 7 is given up, one error is reported, and reading goes on with OID 8.
    auto loaded = load(file({projectSection(1), unfinished.take(), next.take()}));
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->entities.Count(), 1);
    EXPECT_EQ(loaded->entities.Items(0)->OID, 8);
    EXPECT_EQ(loaded->entities.Items(0)->Name, "Order");
    ASSERT_EQ(reporter.count(MessageKind::Error), 1u);
    EXPECT_NE(reporter.entries.back().text.find("TList_entity"), std::string::npos)
        << reporter.entries.back().text;
}

TEST_F(ModelFile, LoadingCleansUpOrphansAndDuplicateSubmodelItems)
{
    auto project = NewProject();
    project->EnsureDefaultSubmodel();
    // Adding the stamp item and the free text creates the submodel items 1 and 2. Item 1 is
    // removed below, which leaves 2 as the first number in the result.
    project->AddStampItem();
    TFreetext *text = project->AddFreeText();
    project->RemoveFromSubmodels(kItemStamp, 1); // the stamp item is shown nowhere now
    TEntita *entity = project->AddEntity();
    // The second 5 must get a new number on loading, and the item with 9 shows that the order of
    // the list is kept.
    for (std::int32_t oid : {5, 5, 9}) {
        auto item = std::make_unique<Tsubmod_item>();
        item->OID = oid;
        item->Member = entity->OID;
        project->submodelItems.Add(std::move(item));
    }
    auto stray = std::make_unique<Tsubmod_item>();
    // The item is dropped because its submodel does not exist, but its OID of 20 still counts as
    // the highest number, so the duplicate 5 becomes 21 and not 10.
    stray->OID = 20;
    stray->Submodel = 42; // no such submodel
    project->submodelItems.Add(std::move(stray));

    auto loaded = load(saved(*project));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->stampItems.Count(), 0);
    ASSERT_EQ(loaded->freeTexts.Count(), 1);
    EXPECT_EQ(loaded->freeTexts.Items(0)->OID, text->OID);
    std::vector<std::int32_t> oids;
    for (const Tsubmod_item *item : loaded->submodelItems)
        oids.push_back(item->OID);
    EXPECT_EQ(oids, (std::vector<std::int32_t>{2, 5, 21, 9})) << "the second 5 takes a number above 20";
}

struct DamageCase
{
    const char *name;
    // Receives the bytes of a complete sample file and returns those to be loaded. A case may also
    // ignore them and build its own.
    std::function<std::string(const std::string &valid)> damage;
    const char *mentioned; // a text the message must hold besides the file name
};

class DamagedModel : public ModelFile, public testing::WithParamInterface<DamageCase>
{
};

TEST_P(DamagedModel, FailsTheLoadWithAMessageNamingTheFile)
{
    const std::string bytes = GetParam().damage(sampleBytes());
    auto project = std::make_unique<tprojekt>();
    const std::string path = dir.write("broken.vtx", bytes).string();
    EXPECT_FALSE(LoadFromFile(*project, path));
    // Exactly one message: the failure must not be reported again on its way out of the loader.
    ASSERT_EQ(reporter.count(MessageKind::Error), 1u);
    const std::string &message = reporter.entries.back().text;
    EXPECT_NE(message.find(path), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().mentioned), std::string::npos) << message;
}

// Most of the cases put a faulty section in front of a valid file, so the load has to fail at that
// section although everything behind it is in order. The expected texts name the tag, class or
// list concerned.
INSTANTIATE_TEST_SUITE_P(
    ModelFile, DamagedModel,
    testing::Values(
        DamageCase{"Truncated", [](const std::string &v) { return v.substr(0, v.size() / 2); },
                   "end of data"},
        DamageCase{"MissingEndTag", [](const std::string &v) { return v.substr(0, v.size() - 2); },
                   "end of data"},
        DamageCase{"Empty", [](const std::string &) { return std::string(); }, "end of data"},
        DamageCase{"UnknownSection", [](const std::string &v) { return tag(77) + v; }, "section tag 77"},
        DamageCase{"FieldOutsideAnySection", [](const std::string &v) { return tag(600) + v; }, "600"},
        DamageCase{"UnknownFieldTag",
                   [](const std::string &v) {
                       // An entity record is open when 1099 arrives, so the message can name the
                       // class whose field is not known.
                       StreamWriter w;
                       w.Tag(103);
                       w.Tag(1099);
                       return w.take() + v;
                   },
                   "TEntita"},
        DamageCase{"FieldAfterTheEndOfARecord",
                   [](const std::string &v) {
                       // After 501 no record is open, so the name that follows belongs to nothing.
                       // Unlike a record cut short by the next one, this fails the whole load.
                       StreamWriter w;
                       w.Tag(103);
                       w.Tag(501);
                       w.Tag(601);
                       w.String("late");
                       return w.take() + v;
                   },
                   "outside any record of TList_entity"},
        DamageCase{"UnknownProjectField",
                   [](const std::string &v) {
                       StreamWriter w;
                       w.Tag(2);
                       w.Tag(1099);
                       return w.take() + v;
                   },
                   "1099"},
        DamageCase{"StringLengthOutOfRange",
                   [](const std::string &v) {
                       // The length itself must be refused. Plenty of bytes or none may follow,
                       // and the message still has to speak of the length, not of the end of the
                       // data. A text of 9000 characters is accepted elsewhere in these tests.
                       StreamWriter w;
                       w.Tag(103);
                       w.Tag(601);
                       w.Int32(20000);
                       return w.take() + v;
                   },
                   "string length 20000"},
        DamageCase{"NotesRecord", [](const std::string &v) { return tag(114) + v; }, "notes"},
        DamageCase{"UnknownTypeSet", [](const std::string &) { return file({projectSection(55)}); }, "55"}),
    [](const auto &test) { return std::string(test.param.name); });

TEST_F(ModelFile, EveryTruncationFailsCleanly)
{
    const std::string bytes = sampleBytes();
    // Cuts at 0, 7, 14 and so on, and at most at size - 2, where just the end tag is missing.
    // Writing length + 1 < size avoids subtracting from an unsigned size.
    for (std::size_t length = 0; length + 1 < bytes.size(); length += 7) {
        // A new project for each cut, because a read that fails may leave behind what it had read
        // so far.
        tprojekt project;
        StreamReader stream(std::string_view(bytes).substr(0, length));
        EXPECT_ANY_THROW(ReadModel(project, stream)) << "cut at " << length;
    }
}

TEST_F(ModelFile, SavingKeepsThePreviousFileAsBackup)
{
    auto project = NewProject();
    const std::string path = (dir.path() / "model.mdl").string();
    // Both the model and an older backup exist, so the save has to replace the backup as well:
    // "previous" moves to model.bak and "older" is gone.
    dir.write("model.mdl", "previous");
    dir.write("model.bak", "older");
    project->changed = true;
    SaveToFile(*project, path);
    EXPECT_EQ(dir.read("model.bak"), "previous");
    EXPECT_FALSE(project->changed);
    // The new content is written under this name first; nothing of it may remain once the save is
    // done.
    EXPECT_FALSE(std::filesystem::exists(path + ".saving"));
    auto loaded = load(dir.read("model.mdl"), "again.mdl");
    ASSERT_NE(loaded, nullptr);
}

TEST_F(ModelFile, BackupNameReplacesOrAddsTheExtension)
{
    EXPECT_EQ(BackupName("/m/model.mdl"), "/m/model.bak");
    EXPECT_EQ(BackupName("/m/model"), "/m/model.bak");
    // The dot belongs to the folder. Cutting the path at its last dot would give "/m.bak".
    EXPECT_EQ(BackupName("/m.d/model"), "/m.d/model.bak");
}

TEST_F(ModelFile, ModificationDateIsStampedWhenWriting)
{
    auto project = NewProject();
    // A date long past, so the check below can pass only if the save has set a new one.
    project->stamp.Modified = 1.0;
    const std::string path = (dir.path() / "dated.vtx").string();
    const double before = NowAsDate();
    SaveToFile(*project, path);
    EXPECT_GE(project->stamp.Modified, before);
    auto loaded = load(dir.read("dated.vtx"));
    ASSERT_NE(loaded, nullptr);
    // The date is stored as a double, so it comes back bit for bit and can be compared without a
    // tolerance.
    EXPECT_EQ(loaded->stamp.Modified, project->stamp.Modified);
}

TEST_F(ModelFile, AModelSavedInManyPiecesIsTheWholeModelsBytes)
{
    auto project = NewProject();
    veltrix::test::FillSampleModel(*project);
    // Long descriptions make the file several of the save's pieces long.
    for (int i = 0; i < 400; ++i) {
        auto attribute = project->attributes.NewItem();
        attribute->SetName("filler_" + std::to_string(i));
        // 400 descriptions of 9000 bytes make 3,600,000 bytes, above the 3,145,728 that the size
        // check below asks for.
        attribute->AtrDescription = std::string(9000, static_cast<char>('a' + i % 26));
        attribute->oidEnt = project->entities.Items(0)->OID;
        project->attributes.Add(std::move(attribute));
    }
    const std::string path = (dir.path() / "big.vtx").string();
    SaveToFile(*project, path);
    StreamWriter whole;
    // The bytes are compared with a file already saved, so the modification date set by SaveToFile
    // must stay as it is; hence the false.
    WriteModel(*project, whole, false);
    ASSERT_GT(whole.bytes().size(), std::size_t{3} << 20);
    // EXPECT_TRUE on the comparison instead of EXPECT_EQ, which would print megabytes on failure.
    EXPECT_TRUE(dir.read("big.vtx") == whole.bytes());
    auto loaded = load(whole.bytes());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(dump(*loaded), dump(*project));
}

TEST_F(ModelFile, WriteFailureNamesTheFileAndKeepsTheModelFile)
{
    auto project = NewProject();
    const std::string path = (dir.path() / "model.vtx").string();
    dir.write("model.vtx", "previous");
    project->changed = true;
    try {
        // A full disk, for any user: no file may grow past a few bytes.
        veltrix::test::FileSizeLimit full(4);
        SaveToFile(*project, path);
        FAIL() << "the save was reported as done";
    } catch (const ModelFileError &error) {
        EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
    }
    EXPECT_EQ(dir.read("model.vtx"), "previous");
    // The edits are not on disk, so the project must still count as changed.
    EXPECT_TRUE(project->changed);
    const std::filesystem::directory_iterator files(dir.path());
    // The one file is the model itself. There is no backup either, so a failed save leaves the
    // folder as it was.
    EXPECT_EQ(std::distance(begin(files), end(files)), 1) << "the temporary file is removed";
}

TEST_F(ModelFile, LockIsHeldAfterLoadingAndSavingAndRefusesOtherWriters)
{
    settings.LockFiles = true;
    auto project = NewProject();
    const std::string path = (dir.path() / "locked.vtx").string();
    // The file has to exist before it can be loaded. This save must not leave it locked, or the
    // load below could not take the lock.
    SaveToFile(*project, path);
    auto loaded = std::make_unique<tprojekt>();
    ASSERT_TRUE(LoadFromFile(*loaded, path));
    EXPECT_TRUE(loaded->FileLocked());
    loaded->changed = true;
    // Both projects stand for separate running programs. The lock belongs to the loaded one, so
    // the other may not replace the file.
    EXPECT_THROW(SaveToFile(*project, path), ModelFileError) << "another instance holds the file";
    SaveToFile(*loaded, path);
    EXPECT_TRUE(loaded->FileLocked()) << "the lock is taken again after saving";
}

TEST_F(ModelFile, AutomationSavesToAFile)
{
    auto project = NewProject();
    const std::string path = (dir.path() / "auto.vtx").string();
    project->Invoke("SaveToFile", CallKind::Method, {AutoValue(path)});
    EXPECT_TRUE(std::filesystem::exists(path));
    // The folder does not exist. A caller through automation gets an AutomationError, not the
    // ModelFileError that SaveToFile throws directly.
    EXPECT_THROW(project->Invoke("SaveToFile", CallKind::Method,
                                 {AutoValue((dir.path() / "no/such/folder/x.vtx").string())}),
                 AutomationError);
}

TEST_F(ModelFile, AFileThatTakesTheLargestNumberCannotBeRenumberedAndIsRefused)
{
    auto project = NewProject();
    project->EnsureDefaultSubmodel();
    TEntita *entity = project->AddEntity();
    // Two items share the largest 32-bit number. Loading would renumber the second to one above
    // the highest, and there is none, so the file is refused instead of letting the number wrap
    // round.
    for (int copy = 0; copy < 2; ++copy) {
        auto item = std::make_unique<Tsubmod_item>();
        item->OID = std::numeric_limits<std::int32_t>::max();
        item->Member = entity->OID;
        project->submodelItems.Add(std::move(item));
    }
    EXPECT_EQ(load(saved(*project), "full.vtx"), nullptr);
    ASSERT_FALSE(reporter.entries.empty());
    EXPECT_NE(reporter.entries.back().text.find("full.vtx"), std::string::npos)
        << reporter.entries.back().text;
    EXPECT_NE(reporter.entries.back().text.find("2147483647"), std::string::npos)
        << reporter.entries.back().text;
}

TEST_F(ModelFile, AddingAfterTheLargestNumberIsRefusedAndChangesNothing)
{
    auto project = NewProject();
    auto entity = std::make_unique<TEntita>();
    entity->OID = std::numeric_limits<std::int32_t>::max();
    project->entities.Add(std::move(entity));
    // The OID was set by hand, so the counter is brought up to the numbers present in the list
    // before the next entity is asked for.
    project->entities.RecalcLastOID();
    EXPECT_THROW(project->AddEntity(), OidRangeError);
    // The refusal must come before anything is added to the list.
    EXPECT_EQ(project->entities.Count(), 1);
    EXPECT_THROW(project->Invoke("AddEnt", CallKind::Method, {}), AutomationError);
}

TEST_F(ModelFile, OnlyRegularFilesOfAModelsSizeAreRead)
{
    std::filesystem::create_directories(dir.path() / "folder.vtx");
    const std::string pipe = (dir.path() / "pipe.vtx").string();
    // Opening a pipe for reading normally waits for a writer, and there is none here. A loader
    // that did not look at the kind of file first could hang.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // /dev/zero never reaches an end, so it too must be refused by its kind and not by reading it.
    // Each message has to hold the path and the reason.
    for (const auto &[path, reason] : {std::pair<std::string, std::string>{"/dev/zero", "not a regular file"},
                                       {pipe, "not a regular file"},
                                       {(dir.path() / "folder.vtx").string(), "folder"},
                                       {(dir.path() / "none.vtx").string(), "No such file"}}) {
        tprojekt project;
        try {
            // Called directly instead of through LoadFromFile, so the exception and its text can
            // be examined.
            LoadModelFile(project, path);
            ADD_FAILURE() << path << " was read";
        } catch (const ModelFileError &error) {
            EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(reason), std::string::npos) << error.what();
        }
    }
}

TEST_F(ModelFile, AFileLargerThanAllowedIsRefusedBeforeItIsRead)
{
    const auto file = dir.write("big.bin", std::string(100, 'x'));
    // The limit is inclusive: 100 bytes pass a limit of 100 and fail one of 99.
    EXPECT_EQ(veltrix::core::ReadFileBytes(file, 100), std::string(100, 'x'));
    try {
        veltrix::core::ReadFileBytes(file, 99);
        ADD_FAILURE() << "read past the limit";
    } catch (const FileReadError &error) {
        // The message gives the size of the file, not the limit it exceeds.
        EXPECT_NE(std::string(error.what()).find("100 bytes"), std::string::npos) << error.what();
    }
}
