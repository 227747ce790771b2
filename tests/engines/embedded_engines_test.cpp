// The showcase model's scripts for SQLite, Firebird (dialect 3) and InterBase (dialect 1), run on
// fresh embedded databases: the catalog they leave, the referential rules declared and by trigger,
// and the drop part.
#include "engines/expected_catalog.h"
#include "engines/firebird_database.h"
#include "engines/sqlite_database.h"

#include "core/model_file.h"
#include "core/tglobal.h"
#include "generation/typeset_loading.h"
#include "support/cli_scripts.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

namespace veltrix::engines {
namespace {

using test::kDefinitions;
const std::string kShowcase = test::exampleModel("showcase");
constexpr std::uint16_t kShowcaseSet = 80;

struct Target
{
    const char *name;
    std::uint16_t typeSet;
    // Firebird checks a foreign key row by row, so a key whose rules a trigger carries out is left
    // undeclared (a cascaded key update could never pass it).
    bool triggeredKeysUndeclared;
    // InterBase 4 declares neither cascade nor set null: a trigger carries out every rule of such a key.
    bool cascadeAndSetNullByTrigger;
    // The user triggers are written in Firebird's language.
    bool keepUserTriggers;
    std::function<std::unique_ptr<ScratchDatabase>(const std::filesystem::path &)> open;
    EnginePlatform platform;
    CompareOptions compare;
};

const Target &TargetNamed(const std::string &name);

// The definitions, and the showcase on each target's type set, converted once per run.
class Models
{
public:
    static Models &Get()
    {
        static Models models;
        return models;
    }

    const std::string &For(const Target &target)
    {
        std::string &file = m_files[target.typeSet];
        if (!file.empty())
            return file;
        if (target.typeSet == kShowcaseSet)
            return file = kShowcase;
        const std::string out = (m_dir.path() / (std::string(target.name) + ".vtx")).string();
        test::convertModel(kShowcase, target.typeSet, out, target.keepUserTriggers);
        return file = out;
    }

    const core::TTyp_sady &TypeSet(std::uint16_t id) { return *settings.sady.TypeSetById(id); }

    core::tglobal settings;

private:
    Models()
    {
        if (gen::LoadTypeSetFile(kDefinitions, settings.sady) != gen::TypeSetLoad::Loaded)
            throw std::runtime_error("cannot load " + kDefinitions);
    }
    test::TempDir m_dir;
    std::map<std::uint16_t, std::string> m_files;
};

// How the referential actions are realised in one run.
enum class Actions
{
    AllDeclared,
    AllByTrigger,
    // Only the cascade of a parent key update by trigger: the relations that have one are then
    // realised by triggers with all their other rules, the rest are declared.
    KeyUpdateCascadeByTrigger
};

// The action switches, except where the type set fixes the choice.
SwitchOverrides ActionSwitches(const core::TTyp_sady &set, Actions actions)
{
    SwitchOverrides switches;
    for (const auto &[name, place] : test::kRuleSwitches) {
        const bool declared =
            actions == Actions::AllDeclared ||
            (actions == Actions::KeyUpdateCascadeByTrigger && name != std::string("LPARUPDCASCDEKL"));
        switches[name] = set.DeclaredChoices[place] ? declared : set.DeclaredDefaults[place] != 0;
    }
    return switches;
}

SwitchOverrides Switches(const core::TTyp_sady &set, Actions actions, bool build)
{
    SwitchOverrides switches = ActionSwitches(set, actions);
    for (const char *name : test::kBuildingSwitches)
        switches[name] = build;
    for (const char *name : test::kDroppingSwitches)
        switches[name] = !build;
    switches["LPKASCONSTRAINT"] = switches["LFKASCONSTRAINT"] = true;
    if (!set.lDomains)
        switches["LDOMAINGENER"] = switches["LDROPDOMAINGENER"] = false;
    return switches;
}

void Generate(const std::string &model, const std::filesystem::path &script, const SwitchOverrides &switches)
{
    const auto result = test::generateScript(model, script.string(), switches);
    ASSERT_EQ(result.status, 0) << result.err;
}

// Whether a trigger carries out one of the relation's rules under these switches.
bool ByTrigger(const core::TRelace &relation, const SwitchOverrides &switches)
{
    const auto trigger = [&](std::uint8_t rule, std::uint8_t code, const char *name) {
        return rule == code && !switches.at(name);
    };
    return trigger(relation.RelRefParentUpdate, core::kRestrict, "LPARUPDRESTDEKL") ||
           trigger(relation.RelRefParentUpdate, core::kCascade, "LPARUPDCASCDEKL") ||
           trigger(relation.RelRefParentUpdate, core::kSetNull, "LPARUPDSETNULLDEKL") ||
           trigger(relation.RelRefParentDelete, core::kRestrict, "LPARDELRESTDEKL") ||
           trigger(relation.RelRefParentDelete, core::kCascade, "LPARDELCASCDEKL") ||
           trigger(relation.RelRefParentDelete, core::kSetNull, "LPARDELSETNULLDEKL") ||
           trigger(relation.RelRefChildInsert, core::kRestrict, "LCHILDINSRESTDEKL") ||
           trigger(relation.RelRefChildUpdate, core::kRestrict, "LCHILDUPDRESTDEKL");
}

bool CascadesOrSetsNull(const core::TRelace &relation)
{
    for (std::uint8_t rule : {relation.RelRefParentUpdate, relation.RelRefParentDelete})
        if (rule == core::kCascade || rule == core::kSetNull)
            return true;
    return false;
}

// Dialect 1 keeps NUMERIC and DECIMAL of more than 9 digits as double precision.
std::string DialectOneType(const core::PhysicalInfo &info)
{
    const bool exact = info.physicalType.starts_with("NUMERIC") || info.physicalType.starts_with("DECIMAL");
    return exact && info.length > 9 ? "DOUBLE PRECISION" : info.physicalType;
}

std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

Catalog Expected(const Target &target, const std::string &model, const SwitchOverrides &switches)
{
    core::InstallGlobal(&Models::Get().settings);
    core::tprojekt project;
    if (!core::LoadFromFile(project, model))
        throw std::runtime_error("cannot load " + model);
    project.SetFileLock(false);
    Catalog catalog = ExpectedCatalog(project, target.platform, switches);
    if (target.triggeredKeysUndeclared) {
        for (const core::TRelace *relation : project.relations) {
            if (relation->RelType >= core::kInformative ||
                !(ByTrigger(*relation, switches) ||
                  (target.cascadeAndSetNullByTrigger && CascadesOrSetsNull(*relation))))
                continue;
            const core::TEntita *child = project.entities.ByOID(relation->OidEntChild);
            std::vector<std::string> columns;
            for (const core::TAtribut *attribute : project.attributes)
                if (attribute->oidFKRel == relation->OID)
                    columns.push_back(Upper(attribute->AtrColName));
            for (Table &table : catalog.tables)
                if (table.name == Upper(child->EntTableName))
                    std::erase_if(table.foreignKeys,
                                  [&](const ForeignKey &key) { return key.columns == columns; });
        }
    }
    core::InstallGlobal(nullptr);
    return catalog;
}

// Rows for every relation of the showcase: customer 1 with an order of one product on one line,
// shipped once; customer 3 referred by customer 2; address 1 bills and address 2 receives.
const char *const kRows[] = {
    "INSERT INTO CURRENCY (CURRENCY_CODE, NAME) VALUES ('EUR', 'Euro')",
    "INSERT INTO CUSTOMER (CUSTOMER_NO, NAME, EMAIL, CREDIT_LIMIT, IS_ACTIVE) VALUES (1, 'Ann', 'ann@x', 10, "
    "1)",
    "INSERT INTO CUSTOMER (CUSTOMER_NO, NAME, EMAIL, CREDIT_LIMIT, IS_ACTIVE) VALUES (2, 'Bob', 'bob@x', 10, "
    "1)",
    "INSERT INTO CUSTOMER (CUSTOMER_NO, NAME, EMAIL, CREDIT_LIMIT, IS_ACTIVE, REFERRED_BY) "
    "VALUES (3, 'Cid', 'cid@x', 10, 1, 2)",
    "INSERT INTO ADDRESS (ADDRESS_NO, STREET, CITY, POSTCODE) VALUES (1, 'Main', 'Town', '100')",
    "INSERT INTO ADDRESS (ADDRESS_NO, STREET, CITY, POSTCODE) VALUES (2, 'Side', 'Town', '200')",
    "INSERT INTO PRODUCT (PRODUCT_NO, CODE, TITLE, PRICE, CURRENCY_CODE) VALUES (1, 'PEN', 'Pen', 2, 'EUR')",
    "INSERT INTO CUSTOMER_ORDER (CUSTOMER_NO, ORDER_NO, ORDERED_AT, STATUS, BILLING_ADDRESS_NO, "
    "DELIVERY_ADDRESS_NO) VALUES (1, 1, '2024-01-02 10:00:00', 'NEW', 1, 2)",
    "INSERT INTO ORDER_LINE (CUSTOMER_NO, ORDER_NO, LINE_NO, PRODUCT_NO, QUANTITY, UNIT_PRICE, DISCOUNT_PCT) "
    "VALUES (1, 1, 1, 1, 2, 2, 0)",
    "INSERT INTO SHIPMENT (CUSTOMER_NO, ORDER_NO, LINE_NO, SHIPMENT_NO, SHIPPED_ON) VALUES (1, 1, 1, 1, "
    "'2024-01-03')",
};

void ExpectRefused(ScratchDatabase &db, const std::string &sql)
{
    EXPECT_THROW(db.Execute(sql), DatabaseError) << sql;
}

// Each rule of the showcase once: the restricted changes fail and change nothing, set null
// clears, cascades reach down the identifying chain.
void CheckRules(ScratchDatabase &db)
{
    for (const char *row : kRows)
        ASSERT_NO_THROW(db.Execute(row)) << row;

    ExpectRefused(db, "DELETE FROM PRODUCT WHERE PRODUCT_NO = 1");
    ExpectRefused(db, "UPDATE PRODUCT SET PRODUCT_NO = 5 WHERE PRODUCT_NO = 1");
    ExpectRefused(db, "DELETE FROM CUSTOMER WHERE CUSTOMER_NO = 1");
    ExpectRefused(db,
                  "INSERT INTO ORDER_LINE (CUSTOMER_NO, ORDER_NO, LINE_NO, PRODUCT_NO, QUANTITY, UNIT_PRICE, "
                  "DISCOUNT_PCT) VALUES (1, 1, 2, 99, 1, 1, 0)");
    ExpectRefused(db, "UPDATE ORDER_LINE SET PRODUCT_NO = 99");
    // A line of no order, whichever way the identifying relation is carried out.
    ExpectRefused(db,
                  "INSERT INTO ORDER_LINE (CUSTOMER_NO, ORDER_NO, LINE_NO, PRODUCT_NO, QUANTITY, UNIT_PRICE, "
                  "DISCOUNT_PCT) VALUES (1, 9, 3, 1, 1, 1, 0)");
    EXPECT_EQ(db.QueryCount("SELECT COUNT(*) FROM PRODUCT WHERE PRODUCT_NO = 1"), 1);
    EXPECT_EQ(db.QueryCount("SELECT COUNT(*) FROM ORDER_LINE WHERE PRODUCT_NO = 1"), 1);

    db.Execute("DELETE FROM CUSTOMER WHERE CUSTOMER_NO = 2");
    EXPECT_EQ(db.QueryCount("SELECT COUNT(*) FROM CUSTOMER WHERE CUSTOMER_NO = 3 AND REFERRED_BY IS NULL"),
              1);
    db.Execute("UPDATE ADDRESS SET ADDRESS_NO = 20 WHERE ADDRESS_NO = 2");
    EXPECT_EQ(db.QueryCount("SELECT COUNT(*) FROM CUSTOMER_ORDER WHERE DELIVERY_ADDRESS_NO IS NULL"), 1);
    db.Execute("UPDATE ADDRESS SET ADDRESS_NO = 10 WHERE ADDRESS_NO = 1");
    EXPECT_EQ(db.QueryCount("SELECT COUNT(*) FROM CUSTOMER_ORDER WHERE BILLING_ADDRESS_NO = 10"), 1);

    db.Execute("UPDATE CUSTOMER SET CUSTOMER_NO = 7 WHERE CUSTOMER_NO = 1");
    EXPECT_EQ(db.QueryCount("SELECT COUNT(*) FROM SHIPMENT WHERE CUSTOMER_NO = 7"), 1);
    EXPECT_EQ(db.QueryCount("SELECT COUNT(*) FROM ORDER_LINE WHERE CUSTOMER_NO = 7"), 1);

    db.Execute("DELETE FROM CUSTOMER_ORDER WHERE CUSTOMER_NO = 7");
    EXPECT_EQ(db.QueryCount("SELECT COUNT(*) FROM ORDER_LINE"), 0);
    EXPECT_EQ(db.QueryCount("SELECT COUNT(*) FROM SHIPMENT"), 0);
}

// Tables and domains, and for Firebird the triggers and exceptions left behind.
long long LeftOver(const Target &target, ScratchDatabase &db)
{
    const Catalog catalog = db.ReadCatalog();
    long long count = static_cast<long long>(catalog.tables.size() + catalog.domains.size());
    if (target.typeSet == 110)
        count += db.QueryCount("SELECT COUNT(*) FROM sqlite_master");
    else
        count += db.QueryCount("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0") +
                 db.QueryCount("SELECT COUNT(*) FROM RDB$EXCEPTIONS");
    return count;
}

class EmbeddedScript : public testing::TestWithParam<std::tuple<const char *, Actions>>
{
};

TEST_P(EmbeddedScript, BuildsTheModelsCatalogKeepsItsRulesAndDropsEverything)
{
    const Target &target = TargetNamed(std::get<0>(GetParam()));
    const Actions actions = std::get<1>(GetParam());
    const std::string &model = Models::Get().For(target);
    const core::TTyp_sady &set = Models::Get().TypeSet(target.typeSet);
    test::TempDir dir;

    const SwitchOverrides build = Switches(set, actions, true);
    const auto script = dir.path() / "build.sql";
    ASSERT_NO_FATAL_FAILURE(Generate(model, script, build));
    const auto db = target.open(dir.path());
    ASSERT_NO_THROW(db->RunScript(script));

    Catalog actual = db->ReadCatalog();
    Catalog expected = Expected(target, model, build);
    Normalize(actual);
    Normalize(expected);
    const auto differences = CompareCatalogs(expected, actual, target.compare);
    EXPECT_TRUE(differences.empty()) << testing::PrintToString(differences) << "\n" << CatalogText(actual);

    CheckRules(*db);

    const auto drop = dir.path() / "drop.sql";
    ASSERT_NO_FATAL_FAILURE(Generate(model, drop, Switches(set, actions, false)));
    ASSERT_NO_THROW(db->RunScript(drop));
    EXPECT_EQ(LeftOver(target, *db), 0) << CatalogText(db->ReadCatalog());
}

const Target &TargetNamed(const std::string &name)
{
    static const Target targets[] = {
        {"SQLite",
         110,
         false,
         false,
         false,
         [](const std::filesystem::path &folder) { return std::make_unique<SqliteDatabase>(folder); },
         {.nameCase = EnginePlatform::NameCase::Keep, .domains = false, .perColumnDescending = true},
         {}},
        {"Firebird",
         80,
         true,
         false,
         true,
         [](const std::filesystem::path &folder) { return std::make_unique<FirebirdDatabase>(folder, 3); },
         {.nameCase = EnginePlatform::NameCase::Upper, .domains = true, .perColumnDescending = false},
         {.restrictMeansNoAction = true}},
        {"InterBase",
         10,
         true,
         true,
         true,
         [](const std::filesystem::path &folder) { return std::make_unique<FirebirdDatabase>(folder, 1); },
         {.nameCase = EnginePlatform::NameCase::Upper,
          .domains = true,
          .perColumnDescending = false,
          .typeName = DialectOneType},
         {.restrictMeansNoAction = true}},
    };
    for (const Target &target : targets)
        if (name == target.name)
            return target;
    throw std::invalid_argument("no target " + name);
}

std::string CaseName(const testing::TestParamInfo<EmbeddedScript::ParamType> &param)
{
    const Actions actions = std::get<1>(param.param);
    return std::string(std::get<0>(param.param)) + (actions == Actions::AllDeclared ? "Declared"
                                                    : actions == Actions::AllByTrigger
                                                        ? "ByTrigger"
                                                        : "KeyUpdateCascadeByTrigger");
}

INSTANTIATE_TEST_SUITE_P(Engines, EmbeddedScript,
                         testing::Combine(testing::Values("SQLite", "Firebird", "InterBase"),
                                          testing::Values(Actions::AllDeclared, Actions::AllByTrigger)),
                         CaseName);
// Declared and triggered relations side by side, where a relation is either declared or not.
INSTANTIATE_TEST_SUITE_P(Mixed, EmbeddedScript,
                         testing::Values(std::tuple("Firebird", Actions::KeyUpdateCascadeByTrigger)),
                         CaseName);

} // namespace
} // namespace veltrix::engines
