// The files beside a Paradox table: required fields from its validity checks (.VAL) and composite
// secondary indexes (.XGn), read into the model, and damaged files named, never a crash.
#include "reverse/paradox_side_files.h"
#include "reverse/paradox_table.h"
#include "reverse/rev_error.h"
#include "reverse/revbde.h"

#include "core/model_file.h"

#include "paradox_fixtures.h"
#include "support/cli_scripts.h"
#include "support/model_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace veltrix::reverse {
namespace {

using namespace core;
using namespace fixtures;

// Checks what the reader takes from the files beside a table. Every test starts from an ORDERS
// table that SetUp writes from kOrders; the tests then put fixture-built .VAL or .XGn bytes next
// to it and run the reader, or the command line, on the directory. kValFields lists the same
// fields under the .VAL file's own numbers, so the two lists meet by name and must be changed
// together. The damage tests alter or cut sound bytes, so their offsets depend on the layout the
// fixtures write.
struct Field
{
    const char *name;
    ParadoxType type;
    int size;
};

const std::vector<Field> kOrders = {
    {"ID", ParadoxType::Long, 4},   {"CUSTOMER", ParadoxType::Alpha, 30}, {"PLACED", ParadoxType::Date, 4},
    {"TOTAL", ParadoxType::Bcd, 2}, {"NOTE", ParadoxType::Alpha, 40},     {"REGION", ParadoxType::Short, 2},
};

// The fields as the .VAL file lists them. A field removed from the table once leaves a gap in the
// numbers, so the checks name fields by number and the file's own list gives the name.
const std::vector<ValField> kValFields = {
    {1, ParadoxType::Long, 4, "ID"},     {2, ParadoxType::Alpha, 30, "CUSTOMER"},
    {4, ParadoxType::Date, 4, "PLACED"}, {5, ParadoxType::Bcd, 2, "TOTAL"},
    {6, ParadoxType::Alpha, 40, "NOTE"}, {7, ParadoxType::Short, 2, "REGION"},
};

// The mix of parts gives each record its own length, 29 bytes plus the values: 33, 41, 63, 109 and
// 115. A reader that miscounts one would look for the next in the wrong place.
std::vector<ValCheck> orderChecks()
{
    std::vector<ValCheck> checks(5);
    checks[0] = {2, true, false, false, false, false, "&*?"}; // picture and required
    checks[1] = {4, false, false, true, true, true, ""};      // range and default, optional
    checks[2] = {5, true, false, true, false, true, ""};      // a BCD value is 17 bytes
    checks[3] = {6, false, true, false, false, false, ""};    // lookup table only
    checks[4] = {7, true, true, false, true, false, "###"};
    return checks;
}

class ParadoxSideFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(WriteTable<Field>(dir.path() / "ORDERS.DB", kOrders, 1));
    }

    std::unique_ptr<tprojekt> Run()
    {
        auto project = fixture.NewProject();
        TRevBde reader;
        reader.Directories = {dir.path().string()};
        reader.SetProject(project.get());
        reader.Run();
        return project;
    }

    ::veltrix::test::ModelFixture fixture;
    ::veltrix::test::TempDir dir;
};

TEST_F(ParadoxSideFiles, RequiredFieldsOfTheValidityChecksAreNotNull)
{
    // The name differs from ORDERS.DB in case, and the flags below appear only if the two are
    // still paired.
    WriteBytes(dir.path() / "Orders.val", ValidityBytes(kValFields, orderChecks()));

    const auto project = Run();
    ASSERT_EQ(project->attributes.Count(), static_cast<int>(kOrders.size()));
    // In table order. ID has no check; number 5 is TOTAL in the file's list and so the fourth
    // attribute, where a reader taking numbers as positions would mark NOTE.
    const bool required[] = {false, true, false, true, false, true};
    for (int i = 0; i < project->attributes.Count(); ++i) {
        SCOPED_TRACE(kOrders[static_cast<std::size_t>(i)].name);
        EXPECT_EQ(project->attributes.Items(i)->AtrNotNull, required[i]);
    }
}

TEST_F(ParadoxSideFiles, CompositeIndexesKeepTheirFieldsInOrder)
{
    // Index fields, then the primary key and the hint the index keeps.
    WriteBytes(dir.path() / "ORDERS.XG0", GroupIndexBytes({"REGION", "CUSTOMER", "ID", "Hint"}));
    // For a version below 12 the fixture puts 79 filler bytes before the names instead of 261, so
    // this covers the shorter header.
    WriteBytes(dir.path() / "orders.xg1", GroupIndexBytes({"PLACED", "NOTE", "TOTAL", "ID", "Hint"}, 0x0B));
    // An index whose last field is the key field keeps it.
    WriteBytes(dir.path() / "ORDERS.XG2", GroupIndexBytes({"ID", "Hint"}));
    ASSERT_NO_FATAL_FAILURE(WriteTable<Field>(
        dir.path() / "ORDERS.X03", {kOrders[2], {"Hint", ParadoxType::Short, 2}}, 1, pxfFileTypIncSecIndex));

    const auto project = Run();
    struct Expected
    {
        std::string name;
        std::vector<std::string> fields;
    };
    // The .X03 index comes first although it was written last, and is named by its field.
    // Composite ones take the table's name and the file's ending as spelled on disk, so orders.xg1
    // becomes ORDERS_xg1.
    const Expected expected[] = {{"PLACED", {"PLACED"}},
                                 {"ORDERS_XG0", {"REGION", "CUSTOMER"}},
                                 {"ORDERS_xg1", {"PLACED", "NOTE", "TOTAL"}},
                                 {"ORDERS_XG2", {"ID"}}};
    // Must stop on a mismatch, since the loop below indexes expected up to the project's count.
    ASSERT_EQ(project->indexes.Count(), static_cast<int>(std::size(expected)));
    for (int i = 0; i < project->indexes.Count(); ++i) {
        const TIndex &index = *project->indexes.Items(i);
        SCOPED_TRACE(index.Name);
        EXPECT_EQ(index.Name, expected[i].name);
        std::vector<std::string> fields;
        std::vector<int> positions;
        // Items of all indexes share one list, so they are picked by oidInd and named through the
        // attribute's OID.
        for (int j = 0; j < project->indexItems.Count(); ++j) {
            const TIndex_item &item = *project->indexItems.Items(j);
            if (item.oidInd != index.OID)
                continue;
            for (int a = 0; a < project->attributes.Count(); ++a)
                if (project->attributes.Items(a)->OID == item.oidAtr)
                    fields.push_back(project->attributes.Items(a)->Name);
            positions.push_back(item.Position);
        }
        EXPECT_EQ(fields, expected[i].fields);
        for (std::size_t p = 0; p < positions.size(); ++p)
            EXPECT_EQ(positions[p], static_cast<int>(p + 1));
    }
}

TEST_F(ParadoxSideFiles, DamagedSideFilesAreNamedNeverACrash)
{
    const std::string val = ValidityBytes(kValFields, orderChecks());
    const std::string group = GroupIndexBytes({"REGION", "CUSTOMER", "ID", "Hint"});
    std::string wrongType = group;
    wrongType[4] = 2;
    std::string footerOutside = val;
    // The value at 0x09 is the footer's offset, here ten bytes past the end.
    PutLong(footerOutside, 0x09, static_cast<std::uint32_t>(val.size() + 10));
    std::string unknownField = val;
    // The first record starts at 0x35 with its field number; 2 becomes 3, which kValFields lacks.
    unknownField[0x35] = 3; // the gap in the numbers
    std::string tooManyChecks = val;
    // The header now promises 40 checks where five records follow.
    tooManyChecks[2] = 40;
    struct Case
    {
        const char *file;
        std::string bytes;
        const char *says;
    };
    // The cuts follow the layout. 0x20 is inside the 0x35-byte .VAL header. 0x60 is the 0x58-byte
    // index header plus two bytes for each of four fields, so the table name is the next thing
    // missing. Cutting three bytes leaves REGI and cutting two leaves Hin, both without the
    // closing zero.
    const Case cases[] = {
        {"ORDERS.VAL", val.substr(0, 0x20), "header"},
        {"ORDERS.VAL", footerOutside, "field list"},
        {"ORDERS.VAL", unknownField, "field 3"},
        {"ORDERS.VAL", tooManyChecks, "check"},
        {"ORDERS.VAL", val.substr(0, val.size() - 3), "field name"},
        {"ORDERS.XG0", wrongType, "file type 2"},
        {"ORDERS.XG0", group.substr(0, 0x60), "table name"},
        {"ORDERS.XG0", group.substr(0, group.size() - 2), "field name"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.says);
        WriteBytes(dir.path() / c.file, c.bytes);
        try {
            Run();
            ADD_FAILURE() << "no error";
        } catch (const ERevError &error) {
            const std::string message = error.what();
            EXPECT_NE(message.find((dir.path() / c.file).string()), std::string::npos) << message;
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
        }
        // A leftover file would be read, and blamed, in the next case.
        std::filesystem::remove(dir.path() / c.file);
    }

    // Every cut of a sound file is read or refused, nothing else.
    for (const auto &[file, bytes] : {std::pair{"ORDERS.VAL", val}, std::pair{"ORDERS.XG0", group}})
        for (std::size_t size = 0; size < bytes.size(); ++size) {
            // Cuts run from no bytes to one short of the whole. A cut that still parses is
            // accepted, so there is no ADD_FAILURE here; an exception of another type fails the
            // test.
            try {
                const std::string cut = bytes.substr(0, size);
                // Index 7 is the first letter after "ORDERS.".
                if (file[7] == 'V')
                    ParseParadoxValidity(cut, file);
                else
                    ParseParadoxGroupIndex(cut, file);
            } catch (const ERevError &error) {
                EXPECT_NE(std::string(error.what()).find(file), std::string::npos);
            }
        }
}

TEST_F(ParadoxSideFiles, ReverseCommandTakesThemOverOrNamesTheDamagedFile)
{
    WriteBytes(dir.path() / "ORDERS.VAL", ValidityBytes(kValFields, orderChecks()));
    WriteBytes(dir.path() / "ORDERS.XG0", GroupIndexBytes({"REGION", "CUSTOMER", "ID", "Hint"}));
    const auto model = dir.path() / "orders.vtx";
    const auto reverse = [&] {
        return ::veltrix::test::runCli({"--typesets", ::veltrix::test::kDefinitions, "reverse", "paradox",
                                        dir.path().string(), "-o", model.string()});
    };
    const auto result = reverse();
    ASSERT_EQ(result.status, 0) << result.err;
    tprojekt project;
    ASSERT_TRUE(LoadFromFile(project, model.string()));
    // The same path is removed and written again below while this project is still alive.
    project.SetFileLock(false);
    ASSERT_EQ(project.attributes.Count(), 6);
    EXPECT_TRUE(project.attributes.Items(1)->AtrNotNull);
    EXPECT_FALSE(project.attributes.Items(2)->AtrNotNull);
    ASSERT_EQ(project.indexes.Count(), 1);
    EXPECT_EQ(project.indexes.Items(0)->Name, "ORDERS_XG0");
    // REGION and CUSTOMER; the key field ID and Hint are left out.
    EXPECT_EQ(project.indexItems.Count(), 2);

    // Without this the first run's model would make the last check fail.
    std::filesystem::remove(model);
    // 0x70 falls in the filler after the field types, before the first name.
    WriteBytes(dir.path() / "ORDERS.XG0",
               GroupIndexBytes({"REGION", "CUSTOMER", "ID", "Hint"}).substr(0, 0x70));
    const auto damaged = reverse();
    EXPECT_EQ(damaged.status, 1);
    EXPECT_NE(damaged.err.find("ORDERS.XG0"), std::string::npos) << damaged.err;
    EXPECT_FALSE(std::filesystem::exists(model));
}

} // namespace
} // namespace veltrix::reverse
