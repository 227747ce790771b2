// A small ODBC driver for the tests, loaded by the real driver manager through the test's
// odbcinst.ini. It serves what the SQLite and PostgreSQL drivers never report through the
// narrow interface but other servers' drivers do: DECIMAL columns and wide-character columns.
// It also quotes the log-in it refuses, as a careless driver might, and replays the result sets
// recorded in the file named by VELTRIX_ODBC_REPLAY (see replayed() for the format), so readers
// of servers that cannot run here meet the catalogs those servers document.

#include "replay_file.h"

#include <sql.h>
#include <sqlext.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Implements the ODBC entry points a reader calls to connect, execute a statement, describe its
// columns and fetch its cells. SQLExecDirect copies a whole result into the statement handle, from
// the built-in sets first and the recordings second; SQLFetch then moves a row index and
// SQLGetData reads cells of that row. Environment, connection and statement share one base that
// collects diagnostics, so a failing call adds a record there and SQLGetDiagRec reads it from
// whichever handle it is given. A statement must be executed before it is described, and a row
// fetched before its cells are read.
struct Diagnostic
{
    std::string state;
    std::string message;
};

// SQLGetDiagRec casts the untyped handle straight to this type, so it must stay the sole base of
// the three handle structs and start at the same address as they do. It has no virtual destructor,
// which is why SQLFreeHandle deletes through the exact type.
struct Handle
{
    std::vector<Diagnostic> diagnostics;
};

struct Env : Handle
{
};

struct Dbc : Handle
{
    bool connected = false;
};

struct Column
{
    std::string name;
    SQLSMALLINT type;
};

// One result cell: narrow text for decimals, UTF-16 for wide characters.
struct Cell
{
    // A cell fills one of the two texts. SQLGetData chooses by the C type asked for and converts
    // nothing between them, so the other text reads as empty.
    std::string narrow;
    std::u16string wide;
    bool null = false;
};

struct Stmt : Handle
{
    std::vector<Column> columns;
    std::vector<std::vector<Cell>> rows;
    // Index of the fetched row; -1 stands before the first one.
    long current = -1;
};

struct ResultSet
{
    const char *statement;
    std::vector<Column> columns;
    std::vector<std::vector<Cell>> rows;
};

const std::vector<ResultSet> &resultSets()
{
    // The second set holds text beyond Latin-1 and, in its last row, a character that takes two
    // UTF-16 units, so "x" and that character make three units, or six bytes.
    static const std::vector<ResultSet> sets = {
        {"SELECT AMOUNT FROM PRICES", {{"AMOUNT", SQL_DECIMAL}}, {{{"12", {}}}, {{"12.5", {}}}}},
        {"SELECT NAME FROM WIDE_NAMES",
         {{"NAME", SQL_WCHAR}},
         {{{{}, u"Ab"}}, {{{}, u"\u017D\u0161"}}, {{{}, u"x\U0001F600"}}}},
    };
    return sets;
}

// A recorded result turned into the statement's columns and rows. Column types: I integer,
// C varchar, W nvarchar, D decimal, N numeric, B bigint, F double, L long varchar.
bool replayed(const std::string &sql, Stmt &stmt)
{
    const auto result = veltrix::test::ReplayedResult(sql);
    if (!result)
        return false;
    // A letter missing from the map, C among them, becomes SQL_VARCHAR below.
    static const std::map<char, SQLSMALLINT> kTypes = {
        {'I', SQL_INTEGER}, {'W', SQL_WVARCHAR}, {'D', SQL_DECIMAL},    {'N', SQL_NUMERIC},
        {'B', SQL_BIGINT},  {'F', SQL_DOUBLE},   {'L', SQL_LONGVARCHAR}};
    stmt.columns.clear();
    stmt.rows.clear();
    for (const veltrix::test::ReplayColumn &column : result->columns) {
        const auto known = kTypes.find(column.type);
        stmt.columns.push_back(
            {column.name, known != kTypes.end() ? known->second : SQLSMALLINT(SQL_VARCHAR)});
    }
    for (const auto &values : result->rows) {
        // A recorded value goes into the narrow text whatever its column type, so it is read as
        // SQL_C_CHAR or SQL_C_LONG, also for W columns.
        std::vector<Cell> row;
        for (const auto &value : values)
            row.push_back(value ? Cell{*value, {}, false} : Cell{{}, {}, true});
        stmt.rows.push_back(std::move(row));
    }
    stmt.current = -1;
    return true;
}

// Returns SQL_ERROR so that callers can fail in one statement. Records add up in order until the
// next SQLConnect or SQLExecDirect on the same handle clears them.
SQLRETURN fail(Handle *handle, const char *state, std::string message)
{
    handle->diagnostics.push_back({state, std::move(message)});
    return SQL_ERROR;
}

std::string text(SQLCHAR *chars, SQLLEN length)
{
    const char *start = reinterpret_cast<const char *>(chars);
    // SQL_NTS marks a null-terminated string; any other length is taken as a byte count, and the
    // text then needs no terminator.
    return length == SQL_NTS ? std::string(start) : std::string(start, static_cast<std::size_t>(length));
}

} // namespace

extern "C" {

SQLRETURN SQLAllocHandle(SQLSMALLINT type, SQLHANDLE, SQLHANDLE *output)
{
    switch (type) {
    case SQL_HANDLE_ENV:
        *output = new Env;
        return SQL_SUCCESS;
    case SQL_HANDLE_DBC:
        *output = new Dbc;
        return SQL_SUCCESS;
    case SQL_HANDLE_STMT:
        *output = new Stmt;
        return SQL_SUCCESS;
    default:
        return SQL_ERROR;
    }
}

SQLRETURN SQLFreeHandle(SQLSMALLINT type, SQLHANDLE handle)
{
    switch (type) {
    case SQL_HANDLE_ENV:
        delete static_cast<Env *>(handle);
        return SQL_SUCCESS;
    case SQL_HANDLE_DBC:
        delete static_cast<Dbc *>(handle);
        return SQL_SUCCESS;
    case SQL_HANDLE_STMT:
        delete static_cast<Stmt *>(handle);
        return SQL_SUCCESS;
    default:
        return SQL_ERROR;
    }
}

SQLRETURN SQLSetEnvAttr(SQLHENV, SQLINTEGER, SQLPOINTER, SQLINTEGER)
{
    return SQL_SUCCESS;
}
SQLRETURN SQLSetConnectAttr(SQLHDBC, SQLINTEGER, SQLPOINTER, SQLINTEGER)
{
    return SQL_SUCCESS;
}

SQLRETURN SQLGetInfo(SQLHDBC, SQLUSMALLINT type, SQLPOINTER value, SQLSMALLINT bufferLength,
                     SQLSMALLINT *length)
{
    // The driver answers every other information type with an empty string.
    const char *answer = type == SQL_DRIVER_ODBC_VER ? "03.00" : "";
    if (value && bufferLength > 0) {
        std::strncpy(static_cast<char *>(value), answer, static_cast<std::size_t>(bufferLength) - 1);
        static_cast<char *>(value)[bufferLength - 1] = '\0';
    }
    // The length leaves out the terminator and ignores the buffer size: "03.00" reports 5 even
    // when the copy was cut, which is how a caller notices.
    if (length)
        *length = static_cast<SQLSMALLINT>(std::strlen(answer));
    return SQL_SUCCESS;
}

SQLRETURN SQLConnect(SQLHDBC handle, SQLCHAR *source, SQLSMALLINT sourceLength, SQLCHAR *user,
                     SQLSMALLINT userLength, SQLCHAR *password, SQLSMALLINT passwordLength)
{
    auto *dbc = static_cast<Dbc *>(handle);
    dbc->diagnostics.clear();
    const std::string login = text(user, userLength);
    // SQLSTATE 28000 is the standard code for a rejected authorization. The connection stays
    // unconnected, and any other user name is accepted without looking at the password.
    if (login == "refused")
        return fail(dbc, "28000",
                    "Login of " + login + " with password " + text(password, passwordLength) + " to " +
                        text(source, sourceLength) + " refused");
    dbc->connected = true;
    return SQL_SUCCESS;
}

SQLRETURN SQLDisconnect(SQLHDBC handle)
{
    static_cast<Dbc *>(handle)->connected = false;
    return SQL_SUCCESS;
}

SQLRETURN SQLExecDirect(SQLHSTMT handle, SQLCHAR *statement, SQLINTEGER length)
{
    auto *stmt = static_cast<Stmt *>(handle);
    stmt->diagnostics.clear();
    const std::string sql = text(statement, length);
    // The text must match exactly, including case and blanks. A built-in set wins over a recording
    // of the same statement, and a statement found in neither leaves the former result in place.
    for (const ResultSet &set : resultSets()) {
        if (sql == set.statement) {
            stmt->columns = set.columns;
            stmt->rows = set.rows;
            stmt->current = -1;
            return SQL_SUCCESS;
        }
    }
    if (replayed(sql, *stmt))
        return SQL_SUCCESS;
    return fail(stmt, "42000", "Unknown statement: " + sql);
}

SQLRETURN SQLNumResultCols(SQLHSTMT handle, SQLSMALLINT *count)
{
    *count = static_cast<SQLSMALLINT>(static_cast<Stmt *>(handle)->columns.size());
    return SQL_SUCCESS;
}

SQLRETURN SQLDescribeCol(SQLHSTMT handle, SQLUSMALLINT number, SQLCHAR *name, SQLSMALLINT bufferLength,
                         SQLSMALLINT *nameLength, SQLSMALLINT *type, SQLULEN *size, SQLSMALLINT *decimals,
                         SQLSMALLINT *nullable)
{
    auto *stmt = static_cast<Stmt *>(handle);
    // Column numbers start at 1, so with one column both 0 and 2 are refused.
    if (number < 1 || number > stmt->columns.size())
        return fail(stmt, "07009", "Invalid column number");
    const Column &column = stmt->columns[number - 1];
    // The name is cut to bufferLength - 1 bytes and terminated, while nameLength reports its full
    // length. The buffer must hold at least one byte. Size, decimals and nullability are the same
    // for each column and don't describe the data.
    std::strncpy(reinterpret_cast<char *>(name), column.name.c_str(),
                 static_cast<std::size_t>(bufferLength) - 1);
    name[bufferLength - 1] = '\0';
    *nameLength = static_cast<SQLSMALLINT>(column.name.size());
    *type = column.type;
    *size = 20;
    *decimals = 0;
    *nullable = SQL_NULLABLE;
    return SQL_SUCCESS;
}

SQLRETURN SQLFetch(SQLHSTMT handle)
{
    auto *stmt = static_cast<Stmt *>(handle);
    // With two rows the index goes from -1 to 0 and 1; the third call finds 2 >= 2 and leaves the
    // index on the last row. An empty result ends at the first call.
    if (stmt->current + 1 >= static_cast<long>(stmt->rows.size()))
        return SQL_NO_DATA;
    ++stmt->current;
    return SQL_SUCCESS;
}

SQLRETURN SQLGetData(SQLHSTMT handle, SQLUSMALLINT number, SQLSMALLINT cType, SQLPOINTER target,
                     SQLLEN bufferLength, SQLLEN *indicator)
{
    auto *stmt = static_cast<Stmt *>(handle);
    if (stmt->current < 0 || number < 1 || number > stmt->columns.size())
        return fail(stmt, "07009", "Invalid column number");
    const Cell &cell = stmt->rows[static_cast<std::size_t>(stmt->current)][number - 1];
    // Null is reported through the indicator alone: the target stays untouched, so a caller
    // without an indicator can't tell.
    if (cell.null) {
        if (indicator)
            *indicator = SQL_NULL_DATA;
        return SQL_SUCCESS;
    }
    // strtol stops at the first character that is no digit, so "12.5" gives 12 and an empty text
    // 0.
    if (cType == SQL_C_LONG) {
        *static_cast<SQLINTEGER *>(target) =
            static_cast<SQLINTEGER>(std::strtol(cell.narrow.c_str(), nullptr, 10));
        if (indicator)
            *indicator = sizeof(SQLINTEGER);
        return SQL_SUCCESS;
    }
    if (cType == SQL_C_WCHAR) {
        // Lengths here are in bytes: "Ab" reports 4 and needs a buffer of 6, with room for the
        // two-byte terminator. A value that doesn't fit fails as a whole; it isn't handed out in
        // pieces.
        const std::size_t bytes = cell.wide.size() * sizeof(char16_t);
        if (static_cast<std::size_t>(bufferLength) < bytes + sizeof(char16_t))
            return fail(stmt, "HY090", "Buffer too small");
        std::memcpy(target, cell.wide.c_str(), bytes + sizeof(char16_t));
        if (indicator)
            *indicator = static_cast<SQLLEN>(bytes);
        return SQL_SUCCESS;
    }
    if (cType == SQL_C_CHAR) {
        // The buffer must also hold the terminator: "12.5" needs 5 bytes, while the indicator
        // reports 4.
        if (static_cast<std::size_t>(bufferLength) <= cell.narrow.size())
            return fail(stmt, "HY090", "Buffer too small");
        std::memcpy(target, cell.narrow.c_str(), cell.narrow.size() + 1);
        if (indicator)
            *indicator = static_cast<SQLLEN>(cell.narrow.size());
        return SQL_SUCCESS;
    }
    return fail(stmt, "HY003", "Unsupported C type");
}

SQLRETURN SQLGetDiagRec(SQLSMALLINT, SQLHANDLE handle, SQLSMALLINT record, SQLCHAR *state, SQLINTEGER *native,
                        SQLCHAR *message, SQLSMALLINT bufferLength, SQLSMALLINT *length)
{
    const auto &diagnostics = static_cast<Handle *>(handle)->diagnostics;
    // The handle type is ignored because diagnostics sit in the common base. Records count from 1,
    // and SQL_NO_DATA ends a caller's loop over them.
    if (record < 1 || static_cast<std::size_t>(record) > diagnostics.size())
        return SQL_NO_DATA;
    const Diagnostic &diagnostic = diagnostics[static_cast<std::size_t>(record) - 1];
    // Six bytes are the five characters of an SQLSTATE and its terminator, so each state passed to
    // fail() must have exactly five.
    std::memcpy(state, diagnostic.state.c_str(), 6);
    if (native)
        *native = 0;
    if (message && bufferLength > 0) {
        std::strncpy(reinterpret_cast<char *>(message), diagnostic.message.c_str(),
                     static_cast<std::size_t>(bufferLength) - 1);
        message[bufferLength - 1] = '\0';
    }
    if (length)
        *length = static_cast<SQLSMALLINT>(diagnostic.message.size());
    return SQL_SUCCESS;
}

} // extern "C"
