// A stand-in for the Oracle client library, opened by the native Oracle reader in the tests in
// place of libclntsh. It answers each statement with the result recorded for it (replay_file.h),
// refuses the connect string "nowhere" and any statement without a recording as the server
// would, and writes every log-on, statement, commit and log-off to the file named by
// VELTRIX_OCI_TRACE, so the tests see what the reader asked in which order.

#include "replay_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using sword = int;
using ub4 = unsigned int;
using sb4 = int;
using ub2 = unsigned short;
using sb2 = short;
using OraText = unsigned char;

// Implements the part of the OCI interface that a query session needs, on plain heap objects. The
// statement handle carries the data from call to call: prepare stores the text, execute looks up
// the recorded result by that text, the parameter calls describe its columns, define registers the
// caller's buffers, and a fetch copies one row into them. A failing call leaves its message in the
// error handle, where OCIErrorGet reads it back. Prepare must come before execute, and execute and
// the defines before the first fetch.
constexpr ub4 kHtypeError = 2;
constexpr ub4 kHtypeStmt = 4;
constexpr ub4 kDtypeParam = 53;
constexpr ub4 kAttrName = 4;
constexpr ub4 kAttrParamCount = 18;
constexpr sword kSuccess = 0;
constexpr sword kError = -1;
constexpr sword kNoData = 100;

// Appends and closes the file for each line, so a line is written out when the call returns and
// earlier ones stay. Without the variable nothing is written.
void trace(const std::string &line)
{
    if (const char *file = std::getenv("VELTRIX_OCI_TRACE"))
        std::ofstream(file, std::ios::app) << line << "\n";
}

struct Error
{
    std::string message;
};

struct Define
{
    char *buffer;
    sb4 size;
    sb2 *indicator;
};

struct Stmt
{
    std::string sql;
    veltrix::test::ReplayResult result;
    std::vector<Define> defines;
    // Index of the row the next fetch returns; execute sets it back to 0.
    std::size_t next = 0;
};

struct Param
{
    std::string name;
};

// The error pointer must be a handle allocated here as kHtypeError. The message replaces the
// former one and stays until the next failure. OCIErrorGet relies on it starting with "ORA-" and
// the number.
sword fail(void *error, const std::string &message)
{
    static_cast<Error *>(error)->message = message;
    return kError;
}

std::string text(const OraText *chars, ub4 length)
{
    return std::string(reinterpret_cast<const char *>(chars), length);
}

} // namespace

extern "C" {

sword OCIEnvNlsCreate(void **env, ub4, void *, void *(*)(void *, size_t), void *(*)(void *, void *, size_t),
                      void (*)(void *, void *), size_t, void **, ub2, ub2)
{
    static int environment;
    *env = &environment;
    return kSuccess;
}

sword OCIHandleAlloc(const void *, void **handle, ub4 type, size_t, void **)
{
    if (type == kHtypeError)
        *handle = new Error;
    else if (type == kHtypeStmt)
        *handle = new Stmt;
    else
        return kError;
    return kSuccess;
}

sword OCIHandleFree(void *handle, ub4 type)
{
    // The delete must go through the type OCIHandleAlloc created. The environment is a static
    // object, so its type has no branch here and must not get one.
    if (type == kHtypeError)
        delete static_cast<Error *>(handle);
    else if (type == kHtypeStmt)
        delete static_cast<Stmt *>(handle);
    return kSuccess;
}

sword OCILogon(void *, void *error, void **service, const OraText *user, ub4 userLength, const OraText *, ub4,
               const OraText *database, ub4 databaseLength)
{
    const std::string connect = text(database, databaseLength);
    // A refused connection returns before the trace line, so the trace holds accepted log-ons. The
    // password parameter is unnamed and reaches neither trace nor message.
    if (connect == "nowhere")
        return fail(error, "ORA-12154: TNS:could not resolve the connect identifier specified\n");
    static int session;
    *service = &session;
    trace("logon " + text(user, userLength) + "@" + connect);
    return kSuccess;
}

sword OCILogoff(void *, void *)
{
    trace("logoff");
    return kSuccess;
}

sword OCIErrorGet(void *handle, ub4 record, OraText *, sb4 *code, OraText *buffer, ub4 size, ub4 type)
{
    // One record exists per error handle, so a caller looping over the records stops at record 2.
    if (type != kHtypeError || record != 1 || static_cast<Error *>(handle)->message.empty())
        return kNoData;
    const std::string &message = static_cast<Error *>(handle)->message;
    *code = std::atoi(message.c_str() + 4);
    // The code was read past the four characters of "ORA-", where atoi stops at the colon:
    // "ORA-12154: TNS" gives 12154.
    std::snprintf(reinterpret_cast<char *>(buffer), size, "%s", message.c_str());
    return kSuccess;
}

sword OCIStmtPrepare(void *statement, void *, const OraText *sql, ub4 length, ub4, ub4)
{
    static_cast<Stmt *>(statement)->sql = text(sql, length);
    return kSuccess;
}

sword OCIStmtExecute(void *, void *statement, void *error, ub4 iterations, ub4, const void *, void *, ub4)
{
    auto *stmt = static_cast<Stmt *>(statement);
    trace(stmt->sql);
    // This statement returns no rows: it must be executed once, and it needs no recording.
    if (stmt->sql == "set transaction read only")
        return iterations == 1 ? kSuccess : fail(error, "ORA-24333: zero iteration count");
    if (iterations != 0)
        return fail(error, "ORA-24333: a query takes no iteration count");
    auto result = veltrix::test::ReplayedResult(stmt->sql);
    if (!result)
        return fail(error, "ORA-00942: table or view does not exist");
    stmt->result = std::move(*result);
    stmt->next = 0;
    return kSuccess;
}

sword OCIAttrSet(void *, ub4, void *, ub4, ub4, void *)
{
    return kSuccess;
}

sword OCIAttrGet(const void *handle, ub4 type, void *value, ub4 *size, ub4 attribute, void *error)
{
    if (type == kHtypeStmt && attribute == kAttrParamCount) {
        *static_cast<ub4 *>(value) =
            static_cast<ub4>(static_cast<const Stmt *>(handle)->result.columns.size());
        return kSuccess;
    }
    if (type == kDtypeParam && attribute == kAttrName) {
        // The caller gets a pointer into the Param's own string, valid until OCIDescriptorFree
        // deletes that Param.
        const std::string &name = static_cast<const Param *>(handle)->name;
        *static_cast<const char **>(value) = name.c_str();
        *size = static_cast<ub4>(name.size());
        return kSuccess;
    }
    return fail(error, "ORA-24315: illegal attribute type");
}

sword OCIParamGet(const void *handle, ub4, void *error, void **parameter, ub4 position)
{
    const auto &columns = static_cast<const Stmt *>(handle)->result.columns;
    // Positions count from 1: with three columns, 0 and 4 fail. On success the caller owns the new
    // Param and must release it with OCIDescriptorFree.
    if (position < 1 || position > columns.size())
        return fail(error, "ORA-24334: no descriptor for this position");
    *parameter = new Param{columns[position - 1].name};
    return kSuccess;
}

sword OCIDescriptorFree(void *descriptor, ub4 type)
{
    if (type == kDtypeParam)
        delete static_cast<Param *>(descriptor);
    return kSuccess;
}

sword OCIDefineByPos(void *statement, void **define, void *, ub4 position, void *value, sb4 size, ub2,
                     void *indicator, ub2 *, ub2 *, ub4)
{
    auto *stmt = static_cast<Stmt *>(statement);
    // Defining position 3 first makes three entries, the first two empty until their own calls; a
    // smaller position later doesn't shrink the list. Each position up to the highest needs its
    // buffer and indicator before a fetch.
    stmt->defines.resize(std::max<std::size_t>(stmt->defines.size(), position));
    stmt->defines[position - 1] = {static_cast<char *>(value), size, static_cast<sb2 *>(indicator)};
    *define = &stmt->defines[position - 1];
    return kSuccess;
}

sword OCIStmtFetch2(void *statement, void *, ub4, ub2, sb4, ub4)
{
    auto *stmt = static_cast<Stmt *>(statement);
    if (stmt->next >= stmt->result.rows.size())
        return kNoData;
    const auto &row = stmt->result.rows[stmt->next++];
    // An indicator of 0 means a value and -1 null, which also empties the buffer. A value is cut
    // to size - 1 bytes: with size 4, "SCOTT" arrives as "SCO".
    for (std::size_t c = 0; c < stmt->defines.size() && c < row.size(); ++c) {
        const Define &define = stmt->defines[c];
        *define.indicator = static_cast<sb2>(row[c] ? 0 : -1);
        std::snprintf(define.buffer, static_cast<std::size_t>(define.size), "%s",
                      row[c] ? row[c]->c_str() : "");
    }
    return kSuccess;
}

sword OCITransCommit(void *, void *, ub4)
{
    trace("commit");
    return kSuccess;
}

} // extern "C"
