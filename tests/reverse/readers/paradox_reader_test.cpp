// The Paradox reader on table files written with pxlib: field types, the primary index, a
// secondary index, directory lines and files that are not tables.
#include "reverse/paradox_table.h"
#include "reverse/rev_error.h"
#include "reverse/revbde.h"

#include "paradox_fixtures.h"
#include "support/model_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace veltrix::reverse {
namespace {

using namespace core;

// Writes real Paradox tables into a temporary directory, runs the reader over directory lines and
// compares the project it fills with what was written. A kFields row serves twice: name, type and
// size go to pxlib through WriteTable, and the remaining numbers are what the reader must put on
// the attribute. The tests share the fixture's Run, which fills a new project on each call, so two
// runs over the same files can be compared. A fatal failure inside WriteTable only leaves that
// helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
struct FieldCase
{
    const char *name;
    ParadoxType type;
    int size;
    // Expected oidType, AtrLength and AtrDecimal; WriteTable does not read them. The third is not
    // simply the file's decimal count: the fixture stores 2 decimals for Bcd alone, yet RAW, a
    // Bytes field, also expects 2.
    std::int32_t typeId, length, decimals;
};

// Every field type of the format, with the type id, length and decimals it becomes.
const FieldCase kFields[] = {
    {"ID", ParadoxType::Long, 4, 2, 0, 0},
    {"NAME", ParadoxType::Alpha, 20, 1, 20, 0},
    {"SMALL", ParadoxType::Short, 2, 2, 0, 0},
    {"FLAG", ParadoxType::Logical, 1, 11, 0, 0},
    {"AMOUNT", ParadoxType::Number, 8, 4, 0, 0},
    {"PRICE", ParadoxType::Currency, 8, 8, 0, 0},
    {"BORN", ParadoxType::Date, 4, 5, 0, 0},
    {"AT", ParadoxType::Time, 4, 6, 0, 0},
    {"STAMP", ParadoxType::Timestamp, 8, 7, 0, 0},
    {"COUNTER", ParadoxType::AutoInc, 4, 9, 0, 0},
    {"EXACT", ParadoxType::Bcd, 17, 10, 17, 2},
    {"RAW", ParadoxType::Bytes, 16, 10, 16, 2},
    {"NOTES", ParadoxType::Memo, 10, 10, 10, 1},
    {"DATA", ParadoxType::Blob, 10, 10, 10, 3},
    {"STYLED", ParadoxType::FmtMemo, 10, 10, 10, 3},
    {"OBJECT", ParadoxType::Ole, 10, 10, 10, 4},
    {"PICTURE", ParadoxType::Graphic, 10, 10, 10, 5},
};

// Fixes the template argument: a braced list such as {kFields[0]} gives the compiler nothing to
// deduce Field from.
void WriteTable(const std::filesystem::path &file, const std::vector<FieldCase> &fields, int keys,
                int type = 0)
{
    fixtures::WriteTable<FieldCase>(file, fields, keys, type);
}

class ParadoxReader : public ::testing::Test
{
protected:
    // Everything is set before reader.Run(), which fills the project; the reader ends with this
    // call while the project goes to the caller. An ERevError is let through for the test that
    // expects one.
    std::unique_ptr<tprojekt> Run(const std::vector<std::string> &lines, const TRevBdeOptions &options = {})
    {
        auto project = fixture.NewProject();
        TRevBde reader;
        reader.Directories = lines;
        reader.Options = options;
        reader.SetProject(project.get());
        reader.Run();
        return project;
    }

    test::ModelFixture fixture;
    test::TempDir dir;
};

TEST_F(ParadoxReader, FieldTypesPrimaryAndSecondaryIndexBecomeTheEntity)
{
    ASSERT_NO_FATAL_FAILURE(WriteTable(dir.path() / "STOCK.DB", {std::begin(kFields), std::end(kFields)}, 1));
    // The secondary index on the second field, maintained by the table's owner.
    ASSERT_NO_FATAL_FAILURE(WriteTable(dir.path() / "STOCK.X02",
                                       {kFields[1], {"Hint", ParadoxType::Short, 2, 0, 0, 0}}, 1,
                                       pxfFileTypIncSecIndex));

    // Two files lie in the directory, yet one entity is expected, because the .X02 file has to be
    // taken as part of STOCK.
    const auto project = Run({dir.path().string()});

    ASSERT_EQ(project->entities.Count(), 1);
    const TEntita &entity = *project->entities.Items(0);
    EXPECT_EQ(entity.Name, "STOCK");
    EXPECT_EQ(entity.EntTableName, "STOCK");
    EXPECT_EQ(entity.Position, (TPoint{60, 50}));
    ASSERT_EQ(project->attributes.Count(), static_cast<int>(std::size(kFields)));
    for (std::size_t i = 0; i < std::size(kFields); ++i) {
        const TAtribut &attribute = *project->attributes.Items(static_cast<int>(i));
        SCOPED_TRACE(kFields[i].name);
        EXPECT_EQ(attribute.Name, kFields[i].name);
        EXPECT_EQ(attribute.AtrColName, kFields[i].name);
        EXPECT_EQ(attribute.oidType, kFields[i].typeId);
        EXPECT_EQ(attribute.AtrLength, kFields[i].length);
        EXPECT_EQ(attribute.AtrDecimal, kFields[i].decimals);
        EXPECT_EQ(attribute.AtrPK, i == 0);
    }
    ASSERT_EQ(project->indexes.Count(), 1);
    // The index is called after its field, not after the file, and its Hint field gives no item.
    EXPECT_EQ(project->indexes.Items(0)->Name, "NAME");
    ASSERT_EQ(project->indexItems.Count(), 1);
    EXPECT_EQ(project->indexItems.Items(0)->oidAtr, project->attributes.Items(1)->OID);
    EXPECT_EQ(project->indexItems.Items(0)->Position, 1);

    // The .X02 file is still there, so a count of zero comes from the option.
    TRevBdeOptions noIndexes;
    noIndexes.indexes = false;
    EXPECT_EQ(Run({dir.path().string()}, noIndexes)->indexes.Count(), 0);
}

TEST_F(ParadoxReader, DirectoryLinesFindTheSameFilesWithOrWithoutSeparator)
{
    const auto first = dir.path() / "one";
    const auto second = dir.path() / "two";
    std::filesystem::create_directories(first);
    std::filesystem::create_directories(second);
    // Seven tables fill the first row, and both the .db and .DB endings must be found.
    for (const char *name : {"A.db", "B.DB", "C.db", "D.db", "E.db", "F.db", "G.db"})
        ASSERT_NO_FATAL_FAILURE(WriteTable(first / name, {kFields[0]}, 1));
    // No primary index here, and the text file beside it must not count as a ninth table.
    ASSERT_NO_FATAL_FAILURE(WriteTable(second / "H.db", {kFields[0]}, 0));
    std::ofstream(second / "notes.txt") << "not a table";

    TRevBdeOptions storage;
    storage.storagePaths = true;
    // The empty line must add nothing; the slashed run leaves it out and still has to give the
    // same list in the same order.
    const auto plain = Run({first.string(), "", second.string()}, storage);
    const auto slashed = Run({first.string() + "/", second.string() + "/"}, storage);
    ASSERT_EQ(plain->entities.Count(), 8);
    ASSERT_EQ(slashed->entities.Count(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(plain->entities.Items(i)->Name, slashed->entities.Items(i)->Name);
        EXPECT_EQ(plain->entities.Items(i)->Storage, slashed->entities.Items(i)->Storage);
    }
    // The eighth table starts the second row of seven, whichever directory it came from.
    const TEntita &last = *plain->entities.Items(7);
    EXPECT_EQ(last.Name, "H");
    EXPECT_EQ(last.Position, (TPoint{60, 100}));
    // The path ends in a separator although this run's line had none: second / "" appends one.
    EXPECT_EQ(last.Storage, StringList{(second / "").string()});
    // Each table has one field, so attribute 7 belongs to the eighth table.
    EXPECT_FALSE(plain->attributes.Items(7)->AtrPK) << "a table without a primary index has no key";
}

TEST_F(ParadoxReader, FilesAndDirectoriesThatCannotBeReadAreNamed)
{
    std::ofstream(dir.path() / "BROKEN.DB") << "this is no table";
    const auto expectNamed = [&](const std::vector<std::string> &lines, const std::string &name) {
        try {
            Run(lines);
            ADD_FAILURE() << "no error for " << name;
        } catch (const ERevError &error) {
            EXPECT_NE(std::string(error.what()).find(name), std::string::npos) << error.what();
        }
    };
    expectNamed({dir.path().string()}, "BROKEN.DB");
    expectNamed({(dir.path() / "missing").string()}, "missing");
}

} // namespace
} // namespace veltrix::reverse
