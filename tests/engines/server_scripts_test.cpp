// The PostgreSQL and MySQL / MariaDB scripts of the showcase model, run on real servers: each script
// builds what the model says, the referential rules behave whether declared or done by triggers,
// and the drop part leaves the database empty.
#include "core/model_file.h"
#include "core/tglobal.h"
#include "engines/expected_catalog.h"
#include "engines/mariadb_database.h"
#include "engines/postgres_database.h"
#include "generation/typeset_loading.h"
#include "support/cli_scripts.h"
#include "support/temp_dir.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace veltrix::engines {
namespace {

namespace fs = std::filesystem;
using test::kDefinitions;
using SwitchList = test::Switches;

// All that differs between the servers in this test. `platform` shapes the catalog expected of the
// model, `compare` loosens the comparison where a server reports rules differently, and `open`
// makes a new database on each call.
struct Engine
{
    const char *name;
    std::uint16_t typeSet;
    std::function<bool(std::string &)> available;
    std::function<std::unique_ptr<ScratchDatabase>()> open;
    EnginePlatform platform;
    CompareOptions compare;
    // A user trigger in the platform's own words that puts a new order's status in capitals, left
    // without the script's terminator as a user may write it.
    std::vector<std::string> statusTrigger;
};

// Runs when the tests are registered. The availability checks and openers are only stored here and
// get called later, in the tests. The MariaDB row sets `restrictMeansNoAction` for the comparison;
// PostgreSQL keeps the default options.
std::vector<Engine> Engines()
{
    return {{"PostgreSQL",
             90,
             PostgresDatabase::Available,
             [] { return std::make_unique<PostgresDatabase>(); },
             PostgresDatabase::Platform(),
             {},
             {"CREATE OR REPLACE FUNCTION %tablename%_status() RETURNS trigger LANGUAGE plpgsql AS $$",
              "BEGIN", "    NEW.STATUS := UPPER(NEW.STATUS);", "    RETURN NEW;", "END;", "$$;",
              "CREATE TRIGGER %tablename%_status BEFORE INSERT ON %tablename%",
              "    FOR EACH ROW EXECUTE FUNCTION %tablename%_status();"}},
            {"MariaDB",
             100,
             MariadbDatabase::Available,
             [] { return std::make_unique<MariadbDatabase>(); },
             MariadbDatabase::Platform(),
             {.restrictMeansNoAction = true},
             {"CREATE TRIGGER %tablename%_status BEFORE INSERT ON %tablename% FOR EACH ROW",
              "SET NEW.STATUS = UPPER(NEW.STATUS)"}}};
}

// The showcase the build made, converted to the given type set with its indexes and rules.
fs::path ShowcaseOn(const test::TempDir &dir, std::uint16_t typeSet)
{
    // The type set's number is part of the name, so conversions to different type sets can share
    // one folder.
    const fs::path target = dir.path() / ("showcase-" + std::to_string(typeSet) + ".vtx");
    test::convertModel(test::exampleModel("showcase"), typeSet, target.string(), false);
    return target;
}

// The script of a model with the given switches set.
fs::path Generate(const fs::path &model, const fs::path &script, const SwitchList &switches)
{
    const auto result = test::generateScript(model.string(), script.string(), switches);
    // A function that returns a value cannot use gtest's ASSERT macros, so the generator's error
    // text is thrown.
    if (result.status != 0)
        throw std::runtime_error("generate: " + result.err);
    return script;
}

// One statement of the rule scenario: whether the engine must refuse it, and a count that must hold after.
struct Step
{
    const char *what;
    const char *statement;
    bool refused;
    const char *count;
    long long expected;
};

// Parents come before children, as the rules are already active when these rows go in. Customer 3
// is referred by customer 2, and order 1 of customer 1 bills to address 1 and delivers to address
// 2. Its one line, for product 1, has one shipment. The counts in the steps below rest on exactly
// these rows.
const char *const kRows[] = {
    "INSERT INTO CURRENCY (CURRENCY_CODE, NAME) VALUES ('EUR', 'Euro')",
    "INSERT INTO CUSTOMER (CUSTOMER_NO, NAME) VALUES (1, 'Ann'), (2, 'Bob'), (3, 'Cid')",
    "UPDATE CUSTOMER SET REFERRED_BY = 2 WHERE CUSTOMER_NO = 3",
    "INSERT INTO ADDRESS (ADDRESS_NO, STREET, CITY, POSTCODE) VALUES (1, 'Main 1', 'Town', '1000'), "
    "(2, 'Side 2', 'Town', '1001')",
    "INSERT INTO PRODUCT (PRODUCT_NO, CODE, TITLE, CURRENCY_CODE) VALUES (1, 'P1', 'Pen', 'EUR'), "
    "(2, 'P2', 'Ink', 'EUR')",
    "INSERT INTO CUSTOMER_ORDER (CUSTOMER_NO, ORDER_NO, ORDERED_AT, BILLING_ADDRESS_NO, DELIVERY_ADDRESS_NO) "
    "VALUES (1, 1, '2024-01-02 10:00:00', 1, 2)",
    "INSERT INTO ORDER_LINE (CUSTOMER_NO, ORDER_NO, LINE_NO, PRODUCT_NO) VALUES (1, 1, 1, 1)",
    "INSERT INTO SHIPMENT (CUSTOMER_NO, ORDER_NO, LINE_NO, SHIPMENT_NO, SHIPPED_ON) VALUES (1, 1, 1, 1, "
    "'2024-01-03')",
};

// The order matters, as each step starts from what the former left. The refused ones come first
// and change nothing. Then EUR becomes EUX and address 1 becomes 11. Address 2 becomes 12, which
// empties the delivery address; it is set to 12 by hand so that deleting 12 can empty it again.
// Customer 2 goes, leaving 1 and 3 without a referrer, hence the count of 2. Customer 1 becomes
// 10, so the last insert has to name customer 10 and address 11.
const Step kSteps[] = {
    {"parent delete restrict", "DELETE FROM CUSTOMER WHERE CUSTOMER_NO = 1", true,
     "SELECT COUNT(*) FROM CUSTOMER_ORDER", 1},
    {"child insert restrict",
     "INSERT INTO CUSTOMER_ORDER (CUSTOMER_NO, ORDER_NO, ORDERED_AT, BILLING_ADDRESS_NO) "
     "VALUES (9, 1, '2024-01-02 10:00:00', 1)",
     true, "SELECT COUNT(*) FROM CUSTOMER_ORDER", 1},
    {"child update restrict", "UPDATE CUSTOMER_ORDER SET DELIVERY_ADDRESS_NO = 9", true,
     "SELECT COUNT(*) FROM CUSTOMER_ORDER WHERE DELIVERY_ADDRESS_NO = 2", 1},
    {"child insert restrict three levels down",
     "INSERT INTO SHIPMENT (CUSTOMER_NO, ORDER_NO, LINE_NO, SHIPMENT_NO, SHIPPED_ON) "
     "VALUES (1, 1, 9, 1, '2024-01-03')",
     true, "SELECT COUNT(*) FROM SHIPMENT", 1},
    {"parent delete restrict of a product", "DELETE FROM PRODUCT WHERE PRODUCT_NO = 1", true,
     "SELECT COUNT(*) FROM PRODUCT", 2},
    {"parent update restrict", "UPDATE PRODUCT SET PRODUCT_NO = 5 WHERE PRODUCT_NO = 1", true,
     "SELECT COUNT(*) FROM ORDER_LINE WHERE PRODUCT_NO = 1", 1},
    {"parent update restrict of a table on itself",
     "UPDATE CUSTOMER SET CUSTOMER_NO = 20 WHERE CUSTOMER_NO = 2", true,
     "SELECT COUNT(*) FROM CUSTOMER WHERE REFERRED_BY = 2", 1},
    {"parent delete restrict of the billing address", "DELETE FROM ADDRESS WHERE ADDRESS_NO = 1", true,
     "SELECT COUNT(*) FROM ADDRESS", 2},
    {"parent delete restrict of a currency", "DELETE FROM CURRENCY WHERE CURRENCY_CODE = 'EUR'", true,
     "SELECT COUNT(*) FROM CURRENCY", 1},
    {"parent update cascade", "UPDATE CURRENCY SET CURRENCY_CODE = 'EUX' WHERE CURRENCY_CODE = 'EUR'", false,
     "SELECT COUNT(*) FROM PRODUCT WHERE CURRENCY_CODE = 'EUX'", 2},
    {"parent update cascade of the billing address",
     "UPDATE ADDRESS SET ADDRESS_NO = 11 WHERE ADDRESS_NO = 1", false,
     "SELECT COUNT(*) FROM CUSTOMER_ORDER WHERE BILLING_ADDRESS_NO = 11", 1},
    {"parent update set null", "UPDATE ADDRESS SET ADDRESS_NO = 12 WHERE ADDRESS_NO = 2", false,
     "SELECT COUNT(*) FROM CUSTOMER_ORDER WHERE DELIVERY_ADDRESS_NO IS NULL", 1},
    {"child update to an existing parent", "UPDATE CUSTOMER_ORDER SET DELIVERY_ADDRESS_NO = 12", false,
     "SELECT COUNT(*) FROM CUSTOMER_ORDER WHERE DELIVERY_ADDRESS_NO = 12", 1},
    {"parent delete set null", "DELETE FROM ADDRESS WHERE ADDRESS_NO = 12", false,
     "SELECT COUNT(*) FROM CUSTOMER_ORDER WHERE DELIVERY_ADDRESS_NO IS NULL", 1},
    {"parent delete set null of a table on itself", "DELETE FROM CUSTOMER WHERE CUSTOMER_NO = 2", false,
     "SELECT COUNT(*) FROM CUSTOMER WHERE REFERRED_BY IS NULL", 2},
    {"parent update cascade down three levels", "UPDATE CUSTOMER SET CUSTOMER_NO = 10 WHERE CUSTOMER_NO = 1",
     false, "SELECT COUNT(*) FROM SHIPMENT WHERE CUSTOMER_NO = 10", 1},
    {"parent delete cascade down two levels", "DELETE FROM CUSTOMER_ORDER WHERE ORDER_NO = 1", false,
     "SELECT COUNT(*) FROM ORDER_LINE", 0},
    {"the cascade reached the shipments", "SELECT 1", false, "SELECT COUNT(*) FROM SHIPMENT", 0},
    {"the user trigger puts the status in capitals before the check sees it",
     "INSERT INTO CUSTOMER_ORDER (CUSTOMER_NO, ORDER_NO, ORDERED_AT, STATUS, BILLING_ADDRESS_NO) "
     "VALUES (10, 2, '2024-01-05 09:00:00', 'paid', 11)",
     false, "SELECT COUNT(*) FROM CUSTOMER_ORDER WHERE STATUS = 'PAID'", 1},
};

// Loads the type sets and makes them the program's global settings for one test. Each test method
// runs once for each server.
class ServerScripts : public ::testing::TestWithParam<Engine>
{
protected:
    void SetUp() override
    {
        std::string why;
        // A server that cannot run is a failure, not a skip, so the scripts never go untested
        // unnoticed.
        if (!GetParam().available(why))
            GTEST_FAIL() << GetParam().name << " cannot run here: " << why;
        ASSERT_EQ(gen::LoadTypeSetFile(kDefinitions, settings.sady), gen::TypeSetLoad::Loaded);
        core::InstallGlobal(&settings);
        set = settings.sady.ByOID(GetParam().typeSet);
        // The switches of every script are worked out from this type set, so the test cannot go on
        // without it.
        ASSERT_NE(set, nullptr);
    }
    // The global points at a member of this fixture, which is about to be destroyed.
    void TearDown() override { core::InstallGlobal(nullptr); }

    // Runs one mode from an empty database to an empty database. Scripts from both modes land in
    // the same folder, so their names start with the mode.
    void BuildCheckAndDrop(const fs::path &model, bool declared);

    test::TempDir dir;
    core::tglobal settings;
    const core::TTyp_sady *set = nullptr;
};

void ServerScripts::BuildCheckAndDrop(const fs::path &model, bool declared)
{
    const Engine &engine = GetParam();
    const std::string mode = declared ? "declared" : "by-triggers";
    // Drops first, as on a database built before; on a fresh one they find nothing and pass.
    const fs::path script =
        Generate(model, dir.path() / (mode + "-build.sql"), test::SwitchesFor(*set, declared, true, true));
    const fs::path drops =
        Generate(model, dir.path() / (mode + "-drop.sql"), test::SwitchesFor(*set, declared, false, true));
    // A new database for each mode, so nothing made by the declared run can hide a fault of the
    // trigger run. It is dropped when the function returns, also when an ASSERT leaves early.
    auto database = engine.open();
    ASSERT_NO_THROW(database->RunScript(script)) << test::readWhole(script);
    // Indexes alone dropped and made again on the built database.
    SwitchList indexSwitches = test::SwitchesFor(*set, declared, false, false);
    // The build and drop parts are both off, so only these two switches are turned on. The catalog
    // is read after this script, so the comparison covers the indexes as made the second time.
    indexSwitches.emplace_back("LDROPINDEXGENER", true);
    indexSwitches.emplace_back("LINDEXGENER", true);
    const fs::path indexes = Generate(model, dir.path() / (mode + "-indexes.sql"), indexSwitches);
    ASSERT_NO_THROW(database->RunScript(indexes)) << test::readWhole(indexes);

    // MariaDB declares some rules whatever the switches say (its type set tells which).
    if (declared || engine.typeSet == 90) {
        // PostgreSQL is compared in both modes, MariaDB only with every rule declared; its trigger
        // mode is judged by the rule steps alone.
        core::tprojekt project;
        ASSERT_TRUE(core::LoadFromFile(project, model.string()));
        SwitchOverrides overrides;
        // The expected catalog must be worked out with the same switches the build script had.
        // Otherwise it would list foreign keys that the trigger mode leaves to triggers.
        for (const auto &[name, on] : test::SwitchesFor(*set, declared, true, true))
            overrides[name] = on;
        const Catalog expected = ExpectedCatalog(project, engine.platform, overrides);
        const Catalog actual = database->ReadCatalog();
        // Comparing with an empty list makes gtest print each difference found, followed by the
        // catalog as read.
        EXPECT_EQ(CompareCatalogs(expected, actual, engine.compare), std::vector<std::string>{})
            << CatalogText(actual);
    }

    // The steps mean nothing without these rows, so the first one that fails ends the run, while a
    // failed step lets the others go on.
    for (const char *row : kRows)
        ASSERT_NO_THROW(database->Execute(row)) << row;
    for (const Step &step : kSteps) {
        if (step.refused)
            EXPECT_THROW(database->Execute(step.statement), DatabaseError) << step.what;
        else
            EXPECT_NO_THROW(database->Execute(step.statement)) << step.what;
        // Checked after a refused statement as well: an error alone would not show that the rows
        // stayed as they were.
        EXPECT_EQ(database->QueryCount(step.count), step.expected) << step.what;
    }

    // The tables still hold rows here, among them customers 3 and 10 and order 2, so the drop part
    // is tried on a database in use.
    ASSERT_NO_THROW(database->RunScript(drops)) << test::readWhole(drops);
    EXPECT_TRUE(database->ReadCatalog().Empty()) << CatalogText(database->ReadCatalog());
}

// One converted model serves both modes. Before any script is generated, the order table gets the
// server's own user trigger, which the last rule step needs: it inserts 'paid' and looks for
// 'PAID'.
TEST_P(ServerScripts, ScriptBuildsTheModelRulesHoldAndTheDropPartEmptiesTheDatabase)
{
    const fs::path model = ShowcaseOn(dir, GetParam().typeSet);
    {
        // The model is changed in its file, not just in memory, because the generator is given the
        // path. The block lets this project go before the scripts are made.
        core::tprojekt project;
        ASSERT_TRUE(core::LoadFromFile(project, model.string()));
        for (core::TEntita *entity : project.entities)
            if (entity->EntTableName == "CUSTOMER_ORDER")
                entity->UserTriggers = GetParam().statusTrigger;
        core::SaveToFile(project, model.string());
    }
    // A failed ASSERT inside the helper returns only from the helper, so the trigger mode still
    // runs after a failure in the declared one. The trace tells which of the two a message belongs
    // to.
    for (bool declared : {true, false}) {
        SCOPED_TRACE(declared ? "every rule declared" : "every rule by trigger");
        BuildCheckAndDrop(model, declared);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ServerScripts, ::testing::ValuesIn(Engines()),
                         [](const ::testing::TestParamInfo<Engine> &run) {
                             // The engine names double as test names, so they may hold only
                             // letters, digits and underscores and must differ.
                             return std::string(run.param.name);
                         });

} // namespace
} // namespace veltrix::engines
