/*
 * Reads one PostgreSQL schema from pg_catalog into the engine's record lists over libpq.
 * LoadPostgres opens the database, checks that the schema exists, puts it into the search path and
 * lets LoadCatalog run the ten statements, each with the schema name as parameter $1. Records
 * refer to each other by oid and column number, not by name. The search path has to be set before
 * LoadCatalog, since the server's functions that write out definitions decide by it whether to add
 * a schema name. ReversePostgres then lets the tables be chosen and builds the model.
 */
#include "reverse/dmpg.h"

#include "reverse/pg_client.h"
#include "reverse/rev_error.h"

#include <array>
#include <memory>

namespace veltrix::reverse {

namespace {

// Objects an extension installed are the extension's, not the schema's.
std::string NotFromExtension(const std::string &catalog, const std::string &oid)
{
    // Starts with AND, so it can only follow a WHERE that already has a condition. The classid
    // test is needed because an oid is unique only within its own catalog: a table and a function
    // may share one. Both arguments go into the text as they are, so pass only fixed names.
    return " AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_depend e WHERE e.classid = 'pg_catalog." + catalog +
           "'::pg_catalog.regclass AND e.objid = " + oid + " AND e.deptype = 'e')";
}

// Tables in the order they were made; partitions are read through their parent.
const std::string kClasses =
    "SELECT c.oid::int8 AS oid, c.relname AS name, pg_catalog.quote_ident(c.relname) AS quoted_name, "
    "ds.description AS comment "
    "FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
    "LEFT JOIN pg_catalog.pg_description ds ON ds.objoid = c.oid "
    " AND ds.classoid = 'pg_catalog.pg_class'::pg_catalog.regclass AND ds.objsubid = 0 "
    "WHERE n.nspname = $1 AND c.relkind IN ('r', 'p') AND NOT c.relispartition" +
    NotFromExtension("pg_class", "c.oid") + " ORDER BY c.oid";

// A serial column owns the sequence its default takes numbers from.
constexpr const char *kAttributes =
    "SELECT a.attrelid::int8 AS table_oid, a.attnum AS number, a.attname AS name, t.typname AS type_name, "
    "pg_catalog.format_type(a.atttypid, a.atttypmod) AS type_text, a.atttypmod AS type_mod, "
    "CASE WHEN t.typtype = 'd' THEN t.oid::int8 ELSE 0 END AS domain_oid, a.attnotnull::int AS not_null, "
    // Only a generated column's expression names columns; the others deparse without their table.
    "CASE WHEN a.attgenerated = '' THEN pg_catalog.pg_get_expr(d.adbin, 0) "
    " ELSE pg_catalog.pg_get_expr(d.adbin, d.adrelid, true) END AS default_text, "
    "a.attidentity::text AS identity, "
    "a.attgenerated::text AS generated, (owned.refobjid IS NOT NULL)::int AS owns_sequence, "
    "ds.description AS comment "
    "FROM pg_catalog.pg_attribute a JOIN pg_catalog.pg_class c ON c.oid = a.attrelid "
    "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace JOIN pg_catalog.pg_type t ON t.oid = "
    "a.atttypid "
    "LEFT JOIN pg_catalog.pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum "
    "LEFT JOIN pg_catalog.pg_description ds ON ds.objoid = a.attrelid "
    " AND ds.classoid = 'pg_catalog.pg_class'::pg_catalog.regclass AND ds.objsubid = a.attnum "
    "LEFT JOIN (SELECT DISTINCT s.refobjid, s.refobjsubid FROM pg_catalog.pg_depend s "
    " JOIN pg_catalog.pg_class q ON q.oid = s.objid AND q.relkind = 'S' "
    " WHERE s.classid = 'pg_catalog.pg_class'::pg_catalog.regclass "
    " AND s.refclassid = 'pg_catalog.pg_class'::pg_catalog.regclass AND s.deptype = 'a') owned "
    " ON owned.refobjid = a.attrelid AND owned.refobjsubid = a.attnum "
    "WHERE n.nspname = $1 AND c.relkind IN ('r', 'p') AND a.attnum > 0 AND NOT a.attisdropped "
    "ORDER BY a.attrelid, a.attnum";

// typbasetype is the direct base, so a domain made over another domain shows that domain's name as
// type_name. The default is the text of its expression, null when there is none.
const std::string kDomains =
    "SELECT t.oid::int8 AS oid, t.typname AS name, b.typname AS type_name, t.typtypmod AS type_mod, "
    "t.typnotnull::int AS not_null, t.typdefault AS default_text, "
    "pg_catalog.obj_description(t.oid, 'pg_type') AS comment "
    "FROM pg_catalog.pg_type t JOIN pg_catalog.pg_namespace n ON n.oid = t.typnamespace "
    "JOIN pg_catalog.pg_type b ON b.oid = t.typbasetype "
    "WHERE n.nspname = $1 AND t.typtype = 'd'" +
    NotFromExtension("pg_type", "t.oid") + " ORDER BY t.oid";

// The column arrays become text such as 1,3 in key order, and the first column pairs with the
// first referenced one. A table constraint has domain_oid 0 and a domain constraint has table_oid
// 0. The two containment tests compare the key columns as sets: a foreign key to columns 2,1 still
// matches a primary key on 1,2, so its definition is NULL, while one that refers to a unique
// constraint keeps its text.
constexpr const char *kConstraints =
    "SELECT k.oid::int8 AS oid, k.conname AS name, pg_catalog.quote_ident(k.conname) AS quoted_name, "
    "k.contype::text AS type, k.conrelid::int8 AS table_oid, k.contypid::int8 AS domain_oid, "
    "k.confrelid::int8 AS ref_table_oid, pg_catalog.array_to_string(k.conkey, ',') AS columns, "
    "pg_catalog.array_to_string(k.confkey, ',') AS ref_columns, k.confupdtype::text AS update_action, "
    "k.confdeltype::text AS delete_action, "
    // Primary keys and the foreign keys to them become model objects; only the rest needs its text.
    "CASE WHEN k.contype = 'p' OR (k.contype = 'f' AND EXISTS (SELECT 1 FROM pg_catalog.pg_constraint pk "
    " WHERE pk.conrelid = k.confrelid AND pk.contype = 'p' AND pk.conkey @> k.confkey "
    " AND pk.conkey <@ k.confkey)) THEN NULL ELSE pg_catalog.pg_get_constraintdef(k.oid, true) END AS "
    "definition "
    "FROM pg_catalog.pg_constraint k JOIN pg_catalog.pg_namespace n ON n.oid = k.connamespace "
    "WHERE n.nspname = $1 AND k.contype IN ('p', 'u', 'f', 'c', 'x') ORDER BY k.oid";

// Indexes of the schema's tables that back no key, unique or exclusion constraint of their table.
constexpr const char *kIndexWhere =
    "WHERE n.nspname = $1 AND c.relkind IN ('r', 'p') AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_constraint "
    "k "
    " WHERE k.conindid = i.indexrelid AND k.conrelid = i.indrelid AND k.contype IN ('p', 'u', 'x')) ";

// The definition is NULL only for a btree without included columns, expressions or unusual null
// order. Options 0 (ascending, nulls last) and 3 (descending, nulls first) are the defaults of
// their direction; 1 and 2 are the departures the test looks for. A partial index can have a NULL
// definition too, its condition being in filter. kIndexWhere ends in a space, which the ORDER BY
// after it needs.
const std::string kIndexes =
    std::string("SELECT i.indexrelid::int8 AS oid, i.indrelid::int8 AS table_oid, ic.relname AS name, "
                "am.amname AS method, "
                "i.indisunique::int AS is_unique, i.indnkeyatts AS key_count, i.indnatts AS column_count, "
                "pg_catalog.pg_get_expr(i.indpred, i.indrelid, true) AS filter, "
                // The whole text only for what the model may have to keep as a statement.
                "CASE WHEN am.amname = 'btree' AND i.indnatts = i.indnkeyatts AND i.indexprs IS NULL "
                " AND NOT (1 = ANY (i.indoption::int2[]) OR 2 = ANY (i.indoption::int2[])) THEN NULL "
                " ELSE pg_catalog.pg_get_indexdef(i.indexrelid) END AS definition "
                "FROM pg_catalog.pg_index i JOIN pg_catalog.pg_class ic ON ic.oid = i.indexrelid "
                "JOIN pg_catalog.pg_am am ON am.oid = ic.relam "
                "JOIN pg_catalog.pg_class c ON c.oid = i.indrelid "
                "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace ") +
    kIndexWhere + "ORDER BY i.indexrelid";

// Bit 1 of an item's option: descending; bit 2: nulls first, the default of descending items.
const std::string kIndexItems =
    std::string(
        "SELECT i.indexrelid::int8 AS index_oid, k.n AS position, i.indkey[k.n - 1] AS column_number, "
        "CASE WHEN i.indkey[k.n - 1] = 0 THEN pg_catalog.pg_get_indexdef(i.indexrelid, k.n, true) END AS "
        "text, "
        "(i.indoption[k.n - 1] & 1) AS descending, "
        "((i.indoption[k.n - 1] & 1) <> (i.indoption[k.n - 1] & 2) / 2)::int AS nulls_changed "
        "FROM pg_catalog.pg_index i JOIN pg_catalog.pg_class c ON c.oid = i.indrelid "
        "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
        "CROSS JOIN LATERAL pg_catalog.generate_series(1, i.indnkeyatts) k(n) ") +
    kIndexWhere + "ORDER BY i.indexrelid, k.n";

// Kind is v for a view and m for a materialized view. pg_get_viewdef returns only the query,
// without CREATE VIEW and the name, so the quoted name is read along with it.
const std::string kViews =
    "SELECT c.relname AS name, pg_catalog.quote_ident(c.relname) AS quoted_name, c.relkind::text AS kind, "
    "pg_catalog.pg_get_viewdef(c.oid, true) AS definition "
    "FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
    "WHERE n.nspname = $1 AND c.relkind IN ('v', 'm')" +
    NotFromExtension("pg_class", "c.oid") + " ORDER BY c.oid";

// The kind test keeps out window functions and also aggregates, for which pg_get_functiondef
// raises an error that would end the whole read. Overloaded functions give one row each under the
// same name.
const std::string kProcs =
    "SELECT p.proname AS name, pg_catalog.pg_get_functiondef(p.oid) AS definition "
    "FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace "
    "WHERE n.nspname = $1 AND p.prokind IN ('f', 'p')" +
    NotFromExtension("pg_proc", "p.oid") + " ORDER BY p.oid";

// Internal triggers are those the server makes itself, for instance to enforce foreign keys; they
// are left out because the constraints already stand for them. The relation kind is not tested, so
// triggers on views come too.
constexpr const char *kTriggers =
    "SELECT g.tgrelid::int8 AS table_oid, g.tgname AS name, pg_catalog.pg_get_triggerdef(g.oid, true) AS "
    "definition "
    "FROM pg_catalog.pg_trigger g JOIN pg_catalog.pg_class c ON c.oid = g.tgrelid "
    "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
    "WHERE n.nspname = $1 AND NOT g.tgisinternal ORDER BY g.oid";

// Sequences no column owns (serial and identity columns own theirs).
constexpr const char *kSequences =
    "SELECT c.relname AS name, pg_catalog.format('CREATE SEQUENCE %I AS %s INCREMENT BY %s MINVALUE %s "
    "MAXVALUE %s START WITH %s%s', c.relname, pg_catalog.format_type(s.seqtypid, NULL), s.seqincrement, "
    "s.seqmin, s.seqmax, s.seqstart, CASE WHEN s.seqcycle THEN ' CYCLE' ELSE '' END) AS definition "
    "FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
    "JOIN pg_catalog.pg_sequence s ON s.seqrelid = c.oid "
    "WHERE n.nspname = $1 AND c.relkind = 'S' AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_depend d "
    " WHERE d.classid = 'pg_catalog.pg_class'::pg_catalog.regclass AND d.objid = c.oid "
    " AND d.deptype IN ('a', 'i', 'e')) ORDER BY c.oid";

// The data module on libpq.
class TDmPgLibpq : public TDmPg
{
public:
    // Keeps a reference only, so the database must outlive the module.
    explicit TDmPgLibpq(TPgDatabase &database) : m_database(database) {}

protected:
    // Replaces the previous query, so a returned reference is valid only until the next call; read
    // finishes one statement before it asks for another. The schema travels as a parameter and
    // needs no quoting.
    TCatalogQuery &Query(Statement statement, const std::string &schema) override
    {
        m_query = std::make_unique<TPgQuery>(m_database, StatementText(statement), std::vector{schema});
        return *m_query;
    }

private:
    TPgDatabase &m_database;
    std::unique_ptr<TPgQuery> m_query;
};

// Adds a record under one of its texts.
template <class T> void Append(TRVList<T> &list, std::unique_ptr<T> row, std::string T::*text)
{
    // The name is copied in a statement of its own because the order in which arguments are
    // evaluated is not fixed: in a single call the row could be moved away before its text is
    // read.
    std::string name = (*row).*text;
    list.Add(std::move(name), std::move(row));
}

} // namespace

// The pointers stay valid because the strings live at namespace scope. Some of those strings are
// built at program start, so do not call this from the static initialisers of other files.
const char *TDmPg::StatementText(Statement statement)
{
    // There is no default branch, so a compiler can warn about a new enum value without a text.
    // kStatementCount ends in the empty text.
    switch (statement) {
    case Classes:
        return kClasses.c_str();
    case Attributes:
        return kAttributes;
    case Domains:
        return kDomains.c_str();
    case Constraints:
        return kConstraints;
    case Indexes:
        return kIndexes.c_str();
    case IndexItems:
        return kIndexItems.c_str();
    case Views:
        return kViews.c_str();
    case Procs:
        return kProcs.c_str();
    case Triggers:
        return kTriggers;
    case Sequences:
        return kSequences;
    case kStatementCount:
        break;
    }
    return "";
}

void TDmPg::read(TRevPg &engine, Statement statement, const std::string &schema,
                 const std::function<void(const TCatalogQuery &)> &row)
{
    // In enum order. Too many names fail to compile, but missing ones would become null pointers,
    // so add a name with each new statement.
    static const std::array<const char *, kStatementCount> kNames = {
        "tables",        "columns", "domains",   "constraints", "indexes",
        "index columns", "views",   "functions", "triggers",    "sequences"};
    if (OnProgress)
        OnProgress(engine, "Reading the " + std::string(kNames.at(statement)) + " of schema " + schema);
    ForEachRow(Query(statement, schema), row);
}

// Only the first statement leaves out partitions and tables of extensions. Columns, constraints,
// indexes and triggers of such tables still arrive, so a TableOid may match no record in Classes,
// and code that looks one up must allow for that. An exception leaves the engine with the lists
// read so far.
void TDmPg::LoadCatalog(TRevPg &engine, const std::string &schema)
{
    engine.Clear();
    read(engine, Classes, schema, [&](const TCatalogQuery &q) {
        auto row = std::make_unique<tPgClass>();
        // An oid is an unsigned 32-bit number, and one above 2147483647 would turn negative in a
        // signed 32-bit field. The statements therefore cast oids to int8, and they are not
        // narrowed here as the column numbers are.
        row->Oid = q.AsInteger("oid");
        row->Name = q.AsRawText("name");
        row->QuotedName = q.AsRawText("quoted_name");
        row->Comment = q.AsRawText("comment");
        Append(engine.Classes, std::move(row), &tPgClass::Name);
    });
    read(engine, Attributes, schema, [&](const TCatalogQuery &q) {
        auto row = std::make_unique<tPgAttribute>();
        row->TableOid = q.AsInteger("table_oid");
        // Numbers of dropped columns are not used again, so they can have gaps: after dropping the
        // second of three columns, 1 and 3 remain. Do not use the number as a list index.
        row->Number = static_cast<std::int32_t>(q.AsInteger("number"));
        row->Name = q.AsRawText("name");
        row->TypeName = q.AsString("type_name");
        row->TypeText = q.AsString("type_text");
        // The server's raw modifier, -1 when the type has none. varchar(20) gives 24, which is the
        // length plus 4, and numeric(8,2) gives 8 * 65536 + 2 + 4 = 524294. TypeText shows the
        // same modifier in readable form.
        row->TypeMod = static_cast<std::int32_t>(q.AsInteger("type_mod"));
        // Is 0 when the column's type is no domain. A domain of another schema gives an oid that
        // has no record in Domains.
        row->DomainOid = q.AsInteger("domain_oid");
        row->NotNull = q.AsInteger("not_null") != 0;
        // For a generated column this is the generating expression and not a default, so check
        // Generated before using it.
        row->Default = q.AsString("default_text");
        row->Identity = q.AsString("identity");
        row->Generated = q.AsString("generated");
        // True for serial columns, whose sequence has an automatic dependency on the column. The
        // sequence of an identity column is tied to it by an internal dependency instead and is
        // not counted, so test Identity for those.
        row->OwnsSequence = q.AsInteger("owns_sequence") != 0;
        row->Comment = q.AsRawText("comment");
        Append(engine.Attributes, std::move(row), &tPgAttribute::Name);
    });
    read(engine, Domains, schema, [&](const TCatalogQuery &q) {
        auto row = std::make_unique<tPgDomain>();
        row->Oid = q.AsInteger("oid");
        row->Name = q.AsRawText("name");
        row->TypeName = q.AsString("type_name");
        row->TypeMod = static_cast<std::int32_t>(q.AsInteger("type_mod"));
        row->NotNull = q.AsInteger("not_null") != 0;
        row->Default = q.AsString("default_text");
        row->Comment = q.AsRawText("comment");
        Append(engine.Domains, std::move(row), &tPgDomain::Name);
    });
    read(engine, Constraints, schema, [&](const TCatalogQuery &q) {
        auto row = std::make_unique<tPgConstraint>();
        row->Oid = q.AsInteger("oid");
        row->Name = q.AsRawText("name");
        row->QuotedName = q.AsRawText("quoted_name");
        row->Type = q.AsString("type");
        row->TableOid = q.AsInteger("table_oid");
        row->DomainOid = q.AsInteger("domain_oid");
        row->RefTableOid = q.AsInteger("ref_table_oid");
        row->Columns = q.AsString("columns");
        row->RefColumns = q.AsString("ref_columns");
        row->UpdateAction = q.AsString("update_action");
        row->DeleteAction = q.AsString("delete_action");
        row->Definition = q.AsRawText("definition");
        Append(engine.Constraints, std::move(row), &tPgConstraint::Name);
    });
    read(engine, Indexes, schema, [&](const TCatalogQuery &q) {
        auto row = std::make_unique<tPgIndex>();
        row->Oid = q.AsInteger("oid");
        row->TableOid = q.AsInteger("table_oid");
        row->Name = q.AsRawText("name");
        row->Method = q.AsString("method");
        row->Unique = q.AsInteger("is_unique") != 0;
        // An index on (a, b) INCLUDE (c) has a key count of 2 and a column count of 3. The two
        // differ only when there are included columns.
        row->KeyCount = static_cast<std::int32_t>(q.AsInteger("key_count"));
        row->ColumnCount = static_cast<std::int32_t>(q.AsInteger("column_count"));
        row->Filter = q.AsRawText("filter");
        row->Definition = q.AsRawText("definition");
        Append(engine.Indexes, std::move(row), &tPgIndex::Name);
    });
    // One record per key column, with positions from 1 up to the key count; included columns get
    // none. The catalog arrays count from 0, hence the minus one in the statement.
    read(engine, IndexItems, schema, [&](const TCatalogQuery &q) {
        auto row = std::make_unique<tPgIndexItem>();
        row->IndexOid = q.AsInteger("index_oid");
        row->Position = static_cast<std::int32_t>(q.AsInteger("position"));
        // Is 0 when the item is an expression; only then does the statement fill the text.
        row->ColumnNumber = static_cast<std::int32_t>(q.AsInteger("column_number"));
        row->Text = q.AsRawText("text");
        row->Descending = q.AsInteger("descending") != 0;
        // Compares the two option bits. Option 3 has both set and option 0 neither, so the null
        // order is the default; option 1 (descending, nulls last) and option 2 (ascending, nulls
        // first) have one set and give true.
        row->NullsOrderChanged = q.AsInteger("nulls_changed") != 0;
        // Items have no name, so they are listed under their expression, which is null in the
        // statement for plain columns. Find them by IndexOid and Position, not by the list text.
        Append(engine.IndexItems, std::move(row), &tPgIndexItem::Text);
    });
    read(engine, Views, schema, [&](const TCatalogQuery &q) {
        auto row = std::make_unique<tPgView>();
        row->Name = q.AsRawText("name");
        row->QuotedName = q.AsRawText("quoted_name");
        row->Kind = q.AsString("kind");
        row->Definition = q.AsRawText("definition");
        Append(engine.Views, std::move(row), &tPgView::Name);
    });
    read(engine, Procs, schema, [&](const TCatalogQuery &q) {
        auto row = std::make_unique<tPgProc>();
        row->Name = q.AsRawText("name");
        row->Definition = q.AsRawText("definition");
        Append(engine.Procs, std::move(row), &tPgProc::Name);
    });
    read(engine, Triggers, schema, [&](const TCatalogQuery &q) {
        auto row = std::make_unique<tPgTrigger>();
        row->TableOid = q.AsInteger("table_oid");
        row->Name = q.AsRawText("name");
        row->Definition = q.AsRawText("definition");
        Append(engine.Triggers, std::move(row), &tPgTrigger::Name);
    });
    read(engine, Sequences, schema, [&](const TCatalogQuery &q) {
        auto row = std::make_unique<tPgSequence>();
        row->Name = q.AsRawText("name");
        // A whole statement put together by the server, such as CREATE SEQUENCE s AS bigint
        // INCREMENT BY 1 MINVALUE 1 MAXVALUE 9223372036854775807 START WITH 1. The start is the
        // declared one, not the current value.
        row->Definition = q.AsRawText("definition");
        Append(engine.Sequences, std::move(row), &tPgSequence::Name);
    });
}

void LoadPostgres(TRevPg &engine, const std::string &connInfo, const std::string &user,
                  const std::string &password, const std::string &schema, const std::string &library)
{
    TPgDatabase database(library);
    database.ConnInfo = connInfo;
    database.UserName = user;
    database.Password = password;
    // Built ahead of the try block so the handler can put it before a message. Open stands outside
    // that block, so its errors pass on without this prefix.
    const std::string server = "PostgreSQL server " + database.ServerName();
    database.Open();
    try {
        // Without this check an unknown schema would give ten empty results and an empty model
        // with no error. The name is compared exactly, so Sales and sales are two schemas.
        TPgQuery known(database, "SELECT 1 AS found FROM pg_catalog.pg_namespace WHERE nspname = $1",
                       {schema});
        known.Open();
        if (known.Eof())
            throw ERevError("there is no schema " + schema);
        known.Close();
        // The schema read comes first in the search path, so the catalog's texts name its objects
        // without it; pg_catalog, not in the path, is still searched before it.
        TPgQuery path(database,
                      "SELECT pg_catalog.set_config('search_path', pg_catalog.quote_ident($1), true)",
                      {schema});
        // Run only for its effect; the returned row is not read. The last argument, true, limits
        // the setting to the current transaction, so the catalog reads must run in the same one.
        path.Open();
        path.Close();
        TDmPgLibpq module(database);
        module.OnProgress = engine.OnProgress;
        module.LoadCatalog(engine, schema);
    } catch (const ERevError &error) {
        throw ERevError(server + ": " + error.what());
    }
}

void ReversePostgres(TRevPg &engine, const std::string &connInfo, const std::string &user,
                     const std::string &password, const std::string &schema,
                     const std::function<void()> &choose, const std::string &library)
{
    // The database object is local to this call, so choose() and the build work on the loaded
    // lists alone. When loading throws, neither of them runs.
    LoadPostgres(engine, connInfo, user, password, schema, library);
    choose();
    engine.Run();
}

} // namespace veltrix::reverse
