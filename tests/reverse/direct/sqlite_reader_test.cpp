// The SQLite reader on real database files: the showcase generated, applied, reversed and compared
// with the model it came from; a database written by hand with awkward names and every kind of
// object; files that are missing or no database.
#include "reverse/sqlite_ddl.h"
#include "reverse/sqlite_reader.h"

#include "direct/direct_fixture.h"

#include "core/model_file.h"
#include "engines/sqlite_database.h"
#include "support/run_cli.h"

#include <fstream>

namespace veltrix::reverse::test_direct {
namespace {

using namespace core;

// CatalogOf builds the expected side of a comparison with this one description, so when two models
// are compared a difference can come only from the models. Names keep the case they are written
// in, and descending order belongs to the single column of an index.
const engines::EnginePlatform kSqlite{
    .nameCase = engines::EnginePlatform::NameCase::Keep, .domains = false, .perColumnDescending = true};

// Works out what the model's script should create without running it. The switches must be the
// ones the script was generated with. The result is normalized here because CompareCatalogs is
// given normalized catalogs on both sides throughout these tests.
engines::Catalog CatalogOf(const tprojekt &project, const engines::SwitchOverrides &switches)
{
    engines::Catalog catalog = engines::ExpectedCatalog(project, kSqlite, switches);
    engines::Normalize(catalog);
    return catalog;
}

// Adds the SQLite file and reader to DirectReaderTest, which supplies dir and settings. A test
// first puts a database into dir, by ApplyShowcase or WriteHandWritten, and then calls Reverse on
// it.
class SqliteReader : public DirectReaderTest
{
protected:
    // The name has to match the file engines::SqliteDatabase makes in the folder it is given,
    // since the tests pass that class a folder and no file name.
    std::filesystem::path DatabaseFile() const { return dir.path() / "scratch.sqlite"; }

    // Hides the base class's Reverse and fills in what is particular to SQLite: a target that is
    // only a file. Tables listed in leftOut are not read into the model. A new reader is made for
    // each call, so no state carries over between two reversals in one test.
    std::unique_ptr<tprojekt> Reverse(const std::filesystem::path &file, const TDirectOptions &options = {},
                                      const std::vector<std::string> &leftOut = {})
    {
        TSqliteReader reader;
        TDirectTarget target;
        target.file = file.string();
        return DirectReaderTest::Reverse(reader, target, options, leftOut);
    }

    // The showcase on the SQLite type set, its script applied to a fresh database file.
    std::string ApplyShowcase(engines::SwitchOverrides &switches, engines::Catalog *catalog = nullptr)
    {
        // The converted copy goes into the test's own folder, and its path is the return value, so
        // a test can load the model the database was really built from.
        const std::string model = (dir.path() / "showcase-110.vtx").string();
        test::convertModel(test::exampleModel("showcase"), kSqliteSet, model, false);
        // Handed back to the caller, who needs the same switches for the expected catalog or for
        // generating a second script.
        switches = BuildSwitches(*settings.sady.TypeSetById(kSqliteSet));
        const auto script = dir.path() / "build.sql";
        const auto generated = test::generateScript(model, script.string(), switches);
        // Thrown rather than asserted: the fatal gtest assertions return without a value, which a
        // function returning a string does not allow.
        if (generated.status != 0)
            throw std::runtime_error(generated.err);
        // The connection is local, so it is gone before the caller reverses the file.
        engines::SqliteDatabase db(dir.path());
        db.RunScript(script);
        // Read while the database is still open, and normalized so it can be compared directly
        // with a later catalog.
        if (catalog) {
            *catalog = db.ReadCatalog();
            engines::Normalize(*catalog);
        }
        return model;
    }
};

// Covers spelling variants, sizes and the fallback. Case and blanks do not matter: "DECIMAL ( 9 ,
// 3 )" gives length 9 and decimals 3. CHAR without a size gets length 1, and an empty declaration
// counts as known with id 0.
TEST(SqliteTypes, DeclaredTypesMapOntoTheTypeSet)
{
    struct Case
    {
        const char *declared;
        std::int32_t id, length, decimals;
        // False when the name was not recognized and the id is a fallback. The fallback follows
        // SQLite's affinity order, where INT is looked for first: "FLOATING POINT" contains INT in
        // POINT and so gets 10, the id of INTEGER, while "DOUBLE FLOAT" gets 20. A size is not
        // carried over, as NATIONAL VARYING CHARACTER(9) shows with length 0.
        bool known;
    } const cases[] = {
        {"INTEGER", 10, 0, 0, true},
        {"int", 10, 0, 0, true},
        {"SMALLINT", 12, 0, 0, true},
        {"BIGINT", 14, 0, 0, true},
        {"REAL", 20, 0, 0, true},
        {"DOUBLE PRECISION", 20, 0, 0, true},
        {"FLOAT", 22, 0, 0, true},
        {"NUMERIC(12,2)", 30, 12, 2, true},
        {"DECIMAL ( 9 , 3 )", 32, 9, 3, true},
        {"BOOLEAN", 40, 0, 0, true},
        {"CHAR(3)", 60, 3, 0, true},
        {"CHAR", 60, 1, 0, true},
        {"VARCHAR(120)", 70, 120, 0, true},
        {"varchar (40)", 70, 40, 0, true},
        {"CHARACTER VARYING(5)", 70, 5, 0, true},
        {"TEXT", 80, 0, 0, true},
        {"BLOB", 90, 0, 0, true},
        {"DATE", 100, 0, 0, true},
        {"TIME", 102, 0, 0, true},
        {"TIMESTAMP", 104, 0, 0, true},
        {"DATETIME", 104, 0, 0, true},
        {"", 0, 0, 0, true},
        {"UNSIGNED INTEGER", 10, 0, 0, false},
        {"NATIONAL VARYING CHARACTER(9)", 80, 0, 0, false},
        {"STRANGE", 30, 18, 0, false},
        {"FLOATING POINT", 10, 0, 0, false},
        {"DOUBLE FLOAT", 20, 0, 0, false},
    };
    // The declared text is added to each expectation because the line number is the same for every
    // row of the table.
    for (const Case &c : cases) {
        const TSqliteType type = SqliteType(c.declared);
        EXPECT_EQ(type.id, c.id) << c.declared;
        EXPECT_EQ(type.length, c.length) << c.declared;
        EXPECT_EQ(type.decimals, c.decimals) << c.declared;
        EXPECT_EQ(type.known, c.known) << c.declared;
    }
}

// The parser has to respect quotes and nested parentheses, because names and literals may hold the
// very characters and words it searches for.
TEST(SqliteTableText, ChecksNamesAndAutoincrementAreFoundOutsideQuotes)
{
    // Each odd piece is a trap: a comma in the table name, an unmatched parenthesis in a column
    // name, a comma and parenthesis inside a literal, and a quoted column called autoincrement.
    // Splitting at plain commas or counting every parenthesis would cut the definitions in the
    // wrong places.
    const TSqliteTableText text = ParseCreateTable(
        "CREATE TABLE \"t,1\" (\"id\" INTEGER PRIMARY KEY AUTOINCREMENT, \"a(b\" TEXT CONSTRAINT ck_a CHECK "
        "(\"a(b\" "
        "<> 'x,)'), b INT CHECK (b > 0), c INT, 'autoincrement' INT, CONSTRAINT \"two\" CHECK (b < c), "
        "CONSTRAINT fk_x FOREIGN KEY (c, b) REFERENCES p (x, y), CHECK (c IN (1, 2)))");
    EXPECT_TRUE(text.autoincrement);
    // Fatal, because the entries are indexed below. The order is that of the text, column checks
    // and table checks together.
    ASSERT_EQ(text.checks.size(), 4u);
    EXPECT_EQ(text.checks[0].name, "ck_a");
    EXPECT_EQ(text.checks[0].column, "a(b");
    // The outer parentheses are dropped, while those inside quotes stay.
    EXPECT_EQ(text.checks[0].text, "\"a(b\" <> 'x,)'");
    EXPECT_EQ(text.checks[1].column, "b");
    EXPECT_EQ(text.checks[1].name, "");
    EXPECT_EQ(text.checks[2].name, "two");
    // An empty column marks a check that belongs to the table, even when, like CHECK (c IN (1,
    // 2)), it uses a single column.
    EXPECT_EQ(text.checks[2].column, "");
    EXPECT_EQ(text.checks[3].text, "c IN (1, 2)");
    ASSERT_EQ(text.foreignKeys.size(), 1u);
    EXPECT_EQ(text.foreignKeys[0].name, "fk_x");
    // The columns keep the order of the FOREIGN KEY clause, c before b, though the table declares
    // b first. The pairing with x and y depends on it.
    EXPECT_EQ(text.foreignKeys[0].columns, (std::vector<std::string>{"c", "b"}));
    EXPECT_EQ(text.tableOptions, "");
    // Everything after the closing parenthesis is kept, less the final semicolon.
    EXPECT_EQ(ParseCreateTable("CREATE TABLE a (b INT PRIMARY KEY) WITHOUT ROWID, STRICT;").tableOptions,
              "WITHOUT ROWID, STRICT");
    // Here the word occurs only as a quoted name and as a literal, so it must not count as the
    // keyword.
    EXPECT_FALSE(ParseCreateTable("CREATE TABLE a (\"AUTOINCREMENT\" INT, b TEXT DEFAULT 'AUTOINCREMENT')")
                     .autoincrement);
    // The filter starts at the first WHERE outside quotes; the one in the literal is part of the
    // condition.
    EXPECT_EQ(IndexFilter("CREATE INDEX i ON t (a) WHERE a > 0 AND (b = 'WHERE')"),
              "a > 0 AND (b = 'WHERE')");
    // A table named "where" must not be taken for the start of a filter, and an index without one
    // gives an empty text.
    EXPECT_EQ(IndexFilter("CREATE INDEX i ON \"where\" (a)"), "");
    // The list ends at its matching parenthesis, not at the one that closes lower(a).
    EXPECT_EQ(IndexColumnsText("CREATE INDEX i ON t (lower(a), b DESC)"), "lower(a), b DESC");
}

TEST_F(SqliteReader, ShowcaseComesBackAsTheModelItWasGeneratedFrom)
{
    engines::SwitchOverrides switches;
    const std::string model = ApplyShowcase(switches);
    tprojekt original;
    ASSERT_TRUE(LoadFromFile(original, model));
    original.SetFileLock(false);

    const auto reversed = Reverse(DatabaseFile());

    // Both models go through the same prediction with the same switches. The two checks after it
    // look at the models themselves, for relations and column texts.
    const auto differences =
        engines::CompareCatalogs(CatalogOf(original, switches), CatalogOf(*reversed, switches));
    EXPECT_TRUE(differences.empty()) << testing::PrintToString(differences);
    EXPECT_EQ(RelationLines(*reversed), RelationLines(original));
    EXPECT_EQ(ColumnTextFacts(*reversed), ColumnTextFacts(original));
    // The checks the catalog keeps only in the table's text come back on their columns.
    const TAtribut &status = AttributeNamed(*reversed, "CUSTOMER_ORDER", "STATUS");
    EXPECT_EQ(status.AtrConstraint, "CK_CUSTOMER_ORDER_STATUS");
    // Only the list of values is looked for, so the wording around it may differ.
    EXPECT_NE(status.AtrCheck.find("'NEW', 'PAID', 'SENT'"), std::string::npos) << status.AtrCheck;
    EXPECT_EQ(status.AtrDefault, "'NEW'");
}

// Goes once round the circle: database, model, script, database. The catalog taken before the
// reversal is compared with the one the second script produces.
TEST_F(SqliteReader, ReversedModelGeneratesTheSameDatabaseAgain)
{
    engines::SwitchOverrides switches;
    engines::Catalog before;
    ApplyShowcase(switches, &before);
    const auto reversed = Reverse(DatabaseFile());

    // A second folder is needed because SqliteDatabase uses the same file name in every folder; in
    // dir it would meet the first database.
    test::TempDir again;
    const auto model = again.path() / "reversed.vtx";
    SaveToFile(*reversed, model.string());
    // The first script's integrity triggers came back as user triggers: the tables alone here.
    engines::SwitchOverrides tablesOnly = switches;
    tablesOnly["LTRIGGERSUSERGENER"] = tablesOnly["LAFTERSCRIPT"] = false;
    const auto script = again.path() / "again.sql";
    const auto generated = test::generateScript(model.string(), script.string(), tablesOnly);
    ASSERT_EQ(generated.status, 0) << generated.err;
    engines::SqliteDatabase db(again.path());
    // On failure the whole script is printed, since the folder holding it is temporary.
    ASSERT_NO_THROW(db.RunScript(script)) << test::readWhole(script);
    engines::Catalog after = db.ReadCatalog();
    engines::Normalize(after);
    const auto differences = engines::CompareCatalogs(before, after);
    EXPECT_TRUE(differences.empty()) << testing::PrintToString(differences);
    // Reversing the second database as well shows that the relations stay stable over another
    // pass.
    EXPECT_EQ(RelationLines(*Reverse(again.path() / "scratch.sqlite")), RelationLines(*reversed));
}

// Reserved words, blanks, accents, quotes and backticks in names; composite keys; a key between
// differently named columns; a key to a table that does not exist; every kind of object.
const char *const kHandWritten = R"sql(
CREATE TABLE "Group" ("Select" INTEGER PRIMARY KEY AUTOINCREMENT, "Order" VARCHAR(20) NOT NULL DEFAULT 'x''y');
CREATE TABLE "Order line" (
    "Where" INTEGER NOT NULL, "Line no" SMALLINT NOT NULL, "Qty`s" NUMERIC(9,3) CHECK ("Qty`s" > 0),
    "Grp" INTEGER REFERENCES "Group" ON DELETE CASCADE ON UPDATE SET NULL,
    "Kód" CHAR(2) UNIQUE, "say ""hi""" TEXT,
    "Twice" NUMERIC(10,3) GENERATED ALWAYS AS ("Qty`s" * 2) STORED, "Half" REAL AS ("Qty`s" / 2),
    PRIMARY KEY ("Where", "Line no"),
    CONSTRAINT "two columns" CHECK ("Where" < "Line no"));
CREATE TABLE Shipment (
    ship_id INTEGER NOT NULL, order_where INTEGER NOT NULL, order_line SMALLINT NOT NULL, ghost INTEGER,
    PRIMARY KEY (ship_id, order_where, order_line),
    CONSTRAINT fk_line FOREIGN KEY (order_where, order_line) REFERENCES "Order line" ("Where", "Line no"),
    CONSTRAINT fk_ghost FOREIGN KEY (ghost) REFERENCES nowhere (id)) WITHOUT ROWID;
CREATE INDEX "ix lines" ON "Order line" ("Grp" DESC, "Line no");
CREATE UNIQUE INDEX ix_pair ON Shipment (order_line, ghost) WHERE ghost IS NOT NULL;
CREATE INDEX ix_expr ON Shipment (ghost + 1);
CREATE VIEW "Big lines" AS SELECT * FROM "Order line" WHERE "Qty`s" > 10;
CREATE TRIGGER "Group name" BEFORE INSERT ON "Group" BEGIN SELECT RAISE(ABORT, 'no') WHERE NEW."Order" = ''; END;
)sql";

// Creates the hand-written database in the folder, under the name DatabaseFile expects when the
// folder is dir.
void WriteHandWritten(const std::filesystem::path &folder)
{
    // The stream is a temporary and closes at the end of this statement, so the script is complete
    // on disk before RunScript reads it.
    std::ofstream(folder / "fixture.sql") << kHandWritten;
    engines::SqliteDatabase db(folder);
    db.RunScript(folder / "fixture.sql");
}

// Checks each kind of object in the reversed model first, then generates a script from that model
// and tries out the resulting database.
TEST_F(SqliteReader, HandWrittenObjectsLandWhereTheyBelong)
{
    WriteHandWritten(dir.path());
    const auto project = Reverse(DatabaseFile());

    ASSERT_EQ(project->entities.Count(), 3);
    const TAtribut &select = AttributeNamed(*project, "Group", "Select");
    // A plain INTEGER maps to 10; the AUTOINCREMENT found in the table's text turns it into 16.
    EXPECT_EQ(select.oidType, 16);
    EXPECT_TRUE(select.AtrPK);
    const TAtribut &order = AttributeNamed(*project, "Group", "Order");
    EXPECT_EQ(order.oidType, 70);
    EXPECT_EQ(order.AtrLength, 20);
    EXPECT_TRUE(order.AtrNotNull);
    // The default stays SQL text with its quotes doubled, so it can be written back into a script
    // unchanged.
    EXPECT_EQ(order.AtrDefault, "'x''y'");
    const TAtribut &quantity = AttributeNamed(*project, "Order line", "Qty`s");
    EXPECT_EQ(quantity.oidType, 30);
    EXPECT_EQ(quantity.AtrLength, 9);
    EXPECT_EQ(quantity.AtrDecimal, 3);
    EXPECT_EQ(quantity.AtrCheck, "\"Qty`s\" > 0");
    // The model holds the name in Windows-1250, although the script is UTF-8. The literal is split
    // because a hex escape takes every hex digit that follows, and the d would become part of it.
    // A single-column UNIQUE becomes a flag on the attribute.
    EXPECT_TRUE(AttributeNamed(*project, "Order line",
                               "K\xF3"
                               "d")
                    .AtrUnique); // ó in Windows-1250
    EXPECT_EQ(AttributeNamed(*project, "Order line", "say \"hi\"").oidType, 80);
    EXPECT_TRUE(AttributeNamed(*project, "Order line", "Where").AtrPK);
    EXPECT_EQ(EntityNamed(*project, "Shipment").Storage, StringList{"WITHOUT ROWID"});
    // The generated column is reduced to one form: GENERATED ALWAYS is dropped and the kind is
    // written out, also for "Half", where the script leaves it to SQLite's default, VIRTUAL.
    EXPECT_EQ(AttributeNamed(*project, "Order line", "Twice").AtrDef, "AS (\"Qty`s\" * 2) STORED");
    EXPECT_EQ(AttributeNamed(*project, "Order line", "Half").AtrDef, "AS (\"Qty`s\" / 2) VIRTUAL");
    EXPECT_TRUE(EntityNamed(*project, "Group").Storage.empty());
    EXPECT_TRUE(AttributeNamed(*project, "Order line", "Line no").AtrPK);

    // The key to the missing table is skipped; the others are migrated.
    EXPECT_EQ(
        RelationLines(*project),
        (std::vector<std::string>{"GROUP -> ORDER LINE 1 1/3: GRP=SELECT (role)",
                                  "ORDER LINE -> SHIPMENT 0 2/2: ORDER_WHERE=WHERE (role) ORDER_LINE=LINE NO "
                                  "(role) dependent"}));
    // A migrated key column takes the name of the parent's column and keeps its own as the role
    // name. AttributeNamed finds it by "Grp", yet Name is "Select".
    const TAtribut &grp = AttributeNamed(*project, "Order line", "Grp");
    EXPECT_EQ(grp.Name, "Select");
    EXPECT_EQ(grp.AtrRoleName, "Grp");
    bool named = false;
    for (const TRelace *relation : project->relations)
        named = named || relation->ForeignKeyName == "fk_line";
    EXPECT_TRUE(named);

    // Indexes: directions, a filter, an expression; the unique column is no index.
    std::map<std::string, const TIndex *> indexes;
    for (const TIndex *index : project->indexes)
        indexes[index->Name] = index;
    // The indexes SQLite makes by itself for primary keys and UNIQUE are not among the three. The
    // check is fatal because the lookups below dereference what they find.
    ASSERT_EQ(indexes.size(), 3u);
    std::vector<std::string> items;
    // Items are tied to their index by OID. Position counts from 1 in the order of the index's
    // column list.
    for (const TIndex_item *item : project->indexItems)
        if (item->oidInd == indexes["ix lines"]->OID)
            items.push_back(item->Name + (item->IndItDescend ? " desc" : "") + " " +
                            std::to_string(item->Position));
    EXPECT_EQ(items, (std::vector<std::string>{"Grp desc 1", "Line no 2"}));
    EXPECT_TRUE(indexes["ix_pair"]->IndexUnique);
    EXPECT_EQ(indexes["ix_pair"]->Filter, "ghost IS NOT NULL");
    EXPECT_EQ(indexes["ix_expr"]->Kind, 0);
    EXPECT_EQ(indexes["ix_expr"]->Expression, "ghost + 1");

    // Statement texts: the trigger with its table, the view after the tables, the two-column check
    // as a note (SQLite cannot add a check to a table).
    const std::string groupTriggers = JoinLines(EntityNamed(*project, "Group").UserTriggers, "\n");
    EXPECT_NE(groupTriggers.find("CREATE TRIGGER \"Group name\" BEFORE INSERT ON \"Group\""),
              std::string::npos)
        << groupTriggers;
    // The statement has to end itself, because other statements can follow it in the generated
    // script.
    EXPECT_EQ(groupTriggers.back(), ';');
    const std::string after = JoinLines(project->afterScript, "\n");
    EXPECT_NE(after.find("CREATE VIEW \"Big lines\""), std::string::npos) << after;
    const std::string lineTriggers = JoinLines(EntityNamed(*project, "Order line").UserTriggers, "\n");
    EXPECT_NE(lineTriggers.find("\"Where\" < \"Line no\""), std::string::npos) << lineTriggers;
    // Searching backwards from position 0 can match only at the start, so this tests that the text
    // begins as an SQL comment and will not be executed.
    EXPECT_EQ(lineTriggers.rfind("--", 0), 0u) << lineTriggers;

    // The model's script makes the same database again, statement texts and all.
    const auto model = dir.path() / "hand.vtx";
    SaveToFile(*project, model.string());
    const auto script = dir.path() / "hand-again.sql";
    const auto generated = test::generateScript(model.string(), script.string(),
                                                BuildSwitches(*settings.sady.TypeSetById(kSqliteSet)));
    ASSERT_EQ(generated.status, 0) << generated.err;
    test::TempDir again;
    engines::SqliteDatabase db(again.path());
    ASSERT_NO_THROW(db.RunScript(script)) << test::readWhole(script);
    db.Execute("INSERT INTO \"Group\" (\"Order\") VALUES ('a')");
    // QueryCount returns the value selected, here the key of the only row. The first key
    // AUTOINCREMENT hands out is 1.
    EXPECT_EQ(db.QueryCount("SELECT \"Select\" FROM \"Group\""), 1);
    // The trigger aborts an insert with an empty "Order", so the error proves that it was
    // recreated and works.
    EXPECT_ANY_THROW(db.Execute("INSERT INTO \"Group\" (\"Order\") VALUES ('')"));
    EXPECT_EQ(
        db.QueryCount("SELECT COUNT(*) FROM sqlite_schema WHERE name IN ('Big lines', 'ix_expr', 'ix_pair')"),
        3);
    // The pattern has no wildcard at its end, so the option must be the last thing in the stored
    // statement.
    EXPECT_EQ(db.QueryCount(
                  "SELECT COUNT(*) FROM sqlite_schema WHERE name = 'Shipment' AND sql LIKE '%WITHOUT ROWID'"),
              1);
    const auto reversedAgain = Reverse(again.path() / "scratch.sqlite");
    EXPECT_EQ(RelationLines(*reversedAgain), RelationLines(*project));
    EXPECT_EQ(ColumnTextFacts(*reversedAgain), ColumnTextFacts(*project));
}

// Two separate cases: things switched off or left out, and triggers placed in the script after the
// tables.
TEST_F(SqliteReader, OptionsAndUncheckedTablesLeaveThingsOut)
{
    WriteHandWritten(dir.path());
    TDirectOptions options;
    options.indexes = options.triggers = options.views = false;
    // "Order line" is a side of both relations the full reversal finds, so leaving it out brings
    // the relations from 2 to 0.
    const auto project = Reverse(DatabaseFile(), options, {"Order line"});
    EXPECT_EQ(project->entities.Count(), 2);
    EXPECT_EQ(project->relations.Count(), 0);
    EXPECT_EQ(project->indexes.Count(), 0);
    EXPECT_TRUE(project->afterScript.empty());
    EXPECT_TRUE(EntityNamed(*project, "Group").UserTriggers.empty());
    // Shipment's key columns stay its own, not migrated.
    EXPECT_EQ(AttributeNamed(*project, "Shipment", "order_where").oidFKAtr, 0);

    TDirectOptions afterScript;
    // With perEntity off, trigger texts go into the model's afterScript instead of the
    // UserTriggers of their table.
    afterScript.perEntity = false;
    const auto placed = Reverse(DatabaseFile(), afterScript);
    EXPECT_TRUE(EntityNamed(*placed, "Group").UserTriggers.empty());
    EXPECT_NE(JoinLines(placed->afterScript, "\n").find("CREATE TRIGGER"), std::string::npos);
}

// The message must contain the path of the file in both cases, so that a user can tell which one
// failed.
TEST_F(SqliteReader, MissingAndDamagedFilesAreNamedAndNothingIsCreated)
{
    const auto missing = dir.path() / "missing.db";
    try {
        Reverse(missing);
        FAIL() << "no error";
    } catch (const ERevError &error) {
        EXPECT_NE(std::string(error.what()).find(missing.string()), std::string::npos) << error.what();
    }
    // SQLite creates a missing file when it opens one by default, so the reader has to prevent
    // that.
    EXPECT_FALSE(std::filesystem::exists(missing));

    // SQLite does not read the header when it opens a file. The failure appears only with the
    // first query and must still arrive as an ERevError.
    const auto damaged = dir.path() / "damaged.db";
    std::ofstream(damaged) << "this is no database, just some text that is long enough to look like a page";
    try {
        Reverse(damaged);
        FAIL() << "no error";
    } catch (const ERevError &error) {
        EXPECT_NE(std::string(error.what()).find(damaged.string()), std::string::npos) << error.what();
    }
}

// Runs the reader through the command line: one successful call whose model is loaded again, then
// calls that must fail.
TEST_F(SqliteReader, CommandWritesTheModelAndFailsOnBadArguments)
{
    WriteHandWritten(dir.path());
    const auto model = dir.path() / "out.vtx";
    const auto done =
        test::runCli({"--typesets", test::kDefinitions, "reverse", "sqlite", DatabaseFile().string(),
                      "--tables", "Group,Shipment", "--no-triggers", "-o", model.string()});
    ASSERT_EQ(done.status, 0) << done.err;
    tprojekt project;
    ASSERT_TRUE(LoadFromFile(project, model.string()));
    EXPECT_EQ(project.entities.Count(), 2);
    EXPECT_EQ(project.typeSet->OID, kSqliteSet);
    EXPECT_TRUE(EntityNamed(project, "Group").UserTriggers.empty());

    struct Case
    {
        std::vector<std::string> args;
        // 1 is for a well-formed command that fails on its file or table, 2 for arguments the
        // command does not accept.
        int status;
        const char *message;
    } const cases[] = {
        {{"reverse", "sqlite", (dir.path() / "none.db").string(), "-o", model.string()}, 1, "none.db"},
        {{"reverse", "sqlite", DatabaseFile().string(), "--tables", "Nope", "-o", model.string()}, 1, "Nope"},
        {{"reverse", "sqlite", DatabaseFile().string(), "--user", "u", "-o", model.string()}, 2, "--user"},
        {{"reverse", "sqlite", DatabaseFile().string(), "--socket", "s", "-o", model.string()},
         2,
         "--socket"},
        {{"reverse", "sqlite", "a.db", "b.db", "-o", model.string()}, 2, "one database file"},
    };
    for (const Case &c : cases) {
        std::vector<std::string> args = {"--typesets", test::kDefinitions};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto result = test::runCli(args);
        EXPECT_EQ(result.status, c.status) << testing::PrintToString(c.args) << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
    // The command, like the reader itself, must not create the file it could not find.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "none.db"));
}

} // namespace
} // namespace veltrix::reverse::test_direct
