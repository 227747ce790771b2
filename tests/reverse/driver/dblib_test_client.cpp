// A stand-in for FreeTDS's DB-Library, opened by the native SQL Server reader in the tests in
// place of libsybdb. It answers each command with the result recorded for it (replay_file.h),
// every value as character data, and refuses as a server would: the server "nowhere" cannot be
// reached, the database "nodb" does not exist, a command without a recording names no stored
// procedure. Only what the reader calls is here.

#include "replay_file.h"

#include <sybdb.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

// The sybdb.h header only declares this type and the next, so a library is free to fill them in.
// The tag names must stay as the header has them.
struct tds_dblib_loginrec
{
    std::string user;
};

// One connection with the result of its last successful command. Rows are read from result in
// place, so the pointers given out by dbcolname and dbdata are valid only until a new result
// replaces it or the process is closed.
struct tds_dblib_dbprocess
{
    std::string command;
    veltrix::test::ReplayResult result;
    bool executed = false;
    bool resultsGiven = false;
    std::size_t next = 0; // the row after the current one
};

namespace {

// The handlers belong to the whole library, not to one connection, and stay null until the caller
// installs them.
EHANDLEFUNC g_onError = nullptr;
MHANDLEFUNC g_onMessage = nullptr;

// Reports the text to the message handler first and then returns FAIL, so a caller can return this
// call's result directly.
RETCODE serverMessage(DBPROCESS *process, int severity, const std::string &text)
{
    if (g_onMessage)
        g_onMessage(process, 50000, 1, severity, const_cast<char *>(text.c_str()),
                    const_cast<char *>("stand-in"), nullptr, 0);
    return FAIL;
}

// Both counts start at 1: after the first dbnextrow, next is 1 and the current row is rows[0];
// column 1 is its first cell. A row must have been fetched before.
const std::optional<std::string> &cell(DBPROCESS *process, int column)
{
    return process->result.rows.at(process->next - 1).at(static_cast<std::size_t>(column - 1));
}

} // namespace

extern "C" {

RETCODE dbinit(void)
{
    return SUCCEED;
}

void dbexit(void)
{
}

// Returns the handler it replaces, which lets a caller put the old one back.
EHANDLEFUNC dberrhandle(EHANDLEFUNC handler)
{
    EHANDLEFUNC previous = g_onError;
    g_onError = handler;
    return previous;
}

MHANDLEFUNC dbmsghandle(MHANDLEFUNC handler)
{
    MHANDLEFUNC previous = g_onMessage;
    g_onMessage = handler;
    return previous;
}

// The caller owns the record and gives it back through dbloginfree.
LOGINREC *dblogin(void)
{
    return new LOGINREC;
}

void dbloginfree(LOGINREC *login)
{
    delete login;
}

RETCODE dbsetlname(LOGINREC *login, const char *value, int which)
{
    if (which == DBSETUSER)
        login->user = value;
    return SUCCEED;
}

RETCODE dbsetlogintime(int)
{
    return SUCCEED;
}

DBPROCESS *tdsdbopen(LOGINREC *, const char *server, int)
{
    if (std::strcmp(server, "nowhere") == 0) {
        // The handler gets a null process, because no connection exists yet.
        if (g_onError)
            g_onError(
                nullptr, 9, SYBECONN, 111,
                const_cast<char *>("Unable to connect: Adaptive Server is unavailable or does not exist"),
                const_cast<char *>("Connection refused"));
        return nullptr;
    }
    return new DBPROCESS;
}

RETCODE dbuse(DBPROCESS *process, const char *name)
{
    if (std::strcmp(name, "nodb") == 0)
        return serverMessage(process, 16,
                             "Database 'nodb' does not exist. Make sure that the name is entered correctly.");
    return SUCCEED;
}

void dbclose(DBPROCESS *process)
{
    delete process;
}

RETCODE dbcmd(DBPROCESS *process, const char command[])
{
    process->command = command;
    return SUCCEED;
}

// Resets both positions, since one process runs many commands in turn. If there is no recording,
// the earlier result is left as it was.
RETCODE dbsqlexec(DBPROCESS *process)
{
    auto result = veltrix::test::ReplayedResult(process->command);
    if (!result)
        return serverMessage(process, 16, "Could not find stored procedure or object: " + process->command);
    process->result = std::move(*result);
    process->resultsGiven = false;
    process->next = 0;
    return SUCCEED;
}

// A command has a single result set: the first call succeeds and the second ends the caller's
// loop, even when the set has no rows.
RETCODE dbresults(DBPROCESS *process)
{
    if (process->resultsGiven)
        return NO_MORE_RESULTS;
    process->resultsGiven = true;
    return SUCCEED;
}

int dbnumcols(DBPROCESS *process)
{
    return static_cast<int>(process->result.columns.size());
}

char *dbcolname(DBPROCESS *process, int column)
{
    return const_cast<char *>(process->result.columns.at(static_cast<std::size_t>(column - 1)).name.c_str());
}

int dbcoltype(DBPROCESS *, int)
{
    return SYBCHAR;
}

// Moves on before the row is read. With two rows, next becomes 1, then 2, and the third call
// reports the end.
STATUS dbnextrow(DBPROCESS *process)
{
    if (process->next >= process->result.rows.size())
        return NO_MORE_ROWS;
    ++process->next;
    return REG_ROW;
}

// A null pointer means SQL NULL. An empty string gives a valid pointer with length 0, so the
// pointer is what tells them apart; dbdatlen returns 0 for both.
BYTE *dbdata(DBPROCESS *process, int column)
{
    const auto &value = cell(process, column);
    return value ? reinterpret_cast<BYTE *>(const_cast<char *>(value->data())) : nullptr;
}

DBINT dbdatlen(DBPROCESS *process, int column)
{
    const auto &value = cell(process, column);
    return value ? static_cast<DBINT>(value->size()) : 0;
}

// Ignores both types and copies bytes, since every column is declared SYBCHAR. A value of 10 bytes
// for a target of 4 is cut to 4. No terminator is added, so the caller must use the returned
// length.
DBINT dbconvert(DBPROCESS *, int, const BYTE *source, DBINT sourceLength, int, BYTE *target,
                DBINT targetLength)
{
    const DBINT length = std::min(sourceLength, targetLength);
    std::memcpy(target, source, static_cast<std::size_t>(length));
    return length;
}

} // extern "C"
