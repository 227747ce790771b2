// Scripts of ordinary models (reserved words, blanks, mixed case in names) on every engine the
// tests can run: each builds, keeps the relations' rules whether declared or by trigger, and a
// script with its drops on runs again over what it built.
#include "core/model_file.h"
#include "core/tglobal.h"
#include "engines/firebird_database.h"
#include "engines/mariadb_database.h"
#include "engines/odd_models.h"
#include "engines/postgres_database.h"
#include "engines/sqlite_database.h"
#include "generation/typeset_loading.h"
#include "support/cli_scripts.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace veltrix::engines {
namespace {

namespace fs = std::filesystem;

// One row of the engine table a test is run with. `available` fills in the reason when it returns
// false. `open` gets the test's temporary folder, which the SQLite and Firebird rows pass on to
// their database and the two server rows ignore.
struct Engine
{
    const char *name;
    std::uint16_t typeSet;
    std::function<bool(std::string &)> available;
    std::function<std::unique_ptr<ScratchDatabase>(const fs::path &)> open;
    // The engine's quote of names, which the statements below write as ".
    char quote;
};

// Stands in as the check for engines that need no server. The reason is left untouched, since the
// caller reads it only after false.
bool Always(std::string &)
{
    return true;
}

// Each typeSet number is looked up with ByOID in SetUp, so it must exist in the loaded
// definitions. The last member must be the character the engine quotes names with: MariaDB takes a
// backtick here, the others the plain double quote.
const Engine kEngines[] = {
    {"SQLite", 110, Always, [](const fs::path &dir) { return std::make_unique<SqliteDatabase>(dir); }, '"'},
    {"Firebird", 80, Always, [](const fs::path &dir) { return std::make_unique<FirebirdDatabase>(dir, 3); },
     '"'},
    {"PostgreSQL", 90, PostgresDatabase::Available,
     [](const fs::path &) { return std::make_unique<PostgresDatabase>(); }, '"'},
    {"MariaDB", 100, MariadbDatabase::Available,
     [](const fs::path &) { return std::make_unique<MariadbDatabase>(); }, '`'},
};

// One statement of a scenario: whether the engine must refuse it, and a count that must hold after.
struct Step
{
    const char *what;
    const char *statement;
    bool refused;
    const char *count;
    long long expected;
};

const Step kReservedNameSteps[] = {
    {"a group", R"(INSERT INTO "Group" ("Select", "Check") VALUES (1, 'a'))", false,
     R"(SELECT COUNT(*) FROM "Group")", 1},
    {"an order of the group", R"(INSERT INTO "Order" ("Where", "Select", "Table") VALUES (1, 1, 'a'))", false,
     R"(SELECT COUNT(*) FROM "Order")", 1},
    {"a line of the order", R"(INSERT INTO "Order line" ("Where", "Line no") VALUES (1, 1))", false,
     R"(SELECT COUNT(*) FROM "Order line")", 1},
    {"the column check", R"(INSERT INTO "Order" ("Where", "Select", "Table") VALUES (2, 1, 'x'))", true,
     R"(SELECT COUNT(*) FROM "Order")", 1},
    {"an orphan line", R"(INSERT INTO "Order line" ("Where", "Line no") VALUES (9, 1))", true,
     R"(SELECT COUNT(*) FROM "Order line")", 1},
    {"an order of no group", R"(INSERT INTO "Order" ("Where", "Select", "Table") VALUES (3, 9, 'a'))", true,
     R"(SELECT COUNT(*) FROM "Order")", 1},
    {"an order moved to no group", R"(UPDATE "Order" SET "Select" = 9)", true,
     R"(SELECT COUNT(*) FROM "Order" WHERE "Select" = 1)", 1},
    {"a group with orders deleted", R"(DELETE FROM "Group" WHERE "Select" = 1)", true,
     R"(SELECT COUNT(*) FROM "Group")", 1},
    {"a group key changed", R"(UPDATE "Group" SET "Select" = 2)", false,
     R"(SELECT COUNT(*) FROM "Order" WHERE "Select" = 2)", 1},
    {"an order deleted with its lines", R"(DELETE FROM "Order")", false,
     R"(SELECT COUNT(*) FROM "Order line")", 0},
};

// Replaces every double quote in the statement, not just those around names, so a statement of the
// table must not hold one inside a literal. With '"' as the quote the text comes back unchanged.
std::string Quoted(std::string sql, char quote)
{
    std::replace(sql.begin(), sql.end(), '"', quote);
    return sql;
}

// Sorted, so that two catalogs compare equal whatever order the engine listed their tables in.
// "Order" sorts before "Order line", being its prefix.
std::vector<std::string> TableNames(const Catalog &catalog)
{
    std::vector<std::string> names;
    for (const Table &table : catalog.tables)
        names.push_back(table.name);
    std::sort(names.begin(), names.end());
    return names;
}

// The parameter pairs an engine with the way rules are made: true declares them in the tables,
// false has triggers keep them.
class OddModelScripts : public testing::TestWithParam<std::tuple<Engine, bool>>
{
protected:
    void SetUp() override
    {
        const Engine &engine = std::get<0>(GetParam());
        std::string why;
        // An engine that cannot run fails the test instead of skipping it, so a missing server is
        // noticed. The fatal failure in SetUp also keeps the test body from running.
        if (!engine.available(why))
            GTEST_FAIL() << engine.name << " cannot run here: " << why;
        ASSERT_EQ(gen::LoadTypeSetFile(test::kDefinitions, settings.sady), gen::TypeSetLoad::Loaded);
        core::InstallGlobal(&settings);
        // Script dereferences this pointer, so an unknown type set has to stop the test here.
        set = settings.sady.ByOID(engine.typeSet);
        ASSERT_NE(set, nullptr);
    }
    // The global was given the address of a fixture member, so it is taken back before the fixture
    // is destroyed.
    void TearDown() override { core::InstallGlobal(nullptr); }

    // The type set is chosen before `build` runs, because the builders look up column types in it.
    // The file name is fixed: a second call in the same test would overwrite the first model.
    fs::path Model(void (*build)(core::tprojekt &))
    {
        core::tprojekt project;
        project.InitNewModel(std::get<0>(GetParam()).typeSet);
        build(project);
        const fs::path file = dir.path() / "model.vtx";
        core::SaveToFile(project, file.string());
        return file;
    }

    // `build` and `drop` choose which parts the script has. A failed generation is thrown, since
    // gtest's ASSERT macros work only in functions that return void.
    fs::path Script(const fs::path &model, const std::string &name, bool build, bool drop)
    {
        const fs::path script = dir.path() / name;
        const auto result = test::generateScript(
            model.string(), script.string(), test::SwitchesFor(*set, std::get<1>(GetParam()), build, drop));
        if (result.status != 0)
            throw std::runtime_error("generate: " + result.err);
        return script;
    }

    test::TempDir dir;
    core::tglobal settings;
    const core::TTyp_sady *set = nullptr;
};

// The same model gives three scripts: build only for the empty database, drops followed by a build
// for one already filled, and drops only for the end.
TEST_P(OddModelScripts, ReservedWordsAndBlanksInNamesBuildKeepTheRulesAndRunAgain)
{
    const Engine &engine = std::get<0>(GetParam());
    const fs::path model = Model(BuildReservedNames);
    const fs::path build = Script(model, "build.sql", true, false);
    const fs::path rebuild = Script(model, "rebuild.sql", true, true);
    const fs::path drop = Script(model, "drop.sql", false, true);
    auto db = engine.open(dir.path());
    // Everything below needs the tables, so a failure stops the test and prints the whole script.
    ASSERT_NO_THROW(db->RunScript(build)) << test::readWhole(build);

    const Catalog catalog = db->ReadCatalog();
    EXPECT_EQ(TableNames(catalog), (std::vector<std::string>{"Group", "Order", "Order line"}))
        << CatalogText(catalog);
    if (const Table *order = catalog.FindTable("Order")) {
        std::vector<std::string> columns;
        for (const Column &column : order->columns)
            columns.push_back(column.name);
        // "Select" comes last although its table is the parent: it reaches "Order" with the
        // relation, which the model adds after the table's own columns.
        EXPECT_EQ(columns, (std::vector<std::string>{"Where", "Table", "Select"}));
    }

    for (const Step &step : kReservedNameSteps) {
        const std::string statement = Quoted(step.statement, engine.quote);
        if (step.refused)
            EXPECT_THROW(db->Execute(statement), DatabaseError) << step.what;
        else
            EXPECT_NO_THROW(db->Execute(statement)) << step.what;
        // The count is checked after refused statements too, which shows that they changed
        // nothing.
        EXPECT_EQ(db->QueryCount(Quoted(step.count, engine.quote)), step.expected) << step.what;
    }

    // The first run drops what the build script made, the second what the rebuild script itself
    // made. "Group" still holds its row at the first run, so the drops also have to cope with a
    // table that is not empty.
    ASSERT_NO_THROW(db->RunScript(rebuild)) << test::readWhole(rebuild);
    ASSERT_NO_THROW(db->RunScript(rebuild)) << test::readWhole(rebuild);
    EXPECT_EQ(TableNames(db->ReadCatalog()), TableNames(catalog));
    ASSERT_NO_THROW(db->RunScript(drop)) << test::readWhole(drop);
    EXPECT_TRUE(db->ReadCatalog().tables.empty()) << CatalogText(db->ReadCatalog());
}

INSTANTIATE_TEST_SUITE_P(Engines, OddModelScripts,
                         testing::Combine(testing::ValuesIn(kEngines), testing::Bool()),
                         [](const testing::TestParamInfo<OddModelScripts::ParamType> &run) {
                             // gtest needs unique names of letters, digits and underscores, such
                             // as "SQLiteDeclared" or "MariaDBByTrigger". Four engines in two
                             // modes give eight runs.
                             return std::string(std::get<0>(run.param).name) +
                                    (std::get<1>(run.param) ? "Declared" : "ByTrigger");
                         });

} // namespace
} // namespace veltrix::engines
