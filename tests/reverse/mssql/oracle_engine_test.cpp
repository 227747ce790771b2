// The Oracle engine on a data dictionary served from memory through the data module: types,
// checks, keys, foreign keys with their delete rules, indexes, triggers, views, procedures, and
// rows of the SYS and SYSTEM schemas left out.
#include "memory_catalog.h"

#include "reverse/dmora.h"
#include "reverse/rev_error.h"
#include "reverse/revora.h"

#include "core/text.h"
#include "support/model_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace veltrix::reverse {
namespace {

using namespace core;
using test::TMemoryQuery;
using test::TResult;

// Each case gives OracleType one dictionary column and states the whole result. Which field
// supplies the length depends on the type: CHAR keeps DATA_LENGTH, while NUMBER takes
// DATA_PRECISION and ignores the 22 in DATA_LENGTH.
TEST(OracleTypeTable, TypesLengthsAndDecimals)
{
    // NUMBER with precision 10 and scale 2 gives type 40 with length 10 and 2 decimals, but with
    // precision 0 it gives type 42 and no length. FLOAT drops its precision of 126. The lower-case
    // names show that case does not matter. A type that is not recognised, the empty name
    // included, falls back to type 10 with length 10 and known set to false.
    struct Case
    {
        const char *type;
        std::int32_t length, precision, scale;
        TOraType expected;
    } const cases[] = {
        {"CHAR", 13, 0, 0, {10, 13, 0, true}},          {"VARCHAR2", 14, 0, 0, {20, 14, 0, true}},
        {"varchar", 5, 0, 0, {20, 5, 0, true}},         {"NUMBER", 22, 10, 2, {40, 10, 2, true}},
        {"NUMBER", 22, 0, 0, {42, 0, 0, true}},         {"NUMBER", 22, 5, 0, {40, 5, 0, true}},
        {"DECIMAL", 22, 8, 3, {50, 8, 3, true}},        {"FLOAT", 22, 126, 0, {100, 0, 0, true}},
        {"DATE", 7, 0, 0, {110, 0, 0, true}},           {"LONG RAW", 0, 0, 0, {150, 0, 0, true}},
        {"RAW", 16, 0, 0, {160, 16, 0, true}},          {"double precision", 8, 0, 0, {90, 0, 0, true}},
        {"TIMESTAMP(6)", 11, 0, 6, {10, 10, 0, false}}, {"", 0, 0, 0, {10, 10, 0, false}},
    };
    for (const Case &c : cases) {
        tAllTabColumn column;
        column.DataType = c.type;
        column.DataLength = c.length;
        column.DataPrecision = c.precision;
        column.DataScale = c.scale;
        const TOraType type = OracleType(column);
        // The type name alone would not tell the three NUMBER cases apart, so the trace adds
        // precision and scale.
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.precision) + "," + std::to_string(c.scale));
        EXPECT_EQ(type.typeId, c.expected.typeId);
        EXPECT_EQ(type.length, c.expected.length);
        EXPECT_EQ(type.decimals, c.expected.decimals);
        EXPECT_EQ(type.known, c.expected.known);
    }
}

// Replaces the database access of TDmOra with a lookup by statement, so that its loading code runs
// on rows held in memory.
class TMemoryDmOra : public TDmOra
{
public:
    // A statement needs an entry here before the module asks for it, even if it has no rows,
    // because at() throws std::out_of_range for a missing key.
    std::map<Statement, TResult> results;

protected:
    TCatalogQuery &Query(Statement statement) override
    {
        // The statements share one m_query, so a later call replaces the rows behind a reference
        // handed out earlier. A caller has to finish with one result before asking for the next.
        m_query.result = results.at(statement);
        return m_query;
    }

private:
    TMemoryQuery m_query;
};

// Sets up a small SHOP schema with a few rows that must be dropped or treated specially. The
// constructor only prepares the dictionary, so a test has to call read() before it looks at the
// project.
class OracleEngine : public ::testing::Test
{
protected:
    OracleEngine()
    {
        project = fixture.NewProject();
        engine.SetProject(project.get());
        // This has to be set before the module takes it over in the next statement. Both then
        // write to the same log, where the tests find messages from either.
        engine.OnProgress = [this](const TRevEngine &, const std::string &text) { log.push_back(text); };
        module.OnProgress = engine.OnProgress;
        auto &r = module.results;
        using M = TDmOra;
        // The order of the rows matters, because the tables are listed and placed in it. SYS.AUD$
        // must vanish on loading, while SKIPPED is loaded and only deselected later in read().
        r[M::AllTables] = {{"OWNER", "TABLE_NAME", "TABLESPACE_NAME"},
                           {{"SHOP", "DEPT", "USERS"},
                            {"SYS", "AUD$", "SYSTEM"},
                            {"SHOP", "SKIPPED", "USERS"},
                            {"SHOP", "EMP", "USERS"},
                            {"SHOP", "PROJ", "DATA"}}};
        // The lower-case owner "system" checks that schema names are compared without regard to
        // case. The "n" of DEPT.LOC goes the other way: only a capital N makes a column not null.
        // An empty precision reads as 0, which turns EMPNO into type 42. The V_EMP rows supply the
        // column list of that view.
        r[M::AllTabColumns] = {{"OWNER", "TABLE_NAME", "COLUMN_NAME", "DATA_TYPE", "DATA_LENGTH",
                                "DATA_PRECISION", "DATA_SCALE", "NULLABLE", "DATA_DEFAULT"},
                               {{"SHOP", "DEPT", "DEPTNO", "NUMBER", "22", "2", "0", "N", ""},
                                {"SHOP", "DEPT", "DNAME", "VARCHAR2", "14", "", "", "Y", "'none'"},
                                {"SHOP", "DEPT", "LOC", "CHAR", "13", "", "", "n", ""},
                                {"system", "DEPT", "HIDDEN", "CHAR", "1", "", "", "N", ""},
                                {"SHOP", "EMP", "EMPNO", "NUMBER", "22", "", "", "N", ""},
                                {"SHOP", "EMP", "ENAME", "VARCHAR2", "10", "", "", "Y", ""},
                                {"SHOP", "EMP", "SAL", "NUMBER", "22", "10", "2", "Y", "0"},
                                {"SHOP", "EMP", "HIREDATE", "DATE", "7", "", "", "Y", "SYSDATE"},
                                {"SHOP", "EMP", "DEPT_NO", "NUMBER", "22", "2", "0", "Y", ""},
                                {"SHOP", "EMP", "MGR", "NUMBER", "22", "", "", "Y", ""},
                                {"SHOP", "EMP", "STAMP", "TIMESTAMP(6)", "11", "", "6", "Y", ""},
                                {"SHOP", "PROJ", "PROJNO", "NUMBER", "22", "", "", "N", ""},
                                {"SHOP", "PROJ", "EMPNO", "NUMBER", "22", "", "", "N", ""},
                                {"SHOP", "PROJ", "DNAME", "VARCHAR2", "14", "", "", "Y", ""},
                                {"SHOP", "V_EMP", "EMPNO", "NUMBER", "22", "", "", "N", ""},
                                {"SHOP", "V_EMP", "ENAME", "VARCHAR2", "10", "", "", "Y", ""}}};
        // Three of the five foreign keys can become relations. FK_PROJ_DEPT points to a unique key
        // and FK_PROJ_GONE to a key that has no row here, and both must be dropped without
        // stopping the run.
        r[M::AllConstraints] = {{"OWNER", "CONSTRAINT_NAME", "CONSTRAINT_TYPE", "TABLE_NAME",
                                 "SEARCH_CONDITION", "R_OWNER", "R_CONSTRAINT_NAME", "DELETE_RULE"},
                                {{"SHOP", "PK_DEPT", "P", "DEPT", "", "", "", ""},
                                 {"SHOP", "UQ_DNAME", "U", "DEPT", "", "", "", ""},
                                 {"SHOP", "SYS_C001", "C", "DEPT", "DEPTNO IS NOT NULL", "", "", ""},
                                 {"SHOP", "CK_LOC", "C", "DEPT", "LOC IN ('A', 'B')", "", "", ""},
                                 {"SHOP", "PK_EMP", "P", "EMP", "", "", "", ""},
                                 {"SHOP", "FK_EMP_DEPT", "R", "EMP", "", "SHOP", "PK_DEPT", "SET NULL"},
                                 {"SHOP", "FK_EMP_MGR", "R", "EMP", "", "SHOP", "PK_EMP", "CASCADE"},
                                 {"SHOP", "CK_SAL_MGR", "C", "EMP", "SAL > 0 OR MGR IS NULL", "", "", ""},
                                 {"SHOP", "PK_PROJ", "P", "PROJ", "", "", "", ""},
                                 {"SHOP", "FK_PROJ_EMP", "R", "PROJ", "", "SHOP", "PK_EMP", "NO ACTION"},
                                 {"SHOP", "FK_PROJ_DEPT", "R", "PROJ", "", "SHOP", "UQ_DNAME", "NO ACTION"},
                                 {"SHOP", "FK_PROJ_GONE", "R", "PROJ", "", "SHOP", "PK_GONE", "NO ACTION"}}};
        // The number of rows decides where a check goes: CK_LOC has one column and ends up on it,
        // CK_SAL_MGR has two and becomes a statement. PROJ.EMPNO appears under both PK_PROJ and
        // FK_PROJ_EMP, which is what makes that relation identifying.
        r[M::AllconsColumns] = {{"OWNER", "CONSTRAINT_NAME", "TABLE_NAME", "COLUMN_NAME", "POSITION"},
                                {{"SHOP", "PK_DEPT", "DEPT", "DEPTNO", "1"},
                                 {"SHOP", "UQ_DNAME", "DEPT", "DNAME", "1"},
                                 {"SHOP", "SYS_C001", "DEPT", "DEPTNO", ""},
                                 {"SHOP", "CK_LOC", "DEPT", "LOC", ""},
                                 {"SHOP", "PK_EMP", "EMP", "EMPNO", "1"},
                                 {"SHOP", "FK_EMP_DEPT", "EMP", "DEPT_NO", "1"},
                                 {"SHOP", "FK_EMP_MGR", "EMP", "MGR", "1"},
                                 {"SHOP", "CK_SAL_MGR", "EMP", "SAL", ""},
                                 {"SHOP", "CK_SAL_MGR", "EMP", "MGR", ""},
                                 {"SHOP", "PK_PROJ", "PROJ", "PROJNO", "1"},
                                 {"SHOP", "PK_PROJ", "PROJ", "EMPNO", "2"},
                                 {"SHOP", "FK_PROJ_EMP", "PROJ", "EMPNO", "1"},
                                 {"SHOP", "FK_PROJ_DEPT", "PROJ", "DNAME", "1"}}};
        // PK_DEPT bears the name of a constraint, so it is loaded but not built as an index. I_AUD
        // belongs to SYS and is dropped on loading although its table is in SHOP, so the owner of
        // the index counts here.
        r[M::AllIndexes] = {
            {"OWNER", "INDEX_NAME", "TABLE_OWNER", "TABLE_NAME", "UNIQUENESS", "TABLESPACE_NAME"},
            {{"SHOP", "PK_DEPT", "SHOP", "DEPT", "UNIQUE", "USERS"},
             {"SHOP", "IX_EMP_NAME", "SHOP", "EMP", "NONUNIQUE", "IDX"},
             {"SHOP", "UX_EMP_SAL", "SHOP", "EMP", "UNIQUE", "IDX"},
             {"SYS", "I_AUD", "SHOP", "EMP", "UNIQUE", "SYSTEM"}}};
        r[M::AllIndColumns] = {{"INDEX_OWNER", "INDEX_NAME", "TABLE_OWNER", "TABLE_NAME", "COLUMN_NAME"},
                               {{"SHOP", "PK_DEPT", "SHOP", "DEPT", "DEPTNO"},
                                {"SHOP", "IX_EMP_NAME", "SHOP", "EMP", "ENAME"},
                                {"SHOP", "IX_EMP_NAME", "SHOP", "EMP", "HIREDATE"},
                                {"SHOP", "UX_EMP_SAL", "SHOP", "EMP", "SAL"}}};
        r[M::AllViews] = {
            {"OWNER", "VIEW_NAME", "TEXT"},
            {{"SHOP", "V_EMP", "select empno, ename from emp"}, {"SHOP", "V_ONE", "select 1 from dual"}}};
        // DESCRIPTION already holds the trigger's name, event and table, so the statement is made
        // from it and the body. TR_SKIPPED hangs on the deselected table and must not reach any
        // script.
        r[M::AllTriggers] = {{"OWNER", "TRIGGER_NAME", "TRIGGER_TYPE", "TRIGGERING_EVENT", "TABLE_OWNER",
                              "TABLE_NAME", "REFERENCING_NAMES", "WHEN_CLAUSE", "DESCRIPTION",
                              "TRIGGER_BODY"},
                             {{"SHOP", "TR_EMP", "BEFORE EACH ROW", "INSERT", "SHOP", "EMP", "", "",
                               "TR_EMP before insert on EMP for each row\n", "begin null; end;"},
                              {"SHOP", "TR_SKIPPED", "BEFORE EACH ROW", "INSERT", "SHOP", "SKIPPED", "", "",
                               "TR_SKIPPED before insert on SKIPPED\n", "begin null; end;"}}};
        // The empty comment of ENAME stands for a column that has a row but no text.
        r[M::AllColComments] = {{"OWNER", "TABLE_NAME", "COLUMN_NAME", "COMMENTS"},
                                {{"SHOP", "DEPT", "DNAME", "Name of the department"},
                                 {"SHOP", "DEPT", "LOC", "Where it sits"},
                                 {"SHOP", "EMP", "ENAME", ""}}};
        r[M::AllTabComments] = {{"OWNER", "TABLE_NAME", "TABLE_TYPE", "COMMENTS"},
                                {{"SHOP", "DEPT", "TABLE", "Departments"}, {"SHOP", "EMP", "TABLE", ""}}};
        // RAISE is spread over three rows that must be joined in this order, each bringing its own
        // line break. The package is loaded but gives no statement, and the SYS function is not
        // loaded at all.
        r[M::AllSources] = {
            {"OWNER", "NAME", "TYPE", "LINE", "TEXT"},
            {{"SHOP", "RAISE", "PROCEDURE", "1", "procedure raise(p number) is\n"},
             {"SHOP", "RAISE", "PROCEDURE", "2", "  begin null;\n"},
             {"SHOP", "RAISE", "PROCEDURE", "3", "end;\n"},
             {"SHOP", "PKG", "PACKAGE", "1", "package pkg is end;"},
             {"SYS", "STANDARD", "FUNCTION", "1", "function sys_one return number;"},
             {"SHOP", "ONE", "FUNCTION", "1", "function one return number is begin return 1; end;"}}};
    }

    // Runs the whole path from dictionary to model. The choice of tables has to fall between
    // loading, which fills AllTables, and Run, which builds from the tables still chosen.
    void read()
    {
        module.LoadTables(engine);
        module.LoadRest(engine);
        for (TAllTable &table : engine.AllTables)
            if (table.TableName == "SKIPPED")
                table.Chosen = false;
        engine.Run();
    }

    // Returns null for a table that was not built, which is how a test shows that SKIPPED stayed
    // out.
    const TEntita *entity(const std::string &name) const
    {
        for (const TEntita *e : project->entities)
            if (e->Name == name)
                return e;
        return nullptr;
    }
    // Searches by AtrColName and not by Name, because a foreign key column can take the parent's
    // name: EMP.DEPT_NO has the Name DEPTNO. An unknown table gives null for any column.
    const TAtribut *attribute(const std::string &table, const std::string &column) const
    {
        const TEntita *e = entity(table);
        for (const TAtribut *a : project->attributes)
            if (e && a->oidEnt == e->OID && a->AtrColName == column)
                return a;
        return nullptr;
    }
    const TRelace *relation(const std::string &name) const
    {
        for (const TRelace *rel : project->relations)
            if (rel->Name == name)
                return rel;
        return nullptr;
    }

    ::veltrix::test::ModelFixture fixture;
    // The engine gets only a raw pointer to this project. Declared before the engine, it is also
    // destroyed after it.
    std::unique_ptr<tprojekt> project;
    TMemoryDmOra module;
    TRevOra engine;
    std::vector<std::string> log;
};

TEST_F(OracleEngine, SystemSchemasAreLeftOutAndTablesListedByOwner)
{
    read();
    std::vector<std::string> listed;
    for (int i = 0; i < engine.AllTables.Count(); ++i)
        listed.push_back(engine.AllTables.Strings(i));
    // SKIPPED is still listed, since clearing Chosen does not remove a table from AllTables.
    EXPECT_EQ(listed, (std::vector<std::string>{"SHOP.DEPT", "SHOP.SKIPPED", "SHOP.EMP", "SHOP.PROJ"}));
    EXPECT_EQ(attribute("DEPT", "HIDDEN"), nullptr);
    // Of the four index rows only that of SYS is gone. PK_DEPT still counts, as it is left out
    // only when the model is built.
    EXPECT_EQ(engine.AllIndexes.Count(), 3);
    // Six source rows less the one of SYS; the package is among the five.
    EXPECT_EQ(engine.AllSources.Count(), 5);
    EXPECT_NE(std::find(log.begin(), log.end(), "Reading AllSources"), log.end());
    // Chosen tables only take places on the grid of six.
    EXPECT_EQ(entity("DEPT")->Position.x, 0);
    // SKIPPED comes between DEPT and EMP in the list. Had it taken a place, EMP would stand at 200
    // instead of 100.
    EXPECT_EQ(entity("EMP")->Position.x, 100);
    EXPECT_EQ(entity("PROJ")->Position.x, 200);
    EXPECT_EQ(entity("SKIPPED"), nullptr);
    EXPECT_EQ(entity("DEPT")->StorageText(), "tablespace USERS ");
    EXPECT_EQ(JoinLines(entity("DEPT")->Notes, "\n"), "Departments");
    EXPECT_TRUE(entity("EMP")->Notes.empty());
}

TEST_F(OracleEngine, ColumnsTakeTypesNullabilityDefaultsAndComments)
{
    read();
    struct Case
    {
        const char *table, *column;
        std::int32_t type, length, decimals;
        bool notNull;
        const char *defaultValue, *description;
    } const cases[] = {
        {"DEPT", "DEPTNO", 40, 2, 0, true, "", ""},
        {"DEPT", "DNAME", 20, 14, 0, false, "'none'", "Name of the department"},
        {"DEPT", "LOC", 10, 13, 0, false, "", "Where it sits"},
        {"EMP", "EMPNO", 42, 0, 0, true, "", ""},
        {"EMP", "SAL", 40, 10, 2, false, "0", ""},
        {"EMP", "HIREDATE", 110, 0, 0, false, "SYSDATE", ""},
        {"EMP", "STAMP", 10, 10, 0, false, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        const TAtribut *a = attribute(c.table, c.column);
        // The checks below dereference the attribute, so a missing one has to end the test here.
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->oidType, c.type);
        EXPECT_EQ(a->AtrLength, c.length);
        EXPECT_EQ(a->AtrDecimal, c.decimals);
        EXPECT_EQ(a->AtrNotNull, c.notNull);
        EXPECT_EQ(a->AtrDefault, c.defaultValue);
        EXPECT_EQ(a->AtrDescription, c.description);
    }
    // A type that is not recognised must not pass silently: the log has to name both the type and
    // the column that fell back to the default. The wording around them is left open.
    EXPECT_NE(std::find_if(log.begin(), log.end(),
                           [](const std::string &l) {
                               return l.find("TIMESTAMP(6)") != std::string::npos &&
                                      l.find("EMP.STAMP") != std::string::npos;
                           }),
              log.end());
}

TEST_F(OracleEngine, ChecksGoToColumnsOrToStatements)
{
    read();
    // SYS_C001 only says that DEPTNO is not null. The column already carries that as AtrNotNull,
    // so the condition is not kept as a check.
    EXPECT_EQ(attribute("DEPT", "DEPTNO")->AtrCheck, "");
    EXPECT_EQ(attribute("DEPT", "LOC")->AtrCheck, "LOC IN ('A', 'B')");
    EXPECT_EQ(attribute("EMP", "SAL")->AtrCheck, "");
    const std::string triggers = JoinLines(entity("EMP")->UserTriggers, "\n");
    // Searching backwards from position 0 can only match at the very start, so this requires the
    // check to come before the trigger text in the same list.
    EXPECT_EQ(
        triggers.rfind("alter table SHOP.EMP add constraint CK_SAL_MGR check SAL > 0 OR MGR IS NULL\n/\n", 0),
        0u)
        << triggers;
}

TEST_F(OracleEngine, KeysAndForeignKeysWithDeleteRules)
{
    read();
    EXPECT_TRUE(attribute("PROJ", "PROJNO")->AtrPK);
    EXPECT_TRUE(attribute("PROJ", "EMPNO")->AtrPK);
    EXPECT_FALSE(attribute("PROJ", "DNAME")->AtrPK);
    // SET NULL comes out as kRestrict, just like NO ACTION, and only CASCADE is carried over.
    // FK_EMP_MGR also covers a table that refers to itself.
    struct Case
    {
        const char *name, *parent, *child;
        std::uint8_t type, del;
        bool dependent;
    } const cases[] = {
        {"FK_EMP_DEPT", "DEPT", "EMP", kNonIdentifying, kRestrict, false},
        {"FK_EMP_MGR", "EMP", "EMP", kNonIdentifying, kCascade, false},
        {"FK_PROJ_EMP", "EMP", "PROJ", kIdentifying, kRestrict, true},
    };
    ASSERT_EQ(project->relations.Count(), 3); // none to the unique key, none to a missing key
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TRelace *rel = relation(c.name);
        ASSERT_NE(rel, nullptr);
        EXPECT_EQ(rel->ForeignKeyName, c.name);
        EXPECT_EQ(rel->OidEntParent, entity(c.parent)->OID);
        EXPECT_EQ(rel->OidEntChild, entity(c.child)->OID);
        EXPECT_EQ(rel->RelType, c.type);
        // The dictionary rows hold a delete rule but none for updates, so the update side is the
        // same for each relation.
        EXPECT_EQ(rel->RelRefParentUpdate, kRestrict);
        EXPECT_EQ(rel->RelRefParentDelete, c.del);
        EXPECT_EQ(entity(c.child)->EntDependent, c.dependent);
    }
    const TAtribut *deptNo = attribute("EMP", "DEPT_NO");
    // The linked column takes the name of the parent's column and keeps its own, DEPT_NO, as the
    // role name. Where both names agree, as for PROJ.EMPNO, the role name stays empty.
    EXPECT_EQ(deptNo->Name, "DEPTNO");
    EXPECT_EQ(deptNo->AtrRoleName, "DEPT_NO");
    EXPECT_EQ(deptNo->oidFKAtr, attribute("DEPT", "DEPTNO")->OID);
    EXPECT_EQ(attribute("PROJ", "EMPNO")->AtrRoleName, "");
    // Its foreign key led to the unique key and was dropped, so the column stays an ordinary one
    // with no relation.
    EXPECT_EQ(attribute("PROJ", "DNAME")->oidFKRel, 0);
    EXPECT_NE(std::find(log.begin(), log.end(), "EMP.DEPT_NO -> DEPT.DEPTNO"), log.end());
}

TEST_F(OracleEngine, IndexesLeaveOutThoseOfConstraints)
{
    read();
    std::vector<std::string> indexes;
    for (const TIndex *index : project->indexes) {
        // Packs name, uniqueness, storage and columns into one string, so that a single comparison
        // also covers the order of indexes and columns.
        std::string text =
            index->Name + (index->IndexUnique ? " unique" : "") + " [" + JoinLines(index->Storage, "") + "]";
        for (const TIndex_item *item : project->indexItems)
            if (item->oidInd == index->OID)
                text += " " + item->Name;
        indexes.push_back(text);
    }
    EXPECT_EQ(indexes, (std::vector<std::string>{"IX_EMP_NAME [tablespace IDX ] ENAME HIREDATE",
                                                 "UX_EMP_SAL unique [tablespace IDX ] SAL"}));
    // The engine keeps the loaded dictionary, so a second Run with other options needs no new
    // loading, only an empty project.
    engine.Options.indexes = false;
    project = fixture.NewProject();
    // The assignment above destroyed the old project, so the engine needs the new pointer before
    // it runs again.
    engine.SetProject(project.get());
    engine.Run();
    EXPECT_EQ(project->indexes.Count(), 0);
}

TEST_F(OracleEngine, TriggersViewsAndProceduresBecomeStatements)
{
    read();
    // The description ends in a line break of its own, which puts the body on the next line. The
    // slash on a line by itself ends the statement.
    const std::string trigger =
        "Create trigger TR_EMP before insert on EMP for each row\nbegin null; end;\n/\n";
    EXPECT_NE(JoinLines(entity("EMP")->UserTriggers, "\n").find(trigger), std::string::npos);
    // Views come first, then procedures and functions. V_EMP gets its column list from
    // AllTabColumns; V_ONE has no rows there, so the brackets are left out and two spaces remain.
    EXPECT_EQ(JoinLines(project->afterScript, "\n"),
              "Create view V_EMP (EMPNO, ENAME) as select empno, ename from emp\n/\n"
              "Create view V_ONE  as select 1 from dual\n/\n"
              "Create procedure raise(p number) is\n  begin null;\nend;\n/\n\n"
              "Create function one return number is begin return 1; end;\n/\n");

    // The five switches are given by position, so their order in the options matters. With this
    // set the views and procedures disappear, and the trigger moves from its table to the script
    // after the tables.
    engine.Options = {true, false, false, true, false};
    project = fixture.NewProject();
    engine.SetProject(project.get());
    engine.Run();
    EXPECT_EQ(JoinLines(project->afterScript, "\n"), trigger);
    EXPECT_EQ(JoinLines(entity("EMP")->UserTriggers, "\n").find("Create trigger"), std::string::npos);
}

} // namespace
} // namespace veltrix::reverse
