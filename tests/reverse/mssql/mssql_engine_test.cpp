// The SQL Server engine on a catalog served from memory: an order-entry database with user
// types, composite keys, role names, identifying and self relations, unique constraints, odd
// names and rows that point at nothing.
#include "memory_catalog.h"

#include "reverse/rev_error.h"
#include "reverse/revmssql.h"

#include "core/text.h"
#include "support/model_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace veltrix::reverse {
namespace {

using namespace core;
using test::TMemoryDma;

// Checks how catalog rows turn into a model. The first two tests call free functions for type
// numbers and statement texts; the others share a fixture that fills a TMemoryDma with one small
// database. Its read() loads the catalog, chooses the tables except Archive and runs the engine,
// and each test then looks at one side of the resulting project. The rows hold deliberate misfits,
// such as missing tables and columns, so a changed row can affect several tests. Tests that run
// the engine twice give it a fresh project in between.
TEST(MssqlTypeTable, UserTypeFirstThenTypeTopDown)
{
    // The pairs 80/45 and 0/45 show the precedence: the type is the same, yet the known user type
    // gives 180 and its absence 130. User type 257 is unknown, so 257/35 falls back to type 35 and
    // gives 110, while 257/231 finds neither and gives 0.
    struct Case
    {
        std::int32_t userType, type, id;
    } const cases[] = {
        {7, 56, 30},  {2, 39, 20},    {24, 55, 100},  {10, 63, 90}, {80, 45, 180}, // by user type
        {0, 45, 130}, {257, 35, 110}, {300, 58, 170},                              // by type
        {80, 0, 180}, {0, 122, 80},   {257, 231, 0},  {0, 0, 0},                   // none
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.userType) + "/" + std::to_string(c.type));
        EXPECT_EQ(MssqlTypeId(c.userType, c.type), c.id);
    }
}

TEST(MssqlStatements, PerTableArgumentsAreLiterals)
{
    // Arguments come in the order table, owner, qualifier and, for sp_statistics, index name. Each
    // becomes a Unicode literal with its quotes doubled, so a name can't end its literal early:
    // two quotes as a name become four inside the enclosing pair. An empty argument is still
    // passed, as N''.
    struct Case
    {
        Tdma::Statement statement;
        std::vector<std::string> arguments;
        const char *text;
    } const cases[] = {
        {Tdma::Sp_PKeys,
         {"Orders", "dbo", "shop"},
         "exec sp_pkeys @table_name = N'Orders', @table_owner = N'dbo', @table_qualifier = N'shop'"},
        {Tdma::Sp_PKeys,
         {"O'Brien'; drop table x--", "d'o", ""},
         "exec sp_pkeys @table_name = N'O''Brien''; drop table x--', @table_owner = N'd''o', "
         "@table_qualifier = N''"},
        {Tdma::Sp_Statistics,
         {"T", "dbo", "db", "IX_'a"},
         "exec sp_statistics @table_name = N'T', @table_owner = N'dbo', @table_qualifier = N'db', "
         "@index_name = N'IX_''a'"},
        {Tdma::sp_fkeys,
         {"''", "o", "q"},
         "exec sp_fkeys @pktable_name = N'''''', @pktable_owner = N'o', @pktable_qualifier = N'q'"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MssqlStatementText(c.statement, c.arguments), c.text);
}

// 8 + 120 = 128 characters, the longest name SQL Server allows, and well over the 50 the model
// keeps for an entity name.
const std::string kLongName = "Shipment" + std::string(120, 'x');

// The catalog: tables 1-7 and 11 (Archive, left unchosen), view 8, triggers 9 and 12, procedure
// 10, constraint objects from 20.
class MssqlEngine : public ::testing::Test
{
protected:
    MssqlEngine()
    {
        // The engine is given plain pointers, while the fixture keeps ownership of the project and
        // the module.
        project = fixture.NewProject();
        project->typeSetId = 60;
        engine.SetProject(project.get());
        engine.SetDataModule(&module);
        // Keeps each progress line in order, so a test can also check the lines around a message.
        engine.OnProgress = [this](const TRevEngine &, const std::string &text) { log.push_back(text); };

        // Ids link the lists: a column, index or constraint row names its table by the id given in
        // the first list, and a text row names its object the same way. Ids 98 and 99 are missing
        // from that list on purpose. Archive stands between Orders and OrderLines, so a table left
        // unchosen in the middle is covered.
        auto &r = module.results;
        r[Tdma::sp_tables].rows = {
            {"1", "shop", "dbo", "Customers", "U"},         {"2", "shop", "dbo", "Orders", "U"},
            {"11", "shop", "dbo", "Archive", "U"},          {"3", "shop", "dbo", "OrderLines", "U"},
            {"4", "shop", "dbo", "Products", "U"},          {"5", "shop", "dbo", "Employees", "U"},
            {"6", "shop", "dbo", "O'Brien Notes", "U"},     {"7", "shop", "dbo", kLongName, "U"},
            {"8", "shop", "dbo", "vOrders", "V"},           {"9", "shop", "dbo", "trOrders", "TR"},
            {"10", "shop", "dbo", "pTotals", "P"},          {"12", "shop", "dbo", "trArchive", "TR"},
            {"20", "shop", "dbo", "CK_Qty", "C"},           {"21", "shop", "dbo", "DF_Status", "D"},
            {"22", "shop", "dbo", "UQ_Product_Name", "UQ"}, {"23", "shop", "dbo", "CK_Dates", "C"},
            {"24", "shop", "dbo", "CK_Ghost", "C"},         {"26", "shop", "dbo", "CK_Archive", "C"},
        };
        // Name, table, column id, type, user type, status, length, precision, scale.
        r[Tdma::sp_columns].rows = {
            {"CustomerId", "1", "1", "56", "7", "128", "4", "10", "0"},
            {"Name", "1", "2", "39", "2", "8", "40", "40", "0"},
            {"Phone", "1", "3", "231", "257", "8", "40", "20", "0"},
            {"OrderId", "2", "1", "56", "7", "0", "4", "10", "0"},
            {"CustomerId", "2", "2", "56", "7", "0", "4", "10", "0"},
            {"Status", "2", "3", "47", "1", "0", "1", "1", "0"},
            {"Total", "2", "4", "63", "10", "8", "9", "12", "2"},
            {"OrderDate", "2", "5", "61", "12", "0", "8", "23", "3"},
            {"ShipDate", "2", "6", "61", "12", "8", "8", "23", "3"},
            {"CustName", "2", "7", "39", "2", "8", "40", "40", "0"},
            {"Note", "11", "1", "39", "2", "8", "10", "10", "0"},
            {"OrderNo", "3", "1", "56", "7", "0", "4", "10", "0"},
            {"LineNo", "3", "2", "52", "6", "0", "2", "5", "0"},
            {"ProdCode", "3", "3", "47", "1", "0", "10", "10", "0"},
            {"ProdVariant", "3", "4", "48", "5", "0", "1", "3", "0"},
            {"Qty", "3", "5", "55", "24", "0", "5", "7", "1"},
            {"ProdCode", "4", "1", "47", "1", "0", "10", "10", "0"},
            {"Variant", "4", "2", "48", "5", "0", "1", "3", "0"},
            {"Name", "4", "3", "39", "2", "0", "50", "50", "0"},
            {"Edition", "4", "4", "52", "6", "0", "2", "5", "0"},
            {"Picture", "4", "5", "34", "20", "8", "16", "16", "0"},
            {"EmployeeId", "5", "1", "56", "7", "0", "4", "10", "0"},
            {"ManagerId", "5", "2", "56", "7", "8", "4", "10", "0"},
            {"Phone", "5", "3", "231", "257", "8", "40", "20", "0"},
            {"Badge", "5", "4", "231", "300", "8", "12", "6", "0"},
            {"Note", "6", "1", "39", "2", "0", "10", "10", "0"},
            {"Id", "7", "1", "56", "7", "0", "4", "10", "0"},
            {"Ghost", "99", "1", "56", "7", "0", "4", "10", "0"},
        };
        // User type 257 has a row here and becomes a dictionary item. User type 300, used by
        // Employees.Badge, has none, so that column must get a type of its own.
        r[Tdma::SysTypes].rows = {{"2", "39", "8000", "varchar"}, {"257", "231", "40", "PhoneNo"}};
        // Status 18 is 16 + 2 and belongs to the index expected to be unique and clustered. The
        // added 2048 in 2066 and 4096 in 4098 mark the indexes behind a primary key and a unique
        // constraint, which must not become model indexes. Index ids 0 and 255 are the table's own
        // data and its text or image data, so they are left out as well.
        r[Tdma::SysIndexes].rows = {
            {"Orders", "2", "0", "0"},           {"PK_Orders", "2", "1", "2066"},
            {"IX_Orders_Date", "2", "2", "0"},   {"PK_Products", "4", "2", "2066"},
            {"CX_Products", "4", "1", "18"},     {"UQ_Product_Name", "4", "3", "4098"},
            {"IX_Products_Name", "4", "4", "0"}, {"tProducts", "4", "255", "0"},
            {"IX_Archive", "11", "2", "0"},      {"IX_Ghost", "99", "2", "0"},
        };
        // Constraint id, table id, column id and status. Column id 0 means the constraint belongs
        // to the whole table: 20 is a check on column 5 of OrderLines, while 23 is a check on
        // Orders as a table. Table 99 and object 98 don't exist, and 26 sits on the unchosen
        // Archive.
        r[Tdma::Sysconstraints].rows = {
            {"20", "3", "5", "20"},  {"21", "2", "3", "21"}, {"22", "4", "0", "34"},  {"23", "2", "0", "36"},
            {"24", "99", "1", "20"}, {"98", "2", "1", "20"}, {"26", "11", "1", "20"},
        };
        // Long texts are split over rows numbered by the third value. The second piece of vOrders
        // begins with a blank and that of trOrders with a line break; both must survive the
        // joining.
        r[Tdma::SysComments].rows = {
            {"20", "0", "1", "0", "([Qty] > 0)"},
            {"21", "0", "1", "0", "('N')"},
            {"23", "0", "1", "0", "([ShipDate] >= [OrderDate])"},
            {"8", "0", "1", "0", "create view vOrders as select *"},
            {"8", "0", "2", "0", " from Orders"},
            {"9", "0", "1", "0", "create trigger trOrders on Orders for insert as"},
            {"9", "0", "2", "0", "\nreturn"},
            {"10", "0", "1", "0", "create procedure pTotals as select 1"},
            {"12", "0", "1", "0", "create trigger trArchive on Archive for delete as return"},
        };
        // A composite key has one row per column, numbered from 1. The Archive key is there
        // although its table is unchosen.
        r[Tdma::Sp_PKeys].rows = {
            {"shop", "dbo", "Customers", "CustomerId", "1", "PK_Customers"},
            {"shop", "dbo", "Orders", "OrderId", "1", "PK_Orders"},
            {"shop", "dbo", "OrderLines", "OrderNo", "1", "PK_Lines"},
            {"shop", "dbo", "OrderLines", "LineNo", "2", "PK_Lines"},
            {"shop", "dbo", "Products", "ProdCode", "1", "PK_Products"},
            {"shop", "dbo", "Products", "Variant", "2", "PK_Products"},
            {"shop", "dbo", "Employees", "EmployeeId", "1", "PK_Employees"},
            {"shop", "dbo", "O'Brien Notes", "Note", "1", "PK_Notes"},
            {"shop", "dbo", kLongName, "Id", "1", "PK_Long"},
            {"shop", "dbo", "Archive", "Note", "1", "PK_Archive"},
        };
        // Fills the thirteen sp_statistics columns. NON_UNIQUE is "1" in every row, also for
        // CX_Products, so the unique flag that index is expected to have can't come from here but
        // from its status in SysIndexes.
        const auto stat = [](const char *table, const char *index, const char *seq, const char *column,
                             const char *collation) {
            return std::vector<std::string>{"shop", "dbo",  table,     "1", "shop", index, "3",
                                            seq,    column, collation, "0", "0",    ""};
        };
        // IX_Orders_DateX begins like IX_Orders_Date and comes back from the same call. Its Status
        // column would show up in the wrong index if the rows weren't compared by full name.
        r[Tdma::Sp_Statistics].rows = {
            stat("Orders", "IX_Orders_Date", "1", "OrderDate", "A"),
            stat("Orders", "IX_Orders_Date", "2", "ShipDate", "D"),
            stat("Orders", "IX_Orders_DateX", "1", "Status", "A"),
            stat("Products", "CX_Products", "1", "ProdCode", "A"),
            stat("Products", "IX_Products_Name", "1", "Name", "D"),
            stat("Products", "UQ_Product_Name", "1", "Name", "A"),
            stat("Products", "UQ_Product_Name", "2", "Edition", "A"),
        };
        // Fills the fourteen sp_fkeys columns. KEY_SEQ is "1" in every row, so the two columns of
        // FK_Lines_Products belong together by their constraint name, not by a sequence.
        const auto fk = [](const char *parent, const char *parentColumn, const char *child,
                           const char *childColumn, const char *del, const char *name) {
            return std::vector<std::string>{"shop",      "dbo", parent, parentColumn, "shop", "dbo", child,
                                            childColumn, "1",   "1",    del,          name,   "PK",  "7"};
        };
        // Four of the names must become relations. FK_Orders_CustName points at a column outside
        // the parent's key, FK_Archive_Orders at an unchosen table and FK_Ghost at an unknown one.
        // FK_Lines_Products also has a row with an unknown child column, which must not spoil its
        // two valid ones.
        r[Tdma::sp_fkeys].rows = {
            fk("Customers", "CustomerId", "Orders", "CustomerId", "1", "FK_Orders_Customers"),
            fk("Customers", "Name", "Orders", "CustName", "1", "FK_Orders_CustName"),
            fk("Orders", "OrderId", "OrderLines", "OrderNo", "0", "FK_Lines_Orders"),
            fk("Orders", "OrderId", "Archive", "Note", "1", "FK_Archive_Orders"),
            fk("Products", "ProdCode", "OrderLines", "ProdCode", "1", "FK_Lines_Products"),
            fk("Products", "Variant", "OrderLines", "ProdVariant", "1", "FK_Lines_Products"),
            fk("Products", "Variant", "OrderLines", "NoSuchColumn", "1", "FK_Lines_Products"),
            fk("Employees", "EmployeeId", "Employees", "ManagerId", "1", "FK_Emp_Manager"),
            fk("Employees", "EmployeeId", "Ghosts", "EmployeeId", "1", "FK_Ghost"),
        };
    }

    // Loading fills the engine's table list, so it has to come before the choice, and the choice
    // before Run. A later Run in the same test reuses both.
    void read()
    {
        module.LoadCatalog(engine);
        engine.ChooseAllTables();
        for (tSpTable &table : engine.SpTables)
            if (table.Name == "Archive")
                table.Chosen = false;
        engine.Run();
    }

    // Searches by the table name, not the entity name, which is cut for long tables. Returns null
    // when no entity matches.
    const TEntita *entity(const std::string &name) const
    {
        for (const TEntita *e : project->entities)
            if (e->EntTableName == name)
                return e;
        return nullptr;
    }
    // Compares the column name and not Name, because a migrated column takes the parent's name
    // there: OrderLines.OrderNo is called OrderId. Returns null for an unknown table as well as an
    // unknown column.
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
    // Lists the columns in the order the project stores them and marks descending ones with "
    // desc", so one comparison covers names, order and direction. An unknown index gives an empty
    // list.
    std::vector<std::string> indexColumns(const std::string &name) const
    {
        std::vector<std::string> columns;
        for (const TIndex *index : project->indexes)
            if (index->Name == name)
                for (const TIndex_item *item : project->indexItems)
                    if (item->oidInd == index->OID)
                        columns.push_back(item->Name + (item->IndItDescend ? " desc" : ""));
        return columns;
    }

    ::veltrix::test::ModelFixture fixture;
    // Members are destroyed in reverse order, so the engine goes before the module and the project
    // it points to.
    std::unique_ptr<tprojekt> project;
    TMemoryDma module;
    TRevBdeMSSQL engine;
    std::vector<std::string> log;
};

TEST_F(MssqlEngine, ColumnsTakeTypesLengthsNullabilityAndIdentity)
{
    read();
    // Lengths come from the precision rather than the byte length: Orders.Total has 9 bytes and
    // precision 12 and must give 12 with 2 decimals, and Employees.Badge has 12 bytes and must
    // give 6. Types of fixed size give 0. A column status of 8 makes a column nullable, and 128
    // makes it an identity, which is expected as the text "Identity".
    struct Case
    {
        const char *table, *column;
        std::int32_t type, length, decimals;
        bool notNull;
        const char *def;
    } const cases[] = {
        {"Customers", "CustomerId", 30, 0, 0, true, "Identity"},
        {"Customers", "Name", 20, 40, 0, false, ""},
        {"Orders", "Status", 10, 1, 0, true, ""},
        {"Orders", "Total", 90, 12, 2, false, ""},
        {"Orders", "OrderDate", 160, 0, 0, true, ""},
        {"OrderLines", "ProdVariant", 45, 0, 0, true, ""},
        {"OrderLines", "Qty", 100, 7, 1, true, ""},
        {"Products", "Picture", 120, 0, 0, false, ""},
        {"Employees", "Badge", 10, 6, 0, false, ""}, // user type nobody knows
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        const TAtribut *a = attribute(c.table, c.column);
        // Ends the test here, as the checks below would follow a null pointer.
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->oidType, c.type);
        // None of these columns uses the dictionary; those of a known user type are checked in the
        // next test.
        EXPECT_EQ(a->oidDict, 0);
        EXPECT_EQ(a->AtrLength, c.length);
        EXPECT_EQ(a->AtrDecimal, c.decimals);
        EXPECT_EQ(a->AtrNotNull, c.notNull);
        EXPECT_EQ(a->AtrDef, c.def);
    }
    // Columns in catalog order; a column of no known table makes nothing.
    std::vector<std::string> names;
    for (const TAtribut *a : project->attributes)
        if (a->oidEnt == entity("Orders")->OID)
            names.push_back(a->AtrColName);
    EXPECT_EQ(names, (std::vector<std::string>{"OrderId", "CustomerId", "Status", "Total", "OrderDate",
                                               "ShipDate", "CustName"}));
    // The unchosen table is missing together with its columns.
    EXPECT_EQ(attribute("Archive", "Note"), nullptr);
    for (const TAtribut *a : project->attributes)
        EXPECT_NE(a->AtrColName, "Ghost");
}

TEST_F(MssqlEngine, UserTypeUsedTwiceIsOneDictionaryItem)
{
    read();
    // Two columns use PhoneNo but must share one item. The count also shows that the unknown user
    // type 300 of Employees.Badge makes none. An assertion is needed because the next line takes
    // item 0.
    ASSERT_EQ(project->dictionary.Count(), 1);
    const TDict_item *item = project->dictionary.Items(0);
    EXPECT_EQ(item->Name, "PhoneNo");
    EXPECT_EQ(item->PhysicalName, "PhoneNo");
    EXPECT_EQ(item->OidType, 10);
    // The length is the 40 of the type's own SysTypes row, not the precision 20 of the columns
    // that use it.
    EXPECT_EQ(item->DictLength, 40);
    for (const char *table : {"Customers", "Employees"}) {
        const TAtribut *phone = attribute(table, "Phone");
        ASSERT_NE(phone, nullptr);
        EXPECT_EQ(phone->oidDict, item->OID);
        // The type is held by the dictionary item, so the column's own type number stays 0.
        EXPECT_EQ(phone->oidType, 0);
    }
}

TEST_F(MssqlEngine, KeysAndIndexesLeaveOutThoseOfConstraints)
{
    read();
    // OrderLines has a key of two columns; ProdCode is in the key of Products but must not be
    // marked in this table.
    EXPECT_TRUE(attribute("OrderLines", "OrderNo")->AtrPK);
    EXPECT_TRUE(attribute("OrderLines", "LineNo")->AtrPK);
    EXPECT_FALSE(attribute("OrderLines", "ProdCode")->AtrPK);
    EXPECT_TRUE(attribute("Products", "Variant")->AtrPK);

    std::vector<std::string> names;
    for (const TIndex *index : project->indexes)
        names.push_back(index->Name);
    // Three of the ten SysIndexes rows are left, in catalog order. Missing are the two ids 0 and
    // 255, the three indexes of constraints and those of the unchosen and the unknown table.
    EXPECT_EQ(names, (std::vector<std::string>{"IX_Orders_Date", "CX_Products", "IX_Products_Name"}));
    for (const TIndex *index : project->indexes) {
        SCOPED_TRACE(index->Name);
        // One comparison covers both outcomes: CX_Products must have the flag and the other two
        // must not.
        EXPECT_EQ(index->IndexUnique, index->Name == "CX_Products");
        EXPECT_EQ(index->IndexClustered, index->Name == "CX_Products");
    }
    EXPECT_EQ(indexColumns("IX_Orders_Date"), (std::vector<std::string>{"OrderDate", "ShipDate desc"}));
    EXPECT_EQ(indexColumns("IX_Products_Name"), (std::vector<std::string>{"Name desc"}));

    // The second run reuses the loaded catalog and the chosen tables. Assigning the new project
    // destroys the old one, so the engine must be given the new pointer before Run.
    engine.Options.indexes = false;
    project = fixture.NewProject();
    engine.SetProject(project.get());
    engine.Run();
    EXPECT_EQ(project->indexes.Count(), 0);
}

TEST_F(MssqlEngine, ForeignKeysMigrateWithRoleNamesAndRestrictRules)
{
    read();
    // A relation is identifying when the migrated column is part of the child's key: OrderNo is in
    // the key of OrderLines, while ProdCode and ProdVariant are not.
    struct Case
    {
        const char *name, *parent, *child;
        std::uint8_t type;
        bool dependent;
    } const cases[] = {
        {"FK_Orders_Customers", "Customers", "Orders", kNonIdentifying, false},
        {"FK_Lines_Orders", "Orders", "OrderLines", kIdentifying, true},
        {"FK_Lines_Products", "Products", "OrderLines", kNonIdentifying, true},
        {"FK_Emp_Manager", "Employees", "Employees", kNonIdentifying, false},
    };
    // The exact count shows that the foreign keys with an unusable end made no relation.
    ASSERT_EQ(project->relations.Count(), 4);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TRelace *rel = relation(c.name);
        ASSERT_NE(rel, nullptr);
        EXPECT_EQ(rel->ForeignKeyName, c.name);
        EXPECT_EQ(rel->OidEntParent, entity(c.parent)->OID);
        EXPECT_EQ(rel->OidEntChild, entity(c.child)->OID);
        EXPECT_EQ(rel->RelType, c.type);
        EXPECT_EQ(rel->RelRefParentUpdate, kRestrict);
        EXPECT_EQ(rel->RelRefParentDelete, kRestrict); // cascade in the catalog for FK_Lines_Orders
        // Dependence belongs to the child entity and not to one relation. OrderLines depends
        // through FK_Lines_Orders, so the flag is also true in the case of FK_Lines_Products,
        // which is non-identifying.
        EXPECT_EQ(entity(c.child)->EntDependent, c.dependent);
    }
    // The child column takes the parent's name and keeps its own as the role name. Where both are
    // equal, as for ProdCode, the role name stays empty.
    const TAtribut *orderNo = attribute("OrderLines", "OrderNo");
    EXPECT_EQ(orderNo->Name, "OrderId");
    EXPECT_EQ(orderNo->AtrRoleName, "OrderNo");
    EXPECT_EQ(orderNo->oidFKAtr, attribute("Orders", "OrderId")->OID);
    EXPECT_EQ(orderNo->oidFKRel, relation("FK_Lines_Orders")->OID);
    // A composite key: both columns migrate, one under a role name.
    EXPECT_EQ(attribute("OrderLines", "ProdCode")->oidFKAtr, attribute("Products", "ProdCode")->OID);
    EXPECT_EQ(attribute("OrderLines", "ProdCode")->AtrRoleName, "");
    EXPECT_EQ(attribute("OrderLines", "ProdVariant")->AtrRoleName, "ProdVariant");
    EXPECT_EQ(attribute("OrderLines", "ProdVariant")->Name, "Variant");
    // In a self relation the child column lies in the parent's own table, and the role name tells
    // it from EmployeeId.
    EXPECT_EQ(attribute("Employees", "ManagerId")->AtrRoleName, "ManagerId");
}

TEST_F(MssqlEngine, ForeignKeyToNonKeyColumnIsLoggedAndLeftOut)
{
    read();
    // Customers.Name isn't in the primary key, so the relation is dropped while the column stays
    // an ordinary one with no link to a relation.
    EXPECT_EQ(relation("FK_Orders_CustName"), nullptr);
    const TAtribut *custName = attribute("Orders", "CustName");
    EXPECT_EQ(custName->oidFKRel, 0);
    EXPECT_EQ(custName->Name, "CustName");
    const auto line = std::find_if(log.begin(), log.end(), [](const std::string &l) {
        return l.find("FK_Orders_CustName left out") != std::string::npos;
    });
    ASSERT_NE(line, log.end());
    // The checks below read up to two lines before the message, so it must not be among the first
    // two.
    ASSERT_GE(line - log.begin(), 2);
    // The message stands between two lines of 50 asterisks, with an empty line before the first.
    EXPECT_EQ(*(line - 1), std::string(50, '*'));
    EXPECT_EQ(*(line + 1), std::string(50, '*'));
    EXPECT_EQ(*(line - 2), "");
}

TEST_F(MssqlEngine, ConstraintsBecomeChecksDefaultsUniqueFlagsAndStatements)
{
    read();
    // A check on a single column goes into that column, with its name and its text as the catalog
    // holds it, parentheses included.
    const TAtribut *qty = attribute("OrderLines", "Qty");
    EXPECT_EQ(qty->AtrCheck, "([Qty] > 0)");
    EXPECT_EQ(qty->AtrConstraint, "CK_Qty");
    EXPECT_EQ(attribute("Orders", "Status")->AtrDefault, "('N')");
    // UQ_Product_Name covers two columns. SysIndexes and Sysconstraints don't name them, so they
    // come from the sp_statistics rows of the index with the constraint's name.
    EXPECT_TRUE(attribute("Products", "Name")->AtrUnique);
    EXPECT_TRUE(attribute("Products", "Edition")->AtrUnique);
    EXPECT_FALSE(attribute("Products", "ProdCode")->AtrUnique);
    // CK_Dates compares two columns and has column id 0, so it can't be stored with one column and
    // becomes a statement of its table.
    EXPECT_EQ(JoinLines(entity("Orders")->UserTriggers, "\n"),
              "ALTER TABLE Orders ADD CONSTRAINT CK_Dates CHECK ([ShipDate] >= [OrderDate]) \ngo");
    EXPECT_TRUE(entity("Products")->UserTriggers.empty());
    // Constraints on a missing table, of a missing object, or on an unchosen table change nothing.
    EXPECT_EQ(attribute("Orders", "OrderId")->AtrCheck, "");
    EXPECT_EQ(attribute("Customers", "CustomerId")->AtrCheck, "");
}

TEST_F(MssqlEngine, ObjectsGoToTheAfterScriptByOption)
{
    read();
    // Triggers come first, then procedures, then views, whatever their order in the catalog. Each
    // object's text is joined from its rows and closed by "go". trArchive is there although its
    // table is unchosen, so the choice of tables doesn't limit these objects.
    EXPECT_EQ(JoinLines(project->afterScript, "\n"),
              "create trigger trOrders on Orders for insert as\nreturn\ngo\n"
              "create trigger trArchive on Archive for delete as return\ngo\n"
              "create procedure pTotals as select 1\ngo\n"
              "create view vOrders as select * from Orders\ngo");

    // With these options the procedure alone is left. The values are given by position, so they
    // depend on the order in which the options are declared.
    engine.Options = {false, true, true, false};
    project = fixture.NewProject();
    engine.SetProject(project.get());
    engine.Run();
    EXPECT_EQ(JoinLines(project->afterScript, "\n"), "create procedure pTotals as select 1\ngo");
}

TEST_F(MssqlEngine, OddNamesReachTheProceduresIntactAndLongNamesAreCut)
{
    read();
    const TEntita *quoted = entity("O'Brien Notes");
    ASSERT_NE(quoted, nullptr);
    // The key is found when the name reached the procedure unchanged, since the memory catalog
    // compares it with the unquoted table name.
    EXPECT_TRUE(attribute("O'Brien Notes", "Note")->AtrPK);
    // In the SQL text of the same call the quote must be doubled.
    EXPECT_NE(std::find(module.calls.begin(), module.calls.end(),
                        "exec sp_pkeys @table_name = N'O''Brien Notes', @table_owner = N'dbo', "
                        "@table_qualifier = N'shop'"),
              module.calls.end());

    // Found by the start of the entity name, as the name expected below is the cut one.
    const TEntita *longOne = nullptr;
    for (const TEntita *e : project->entities)
        if (e->Name.rfind("Shipment", 0) == 0)
            longOne = e;
    ASSERT_NE(longOne, nullptr);
    EXPECT_EQ(longOne->Name, kLongName.substr(0, 50));
    // The procedures still get the whole name, so the key is found.
    const auto &columns = project->attributes;
    // The table has one column, so the first attribute of this entity is its key column.
    const auto id = std::find_if(columns.begin(), columns.end(),
                                 [&](const TAtribut *a) { return a->oidEnt == longOne->OID; });
    ASSERT_NE(id, columns.end());
    EXPECT_TRUE((*id)->AtrPK);
}

TEST_F(MssqlEngine, EntitiesSitOnATenColumnGridOfChosenTables)
{
    read();
    // Seven chosen tables fill a part of the first row, 70 units apart: the seventh stands at 6 *
    // 70 = 420.
    std::vector<std::pair<int, int>> positions;
    for (const TEntita *e : project->entities)
        positions.emplace_back(e->Position.x, e->Position.y);
    const std::vector<std::pair<int, int>> expected = {{0, 0},   {70, 0},  {140, 0}, {210, 0},
                                                       {280, 0}, {350, 0}, {420, 0}};
    EXPECT_EQ(positions, expected);
    EXPECT_EQ(entity("OrderLines")->Position.x, 140); // Archive, unchosen, takes no place
}

TEST_F(MssqlEngine, RunWithoutDataModuleIsAnError)
{
    // The catalog is loaded and the tables are chosen first, so the missing module is the one
    // thing that can stop the run.
    module.LoadCatalog(engine);
    engine.ChooseAllTables();
    engine.SetDataModule(nullptr);
    EXPECT_THROW(engine.Run(), ERevError);
}

} // namespace
} // namespace veltrix::reverse
