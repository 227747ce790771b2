#pragma once

// Catalog result sets recorded for the test driver to replay, and the private ODBC configuration
// (the data source "replay" on the test driver) the replaying tests run under.

#include "reverse/dma.h"
#include "reverse/dmora.h"

#include "support/temp_dir.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace veltrix::reverse::replay {

struct Recorded
{
    std::string sql;
    std::string columns;           // NAME:TYPE, tab-separated
    std::vector<std::string> rows; // tab-separated values, \N for null
};

// Writes the recording in the test driver's format.
inline void WriteRecording(const std::filesystem::path &file, const std::vector<Recorded> &recording)
{
    std::ofstream out(file, std::ios::binary);
    for (const Recorded &r : recording) {
        out << ">>> " << r.sql << "\n" << r.columns << "\n";
        for (const std::string &row : r.rows)
            out << row << "\n";
        out << "\n";
    }
}

// The driver manager reads its configuration once per process, so the private one (the data
// source "replay" on the test driver) is in place before any test runs.
struct PrivateOdbcConfiguration
{
    PrivateOdbcConfiguration()
    {
        std::ofstream(dir.path() / "odbcinst.ini")
            << "[Veltrix test driver]\nDriver=" << VELTRIX_TEST_ODBC_DRIVER << "\n";
        std::ofstream(dir.path() / "odbc.ini") << "[replay]\nDriver=Veltrix test driver\n";
        std::ofstream(dir.path() / "user-odbc.ini") << "";
        ::setenv("ODBCSYSINI", dir.path().c_str(), 1);
        ::setenv("ODBCINI", (dir.path() / "user-odbc.ini").c_str(), 1);
    }
    ::veltrix::test::TempDir dir;
};

inline std::string Call(Tdma::Statement statement, std::vector<std::string> arguments)
{
    return MssqlStatementText(statement, arguments);
}

inline const char *const kPKeyColumns =
    "TABLE_QUALIFIER:W\tTABLE_OWNER:W\tTABLE_NAME:W\tCOLUMN_NAME:W\tKEY_SEQ:I\tPK_NAME:W";
inline const char *const kStatColumns =
    "TABLE_QUALIFIER:W\tTABLE_OWNER:W\tTABLE_NAME:W\tNON_UNIQUE:I\tINDEX_QUALIFIER:W\t"
    "INDEX_NAME:W\tTYPE:I\tSEQ_IN_INDEX:I\tCOLUMN_NAME:W\tCOLLATION:C\tCARDINALITY:I\t"
    "PAGES:I\tFILTER_CONDITION:W";
inline const char *const kFKeyColumns =
    "PKTABLE_QUALIFIER:W\tPKTABLE_OWNER:W\tPKTABLE_NAME:W\tPKCOLUMN_NAME:W\t"
    "FKTABLE_QUALIFIER:W\tFKTABLE_OWNER:W\tFKTABLE_NAME:W\tFKCOLUMN_NAME:W\tKEY_SEQ:I\t"
    "UPDATE_RULE:I\tDELETE_RULE:I\tFK_NAME:W\tPK_NAME:W\tDEFERRABILITY:I";

// A small order-entry database: customers, orders (a table name holding a quote) and order
// lines with a composite key, one index and a check.
inline std::vector<Recorded> SqlServerShop()
{
    return {
        {Call(Tdma::sp_tables, {}),
         "id:I\ttable_Qualifier:W\ttable_Owner:W\ttable_Name:W\tType:C",
         {"1\tshop\tdbo\tCustomers\tU", "2\tshop\tdbo\tOrder's\tU", "3\tshop\tdbo\tLines\tU",
          "4\tshop\tdbo\tCK_Qty\tC", "5\tshop\tdbo\ttrLines\tTR"}},
        {Call(Tdma::sp_columns, {}),
         "Name:W\tId:I\tColId:I\tType:I\tUserType:I\tStatus:I\tLength:I\tPrec:I\tScale:I",
         {"CustomerId\t1\t1\t56\t7\t128\t4\t10\t0", "Name\t1\t2\t39\t2\t8\t40\t40\t\\N",
          "OrderId\t2\t1\t56\t7\t0\t4\t10\t0", "Customer\t2\t2\t56\t7\t0\t4\t10\t0",
          "Total\t2\t3\t63\t10\t8\t9\t12\t2", "OrderId\t3\t1\t56\t7\t0\t4\t10\t0",
          "LineNo\t3\t2\t52\t6\t0\t2\t5\t0", "Qty\t3\t3\t56\t7\t0\t4\t10\t0"}},
        {Call(Tdma::SysTypes, {}), "UserType:I\tType:I\tLength:I\tName:W", {"7\t56\t4\tint"}},
        {Call(Tdma::SysIndexes, {}),
         "Name:W\tId:I\tIndId:I\tStatus:I",
         {"PK_Customers\t1\t1\t2066", "IX_Orders_Customer\t2\t2\t0"}},
        {Call(Tdma::Sysconstraints, {}), "ConstId:I\tId:I\tColId:I\tStatus:I", {"4\t3\t3\t20"}},
        {Call(Tdma::SysComments, {}),
         "Id:I\tNumber:I\tColID:I\tTextType:I\tText:W",
         {"4\t0\t1\t0\t([Qty] > 0)", "5\t0\t1\t0\tcreate trigger trLines on Lines for insert as return"}},
        {Call(Tdma::Sp_PKeys, {"Customers", "dbo", "shop"}),
         kPKeyColumns,
         {"shop\tdbo\tCustomers\tCustomerId\t1\tPK_Customers"}},
        {Call(Tdma::Sp_PKeys, {"Order's", "dbo", "shop"}),
         kPKeyColumns,
         {"shop\tdbo\tOrder's\tOrderId\t1\tPK_Orders"}},
        {Call(Tdma::Sp_PKeys, {"Lines", "dbo", "shop"}),
         kPKeyColumns,
         {"shop\tdbo\tLines\tOrderId\t1\tPK_Lines", "shop\tdbo\tLines\tLineNo\t2\tPK_Lines"}},
        {Call(Tdma::Sp_Statistics, {"Order's", "dbo", "shop", "IX_Orders_Customer"}),
         kStatColumns,
         {"shop\tdbo\tOrder's\t\\N\t\\N\t\\N\t0\t\\N\t\\N\t\\N\t3\t1\t\\N",
          "shop\tdbo\tOrder's\t1\tOrder's\tIX_Orders_Customer\t3\t1\tCustomer\tD\t\\N\t\\N\t\\N"}},
        {Call(Tdma::sp_fkeys, {"Customers", "dbo", "shop"}),
         kFKeyColumns,
         {"shop\tdbo\tCustomers\tCustomerId\tshop\tdbo\tOrder's\tCustomer\t1\t1\t1\tFK_Orders_Customers\t"
          "PK_Customers\t7"}},
        {Call(Tdma::sp_fkeys, {"Order's", "dbo", "shop"}),
         kFKeyColumns,
         {"shop\tdbo\tOrder's\tOrderId\tshop\tdbo\tLines\tOrderId\t1\t1\t0\tFK_Lines_Orders\tPK_Orders\t7"}},
        {Call(Tdma::sp_fkeys, {"Lines", "dbo", "shop"}), kFKeyColumns, {}},
    };
}

inline std::string Dictionary(TDmOra::Statement statement)
{
    return TDmOra::StatementText(statement);
}

// SCOTT's departments and employees, with a SYS table the reader must leave out.
inline std::vector<Recorded> OracleScott()
{
    using D = TDmOra;
    return {
        {Dictionary(D::AllTables),
         "OWNER:C\tTABLE_NAME:C\tTABLESPACE_NAME:C",
         {"SCOTT\tDEPT\tUSERS", "SCOTT\tEMP\tUSERS", "SYS\tAUD$\tSYSTEM"}},
        {Dictionary(D::AllTabColumns),
         "OWNER:C\tTABLE_NAME:C\tCOLUMN_NAME:C\tDATA_TYPE:C\tDATA_LENGTH:N\tDATA_PRECISION:N\tDATA_SCALE:N\t"
         "NULLABLE:C\tDATA_DEFAULT:L",
         {"SCOTT\tDEPT\tDEPTNO\tNUMBER\t22\t2\t0\tN\t\\N",
          "SCOTT\tDEPT\tDNAME\tVARCHAR2\t14\t\\N\t\\N\tY\t\\N", "SCOTT\tEMP\tEMPNO\tNUMBER\t22\t4\t0\tN\t\\N",
          "SCOTT\tEMP\tSAL\tNUMBER\t22\t7\t2\tY\t0", "SCOTT\tEMP\tDEPTNO\tNUMBER\t22\t2\t0\tY\t\\N",
          "SCOTT\tEMP\tHIREDATE\tDATE\t7\t\\N\t\\N\tY\tSYSDATE"}},
        {Dictionary(D::AllConstraints),
         "OWNER:C\tCONSTRAINT_NAME:C\tCONSTRAINT_TYPE:C\tTABLE_NAME:C\tSEARCH_CONDITION:L\tR_OWNER:C\t"
         "R_CONSTRAINT_NAME:C\tDELETE_RULE:C",
         {"SCOTT\tPK_DEPT\tP\tDEPT\t\\N\t\\N\t\\N\t\\N", "SCOTT\tPK_EMP\tP\tEMP\t\\N\t\\N\t\\N\t\\N",
          "SCOTT\tFK_DEPTNO\tR\tEMP\t\\N\tSCOTT\tPK_DEPT\tCASCADE",
          "SCOTT\tCK_SAL\tC\tEMP\tSAL > 0\t\\N\t\\N\t\\N"}},
        {Dictionary(D::AllconsColumns),
         "OWNER:C\tCONSTRAINT_NAME:C\tTABLE_NAME:C\tCOLUMN_NAME:C\tPOSITION:N",
         {"SCOTT\tPK_DEPT\tDEPT\tDEPTNO\t1", "SCOTT\tPK_EMP\tEMP\tEMPNO\t1",
          "SCOTT\tFK_DEPTNO\tEMP\tDEPTNO\t1", "SCOTT\tCK_SAL\tEMP\tSAL\t\\N"}},
        {Dictionary(D::AllIndexes),
         "OWNER:C\tINDEX_NAME:C\tTABLE_OWNER:C\tTABLE_NAME:C\tUNIQUENESS:C\tTABLESPACE_NAME:C",
         {"SCOTT\tPK_DEPT\tSCOTT\tDEPT\tUNIQUE\tUSERS", "SCOTT\tIX_EMP_HIRED\tSCOTT\tEMP\tNONUNIQUE\tINDX"}},
        {Dictionary(D::AllIndColumns),
         "INDEX_OWNER:C\tINDEX_NAME:C\tTABLE_OWNER:C\tTABLE_NAME:C\tCOLUMN_NAME:C",
         {"SCOTT\tPK_DEPT\tSCOTT\tDEPT\tDEPTNO", "SCOTT\tIX_EMP_HIRED\tSCOTT\tEMP\tHIREDATE"}},
        {Dictionary(D::AllViews), "OWNER:C\tVIEW_NAME:C\tTEXT:L", {}},
        {Dictionary(D::AllTriggers),
         "OWNER:C\tTRIGGER_NAME:C\tTRIGGER_TYPE:C\tTRIGGERING_EVENT:C\tTABLE_OWNER:C\tTABLE_NAME:C\t"
         "REFERENCING_NAMES:C\tWHEN_CLAUSE:C\tDESCRIPTION:C\tTRIGGER_BODY:L",
         {}},
        {Dictionary(D::AllColComments),
         "OWNER:C\tTABLE_NAME:C\tCOLUMN_NAME:C\tCOMMENTS:C",
         {"SCOTT\tEMP\tSAL\tMonthly salary"}},
        {Dictionary(D::AllTabComments), "OWNER:C\tTABLE_NAME:C\tTABLE_TYPE:C\tCOMMENTS:C", {}},
        {Dictionary(D::AllSources),
         "OWNER:C\tNAME:C\tTYPE:C\tLINE:N\tTEXT:C",
         {"SCOTT\tRAISE\tPROCEDURE\t1\tprocedure raise is\\n",
          "SCOTT\tRAISE\tPROCEDURE\t2\t  begin null; end;\\n"}},
    };
}

} // namespace veltrix::reverse::replay
