/*
 * Builds the answers a replayed Oracle connection gives when the order-entry schema is read, one
 * recording for each dictionary query. OracleOrderEntry pairs each query from Dictionary with a
 * tab-separated header and a list of rows. The small row builders fix the owner OE and the fields
 * that seldom vary, then hand the values to Row from the SQL Server header, which joins them with
 * tabs. The recordings refer to one another only by name, so a table, constraint or index renamed
 * in one of them must be renamed in the others, except where a name is meant to match nothing.
 */
#pragma once

// An order-entry schema on Oracle as its data dictionary describes it: fifteen tables of the
// owner OE with composite keys, self references, foreign keys between differently named columns,
// delete rules CASCADE and SET NULL, a foreign key to a unique constraint, NOT NULL checks as the
// server writes them, one- and two-column checks, numbers with and without precision, a type
// outside the type table, a function-based and a descending index (their columns are hidden
// SYS_NC columns), a table name with a quote and one of 128 characters, comments, a trigger, a
// view, a procedure, a function and a package; rows of SYS and SYSTEM and rows that point at
// no table, constraint or index. Column names and types are those the dictionary views document.

#include "order_entry_sqlserver.h"

namespace veltrix::reverse::replay {

namespace oracle {

// Makes an ALL_TAB_COLUMNS row for a NUMBER column. Precision and scale are passed as text, so a
// column without them passes backslash-N for both, as COUNTRIES.REGION_ID does. The last parameter
// is the column default and follows nullable, so a column with a default must spell out nullable
// too: ORDER_STATUS passes "Y" and then "0".
inline std::string Number(const char *table, const char *column, const char *precision, const char *scale,
                          const char *nullable = "Y", const char *fallback = "\\N")
{
    // The nine values follow the header of the AllTabColumns recording from OWNER to DATA_DEFAULT,
    // and their order must change together with it. The length 22 is the storage size Oracle
    // reports for NUMBER whatever the precision, so CATEGORY_ID with precision 2 and ORDER_ID with
    // precision 12 both carry it.
    return Row("OE", table, column, "NUMBER", "22", precision, scale, nullable, fallback);
}
// Makes a column row for a character type, with the type name as a parameter because VARCHAR2,
// CHAR and NVARCHAR2 columns all come through here. There is no parameter for a default, so a
// character column that needs one has to be written with Row directly. The table is a plain C
// string, which is why columns of the two tables named by std::string also use Row.
inline std::string Text(const char *table, const char *column, const char *type, const char *length,
                        const char *nullable = "Y")
{
    // Precision and scale do not apply to character data, so both are filled with the null marker
    // rather than left out. Dropping them would shift nullable into the precision field, since a
    // row is matched to its header by position alone.
    return Row("OE", table, column, type, length, "\\N", "\\N", nullable, "\\N");
}
// Makes a column row for a DATE. Only nullable and the default vary: DATE_OF_BIRTH takes both
// defaults and is nullable, while HIRE_DATE passes "N" and the expression SYSDATE, which is stored
// as text and not evaluated here.
inline std::string Date(const char *table, const char *column, const char *nullable = "Y",
                        const char *fallback = "\\N")
{
    // Oracle keeps a DATE in seven bytes, hence the fixed length. The two null markers hold the
    // places of precision and scale, as they do for character columns, so that nullable and the
    // default land in the eighth and ninth fields.
    return Row("OE", table, column, "DATE", "7", "\\N", "\\N", nullable, fallback);
}
// A constraint: name, type, table, condition, referenced owner and constraint, delete rule.
inline std::string Constraint(const char *name, const char *type, const std::string &table,
                              const char *condition = "\\N", const char *rConstraint = "\\N",
                              const char *deleteRule = "\\N")
{
    // The referenced owner is derived from the referenced constraint: a name starting with a
    // backslash is taken as the null marker and gives a null owner, anything else gives OE.
    // CUSTOMERS_PK therefore has null in both fields, while ORDERS_PROMO_FK gets OE and
    // PROMOTIONS_NAME_UK. The test reads the first character, so the argument must not be a null
    // pointer. A reference to another owner cannot be expressed here.
    return Row("OE", name, type, table, condition, *rConstraint == '\\' ? "\\N" : "OE", rConstraint,
               deleteRule);
}
// Ties one column to a constraint by name. The default position "1" suits keys of a single column.
// A composite key needs one call per column with rising positions, as INVENTORIES_PK has
// PRODUCT_ID at 1 and WAREHOUSE_ID at 2. Check constraints have no column order, so their calls
// pass the null marker instead, including both columns of PRODUCT_PRICE_CK.
inline std::string ConsColumn(const char *constraint, const std::string &table, const char *column,
                              const char *position = "1")
{
    // Here the constraint name comes before the table, whereas the rows made by Constraint put the
    // type between them. The order matches the header of the AllconsColumns recording: owner,
    // constraint, table, column, position.
    return Row("OE", constraint, table, column, position);
}
// Expresses NOT NULL the way Oracle stores it, as a check constraint of type C with a generated
// condition. For CUST_LAST_NAME the same fact thus appears twice, as nullable "N" in the column
// row and as the check SYS_C0011002, and the two should be kept in step.
inline std::string NotNull(const char *name, const char *table, const char *column)
{
    // The column is put in double quotes, so CUST_FIRST_NAME yields "CUST_FIRST_NAME" IS NOT NULL,
    // quotes included. The pointer from c_str() belongs to a temporary string that lives until the
    // end of this full expression. That is long enough, because Constraint copies the text into
    // its row before it returns.
    return Constraint(name, "C", table, (std::string("\"") + column + "\" IS NOT NULL").c_str());
}

} // namespace oracle

// Returns a new list on each call, so a test may alter its copy without touching another's.
// Foreign keys are resolved by names across recordings: ORDERS_PROMO_FK refers to
// PROMOTIONS_NAME_UK, and the constraint columns then pair ORDERS.PROMOTION_NAME with
// PROMOTIONS.PROMO_NAME. Some names lead nowhere on purpose: DROPPED_TABLE has a column and an
// index but no table row, NO_SUCH_PK is referenced by ORDERS_GHOST_FK, GHOST_CK has a column but
// no constraint, and NO_SUCH_IX has a column but no index.
inline std::vector<Recorded> OracleOrderEntry()
{
    using namespace oracle;
    using D = TDmOra;
    // The name holds a space and an apostrophe, so in SQL it needs double quotes as an identifier
    // and a doubled apostrophe inside a string literal. It is a std::string shared by the table,
    // column, constraint and constraint column rows, which keeps the spelling the same in all of
    // them.
    const std::string notes = "CUSTOMER'S NOTES";
    // The same 128-character name the SQL Server data uses. It is in mixed case, unlike the other
    // OE tables, so Oracle would find it only as a quoted identifier. Its constraints have short
    // names of their own, AUDIT_PK and AUDIT_ORDER_FK, and do not repeat the long one.
    const std::string audit = kLongTableName;
    // Each entry holds the query, the header and the rows, and every row must have as many fields
    // as its header. Index columns carry no position, so their row order is the column order:
    // ORD_DATE_DESC_IX is SYS_NC00011$ and then ORDER_ID. The SYS_NC names have no row among the
    // table columns. Source text is one row per line, numbered from 1 within an object. A line
    // break inside a value is written as backslash and n, two characters, so that a row stays on
    // one physical line.
    return {
        {Dictionary(D::AllTables),
         "OWNER:C\tTABLE_NAME:C\tTABLESPACE_NAME:C",
         {Row("OE", "CATEGORIES", "USERS"), Row("OE", "COUNTRIES", "USERS"), Row("OE", notes, "USERS"),
          Row("OE", "CUSTOMERS", "USERS"), Row("OE", "EMPLOYEES", "USERS"), Row("OE", "INVENTORIES", "USERS"),
          Row("OE", "LOCATIONS", "USERS"), Row("OE", "ORDERS", "USERS"), Row("OE", "ORDER_ITEMS", "USERS"),
          Row("OE", audit, "USERS"), Row("OE", "PRODUCT_DESCRIPTIONS", "USERS"),
          Row("OE", "PRODUCT_INFORMATION", "USERS"), Row("OE", "PROMOTIONS", "USERS"),
          Row("OE", "REGIONS", "USERS"), Row("OE", "WAREHOUSES", "USERS"), Row("SYS", "AUD$", "SYSTEM"),
          Row("system", "HELP", "SYSTEM")}},
        {Dictionary(D::AllTabColumns),
         "OWNER:C\tTABLE_NAME:C\tCOLUMN_NAME:C\tDATA_TYPE:C\tDATA_LENGTH:N\tDATA_PRECISION:N\tDATA_SCALE:N\t"
         "NULLABLE:C\tDATA_DEFAULT:L",
         {Number("CATEGORIES", "CATEGORY_ID", "2", "0", "N"),
          Text("CATEGORIES", "CATEGORY_NAME", "VARCHAR2", "50"),
          Number("CATEGORIES", "PARENT_CATEGORY_ID", "2", "0"),
          Text("COUNTRIES", "COUNTRY_ID", "CHAR", "2", "N"),
          Text("COUNTRIES", "COUNTRY_NAME", "VARCHAR2", "40"),
          Number("COUNTRIES", "REGION_ID", "\\N", "\\N"),
          Number("CUSTOMERS", "CUSTOMER_ID", "6", "0", "N"),
          Text("CUSTOMERS", "CUST_FIRST_NAME", "VARCHAR2", "20", "N"),
          Text("CUSTOMERS", "CUST_LAST_NAME", "VARCHAR2", "20", "N"),
          Number("CUSTOMERS", "CREDIT_LIMIT", "9", "2"),
          Text("CUSTOMERS", "CUST_EMAIL", "VARCHAR2", "40"),
          Number("CUSTOMERS", "ACCOUNT_MGR_ID", "6", "0"),
          Date("CUSTOMERS", "DATE_OF_BIRTH"),
          Row("OE", "CUSTOMER_ORDERS_V", "CUSTOMER_ID", "NUMBER", "22", "6", "0", "N", "\\N"),
          Row("OE", "CUSTOMER_ORDERS_V", "ORDER_ID", "NUMBER", "22", "12", "0", "N", "\\N"),
          Row("OE", notes, "NOTE_ID", "NUMBER", "22", "10", "0", "N", "\\N"),
          Row("OE", notes, "CUSTOMER_ID", "NUMBER", "22", "6", "0", "N", "\\N"),
          Row("OE", notes, "NOTE_TEXT", "CLOB", "4000", "\\N", "\\N", "Y", "\\N"),
          Row("OE", "DROPPED_TABLE", "ID", "NUMBER", "22", "6", "0", "N", "\\N"),
          Number("EMPLOYEES", "EMPLOYEE_ID", "6", "0", "N"),
          Text("EMPLOYEES", "LAST_NAME", "VARCHAR2", "25", "N"),
          Text("EMPLOYEES", "EMAIL", "VARCHAR2", "25", "N"),
          Number("EMPLOYEES", "MANAGER_ID", "6", "0"),
          Number("EMPLOYEES", "SALARY", "8", "2"),
          Date("EMPLOYEES", "HIRE_DATE", "N", "SYSDATE"),
          Number("INVENTORIES", "PRODUCT_ID", "6", "0", "N"),
          Number("INVENTORIES", "WAREHOUSE_ID", "3", "0", "N"),
          Number("INVENTORIES", "QUANTITY_ON_HAND", "8", "0", "N"),
          Number("LOCATIONS", "LOCATION_ID", "4", "0", "N"),
          Text("LOCATIONS", "STREET_ADDRESS", "VARCHAR2", "40"),
          Text("LOCATIONS", "CITY", "VARCHAR2", "30", "N"),
          Text("LOCATIONS", "COUNTRY_ID", "CHAR", "2"),
          Row("OE", audit, "AUDIT_ID", "NUMBER", "22", "10", "0", "N", "\\N"),
          Row("OE", audit, "ORDER_ID", "NUMBER", "22", "12", "0", "N", "\\N"),
          Number("ORDERS", "ORDER_ID", "12", "0", "N"),
          Date("ORDERS", "ORDER_DATE", "N"),
          Text("ORDERS", "ORDER_MODE", "VARCHAR2", "8"),
          Number("ORDERS", "CUSTOMER_ID", "6", "0", "N"),
          Number("ORDERS", "ORDER_STATUS", "2", "0", "Y", "0"),
          Number("ORDERS", "ORDER_TOTAL", "8", "2"),
          Number("ORDERS", "SALES_REP_ID", "6", "0"),
          Text("ORDERS", "PROMOTION_NAME", "VARCHAR2", "20"),
          Number("ORDER_ITEMS", "ORDER_ID", "12", "0", "N"),
          Number("ORDER_ITEMS", "LINE_ITEM_ID", "3", "0", "N"),
          Number("ORDER_ITEMS", "PRODUCT_ID", "6", "0", "N"),
          Number("ORDER_ITEMS", "UNIT_PRICE", "8", "2"),
          Number("ORDER_ITEMS", "QUANTITY", "8", "0"),
          Number("PRODUCT_DESCRIPTIONS", "PRODUCT_ID", "6", "0", "N"),
          Text("PRODUCT_DESCRIPTIONS", "LANGUAGE_ID", "VARCHAR2", "3", "N"),
          Text("PRODUCT_DESCRIPTIONS", "TRANSLATED_NAME", "NVARCHAR2", "100", "N"),
          Number("PRODUCT_INFORMATION", "PRODUCT_ID", "6", "0", "N"),
          Text("PRODUCT_INFORMATION", "PRODUCT_NAME", "VARCHAR2", "50"),
          Number("PRODUCT_INFORMATION", "CATEGORY_ID", "2", "0"),
          Number("PRODUCT_INFORMATION", "LIST_PRICE", "8", "2"),
          Number("PRODUCT_INFORMATION", "MIN_PRICE", "8", "2"),
          Row("OE", "PRODUCT_INFORMATION", "CATALOG_URL", "RAW", "16", "\\N", "\\N", "Y", "\\N"),
          Number("PROMOTIONS", "PROMO_ID", "6", "0", "N"),
          Text("PROMOTIONS", "PROMO_NAME", "VARCHAR2", "20"),
          Number("REGIONS", "REGION_ID", "\\N", "\\N", "N"),
          Text("REGIONS", "REGION_NAME", "VARCHAR2", "25"),
          Number("WAREHOUSES", "WAREHOUSE_ID", "3", "0", "N"),
          Text("WAREHOUSES", "WAREHOUSE_NAME", "VARCHAR2", "35"),
          Number("WAREHOUSES", "LOCATION_ID", "4", "0"),
          Row("SYS", "AUD$", "SESSIONID", "NUMBER", "22", "\\N", "\\N", "N", "\\N")}},
        {Dictionary(D::AllConstraints),
         "OWNER:C\tCONSTRAINT_NAME:C\tCONSTRAINT_TYPE:C\tTABLE_NAME:C\tSEARCH_CONDITION:L\tR_OWNER:C\t"
         "R_CONSTRAINT_NAME:C\tDELETE_RULE:C",
         {Constraint("CATEGORIES_PK", "P", "CATEGORIES"),
          Constraint("CATEGORIES_PARENT_FK", "R", "CATEGORIES", "\\N", "CATEGORIES_PK", "NO ACTION"),
          Constraint("COUNTRIES_PK", "P", "COUNTRIES"),
          Constraint("COUNTRIES_REGION_FK", "R", "COUNTRIES", "\\N", "REGIONS_PK", "NO ACTION"),
          NotNull("SYS_C0011001", "CUSTOMERS", "CUST_FIRST_NAME"),
          NotNull("SYS_C0011002", "CUSTOMERS", "CUST_LAST_NAME"),
          Constraint("CUSTOMERS_ACCOUNT_MGR_FK", "R", "CUSTOMERS", "\\N", "EMPLOYEES_PK", "SET NULL"),
          Constraint("CUSTOMERS_CREDIT_LIMIT_MAX", "C", "CUSTOMERS", "credit_limit <= 5000"),
          Constraint("CUSTOMERS_PK", "P", "CUSTOMERS"),
          Constraint("NOTES_CUSTOMER_FK", "R", notes, "\\N", "CUSTOMERS_PK", "CASCADE"),
          Constraint("NOTES_PK", "P", notes),
          Constraint("EMPLOYEES_MANAGER_FK", "R", "EMPLOYEES", "\\N", "EMPLOYEES_PK", "NO ACTION"),
          Constraint("EMPLOYEES_PK", "P", "EMPLOYEES"),
          Constraint("INVENTORIES_PK", "P", "INVENTORIES"),
          Constraint("INVENTORIES_PRODUCT_FK", "R", "INVENTORIES", "\\N", "PRODUCT_INFORMATION_PK",
                     "NO ACTION"),
          Constraint("INVENTORIES_QUANTITY_CK", "C", "INVENTORIES", "quantity_on_hand >= 0"),
          Constraint("INVENTORIES_WAREHOUSE_FK", "R", "INVENTORIES", "\\N", "WAREHOUSES_PK", "NO ACTION"),
          Constraint("LOCATIONS_COUNTRY_FK", "R", "LOCATIONS", "\\N", "COUNTRIES_PK", "NO ACTION"),
          Constraint("LOCATIONS_PK", "P", "LOCATIONS"),
          Constraint("AUDIT_ORDER_FK", "R", audit, "\\N", "ORDERS_PK", "NO ACTION"),
          Constraint("AUDIT_PK", "P", audit),
          Constraint("ORDERS_CUSTOMER_FK", "R", "ORDERS", "\\N", "CUSTOMERS_PK", "SET NULL"),
          Constraint("ORDERS_GHOST_FK", "R", "ORDERS", "\\N", "NO_SUCH_PK", "NO ACTION"),
          Constraint("ORDERS_PK", "P", "ORDERS"),
          Constraint("ORDERS_PROMO_FK", "R", "ORDERS", "\\N", "PROMOTIONS_NAME_UK", "NO ACTION"),
          Constraint("ORDERS_SALES_REP_FK", "R", "ORDERS", "\\N", "EMPLOYEES_PK", "SET NULL"),
          Constraint("ORDER_ITEMS_ORDER_FK", "R", "ORDER_ITEMS", "\\N", "ORDERS_PK", "CASCADE"),
          Constraint("ORDER_ITEMS_PK", "P", "ORDER_ITEMS"),
          Constraint("ORDER_ITEMS_PRODUCT_FK", "R", "ORDER_ITEMS", "\\N", "PRODUCT_INFORMATION_PK",
                     "NO ACTION"),
          Constraint("PRODUCT_DESCRIPTIONS_PK", "P", "PRODUCT_DESCRIPTIONS"),
          Constraint("PRODUCT_DESCRIPTIONS_FK", "R", "PRODUCT_DESCRIPTIONS", "\\N", "PRODUCT_INFORMATION_PK",
                     "NO ACTION"),
          Constraint("PRODUCT_INFORMATION_CATEGORY_FK", "R", "PRODUCT_INFORMATION", "\\N", "CATEGORIES_PK",
                     "NO ACTION"),
          Constraint("PRODUCT_INFORMATION_PK", "P", "PRODUCT_INFORMATION"),
          Constraint("PRODUCT_PRICE_CK", "C", "PRODUCT_INFORMATION", "list_price >= min_price"),
          Constraint("PROMOTIONS_NAME_UK", "U", "PROMOTIONS"),
          Constraint("PROMOTIONS_PK", "P", "PROMOTIONS"),
          Constraint("REGIONS_PK", "P", "REGIONS"),
          Constraint("WAREHOUSES_LOCATION_FK", "R", "WAREHOUSES", "\\N", "LOCATIONS_PK", "SET NULL"),
          Constraint("WAREHOUSES_PK", "P", "WAREHOUSES"),
          Row("SYS", "SYS_C00101", "P", "AUD$", "\\N", "\\N", "\\N", "\\N")}},
        {Dictionary(D::AllconsColumns),
         "OWNER:C\tCONSTRAINT_NAME:C\tTABLE_NAME:C\tCOLUMN_NAME:C\tPOSITION:N",
         {ConsColumn("AUDIT_ORDER_FK", audit, "ORDER_ID"),
          ConsColumn("AUDIT_PK", audit, "AUDIT_ID"),
          ConsColumn("CATEGORIES_PARENT_FK", "CATEGORIES", "PARENT_CATEGORY_ID"),
          ConsColumn("CATEGORIES_PK", "CATEGORIES", "CATEGORY_ID"),
          ConsColumn("COUNTRIES_PK", "COUNTRIES", "COUNTRY_ID"),
          ConsColumn("COUNTRIES_REGION_FK", "COUNTRIES", "REGION_ID"),
          ConsColumn("CUSTOMERS_ACCOUNT_MGR_FK", "CUSTOMERS", "ACCOUNT_MGR_ID"),
          ConsColumn("CUSTOMERS_CREDIT_LIMIT_MAX", "CUSTOMERS", "CREDIT_LIMIT", "\\N"),
          ConsColumn("CUSTOMERS_PK", "CUSTOMERS", "CUSTOMER_ID"),
          ConsColumn("EMPLOYEES_MANAGER_FK", "EMPLOYEES", "MANAGER_ID"),
          ConsColumn("EMPLOYEES_PK", "EMPLOYEES", "EMPLOYEE_ID"),
          ConsColumn("GHOST_CK", "ORDERS", "ORDER_TOTAL", "\\N"),
          ConsColumn("INVENTORIES_PK", "INVENTORIES", "PRODUCT_ID", "1"),
          ConsColumn("INVENTORIES_PK", "INVENTORIES", "WAREHOUSE_ID", "2"),
          ConsColumn("INVENTORIES_PRODUCT_FK", "INVENTORIES", "PRODUCT_ID"),
          ConsColumn("INVENTORIES_QUANTITY_CK", "INVENTORIES", "QUANTITY_ON_HAND", "\\N"),
          ConsColumn("INVENTORIES_WAREHOUSE_FK", "INVENTORIES", "WAREHOUSE_ID"),
          ConsColumn("LOCATIONS_COUNTRY_FK", "LOCATIONS", "COUNTRY_ID"),
          ConsColumn("LOCATIONS_PK", "LOCATIONS", "LOCATION_ID"),
          ConsColumn("NOTES_CUSTOMER_FK", notes, "CUSTOMER_ID"),
          ConsColumn("NOTES_PK", notes, "NOTE_ID"),
          ConsColumn("ORDERS_CUSTOMER_FK", "ORDERS", "CUSTOMER_ID"),
          ConsColumn("ORDERS_PK", "ORDERS", "ORDER_ID"),
          ConsColumn("ORDERS_PROMO_FK", "ORDERS", "PROMOTION_NAME"),
          ConsColumn("ORDERS_SALES_REP_FK", "ORDERS", "SALES_REP_ID"),
          ConsColumn("ORDER_ITEMS_ORDER_FK", "ORDER_ITEMS", "ORDER_ID"),
          ConsColumn("ORDER_ITEMS_PK", "ORDER_ITEMS", "ORDER_ID", "1"),
          ConsColumn("ORDER_ITEMS_PK", "ORDER_ITEMS", "LINE_ITEM_ID", "2"),
          ConsColumn("ORDER_ITEMS_PRODUCT_FK", "ORDER_ITEMS", "PRODUCT_ID"),
          ConsColumn("PRODUCT_DESCRIPTIONS_FK", "PRODUCT_DESCRIPTIONS", "PRODUCT_ID"),
          ConsColumn("PRODUCT_DESCRIPTIONS_PK", "PRODUCT_DESCRIPTIONS", "PRODUCT_ID", "1"),
          ConsColumn("PRODUCT_DESCRIPTIONS_PK", "PRODUCT_DESCRIPTIONS", "LANGUAGE_ID", "2"),
          ConsColumn("PRODUCT_INFORMATION_CATEGORY_FK", "PRODUCT_INFORMATION", "CATEGORY_ID"),
          ConsColumn("PRODUCT_INFORMATION_PK", "PRODUCT_INFORMATION", "PRODUCT_ID"),
          ConsColumn("PRODUCT_PRICE_CK", "PRODUCT_INFORMATION", "LIST_PRICE", "\\N"),
          ConsColumn("PRODUCT_PRICE_CK", "PRODUCT_INFORMATION", "MIN_PRICE", "\\N"),
          ConsColumn("PROMOTIONS_NAME_UK", "PROMOTIONS", "PROMO_NAME"),
          ConsColumn("PROMOTIONS_PK", "PROMOTIONS", "PROMO_ID"),
          ConsColumn("REGIONS_PK", "REGIONS", "REGION_ID"),
          ConsColumn("SYS_C0011001", "CUSTOMERS", "CUST_FIRST_NAME", "\\N"),
          ConsColumn("SYS_C0011002", "CUSTOMERS", "CUST_LAST_NAME", "\\N"),
          ConsColumn("WAREHOUSES_LOCATION_FK", "WAREHOUSES", "LOCATION_ID"),
          ConsColumn("WAREHOUSES_PK", "WAREHOUSES", "WAREHOUSE_ID")}},
        {Dictionary(D::AllIndexes),
         "OWNER:C\tINDEX_NAME:C\tTABLE_OWNER:C\tTABLE_NAME:C\tUNIQUENESS:C\tTABLESPACE_NAME:C",
         {Row("OE", "CUSTOMERS_PK", "OE", "CUSTOMERS", "UNIQUE", "USERS"),
          Row("OE", "CUST_LNAME_IX", "OE", "CUSTOMERS", "NONUNIQUE", "INDX"),
          Row("OE", "CUST_UPPER_NAME_IX", "OE", "CUSTOMERS", "NONUNIQUE", "INDX"),
          Row("OE", "GHOST_IX", "OE", "DROPPED_TABLE", "NONUNIQUE", "INDX"),
          Row("OE", "ORD_DATE_DESC_IX", "OE", "ORDERS", "NONUNIQUE", "INDX"),
          Row("OE", "PROD_NAME_UIX", "OE", "PRODUCT_INFORMATION", "UNIQUE", "INDX"),
          Row("OE", "PROMOTIONS_NAME_UK", "OE", "PROMOTIONS", "UNIQUE", "USERS"),
          Row("SYS", "I_AUD1", "SYS", "AUD$", "NONUNIQUE", "SYSTEM")}},
        {Dictionary(D::AllIndColumns),
         "INDEX_OWNER:C\tINDEX_NAME:C\tTABLE_OWNER:C\tTABLE_NAME:C\tCOLUMN_NAME:C",
         {Row("OE", "CUSTOMERS_PK", "OE", "CUSTOMERS", "CUSTOMER_ID"),
          Row("OE", "CUST_LNAME_IX", "OE", "CUSTOMERS", "CUST_LAST_NAME"),
          Row("OE", "CUST_UPPER_NAME_IX", "OE", "CUSTOMERS", "SYS_NC00009$"),
          Row("OE", "CUST_UPPER_NAME_IX", "OE", "CUSTOMERS", "SYS_NC00010$"),
          Row("OE", "ORD_DATE_DESC_IX", "OE", "ORDERS", "SYS_NC00011$"),
          Row("OE", "ORD_DATE_DESC_IX", "OE", "ORDERS", "ORDER_ID"),
          Row("OE", "PROD_NAME_UIX", "OE", "PRODUCT_INFORMATION", "PRODUCT_NAME"),
          Row("OE", "NO_SUCH_IX", "OE", "ORDERS", "ORDER_MODE"),
          Row("SYS", "I_AUD1", "SYS", "AUD$", "SESSIONID")}},
        {Dictionary(D::AllViews),
         "OWNER:C\tVIEW_NAME:C\tTEXT:L",
         {Row("OE", "CUSTOMER_ORDERS_V",
              "select c.customer_id, o.order_id\\nfrom customers c join orders o on o.customer_id = "
              "c.customer_id")}},
        {Dictionary(D::AllTriggers),
         "OWNER:C\tTRIGGER_NAME:C\tTRIGGER_TYPE:C\tTRIGGERING_EVENT:C\tTABLE_OWNER:C\tTABLE_NAME:C\t"
         "REFERENCING_NAMES:C\tWHEN_CLAUSE:C\tDESCRIPTION:C\tTRIGGER_BODY:L",
         {Row("OE", "ORDERS_TRG", "BEFORE EACH ROW", "INSERT", "OE", "ORDERS",
              "REFERENCING NEW AS NEW OLD AS OLD", "\\N",
              "orders_trg\\nbefore insert on orders\\nfor each row\\n",
              "begin\\n  :new.order_date := sysdate;\\nend;")}},
        {Dictionary(D::AllColComments),
         "OWNER:C\tTABLE_NAME:C\tCOLUMN_NAME:C\tCOMMENTS:C",
         {Row("OE", "CUSTOMERS", "CREDIT_LIMIT", "Highest open balance allowed"),
          Row("OE", "CUSTOMERS", "CUST_EMAIL", "Where invoices go")}},
        {Dictionary(D::AllTabComments),
         "OWNER:C\tTABLE_NAME:C\tTABLE_TYPE:C\tCOMMENTS:C",
         {Row("OE", "ORDERS", "TABLE", "Orders placed by customers")}},
        {Dictionary(D::AllSources),
         "OWNER:C\tNAME:C\tTYPE:C\tLINE:N\tTEXT:C",
         {Row("OE", "ADD_ORDER", "PROCEDURE", "1", "procedure add_order(p_customer number) is\\n"),
          Row("OE", "ADD_ORDER", "PROCEDURE", "2", "begin\\n"),
          Row("OE", "ADD_ORDER", "PROCEDURE", "3",
              "  insert into orders(customer_id) values (p_customer);\\n"),
          Row("OE", "ADD_ORDER", "PROCEDURE", "4", "end;"),
          Row("OE", "ORDER_PKG", "PACKAGE", "1", "package order_pkg is\\n"),
          Row("OE", "ORDER_PKG", "PACKAGE", "2", "end;"),
          Row("OE", "ORDER_TOTAL", "FUNCTION", "1",
              "function order_total(p_order number) return number is\\n"),
          Row("OE", "ORDER_TOTAL", "FUNCTION", "2", "begin return 0; end;")}},
    };
}

} // namespace veltrix::reverse::replay
