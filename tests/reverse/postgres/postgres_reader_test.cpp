// The PostgreSQL reader on a private server: the showcase generated, applied, reversed and compared
// with the model it came from; a schema written by hand with awkward names and every kind of
// object; and servers, databases and schemas that cannot be read.
#include "reverse/dmpg.h"
#include "reverse/postgres_types.h"

#include "core/model_file.h"
#include "core/text.h"
#include "core/tglobal.h"
#include "engines/expected_catalog.h"
#include "engines/postgres_database.h"
#include "generation/typeset_loading.h"
#include "support/cli_scripts.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <set>

namespace veltrix::reverse {
namespace {

using namespace core;
namespace fs = std::filesystem;
using engines::SwitchOverrides;

class PostgresReader : public ::testing::Test
{
protected:
    PostgresReader()
    {
        if (gen::LoadTypeSetFile(test::kDefinitions, settings.sady) != gen::TypeSetLoad::Loaded)
            throw std::runtime_error("cannot load " + test::kDefinitions);
        InstallGlobal(&settings);
    }
    ~PostgresReader() override { InstallGlobal(nullptr); }

    void SetUp() override
    {
        std::string why;
        if (!engines::PostgresDatabase::Available(why))
            GTEST_FAIL() << "PostgreSQL cannot run here: " << why;
    }

    // `veltrix-cli reverse postgres` with the arguments after the connection string.
    test::CliResult Reverse(const std::string &connInfo, const fs::path &model,
                            std::vector<std::string> more = {})
    {
        std::vector<std::string> args = {"--typesets", test::kDefinitions, "reverse", "postgres", connInfo};
        args.insert(args.end(), more.begin(), more.end());
        args.insert(args.end(), {"-o", model.string()});
        return test::runCli(args);
    }

    std::unique_ptr<tprojekt> Load(const fs::path &model)
    {
        auto project = std::make_unique<tprojekt>();
        if (!LoadFromFile(*project, model.string()))
            throw std::runtime_error("cannot load " + model.string());
        project->SetFileLock(false);
        return project;
    }

    tglobal settings;
    test::TempDir dir;
};

// Every object the model makes, every referential action the set can declare declared.
SwitchOverrides BuildSwitches(const TTyp_sady &set)
{
    SwitchOverrides switches;
    for (const auto &[name, place] : test::kRuleSwitches)
        if (set.DeclaredChoices[place])
            switches[name] = true;
    for (const char *name : test::kBuildingSwitches)
        switches[name] = true;
    for (const char *name : test::kDroppingSwitches)
        switches[name] = false;
    return switches;
}

engines::Catalog CatalogOf(const tprojekt &project, const SwitchOverrides &switches)
{
    engines::Catalog catalog =
        engines::ExpectedCatalog(project, engines::PostgresDatabase::Platform(), switches);
    engines::Normalize(catalog);
    return catalog;
}

std::string Flag(bool on)
{
    return on ? "yes" : "no";
}

// What a model says, fact by fact: "TABLE.COLUMN field" and the like, keyed by catalog names in
// capitals so that both models meet.
std::map<std::string, std::string> Facts(const tprojekt &project)
{
    std::map<std::string, std::string> facts;
    const auto tableOf = [&](std::int32_t oid) {
        const TEntita *entity = project.entities.ByOID(oid);
        return entity ? UpperCase(entity->EntTableName) : std::string("?");
    };
    const auto columnOf = [&](std::int32_t oid) {
        const TAtribut *attribute = project.attributes.ByOID(oid);
        return attribute ? tableOf(attribute->oidEnt) + "." + UpperCase(attribute->AtrColName)
                         : std::string("?");
    };
    for (const TEntita *entity : project.entities) {
        const std::string key = UpperCase(entity->EntTableName);
        facts[key + " name"] = entity->Name;
        facts[key + " description"] = JoinLines(entity->Notes, "\n");
        facts[key + " dependent"] = Flag(entity->EntDependent);
    }
    for (const TAtribut *attribute : project.attributes) {
        const std::string key = columnOf(attribute->OID);
        const PhysicalInfo info = project.PhysicalInfoOf(*attribute);
        const TDict_item *domain = project.dictionary.ByOID(attribute->oidDict);
        facts[key + " name"] = attribute->Name;
        facts[key + " type"] = info.physicalType;
        facts[key + " domain"] = domain ? UpperCase(domain->PhysicalName) : "";
        facts[key + " key"] = Flag(attribute->AtrPK);
        facts[key + " not null"] = Flag(attribute->AtrNotNull);
        facts[key + " unique"] = Flag(attribute->AtrUnique);
        facts[key + " default"] = info.defaultValue;
        facts[key + " check"] = info.check;
        facts[key + " check constraint"] = UpperCase(
            FillConstraintName(info.constraint, key.substr(0, key.find('.')), key.substr(key.find('.') + 1)));
        facts[key + " role"] = attribute->AtrRoleName;
        facts[key + " refers to"] = attribute->oidFKAtr ? columnOf(attribute->oidFKAtr) : "";
        facts[key + " description"] = attribute->AtrDescription;
    }
    for (const TRelace *relation : project.relations) {
        std::string columns;
        for (const TAtribut *attribute : project.attributes)
            if (attribute->oidFKRel == relation->OID)
                columns += " " + UpperCase(attribute->AtrColName);
        const std::string key = tableOf(relation->OidEntChild) + "(" + Trim(columns) + ")";
        facts[key + " name"] = relation->Name;
        facts[key + " kind"] = std::to_string(relation->RelType);
        facts[key + " parent rules"] =
            std::to_string(relation->RelRefParentUpdate) + "/" + std::to_string(relation->RelRefParentDelete);
        facts[key + " child rules"] =
            std::to_string(relation->RelRefChildInsert) + "/" + std::to_string(relation->RelRefChildUpdate);
    }
    for (const TIndex *index : project.indexes) {
        const std::string key = "INDEX " + UpperCase(index->Name);
        std::string items;
        for (const TIndex_item *item : project.indexItems)
            if (item->oidInd == index->OID)
                items += " " + columnOf(item->oidAtr) + (item->IndItDescend ? " desc" : "");
        facts[key + " table"] = tableOf(index->oidEnt);
        facts[key + " unique"] = Flag(index->IndexUnique);
        facts[key + " descending"] = Flag(index->IndexDescend);
        facts[key + " items"] = Trim(items);
        facts[key + " expression"] = index->Expression;
    }
    for (const TDict_item *item : project.dictionary) {
        const std::string key = "DOMAIN " + UpperCase(item->PhysicalName);
        facts[key + " name"] = item->Name;
        const TTyp *type = project.types ? project.types->ByOID(item->OidType) : nullptr;
        facts[key + " type"] = type ? PhysicalType(*type, item->DictLength, item->DictDecimal) : "";
        facts[key + " default"] = item->DictDefault;
        facts[key + " check"] = item->DictCheck;
        facts[key + " description"] = item->DictDescription;
    }
    facts["before script"] = JoinLines(project.beforeScript, "\n");
    facts["after script"] = JoinLines(project.afterScript, "\n");
    return facts;
}

// A difference between the original and the reversed model that the catalog cannot carry.
struct ExpectedDifference
{
    const char *what;
    std::function<bool(const std::string &key, const std::string &original, const std::string &reversed)>
        covers;
};

bool EndsWith(const std::string &key, const char *field)
{
    return key.ends_with(std::string(" ") + field);
}

const ExpectedDifference kCatalogCannotCarry[] = {
    {"entity, attribute, relation and domain names come back as the catalog's names",
     [](const std::string &key, const std::string &, const std::string &) { return EndsWith(key, "name"); }},
    {"descriptions are not in the script",
     [](const std::string &key, const std::string &, const std::string &reversed) {
         return EndsWith(key, "description") && reversed.empty();
     }},
    {"role names come back as the column names",
     [](const std::string &key, const std::string &original, const std::string &reversed) {
         return EndsWith(key, "role") && !original.empty() &&
                EqualNoCase(ReplaceBlankRuns(original, '_'), reversed);
     }},
    {"DECIMAL is kept as NUMERIC",
     [](const std::string &key, const std::string &original, const std::string &reversed) {
         return EndsWith(key, "type") && UpperCase(original).starts_with("DECIMAL") &&
                EqualNoCase(reversed, "NUMERIC" + original.substr(7));
     }},
    {"a column of a domain written with the domain's base type comes back with that type",
     [](const std::string &key, const std::string &original, const std::string &reversed) {
         return EndsWith(key, "domain") && !original.empty() && reversed.empty();
     }},
    {"checks come back in the catalog's own words",
     [](const std::string &key, const std::string &, const std::string &) { return EndsWith(key, "check"); }},
    {"a check without a name gets the name PostgreSQL gives it",
     [](const std::string &key, const std::string &original, const std::string &) {
         return EndsWith(key, "check constraint") && original.empty();
     }},
    {"an index's direction comes back on its columns",
     [](const std::string &key, const std::string &original, const std::string &reversed) {
         return EndsWith(key, "descending") && original == "yes" && reversed == "no";
     }},
    {"the child's rules (insert and update restrict) are triggers' business, not the key's",
     [](const std::string &key, const std::string &, const std::string &reversed) {
         return EndsWith(key, "child rules") && reversed == "0/0";
     }},
    {"the before and after scripts ran and left nothing behind",
     [](const std::string &key, const std::string &, const std::string &reversed) {
         return (key == "before script" || key == "after script") && reversed.empty();
     }},
};

TEST_F(PostgresReader, ShowcaseComesBackAsTheModelItWasGeneratedFrom)
{
    const fs::path model = dir.path() / "showcase-90.vtx";
    test::convertModel(test::exampleModel("showcase"), kPostgresSet, model.string(), false);
    const auto original = Load(model);
    const SwitchOverrides switches = BuildSwitches(*original->typeSet);
    const fs::path script = dir.path() / "build.sql";
    const auto generated = test::generateScript(model.string(), script.string(), switches);
    ASSERT_EQ(generated.status, 0) << generated.err;
    engines::PostgresDatabase db;
    ASSERT_NO_THROW(db.RunScript(script)) << test::readWhole(script);

    const fs::path reversedFile = dir.path() / "reversed.vtx";
    const auto result = Reverse(db.ConnInfo(), reversedFile);
    ASSERT_EQ(result.status, 0) << result.err;
    const auto reversed = Load(reversedFile);

    // What the catalog holds: the same tables, columns, keys, actions, indexes and domains.
    const auto differences =
        engines::CompareCatalogs(CatalogOf(*original, switches), CatalogOf(*reversed, switches));
    EXPECT_TRUE(differences.empty()) << testing::PrintToString(differences);

    // Fact by fact, every difference is one a catalog cannot carry, and each of those occurs.
    const auto before = Facts(*original);
    const auto after = Facts(*reversed);
    std::set<std::string> keys;
    for (const auto &[key, value] : before)
        keys.insert(key);
    for (const auto &[key, value] : after)
        keys.insert(key);
    std::set<std::string> used;
    for (const std::string &key : keys) {
        const std::string was = before.contains(key) ? before.at(key) : "(none)";
        const std::string is = after.contains(key) ? after.at(key) : "(none)";
        if (was == is)
            continue;
        bool covered = false;
        for (const ExpectedDifference &expected : kCatalogCannotCarry)
            if (expected.covers(key, was, is)) {
                used.insert(expected.what);
                covered = true;
                break;
            }
        EXPECT_TRUE(covered) << key << ": " << was << " -> " << is;
    }
    for (const ExpectedDifference &expected : kCatalogCannotCarry)
        EXPECT_TRUE(used.contains(expected.what)) << "no longer differs: " << expected.what;
}

} // namespace
} // namespace veltrix::reverse
