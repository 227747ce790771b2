#include "engines/firebird_database.h"

#include "core/text.h"
#include "engines/engine_text.h"
#include "support/local_server.h"

#include <ibase.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <unistd.h>

namespace veltrix::engines {

namespace {

// The engine's lock files live in the temporary folder's "firebird" by default, owned by whoever
// made it first; every process of these tests shares a private one instead (isql inherits it).
void usePrivateLockFolder()
{
    static const bool done = [] {
        const auto folder =
            std::filesystem::temp_directory_path() / ("veltrix-firebird-lock-" + std::to_string(::getuid()));
        std::filesystem::create_directories(folder);
        ::setenv("FIREBIRD_LOCK", folder.c_str(), 0);
        return true;
    }();
    (void)done;
}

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

void check(const ISC_STATUS *status, const std::string &what)
{
    if (status[0] == 1 && status[1] != 0)
        throw DatabaseError("Firebird: " + statusText(status) + " (" + what + ")");
}

} // namespace

// One attachment; every statement and query runs in a transaction of its own, committed on
// success and rolled back otherwise.
class FirebirdSession
{
public:
    FirebirdSession(const std::filesystem::path &file, int dialect)
        : m_dialect(static_cast<unsigned short>(dialect))
    {
        const std::string user = "SYSDBA";
        std::string dpb{static_cast<char>(isc_dpb_version1), static_cast<char>(isc_dpb_user_name),
                        static_cast<char>(user.size())};
        dpb += user;
        ISC_STATUS_ARRAY status;
        isc_attach_database(status, 0, file.c_str(), &m_db, static_cast<short>(dpb.size()), dpb.data());
        check(status, "attaching " + file.string());
    }
    ~FirebirdSession()
    {
        ISC_STATUS_ARRAY status;
        isc_detach_database(status, &m_db);
    }
    FirebirdSession(const FirebirdSession &) = delete;
    FirebirdSession &operator=(const FirebirdSession &) = delete;

    void Execute(const std::string &sql)
    {
        Transaction transaction(m_db);
        ISC_STATUS_ARRAY status;
        isc_dsql_execute_immediate(status, &m_db, &transaction.handle, 0, sql.c_str(), m_dialect, nullptr);
        check(status, sql);
        transaction.Commit();
    }

    std::vector<std::vector<std::string>> Query(const std::string &sql);

private:
    struct Transaction
    {
        explicit Transaction(isc_db_handle &db)
        {
            ISC_STATUS_ARRAY status;
            isc_start_transaction(status, &handle, 1, &db, 0, nullptr);
            check(status, "starting a transaction");
        }
        ~Transaction()
        {
            ISC_STATUS_ARRAY status;
            if (handle)
                isc_rollback_transaction(status, &handle);
        }
        Transaction(const Transaction &) = delete;
        Transaction &operator=(const Transaction &) = delete;
        void Commit()
        {
            ISC_STATUS_ARRAY status;
            isc_commit_transaction(status, &handle);
            check(status, "commit");
        }
        isc_tr_handle handle = 0;
    };

    isc_db_handle m_db = 0;
    unsigned short m_dialect;
};

namespace {

struct DescriptorFree
{
    void operator()(XSQLDA *da) const { std::free(da); }
};
using Descriptor = std::unique_ptr<XSQLDA, DescriptorFree>;

Descriptor newDescriptor(short columns)
{
    Descriptor da(static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(columns))));
    if (!da)
        throw std::bad_alloc();
    da->version = SQLDA_VERSION1;
    da->sqln = columns;
    return da;
}

std::string valueText(const XSQLVAR &var)
{
    if ((var.sqltype & 1) && var.sqlind && *var.sqlind < 0)
        return {};
    const char *data = var.sqldata;
    switch (var.sqltype & ~1) {
    case SQL_TEXT:
        return core::Trim(std::string(data, static_cast<std::size_t>(var.sqllen)));
    case SQL_VARYING: {
        const auto length = *reinterpret_cast<const short *>(data);
        return std::string(data + sizeof(short), static_cast<std::size_t>(length));
    }
    case SQL_SHORT:
        return std::to_string(*reinterpret_cast<const short *>(data));
    case SQL_LONG:
        return std::to_string(*reinterpret_cast<const ISC_LONG *>(data));
    case SQL_INT64:
        return std::to_string(*reinterpret_cast<const ISC_INT64 *>(data));
    case SQL_DOUBLE:
        return std::to_string(*reinterpret_cast<const double *>(data));
    default:
        throw DatabaseError("Firebird: a query column of type " + std::to_string(var.sqltype) +
                            " that these tests do not read");
    }
}

int number(const std::string &text)
{
    return text.empty() ? 0 : std::stoi(text);
}

// A column's type in the words of the dialect's DDL, from its RDB$FIELDS row.
std::string typeText(int dialect, int type, int subType, int length, int precision, int scale, int characters,
                     int segment)
{
    const auto exact = [&](const char *fallback) -> std::string {
        if (subType == 0 && scale == 0)
            return fallback;
        return std::string(subType == 2 ? "DECIMAL" : "NUMERIC") + "(" + std::to_string(precision) + "," +
               std::to_string(-scale) + ")";
    };
    switch (type) {
    case 7:
        return exact("SMALLINT");
    case 8:
        return exact("INTEGER");
    case 16:
        return exact("BIGINT");
    case 10:
        return "FLOAT";
    case 27: // dialect 1 keeps a NUMERIC of more than 9 digits here, without its precision
        return "DOUBLE PRECISION";
    case 12:
        return "DATE";
    case 13:
        return "TIME";
    case 35:
        return dialect == 1 ? "DATE" : "TIMESTAMP";
    case 14:
        return "CHAR(" + std::to_string(characters ? characters : length) + ")";
    case 37:
        return "VARCHAR(" + std::to_string(characters ? characters : length) + ")";
    case 23:
        return "BOOLEAN";
    case 261:
        return subType == 1 ? "BLOB SUB_TYPE TEXT"
                            : "BLOB(" + std::to_string(segment) + "," + std::to_string(subType) + ")";
    default:
        return "TYPE " + std::to_string(type);
    }
}

// "DEFAULT 'NEW'" as the catalog keeps it, without the keyword.
std::string defaultText(const std::string &source)
{
    std::string text = core::Trim(source);
    if (text.size() >= 7) {
        std::string head = text.substr(0, 7);
        for (char &c : head)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (head == "DEFAULT")
            text = core::Trim(text.substr(7));
    }
    return text;
}

} // namespace

std::vector<std::vector<std::string>> FirebirdSession::Query(const std::string &sql)
{
    Transaction transaction(m_db);
    ISC_STATUS_ARRAY status;
    isc_stmt_handle statement = 0;
    isc_dsql_allocate_statement(status, &m_db, &statement);
    check(status, sql);
    struct StatementFree
    {
        isc_stmt_handle &handle;
        ~StatementFree()
        {
            ISC_STATUS_ARRAY ignored;
            isc_dsql_free_statement(ignored, &handle, DSQL_drop);
        }
    } freeStatement{statement};

    Descriptor da = newDescriptor(1);
    isc_dsql_prepare(status, &transaction.handle, &statement, 0, sql.c_str(), m_dialect, da.get());
    check(status, sql);
    if (da->sqld > da->sqln) {
        da = newDescriptor(da->sqld);
        isc_dsql_describe(status, &statement, SQLDA_VERSION1, da.get());
        check(status, sql);
    }
    std::vector<std::vector<char>> buffers(static_cast<std::size_t>(da->sqld));
    std::vector<short> indicators(static_cast<std::size_t>(da->sqld));
    for (short i = 0; i < da->sqld; ++i) {
        XSQLVAR &var = da->sqlvar[i];
        const std::size_t size =
            static_cast<std::size_t>(var.sqllen) + ((var.sqltype & ~1) == SQL_VARYING ? 2 : 0);
        buffers[static_cast<std::size_t>(i)].assign(size + 8, '\0');
        var.sqldata = buffers[static_cast<std::size_t>(i)].data();
        var.sqlind = &indicators[static_cast<std::size_t>(i)];
    }
    isc_dsql_execute(status, &transaction.handle, &statement, SQLDA_VERSION1, nullptr);
    check(status, sql);
    std::vector<std::vector<std::string>> rows;
    ISC_STATUS fetched;
    while ((fetched = isc_dsql_fetch(status, &statement, SQLDA_VERSION1, da.get())) == 0) {
        std::vector<std::string> row;
        for (short i = 0; i < da->sqld; ++i)
            row.push_back(valueText(da->sqlvar[i]));
        rows.push_back(std::move(row));
    }
    if (fetched != 100)
        check(status, sql);
    return rows;
}

FirebirdDatabase::FirebirdDatabase(const std::filesystem::path &folder, int dialect)
    : m_file(folder / "scratch.fdb"), m_dialect(dialect)
{
    usePrivateLockFolder();
    std::filesystem::remove(m_file);
    ISC_STATUS_ARRAY status;
    isc_db_handle db = 0;
    isc_tr_handle transaction = 0;
    const std::string create =
        "CREATE DATABASE " + Quoted(m_file.string(), '\'') + " USER 'SYSDBA' PAGE_SIZE 8192";
    isc_dsql_execute_immediate(status, &db, &transaction, 0, create.c_str(),
                               static_cast<unsigned short>(dialect), nullptr);
    check(status, create);
    isc_detach_database(status, &db);
    check(status, "detaching " + m_file.string());
}

FirebirdDatabase::~FirebirdDatabase() = default;

FirebirdSession &FirebirdDatabase::session()
{
    if (!m_session)
        m_session = std::make_unique<FirebirdSession>(m_file, m_dialect);
    return *m_session;
}

void FirebirdDatabase::RunScript(const std::filesystem::path &path)
{
    m_session.reset();
    const auto result =
        test::RunCommand("isql-fb -q -b -ch UTF8 -user SYSDBA -i " + test::shellQuote(path.string()) + " " +
                         test::shellQuote(m_file.string()) + " </dev/null");
    if (result.status != 0)
        throw DatabaseError("isql failed on " + path.string() + ":\n" + result.output);
}

std::string FirebirdDatabase::RunScriptPastErrors(const std::filesystem::path &path)
{
    m_session.reset();
    return test::RunCommand("isql-fb -q -ch UTF8 -user SYSDBA -i " + test::shellQuote(path.string()) + " " +
                            test::shellQuote(m_file.string()) + " </dev/null")
        .output;
}

void FirebirdDatabase::Execute(const std::string &sql)
{
    session().Execute(sql);
}

std::vector<std::vector<std::string>> FirebirdDatabase::Query(const std::string &sql)
{
    return session().Query(sql);
}

long long FirebirdDatabase::QueryCount(const std::string &sql)
{
    return FirstNumber(Query(sql), sql);
}

Catalog FirebirdDatabase::ReadCatalog()
{
    FirebirdSession &session = this->session();
    Catalog catalog;
    for (const auto &row : session.Query("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$FIELDS "
                                         "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                                         "AND RDB$FIELD_NAME NOT STARTING WITH 'RDB$' ORDER BY 1"))
        catalog.domains.push_back(row[0]);

    const auto tables =
        session.Query("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                      "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL ORDER BY 1");
    for (const auto &tableRow : tables) {
        Table table;
        table.name = tableRow[0];
        const std::string name = Quoted(table.name, '\'');

        const auto columns = session.Query(
            "SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, F.RDB$FIELD_SUB_TYPE, F.RDB$FIELD_LENGTH, "
            "F.RDB$FIELD_PRECISION, F.RDB$FIELD_SCALE, F.RDB$CHARACTER_LENGTH, F.RDB$SEGMENT_LENGTH, "
            "IIF(COALESCE(RF.RDB$NULL_FLAG, 0) = 1 OR COALESCE(F.RDB$NULL_FLAG, 0) = 1, 1, 0), "
            "IIF(COALESCE(RF.RDB$DEFAULT_SOURCE, F.RDB$DEFAULT_SOURCE) IS NULL, 0, 1), "
            "CAST(COALESCE(RF.RDB$DEFAULT_SOURCE, F.RDB$DEFAULT_SOURCE) AS VARCHAR(2000)), "
            "IIF(F.RDB$COMPUTED_BLR IS NULL, 0, 1) "
            "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
            "WHERE RF.RDB$RELATION_NAME = " +
            name + " ORDER BY RF.RDB$FIELD_POSITION");
        for (const auto &c : columns) {
            Column column;
            column.name = c[0];
            column.type = number(c[11]) ? std::string()
                                        : typeText(m_dialect, number(c[1]), number(c[2]), number(c[3]),
                                                   number(c[4]), number(c[5]), number(c[6]), number(c[7]));
            column.notNull = c[8] == "1";
            if (c[9] == "1")
                column.defaultText = defaultText(c[10]);
            table.columns.push_back(column);
        }

        const std::string constraintColumns =
            "SELECT TRIM(RC.RDB$CONSTRAINT_NAME), TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS RC "
            "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME WHERE RC.RDB$RELATION_NAME "
            "= " +
            name + " AND RC.RDB$CONSTRAINT_TYPE = ";
        for (const auto &row :
             session.Query(constraintColumns + "'PRIMARY KEY' ORDER BY S.RDB$FIELD_POSITION"))
            table.primaryKey.push_back(row[1]);
        std::map<std::string, std::vector<std::string>> uniques;
        for (const auto &row : session.Query(constraintColumns + "'UNIQUE' ORDER BY 1, S.RDB$FIELD_POSITION"))
            uniques[row[0]].push_back(row[1]);
        for (auto &[constraint, names] : uniques)
            table.uniqueConstraints.push_back(std::move(names));

        std::map<std::string, ForeignKey> keys;
        for (const auto &row : session.Query(
                 "SELECT TRIM(RC.RDB$CONSTRAINT_NAME), TRIM(S.RDB$FIELD_NAME), TRIM(PC.RDB$RELATION_NAME), "
                 "TRIM(PS.RDB$FIELD_NAME), TRIM(REF.RDB$UPDATE_RULE), TRIM(REF.RDB$DELETE_RULE) "
                 "FROM RDB$RELATION_CONSTRAINTS RC "
                 "JOIN RDB$REF_CONSTRAINTS REF ON REF.RDB$CONSTRAINT_NAME = RC.RDB$CONSTRAINT_NAME "
                 "JOIN RDB$RELATION_CONSTRAINTS PC ON PC.RDB$CONSTRAINT_NAME = REF.RDB$CONST_NAME_UQ "
                 "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
                 "JOIN RDB$INDEX_SEGMENTS PS ON PS.RDB$INDEX_NAME = PC.RDB$INDEX_NAME "
                 "AND PS.RDB$FIELD_POSITION = S.RDB$FIELD_POSITION "
                 "WHERE RC.RDB$RELATION_NAME = " +
                 name + " AND RC.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY' ORDER BY 1, S.RDB$FIELD_POSITION")) {
            ForeignKey &key = keys[row[0]];
            key.name = row[0];
            key.columns.push_back(row[1]);
            key.parentTable = row[2];
            key.parentColumns.push_back(row[3]);
            key.onUpdate = RefActionFromText(row[4]);
            key.onDelete = RefActionFromText(row[5]);
        }
        for (auto &[constraint, key] : keys)
            table.foreignKeys.push_back(std::move(key));

        std::map<std::string, Index> indexes;
        for (const auto &row :
             session.Query("SELECT TRIM(I.RDB$INDEX_NAME), COALESCE(I.RDB$UNIQUE_FLAG, 0), "
                           "COALESCE(I.RDB$INDEX_TYPE, 0), "
                           "TRIM(S.RDB$FIELD_NAME) FROM RDB$INDICES I "
                           "LEFT JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
                           "WHERE I.RDB$RELATION_NAME = " +
                           name +
                           " AND NOT EXISTS (SELECT 1 FROM RDB$RELATION_CONSTRAINTS C "
                           "WHERE C.RDB$INDEX_NAME = I.RDB$INDEX_NAME) ORDER BY 1, S.RDB$FIELD_POSITION")) {
            Index &index = indexes[row[0]];
            index.name = row[0];
            index.unique = row[1] == "1";
            if (!row[3].empty())
                index.columns.push_back({row[3], row[2] == "1"});
        }
        for (auto &[indexName, index] : indexes)
            table.indexes.push_back(std::move(index));
        catalog.tables.push_back(std::move(table));
    }
    return catalog;
}

} // namespace veltrix::engines
