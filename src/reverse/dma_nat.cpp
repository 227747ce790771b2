/*
 * Reads the SQL Server catalog through DB-Library, loaded with dlopen so that the program has no
 * link-time need of it. The constructor loads the library and looks up its functions, Open logs
 * in, and Query prepares a statement whose rows Impl::run fetches as text when it is called.
 * Failures travel from the library's callbacks through g_lastMessage into the text of an
 * ERevError. ReverseMssqlNative runs the whole sequence for one engine.
 */
#include "reverse/dma_nat.h"

#include "reverse/rev_error.h"
#include "reverse/rows_query.h"

#include "core/text.h"

#include <dlfcn.h>
#include <sybdb.h>

namespace veltrix::reverse {

namespace {

// The last message the library or the server gave; DB-Library reports through callbacks.
thread_local std::string g_lastMessage;

// INT_CANCEL makes the failing library call return an error code to its caller, which then throws
// with this text. With an operating system text the two are joined, as in "Unable to connect
// (Connection refused)".
int onError(DBPROCESS *, int, int, int, char *text, char *osText)
{
    g_lastMessage = text ? text : "DB-Library error";
    if (osText && *osText)
        g_lastMessage += std::string(" (") + osText + ")";
    return INT_CANCEL;
}

int onMessage(DBPROCESS *, DBINT, int, int severity, char *text, char *, char *, int)
{
    // Severity up to 10 is information ("changed database context" and the like).
    if (severity > 10 && text)
        g_lastMessage = text;
    return 0;
}

} // namespace

// Holds the library handle, the connection and the functions looked up in the library. decltype
// takes each signature from sybdb.h without calling the function, so nothing here has to be
// resolved by the linker.
struct TdmaNat::Impl
{
    void *library = nullptr;
    std::string libraryName;
    DBPROCESS *process = nullptr;
    TRowsQuery query;

    decltype(&::dbinit) init = nullptr;
    decltype(&::dbexit) exit = nullptr;
    decltype(&::dberrhandle) errhandle = nullptr;
    decltype(&::dbmsghandle) msghandle = nullptr;
    decltype(&::dblogin) login = nullptr;
    decltype(&::dbloginfree) loginfree = nullptr;
    decltype(&::dbsetlname) setlname = nullptr;
    decltype(&::dbsetlogintime) setlogintime = nullptr;
    decltype(&::tdsdbopen) open = nullptr;
    decltype(&::dbuse) use = nullptr;
    decltype(&::dbclose) close = nullptr;
    decltype(&::dbcmd) cmd = nullptr;
    decltype(&::dbsqlexec) sqlexec = nullptr;
    decltype(&::dbresults) results = nullptr;
    decltype(&::dbnumcols) numcols = nullptr;
    decltype(&::dbcolname) colname = nullptr;
    decltype(&::dbcoltype) coltype = nullptr;
    decltype(&::dbnextrow) nextrow = nullptr;
    decltype(&::dbdata) data = nullptr;
    decltype(&::dbdatlen) datlen = nullptr;
    decltype(&::dbconvert) convert = nullptr;

    // A missing function stops the constructor at once, so no null pointer is left to be called
    // later.
    template <class F> void bind(F &function, const char *name)
    {
        function = reinterpret_cast<F>(::dlsym(library, name));
        if (!function)
            throw ERevError("SQL Server client library " + libraryName + " has no " + name);
    }

    [[noreturn]] void fail(const std::string &what) const
    {
        throw ERevError(what + (g_lastMessage.empty() ? std::string() : ": " + g_lastMessage));
    }

    void run(const std::string &sql, TRowsQuery &into)
    {
        // An older message would otherwise be reported as the cause of this statement's failure.
        g_lastMessage.clear();
        if (!process)
            throw ERevError("SQL Server - not connected");
        if (cmd(process, sql.c_str()) != SUCCEED || sqlexec(process) != SUCCEED)
            fail("SQL Server - the statement failed: " + sql);
        // The first result with columns is the catalog's; the rest is drained.
        bool taken = false;
        for (RETCODE rc; (rc = results(process)) != NO_MORE_RESULTS;) {
            if (rc != SUCCEED)
                fail("SQL Server - the statement failed: " + sql);
            const int count = numcols(process);
            if (taken || count == 0) {
                // The rows of a result must be read to the end before dbresults can go on to the
                // next one.
                while (nextrow(process) != NO_MORE_ROWS) {
                }
                continue;
            }
            taken = true;
            // DB-Library numbers columns from 1.
            for (int c = 1; c <= count; ++c)
                into.columns.emplace_back(colname(process, c));
            for (STATUS row; (row = nextrow(process)) != NO_MORE_ROWS;) {
                if (row == FAIL)
                    fail("SQL Server - reading the result failed: " + sql);
                TRowsQuery::Row values;
                for (int c = 1; c <= count; ++c) {
                    BYTE *value = data(process, c);
                    const DBINT length = datlen(process, c);
                    // A null pointer with length 0 is how DB-Library reports NULL. The default
                    // entry keeps the later values lined up with their columns.
                    if (!value && length == 0) {
                        values.emplace_back();
                        continue;
                    }
                    // Room for the converted text: three characters per source byte, enough for
                    // binary data written as two hex digits a byte, plus 64 for short values whose
                    // text is much longer. A 4-byte integer gets 4 * 3 + 64 = 76 characters.
                    std::string text(static_cast<std::size_t>(length) * 3 + 64, '\0');
                    const DBINT written =
                        convert(process, coltype(process, c), value, length, SYBCHAR,
                                reinterpret_cast<BYTE *>(text.data()), static_cast<DBINT>(text.size()));
                    // A failed conversion gives a negative count and so an empty text, not a NULL
                    // entry. Going through c_str then ends the value at its first zero byte.
                    text.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
                    values.emplace_back(text.c_str());
                }
                into.rows.push_back(std::move(values));
            }
        }
    }
};

TdmaNat::TdmaNat(const std::string &library) : m(std::make_unique<Impl>())
{
    m->query.server = "SQL Server";
    m->libraryName = library;
    m->library = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m->library)
        throw ERevError("The SQL Server client library " + library +
                        " (FreeTDS) is not installed or cannot be opened");
    // The destructor does not run when a constructor throws, so the library has to be closed here
    // before the exception goes on.
    try {
        m->bind(m->init, "dbinit");
        m->bind(m->exit, "dbexit");
        m->bind(m->errhandle, "dberrhandle");
        m->bind(m->msghandle, "dbmsghandle");
        m->bind(m->login, "dblogin");
        m->bind(m->loginfree, "dbloginfree");
        m->bind(m->setlname, "dbsetlname");
        m->bind(m->setlogintime, "dbsetlogintime");
        m->bind(m->open, "tdsdbopen");
        m->bind(m->use, "dbuse");
        m->bind(m->close, "dbclose");
        m->bind(m->cmd, "dbcmd");
        m->bind(m->sqlexec, "dbsqlexec");
        m->bind(m->results, "dbresults");
        m->bind(m->numcols, "dbnumcols");
        m->bind(m->colname, "dbcolname");
        m->bind(m->coltype, "dbcoltype");
        m->bind(m->nextrow, "dbnextrow");
        m->bind(m->data, "dbdata");
        m->bind(m->datlen, "dbdatlen");
        m->bind(m->convert, "dbconvert");
        if (m->init() != SUCCEED)
            throw ERevError("The SQL Server client library " + library + " cannot start");
    } catch (...) {
        ::dlclose(m->library);
        throw;
    }
    // The handlers belong to the library as a whole and not to one connection, which is why they
    // write to a variable outside the class.
    m->errhandle(onError);
    m->msghandle(onMessage);
}

TdmaNat::~TdmaNat()
{
    // The order is fixed: the connection is closed while the library still runs, and the library
    // is unloaded last because the function pointers lead into it.
    Close();
    m->exit();
    ::dlclose(m->library);
}

void TdmaNat::Open(const std::string &server, const std::string &database, const std::string &user,
                   const std::string &password)
{
    // Opening again replaces the earlier connection.
    Close();
    g_lastMessage.clear();
    LOGINREC *login = m->login();
    if (!login)
        m->fail("SQL Server " + server + " - no log-in record");
    m->setlname(login, user.c_str(), DBSETUSER);
    m->setlname(login, password.c_str(), DBSETPWD);
    m->setlname(login, "veltrix", DBSETAPP);
    // The log-in gives up after 15 seconds.
    m->setlogintime(15);
    m->process = m->open(login, server.c_str(), 1);
    // The record is needed only for opening, and freeing it before the check covers success and
    // failure alike.
    m->loginfree(login);
    if (!m->process)
        m->fail("Cannot connect to SQL Server " + server);
    if (m->use(m->process, database.c_str()) != SUCCEED) {
        // Closing may call the handlers and change the message, so the reason for the refusal is
        // kept and put back before fail reads it.
        const std::string message = g_lastMessage;
        Close();
        g_lastMessage = message;
        m->fail("SQL Server " + server + " has no database " + database + " for this user");
    }
}

void TdmaNat::Close()
{
    if (m->process) {
        m->close(m->process);
        m->process = nullptr;
    }
}

TCatalogQuery &TdmaNat::Query(Statement statement, const std::vector<std::string> &arguments)
{
    const std::string sql = MssqlStatementText(statement, arguments);
    // Nothing is sent yet; the statement is copied into the function and executed when that is
    // called. All statements share this one query object, so the rows of one must be used before
    // the next Query call.
    m->query.run = [this, sql](TRowsQuery &into) { m->run(sql, into); };
    return m->query;
}

void ReverseMssqlNative(TRevBdeMSSQL &engine, const std::string &server, const std::string &database,
                        const std::string &user, const std::string &password,
                        const std::function<void()> &choose, const std::string &library)
{
    try {
        TdmaNat module(library);
        module.Open(server, database, user, password);
        engine.SetDataModule(&module);
        // Declared after module, so it is destroyed first and the engine lets go of the module
        // before the connection closes, also when a step throws.
        struct Detach
        {
            TRevBdeMSSQL &engine;
            ~Detach() { engine.SetDataModule(nullptr); }
        } detach{engine};
        module.LoadCatalog(engine);
        // The choice has to fall between the two steps: the tables are known only after loading,
        // and Run builds from the chosen ones.
        choose();
        engine.Run();
    } catch (const ERevError &error) {
        throw ERevError("SQL Server " + server + ", database " + database + ": " + error.what());
    }
}

} // namespace veltrix::reverse
