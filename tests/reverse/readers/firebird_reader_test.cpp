// The Firebird reader on real embedded databases: the showcase generated, applied, reversed and
// compared with the model it came from; a database written by hand with every kind of object;
// and databases that cannot be reached.
#include "reverse/dminterb.h"
#include "reverse/interbase_types.h"

#include "core/model_file.h"
#include "core/text.h"
#include "core/tglobal.h"
#include "engines/expected_catalog.h"
#include "engines/firebird_database.h"
#include "generation/typeset_loading.h"
#include "support/cli_scripts.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace veltrix::reverse {
namespace {

using namespace core;
using engines::SwitchOverrides;

// The shipped definitions, installed for each test.
class FirebirdReader : public ::testing::Test
{
protected:
    // Loads the definitions into the fixture's own settings before anything is published. A load
    // failure throws because GoogleTest's fatal assertions cannot be used in a constructor; the
    // exception fails the test before its body runs.
    FirebirdReader()
    {
        if (gen::LoadTypeSetFile(test::kDefinitions, settings.sady) != gen::TypeSetLoad::Loaded)
            throw std::runtime_error("cannot load " + test::kDefinitions);
        // Only the address is handed over, so the settings have to stay alive and in place for the
        // whole test.
        InstallGlobal(&settings);
    }
    // The destructor body runs before the members are destroyed, so the global pointer is cleared
    // while the settings still exist.
    ~FirebirdReader() override { InstallGlobal(nullptr); }

    // This has to name the file that a FirebirdDatabase opened on the same directory uses, because
    // the tests build with that helper and then reverse this path.
    std::filesystem::path DatabaseFile() const { return dir.path() / "scratch.fdb"; }

    // Works in two stages: the catalog rows are first read into the engine, then the engine turns
    // those rows into a model. The caller owns the returned project; the module and the engine end
    // with the call.
    std::unique_ptr<tprojekt> Reverse(const std::filesystem::path &file, std::uint16_t set,
                                      const TInterbOptions &options = {})
    {
        TDmInterbFb module;
        tRevInterb engine;
        ReadInterbaseCatalog(module, engine, file.string(), "SYSDBA", "");
        auto project = std::make_unique<tprojekt>();
        project->InitNewModel(set);
        engine.SetProject(project.get());
        // The options are set after the rows were read and before the run, so in this helper they
        // act on the building of the model and not on what is read.
        engine.Options = options;
        engine.Run();
        return project;
    }

    tglobal settings;
    test::TempDir dir;
};

// Every object the model makes, every referential action declared.
SwitchOverrides BuildSwitches(const TTyp_sady &set)
{
    SwitchOverrides switches;
    // A rule switch is on when the type set offers the declared form as a choice. Otherwise the
    // set's own default decides: 0 gives false, any other value true.
    for (const auto &[name, place] : test::kRuleSwitches)
        switches[name] = set.DeclaredChoices[place] ? true : set.DeclaredDefaults[place] != 0;
    for (const char *name : test::kBuildingSwitches)
        switches[name] = true;
    // Dropping is off because the scripts run against a new database, where a drop would name
    // objects that do not exist yet. These assignments come last, so they win if a name also
    // stands in an earlier list.
    for (const char *name : test::kDroppingSwitches)
        switches[name] = false;
    return switches;
}

// Firebird folds unquoted names to upper case, and it sorts a whole index ascending or descending
// instead of column by column. The expected catalogs have to follow both rules.
const engines::EnginePlatform kFirebird{
    .nameCase = engines::EnginePlatform::NameCase::Upper, .domains = true, .perColumnDescending = false};

// Derives the catalog from the model alone, without a database. Two models are compared by passing
// both through here with the same switches, so a difference comes from the models and not from the
// options.
engines::Catalog CatalogOf(const tprojekt &project, const SwitchOverrides &switches)
{
    engines::Catalog catalog = engines::ExpectedCatalog(project, kFirebird, switches);
    engines::Normalize(catalog);
    return catalog;
}

// Each relation as "PARENT -> CHILD kind update/delete: child column=parent column (role)".
std::vector<std::string> RelationLines(const tprojekt &project)
{
    // The lines hold names and rules but no OIDs, since a reversed model numbers its objects
    // independently of the model it came from.
    std::vector<std::string> lines;
    for (const TRelace *relation : project.relations) {
        // Both ends of a relation must exist in the project, because the pointers are used without
        // a check.
        const TEntita *parent = project.entities.ByOID(relation->OidEntParent);
        const TEntita *child = project.entities.ByOID(relation->OidEntChild);
        std::string line = UpperCase(parent->EntTableName) + " -> " + UpperCase(child->EntTableName) + " " +
                           std::to_string(relation->RelType) + " " +
                           std::to_string(relation->RelRefParentUpdate) + "/" +
                           std::to_string(relation->RelRefParentDelete) + ":";
        // A child column belongs to the relation when its oidFKRel holds the relation's OID, and
        // oidFKAtr leads to the parent column. A column OWNER_ID that refers to ID under a role
        // name adds " OWNER_ID=ID (role)".
        for (const TAtribut *attribute : project.attributes)
            if (attribute->oidFKRel == relation->OID) {
                const TAtribut *source = project.attributes.ByOID(attribute->oidFKAtr);
                line += " " + UpperCase(attribute->AtrColName) + "=" + UpperCase(source->AtrColName) +
                        (attribute->AtrRoleName.empty() ? "" : " (role)");
            }
        // The word "dependent" closes the line when the child entity is marked as dependent, so a
        // lost mark shows up as a different line.
        lines.push_back(line + (child->EntDependent ? " dependent" : ""));
    }
    // Sorting removes the order of the relations from the comparison. The columns inside one line
    // still follow the order of the project's attributes.
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Ignores case, and throws for a missing table so that the test stops with its name. The reference
// points into the project and is valid only as long as the project is.
const TEntita &EntityNamed(const tprojekt &project, const std::string &table)
{
    for (const TEntita *entity : project.entities)
        if (EqualNoCase(entity->EntTableName, table))
            return *entity;
    throw std::runtime_error("no entity " + table);
}

// Goes the full circle from model to script to database and back. Both catalogs are computed from
// models, so the reversed one is judged by what it would generate.
TEST_F(FirebirdReader, ShowcaseComesBackAsTheModelItWasGeneratedFrom)
{
    tprojekt original;
    ASSERT_TRUE(LoadFromFile(original, test::exampleModel("showcase")));
    // The model stays loaded while generateScript is given the same file, so its lock is released
    // first.
    original.SetFileLock(false);
    // The same switches serve the generated script and both expected catalogs. With different
    // sets, the comparison would report options as differences.
    const SwitchOverrides switches = BuildSwitches(*original.typeSet);
    const auto script = dir.path() / "build.sql";
    const auto generated = test::generateScript(test::exampleModel("showcase"), script.string(), switches);
    ASSERT_EQ(generated.status, 0) << generated.err;
    // The second argument is the SQL dialect: 3 here, 1 in the InterBase test further down.
    engines::FirebirdDatabase db(dir.path(), 3);
    ASSERT_NO_THROW(db.RunScript(script));

    const auto reversed = Reverse(DatabaseFile(), kFirebirdSet);

    const auto differences =
        engines::CompareCatalogs(CatalogOf(original, switches), CatalogOf(*reversed, switches));
    EXPECT_TRUE(differences.empty()) << testing::PrintToString(differences);
    // Relation kinds, role names and dependent children are properties of the model, so they are
    // compared on their own here.
    EXPECT_EQ(RelationLines(*reversed), RelationLines(original));
    EXPECT_EQ(reversed->dictionary.Count(), original.dictionary.Count());

    // What the catalog keeps only as text: domain checks, defaults and the user triggers.
    for (const TDict_item *item : reversed->dictionary)
        EXPECT_FALSE(item->DictCheck.empty()) << item->Name;
    // The reader files a table's triggers as text under its entity. Searching for one statement of
    // the body and for the event line proves that both parts came back.
    const std::string customerTriggers = JoinLines(EntityNamed(*reversed, "CUSTOMER").UserTriggers, "\n");
    EXPECT_NE(customerTriggers.find("NEW.EMAIL = LOWER(TRIM(NEW.EMAIL));"), std::string::npos)
        << customerTriggers;
    // One trigger that serves two events has to stay one trigger with a combined event line.
    EXPECT_NE(customerTriggers.find("Before Insert Or Update"), std::string::npos) << customerTriggers;
}

// Compares two real databases: the first is built from the showcase, the second from the model
// reversed out of the first. Both catalogs are read by the database helper, so the reader is not
// checked against itself.
TEST_F(FirebirdReader, ReversedModelGeneratesTheSameDatabaseAgain)
{
    const TTyp_sady &set = *settings.sady.TypeSetById(kFirebirdSet);
    const SwitchOverrides switches = BuildSwitches(set);
    const auto script = dir.path() / "build.sql";
    ASSERT_EQ(test::generateScript(test::exampleModel("showcase"), script.string(), switches).status, 0);
    engines::FirebirdDatabase first(dir.path(), 3);
    ASSERT_NO_THROW(first.RunScript(script));
    auto reversed = Reverse(DatabaseFile(), kFirebirdSet);
    engines::Catalog before = first.ReadCatalog();

    // The second database gets its own directory, since the helper is told only a directory and
    // not a file name.
    test::TempDir again;
    const auto model = again.path() / "reversed.vtx";
    // The domains came from the database's own; the statement texts end with the "^" of isql's
    // trigger terminator, which a plain script run does not set, so they are left out here.
    reversed->options[kDictAsDomain] = true;
    SaveToFile(*reversed, model.string());
    SwitchOverrides tablesOnly = switches;
    // Works on a copy, so the switches that built the first database stay as they were.
    tablesOnly["LBEFORESCRIPT"] = tablesOnly["LAFTERSCRIPT"] = tablesOnly["LTRIGGERSUSERGENER"] = false;
    const auto second = again.path() / "again.sql";
    const auto generated = test::generateScript(model.string(), second.string(), tablesOnly);
    ASSERT_EQ(generated.status, 0) << generated.err;
    engines::FirebirdDatabase db(again.path(), 3);
    // The whole script goes into the failure message, because the temporary directory is gone once
    // the test has ended.
    ASSERT_NO_THROW(db.RunScript(second)) << test::readWhole(second);
    engines::Catalog after = db.ReadCatalog();
    engines::Normalize(before);
    engines::Normalize(after);
    // With this option a Restrict rule and No Action count as the same, so only rules that differ
    // in effect are reported.
    const auto differences = engines::CompareCatalogs(before, after, {.restrictMeansNoAction = true});
    EXPECT_TRUE(differences.empty()) << testing::PrintToString(differences);
}

// InterBase 4's type set on a dialect 1 database, where cascades and set nulls are left to
// triggers, so some keys are not declared: the reversed model holds what the database holds.
TEST_F(FirebirdReader, InterbaseDialectOneDatabaseComesBackAsItsCatalog)
{
    // The converted model is written to a file of its own, which leaves the shipped example as it
    // is and gives the generator something to load.
    const auto converted = dir.path() / "interbase.vtx";
    test::convertModel(test::exampleModel("showcase"), kInterbase4Set, converted.string(), false);
    tprojekt original;
    ASSERT_TRUE(LoadFromFile(original, converted.string()));
    original.SetFileLock(false);
    const SwitchOverrides switches = BuildSwitches(*original.typeSet);
    const auto script = dir.path() / "build.sql";
    const auto generated = test::generateScript(converted.string(), script.string(), switches);
    ASSERT_EQ(generated.status, 0) << generated.err;
    engines::FirebirdDatabase db(dir.path(), 1);
    ASSERT_NO_THROW(db.RunScript(script));
    // Here the database's own catalog is the yardstick and not the original model, which knows
    // keys that the database does not declare.
    engines::Catalog actual = db.ReadCatalog();

    const auto reversed = Reverse(DatabaseFile(), kInterbase4Set);

    // Dialect 1 keeps exact numbers of more than 9 digits as double precision.
    engines::EnginePlatform dialectOne = kFirebird;
    // NUMERIC with a length of 12 is expected as DOUBLE PRECISION, while a length of 9 keeps its
    // type because the limit is "more than 9". The prefixes are tested in upper case only.
    dialectOne.typeName = [](const PhysicalInfo &info) {
        const bool exact =
            info.physicalType.starts_with("NUMERIC") || info.physicalType.starts_with("DECIMAL");
        return exact && info.length > 9 ? std::string("DOUBLE PRECISION") : info.physicalType;
    };
    engines::Catalog fromModel = engines::ExpectedCatalog(*reversed, dialectOne, switches);
    engines::Normalize(fromModel);
    engines::Normalize(actual);
    const auto differences = engines::CompareCatalogs(fromModel, actual, {.restrictMeansNoAction = true});
    EXPECT_TRUE(differences.empty()) << testing::PrintToString(differences);
    // Without relations the loop below would pass without having checked anything.
    ASSERT_FALSE(reversed->relations.Count() == 0);
    const auto known = RelationLines(original);
    // The check runs one way only: each reversed relation must be known to the original, but the
    // original may have more of them, namely those whose keys are left to triggers.
    for (std::string line : RelationLines(*reversed)) {
        // A prefix is enough, so an original line may go on where the reversed one ends, for
        // example with " dependent". The reverse is not accepted: a reversed line that says
        // "dependent" needs an original that says it too.
        const auto same = [&](const std::string &candidate) { return candidate.starts_with(line); };
        EXPECT_TRUE(std::any_of(known.begin(), known.end(), same)) << line;
    }
}

// The objects are chosen for their special cases: a foreign key to a unique column instead of the
// primary key, a computed column, a descending index, a trigger with a position, and a procedure
// with parameters in both directions. SET TERM changes the terminator while the trigger and the
// procedure are created, because their bodies contain semicolons.
const char *const kHandWritten =
    R"(CREATE DOMAIN D_AMOUNT AS NUMERIC(10,2) DEFAULT 0 NOT NULL CHECK (VALUE >= 0);
CREATE DOMAIN D_NAME AS VARCHAR(30);
CREATE TABLE DEPT (DEPT_NO INTEGER NOT NULL PRIMARY KEY, CODE VARCHAR(8) NOT NULL UNIQUE, NAME D_NAME);
CREATE TABLE EMP (EMP_NO INTEGER NOT NULL, DEPT_CODE VARCHAR(8), SALARY D_AMOUNT, BONUS NUMERIC(10,2),
  TOTAL COMPUTED BY (SALARY + COALESCE(BONUS, 0)), HIRED DATE DEFAULT CURRENT_DATE,
  CONSTRAINT PK_EMP PRIMARY KEY (EMP_NO),
  CONSTRAINT FK_EMP_DEPT FOREIGN KEY (DEPT_CODE) REFERENCES DEPT (CODE) ON DELETE SET NULL,
  CONSTRAINT CK_EMP_BONUS CHECK (BONUS < 1000));
CREATE DESCENDING INDEX IX_EMP_HIRED ON EMP (HIRED);
CREATE GENERATOR G_EMP;
CREATE EXCEPTION E_NO_DEPT 'No such department';
SET TERM ^ ;
CREATE TRIGGER EMP_BI FOR EMP ACTIVE BEFORE INSERT POSITION 3 AS
BEGIN
  IF (NEW.EMP_NO IS NULL) THEN NEW.EMP_NO = GEN_ID(G_EMP, 1);
END^
CREATE PROCEDURE RAISE_ALL (PCT INTEGER) RETURNS (CHANGED INTEGER) AS
BEGIN
  UPDATE EMP SET BONUS = COALESCE(BONUS, 0) + :PCT;
  CHANGED = ROW_COUNT;
  SUSPEND;
END^
SET TERM ; ^
CREATE VIEW RICH (EMP_NO, SALARY) AS SELECT EMP_NO, SALARY FROM EMP WHERE SALARY > 100;
COMMIT;
)";

// Follows each object to the place where the model keeps it: dictionary, attributes, indexes, the
// table's own statements, or the scripts before and after.
TEST_F(FirebirdReader, HandWrittenObjectsLandWhereTheyBelong)
{
    engines::FirebirdDatabase db(dir.path(), 3);
    const auto script = dir.path() / "hand.sql";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the script is run.
    std::ofstream(script) << kHandWritten;
    ASSERT_NO_THROW(db.RunScript(script));
    TInterbOptions options;
    const auto project = Reverse(DatabaseFile(), kFirebirdSet, options);

    // Only the two named domains count. Firebird also makes a hidden domain for each column with a
    // plain type, and those must stay out. The assertion is fatal because the first item is used
    // next.
    ASSERT_EQ(project->dictionary.Count(), 2);
    const TDict_item &amount = *project->dictionary.Items(0);
    EXPECT_EQ(amount.Name, "D_AMOUNT");
    EXPECT_EQ(amount.OidType, 100);
    EXPECT_EQ(amount.DictLength, 10);
    EXPECT_EQ(amount.DictDecimal, 2);
    // The stored default is the bare value without the word DEFAULT; in the same way the check
    // keeps its parentheses but loses the word CHECK.
    EXPECT_EQ(amount.DictDefault, "0");
    EXPECT_EQ(amount.DictCheck, "(VALUE >= 0)");
    EXPECT_EQ(amount.DictDef2, "Not Null");

    const TEntita &emp = EntityNamed(*project, "EMP");
    // Looks only among the columns of EMP and compares exactly, so names have to be given in upper
    // case, as the catalog holds them.
    const auto column = [&](const std::string &name) -> const TAtribut & {
        for (const TAtribut *attribute : project->attributes)
            if (attribute->oidEnt == emp.OID && attribute->AtrColName == name)
                return *attribute;
        throw std::runtime_error("no column " + name);
    };
    EXPECT_TRUE(column("EMP_NO").AtrPK);
    EXPECT_EQ(column("SALARY").oidDict, amount.OID);
    // 200 is the id for computed columns. Their expression is kept as text in AtrDef, with the
    // trailing blank that the engine writes.
    EXPECT_EQ(column("TOTAL").oidType, 200);
    EXPECT_EQ(column("TOTAL").AtrDef, "Computed by (SALARY + COALESCE(BONUS, 0)) ");
    EXPECT_EQ(column("HIRED").AtrDefault, "CURRENT_DATE");
    EXPECT_EQ(column("HIRED").oidType, 70);
    // DEPT_CODE refers to the unique CODE and not to the primary key, so it stays an ordinary
    // column and the key is kept as a statement.
    EXPECT_EQ(column("DEPT_CODE").oidFKRel, 0);
    EXPECT_EQ(project->relations.Count(), 0) << "a key to a unique key is no relation";

    // A statement ends with "^" on a line of its own, and the searches include it to prove that
    // the statement stops there.
    const std::string triggers = JoinLines(emp.UserTriggers, "\n");
    EXPECT_NE(triggers.find("Alter table EMP add constraint FK_EMP_DEPT foreign key (DEPT_CODE) references "
                            "DEPT(CODE)\n^"),
              std::string::npos)
        << triggers;
    EXPECT_NE(triggers.find("Alter table EMP add Constraint CK_EMP_BONUS CHECK (BONUS < 1000)\n^"),
              std::string::npos)
        << triggers;
    EXPECT_NE(triggers.find("Create Trigger EMP_BI \nfor EMP\nBefore Insert\n Position 3\n AS\nBEGIN"),
              std::string::npos)
        << triggers;
    // Firebird enforces a check through triggers of its own, named CHECK_ and a number. Keeping
    // them would create the check twice, since the constraint is already written as a statement.
    EXPECT_EQ(triggers.find("CHECK_"), std::string::npos) << "the triggers of a check are not user triggers";

    // The options are the defaults, under which the exception goes to the script before the
    // tables, and the generator, procedure and view go to the one after.
    const std::string before = JoinLines(project->beforeScript, "\n");
    const std::string after = JoinLines(project->afterScript, "\n");
    EXPECT_NE(before.find("Create Exception E_NO_DEPT 'No such department'\n^"), std::string::npos) << before;
    EXPECT_NE(after.find("Create Generator G_EMP \n^"), std::string::npos) << after;
    EXPECT_NE(
        after.find("Create procedure RAISE_ALL  (  PCT Integer\n )  Returns (  CHANGED Integer\n )  AS"),
        std::string::npos)
        << after;
    EXPECT_NE(after.find("CHANGED = ROW_COUNT;"), std::string::npos) << after;
    EXPECT_NE(
        after.find(
            "Create view RICH (EMP_NO, SALARY ) as \nSELECT EMP_NO, SALARY FROM EMP WHERE SALARY > 100"),
        std::string::npos)
        << after;

    // The result is gathered with "or", so a later attribute cannot undo a match. CODE exists only
    // in DEPT.
    bool uniqueCode = false;
    for (const TAtribut *attribute : project->attributes)
        uniqueCode |= attribute->AtrColName == "CODE" && attribute->AtrUnique;
    EXPECT_TRUE(uniqueCode);
    // The indexes behind the primary, unique and foreign keys also stand in the catalog, but the
    // model gets only the one that was created by itself.
    ASSERT_EQ(project->indexes.Count(), 1);
    EXPECT_EQ(project->indexes.Items(0)->Name, "IX_EMP_HIRED");
    EXPECT_TRUE(project->indexes.Items(0)->IndexDescend);
}

TEST_F(FirebirdReader, OptionsLeaveOutIndexesTriggersProceduresAndViews)
{
    engines::FirebirdDatabase db(dir.path(), 3);
    const auto script = dir.path() / "hand.sql";
    std::ofstream(script) << kHandWritten;
    ASSERT_NO_THROW(db.RunScript(script));
    TInterbOptions options;
    options.indexes = options.triggers = options.procedures = options.views = false;
    // With this off, table statements go to the after-script, which is why the checks below search
    // there.
    options.perEntity = false;
    const auto project = Reverse(DatabaseFile(), kFirebirdSet, options);
    EXPECT_EQ(project->indexes.Count(), 0);
    const std::string after = JoinLines(project->afterScript, "\n");
    for (const char *absent : {"Create Trigger", "Create procedure", "Create view"})
        EXPECT_EQ(after.find(absent), std::string::npos) << absent;
    // The check constraint has to survive although triggers are switched off: it belongs to the
    // table, even if the database carries it out with triggers.
    EXPECT_NE(after.find("Alter table EMP add Constraint CK_EMP_BONUS"), std::string::npos) << after;
}

// An open that fails has to end in an ERevError that tells the user which file was meant without
// repeating the password.
TEST_F(FirebirdReader, UnreachableDatabaseIsNamedAndThePasswordIsNot)
{
    TDmInterbFb module;
    tRevInterb engine;
    // The directory "nowhere" is never made, so the file cannot exist.
    const std::string missing = (dir.path() / "nowhere" / "missing.fdb").string();
    try {
        ReadInterbaseCatalog(module, engine, missing, "SYSDBA", "s3cret-pw");
        // Reached only when nothing was thrown. An exception of another type passes the handler
        // and fails the test as well.
        FAIL() << "a missing database was opened";
    } catch (const ERevError &error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(missing), std::string::npos) << message;
        EXPECT_EQ(message.find("s3cret-pw"), std::string::npos) << message;
    }
    // The failed read leaves no tables behind in the engine.
    EXPECT_EQ(engine.Relations.Count(), 0);
}

} // namespace
} // namespace veltrix::reverse
