/*
 * Loads the MariaDB client library at run time, connects to one server through it and returns
 * whole query results as vectors of optional strings. The constructor opens the library and binds
 * its functions into Impl, Open makes the connection, and Query and Literal then work on that
 * connection. Values are copied out of the library's memory, so a Result stays usable after the
 * connection is gone. A missing library, a refused connection and a rejected statement are thrown
 * as ERevError.
 */
#include "reverse/mysql_client.h"

#include "reverse/rev_error.h"

#include "core/text.h"

#include <dlfcn.h>
#include <mariadb/mysql.h>

namespace veltrix::reverse {

// The pointer types come from the declarations in mysql.h through decltype, so the compiler checks
// the calls although nothing here is linked against the library.
struct TMysqlConnection::Impl
{
    void *library = nullptr;
    std::string libraryName;
    MYSQL *connection = nullptr;
    bool mariadb = false;

    decltype(&::mysql_init) init = nullptr;
    decltype(&::mysql_options) options = nullptr;
    decltype(&::mysql_real_connect) connect = nullptr;
    decltype(&::mysql_error) error = nullptr;
    decltype(&::mysql_close) close = nullptr;
    decltype(&::mysql_real_query) query = nullptr;
    decltype(&::mysql_store_result) store = nullptr;
    decltype(&::mysql_num_fields) numFields = nullptr;
    decltype(&::mysql_fetch_field_direct) field = nullptr;
    decltype(&::mysql_fetch_row) fetchRow = nullptr;
    decltype(&::mysql_fetch_lengths) lengths = nullptr;
    decltype(&::mysql_free_result) freeResult = nullptr;
    decltype(&::mysql_real_escape_string) escape = nullptr;
    decltype(&::mysql_get_server_info) serverInfo = nullptr;
    decltype(&::mysql_server_end) end = nullptr;

    // A missing symbol stops the constructor, so no later call has to test its function pointer
    // for null.
    template <class F> void bind(F &function, const char *name)
    {
        function = reinterpret_cast<F>(::dlsym(library, name));
        if (!function)
            throw ERevError("The MariaDB client library " + libraryName + " has no " + name);
    }

    std::string lastError() const { return connection ? error(connection) : "out of memory"; }
};

TMysqlConnection::TMysqlConnection(const std::string &library) : m(std::make_unique<Impl>())
{
    m->libraryName = library;
    m->library = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m->library)
        throw ERevError("The MariaDB client library " + library + " is not installed or cannot be opened");
    // The destructor does not run for an object whose constructor throws, so the library is closed
    // here before the error goes on.
    try {
        m->bind(m->init, "mysql_init");
        m->bind(m->options, "mysql_options");
        m->bind(m->connect, "mysql_real_connect");
        m->bind(m->error, "mysql_error");
        m->bind(m->close, "mysql_close");
        m->bind(m->query, "mysql_real_query");
        m->bind(m->store, "mysql_store_result");
        m->bind(m->numFields, "mysql_num_fields");
        m->bind(m->field, "mysql_fetch_field_direct");
        m->bind(m->fetchRow, "mysql_fetch_row");
        m->bind(m->lengths, "mysql_fetch_lengths");
        m->bind(m->freeResult, "mysql_free_result");
        m->bind(m->escape, "mysql_real_escape_string");
        m->bind(m->serverInfo, "mysql_get_server_info");
        m->bind(m->end, "mysql_server_end");
    } catch (...) {
        ::dlclose(m->library);
        throw;
    }
}

TMysqlConnection::~TMysqlConnection()
{
    if (m->connection)
        m->close(m->connection);
    // The library's own state goes before the library: nothing of it outlives the reader.
    m->end();
    ::dlclose(m->library);
}

// Can be called again: an earlier connection is closed first. The options go between init and
// connect because they are read while connecting. A failed connect leaves the handle in place,
// where lastError reads the message and the next Open or the destructor closes it.
void TMysqlConnection::Open(const TDirectTarget &target)
{
    if (m->connection) {
        m->close(m->connection);
        m->connection = nullptr;
    }
    m->connection = m->init(nullptr);
    if (!m->connection)
        throw ERevError("The MariaDB client library cannot start");
    const unsigned int timeout = 15;
    m->options(m->connection, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    m->options(m->connection, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    // The protocol is set outright because the client library takes the host localhost to mean the
    // Unix socket. Without a socket in the target, localhost is reached over TCP.
    const unsigned int protocol = target.socket.empty() ? MYSQL_PROTOCOL_TCP : MYSQL_PROTOCOL_SOCKET;
    m->options(m->connection, MYSQL_OPT_PROTOCOL, &protocol);
    if (!m->connect(m->connection, target.host.empty() ? "localhost" : target.host.c_str(),
                    target.user.c_str(), target.password.c_str(), target.database.c_str(),
                    static_cast<unsigned int>(target.port),
                    target.socket.empty() ? nullptr : target.socket.c_str(), 0))
        throw ERevError(m->lastError());
    const char *info = m->serverInfo(m->connection);
    m->mariadb = info && std::string(info).find("MariaDB") != std::string::npos;
}

bool TMysqlConnection::IsMariadb() const
{
    return m->mariadb;
}

std::string TMysqlConnection::Literal(const std::string &text) const
{
    // At worst each byte gains a backslash, and the library adds a closing zero, hence twice the
    // size plus one. O'Brien has 7 bytes and a buffer of 15; escaping returns 8, and with the
    // quotes the literal has 10.
    std::string escaped(text.size() * 2 + 1, '\0');
    const unsigned long length = m->escape(m->connection, escaped.data(), text.data(), text.size());
    escaped.resize(length);
    return "'" + escaped + "'";
}

TMysqlConnection::Result TMysqlConnection::Query(const std::string &sql)
{
    if (!m->connection)
        throw ERevError("not connected");
    if (m->query(m->connection, sql.data(), sql.size()) != 0)
        throw ERevError(m->lastError());
    MYSQL_RES *rows = m->store(m->connection);
    Result result;
    if (!rows)
        return result;
    const unsigned int count = m->numFields(rows);
    for (unsigned int c = 0; c < count; ++c)
        result.columns.emplace_back(m->field(rows, c)->name);
    while (MYSQL_ROW row = m->fetchRow(rows)) {
        // The lengths belong to the row just fetched, so they are asked for again each time. With
        // them a value may contain zero bytes.
        const unsigned long *length = m->lengths(rows);
        auto &values = result.rows.emplace_back();
        for (unsigned int c = 0; c < count; ++c)
            if (row[c])
                values.emplace_back(std::string(row[c], length[c]));
            else
                values.emplace_back();
    }
    m->freeResult(rows);
    return result;
}

// Letter case is ignored because servers differ in how they write the headings of
// information_schema columns.
std::size_t TMysqlConnection::Result::Column(const std::string &name) const
{
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (core::EqualNoCase(columns[i], name))
            return i;
    throw ERevError("no column " + name + " in the result");
}

// NULL and an empty text both come back empty here; IsNull tells them apart. A row number past the
// end throws std::out_of_range.
std::string TMysqlConnection::Result::Text(std::size_t row, const std::string &column) const
{
    return rows.at(row).at(Column(column)).value_or(std::string());
}

bool TMysqlConnection::Result::IsNull(std::size_t row, const std::string &column) const
{
    return !rows.at(row).at(Column(column)).has_value();
}

} // namespace veltrix::reverse
