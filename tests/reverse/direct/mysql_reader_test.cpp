// The MariaDB / MySQL reader on the private MariaDB server of the engine tests: the showcase
// generated, applied, reversed and compared with the model it came from; a database written by
// hand with awkward names and every kind of object; servers that refuse or are not there.
#include "reverse/mysql_reader.h"

#include "direct/direct_fixture.h"

#include "core/model_file.h"
#include "engines/mariadb_database.h"
#include "support/local_server.h"
#include "support/run_cli.h"

#include <fstream>

namespace veltrix::reverse::test_direct {
namespace {

using namespace core;

// Works out from the model and the switches which catalog a database should have, without asking a
// server. Normalising brings the result into one common form, so that CompareCatalogs doesn't
// report mere differences of spelling or order.
engines::Catalog CatalogOf(const tprojekt &project, const engines::SwitchOverrides &switches)
{
    engines::Catalog catalog =
        engines::ExpectedCatalog(project, engines::MariadbDatabase::Platform(), switches);
    engines::Normalize(catalog);
    return catalog;
}

// Adds the MariaDB side to the shared fixture. The databases are local objects of the tests and
// not fields here, so a test can hold two of them at once.
class MysqlReader : public DirectReaderTest
{
protected:
    void SetUp() override
    {
        std::string why;
        // A machine where the server can't run makes the test fail instead of skipping it. After a
        // fatal failure in SetUp GoogleTest doesn't enter the test body.
        if (!engines::MariadbDatabase::Available(why))
            GTEST_FAIL() << "MariaDB cannot run here: " << why;
    }

    static TDirectTarget TargetOf(const engines::MariadbDatabase &db)
    {
        TDirectTarget target;
        // MySQL clients take "localhost" as a call for the socket instead of TCP, so the path
        // below decides which server answers. No password is set for this user.
        target.host = "localhost";
        target.socket = engines::MariadbDatabase::SocketPath();
        target.user = engines::MariadbDatabase::UserName();
        target.database = db.DatabaseName();
        return target;
    }

    // Hides the Reverse of the base class, which is why the call below names the base. Each call
    // makes a new reader that is gone before the fixture, so the callback into the fixture can't
    // outlive it.
    std::unique_ptr<tprojekt> Reverse(const engines::MariadbDatabase &db, const TDirectOptions &options = {},
                                      const std::vector<std::string> &leftOut = {})
    {
        TMysqlReader reader;
        return DirectReaderTest::Reverse(reader, TargetOf(db), options, leftOut);
    }

    // The showcase on the MySQL / MariaDB type set and its script with every rule declared.
    std::string ShowcaseScript(engines::SwitchOverrides &switches)
    {
        // The results leave in three ways: the model's path is returned, `switches` is filled, and
        // the script stays as build.sql in the test's folder, where the caller picks it up. The
        // caller must use the same switches for its comparison, or the expected catalog would
        // describe another script.
        const std::string model = (dir.path() / "showcase-100.vtx").string();
        test::convertModel(test::exampleModel("showcase"), kMysqlSet, model, false);
        switches = BuildSwitches(*settings.sady.TypeSetById(kMysqlSet));
        const auto script = dir.path() / "build.sql";
        const auto generated = test::generateScript(model, script.string(), switches);
        // The ASSERT macros need a function without a result, so a failed generation is thrown and
        // ends the test that way.
        if (generated.status != 0)
            throw std::runtime_error(generated.err);
        return model;
    }
};

// Needs no server and so no fixture: the rows hold column descriptions as a server would give
// them.
TEST(MysqlTypes, ColumnTypesMapOntoTheTypeSet)
{
    struct Case
    {
        // In the rows the two type texts are followed by the character length, the precision, the
        // scale and the extra text, as varchar(40) and decimal(12,2) show.
        TMysqlColumn column;
        std::int32_t id, length, decimals;
        const char *def, *def2;
        // False for enum, which still gets an id (22), so a reader has a type to put in while it
        // can tell that the match is not a real one.
        bool known;
    } const cases[] = {
        {{"varchar", "varchar(40)", 40, 0, 0, ""}, 20, 40, 0, "", "", true},
        {{"char", "char(3)", 3, 0, 0, ""}, 10, 3, 0, "", "", true},
        {{"int", "int(11)", 0, 10, 0, "auto_increment"}, 44, 0, 0, "", "", true},
        {{"bigint", "bigint(20)", 0, 19, 0, "auto_increment"}, 46, 0, 0, "", "", true},
        {{"int", "int(10) unsigned", 0, 10, 0, "auto_increment"},
         40,
         0,
         0,
         "unsigned AUTO_INCREMENT",
         "",
         true},
        {{"smallint", "smallint(6)", 0, 5, 0, "auto_increment"}, 30, 0, 0, "AUTO_INCREMENT", "", true},
        {{"tinyint", "tinyint(1)", 0, 0, 0, ""}, 110, 0, 0, "", "", true},
        {{"tinyint", "tinyint(4)", 0, 0, 0, ""}, 32, 0, 0, "", "", true},
        {{"decimal", "decimal(12,2)", 0, 12, 2, ""}, 102, 12, 2, "", "", true},
        {{"timestamp", "timestamp", 0, 0, 0, "on update current_timestamp()"},
         76,
         0,
         0,
         "",
         "ON UPDATE current_timestamp()",
         true},
        {{"datetime", "datetime", 0, 0, 0, "DEFAULT_GENERATED on update CURRENT_TIMESTAMP"},
         74,
         0,
         0,
         "",
         "ON UPDATE CURRENT_TIMESTAMP",
         true},
        {{"varbinary", "varbinary(16)", 16, 0, 0, ""}, 84, 16, 0, "", "", true},
        {{"mediumblob", "mediumblob", 0, 0, 0, ""}, 80, 0, 0, "", "", true},
        {{"year", "year(4)", 0, 0, 0, ""}, 78, 0, 0, "", "", true},
        {{"enum", "enum('a','b')", 0, 0, 0, ""}, 22, 0, 0, "", "", false},
    };
    // In these rows precision reaches the result for decimal alone: an int with precision 10 has
    // length 0. The display width parts tinyint(1), id 110, from tinyint(4), id 32. Auto-increment
    // is covered by the ids 44 and 46 for plain int and bigint, but becomes text in def for
    // smallint and unsigned int. An "on update" clause moves to def2, and DEFAULT_GENERATED is
    // dropped.
    for (const Case &c : cases) {
        const TMysqlType type = MysqlType(c.column);
        EXPECT_EQ(type.id, c.id) << c.column.columnType;
        EXPECT_EQ(type.length, c.length) << c.column.columnType;
        EXPECT_EQ(type.decimals, c.decimals) << c.column.columnType;
        EXPECT_EQ(type.def, c.def) << c.column.columnType;
        EXPECT_EQ(type.def2, c.def2) << c.column.columnType;
        EXPECT_EQ(type.known, c.known) << c.column.columnType;
    }
}

// Checks the round trip twice: first the reversed model against the original in memory, then a
// second database, built from the reversed model, against the first one.
TEST_F(MysqlReader, ShowcaseComesBackAndGeneratesTheSameDatabaseAgain)
{
    engines::SwitchOverrides switches;
    const std::string model = ShowcaseScript(switches);
    tprojekt original;
    ASSERT_TRUE(LoadFromFile(original, model));
    original.SetFileLock(false);
    engines::MariadbDatabase db;
    ASSERT_NO_THROW(db.RunScript(dir.path() / "build.sql"));
    // Read from the live server and kept as the reference for the second database.
    const engines::Catalog before = db.ReadCatalog();

    const auto reversed = Reverse(db);
    // Both catalogs are derived with the same switches, so a difference can come from the models
    // alone. An empty list means they agree.
    auto differences =
        engines::CompareCatalogs(CatalogOf(original, switches), CatalogOf(*reversed, switches));
    EXPECT_TRUE(differences.empty()) << testing::PrintToString(differences);
    EXPECT_EQ(RelationLines(*reversed), RelationLines(original));
    EXPECT_EQ(ColumnTextFacts(*reversed), ColumnTextFacts(original));
    // Follows one check by hand. Its name has to match in full, but the value list is just
    // searched for, because the server may word the expression around it in its own way.
    const TAtribut &status = AttributeNamed(*reversed, "CUSTOMER_ORDER", "STATUS");
    EXPECT_EQ(status.AtrConstraint, "CK_CUSTOMER_ORDER_STATUS");
    EXPECT_NE(status.AtrCheck.find("'NEW','PAID','SENT'"), std::string::npos) << status.AtrCheck;

    const auto again = dir.path() / "reversed.vtx";
    SaveToFile(*reversed, again.string());
    // The second script leaves out the user triggers and the after script, where the reader keeps
    // the texts of triggers, views and routines. The second database then rests on what the reader
    // stored as tables, columns, indexes and relations.
    engines::SwitchOverrides tablesOnly = switches;
    tablesOnly["LTRIGGERSUSERGENER"] = tablesOnly["LAFTERSCRIPT"] = false;
    const auto script = dir.path() / "again.sql";
    const auto generated = test::generateScript(again.string(), script.string(), tablesOnly);
    ASSERT_EQ(generated.status, 0) << generated.err;
    engines::MariadbDatabase second;
    ASSERT_NO_THROW(second.RunScript(script)) << test::readWhole(script);
    // InnoDB treats RESTRICT and NO ACTION alike, so a rule that comes back under the other name
    // is not counted as a difference.
    differences = engines::CompareCatalogs(before, second.ReadCatalog(), {.restrictMeansNoAction = true});
    EXPECT_TRUE(differences.empty()) << testing::PrintToString(differences);
}

// Reserved words, blanks, accents, quotes and backticks in names; composite keys; keys between
// differently named columns; a key to a table that does not exist; every kind of object.
const char *const kHandWritten = R"sql(
SET NAMES utf8mb4;
SET foreign_key_checks = 0;
CREATE TABLE `Group` (`Select` int AUTO_INCREMENT PRIMARY KEY, `Order` varchar(20) NOT NULL DEFAULT 'x''y',
    `Count` int unsigned, `changed` timestamp NOT NULL DEFAULT current_timestamp() ON UPDATE current_timestamp());
CREATE TABLE `Order line` (
    `Where` int NOT NULL, `Line no` smallint NOT NULL, `Qty``s` decimal(9,3) CHECK (`Qty``s` > 0),
    `Grp` int, `Kód` char(2) UNIQUE, `say "hi"` text, `flag` boolean DEFAULT 1,
    PRIMARY KEY (`Where`, `Line no`),
    CONSTRAINT `two columns` CHECK (`Where` < `Line no`),
    CONSTRAINT `fk grp` FOREIGN KEY (`Grp`) REFERENCES `Group` (`Select`) ON DELETE CASCADE ON UPDATE SET NULL);
CREATE TABLE Shipment (
    ship_id int NOT NULL, order_where int NOT NULL, order_line smallint NOT NULL, ghost int,
    PRIMARY KEY (ship_id, order_where, order_line),
    CONSTRAINT fk_line FOREIGN KEY (order_where, order_line) REFERENCES `Order line` (`Where`, `Line no`),
    CONSTRAINT fk_ghost FOREIGN KEY (ghost) REFERENCES nowhere (id));
CREATE INDEX `ix lines` ON `Order line` (`Grp` DESC, `Line no`);
CREATE UNIQUE INDEX ix_pair ON Shipment (order_line, ghost);
CREATE VIEW `Big lines` AS SELECT `Where`, `Qty``s` FROM `Order line` WHERE `Qty``s` > 10;
CREATE TRIGGER `Group name` BEFORE INSERT ON `Group` FOR EACH ROW SET NEW.`Order` = UPPER(NEW.`Order`);
DELIMITER //
CREATE PROCEDURE `add line`(IN w int, OUT n int) BEGIN SELECT COUNT(*) INTO n FROM `Order line` WHERE `Where` = w; END//
CREATE FUNCTION twice(x int) RETURNS int DETERMINISTIC RETURN x * 2//
DELIMITER ;
)sql";

// Reads the kHandWritten objects back, checks where each kind is stored in the model, and at the
// end generates a script from that model and runs it.
TEST_F(MysqlReader, HandWrittenObjectsLandWhereTheyBelong)
{
    engines::MariadbDatabase db;
    std::ofstream(dir.path() / "fixture.sql") << kHandWritten;
    ASSERT_NO_THROW(db.RunScript(dir.path() / "fixture.sql"));
    const auto project = Reverse(db);

    // The script creates three tables. `nowhere` is just named by fk_ghost, which the server
    // accepts because foreign_key_checks is 0. It must not become an entity, and the relations
    // below must not show that key.
    ASSERT_EQ(project->entities.Count(), 3) << JoinLines(log, "\n");
    EXPECT_EQ(AttributeNamed(*project, "Group", "Select").oidType, 44);
    const TAtribut &order = AttributeNamed(*project, "Group", "Order");
    EXPECT_EQ(order.oidType, 20);
    EXPECT_EQ(order.AtrLength, 20);
    // A default is kept as an SQL literal, with its quotes and the doubled quote inside, so it can
    // go back into a script as it is.
    EXPECT_EQ(order.AtrDefault, "'x''y'");
    EXPECT_EQ(AttributeNamed(*project, "Group", "Count").AtrDef, "unsigned");
    const TAtribut &changed = AttributeNamed(*project, "Group", "changed");
    EXPECT_EQ(changed.AtrDef2, "ON UPDATE current_timestamp()");
    EXPECT_EQ(changed.AtrDefault, "current_timestamp()");
    // The column's name is held unquoted, with a single backtick, whereas its check stays SQL text
    // and keeps the backtick doubled.
    const TAtribut &quantity = AttributeNamed(*project, "Order line", "Qty`s");
    EXPECT_EQ(quantity.oidType, 102);
    EXPECT_EQ(quantity.AtrDecimal, 3);
    EXPECT_EQ(quantity.AtrCheck, "`Qty``s` > 0");
    // The literal is cut after the escape because \x takes in all the hex digits that follow, and
    // the d of the name would be read as one of them.
    EXPECT_TRUE(AttributeNamed(*project, "Order line",
                               "K\xF3"
                               "d")
                    .AtrUnique); // ó in Windows-1250
    // MariaDB stores boolean as tinyint(1), which the type test above maps to id 110.
    EXPECT_EQ(AttributeNamed(*project, "Order line", "flag").oidType, 110);

    // ON UPDATE SET NULL reads as 1 and ON DELETE CASCADE as 3; a key without rules gives 2/2. The
    // key of Shipment is part of its primary key, so that relation has kind 0 and the child is
    // marked dependent. The key of `Order line` lies outside its primary key and has kind 1.
    EXPECT_EQ(
        RelationLines(*project),
        (std::vector<std::string>{"GROUP -> ORDER LINE 1 1/3: GRP=SELECT (role)",
                                  "ORDER LINE -> SHIPMENT 0 2/2: ORDER_WHERE=WHERE (role) ORDER_LINE=LINE NO "
                                  "(role) dependent"}));

    std::map<std::string, const TIndex *> indexes;
    for (const TIndex *index : project->indexes)
        indexes[index->Name] = index;
    // These asserts guard the lookups below: for a missing name operator[] would insert a null
    // pointer, which is then dereferenced.
    ASSERT_EQ(indexes.count("ix lines"), 1u);
    ASSERT_EQ(indexes.count("ix_pair"), 1u);
    EXPECT_TRUE(indexes["ix_pair"]->IndexUnique);
    // The items are deliberately left unsorted, since the order of its columns is part of what an
    // index means.
    std::vector<std::string> items;
    for (const TIndex_item *item : project->indexItems)
        if (item->oidInd == indexes["ix lines"]->OID)
            items.push_back(item->Name + (item->IndItDescend ? " desc" : ""));
    EXPECT_EQ(items, (std::vector<std::string>{"Grp desc", "Line no"}));

    const std::string groupTriggers = JoinLines(EntityNamed(*project, "Group").UserTriggers, "\n");
    EXPECT_NE(groupTriggers.find("CREATE TRIGGER `Group name` BEFORE INSERT ON `Group` FOR EACH ROW"),
              std::string::npos)
        << groupTriggers;
    // The text of a trigger ends with the delimiter on a line of its own, so a script that has
    // switched to // sends the trigger as one statement.
    EXPECT_EQ(EntityNamed(*project, "Group").UserTriggers.back(), "//");
    // This check names two columns and so fits no single attribute, unlike the one on Qty`s. It
    // comes back as an ALTER TABLE statement kept with the table's user triggers.
    const std::string lineTriggers = JoinLines(EntityNamed(*project, "Order line").UserTriggers, "\n");
    EXPECT_NE(lineTriggers.find("ALTER TABLE `Order line` ADD CONSTRAINT `two columns` CHECK"),
              std::string::npos)
        << lineTriggers;
    const std::string after = JoinLines(project->afterScript, "\n");
    EXPECT_NE(after.find("CREATE VIEW `Big lines` AS"), std::string::npos) << after;
    // The name of the first database must not be left in the texts, or the view would still point
    // there when the script runs in the second one.
    EXPECT_EQ(after.find(db.DatabaseName()), std::string::npos) << after;
    // The server lists parameters in its own form: the names are quoted, and the plain int of the
    // script comes back as int(11).
    EXPECT_NE(after.find("DELIMITER //\nCREATE PROCEDURE `add line`(IN `w` int(11), OUT `n` int(11))"),
              std::string::npos)
        << after;
    EXPECT_NE(after.find("CREATE FUNCTION `twice`(`x` int(11)) RETURNS int(11) DETERMINISTIC"),
              std::string::npos)
        << after;

    // The statement texts run where the scripts put them.
    const auto model = dir.path() / "hand.vtx";
    SaveToFile(*project, model.string());
    engines::SwitchOverrides switches = BuildSwitches(*settings.sady.TypeSetById(kMysqlSet));
    const auto script = dir.path() / "hand-again.sql";
    const auto generated = test::generateScript(model.string(), script.string(), switches);
    ASSERT_EQ(generated.status, 0) << generated.err;
    engines::MariadbDatabase second;
    EXPECT_NO_THROW(second.RunScript(script)) << test::readWhole(script);
    // Calling the function shows that its body came across and not just its header.
    EXPECT_EQ(second.QueryCount("SELECT twice(21)"), 42);
}

TEST_F(MysqlReader, OptionsAndUncheckedTablesLeaveThingsOut)
{
    engines::MariadbDatabase db;
    std::ofstream(dir.path() / "fixture.sql") << kHandWritten;
    ASSERT_NO_THROW(db.RunScript(dir.path() / "fixture.sql"));
    TDirectOptions options;
    // The four kinds are switched off together. The trigger on Group and the index on Shipment
    // belong to tables that are still read, so their absence below is due to these options and not
    // to the table left out.
    options.indexes = options.triggers = options.views = options.procedures = false;
    // `Order line` is one end of both relations in the script, as child of Group and as parent of
    // Shipment. Leaving it out takes both relations away and keeps two of the three tables.
    const auto project = Reverse(db, options, {"Order line"});
    EXPECT_EQ(project->entities.Count(), 2);
    EXPECT_EQ(project->relations.Count(), 0);
    EXPECT_EQ(project->indexes.Count(), 0);
    EXPECT_TRUE(project->afterScript.empty());
    EXPECT_TRUE(EntityNamed(*project, "Group").UserTriggers.empty());
}

TEST_F(MysqlReader, WrongPasswordAndMissingServerAreNamedWithoutThePassword)
{
    engines::MariadbDatabase db;
    // Users belong to the server and not to one database, so this one may still exist from an
    // earlier run, and OR REPLACE covers that case.
    db.Execute("CREATE OR REPLACE USER 'veltrix_reader'@'localhost' IDENTIFIED BY 'right-one'");
    TDirectTarget target = TargetOf(db);
    target.user = "veltrix_reader";
    target.password = "wrong-secret";
    TMysqlReader reader;
    try {
        reader.LogIn(target);
        // Reached when LogIn doesn't throw: the failure is recorded and the test returns. An
        // exception of another type passes the handler and is reported by GoogleTest as a failure.
        FAIL() << "no error";
    } catch (const ERevError &error) {
        const std::string message = error.what();
        // The message must say where the login was tried and why it was refused, but must not
        // repeat the password.
        EXPECT_NE(message.find(target.socket), std::string::npos) << message;
        EXPECT_NE(message.find("Access denied"), std::string::npos) << message;
        EXPECT_EQ(message.find("wrong-secret"), std::string::npos) << message;
    }
    // A refused login leaves no tables in the reader. The same reader is then used for the next
    // attempt, so a failure must not make it unusable.
    EXPECT_EQ(reader.TableCount(), 0);

    TDirectTarget nowhere;
    nowhere.host = "127.0.0.1";
    // The port was free when asked for, so no server is expected behind it and the connection
    // fails at once. The host is given as a number, which makes the client use TCP instead of a
    // socket.
    nowhere.port = test::FreeLoopbackPort();
    nowhere.database = "shop";
    nowhere.password = "wrong-secret";
    try {
        reader.LogIn(nowhere);
        FAIL() << "no error";
    } catch (const ERevError &error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("127.0.0.1:" + std::to_string(nowhere.port)), std::string::npos) << message;
        EXPECT_EQ(message.find("wrong-secret"), std::string::npos) << message;
    }

    // The argument names the client library to load. The constructor stands outside the try block,
    // so the missing library has to show up in LogIn and not before.
    TMysqlReader noLibrary("libno-such-client.so.0");
    try {
        noLibrary.LogIn(TargetOf(db));
        FAIL() << "no error";
    } catch (const ERevError &error) {
        EXPECT_NE(std::string(error.what()).find("libno-such-client.so.0"), std::string::npos)
            << error.what();
    }
}

TEST_F(MysqlReader, CommandWritesTheModelAndFailsOnBadArguments)
{
    engines::MariadbDatabase db;
    std::ofstream(dir.path() / "fixture.sql") << kHandWritten;
    ASSERT_NO_THROW(db.RunScript(dir.path() / "fixture.sql"));
    db.Execute("CREATE OR REPLACE USER 'veltrix_cli'@'localhost' IDENTIFIED BY 'pass-secret'");
    // A new user starts without rights to the database, and without the grant the command would
    // have nothing to read.
    db.Execute("GRANT ALL ON `" + db.DatabaseName() + "`.* TO 'veltrix_cli'@'localhost'");
    const auto password = dir.path() / "password";
    // The line end must not count as part of the password, since the login below has to succeed
    // with this file.
    std::ofstream(password) << "pass-secret\n";
    const auto model = dir.path() / "out.vtx";
    const std::string socket = engines::MariadbDatabase::SocketPath();
    // The placement option sends the triggers to the after script, whereas the reader's default,
    // seen in the test of the hand-written objects, keeps them with their tables. The search for
    // CREATE TRIGGER below depends on it.
    const auto done =
        test::runCli({"--typesets", test::kDefinitions, "reverse", "mysql", "localhost", db.DatabaseName(),
                      "--socket", socket, "--user", "veltrix_cli", "--password-file", password.string(),
                      "--placement", "afterscript", "-o", model.string()});
    ASSERT_EQ(done.status, 0) << done.err;
    EXPECT_EQ(done.out.find("pass-secret"), std::string::npos);
    tprojekt project;
    ASSERT_TRUE(LoadFromFile(project, model.string()));
    EXPECT_EQ(project.entities.Count(), 3);
    // The type set is stored with the model, so a model loaded from the file has to know it is one
    // for MySQL.
    EXPECT_EQ(project.typeSet->OID, kMysqlSet);
    EXPECT_NE(JoinLines(project.afterScript, "\n").find("CREATE TRIGGER"), std::string::npos);

    // The cases read this file when they run, so it may be overwritten just now, after the
    // successful command.
    std::ofstream(password) << "wrong-secret\n";
    const std::string port = std::to_string(test::FreeLoopbackPort());
    struct Case
    {
        std::vector<std::string> args;
        // Status 1 stands for a run that started and failed: login refused, no server, unknown
        // table. Status 2 stands for a command line that was turned down: a port that is not a
        // number, no database, an option that doesn't apply here.
        int status;
        std::string message;
    } const cases[] = {
        {{"reverse", "mysql", "localhost", db.DatabaseName(), "--socket", socket, "--user", "veltrix_cli",
          "--password-file", password.string(), "-o", model.string()},
         1,
         "Access denied"},
        {{"reverse", "mysql", "127.0.0.1:" + port, "shop", "-o", model.string()}, 1, "127.0.0.1:" + port},
        {{"reverse", "mysql", "localhost", db.DatabaseName(), "--socket", socket, "--user",
          engines::MariadbDatabase::UserName(), "--tables", "Nope", "-o", model.string()},
         1,
         "Nope"},
        {{"reverse", "mysql", "localhost:http", "shop", "-o", model.string()}, 2, "port"},
        {{"reverse", "mysql", "localhost", "-o", model.string()}, 2, "HOST[:PORT] and a DATABASE"},
        {{"reverse", "mysql", "localhost", "shop", "--ib4", "-o", model.string()}, 2, "--ib4"},
    };
    for (const Case &c : cases) {
        // Each case lists just its own arguments, and the type set option that all of them need is
        // put in front.
        std::vector<std::string> args = {"--typesets", test::kDefinitions};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto result = test::runCli(args);
        EXPECT_EQ(result.status, c.status) << testing::PrintToString(c.args) << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        // Both test passwords contain this word, so one search shows that neither of them gets
        // into an error message.
        EXPECT_EQ(result.err.find("secret"), std::string::npos) << result.err;
    }
}

} // namespace
} // namespace veltrix::reverse::test_direct
