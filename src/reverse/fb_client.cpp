/*
 * Runs catalog queries through the Firebird C API and turns each value into text or null. The
 * connection attaches, asks for the SQL dialect and starts one read transaction; queries borrow
 * its handles, so it must be open before a query opens and must outlive that query. Opening a
 * query prepares it, binds buffers, executes it and fetches the first row, so callers test for the
 * end before stepping. Each fetch converts the bound buffers into optional strings, which the
 * getters find by column name.
 */
#include "reverse/fb_client.h"

#include "core/text.h"

#include <ibase.h>

#include <cstdlib>
#include <cstring>

namespace veltrix::reverse {

namespace {

// Each fb_interpret call writes one message and moves the pointer past it, returning 0 at the end,
// so the walk uses a copy of the pointer.
std::string statusText(const ISC_STATUS *status)
{
    std::string text;
    char buffer[1024];
    const ISC_STATUS *vector = status;
    while (fb_interpret(buffer, sizeof buffer, &vector) > 0) {
        if (!text.empty())
            text += "; ";
        text += buffer;
    }
    return text;
}

// An error vector starts with 1 followed by a nonzero code; a zero code there means success,
// possibly with warnings.
bool failed(const ISC_STATUS *status)
{
    return status[0] == 1 && status[1] != 0;
}

// An entry is the tag, one length byte and the value's bytes. That byte can count no further than
// 255, so a 300-byte value is cut to 255 to keep length and data in step.
void addParameter(std::string &dpb, char tag, const std::string &value)
{
    const std::size_t length = std::min<std::size_t>(value.size(), 255);
    dpb += tag;
    dpb += static_cast<char>(length);
    dpb.append(value, 0, length);
}

} // namespace

// A zero handle means nothing is held; Connected and Close rely on that.
struct TFbDatabase::Handles
{
    isc_db_handle db = 0;
    isc_tr_handle transaction = 0;
    unsigned short dialect = 3;
    std::string name;

    [[noreturn]] void fail(const ISC_STATUS *status, const std::string &what) const
    {
        throw EFbError("Database " + name + ": " + what + ": " + statusText(status));
    }
};

TFbDatabase::TFbDatabase() : m_handles(std::make_unique<Handles>())
{
}

TFbDatabase::~TFbDatabase()
{
    Close();
}

bool TFbDatabase::Connected() const
{
    return m_handles->db != 0;
}

void TFbDatabase::Open()
{
    // Reopening first releases the earlier attachment, whose handles would otherwise be
    // overwritten.
    Close();
    Handles &h = *m_handles;
    h.name = DatabaseName;
    std::string dpb(1, static_cast<char>(isc_dpb_version1));
    if (!UserName.empty())
        addParameter(dpb, isc_dpb_user_name, UserName);
    if (!Password.empty())
        addParameter(dpb, isc_dpb_password, Password);
    ISC_STATUS_ARRAY status;
    isc_attach_database(status, 0, DatabaseName.c_str(), &h.db, static_cast<short>(dpb.size()), dpb.data());
    // The parameter block held the password; it is not kept.
    std::memset(dpb.data(), 0, dpb.size());
    if (failed(status)) {
        // Zeroed before the throw, so that Connected reports false and Close has nothing to
        // detach.
        h.db = 0;
        h.fail(status, "cannot connect");
    }
    const char items[] = {isc_info_db_sql_dialect, isc_info_end};
    char info[32] = {};
    isc_database_info(status, &h.db, sizeof items, items, sizeof info, info);
    // The reply is the item byte, a two-byte length with the low byte first, then the value:
    // length bytes 1, 0 and value 3 give dialect 3. Without a usable reply the dialect keeps its
    // previous value.
    if (!failed(status) && info[0] == isc_info_db_sql_dialect) {
        const auto length = static_cast<short>(isc_vax_integer(info + 1, 2));
        h.dialect = static_cast<unsigned short>(isc_vax_integer(info + 3, length));
    }
    // Concurrency is snapshot isolation, so all statements in this transaction see the catalog as
    // it stood at the start.
    static char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_concurrency, isc_tpb_wait};
    isc_start_transaction(status, &h.transaction, 1, &h.db, static_cast<unsigned short>(sizeof tpb), tpb);
    if (failed(status)) {
        // A second vector keeps the detach from overwriting the error reported below.
        ISC_STATUS_ARRAY ignored;
        isc_detach_database(ignored, &h.db);
        h.db = 0;
        h.fail(status, "cannot start a transaction");
    }
}

// The transaction ends before the detach, which the library refuses while one is active. Zeroing
// both handles makes a repeated call do nothing.
void TFbDatabase::Close()
{
    Handles &h = *m_handles;
    ISC_STATUS_ARRAY status;
    if (h.transaction)
        isc_commit_transaction(status, &h.transaction);
    h.transaction = 0;
    if (h.db)
        isc_detach_database(status, &h.db);
    h.db = 0;
}

namespace {

struct DescriptorFree
{
    void operator()(XSQLDA *da) const { std::free(da); }
};
using Descriptor = std::unique_ptr<XSQLDA, DescriptorFree>;

// The sqln field tells the library how many column entries the block has room for; calloc leaves
// the rest zero.
Descriptor newDescriptor(short columns)
{
    Descriptor da(static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(columns))));
    if (!da)
        throw std::bad_alloc();
    da->version = SQLDA_VERSION1;
    da->sqln = columns;
    return da;
}

} // namespace

struct TFbQuery::Cursor
{
    isc_stmt_handle statement = 0;
    Descriptor da;
    std::vector<std::vector<char>> buffers;
    std::vector<short> indicators;

    // The body runs before the members are destroyed, so the statement is dropped while its
    // buffers still exist.
    ~Cursor()
    {
        ISC_STATUS_ARRAY ignored;
        if (statement)
            isc_dsql_free_statement(ignored, &statement, DSQL_drop);
    }
};

TFbQuery::TFbQuery(TFbDatabase &database, std::string sql) : m_database(database), m_sql(std::move(sql))
{
}

TFbQuery::~TFbQuery() = default;

void TFbQuery::Open()
{
    Close();
    if (!m_database.Connected())
        throw EFbError("Database " + m_database.DatabaseName + ": not connected");
    auto &h = m_database.handles();
    // Held locally until execution succeeds, so a throw on the way frees the statement and leaves
    // the query closed.
    auto cursor = std::make_unique<Cursor>();
    ISC_STATUS_ARRAY status;
    isc_dsql_allocate_statement(status, &h.db, &cursor->statement);
    if (failed(status))
        h.fail(status, m_sql);
    cursor->da = newDescriptor(16);
    isc_dsql_prepare(status, &h.transaction, &cursor->statement, 0, m_sql.c_str(), h.dialect,
                     cursor->da.get());
    if (failed(status))
        h.fail(status, m_sql);
    // Prepare reports the real column count in sqld even when the descriptor is too small. With 20
    // columns against 16 entries, a larger one is allocated and described again.
    if (cursor->da->sqld > cursor->da->sqln) {
        cursor->da = newDescriptor(cursor->da->sqld);
        isc_dsql_describe(status, &cursor->statement, SQLDA_VERSION1, cursor->da.get());
        if (failed(status))
            h.fail(status, m_sql);
    }
    const auto columns = static_cast<std::size_t>(cursor->da->sqld);
    cursor->buffers.resize(columns);
    cursor->indicators.assign(columns, 0);
    m_names.clear();
    for (std::size_t i = 0; i < columns; ++i) {
        XSQLVAR &var = cursor->da->sqlvar[i];
        // The low bit of sqltype only flags nullable, so it is masked off. VARYING data carries a
        // two-byte length prefix: 31 characters need 33 bytes, plus 8 spare.
        const std::size_t size =
            static_cast<std::size_t>(var.sqllen) + ((var.sqltype & ~1) == SQL_VARYING ? 2 : 0);
        cursor->buffers[i].assign(size + 8, '\0');
        // The library writes through these pointers on every fetch, so neither vector may be
        // resized while the cursor lives.
        var.sqldata = cursor->buffers[i].data();
        var.sqlind = &cursor->indicators[i];
        m_names.push_back(
            core::UpperCase(std::string(var.aliasname, static_cast<std::size_t>(var.aliasname_length))));
    }
    isc_dsql_execute(status, &h.transaction, &cursor->statement, SQLDA_VERSION1, nullptr);
    if (failed(status))
        h.fail(status, m_sql);
    m_cursor = std::move(cursor);
    m_eof = false;
    fetch();
}

void TFbQuery::Next()
{
    if (!m_eof)
        fetch();
}

void TFbQuery::Close()
{
    m_cursor.reset();
    m_row.clear();
    m_eof = true;
}

void TFbQuery::fetch()
{
    auto &h = m_database.handles();
    ISC_STATUS_ARRAY status;
    // The fetch returns 0 for a row and 100 after the last one.
    const ISC_STATUS fetched =
        isc_dsql_fetch(status, &m_cursor->statement, SQLDA_VERSION1, m_cursor->da.get());
    if (fetched == 100) {
        m_eof = true;
        m_row.clear();
        return;
    }
    if (fetched != 0)
        h.fail(status, m_sql);
    m_row.clear();
    for (short i = 0; i < m_cursor->da->sqld; ++i) {
        const XSQLVAR &var = m_cursor->da->sqlvar[i];
        // An empty optional keeps a null apart from an empty string.
        if ((var.sqltype & 1) && *var.sqlind < 0) {
            m_row.emplace_back();
            continue;
        }
        const char *data = var.sqldata;
        std::string text;
        switch (var.sqltype & ~1) {
        case SQL_TEXT:
            // CHAR values arrive padded with blanks to their full length.
            text = core::Trim(std::string(data, static_cast<std::size_t>(var.sqllen)));
            break;
        case SQL_VARYING:
            text.assign(data + 2, static_cast<std::size_t>(*reinterpret_cast<const short *>(data)));
            break;
        case SQL_SHORT:
            text = std::to_string(*reinterpret_cast<const short *>(data));
            break;
        case SQL_LONG:
            text = std::to_string(*reinterpret_cast<const ISC_LONG *>(data));
            break;
        case SQL_INT64:
            text = std::to_string(*reinterpret_cast<const ISC_INT64 *>(data));
            break;
        case SQL_BLOB: {
            ISC_QUAD id;
            // The row holds only the blob's id; its contents are read separately, in the same
            // transaction.
            std::memcpy(&id, data, sizeof id);
            isc_blob_handle blob = 0;
            isc_open_blob2(status, &h.db, &h.transaction, &blob, &id, 0, nullptr);
            if (failed(status))
                h.fail(status, m_sql);
            char segment[4096];
            unsigned short length = 0;
            ISC_STATUS got;
            // The code isc_segment means the buffer filled before the segment ended, so a
            // 10000-byte segment arrives as 4096, 4096 and 1808 bytes.
            while ((got = isc_get_segment(status, &blob, &length, sizeof segment, segment)) == 0 ||
                   got == isc_segment)
                text.append(segment, length);
            // The close gets its own vector because the read error in status is still to be
            // checked.
            ISC_STATUS_ARRAY ignored;
            isc_close_blob(ignored, &blob);
            if (got != isc_segstr_eof && failed(status))
                h.fail(status, m_sql);
            break;
        }
        default:
            throw EFbError("Database " + m_database.DatabaseName + ": column " +
                           m_names[static_cast<std::size_t>(i)] +
                           " of a type the catalog reader does not read");
        }
        m_row.emplace_back(std::move(text));
    }
}

// The match is exact against upper-cased names. After the last row or a Close the row is empty, so
// any lookup throws.
const std::optional<std::string> &TFbQuery::value(const std::string &column) const
{
    for (std::size_t i = 0; i < m_names.size() && i < m_row.size(); ++i)
        if (m_names[i] == column)
            return m_row[i];
    throw EFbError("Database " + m_database.DatabaseName + ": no column " + column + " in " + m_sql);
}

std::string TFbQuery::AsString(const std::string &column) const
{
    const auto &text = value(column);
    return text ? *text : std::string();
}

// Null and empty text both count as 0; text that does not parse or overflows 64 bits throws.
std::int64_t TFbQuery::AsInteger(const std::string &column) const
{
    const auto &text = value(column);
    if (!text || text->empty())
        return 0;
    try {
        return std::stoll(*text);
    } catch (const std::exception &) {
        throw EFbError("Database " + m_database.DatabaseName + ": column " + column +
                       " holds no number: " + *text);
    }
}

} // namespace veltrix::reverse
