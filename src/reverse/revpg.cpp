/*
 * Turns PostgreSQL catalog rows already held in memory into the entities, attributes, relations,
 * indexes and scripts of a model project. Run groups the rows by the oid of their table, domain or
 * index, then takes the build steps over those groups. The steps pass results on through the rows
 * themselves: the model object made from a row is noted in its Entity, Attribute or Item, and
 * later steps read it there, so domains come before tables and tables before constraints and keys.
 * Constraints and indexes that do not fit the model become SQL text, kept with the entity or in
 * the after-script.
 */
#include "reverse/revpg.h"

#include "reverse/postgres_types.h"
#include "reverse/rev_error.h"

#include "core/text.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

namespace veltrix::reverse {

using namespace core;

namespace {

// Rows by oid, as raw pointers. The lists hold each row through its own unique_ptr, so the
// addresses stay good until the list is cleared.
template <class T> using Groups = std::unordered_map<std::int64_t, std::vector<T *>>;

// A key with no rows yields a shared empty vector, so callers can loop over the result without a
// test. Using find instead of operator[] works on const groups and adds no entry for a missing
// key.
template <class T> const std::vector<T *> &Find(const Groups<T> &groups, std::int64_t key)
{
    static const std::vector<T *> none;
    const auto found = groups.find(key);
    return found == groups.end() ? none : found->second;
}

// Items that ParseDecimal rejects are dropped, so the result can be shorter than the list. Order
// is kept, as "3,1" gives 3 and 1, which matters where foreign key columns are paired by position.
std::vector<std::int32_t> Numbers(const std::string &list)
{
    std::vector<std::int32_t> numbers;
    for (const std::string &item : SplitAt(list, ','))
        if (const auto number = ParseDecimal(item))
            numbers.push_back(*number);
    return numbers;
}

// A literal default without the cast PostgreSQL adds to it ('NEW'::character varying): the
// column's type gives the literal its type again.
std::string WithoutLiteralCast(const std::string &text)
{
    // A default that does not open with a quote, such as a number or a nextval call, is returned
    // as it is.
    if (text.size() < 2 || text.front() != '\'')
        return text;
    std::size_t end = 1;
    // Finds the closing quote. Two quotes in a row are an escaped one and are passed together: in
    // 'it''s'::text the scan skips the pair and stops at the quote after the s.
    while (end < text.size()) {
        if (text[end] == '\'' && end + 1 < text.size() && text[end + 1] == '\'')
            end += 2;
        else if (text[end] == '\'')
            break;
        else
            ++end;
    }
    // Reaching the size means the literal never closed. When the closing quote is the last
    // character, compare starts exactly at the size, which is allowed, and finds no cast.
    if (end >= text.size() || text.compare(end + 1, 2, "::") != 0)
        return text;
    // Only a plain type name may follow, so that an expression after it is kept whole.
    for (std::size_t i = end + 3; i < text.size(); ++i) {
        const char c = text[i];
        // 'a'::text || 'b' fails at the bar and stays whole, while 'a'::character varying(10)
        // passes. A dot is not in the set, so a schema-qualified type keeps its cast.
        const bool typeChar = std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '_' ||
                              c == '"' || c == '(' || c == ')' || c == ',' || c == '[' || c == ']';
        if (!typeChar)
            return text;
    }
    // The closing quote is kept: for 'NEW'::character varying, end is 4 and the first 5 characters
    // are returned.
    return text.substr(0, end + 1);
}

// "CHECK (expression)" as the expression alone.
std::string CheckExpression(const std::string &definition)
{
    std::string text = Trim(definition);
    // The parentheses stay, so CHECK (qty > 0) gives (qty > 0). buildDomains relies on them when
    // it joins several checks with AND.
    if (text.starts_with("CHECK "))
        text = Trim(text.substr(6));
    return text;
}

// No action and restrict share one code. Other letters, the d of set default among them, and an
// empty string give kActionNone; buildForeignKeys logs the d case.
std::uint8_t ActionCode(const std::string &action)
{
    if (action == "c")
        return kCascade;
    if (action == "n")
        return kSetNull;
    if (action == "a" || action == "r")
        return kRestrict;
    return kActionNone;
}

// A statement text ended by its terminator, and an empty line.
std::string Statement(const std::string &text)
{
    std::string statement = Trim(text);
    // The text is trimmed first so that trailing blanks cannot hide a semicolon and lead to a
    // second one.
    if (!statement.ends_with(";"))
        statement += ";";
    return statement + "\n";
}

} // namespace

// Built at the start of Run and gone at its end. The chosen map is filled while the tables are
// built, so it is complete only from the constraints step on.
struct TRevPg::Lookups
{
    Groups<tPgAttribute> columns;                  // table
    Groups<const tPgConstraint> constraints;       // table
    Groups<const tPgConstraint> domainConstraints; // domain
    Groups<tPgIndex> indexes;                      // table
    Groups<const tPgIndexItem> items;              // index
    Groups<const tPgTrigger> triggers;             // table
    std::unordered_map<std::int64_t, tPgClass *> chosen;
    std::unordered_map<std::int64_t, const tPgDomain *> domains;

    // The number is the catalog's column number, not a place in the group, so the rows are
    // searched for it. Null means no such column, or one whose table was not built in this run.
    TAtribut *Column(std::int64_t table, std::int32_t number) const
    {
        for (const tPgAttribute *column : Find(columns, table))
            if (column->Number == number)
                return column->Attribute;
        return nullptr;
    }
    const tPgConstraint *PrimaryKey(std::int64_t table) const
    {
        for (const tPgConstraint *constraint : Find(constraints, table))
            if (constraint->Type == "p")
                return constraint;
        return nullptr;
    }
};

// Frees the rows only: the model objects they point to, the project and the options stay as they
// are.
void TRevPg::Clear()
{
    Classes.Clear();
    Attributes.Clear();
    Domains.Clear();
    Constraints.Clear();
    Indexes.Clear();
    IndexItems.Clear();
    Views.Clear();
    Procs.Clear();
    Triggers.Clear();
    Sequences.Clear();
}

void TRevPg::Run()
{
    if (!m_project)
        throw ERevError("The PostgreSQL reader has no project");
    Lookups look;
    // Links left by an earlier Run are reset here, or Column could hand out attributes of a
    // project built before.
    for (tPgAttribute &column : Attributes) {
        column.Attribute = nullptr;
        look.columns[column.TableOid].push_back(&column);
    }
    // A nonzero DomainOid marks a domain's constraint. These are kept apart so that the table
    // steps never meet them.
    for (const tPgConstraint &constraint : Constraints) {
        if (constraint.DomainOid != 0)
            look.domainConstraints[constraint.DomainOid].push_back(&constraint);
        else
            look.constraints[constraint.TableOid].push_back(&constraint);
    }
    for (tPgIndex &index : Indexes)
        look.indexes[index.TableOid].push_back(&index);
    for (const tPgIndexItem &item : IndexItems)
        look.items[item.IndexOid].push_back(&item);
    for (const tPgTrigger &trigger : Triggers)
        look.triggers[trigger.TableOid].push_back(&trigger);
    for (tPgDomain &domain : Domains)
        look.domains.emplace(domain.Oid, &domain);

    TRevModel model(*m_project);
    // Must precede the tables, because buildTable copies each domain's Item into the attributes
    // that use it.
    buildDomains(look);
    int n = 0;
    for (tPgClass &table : Classes) {
        // Reset even for tables that are not chosen, since the later loops take a non-null Entity
        // as the sign that the table was built. The number n counts chosen tables only.
        table.Entity = nullptr;
        if (!table.Chosen)
            continue;
        look.chosen.emplace(table.Oid, &table);
        buildTable(model, table, n++, look);
    }
    for (tPgClass &table : Classes)
        if (table.Entity)
            buildConstraints(table, look);
    // Waits until every chosen table has its entity and attributes, because a foreign key may
    // point to a table that stands later in the list.
    buildForeignKeys(model, look);
    if (Options.indexes)
        for (tPgClass &table : Classes)
            if (table.Entity)
                buildIndexes(model, table, look);
    buildScripts(look);
    model.Finish();
}

void TRevPg::buildDomains(const Lookups &look)
{
    for (tPgDomain &domain : Domains) {
        const TPgType type = PostgresType(domain.TypeName, domain.TypeMod);
        // An unknown type does not stop the run: it is logged, and the item is made with the
        // values PostgresType returned.
        if (!type.known)
            Progress("Unknown data type " + domain.TypeName + " of domain " + domain.Name + ": text");
        TDict_item *item = m_project->AddDictItem(domain.Name, type.typeId, type.length, type.decimals);
        item->PhysicalName = domain.Name;
        item->DictDefault = WithoutLiteralCast(domain.Default);
        item->DictDescription = domain.Comment;
        if (domain.NotNull)
            item->DictDef2 = "NOT NULL";
        // A dictionary item has one check text, so several are joined: CHECK (VALUE > 0) and CHECK
        // (VALUE < 10) give (VALUE > 0) AND (VALUE < 10).
        std::string checks;
        for (const tPgConstraint *constraint : Find(look.domainConstraints, domain.Oid))
            if (constraint->Type == "c")
                checks += (checks.empty() ? "" : " AND ") + CheckExpression(constraint->Definition);
        item->DictCheck = checks;
        domain.Item = item->OID;
        Progress("Domain " + item->Name);
    }
}

void TRevPg::buildTable(TRevModel &model, tPgClass &table, int n, const Lookups &look)
{
    const TGrid grid{8, 100, 100};
    TEntita *entity = model.MakeEntity(table.Name, n, grid);
    table.Entity = entity;
    if (table.Name.size() > kMaxNameLength)
        Progress("Table name cut to " + std::to_string(kMaxNameLength) + " characters: " + table.Name);
    Progress("Table " + entity->Name);
    if (!table.Comment.empty())
        entity->Notes = SplitLines(table.Comment);
    for (tPgAttribute *column : Find(look.columns, table.Oid)) {
        TAtribut *attribute = model.MakeAttribute(*entity, column->Name);
        column->Attribute = attribute;
        if (column->Name.size() > kMaxNameLength)
            Progress("Column name cut to " + std::to_string(kMaxNameLength) + " characters: " + table.Name +
                     "." + column->Name);
        attribute->AtrNotNull = column->NotNull;
        attribute->AtrDescription = column->Comment;
        // DomainOid 0, or a domain that is not among the rows read, finds nothing, and the column
        // then takes its own type name and modifier.
        const auto domain = look.domains.find(column->DomainOid);
        // Both signs are needed. A column whose default calls nextval on a sequence it does not
        // own is no serial and keeps that default as text.
        const bool serial = column->OwnsSequence && column->Default.starts_with("nextval(");
        if (domain != look.domains.end()) {
            attribute->oidDict = domain->second->Item;
        } else {
            const TPgType type = PostgresType(column->TypeName, column->TypeMod, serial);
            if (!type.known)
                Progress("Unknown data type " + column->TypeText + " of " + table.Name + "." + column->Name +
                         ": text");
            attribute->oidType = type.typeId;
            attribute->AtrLength = type.length;
            attribute->AtrDecimal = type.decimals;
        }
        // For a stored generated column, Default holds the generating expression, so it goes into
        // AtrDef and AtrDefault is not set.
        if (column->Generated == "s")
            attribute->AtrDef = "GENERATED ALWAYS AS (" + column->Default + ") STORED";
        else if (!serial)
            attribute->AtrDefault = WithoutLiteralCast(column->Default);
        if (column->Identity == "a")
            attribute->AtrDef = "GENERATED ALWAYS AS IDENTITY";
        else if (column->Identity == "d")
            attribute->AtrDef = "GENERATED BY DEFAULT AS IDENTITY";
    }
}

void TRevPg::place(TEntita &entity, const std::string &statement)
{
    AppendText(Options.perEntity ? entity.UserTriggers : m_project->afterScript, Statement(statement));
}

void TRevPg::buildConstraints(tPgClass &table, const Lookups &look)
{
    TEntita &entity = *table.Entity;
    // Writes the constraint as a separate statement, using the quoted names so that mixed case or
    // reserved words survive.
    const auto asStatement = [&](const tPgConstraint &constraint) {
        place(entity, "ALTER TABLE " + table.QuotedName + " ADD CONSTRAINT " + constraint.QuotedName + " " +
                          constraint.Definition);
    };
    for (const tPgConstraint *constraint : Find(look.constraints, table.Oid)) {
        const std::vector<std::int32_t> columns = Numbers(constraint->Columns);
        if (constraint->Type == "p") {
            for (const std::int32_t number : columns)
                if (TAtribut *attribute = look.Column(table.Oid, number)) {
                    attribute->AtrPK = true;
                    attribute->AtrNotNull = true;
                }
        } else if (constraint->Type == "u") {
            // The attribute has a single unique flag, so only a one-column constraint fits it. One
            // over two columns, or a second one on the same column, becomes a statement.
            TAtribut *attribute = columns.size() == 1 ? look.Column(table.Oid, columns[0]) : nullptr;
            if (attribute && !attribute->AtrUnique)
                attribute->AtrUnique = true;
            else
                asStatement(*constraint);
        } else if (constraint->Type == "c") {
            // An attribute holds one check with its name. The first check on exactly one column
            // takes the place; later ones, and those over no column or several, become statements.
            TAtribut *attribute = columns.size() == 1 ? look.Column(table.Oid, columns[0]) : nullptr;
            if (attribute && attribute->AtrCheck.empty()) {
                attribute->AtrCheck = CheckExpression(constraint->Definition);
                attribute->AtrConstraint = constraint->Name;
            } else {
                asStatement(*constraint);
            }
        } else if (constraint->Type != "f") {
            // Foreign keys are left to buildForeignKeys; remaining types, such as the exclusion
            // constraint x, are written out as they stand.
            asStatement(*constraint);
        }
    }
}

void TRevPg::buildForeignKeys(TRevModel &model, const Lookups &look)
{
    for (const tPgConstraint &foreign : Constraints) {
        if (foreign.Type != "f")
            continue;
        const auto child = look.chosen.find(foreign.TableOid);
        const auto parent = look.chosen.find(foreign.RefTableOid);
        // A key with either end outside the chosen tables is dropped without a statement, as the
        // other table is not in the model.
        if (child == look.chosen.end() || parent == look.chosen.end())
            continue;
        const std::vector<std::int32_t> childColumns = Numbers(foreign.Columns);
        const std::vector<std::int32_t> parentColumns = Numbers(foreign.RefColumns);
        const tPgConstraint *key = look.PrimaryKey(foreign.RefTableOid);
        std::vector<std::int32_t> keyColumns = key ? Numbers(key->Columns) : std::vector<std::int32_t>{};
        std::vector<std::int32_t> referenced = parentColumns;
        // Only sorted copies are compared, so a key on (1,2) matches a reference written as (2,1).
        // parentColumns keeps its order, which the pairing below needs.
        std::sort(keyColumns.begin(), keyColumns.end());
        std::sort(referenced.begin(), referenced.end());
        if (keyColumns.empty() || keyColumns != referenced || childColumns.size() != parentColumns.size()) {
            // A key to a unique constraint: the model migrates primary keys only.
            Progress("Foreign key " + foreign.Name + " refers to no primary key: kept as a statement");
            place(*child->second->Entity, "ALTER TABLE " + child->second->QuotedName + " ADD CONSTRAINT " +
                                              foreign.QuotedName + " " + foreign.Definition);
            continue;
        }
        TRelace *relation = model.MakeRelation(*parent->second->Entity, *child->second->Entity, foreign.Name);
        relation->RelRefParentUpdate = ActionCode(foreign.UpdateAction);
        relation->RelRefParentDelete = ActionCode(foreign.DeleteAction);
        if (foreign.UpdateAction == "d" || foreign.DeleteAction == "d")
            Progress("Foreign key " + foreign.Name + ": SET DEFAULT has no rule in the model");
        // Columns pair by position: child columns 4,5 against parent columns 2,1 link 4 to 2 and 5
        // to 1.
        for (std::size_t i = 0; i < childColumns.size(); ++i) {
            TAtribut *childAttribute = look.Column(foreign.TableOid, childColumns[i]);
            TAtribut *parentAttribute = look.Column(foreign.RefTableOid, parentColumns[i]);
            if (!childAttribute || !parentAttribute)
                continue;
            Progress(child->second->Name + "." + childAttribute->AtrColName + " -> " + parent->second->Name +
                     "." + parentAttribute->AtrColName);
            model.MigrateColumn(*childAttribute, *parentAttribute, *relation);
        }
    }
}

void TRevPg::buildIndexes(TRevModel &model, tPgClass &table, const Lookups &look)
{
    for (tPgIndex *row : Find(look.indexes, table.Oid)) {
        const auto &items = Find(look.items, row->Oid);
        // Fewer key columns than columns means the index has INCLUDE columns, for example 1 key of
        // 2, which also makes it a statement.
        bool plain = row->Method == "btree" && row->KeyCount == row->ColumnCount && !items.empty();
        std::size_t expressions = 0;
        for (const tPgIndexItem *item : items) {
            plain = plain && !item->NullsOrderChanged;
            if (item->ColumnNumber == 0) {
                ++expressions;
                plain = plain && !item->Descending;
            }
        }
        // The model holds an index on columns or on one expression; any other is a statement.
        if (!plain || (expressions > 0 && items.size() > 1)) {
            Progress("Index " + row->Name + " kept as a statement");
            place(*table.Entity, row->Definition);
            continue;
        }
        TIndex *index = model.MakeIndex(*table.Entity, row->Name);
        index->IndexUnique = row->Unique;
        index->Filter = row->Filter;
        Progress("Index " + index->Name);
        // Here the expression is the sole item, as the test above turned away mixed indexes:
        // lower(name) alone is modelled, while lower(name), id became a statement.
        if (expressions == 1) {
            index->Kind = 0;
            index->Expression = items.front()->Text;
            continue;
        }
        // Positions are counted in the order the item rows were read, and only for columns found,
        // so the numbering starts at 1 without gaps.
        int position = 0;
        for (const tPgIndexItem *item : items)
            if (const TAtribut *attribute = look.Column(table.Oid, item->ColumnNumber))
                model.MakeIndexItem(*index, *attribute, ++position)->IndItDescend = item->Descending;
    }
}

void TRevPg::buildScripts(const Lookups &look)
{
    // Sequences go ahead of the tables whatever the options say, because a column default kept as
    // text may call nextval on them.
    for (const tPgSequence &sequence : Sequences) {
        Progress("Sequence " + sequence.Name);
        AppendText(m_project->beforeScript, Statement(sequence.Definition));
    }
    // The SET line is written once, before the first function, and not at all when there are none.
    if (Options.procedures && Procs.Count() > 0) {
        // The functions come before the tables they may name: their bodies are checked when run.
        StringList &lines = Options.perEntity ? m_project->beforeScript : m_project->afterScript;
        lines.push_back("SET check_function_bodies = false;");
        for (const tPgProc &proc : Procs) {
            Progress("Function " + proc.Name);
            AppendText(lines, Statement(proc.Definition));
        }
    }
    // Views follow the order in which their rows were read, so a view that uses another relies on
    // that order.
    if (Options.views)
        for (const tPgView &view : Views) {
            Progress("View " + view.Name);
            AppendText(m_project->afterScript,
                       std::string(view.Kind == "m" ? "CREATE MATERIALIZED VIEW " : "CREATE VIEW ") +
                           view.QuotedName + " AS\n" + Statement(view.Definition));
        }
    // Triggers come last: when everything goes to the after-script, the functions they call are
    // already written above them.
    if (Options.triggers)
        for (const tPgClass &table : Classes) {
            if (!table.Entity)
                continue;
            for (const tPgTrigger *trigger : Find(look.triggers, table.Oid)) {
                Progress("Trigger " + trigger->Name);
                place(*table.Entity, trigger->Definition);
            }
        }
}

} // namespace veltrix::reverse
