/*
 * Loads an Oracle client library at run time and runs SQL statements through it, returning column
 * names and rows as text in the program's code page. The constructor binds the functions and
 * creates the environment and error handles; Logon then opens the session that Run and the
 * transaction calls work on. Each statement has a handle of its own that is freed when its scope
 * ends, even on an error. Results of client calls mostly pass through Impl::check, which turns a
 * failure into an ERevError with the client's message.
 */
#include "reverse/oci_client.h"

#include "core/code_page.h"

#include <dlfcn.h>

#include <cstring>

namespace veltrix::reverse {

namespace {

// The OCI declarations the reader uses, as Oracle's call interface documents them; the
// client's own headers are not needed to build.
using sword = int;
using ub4 = unsigned int;
using sb4 = int;
using ub2 = unsigned short;
using sb2 = short;
using OraText = unsigned char;

constexpr ub4 OCI_DEFAULT = 0;
constexpr ub4 OCI_HTYPE_ENV = 1;
constexpr ub4 OCI_HTYPE_ERROR = 2;
constexpr ub4 OCI_HTYPE_STMT = 4;
constexpr ub4 OCI_DTYPE_PARAM = 53;
constexpr ub4 OCI_ATTR_NAME = 4;
constexpr ub4 OCI_ATTR_PREFETCH_ROWS = 11;
constexpr ub4 OCI_ATTR_PARAM_COUNT = 18;
constexpr ub4 OCI_NTV_SYNTAX = 1;
constexpr ub2 OCI_FETCH_NEXT = 2;
// Asks for a value as text ended by a zero byte. The client converts numbers and dates on the way,
// so Run needs no code for single column types.
constexpr ub2 SQLT_STR = 5;
// Oracle's number for the character set AL32UTF8. It is given for both the ordinary and the
// national character set, which is why utf8ToAnsi can expect UTF-8.
constexpr ub2 kAl32Utf8 = 873;
constexpr sword OCI_SUCCESS = 0;
constexpr sword OCI_SUCCESS_WITH_INFO = 1;
// The end of the rows. succeeded() does not accept it, so Run has to test for it before it calls
// check.
constexpr sword OCI_NO_DATA = 100;

// LONG columns (defaults, conditions, view and trigger texts) are read up to this size.
constexpr sb4 kValueBuffer = 100001;

using EnvNlsCreateFn = sword (*)(void **env, ub4 mode, void *context, void *(*)(void *, size_t),
                                 void *(*)(void *, void *, size_t), void (*)(void *, void *), size_t, void **,
                                 ub2 charset, ub2 ncharset);
using HandleAllocFn = sword (*)(const void *parent, void **handle, ub4 type, size_t, void **);
using HandleFreeFn = sword (*)(void *handle, ub4 type);
using LogonFn = sword (*)(void *env, void *error, void **service, const OraText *user, ub4 userLength,
                          const OraText *password, ub4 passwordLength, const OraText *database,
                          ub4 databaseLength);
using LogoffFn = sword (*)(void *service, void *error);
using ErrorGetFn = sword (*)(void *handle, ub4 record, OraText *state, sb4 *code, OraText *buffer, ub4 size,
                             ub4 type);
using StmtPrepareFn = sword (*)(void *statement, void *error, const OraText *text, ub4 length, ub4 language,
                                ub4 mode);
using StmtExecuteFn = sword (*)(void *service, void *statement, void *error, ub4 iterations, ub4 offset,
                                const void *, void *, ub4 mode);
using StmtFetch2Fn = sword (*)(void *statement, void *error, ub4 rows, ub2 orientation, sb4 offset, ub4 mode);
using ParamGetFn = sword (*)(const void *handle, ub4 type, void *error, void **parameter, ub4 position);
using AttrGetFn = sword (*)(const void *handle, ub4 type, void *value, ub4 *size, ub4 attribute, void *error);
using AttrSetFn = sword (*)(void *handle, ub4 type, void *value, ub4 size, ub4 attribute, void *error);
using DefineByPosFn = sword (*)(void *statement, void **define, void *error, ub4 position, void *value,
                                sb4 size, ub2 type, void *indicator, ub2 *length, ub2 *code, ub4 mode);
using TransCommitFn = sword (*)(void *service, void *error, ub4 flags);
using DescriptorFreeFn = sword (*)(void *descriptor, ub4 type);

// With info means that the call did its work and left a warning, so it must not stop the reading.
bool succeeded(sword result)
{
    return result == OCI_SUCCESS || result == OCI_SUCCESS_WITH_INFO;
}

// The client hands out UTF-8; the model holds the program's code page.
std::string utf8ToAnsi(const std::string &text)
{
    std::u16string wide;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The number of bytes that follow the lead byte, or -1 for a continuation byte without a
        // lead. That case and a sequence cut off by the end of the text give one ? and move on by
        // one byte, so the loop always advances and never reads past the end.
        const int extra = byte < 0x80 ? 0 : byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
            wide.push_back(u'?');
            ++i;
            continue;
        }
        // The shifted mask strips the length bits of the lead byte: 0x1F for two bytes, 0x0F for
        // three, 0x07 for four. For C3 A9, C3 leaves 3, and 3 shifted by 6 plus 0x29 makes 0xE9,
        // the letter é.
        char32_t code = extra == 0 ? byte : byte & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
        i += static_cast<std::size_t>(extra) + 1;
        // One char16_t cannot hold a code above 0xFFFF, so such a character, an emoji for example,
        // becomes a single ?.
        wide.push_back(code > 0xFFFF ? u'?' : static_cast<char16_t>(code));
    }
    return core::Utf16ToAnsi(wide);
}

} // namespace

// The handles build on each other: error and service are made from env, and all of them need the
// library. env and error last as long as the client object, while service is set by Logon and
// cleared by Logoff.
struct TOciClient::Impl
{
    void *library = nullptr;
    std::string libraryName;
    void *env = nullptr;
    void *error = nullptr;
    void *service = nullptr;

    EnvNlsCreateFn envNlsCreate = nullptr;
    HandleAllocFn handleAlloc = nullptr;
    HandleFreeFn handleFree = nullptr;
    LogonFn logon = nullptr;
    LogoffFn logoff = nullptr;
    ErrorGetFn errorGet = nullptr;
    StmtPrepareFn stmtPrepare = nullptr;
    StmtExecuteFn stmtExecute = nullptr;
    StmtFetch2Fn stmtFetch2 = nullptr;
    ParamGetFn paramGet = nullptr;
    AttrGetFn attrGet = nullptr;
    AttrSetFn attrSet = nullptr;
    DefineByPosFn defineByPos = nullptr;
    TransCommitFn transCommit = nullptr;
    DescriptorFreeFn descriptorFree = nullptr;

    template <class F> void bind(F &function, const char *name)
    {
        function = reinterpret_cast<F>(::dlsym(library, name));
        if (!function)
            throw ERevError("The Oracle client library " + libraryName + " has no " + name);
    }

    // The client's message for the last failure on the handle.
    std::string message(void *handle, ub4 type) const
    {
        // Only the first error record is read. A null handle gives the fixed text, which the
        // constructor needs when no environment was created. The line end that the client appends
        // is cut so the message fits into a longer one.
        OraText text[1024] = {};
        sb4 code = 0;
        if (!handle || errorGet(handle, 1, nullptr, &code, text, sizeof text, type) != OCI_SUCCESS)
            return "no message from the Oracle client";
        std::string result(reinterpret_cast<const char *>(text));
        while (!result.empty() && (result.back() == '\n' || result.back() == ' '))
            result.pop_back();
        return utf8ToAnsi(result);
    }

    // All calls share one error handle, so a result has to be checked before another call writes
    // to that handle; otherwise the message would belong to the wrong call.
    void check(sword result, const std::string &what) const
    {
        if (!succeeded(result))
            throw ERevError(what + ": " + message(error, OCI_HTYPE_ERROR));
    }

    // A statement handle freed whatever happens.
    struct Statement
    {
        const Impl &client;
        void *handle = nullptr;
        ~Statement()
        {
            if (handle)
                client.handleFree(handle, OCI_HTYPE_STMT);
        }
    };

    // The new handle goes straight into the caller's Statement, so it is freed even when preparing
    // the text fails.
    void prepare(Statement &statement, const std::string &sql) const
    {
        check(handleAlloc(env, &statement.handle, OCI_HTYPE_STMT, 0, nullptr),
              "Oracle - no statement handle");
        check(stmtPrepare(statement.handle, error, reinterpret_cast<const OraText *>(sql.c_str()),
                          static_cast<ub4>(sql.size()), OCI_NTV_SYNTAX, OCI_DEFAULT),
              "Oracle - the statement failed: " + sql);
    }
};

TOciClient::TOciClient(const std::vector<std::string> &libraries) : m(std::make_unique<Impl>())
{
    // The names are tried in the order given and the first library that opens is used. If none
    // opens, the message names the first one.
    for (const std::string &name : libraries) {
        m->library = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (m->library) {
            m->libraryName = name;
            break;
        }
    }
    if (!m->library)
        throw ERevError("The Oracle client library " +
                        (libraries.empty() ? std::string() : libraries.front()) +
                        " (Oracle Instant Client) is not installed or cannot be opened");
    // The destructor does not run when the constructor throws, so the handler below undoes the
    // work itself. env can only be set after every bind has succeeded, so handleFree is usable
    // whenever env is not null.
    try {
        m->bind(m->envNlsCreate, "OCIEnvNlsCreate");
        m->bind(m->handleAlloc, "OCIHandleAlloc");
        m->bind(m->handleFree, "OCIHandleFree");
        m->bind(m->logon, "OCILogon");
        m->bind(m->logoff, "OCILogoff");
        m->bind(m->errorGet, "OCIErrorGet");
        m->bind(m->stmtPrepare, "OCIStmtPrepare");
        m->bind(m->stmtExecute, "OCIStmtExecute");
        m->bind(m->stmtFetch2, "OCIStmtFetch2");
        m->bind(m->paramGet, "OCIParamGet");
        m->bind(m->attrGet, "OCIAttrGet");
        m->bind(m->attrSet, "OCIAttrSet");
        m->bind(m->defineByPos, "OCIDefineByPos");
        m->bind(m->transCommit, "OCITransCommit");
        m->bind(m->descriptorFree, "OCIDescriptorFree");
        if (!succeeded(m->envNlsCreate(&m->env, OCI_DEFAULT, nullptr, nullptr, nullptr, nullptr, 0, nullptr,
                                       kAl32Utf8, kAl32Utf8)) ||
            !m->env)
            throw ERevError("The Oracle client library " + m->libraryName +
                            " cannot start: " + m->message(m->env, OCI_HTYPE_ENV));
        if (!succeeded(m->handleAlloc(m->env, &m->error, OCI_HTYPE_ERROR, 0, nullptr)))
            throw ERevError("The Oracle client library " + m->libraryName + " cannot start");
    } catch (...) {
        if (m->env)
            m->handleFree(m->env, OCI_HTYPE_ENV);
        ::dlclose(m->library);
        throw;
    }
}

// Goes backwards through the construction: Logoff still needs the error handle, both handles need
// the library's functions, and the library is closed last.
TOciClient::~TOciClient()
{
    Logoff();
    m->handleFree(m->error, OCI_HTYPE_ERROR);
    m->handleFree(m->env, OCI_HTYPE_ENV);
    ::dlclose(m->library);
}

// An open session is ended first, so the client holds one session at a time. Lengths are passed
// with the texts, and a failure message names the connect string but neither user nor password.
void TOciClient::Logon(const std::string &connect, const std::string &user, const std::string &password)
{
    Logoff();
    const auto text = [](const std::string &s) { return reinterpret_cast<const OraText *>(s.c_str()); };
    m->check(m->logon(m->env, m->error, &m->service, text(user), static_cast<ub4>(user.size()),
                      text(password), static_cast<ub4>(password.size()), text(connect),
                      static_cast<ub4>(connect.size())),
             "Cannot log on to Oracle " + connect);
}

// In a read-only transaction Oracle shows each query the data as of its start, so a catalog read
// in several queries fits together. Call it after Logon and before the first Run; Commit ends it.
// The 1 executes the statement once, as a statement without rows requires.
void TOciClient::StartReadOnlyTransaction()
{
    const std::string sql = "set transaction read only";
    Impl::Statement statement{*m};
    m->prepare(statement, sql);
    m->check(m->stmtExecute(m->service, statement.handle, m->error, 1, 0, nullptr, nullptr, OCI_DEFAULT),
             "Oracle - the statement failed: " + sql);
}

void TOciClient::Commit()
{
    m->check(m->transCommit(m->service, m->error, OCI_DEFAULT), "Oracle - the transaction did not end");
}

// Clearing service makes a second call do nothing, so the destructor and Logon can call it in any
// state. The result of the logoff is ignored because the function must not throw.
void TOciClient::Logoff() noexcept
{
    if (m->service) {
        m->logoff(m->service, m->error);
        m->service = nullptr;
    }
}

// Describes the columns, ties a buffer to each, then fetches row by row into those buffers. Names
// and rows are appended to what query already holds, so pass an empty one.
void TOciClient::Run(const std::string &sql, TRowsQuery &query)
{
    if (!m->service)
        throw ERevError("Oracle - not logged on");
    const std::string failed = "Oracle - the statement failed: " + sql;
    Impl::Statement statement{*m};
    m->prepare(statement, sql);
    // Lets the client bring up to 500 rows per round trip although the loop fetches them singly.
    // The result is not checked, as the setting affects speed and not the rows.
    ub4 prefetch = 500;
    m->attrSet(statement.handle, OCI_HTYPE_STMT, &prefetch, 0, OCI_ATTR_PREFETCH_ROWS, m->error);
    // Zero iterations are right for a query: executing it fetches nothing yet, and the rows come
    // from stmtFetch2 below.
    m->check(m->stmtExecute(m->service, statement.handle, m->error, 0, 0, nullptr, nullptr, OCI_DEFAULT),
             failed);

    ub4 count = 0;
    m->check(m->attrGet(statement.handle, OCI_HTYPE_STMT, &count, nullptr, OCI_ATTR_PARAM_COUNT, m->error),
             failed);
    // The client keeps the addresses of these buffers and indicators and writes to them at each
    // fetch, so both vectors get their full size here and must not grow later. Each column takes
    // 100001 bytes; 20 columns need about 2 MB.
    std::vector<std::vector<char>> buffers(count, std::vector<char>(kValueBuffer, '\0'));
    std::vector<sb2> indicators(count, 0);
    // OCI counts columns from 1 and the vectors from 0, hence c - 1 below.
    for (ub4 c = 1; c <= count; ++c) {
        void *parameter = nullptr;
        m->check(m->paramGet(statement.handle, OCI_HTYPE_STMT, m->error, &parameter, c), failed);
        OraText *name = nullptr;
        ub4 nameLength = 0;
        const sword named =
            m->attrGet(parameter, OCI_DTYPE_PARAM, &name, &nameLength, OCI_ATTR_NAME, m->error);
        // The name lives in the descriptor: copied before it is freed.
        const std::string columnName = succeeded(named) && name
                                           ? std::string(reinterpret_cast<const char *>(name), nameLength)
                                           : std::string();
        m->descriptorFree(parameter, OCI_DTYPE_PARAM);
        // Checked only after the descriptor is freed, so a failed name lookup does not leave it
        // behind.
        m->check(named, failed);
        query.columns.push_back(utf8ToAnsi(columnName));
        void *define = nullptr;
        m->check(m->defineByPos(statement.handle, &define, m->error, c, buffers[c - 1].data(), kValueBuffer,
                                SQLT_STR, &indicators[c - 1], nullptr, nullptr, OCI_DEFAULT),
                 failed);
    }
    for (;;) {
        const sword fetched = m->stmtFetch2(statement.handle, m->error, 1, OCI_FETCH_NEXT, 0, OCI_DEFAULT);
        if (fetched == OCI_NO_DATA)
            break;
        m->check(fetched, "Oracle - reading the result failed: " + sql);
        TRowsQuery::Row row;
        for (ub4 c = 0; c < count; ++c) {
            // An indicator of -1 means NULL and gives an empty optional. Otherwise the text ends
            // at its zero byte, so what a longer value of an earlier row left behind it is not
            // read: after SYSTEM, the value ID still gives two characters.
            if (indicators[c] == -1)
                row.emplace_back();
            else
                row.emplace_back(
                    utf8ToAnsi(std::string(buffers[c].data(), strnlen(buffers[c].data(), kValueBuffer))));
        }
        query.rows.push_back(std::move(row));
    }
}

} // namespace veltrix::reverse
