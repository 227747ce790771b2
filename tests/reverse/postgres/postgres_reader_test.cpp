// The PostgreSQL reader on a private server: the showcase generated, applied, reversed and compared
// with the model it came from; a schema written by hand with awkward names and every kind of
// object; and servers, databases and schemas that cannot be read.
#include "reverse/dmpg.h"
#include "reverse/postgres_types.h"
#include "reverse/rev_error.h"

#include "core/ansi_utf8.h"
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

// Each test has its own settings, with the test type sets loaded, installed as the global ones.
// InstallGlobal gets the address of a fixture member, so the destructor must put null back;
// otherwise the global would point at a destroyed object after the test.
class PostgresReader : public ::testing::Test
{
protected:
    PostgresReader()
    {
        // A fatal gtest assertion cannot stand in a constructor, so a failed load throws, and
        // gtest reports the exception as the test's failure.
        if (gen::LoadTypeSetFile(test::kDefinitions, settings.sady) != gen::TypeSetLoad::Loaded)
            throw std::runtime_error("cannot load " + test::kDefinitions);
        InstallGlobal(&settings);
    }
    ~PostgresReader() override { InstallGlobal(nullptr); }

    void SetUp() override
    {
        // A server that cannot run fails the test instead of skipping it. Because the failure is
        // fatal and happens in SetUp, gtest does not go on to the test body.
        std::string why;
        if (!engines::PostgresDatabase::Available(why))
            GTEST_FAIL() << "PostgreSQL cannot run here: " << why;
    }

    // `veltrix-cli reverse postgres` with the arguments after the connection string.
    test::CliResult Reverse(const std::string &connInfo, const fs::path &model,
                            std::vector<std::string> more = {})
    {
        // The extra options stand between the connection string and -o. A failure of the command
        // shows in the result's status and err, so a caller has to check the status before it
        // loads the model.
        std::vector<std::string> args = {"--typesets", test::kDefinitions, "reverse", "postgres", connInfo};
        args.insert(args.end(), more.begin(), more.end());
        args.insert(args.end(), {"-o", model.string()});
        return test::runCli(args);
    }

    // The caller owns the project. A file that cannot be loaded throws, so no test goes on to
    // compare a model that was only partly read.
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
    // A rule the set does not declare gets no entry at all, not a false one, while the dropping
    // switches are written out as false. The dropping loop runs last, so its value would win for a
    // name that stood in several lists.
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

// Works the catalog out from the model, with no connection to a server. The result depends on the
// switches, so two models can be compared only when both get the same ones. Normalize has to run
// on both sides too, as CompareCatalogs gets its input from here in the showcase test.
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
    // A link to an object that does not exist gives "?" instead of a crash, so a lost link shows
    // up as a fact that differs.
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
        // Facts are assigned by key, so two tables whose names differ only in case would share
        // their keys and the later one would win. Test schemas have to keep such names apart.
        const std::string key = UpperCase(entity->EntTableName);
        facts[key + " name"] = entity->Name;
        facts[key + " description"] = JoinLines(entity->Notes, "\n");
        facts[key + " dependent"] = Flag(entity->EntDependent);
    }
    for (const TAtribut *attribute : project.attributes) {
        const std::string key = columnOf(attribute->OID);
        // Type, default, definition and check come from PhysicalInfoOf, while the names and flags
        // below are the attribute's own fields.
        const PhysicalInfo info = project.PhysicalInfoOf(*attribute);
        const TDict_item *domain = project.dictionary.ByOID(attribute->oidDict);
        facts[key + " name"] = attribute->Name;
        facts[key + " type"] = info.physicalType;
        // A column without a domain gets an empty value, not a missing fact. That lets a domain
        // that was lost be told from a column that was lost.
        facts[key + " domain"] = domain ? UpperCase(domain->PhysicalName) : "";
        facts[key + " key"] = Flag(attribute->AtrPK);
        facts[key + " not null"] = Flag(attribute->AtrNotNull);
        facts[key + " unique"] = Flag(attribute->AtrUnique);
        facts[key + " default"] = info.defaultValue;
        facts[key + " definition"] = info.def;
        facts[key + " check"] = info.check;
        // The key is split at its first point: "ORDER.LINE NO" gives the table ORDER and the
        // column LINE NO. A point in a column's name does no harm, but one in a table's name would
        // split the key too early.
        facts[key + " check constraint"] = UpperCase(
            FillConstraintName(info.constraint, key.substr(0, key.find('.')), key.substr(key.find('.') + 1)));
        facts[key + " role"] = attribute->AtrRoleName;
        facts[key + " refers to"] = attribute->oidFKAtr ? columnOf(attribute->oidFKAtr) : "";
        facts[key + " description"] = attribute->AtrDescription;
    }
    for (const TRelace *relation : project.relations) {
        // A relation is keyed by its child table and foreign key columns, as in
        // "LINE_REF(REF_SELECT REF_LINE)", because its name is itself a fact that may differ. The
        // columns follow the order of the project's attributes, not the order in which the key was
        // declared.
        std::string columns;
        for (const TAtribut *attribute : project.attributes)
            if (attribute->oidFKRel == relation->OID)
                columns += " " + UpperCase(attribute->AtrColName);
        const std::string key = tableOf(relation->OidEntChild) + "(" + Trim(columns) + ")";
        facts[key + " name"] = relation->Name;
        facts[key + " kind"] = std::to_string(relation->RelType);
        // Both pairs put the rule for update or insert first: the parent's read update/delete, the
        // child's insert/update.
        facts[key + " parent rules"] =
            std::to_string(relation->RelRefParentUpdate) + "/" + std::to_string(relation->RelRefParentDelete);
        facts[key + " child rules"] =
            std::to_string(relation->RelRefChildInsert) + "/" + std::to_string(relation->RelRefChildUpdate);
    }
    for (const TIndex *index : project.indexes) {
        const std::string key = "INDEX " + UpperCase(index->Name);
        // Columns are joined in the order of the project's index items, for example "ORDER.LINE NO
        // desc ORDER.SELECT". An index on an expression alone has no items and gives an empty
        // text.
        std::string items;
        for (const TIndex_item *item : project.indexItems)
            if (item->oidInd == index->OID)
                items += " " + columnOf(item->oidAtr) + (item->IndItDescend ? " desc" : "");
        facts[key + " table"] = tableOf(index->oidEnt);
        facts[key + " unique"] = Flag(index->IndexUnique);
        facts[key + " descending"] = Flag(index->IndexDescend);
        facts[key + " items"] = Trim(items);
        facts[key + " expression"] = index->Expression;
        facts[key + " filter"] = index->Filter;
    }
    for (const TDict_item *item : project.dictionary) {
        const std::string key = "DOMAIN " + UpperCase(item->PhysicalName);
        facts[key + " name"] = item->Name;
        // A project without a type set, or a domain whose type the set does not hold, gives an
        // empty type.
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
    // This text also identifies the entry in the set of used ones, so no two entries may share it;
    // one would otherwise count as used because of the other.
    const char *what;
    // Gets "(none)" for the value of a fact that one of the models lacks. A narrow test matters
    // here: whatever it accepts, the showcase test no longer reports.
    std::function<bool(const std::string &key, const std::string &original, const std::string &reversed)>
        covers;
};

bool EndsWith(const std::string &key, const char *field)
{
    // The blank before the field makes it match as whole words: "check" fits "ORDER.NOTE check"
    // but not "ORDER.NOTE check constraint".
    return key.ends_with(std::string(" ") + field);
}

// The entries test different endings or whole keys, so at most one fits a given fact and their
// order has no effect. A new entry for a field already listed would change that, since the first
// match is taken.
const ExpectedDifference kCatalogCannotCarry[] = {
    {"entity, attribute, relation and domain names come back as the catalog's names",
     [](const std::string &key, const std::string &, const std::string &) { return EndsWith(key, "name"); }},
    {"descriptions are not in the script",
     [](const std::string &key, const std::string &, const std::string &reversed) {
         // Only a lost description is accepted; one that comes back with other words is still an
         // error.
         return EndsWith(key, "description") && reversed.empty();
     }},
    {"role names come back as the column names",
     [](const std::string &key, const std::string &original, const std::string &reversed) {
         // Each run of blanks in the role counts as one underscore and case is ignored, so "Line
         // No" may come back as "LINE_NO" but not under an unrelated name.
         return EndsWith(key, "role") && !original.empty() &&
                EqualNoCase(ReplaceBlankRuns(original, '_'), reversed);
     }},
    {"DECIMAL is kept as NUMERIC",
     [](const std::string &key, const std::string &original, const std::string &reversed) {
         // The word DECIMAL has seven letters, so substr(7) keeps what follows it: "DECIMAL(9,2)"
         // must come back as "NUMERIC(9,2)". A changed length or scale is therefore still
         // reported.
         return EndsWith(key, "type") && UpperCase(original).starts_with("DECIMAL") &&
                EqualNoCase(reversed, "NUMERIC" + original.substr(7));
     }},
    {"a column of a domain written with the domain's base type comes back with that type",
     [](const std::string &key, const std::string &original, const std::string &reversed) {
         // A domain may get lost, but it may not turn into another domain.
         return EndsWith(key, "domain") && !original.empty() && reversed.empty();
     }},
    {"checks come back in the catalog's own words",
     [](const std::string &key, const std::string &, const std::string &) { return EndsWith(key, "check"); }},
    {"a check without a name gets the name PostgreSQL gives it",
     [](const std::string &key, const std::string &original, const std::string &) {
         // A check that had a name must come back with that name.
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
    // The conversion comes first because everything after it works on the converted file. The
    // original is loaded from that file, so its types are already those of the PostgreSQL set, and
    // the switches are chosen from the same set.
    test::convertModel(test::exampleModel("showcase"), kPostgresSet, model.string(), false);
    const auto original = Load(model);
    const SwitchOverrides switches = BuildSwitches(*original->typeSet);
    const fs::path script = dir.path() / "build.sql";
    const auto generated = test::generateScript(model.string(), script.string(), switches);
    ASSERT_EQ(generated.status, 0) << generated.err;
    engines::PostgresDatabase db;
    // RunScript throws when the script fails. The whole script is then printed, since the
    // temporary file may be gone by the time anyone looks for it.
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
    // The keys of both models are joined, so a fact that only one of them has is compared as well.
    std::set<std::string> keys;
    for (const auto &[key, value] : before)
        keys.insert(key);
    for (const auto &[key, value] : after)
        keys.insert(key);
    std::set<std::string> used;
    for (const std::string &key : keys) {
        // "(none)" keeps a missing fact apart from an empty one: a column that lost its default
        // gives "", a column that vanished gives "(none)".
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
    // An entry that covered nothing fails the test, so an exception cannot outlive its cause. If
    // the showcase lost its last DECIMAL column, for instance, the entry for DECIMAL would have to
    // go as well.
    for (const ExpectedDifference &expected : kCatalogCannotCarry)
        EXPECT_TRUE(used.contains(expected.what)) << "no longer differs: " << expected.what;
}

// The hand-written schema in a fresh database of the shared cluster.
class OddSchema : public PostgresReader
{
protected:
    void SetUp() override
    {
        PostgresReader::SetUp();
        db = std::make_unique<engines::PostgresDatabase>();
        db->RunScript(fs::path(VELTRIX_TEST_DATA) / "reverse" / "postgres_odd_schema.sql");
    }

    // The model reversed with the given options, and the command's log.
    std::unique_ptr<tprojekt> Reversed(std::vector<std::string> options = {})
    {
        // The counter gives each call its own file, odd1.vtx, then odd2.vtx, so several reversals
        // in one test do not overwrite each other.
        const fs::path model = dir.path() / ("odd" + std::to_string(++runs) + ".vtx");
        const auto result = Reverse(db->ConnInfo(), model, std::move(options));
        // Each call replaces the log of the one before, so a test must check it before it reverses
        // again.
        log = result.out;
        if (result.status != 0)
            throw std::runtime_error("reverse: " + result.err);
        return Load(model);
    }

    // The name must match exactly, case included, after its conversion from UTF-8 to the code page
    // the model uses. The reference points into the project and is valid only as long as the
    // project lives. A missing table throws.
    static const TEntita &Entity(const tprojekt &project, const std::string &utf8Table)
    {
        for (const TEntita *entity : project.entities)
            if (entity->EntTableName == Utf8ToAnsi(utf8Table))
                return *entity;
        throw std::runtime_error("no entity " + utf8Table);
    }

    std::unique_ptr<engines::PostgresDatabase> db;
    std::string log;
    int runs = 0;
};

// A fact's key: "TABLE field" or "TABLE.COLUMN field", names given in UTF-8.
std::string Key(const std::string &table, const std::string &column, const std::string &field)
{
    // Conversion comes before the capitals because Facts capitalises names already in the code
    // page; the other order could give different bytes for accented letters. With a column the key
    // reads "ORDER.SELECT key", without one "ORDER name".
    return UpperCase(Utf8ToAnsi(table)) + (column.empty() ? "" : "." + UpperCase(Utf8ToAnsi(column))) + " " +
           field;
}

TEST_F(OddSchema, EveryNameAndObjectLandsWhereTheModelKeepsIt)
{
    const auto project = Reversed();
    const auto facts = Facts(*project);
    const std::string cafe = "Café Žluťoučký";
    const std::string longTable = "tabulka_s_velmi_dlouhym_jmenem_ktere_ma_presne_sed"; // 63 cut to 50
    const std::string longColumn = "sloupec_s_velmi_dlouhym_jmenem_ktere_ma_presne_sed";
    struct Case
    {
        std::string key, expected;
    };
    // Some rows expect a substitute. The column big is a numeric without precision and becomes
    // numeric(1000,500); tags is text[] and becomes text. A serial column has an empty default,
    // and a generated column keeps its expression as the definition, not as a default.
    const Case cases[] = {
        {Key("order", "", "name"), "order"},
        {Key("order", "", "description"), "Orders, with a reserved name"},
        {Key("order", "note", "description"), "Free text"},
        {Key("order", "select", "key"), "yes"},
        {Key("order", "Line No", "key"), "yes"},
        {Key(cafe, "", "name"), Utf8ToAnsi(cafe)},
        {Key(cafe, "id", "type"), "serial"},
        {Key(cafe, "id", "default"), ""},
        {Key(cafe, "quo\"te", "unique"), "yes"},
        {Key(cafe, "amount", "type"), "numeric(9,3)"},
        {Key(cafe, "amount", "default"), "1.5"},
        {Key(cafe, "big", "type"), "numeric(1000,500)"},
        {Key(cafe, "ident", "type"), "bigint"},
        {Key(cafe, "ident", "definition"), "GENERATED ALWAYS AS IDENTITY"},
        {Key(cafe, "twice", "definition"), "GENERATED ALWAYS AS (id * 2) STORED"},
        {Key(cafe, "twice", "default"), ""},
        {Key(cafe, "status", "default"), "'NEW'"},
        {Key(longTable, "", "name"), longTable},
        {Key(longTable, longColumn, "key"), "yes"},
        {Key("line_ref", "ref_select", "refers to"), "ORDER.SELECT"},
        {Key("line_ref", "ref_line", "refers to"), "ORDER.LINE NO"},
        {Key("line_ref", "ref_line", "name"), "Line No"},
        {Key("line_ref", "ref_line", "role"), "ref_line"},
        {Key("line_ref", "ref_select", "role"), "ref_select"},
        {Key("line_ref", "ref_select", "key"), "no"},
        {Key("line_ref", "tags", "type"), "text"},
        {Key("line_ref", "kind", "type"), "char(2)"},
        {Key("line_ref", "kind", "unique"), "no"},
        {"LINE_REF(REF_SELECT REF_LINE) name", "fk_line"},
        {"LINE_REF(REF_SELECT REF_LINE) kind", std::to_string(kNonIdentifying)},
        {"LINE_REF(REF_SELECT REF_LINE) parent rules",
         std::to_string(kSetNull) + "/" + std::to_string(kCascade)},
        {"INDEX IX_LOWER_NOTE expression", "lower(note)"},
        {"INDEX IX_LOWER_NOTE items", ""},
        {"INDEX IX DESC items", "ORDER.LINE NO desc ORDER.SELECT"},
        {"INDEX IX_PARTIAL items", "LINE_REF.KIND"},
        {"INDEX IX_PARTIAL filter", "kind IS NOT NULL"},
    };
    for (const Case &c : cases) {
        // The key is asserted first because at() would throw on a missing one and end the test
        // without naming the case.
        ASSERT_TRUE(facts.contains(c.key)) << c.key;
        EXPECT_EQ(facts.at(c.key), c.expected) << c.key;
    }
    // The hash index must not become an index of the model; it is expected below as a statement
    // kept with line_ref. The table elsewhere belongs to the schema other, which is not read
    // unless asked for.
    EXPECT_FALSE(facts.contains("INDEX IX_HASH items"));
    EXPECT_FALSE(facts.contains("ELSEWHERE name"));
    // The schema has a second foreign key, from by_quote to the unique column quo"te, but that one
    // is kept as a statement and makes no relation.
    EXPECT_EQ(project->relations.Count(), 1);
    EXPECT_NE(log.find("Table name cut to 50 characters: "
                       "tabulka_s_velmi_dlouhym_jmenem_ktere_ma_presne_sedesat_tri_znak"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Unknown data type text[] of line_ref.tags"), std::string::npos) << log;

    // What the model has no object for, as statements by their tables, or before and after the tables.
    const std::string lineRef = JoinLines(Entity(*project, "line_ref").UserTriggers, "\n");
    for (const char *statement :
         {"ALTER TABLE line_ref ADD CONSTRAINT ck_pair CHECK (ref_select > ref_line);",
          "ALTER TABLE line_ref ADD CONSTRAINT line_ref_ref_select_kind_key UNIQUE (ref_select, kind);",
          "USING hash (kind);"})
        EXPECT_NE(lineRef.find(statement), std::string::npos) << statement << " in\n" << lineRef;
    // Inside a quoted SQL name a quote is doubled, so the column quo"te has to appear as "quo""te"
    // in the statement.
    EXPECT_NE(JoinLines(Entity(*project, "by_quote").UserTriggers, "\n")
                  .find(Utf8ToAnsi("FOREIGN KEY (q) REFERENCES \"Café Žluťoučký\"(\"quo\"\"te\");")),
              std::string::npos);
    EXPECT_NE(JoinLines(Entity(*project, "order").UserTriggers, "\n")
                  .find("CREATE TRIGGER order_touch BEFORE INSERT"),
              std::string::npos);
    // The sequence and the function belong before the tables. The view goes into the after script,
    // since a view can be created only once the tables it selects from exist.
    const std::string before = JoinLines(project->beforeScript, "\n");
    EXPECT_NE(before.find("CREATE SEQUENCE free_numbers AS bigint INCREMENT BY 1"), std::string::npos)
        << before;
    EXPECT_NE(before.find("FUNCTION public.touch()"), std::string::npos) << before;
    EXPECT_NE(JoinLines(project->afterScript, "\n").find("CREATE VIEW \"order view\" AS"), std::string::npos);
}

TEST_F(OddSchema, ReversedModelBuildsTheSameSchemaAgain)
{
    const auto project = Reversed();
    const fs::path model = dir.path() / "odd.vtx";
    // The script generator takes a model file, so the reversed project is written out first. This
    // also puts saving and loading into the round trip.
    SaveToFile(*project, model.string());
    const fs::path script = dir.path() / "again.sql";
    const auto generated =
        test::generateScript(model.string(), script.string(), BuildSwitches(*project->typeSet));
    ASSERT_EQ(generated.status, 0) << generated.err;
    // A second, empty database takes the script, so that the catalogs of two real databases can be
    // compared.
    engines::PostgresDatabase again;
    ASSERT_NO_THROW(again.RunScript(script)) << test::readWhole(script);
    // What the model cannot say: names longer than it keeps, a numeric without precision, a type
    // of no type set, and the column order of a key that names the parent's columns in another order.
    const std::set<std::string> notCarried = {
        Utf8ToAnsi("table Café Žluťoučký: column big: type numeric expected, numeric(1000,500) found"),
        "table line_ref: column tags: type text[] expected, text found",
        "table line_ref: foreign key (ref_line, ref_select) REFERENCES order (Line No, select) missing",
        "table line_ref: foreign key (ref_select, ref_line) REFERENCES order (select, Line No) not expected"};
    // The two sets must be equal: a difference that disappears fails the test like a new one. One
    // foreign key accounts for two lines, since with its columns in another order it is both
    // missing and not expected.
    std::set<std::string> found;
    // The hand-written schema is the expected side, the rebuilt one the found side. Lines with
    // "_sed" are left out because both the full long names and their cut forms contain it, so they
    // would differ throughout.
    for (const std::string &difference : engines::CompareCatalogs(db->ReadCatalog(), again.ReadCatalog()))
        if (difference.find("_sed") == std::string::npos)
            found.insert(Utf8ToAnsi(difference));
    EXPECT_EQ(found, notCarried);
    // The trigger and the view travel through the model as script text, not as objects, so
    // counting them in the new database shows that this text was carried over and run.
    EXPECT_EQ(again.QueryCount("SELECT COUNT(*) FROM pg_trigger WHERE tgname = 'order_touch'"), 1);
    EXPECT_EQ(again.QueryCount("SELECT COUNT(*) FROM pg_views WHERE viewname = 'order view'"), 1);
}

TEST_F(OddSchema, OptionsChooseTablesObjectsAndPlacement)
{
    // The relation between the two tables survives because both its ends are chosen.
    const auto chosen = Reversed({"--tables", "order,line_ref"});
    EXPECT_EQ(chosen->entities.Count(), 2);
    EXPECT_EQ(chosen->relations.Count(), 1);

    const auto bare = Reversed({"--no-indexes", "--no-triggers", "--no-procedures", "--no-views"});
    EXPECT_EQ(bare->indexes.Count(), 0);
    EXPECT_TRUE(Entity(*bare, "order").UserTriggers.empty());
    // The test looks for the function's name and does not ask for an empty script, because the
    // option for procedures says nothing of the sequence that is also kept there.
    EXPECT_EQ(JoinLines(bare->beforeScript, "\n").find("touch"), std::string::npos);
    EXPECT_TRUE(bare->afterScript.empty());

    const auto after = Reversed({"--placement", "afterscript"});
    for (const TEntita *entity : after->entities)
        EXPECT_TRUE(entity->UserTriggers.empty()) << entity->Name;
    const std::string script = JoinLines(after->afterScript, "\n");
    const auto function = script.find("FUNCTION public.touch()");
    const auto trigger = script.find("CREATE TRIGGER order_touch");
    EXPECT_NE(function, std::string::npos) << script;
    EXPECT_NE(trigger, std::string::npos) << script;
    // PostgreSQL creates a trigger only if its function already exists, so within one script the
    // function has to come first.
    EXPECT_LT(function, trigger);
    EXPECT_NE(script.find("ADD CONSTRAINT ck_pair"), std::string::npos);

    const auto other = Reversed({"--schema", "other"});
    // The count is asserted, not just expected, because Items(0) below needs an entity to be
    // there.
    ASSERT_EQ(other->entities.Count(), 1);
    EXPECT_EQ(other->entities.Items(0)->EntTableName, "elsewhere");
}

TEST_F(PostgresReader, FailuresNameTheServerAndNeverThePassword)
{
    engines::PostgresDatabase db;
    const std::string conn = db.ConnInfo();
    const fs::path passwordFile = dir.path() / "password";
    // The temporary stream is closed at the end of the statement, so the password is on disk
    // before the command reads it. Both passwords in this test contain "Sekret", which lets one
    // search cover them.
    std::ofstream(passwordFile) << "Sekret-from-file\n";
    struct Case
    {
        std::string connInfo;
        std::vector<std::string> options;
        std::string message;
    };
    // Cuts "port=N" out of the connection string, up to the next blank. Were the port the last
    // item, find would return npos and substr would simply take the rest.
    const std::string port =
        conn.substr(conn.find("port="), conn.find(' ', conn.find("port=")) - conn.find("port="));
    // The cases fail at different stages: no server on port 1, a server without the database or
    // the role, a connection that works but lacks the schema or table, and a string that cannot be
    // parsed. In the last one "port" has no value, and the message must not quote the string,
    // because it holds a password.
    const Case cases[] = {
        {"host=127.0.0.1 port=1 dbname=shop password=Sekret-in-string",
         {},
         "PostgreSQL server 127.0.0.1:1, database shop: "},
        {"host=127.0.0.1 port=1 dbname=shop",
         {"--password-file", passwordFile.string()},
         "PostgreSQL server 127.0.0.1:1"},
        {"host=127.0.0.1 " + port + " user=veltrix dbname=nosuch", {}, "database \"nosuch\" does not exist"},
        {"host=127.0.0.1 " + port + " dbname=postgres",
         {"--user", "nobody"},
         "role \"nobody\" does not exist"},
        {conn, {"--schema", "nosuch"}, "there is no schema nosuch"},
        {conn, {"--tables", "nosuch"}, "no table nosuch in schema public"},
        {"host=127.0.0.1 password=Sekret-in-string port", {}, "(a connection string that is not valid)"},
    };
    for (const Case &c : cases) {
        const auto result = Reverse(c.connInfo, dir.path() / "never.vtx", c.options);
        const std::string trace = c.connInfo + " " + JoinLines(c.options, " ");
        // A reversal that fails ends with status 1; arguments the command does not accept end with
        // 2, as the cases after this loop check.
        EXPECT_EQ(result.status, 1) << trace;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << trace << ": " << result.err;
        for (const std::string &output : {result.out, result.err})
            EXPECT_EQ(output.find("Sekret"), std::string::npos) << trace << ": " << output;
        // All cases share this file name, which works only because none of them may create the
        // file.
        EXPECT_FALSE(fs::exists(dir.path() / "never.vtx")) << trace;
    }
    // Wrong usage here means a second connection string, an option the postgres reader does not
    // take, and a schema given to the firebird reader.
    for (const std::vector<std::string> &usage :
         {std::vector<std::string>{"reverse", "postgres", "a", "b", "-o", "x.vtx"},
          {"reverse", "postgres", "a", "--ib4", "-o", "x.vtx"},
          {"reverse", "firebird", "a.fdb", "--schema", "s", "-o", "x.vtx"}})
        EXPECT_EQ(test::runCli(usage).status, 2) << JoinLines(usage, " ");

    // The reader is called directly here so that the client library's name can be passed in. The
    // connection string is a working one, which leaves the library as the cause of failure.
    // Without an exception the message stays empty and the check below fails.
    TRevPg engine;
    std::string message;
    try {
        ReversePostgres(
            engine, conn, "", "", "public", [] {}, "libpq-that-is-not-there.so.5");
    } catch (const ERevError &error) {
        message = error.what();
    }
    EXPECT_NE(message.find("libpq-that-is-not-there.so.5"), std::string::npos) << message;
}

// The test cluster trusts every local connection; one user here must give its password.
TEST_F(PostgresReader, WrongPasswordIsRefusedNamingTheServerAndRightOneIsTaken)
{
    engines::PostgresDatabase db;
    // Roles belong to the whole cluster, not to one database, so the user may be left from an
    // earlier run. CREATE ROLE has no IF NOT EXISTS of its own, hence the block.
    db.Execute("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'pw_user') THEN "
               "CREATE ROLE pw_user LOGIN PASSWORD 'Right-Sekret'; END IF; END $$");
    // Replaces the server's access file. PostgreSQL takes the first line that fits a connection,
    // so the one for pw_user must stand before the trust lines, and ORDER BY n keeps it there.
    // COPY accepts only a literal file name, so the statement is built with format, where %L
    // quotes the path.
    db.Execute("DO $$ BEGIN EXECUTE format('COPY (SELECT line FROM (VALUES "
               "(1, ''host all pw_user 127.0.0.1/32 scram-sha-256''), (2, ''local all all trust''), "
               "(3, ''host all all 127.0.0.1/32 trust''), (4, ''host all all ::1/128 trust'')) AS l(n, line) "
               "ORDER BY n) TO %L', current_setting('hba_file')); END $$");
    // The server reads the access file again only on a reload; under the old rules any password
    // would be accepted.
    db.Execute("SELECT pg_reload_conf()");
    db.Execute("CREATE TABLE t (id integer PRIMARY KEY)");
    const std::string conn = db.ConnInfo();
    // The user is cut out of the connection string so that --user alone decides who logs in. The
    // second part keeps its leading blank, so the two can be joined as they are.
    const std::string server = conn.substr(0, conn.find(" user="));
    const std::string database = conn.substr(conn.find(" dbname="));
    const fs::path wrong = dir.path() / "wrong";
    const fs::path right = dir.path() / "right";
    std::ofstream(wrong) << "Wrong-Sekret\n";
    std::ofstream(right) << "Right-Sekret\n";
    const fs::path model = dir.path() / "model.vtx";

    const auto refused =
        Reverse(server + database, model, {"--user", "pw_user", "--password-file", wrong.string()});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("PostgreSQL server 127.0.0.1:"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("password authentication failed for user \"pw_user\""), std::string::npos)
        << refused.err;
    EXPECT_EQ((refused.out + refused.err).find("Sekret"), std::string::npos);
    // Must be checked before the next reversal, which writes to the same path.
    EXPECT_FALSE(fs::exists(model));

    const auto taken =
        Reverse(server + database, model, {"--user", "pw_user", "--password-file", right.string()});
    EXPECT_EQ(taken.status, 0) << taken.err;
    EXPECT_EQ((taken.out + taken.err).find("Sekret"), std::string::npos);
    EXPECT_EQ(Load(model)->entities.Count(), 1);
}

TEST(PostgresTypes, CatalogTypesMapOntoTheSetsTypes)
{
    struct Case
    {
        const char *name;
        // PostgreSQL's type modifier: -1 means none was given. Lengths are stored with 4 added, so
        // char(3) has 7. A numeric holds its precision in the upper 16 bits and its scale below:
        // for numeric(12,2) that is 12 * 65536 + 2 + 4 = 786438.
        std::int32_t typeMod;
        // Matters for the three integer types alone: int4 turns from type 2 into type 4, while
        // float8 stays 7 with or without it.
        bool serial;
        TPgType expected;
    };
    // Without a modifier, bpchar gets length 1, varchar becomes the same type as text, and numeric
    // gets 1000 and 500. The 3 of timestamp is dropped and leaves length 0. A leading underscore
    // marks an array, so _int4 is one of integers.
    const Case cases[] = {
        {"int2", -1, false, {1, 0, 0, true}},
        {"int4", -1, false, {2, 0, 0, true}},
        {"int8", -1, false, {3, 0, 0, true}},
        {"int4", -1, true, {4, 0, 0, true}},
        {"int8", -1, true, {18, 0, 0, true}},
        {"int2", -1, true, {25, 0, 0, true}},
        {"numeric", (12 << 16) + 2 + 4, false, {5, 12, 2, true}},
        {"numeric", -1, false, {5, 1000, 500, true}},
        {"float4", -1, false, {6, 0, 0, true}},
        {"float8", -1, false, {7, 0, 0, true}},
        {"bpchar", 3 + 4, false, {8, 3, 0, true}},
        {"bpchar", -1, false, {8, 1, 0, true}},
        {"varchar", 40 + 4, false, {9, 40, 0, true}},
        {"varchar", -1, false, {10, 0, 0, true}},
        {"text", -1, false, {10, 0, 0, true}},
        {"bool", -1, false, {11, 0, 0, true}},
        {"date", -1, false, {12, 0, 0, true}},
        {"time", -1, false, {13, 0, 0, true}},
        {"timestamp", 3, false, {14, 0, 0, true}},
        {"bytea", -1, false, {15, 0, 0, true}},
        {"money", -1, false, {17, 0, 0, true}},
        {"timestamptz", -1, false, {19, 0, 0, true}},
        {"timetz", -1, false, {20, 0, 0, true}},
        {"interval", -1, false, {21, 0, 0, true}},
        {"uuid", -1, false, {22, 0, 0, true}},
        {"jsonb", -1, false, {23, 0, 0, true}},
        {"xml", -1, false, {24, 0, 0, true}},
        {"_int4", -1, false, {10, 0, 0, false}},
        {"json", -1, false, {10, 0, 0, false}},
        {"float8", -1, true, {7, 0, 0, true}},
    };
    for (const Case &c : cases) {
        const TPgType type = PostgresType(c.name, c.typeMod, c.serial);
        EXPECT_EQ(type.typeId, c.expected.typeId) << c.name << " " << c.typeMod;
        EXPECT_EQ(type.length, c.expected.length) << c.name << " " << c.typeMod;
        EXPECT_EQ(type.decimals, c.expected.decimals) << c.name << " " << c.typeMod;
        // This flag is all that separates text from a type without a counterpart: text, json and
        // _int4 all give type 10 with no length, but only text is known.
        EXPECT_EQ(type.known, c.expected.known) << c.name << " " << c.typeMod;
    }
}

} // namespace
} // namespace veltrix::reverse
