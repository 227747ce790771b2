// The readers end to end through the real driver manager: the test driver replays catalog result
// sets recorded under the column names and types the servers document, and veltrix-cli reverse
// builds the model through the ODBC components exactly as with a server's own driver.
#include "reverse/dma.h"
#include "reverse/dmora.h"

#include "order_entry_oracle.h"
#include "replay_recordings.h"

#include "core/model_file.h"
#include "core/text.h"
#include "core/tglobal.h"
#include "generation/typeset_loading.h"
#include "support/cli_scripts.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace veltrix::reverse {
namespace {

using namespace core;

using replay::OracleScott;
using replay::Recorded;
using replay::SqlServerShop;

// Built during static initialization, before main hands control to the tests, and kept until the
// program ends, so one configuration serves the whole run instead of one per test.
const replay::PrivateOdbcConfiguration kOdbcConfiguration;

// Each test goes the full way round: reverse() writes a recording and runs the command line tool
// on it, load() reads the model file the tool saved, and the static helpers look things up in it
// by name. The assertions therefore see what survived saving and loading, not the reader's objects
// in memory. GoogleTest builds a new fixture per test, so no test finds another's recording or
// model.
class OdbcReplay : public ::testing::Test
{
protected:
    // The type sets are read into settings before InstallGlobal publishes its address, so the
    // global is complete from the moment other code can reach it. EXPECT is used because the fatal
    // ASSERT macros return from the function, which a constructor does not allow.
    OdbcReplay()
    {
        EXPECT_EQ(gen::LoadTypeSetFile(test::kDefinitions, settings.sady), gen::TypeSetLoad::Loaded);
        InstallGlobal(&settings);
    }
    // The installed global points at the member settings. A destructor's body runs before its
    // members are destroyed, so the pointer is cleared while settings still exists.
    ~OdbcReplay() override { InstallGlobal(nullptr); }

    // Turns a test's short argument list into a full command line. {"mssql-odbc", "replay"}
    // becomes --typesets, the definitions file, reverse, mssql-odbc, replay, -o and the model
    // path. The list is taken by value because it is extended here. The result carries exit
    // status, output and error text, and a failing run is returned rather than reported, since one
    // test expects failure.
    test::CliResult reverse(const std::vector<Recorded> &recording, std::vector<std::string> args)
    {
        // The environment variable passed below carries only the path, so the recording has to be
        // on disk before the command starts.
        replay::WriteRecording(dir.path() / "recording.txt", recording);
        // The type set option belongs before the word reverse, and the reader's name directly
        // after it, so this group goes in front of the caller's arguments and the output option
        // behind them.
        args.insert(args.begin(), {"--typesets", test::kDefinitions, "reverse"});
        args.insert(args.end(), {"-o", model.string()});
        return test::runCli(args, {"VELTRIX_ODBC_REPLAY=" + (dir.path() / "recording.txt").string()});
    }

    // Reads back the file the last reverse() wrote, so it needs a successful run first; the tests
    // assert the status before calling it. A failure throws, because ASSERT cannot be used in a
    // function that returns a value, and GoogleTest reports the exception as a failure of the
    // test.
    std::unique_ptr<tprojekt> load()
    {
        auto project = std::make_unique<tprojekt>();
        if (!LoadFromFile(*project, model.string()))
            throw std::runtime_error("cannot load " + model.string());
        project->SetFileLock(false);
        return project;
    }

    // Matches the table name, not the entity's own Name, and throws when there is none, so callers
    // can use the result without a null check. The pointer belongs to the project and is valid
    // only as long as the project is.
    static const TEntita *entity(const tprojekt &project, const std::string &table)
    {
        for (const TEntita *e : project.entities)
            if (e->EntTableName == table)
                return e;
        throw std::runtime_error("no entity " + table);
    }

    // Compares the relation's Name; expectRelations checks ForeignKeyName separately against the
    // same string. Throws like entity() when nothing matches.
    static const TRelace *relation(const tprojekt &project, const std::string &name)
    {
        for (const TRelace *r : project.relations)
            if (r->Name == name)
                return r;
        throw std::runtime_error("no relation " + name);
    }

    // Also proves that the index exists, since a missing one throws. This matters for an index
    // that is expected to be there with no items.
    static const TIndex *index(const tprojekt &project, const std::string &name)
    {
        for (const TIndex *i : project.indexes)
            if (i->Name == name)
                return i;
        throw std::runtime_error("no index " + name);
    }

    // Index items of all indexes sit in one list of the project and refer to their index by
    // oidInd, so they are filtered out here in list order. An index without items gives an empty
    // vector.
    static std::vector<const TIndex_item *> items(const tprojekt &project, const TIndex &index)
    {
        std::vector<const TIndex_item *> found;
        for (const TIndex_item *item : project.indexItems)
            if (item->oidInd == index.OID)
                found.push_back(item);
        return found;
    }

    // Sorted so that the comparison does not depend on the order in which the reader created the
    // relations. Expected lists must follow byte order: ORDERS_SALES_REP_FK comes before
    // ORDER_ITEMS_ORDER_FK because 'S' is less than '_'. Duplicates are kept, so a relation
    // created twice fails the comparison.
    static std::vector<std::string> relationNames(const tprojekt &project)
    {
        std::vector<std::string> names;
        for (const TRelace *r : project.relations)
            names.push_back(r->Name);
        std::sort(names.begin(), names.end());
        return names;
    }

    // How a relation links its entities.
    struct ExpectedRelation
    {
        // The parent and child are table names, resolved to entities through entity(). The name is
        // expected both as the relation's name and as its foreign key name.
        std::string name, parent, child;
        std::uint8_t type;
        // Compared with RelRefParentDelete, the rule for deleting a parent row; the tables below
        // use kRestrict and kCascade.
        std::uint8_t onDelete;
    };
    // Checks only the listed relations; that there are no others is left to relationNames(). A
    // wrong value is reported and the loop goes on, while an unknown relation or table throws and
    // ends the test.
    static void expectRelations(const tprojekt &project, const std::vector<ExpectedRelation> &expected)
    {
        for (const ExpectedRelation &e : expected) {
            // Failures in the loop all point at the same source lines, so the trace tells which
            // row was being checked.
            SCOPED_TRACE(e.name);
            const TRelace *r = relation(project, e.name);
            EXPECT_EQ(r->OidEntParent, entity(project, e.parent)->OID);
            EXPECT_EQ(r->OidEntChild, entity(project, e.child)->OID);
            EXPECT_EQ(r->RelType, e.type);
            EXPECT_EQ(r->RelRefParentDelete, e.onDelete);
            EXPECT_EQ(r->ForeignKeyName, e.name);
            // Checked in one direction only, because a non-identifying relation says nothing about
            // its child. ORDER_ITEMS is the child of the non-identifying ORDER_ITEMS_PRODUCT_FK,
            // yet it is dependent through the identifying ORDER_ITEMS_ORDER_FK.
            if (e.type == kIdentifying) {
                EXPECT_TRUE(entity(project, e.child)->EntDependent);
            }
        }
    }

    // What a column became.
    struct ExpectedColumn
    {
        // Table and column find the attribute; name and role are expected values. They differ
        // where a foreign key column is named unlike its parent column: Employees.ReportsTo takes
        // the name EmployeeID from the parent and keeps ReportsTo as its role. Order
        // Details.OrderID matches its parent's name, so its role is empty.
        std::string table, column, name, role;
        // A type number means something only within the type set of its project: 160 is expected
        // for HireDate in the SQL Server test and for CATALOG_URL in the Oracle one. Length and
        // decimals are 0 where the model keeps none.
        std::int32_t type, length, decimals;
        bool notNull, pk;
    };
    // Rows are written in the field order of ExpectedColumn. {longName, "Amount", "Amount", "",
    // 90, 12, 2, false, false} asks for type 90, length 12, 2 decimals, nullable and outside the
    // key.
    static void expectColumns(const tprojekt &project, const std::vector<ExpectedColumn> &expected)
    {
        for (const ExpectedColumn &e : expected) {
            SCOPED_TRACE(e.table + "." + e.column);
            const TAtribut *a = column(project, e.table, e.column);
            // Guards the dereferences below. ASSERT returns from this helper only, so a missing
            // column skips the remaining rows while the calling test carries on.
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(a->Name, e.name);
            EXPECT_EQ(a->AtrRoleName, e.role);
            EXPECT_EQ(a->oidType, e.type);
            EXPECT_EQ(a->AtrLength, e.length);
            EXPECT_EQ(a->AtrDecimal, e.decimals);
            EXPECT_EQ(a->AtrNotNull, e.notNull);
            EXPECT_EQ(a->AtrPK, e.pk);
        }
    }

    // Unlike entity(), relation() and index(), returns null when the table or the column is not
    // found. It compares AtrColName, the column's name in the database, because Name may hold the
    // parent's column name on a foreign key.
    static const TAtribut *column(const tprojekt &project, const std::string &table, const std::string &name)
    {
        // Attributes of all tables share one list, so the owner has to match as well as the name:
        // OrderId occurs in both Order's and Lines.
        for (const TEntita *e : project.entities)
            if (e->EntTableName == table)
                for (const TAtribut *a : project.attributes)
                    if (a->oidEnt == e->OID && a->AtrColName == name)
                        return a;
        return nullptr;
    }

    // Must stay declared before model, whose initializer calls dir.path(); members are initialized
    // in order of declaration.
    test::TempDir dir;
    std::filesystem::path model = dir.path() / "out.vtx";
    tglobal settings;
};

// A small catalog with the cases that break easily: a table name containing an apostrophe, a key
// column that is also a foreign key, a descending index and a trigger.
TEST_F(OdbcReplay, SqlServerCatalogBecomesTheModel)
{
    const auto result = reverse(SqlServerShop(), {"mssql-odbc", "replay", "--user", "sa"});
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    const auto project = load();
    EXPECT_EQ(project->typeSetId, 60);
    ASSERT_EQ(project->entities.Count(), 3);
    EXPECT_EQ(project->relations.Count(), 2);
    // The identity property is kept in AtrDef, apart from AtrDefault, which holds default
    // expressions.
    EXPECT_EQ(column(*project, "Customers", "CustomerId")->AtrDef, "Identity");
    EXPECT_TRUE(column(*project, "Order's", "OrderId")->AtrPK);
    EXPECT_EQ(column(*project, "Order's", "Customer")->AtrRoleName, "Customer");
    EXPECT_EQ(column(*project, "Order's", "Total")->AtrDecimal, 2);
    EXPECT_TRUE(column(*project, "Lines", "OrderId")->AtrPK);
    // A foreign key attribute refers to the parent's attribute by OID. Lines.OrderId is part of
    // its own table's key at the same time, so both facts must hold for one attribute.
    EXPECT_EQ(column(*project, "Lines", "OrderId")->oidFKAtr, column(*project, "Order's", "OrderId")->OID);
    EXPECT_EQ(column(*project, "Lines", "Qty")->AtrCheck, "([Qty] > 0)");
    ASSERT_EQ(project->indexes.Count(), 1);
    ASSERT_EQ(project->indexItems.Count(), 1);
    EXPECT_TRUE(project->indexItems.Items(0)->IndItDescend);
    EXPECT_EQ(JoinLines(project->afterScript, "\n"),
              "create trigger trLines on Lines for insert as return\ngo");
}

TEST_F(OdbcReplay, SqlServerStatementTheServerRefusesNamesTheSource)
{
    std::vector<Recorded> recording = SqlServerShop();
    // Relies on this being the last entry of SqlServerShop(); a recording appended there would
    // make the test drop a different answer. Without it the replay has nothing to return for that
    // statement.
    recording.pop_back(); // sp_fkeys of Lines
    const auto result = reverse(recording, {"mssql-odbc", "replay", "--tables", "Lines"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("SQL Server data source replay"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("sp_fkeys"), std::string::npos) << result.err;
    // The directory is new for this test, so a file here could only come from the failed run. A
    // refused statement must not leave a partial model behind.
    EXPECT_FALSE(std::filesystem::exists(model));
}

TEST_F(OdbcReplay, OracleDictionaryBecomesTheModel)
{
    const auto result = reverse(OracleScott(), {"oracle-odbc", "replay", "--user", "scott"});
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    const auto project = load();
    EXPECT_EQ(project->typeSetId, 30);
    ASSERT_EQ(project->entities.Count(), 2);
    ASSERT_EQ(project->relations.Count(), 1);
    // Oracle's delete rule reaches the model, whereas the SQL Server order-entry test expects
    // kRestrict for each relation it lists.
    EXPECT_EQ(project->relations.Items(0)->RelRefParentDelete, kCascade);
    const TAtribut *sal = column(*project, "EMP", "SAL");
    EXPECT_EQ(sal->AtrLength, 7);
    EXPECT_EQ(sal->AtrDecimal, 2);
    EXPECT_EQ(sal->AtrCheck, "SAL > 0");
    EXPECT_EQ(sal->AtrDescription, "Monthly salary");
    EXPECT_EQ(column(*project, "EMP", "DEPTNO")->oidFKAtr, column(*project, "DEPT", "DEPTNO")->OID);
    EXPECT_TRUE(column(*project, "EMP", "EMPNO")->AtrPK);
    ASSERT_EQ(project->indexes.Count(), 1);
    EXPECT_EQ(project->indexes.Items(0)->Name, "IX_EMP_HIRED");
    EXPECT_EQ(JoinLines(project->afterScript, "\n"), "Create procedure raise is\n  begin null; end;\n/\n");
}

TEST_F(OdbcReplay, SqlServerOrderEntryBecomesTheExpectedModel)
{
    const auto result = reverse(replay::SqlServerOrderEntry(), {"mssql-odbc", "replay", "--user", "sa"});
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    const auto project = load();
    // The model holds at most the first 50 characters of this table name, both as the table name
    // and as the entity name, so lookups have to use the shortened form.
    const std::string longName = replay::kLongTableName.substr(0, 50);

    ASSERT_EQ(project->entities.Count(), 13);
    EXPECT_EQ(entity(*project, longName)->Name, longName);
    EXPECT_EQ(entity(*project, "Customer's Notes")->Name, "Customer's Notes");

    EXPECT_EQ(
        relationNames(*project),
        (std::vector<std::string>{"FK_Audit_Orders", "FK_EmpTerr_Employees", "FK_EmpTerr_Territories",
                                  "FK_Employees_Employees", "FK_Notes_Customers", "FK_Order_Details_Orders",
                                  "FK_Order_Details_Products", "FK_Orders_Customers", "FK_Orders_Employees",
                                  "FK_Orders_Shippers", "FK_Products_Categories", "FK_Products_Suppliers",
                                  "FK_Territories_Region"}));
    // Restrict whatever the server's rule; a parent column outside the key leaves its relation out.
    expectRelations(
        *project, {{"FK_Order_Details_Orders", "Orders", "Order Details", kIdentifying, kRestrict},
                   {"FK_Order_Details_Products", "Products", "Order Details", kIdentifying, kRestrict},
                   {"FK_EmpTerr_Employees", "Employees", "EmployeeTerritories", kIdentifying, kRestrict},
                   {"FK_EmpTerr_Territories", "Territories", "EmployeeTerritories", kIdentifying, kRestrict},
                   {"FK_Employees_Employees", "Employees", "Employees", kNonIdentifying, kRestrict},
                   {"FK_Orders_Shippers", "Shippers", "Orders", kNonIdentifying, kRestrict},
                   {"FK_Notes_Customers", "Customers", "Customer's Notes", kNonIdentifying, kRestrict},
                   {"FK_Audit_Orders", "Orders", longName, kNonIdentifying, kRestrict}});
    // Orders is the parent in an identifying relation, which must make only the child, Order
    // Details, dependent.
    EXPECT_FALSE(entity(*project, "Orders")->EntDependent);
    // This foreign key is absent from the relation names expected above, and the command has to
    // say so in its output instead of dropping it silently.
    EXPECT_NE(result.out.find("FK_Customers_ShipperPhone"), std::string::npos) << result.out;

    expectColumns(*project, {{"Customers", "CustomerID", "CustomerID", "", 30, 0, 0, true, true},
                             {"Customers", "CompanyName", "CompanyName", "", 20, 40, 0, true, false},
                             {"Customers", "Region", "Region", "", 20, 15, 0, false, false},
                             {"Employees", "ReportsTo", "EmployeeID", "ReportsTo", 30, 0, 0, false, false},
                             {"Employees", "HireDate", "HireDate", "", 160, 0, 0, false, false},
                             {"Orders", "ShipVia", "ShipperID", "ShipVia", 30, 0, 0, false, false},
                             {"Orders", "Freight", "Freight", "", 70, 0, 0, false, false},
                             {"Order Details", "OrderID", "OrderID", "", 30, 0, 0, true, true},
                             {"Order Details", "Quantity", "Quantity", "", 40, 0, 0, true, false},
                             {"Order Details", "Discount", "Discount", "", 60, 0, 0, true, false},
                             {"Products", "Discontinued", "Discontinued", "", 150, 0, 0, true, false},
                             {"Categories", "Description", "Description", "", 110, 0, 0, false, false},
                             {"EmployeeTerritories", "TerritoryID", "TerritoryID", "", 20, 20, 0, true, true},
                             {longName, "Amount", "Amount", "", 90, 12, 2, false, false}});
    EXPECT_EQ(column(*project, "Customers", "CustomerID")->AtrDef, "Identity");
    EXPECT_EQ(column(*project, "Orders", "ShipVia")->oidFKAtr,
              column(*project, "Shippers", "ShipperID")->OID);
    // A relation of a table with itself: the foreign key attribute and the attribute it refers to
    // belong to the same entity.
    EXPECT_EQ(column(*project, "Employees", "ReportsTo")->oidFKAtr,
              column(*project, "Employees", "EmployeeID")->OID);
    // Zero means that the column takes part in no relation, so a foreign key that was left out
    // must not leave its column marked as one.
    EXPECT_EQ(column(*project, "Customers", "Phone")->oidFKRel, 0);

    // One dictionary item for the user type over a type outside the table, shared by its columns.
    ASSERT_EQ(project->dictionary.Count(), 1);
    const auto *phone = project->dictionary.Items(0);
    EXPECT_EQ(phone->Name, "Phone_t");
    // The first element spells out std::pair so that the list's type can be deduced; the bare
    // braces after it are converted to that type.
    for (const auto &[table, name] :
         {std::pair{"Customers", "Phone"}, {"Employees", "HomePhone"}, {"Shippers", "Phone"}})
        EXPECT_EQ(column(*project, table, name)->oidDict, phone->OID) << table << "." << name;

    // Unique constraints (one over two columns), column checks and defaults, a table check.
    for (const auto &[table, name] :
         {std::pair{"Region", "RegionDescription"}, {"Employees", "LastName"}, {"Employees", "FirstName"}})
        EXPECT_TRUE(column(*project, table, name)->AtrUnique) << table << "." << name;
    // Only the columns of a unique constraint are marked, not the others of the same table.
    EXPECT_FALSE(column(*project, "Region", "RegionID")->AtrUnique);
    const TAtribut *price = column(*project, "Products", "UnitPrice");
    EXPECT_EQ(price->AtrCheck, "([UnitPrice] >= 0)");
    EXPECT_EQ(price->AtrConstraint, "CK_Products_UnitPrice");
    EXPECT_EQ(price->AtrDefault, "(0)");
    EXPECT_EQ(column(*project, "Orders", "OrderDate")->AtrDefault, "(getdate())");
    EXPECT_EQ(column(*project, "Orders", "EmployeeID")->AtrDefault, "");
    // A check that belongs to the table rather than to one column is stored as text with the
    // entity's UserTriggers.
    EXPECT_NE(
        JoinLines(entity(*project, "Order Details")->UserTriggers, "\n").find("CK_Order_Details_Quantity"),
        std::string::npos);

    // Indexes: not those of keys and unique constraints; directions and clustering kept.
    ASSERT_EQ(project->indexes.Count(), 4);
    const TIndex *region = index(*project, "IX_Customers_Region");
    EXPECT_EQ(items(*project, *region).size(), 2U);
    EXPECT_FALSE(region->IndexUnique);
    const TIndex *phoneIndex = index(*project, "IX_Shippers_Phone");
    EXPECT_TRUE(phoneIndex->IndexUnique);
    EXPECT_TRUE(phoneIndex->IndexClustered);
    EXPECT_TRUE(index(*project, "IX_Products_Name")->IndexUnique);
    const auto dateItems = items(*project, *index(*project, "IX_Orders_OrderDate"));
    ASSERT_EQ(dateItems.size(), 1U);
    EXPECT_TRUE(dateItems[0]->IndItDescend);
    EXPECT_EQ(dateItems[0]->oidAtr, column(*project, "Orders", "OrderDate")->OID);

    // Trigger (its two text rows joined), procedure and view, each closed by "go".
    const std::string after = JoinLines(project->afterScript, "\n");
    // The trigger's text must contain the table name in full, because the cut to 50 characters
    // applies to names in the model and not to statement texts. The explicit std::string elements
    // give the list a single element type.
    for (const std::string &part :
         {"create trigger trOrders_Audit on Orders for update as insert into [" + replay::kLongTableName +
              "]",
          std::string("create procedure CustOrderHist"), std::string("create view \"Current Product List\"")})
        EXPECT_NE(after.find(part), std::string::npos) << part;
    // A lower bound: three statements of at least one line, each followed by its own "go" line,
    // make six lines and so five breaks between them.
    EXPECT_EQ(std::count(after.begin(), after.end(), '\n') >= 5, true);
}

// Only relations with both ends among the chosen tables remain, 2 of the 13. The list is split at
// commas alone, so Order Details keeps its space.
TEST_F(OdbcReplay, SqlServerOrderEntryTablesLeftOutTakeTheirRelationsAlong)
{
    const auto result = reverse(replay::SqlServerOrderEntry(),
                                {"mssql-odbc", "replay", "--tables", "Orders,Order Details,Products"});
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    const auto project = load();
    EXPECT_EQ(project->entities.Count(), 3);
    EXPECT_EQ(relationNames(*project),
              (std::vector<std::string>{"FK_Order_Details_Orders", "FK_Order_Details_Products"}));
    // In the full model this column has the role ShipVia. With Shippers left out there is no
    // parent column to take a name from, so no role is set.
    EXPECT_EQ(column(*project, "Orders", "ShipVia")->AtrRoleName, "");
}

TEST_F(OdbcReplay, OracleOrderEntryBecomesTheExpectedModel)
{
    const auto result = reverse(replay::OracleOrderEntry(), {"oracle-odbc", "replay", "--user", "oe"});
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    const auto project = load();
    const std::string longName = replay::kLongTableName.substr(0, 50);

    ASSERT_EQ(project->entities.Count(), 15);
    EXPECT_EQ(entity(*project, longName)->Name, longName);
    EXPECT_EQ(entity(*project, "CUSTOMER'S NOTES")->Name, "CUSTOMER'S NOTES");
    // The output must not even mention this table, for instance as something skipped.
    EXPECT_EQ(result.out.find("AUD$"), std::string::npos);

    // No relation to a unique constraint, none to a constraint that does not exist.
    EXPECT_EQ(relationNames(*project),
              (std::vector<std::string>{
                  "AUDIT_ORDER_FK", "CATEGORIES_PARENT_FK", "COUNTRIES_REGION_FK", "CUSTOMERS_ACCOUNT_MGR_FK",
                  "EMPLOYEES_MANAGER_FK", "INVENTORIES_PRODUCT_FK", "INVENTORIES_WAREHOUSE_FK",
                  "LOCATIONS_COUNTRY_FK", "NOTES_CUSTOMER_FK", "ORDERS_CUSTOMER_FK", "ORDERS_SALES_REP_FK",
                  "ORDER_ITEMS_ORDER_FK", "ORDER_ITEMS_PRODUCT_FK", "PRODUCT_DESCRIPTIONS_FK",
                  "PRODUCT_INFORMATION_CATEGORY_FK", "WAREHOUSES_LOCATION_FK"}));
    // ORDER_ITEMS has one relation of each kind: the order is part of its key, the product is not.
    // INVENTORIES is identified by two parents at once.
    expectRelations(
        *project,
        {{"ORDER_ITEMS_ORDER_FK", "ORDERS", "ORDER_ITEMS", kIdentifying, kCascade},
         {"ORDER_ITEMS_PRODUCT_FK", "PRODUCT_INFORMATION", "ORDER_ITEMS", kNonIdentifying, kRestrict},
         {"INVENTORIES_PRODUCT_FK", "PRODUCT_INFORMATION", "INVENTORIES", kIdentifying, kRestrict},
         {"INVENTORIES_WAREHOUSE_FK", "WAREHOUSES", "INVENTORIES", kIdentifying, kRestrict},
         {"PRODUCT_DESCRIPTIONS_FK", "PRODUCT_INFORMATION", "PRODUCT_DESCRIPTIONS", kIdentifying, kRestrict},
         {"WAREHOUSES_LOCATION_FK", "LOCATIONS", "WAREHOUSES", kNonIdentifying, kRestrict},
         {"NOTES_CUSTOMER_FK", "CUSTOMERS", "CUSTOMER'S NOTES", kNonIdentifying, kCascade},
         {"EMPLOYEES_MANAGER_FK", "EMPLOYEES", "EMPLOYEES", kNonIdentifying, kRestrict},
         {"AUDIT_ORDER_FK", "ORDERS", longName, kNonIdentifying, kRestrict}});
    EXPECT_FALSE(entity(*project, "ORDERS")->EntDependent);

    expectColumns(*project,
                  {{"CUSTOMERS", "CUSTOMER_ID", "CUSTOMER_ID", "", 40, 6, 0, true, true},
                   {"CUSTOMERS", "CREDIT_LIMIT", "CREDIT_LIMIT", "", 40, 9, 2, false, false},
                   {"CUSTOMERS", "ACCOUNT_MGR_ID", "EMPLOYEE_ID", "ACCOUNT_MGR_ID", 40, 6, 0, false, false},
                   {"CUSTOMERS", "DATE_OF_BIRTH", "DATE_OF_BIRTH", "", 110, 0, 0, false, false},
                   {"COUNTRIES", "COUNTRY_ID", "COUNTRY_ID", "", 10, 2, 0, true, true},
                   {"COUNTRIES", "REGION_ID", "REGION_ID", "", 42, 0, 0, false, false},
                   {"REGIONS", "REGION_ID", "REGION_ID", "", 42, 0, 0, true, true},
                   {"EMPLOYEES", "MANAGER_ID", "EMPLOYEE_ID", "MANAGER_ID", 40, 6, 0, false, false},
                   {"ORDERS", "SALES_REP_ID", "EMPLOYEE_ID", "SALES_REP_ID", 40, 6, 0, false, false},
                   {"ORDERS", "PROMOTION_NAME", "PROMOTION_NAME", "", 20, 20, 0, false, false},
                   {"ORDER_ITEMS", "LINE_ITEM_ID", "LINE_ITEM_ID", "", 40, 3, 0, true, true},
                   {"PRODUCT_DESCRIPTIONS", "LANGUAGE_ID", "LANGUAGE_ID", "", 20, 3, 0, true, true},
                   {"PRODUCT_DESCRIPTIONS", "TRANSLATED_NAME", "TRANSLATED_NAME", "", 10, 10, 0, true, false},
                   {"PRODUCT_INFORMATION", "CATALOG_URL", "CATALOG_URL", "", 160, 16, 0, false, false},
                   {"CUSTOMER'S NOTES", "NOTE_TEXT", "NOTE_TEXT", "", 140, 0, 0, false, false}});
    // The run has already passed with status 0, so the remark on this type is ordinary output and
    // not an error.
    EXPECT_NE(result.out.find("NVARCHAR2"), std::string::npos) << result.out;
    EXPECT_EQ(column(*project, "EMPLOYEES", "HIRE_DATE")->AtrDefault, "SYSDATE");
    EXPECT_EQ(column(*project, "ORDERS", "ORDER_STATUS")->AtrDefault, "0");

    // Checks: NOT NULL as the server writes it is no check; one column on the attribute, two on the entity.
    EXPECT_EQ(column(*project, "CUSTOMERS", "CUST_FIRST_NAME")->AtrCheck, "");
    // The condition keeps the lower case in which it was written, yet it has to land on the
    // attribute CREDIT_LIMIT.
    EXPECT_EQ(column(*project, "CUSTOMERS", "CREDIT_LIMIT")->AtrCheck, "credit_limit <= 5000");
    EXPECT_EQ(column(*project, "INVENTORIES", "QUANTITY_ON_HAND")->AtrCheck, "quantity_on_hand >= 0");
    EXPECT_EQ(column(*project, "ORDERS", "ORDER_TOTAL")->AtrCheck, "");
    // A check over two columns fits no single attribute, so it becomes a complete alter table
    // statement, qualified with the owner, among the entity's UserTriggers.
    EXPECT_NE(
        JoinLines(entity(*project, "PRODUCT_INFORMATION")->UserTriggers, "\n")
            .find("alter table OE.PRODUCT_INFORMATION add constraint PRODUCT_PRICE_CK check list_price >= "
                  "min_price"),
        std::string::npos);
    EXPECT_EQ(column(*project, "CUSTOMERS", "CREDIT_LIMIT")->AtrDescription, "Highest open balance allowed");
    EXPECT_EQ(column(*project, "CUSTOMERS", "CUST_EMAIL")->AtrDescription, "Where invoices go");
    // A comment on a table goes to the entity's Notes, while comments on columns go to
    // AtrDescription.
    EXPECT_EQ(JoinLines(entity(*project, "ORDERS")->Notes, "\n"), "Orders placed by customers");

    // Indexes: not those of constraints; hidden SYS_NC columns of expressions and descending
    // columns give no items.
    ASSERT_EQ(project->indexes.Count(), 4);
    EXPECT_EQ(items(*project, *index(*project, "CUST_LNAME_IX")).size(), 1U);
    // The index itself must still be there, or index() would throw; only its expression column
    // yields no item.
    EXPECT_EQ(items(*project, *index(*project, "CUST_UPPER_NAME_IX")).size(), 0U);
    const auto dateItems = items(*project, *index(*project, "ORD_DATE_DESC_IX"));
    // Just the plain column ORDER_ID is left as an item; the descending one appears in the
    // dictionary under a hidden name and is dropped.
    ASSERT_EQ(dateItems.size(), 1U);
    EXPECT_EQ(dateItems[0]->oidAtr, column(*project, "ORDERS", "ORDER_ID")->OID);
    EXPECT_TRUE(index(*project, "PROD_NAME_UIX")->IndexUnique);

    // The trigger per entity; procedure and function, not the package; the view with its columns.
    EXPECT_EQ(JoinLines(entity(*project, "ORDERS")->UserTriggers, "\n"),
              "Create trigger orders_trg\nbefore insert on orders\nfor each row\nbegin\n  :new.order_date := "
              "sysdate;\nend;\n/\n");
    const std::string after = JoinLines(project->afterScript, "\n");
    EXPECT_NE(after.find("Create procedure add_order(p_customer number) is\nbegin\n  insert into "
                         "orders(customer_id) values (p_customer);\nend;\n/"),
              std::string::npos)
        << after;
    EXPECT_NE(after.find("Create function order_total"), std::string::npos);
    // The search is case-sensitive and covers the whole script, so no other recorded text that
    // reaches it may contain the word in lower case.
    EXPECT_EQ(after.find("package"), std::string::npos);
    // The view's column names must stand in parentheses before "as", so that the view keeps them
    // whatever its select list calls them.
    EXPECT_NE(after.find("Create view CUSTOMER_ORDERS_V (CUSTOMER_ID, ORDER_ID) as select c.customer_id"),
              std::string::npos)
        << after;
}

} // namespace
} // namespace veltrix::reverse
