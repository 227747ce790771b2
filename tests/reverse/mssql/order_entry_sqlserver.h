/*
 * Builds the answers a replayed SQL Server connection gives when the order-entry database is read.
 * SqlServerOrderEntry returns them as one list: first whole-catalog recordings, then a primary key
 * and a foreign key recording for each table and statistics for chosen indexes. Catalog rows are
 * joined by numeric object and column ids, while the procedure recordings are found by table name.
 * Row is the base of all the builders, and the Oracle data uses it and kLongTableName as well.
 */
#pragma once

// An order-entry database on SQL Server as its catalog describes it: thirteen tables with user
// types, identity keys, composite keys, a self reference, foreign keys between differently named
// columns, a foreign key to a column outside the parent's key, unique constraints (one over two
// columns), column and table checks, defaults, a descending index, a clustered unique index, a
// table name with a quote and one of 128 characters, a view, a trigger split over two text rows,
// a procedure, and rows that point at no table, column or object. Column names and types are
// those the server documents for its catalog tables and procedures.

#include "replay_recordings.h"

namespace veltrix::reverse::replay {

// Values joined into one recorded row.
template <class... Values> std::string Row(const Values &...values)
{
    // The fold appends the values from left to right and puts a tab before a value only when the
    // row already holds text, so "a", "b" gives a, tab, b. The first value must therefore not be
    // empty, or the separator after it is lost. Each value must convert to std::string, so a null
    // pointer is not allowed, and a missing value is passed as backslash-N.
    std::string row;
    ((row += (row.empty() ? "" : "\t") + std::string(values)), ...);
    return row;
}

// A table name at the server's limit of 128 characters.
inline const std::string kLongTableName = "OrderStatusHistoryKeptForTheAuditors" + std::string(92, 'X');

namespace sqlserver {

// Column rows of syscolumns: name, object id, column id, then the type's fields.
inline std::string Int(const char *name, const char *id, const char *colId, const char *status = "0")
{
    // The pair 56 and 7 is the type and user type that the SysTypes recording names int, so the
    // two must agree. Status defaults to "0"; callers pass "128" for keys such as
    // Customers.CustomerID and "8" for columns such as ReportsTo.
    return Row(name, id, colId, "56", "7", status, "4", "10", "0");
}
// Unlike Int, the default status here is "8". A column that must have a value has to pass "0"
// itself, as LastName and ProductName do.
inline std::string Varchar(const char *name, const char *id, const char *colId, const char *length,
                           const char *status = "8")
{
    // The length is written twice, as byte length and as precision, because a varchar character is
    // counted as one byte. Scale has no meaning for text and is null.
    return Row(name, id, colId, "39", "2", status, length, length, "\\N");
}
// For types without a builder of their own, such as the dates, money and text columns. Nothing is
// filled in, so the caller has to keep type, length, precision and scale consistent.
inline std::string Typed(const char *name, const char *id, const char *colId, const char *type,
                         const char *userType, const char *status, const char *length, const char *prec,
                         const char *scale)
{
    return Row(name, id, colId, type, userType, status, length, prec, scale);
}
// Phone_t: a user type over nvarchar(24); Name_t: a user type over varchar(40).
inline std::string Phone(const char *name, const char *id, const char *colId)
{
    // Length is 48 and precision 24 because nvarchar takes two bytes per character. User type 257
    // leads to the Phone_t row in the SysTypes recording, whose length is 48 too.
    return Row(name, id, colId, "231", "257", "8", "48", "24", "\\N");
}
// The column id is fixed at 2, so a table using this must leave that id free. Customers, Shippers
// and Suppliers go from 1 to 3 in their other columns.
inline std::string CompanyName(const char *id)
{
    // User type 258 is Name_t in SysTypes. Its base type 39 is shared with plain varchar, so only
    // the user type tells the two apart.
    return Row("CompanyName", id, "2", "39", "258", "0", "40", "40", "\\N");
}

// Records the answer of the primary key procedure for one table. The columns must be given in key
// order, since their position in the list becomes the sequence number.
inline Recorded PKeys(const std::string &table, std::vector<std::string> columns, const std::string &name)
{
    // The arguments are part of the recorded call, so they must match what the reader sends:
    // table, owner, database. The rows start empty and are added below.
    Recorded r{Call(Tdma::Sp_PKeys, {table, "dbo", "Orders"}), kPKeyColumns, {}};
    // Sequence numbers start at 1, hence i + 1: EmployeeTerritories gets EmployeeID as 1 and
    // TerritoryID as 2. The key name is repeated on each row.
    for (std::size_t i = 0; i < columns.size(); ++i)
        r.rows.push_back(Row("Orders", "dbo", table, columns[i], std::to_string(i + 1), name));
    return r;
}

// One index column in key order. Both members only point at text, which must last until Statistics
// has copied it into a row; string literals do.
struct StatColumn
{
    const char *column;
    // "A" for ascending or "D" for descending, as IX_Orders_OrderDate uses for OrderDate.
    const char *collation;
};

// The table's own statistics row first, as the procedure returns it, then the index's columns.
inline Recorded Statistics(const std::string &table, const std::string &index, bool unique,
                           std::vector<StatColumn> columns)
{
    // The index name is a fourth argument, so each recording answers for a single index and a
    // table with several needs one for each.
    Recorded r{Call(Tdma::Sp_Statistics, {table, "dbo", "Orders", index}), kStatColumns, {}};
    // This row describes the table and no index, so its index name and column are null and its
    // type is "0". Readers have to skip it before collecting columns.
    r.rows.push_back(
        Row("Orders", "dbo", table, "\\N", "\\N", "\\N", "0", "\\N", "\\N", "\\N", "91", "4", "\\N"));
    // The procedure reports non-uniqueness, so the flag is inverted: unique gives "0". It should
    // agree with SysIndexes, where IX_Shippers_Phone (18) and IX_Products_Name (2) contain the
    // value 2 and IX_Customers_Region (0) does not.
    for (std::size_t i = 0; i < columns.size(); ++i)
        r.rows.push_back(Row("Orders", "dbo", table, unique ? "0" : "1", table, index, "3",
                             std::to_string(i + 1), columns[i].column, columns[i].collation, "\\N", "\\N",
                             "\\N"));
    return r;
}

// One foreign key seen from its parent table, which is not a member because FKeys receives it
// separately. It is filled by position, so the order of the members matters to every list below.
struct FKey
{
    std::string pkColumn, fkTable, fkColumn, name, pkName;
    // In sp_fkeys "1" means no action and "0" means cascade. Being last, it can be left out, and
    // only cascading keys such as FK_Notes_Customers pass it.
    const char *deleteRule = "1";
};

// Lists the keys that refer to the given table, not those it owns, so FK_Orders_Customers is found
// under Customers. An empty list still makes a recording, one that answers with no rows.
inline Recorded FKeys(const std::string &table, std::vector<FKey> keys)
{
    Recorded r{Call(Tdma::sp_fkeys, {table, "dbo", "Orders"}), kFKeyColumns, {}};
    // The sequence number is always "1", so this builder describes single-column keys only. Parent
    // and child are both placed in the database Orders under dbo.
    for (const FKey &k : keys)
        r.rows.push_back(Row("Orders", "dbo", table, k.pkColumn, "Orders", "dbo", k.fkTable, k.fkColumn, "1",
                             "1", k.deleteRule, k.name, k.pkName, "7"));
    return r;
}

} // namespace sqlserver

// Ids link the catalog recordings: constraint 305 belongs to object 106 and column 5, which is
// Products.UnitPrice, and comment 305 holds its condition. Object 999 is absent from the table
// list, so its column, index and constraint belong to nothing. A new table needs an id used
// throughout, plus its own PKeys and FKeys entries, even if the latter is empty.
inline std::vector<Recorded> SqlServerOrderEntry()
{
    using namespace sqlserver;
    const std::string longName = kLongTableName;
    // Long texts are split by ColID and must be joined in that order without a separator: the
    // first part of trigger 401 ends in a space, and the second begins with the bracketed long
    // table name.
    return {
        {Call(Tdma::sp_tables, {}),
         "id:I\ttable_Qualifier:W\ttable_Owner:W\ttable_Name:W\tType:C",
         {Row("105", "Orders", "dbo", "Categories", "U"),
          Row("305", "Orders", "dbo", "CK_Products_UnitPrice", "C"),
          Row("308", "Orders", "dbo", "CK_Order_Details_Quantity", "C"),
          Row("150", "Orders", "dbo", "Current Product List", "V"),
          Row("112", "Orders", "dbo", "Customer's Notes", "U"),
          Row("101", "Orders", "dbo", "Customers", "U"),
          Row("402", "Orders", "dbo", "CustOrderHist", "P"),
          Row("306", "Orders", "dbo", "DF_Products_UnitPrice", "D"),
          Row("307", "Orders", "dbo", "DF_Orders_OrderDate", "D"),
          Row("102", "Orders", "dbo", "Employees", "U"),
          Row("111", "Orders", "dbo", "EmployeeTerritories", "U"),
          Row("311", "Orders", "dbo", "FK_Orders_Customers", "F"),
          Row("108", "Orders", "dbo", "Order Details", "U"),
          Row("107", "Orders", "dbo", "Orders", "U"),
          Row("113", "Orders", "dbo", longName, "U"),
          Row("301", "Orders", "dbo", "PK_Customers", "PK"),
          Row("106", "Orders", "dbo", "Products", "U"),
          Row("109", "Orders", "dbo", "Region", "U"),
          Row("103", "Orders", "dbo", "Shippers", "U"),
          Row("104", "Orders", "dbo", "Suppliers", "U"),
          Row("110", "Orders", "dbo", "Territories", "U"),
          Row("401", "Orders", "dbo", "trOrders_Audit", "TR"),
          Row("303", "Orders", "dbo", "UQ_Region_Description", "UQ"),
          Row("304", "Orders", "dbo", "UQ_Employees_Name", "UQ")}},
        {Call(Tdma::sp_columns, {}),
         "Name:W\tId:I\tColId:I\tType:I\tUserType:I\tStatus:I\tLength:I\tPrec:I\tScale:I",
         {Int("CustomerID", "101", "1", "128"), CompanyName("101"), Varchar("ContactName", "101", "3", "30"),
          Phone("Phone", "101", "4"), Varchar("Region", "101", "5", "15"),
          Int("EmployeeID", "102", "1", "128"), Varchar("LastName", "102", "2", "20", "0"),
          Varchar("FirstName", "102", "3", "10", "0"), Int("ReportsTo", "102", "4", "8"),
          Typed("HireDate", "102", "5", "61", "12", "8", "8", "23", "3"), Phone("HomePhone", "102", "6"),
          Int("ShipperID", "103", "1", "128"), CompanyName("103"), Phone("Phone", "103", "3"),
          Int("SupplierID", "104", "1", "128"), CompanyName("104"), Varchar("Country", "104", "3", "15"),
          Int("CategoryID", "105", "1", "128"), Varchar("CategoryName", "105", "2", "15", "0"),
          Typed("Description", "105", "3", "35", "19", "8", "16", "2147483647", "\\N"),
          Int("ProductID", "106", "1", "128"), Varchar("ProductName", "106", "2", "40", "0"),
          Int("SupplierID", "106", "3", "8"), Int("CategoryID", "106", "4", "8"),
          Typed("UnitPrice", "106", "5", "60", "11", "8", "8", "19", "4"),
          Typed("Discontinued", "106", "6", "50", "16", "0", "1", "1", "0"),
          Int("OrderID", "107", "1", "128"), Int("CustomerID", "107", "2", "8"),
          Int("EmployeeID", "107", "3", "8"), Typed("OrderDate", "107", "4", "61", "12", "8", "8", "23", "3"),
          Int("ShipVia", "107", "5", "8"), Typed("Freight", "107", "6", "60", "11", "8", "8", "19", "4"),
          Int("OrderID", "108", "1"), Int("ProductID", "108", "2"),
          Typed("UnitPrice", "108", "3", "60", "11", "0", "8", "19", "4"),
          Typed("Quantity", "108", "4", "52", "6", "0", "2", "5", "0"),
          Typed("Discount", "108", "5", "59", "23", "0", "4", "7", "\\N"), Int("RegionID", "109", "1"),
          Varchar("RegionDescription", "109", "2", "50", "0"), Varchar("TerritoryID", "110", "1", "20", "0"),
          Varchar("TerritoryDescription", "110", "2", "50", "0"), Int("RegionID", "110", "3"),
          Int("EmployeeID", "111", "1"), Varchar("TerritoryID", "111", "2", "20", "0"),
          Int("NoteID", "112", "1", "128"), Int("CustomerID", "112", "2"),
          Typed("Note", "112", "3", "35", "19", "8", "16", "2147483647", "\\N"),
          Int("AuditID", "113", "1", "128"), Int("OrderID", "113", "2"),
          Typed("ChangedAt", "113", "3", "61", "12", "0", "8", "23", "3"),
          Typed("Amount", "113", "4", "63", "10", "8", "9", "12", "2"),
          // The view's columns, and a column of an object the catalog no longer lists.
          Int("ProductID", "150", "1"), Varchar("ProductName", "150", "2", "40", "0"),
          Int("Orphan", "999", "1")}},
        {Call(Tdma::SysTypes, {}),
         "UserType:I\tType:I\tLength:I\tName:W",
         {Row("2", "39", "8000", "varchar"), Row("7", "56", "4", "int"), Row("257", "231", "48", "Phone_t"),
          Row("258", "39", "40", "Name_t")}},
        {Call(Tdma::SysIndexes, {}),
         "Name:W\tId:I\tIndId:I\tStatus:I",
         {Row("PK_Customers", "101", "1", "2066"), Row("IX_Customers_Region", "101", "2", "0"),
          Row("tCustomers", "101", "255", "0"), Row("IX_Shippers_Phone", "103", "1", "18"),
          Row("Products", "106", "0", "0"), Row("IX_Products_Name", "106", "2", "2"),
          Row("IX_Orders_OrderDate", "107", "2", "0"), Row("PK_Order_Details", "108", "1", "2066"),
          Row("UQ_Region_Description", "109", "2", "4098"), Row("IX_Orphan", "999", "2", "0")}},
        {Call(Tdma::Sysconstraints, {}),
         "ConstId:I\tId:I\tColId:I\tStatus:I",
         {Row("301", "101", "0", "33"), Row("304", "102", "0", "34"), Row("305", "106", "5", "20"),
          Row("306", "106", "5", "21"), Row("311", "107", "2", "3"), Row("307", "107", "4", "21"),
          Row("309", "107", "3", "21"), Row("308", "108", "0", "36"), Row("303", "109", "0", "34"),
          Row("310", "999", "1", "20")}},
        {Call(Tdma::SysComments, {}),
         "Id:I\tNumber:I\tColID:I\tTextType:I\tText:W",
         {Row("150", "0", "1", "0",
              "create view \"Current Product List\" as select ProductID, ProductName from Products "
              "where Discontinued = 0"),
          Row("305", "0", "1", "0", "([UnitPrice] >= 0)"), Row("306", "0", "1", "0", "(0)"),
          Row("307", "0", "1", "0", "(getdate())"), Row("308", "0", "1", "0", "([Quantity] > 0)"),
          Row("309", "0", "1", "0", "(1)"),
          Row("401", "0", "1", "0", "create trigger trOrders_Audit on Orders for update as insert into "),
          Row("401", "0", "2", "0",
              "[" + longName + "] (OrderID, ChangedAt) select OrderID, getdate() from inserted"),
          Row("402", "0", "1", "0",
              "create procedure CustOrderHist @CustomerID int as select ProductName, sum(Quantity) from "
              "Orders")}},
        PKeys("Categories", {"CategoryID"}, "PK_Categories"),
        PKeys("Customer's Notes", {"NoteID"}, "PK_Customer_Notes"),
        PKeys("Customers", {"CustomerID"}, "PK_Customers"),
        PKeys("Employees", {"EmployeeID"}, "PK_Employees"),
        PKeys("EmployeeTerritories", {"EmployeeID", "TerritoryID"}, "PK_EmployeeTerritories"),
        PKeys("Order Details", {"OrderID", "ProductID"}, "PK_Order_Details"),
        PKeys("Orders", {"OrderID"}, "PK_Orders"),
        PKeys(longName, {"AuditID"}, "PK_OrderStatusHistory"),
        PKeys("Products", {"ProductID"}, "PK_Products"),
        PKeys("Region", {"RegionID"}, "PK_Region"),
        PKeys("Shippers", {"ShipperID"}, "PK_Shippers"),
        PKeys("Suppliers", {"SupplierID"}, "PK_Suppliers"),
        PKeys("Territories", {"TerritoryID"}, "PK_Territories"),
        Statistics("Customers", "IX_Customers_Region", false, {{"Region", "A"}, {"ContactName", "A"}}),
        Statistics("Shippers", "IX_Shippers_Phone", true, {{"Phone", "A"}}),
        Statistics("Products", "IX_Products_Name", true, {{"ProductName", "A"}}),
        Statistics("Orders", "IX_Orders_OrderDate", false, {{"OrderDate", "D"}}),
        Statistics("Employees", "UQ_Employees_Name", true, {{"LastName", "A"}, {"FirstName", "A"}}),
        Statistics("Region", "UQ_Region_Description", true, {{"RegionDescription", "A"}}),
        FKeys("Categories",
              {{"CategoryID", "Products", "CategoryID", "FK_Products_Categories", "PK_Categories"}}),
        FKeys("Customer's Notes", {}),
        FKeys("Customers",
              {{"CustomerID", "Orders", "CustomerID", "FK_Orders_Customers", "PK_Customers"},
               {"CustomerID", "Customer's Notes", "CustomerID", "FK_Notes_Customers", "PK_Customers", "0"},
               // A table the catalog does not list.
               {"CustomerID", "CustomerArchive", "CustomerID", "FK_Archive_Customers", "PK_Customers"}}),
        FKeys("Employees",
              {{"EmployeeID", "Employees", "ReportsTo", "FK_Employees_Employees", "PK_Employees"},
               {"EmployeeID", "Orders", "EmployeeID", "FK_Orders_Employees", "PK_Employees"},
               {"EmployeeID", "EmployeeTerritories", "EmployeeID", "FK_EmpTerr_Employees", "PK_Employees",
                "0"}}),
        FKeys("EmployeeTerritories", {}),
        FKeys("Order Details", {}),
        FKeys("Orders", {{"OrderID", "Order Details", "OrderID", "FK_Order_Details_Orders", "PK_Orders", "0"},
                         {"OrderID", longName, "OrderID", "FK_Audit_Orders", "PK_Orders"}}),
        FKeys(longName, {}),
        FKeys("Products",
              {{"ProductID", "Order Details", "ProductID", "FK_Order_Details_Products", "PK_Products"}}),
        FKeys("Region", {{"RegionID", "Territories", "RegionID", "FK_Territories_Region", "PK_Region"}}),
        // The parent column is no key column: the relation is left out.
        FKeys("Shippers",
              {{"ShipperID", "Orders", "ShipVia", "FK_Orders_Shippers", "PK_Shippers"},
               {"Phone", "Customers", "Phone", "FK_Customers_ShipperPhone", "IX_Shippers_Phone"}}),
        FKeys("Suppliers",
              {{"SupplierID", "Products", "SupplierID", "FK_Products_Suppliers", "PK_Suppliers"}}),
        FKeys("Territories", {{"TerritoryID", "EmployeeTerritories", "TerritoryID", "FK_EmpTerr_Territories",
                               "PK_Territories"}}),
    };
}

} // namespace veltrix::reverse::replay
