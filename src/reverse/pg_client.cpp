/*
 * Loads libpq with dlopen, sends catalog statements through it and hands out their rows converted
 * from UTF-8 to the model's code page. Constructing a TPgDatabase resolves the library functions
 * used here; Open connects and begins a read-only transaction, and Execute returns a Result that
 * owns the rows of one statement. TPgQuery walks such a Result with a row counter and finds
 * columns by name. Results and queries refer back to the database object, so it must outlive them.
 */
#include "reverse/pg_client.h"

#include "core/ansi_utf8.h"
#include "core/text.h"

#include <charconv>
#include <cstdlib>
#include <dlfcn.h>
#include <libpq-fe.h>

namespace veltrix::reverse {

struct TPgDatabase::Impl
{
    void *library = nullptr;
    std::string libraryName;
    PGconn *connection = nullptr;

    // decltype takes the signatures from libpq-fe.h without using the functions, so the header is
    // needed to build but the library is not linked.
    decltype(&::PQconnectdbParams) connectdbParams = nullptr;
    decltype(&::PQstatus) status = nullptr;
    decltype(&::PQerrorMessage) errorMessage = nullptr;
    decltype(&::PQfinish) finish = nullptr;
    decltype(&::PQexecParams) execParams = nullptr;
    decltype(&::PQresultStatus) resultStatus = nullptr;
    decltype(&::PQresultErrorMessage) resultErrorMessage = nullptr;
    decltype(&::PQclear) clear = nullptr;
    decltype(&::PQntuples) ntuples = nullptr;
    decltype(&::PQnfields) nfields = nullptr;
    decltype(&::PQfname) fname = nullptr;
    decltype(&::PQgetvalue) getvalue = nullptr;
    decltype(&::PQgetisnull) getisnull = nullptr;
    decltype(&::PQgetlength) getlength = nullptr;
    decltype(&::PQconninfoParse) conninfoParse = nullptr;
    decltype(&::PQconninfoFree) conninfoFree = nullptr;

    // Throws on a missing symbol, so once the constructor has finished, the pointers can be called
    // without a null test.
    template <class F> void bind(F &function, const char *name)
    {
        function = reinterpret_cast<F>(::dlsym(library, name));
        if (!function)
            throw ERevError("The PostgreSQL client library " + libraryName + " has no " + name);
    }
};

struct TPgDatabase::Result
{
    // Rows must be freed by the library that made them, so the destructor reaches PQclear through
    // this reference.
    const Impl &impl;
    PGresult *result;
    std::vector<std::string> columns;
    Result(const Impl &owner, PGresult *rows) : impl(owner), result(rows) {}
    // A copy would clear the same PGresult a second time.
    Result(const Result &) = delete;
    Result &operator=(const Result &) = delete;
    ~Result()
    {
        if (result)
            impl.clear(result);
    }
};

TPgDatabase::TPgDatabase(const std::string &library) : m(std::make_unique<Impl>())
{
    // Set before the first bind, which quotes it in its error.
    m->libraryName = library;
    // Kept mapped after dlclose: the TLS library it brings in keeps process-wide state.
    m->library = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!m->library)
        throw ERevError("The PostgreSQL client library " + library +
                        " (libpq) is not installed or cannot be opened");
    // The destructor does not run for an object whose constructor throws, so a failed bind has to
    // close the handle here.
    try {
        m->bind(m->connectdbParams, "PQconnectdbParams");
        m->bind(m->status, "PQstatus");
        m->bind(m->errorMessage, "PQerrorMessage");
        m->bind(m->finish, "PQfinish");
        m->bind(m->execParams, "PQexecParams");
        m->bind(m->resultStatus, "PQresultStatus");
        m->bind(m->resultErrorMessage, "PQresultErrorMessage");
        m->bind(m->clear, "PQclear");
        m->bind(m->ntuples, "PQntuples");
        m->bind(m->nfields, "PQnfields");
        m->bind(m->fname, "PQfname");
        m->bind(m->getvalue, "PQgetvalue");
        m->bind(m->getisnull, "PQgetisnull");
        m->bind(m->getlength, "PQgetlength");
        m->bind(m->conninfoParse, "PQconninfoParse");
        m->bind(m->conninfoFree, "PQconninfoFree");
    } catch (...) {
        ::dlclose(m->library);
        throw;
    }
}

TPgDatabase::~TPgDatabase()
{
    // Must come before dlclose, because finish points into the library.
    Close();
    ::dlclose(m->library);
}

// Copies just host, port and dbname out of the parsed string, which keeps a password out of
// messages. For example, "host=db port=5433 dbname=shop" gives "db:5433, database shop".
std::string TPgDatabase::ServerName() const
{
    // libpq applies the same test to dbname: without "=" or a URI prefix the text is a bare
    // database name, which PQconninfoParse would reject.
    const bool plainName = ConnInfo.find('=') == std::string::npos && !ConnInfo.starts_with("postgres://") &&
                           !ConnInfo.starts_with("postgresql://");
    if (plainName)
        return "(default host), database " + ConnInfo;
    char *error = nullptr;
    PQconninfoOption *options = m->conninfoParse(ConnInfo.c_str(), &error);
    if (!options) {
        // Its message may quote a piece of the string, which may be a password.
        if (error)
            ::free(error);
        return "(a connection string that is not valid)";
    }
    std::string host, port, database;
    // The array ends with an entry whose keyword is null; an option the string does not set has a
    // null val.
    for (const PQconninfoOption *option = options; option->keyword; ++option) {
        const std::string keyword = option->keyword;
        const std::string value = option->val ? option->val : "";
        // A host wins over a hostaddr in either order: hostaddr is taken only while host is empty,
        // and a later host overwrites it.
        if (keyword == "host" || (keyword == "hostaddr" && host.empty()))
            host = value;
        else if (keyword == "port")
            port = value;
        else if (keyword == "dbname")
            database = value;
    }
    m->conninfoFree(options);
    return (host.empty() ? std::string("(default host)") : host) + (port.empty() ? "" : ":" + port) +
           ", database " + (database.empty() ? std::string("(default)") : database);
}

void TPgDatabase::Open()
{
    // Opening again drops the former connection and its transaction first.
    Close();
    const std::string server = "PostgreSQL server " + ServerName();
    // A connection string's own timeout overrides the one before it.
    std::vector<const char *> keywords = {"connect_timeout", "dbname", "client_encoding", "application_name"};
    // Each value stands at the index of its keyword. client_encoding has to stay UTF8, since
    // AsRawText decodes the values as UTF-8.
    std::vector<const char *> values = {"15", ConnInfo.c_str(), "UTF8", "veltrix"};
    if (!UserName.empty()) {
        keywords.push_back("user");
        values.push_back(UserName.c_str());
    }
    if (!Password.empty()) {
        keywords.push_back("password");
        values.push_back(Password.c_str());
    }
    // libpq reads both arrays up to the null keyword.
    keywords.push_back(nullptr);
    values.push_back(nullptr);
    // dbname may hold a whole connection string; the keywords after it override what it says.
    m->connection = m->connectdbParams(keywords.data(), values.data(), 1);
    // Null means only that libpq could not allocate the object; a refused connection still returns
    // one, which has to be checked and finished.
    if (!m->connection)
        throw ERevError(server + ": the client library is out of memory");
    if (m->status(m->connection) != CONNECTION_OK) {
        // Copied before Close, because the text belongs to the connection.
        const std::string message = core::Trim(m->errorMessage(m->connection));
        Close();
        throw ERevError(server + ": " + message);
    }
    // If BEGIN fails, the connection is closed too, so Connected cannot report true without the
    // transaction.
    try {
        Execute("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY", {});
    } catch (const ERevError &error) {
        Close();
        throw ERevError(server + ": " + error.what());
    }
}

void TPgDatabase::Close()
{
    // Null marks the closed state that Connected and Execute test, and makes a repeated Close
    // harmless.
    if (m->connection) {
        m->finish(m->connection);
        m->connection = nullptr;
    }
}

bool TPgDatabase::Connected() const
{
    // Tests the pointer alone, so a link the server has dropped still counts as connected until
    // Close.
    return m->connection != nullptr;
}

// An error inside the transaction aborts it on the server, which then refuses further statements
// until a rollback or a new Open.
std::unique_ptr<TPgDatabase::Result> TPgDatabase::Execute(const std::string &sql,
                                                          const std::vector<std::string> &parameters)
{
    if (!m->connection)
        throw ERevError("PostgreSQL - not connected");
    // Holds pointers into the caller's strings, which stay valid because the call below waits for
    // its result.
    std::vector<const char *> values;
    for (const std::string &parameter : parameters)
        values.push_back(parameter.c_str());
    // Null types let the server infer them, and the final 0 asks for results as text, the form
    // AsInteger parses.
    PGresult *result = m->execParams(m->connection, sql.c_str(), static_cast<int>(values.size()), nullptr,
                                     values.data(), nullptr, nullptr, 0);
    // Takes ownership before the status is checked, so the throw below frees the rows too.
    auto owned = std::make_unique<Result>(*m, result);
    // A null result counts as a fatal error, and its message then comes from the connection.
    const ExecStatusType status = result ? m->resultStatus(result) : PGRES_FATAL_ERROR;
    // PGRES_COMMAND_OK is the success of a statement without rows, such as the BEGIN in Open.
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        const std::string message =
            core::Trim(result ? m->resultErrorMessage(result) : m->errorMessage(m->connection));
        throw ERevError("the statement failed: " + message + "\n" + sql);
    }
    for (int c = 0; c < m->nfields(result); ++c)
        owned->columns.emplace_back(m->fname(result, c));
    return owned;
}

TPgQuery::TPgQuery(TPgDatabase &database, std::string sql, std::vector<std::string> parameters)
    : m_database(database), m_sql(std::move(sql)), m_parameters(std::move(parameters))
{
}

TPgQuery::~TPgQuery() = default;

void TPgQuery::Open()
{
    // Dropped before the statement runs, so if Execute throws, the query is at Eof and not on old
    // rows.
    m_result.reset();
    m_row = 0;
    m_result = m_database.Execute(m_sql, m_parameters);
}

bool TPgQuery::Eof() const
{
    // A query not yet opened, or closed again, counts as being at its end.
    return !m_result || m_row >= m_result->impl.ntuples(m_result->result);
}

void TPgQuery::Close()
{
    m_result.reset();
}

// A database null comes back as an empty string, so callers cannot tell the two apart. Column
// names must match in case, and the first of two equal names wins.
std::string TPgQuery::AsRawText(const std::string &column) const
{
    if (Eof())
        throw ERevError("PostgreSQL - no row to read " + column + " from");
    const auto &columns = m_result->columns;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (columns[c] != column)
            continue;
        const int field = static_cast<int>(c);
        const auto &impl = m_result->impl;
        if (impl.getisnull(m_result->result, m_row, field))
            return {};
        return core::Utf8ToAnsi(
            std::string_view(impl.getvalue(m_result->result, m_row, field),
                             static_cast<std::size_t>(impl.getlength(m_result->result, m_row, field))));
    }
    throw ERevError("PostgreSQL - no column " + column + " in the result");
}

std::string TPgQuery::AsString(const std::string &column) const
{
    return core::Trim(AsRawText(column));
}

std::int64_t TPgQuery::AsInteger(const std::string &column) const
{
    // Reads the leading digits: "12abc" gives 12. A null, an empty text, one that starts with no
    // number or one too large for 64 bits gives 0.
    const std::string text = AsString(column);
    std::int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace veltrix::reverse
