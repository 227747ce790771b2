/*
 * Collects findings about a model in the project's error list and ends with a summary of two
 * counts. CheckModel drives the run: it empties the list, wraps it in a Findings object that
 * counts as it appends, and passes that object through the dictionary, entity, relation and
 * platform checks in turn. Name clashes are found by grouping members under a key string instead
 * of comparing them pairwise. The entity checks also receive lookups by owner, built once
 * beforehand, so the model's lists are not scanned again for each entity.
 */
#include "core/model_check.h"

#include "core/identifier_quoting.h"
#include "core/text.h"
#include "core/tglobal.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <unordered_map>

namespace veltrix::core {

namespace {

// Names are "the same name" when they match after trimming and upper-casing.
std::string nameKey(std::string_view name)
{
    // " Order " and "ORDER" both give the key "ORDER". Blank names all share the empty key, so a
    // caller that must keep unnamed members apart has to supply a key of its own.
    return UpperCase(Trim(name));
}

// Appends to a list it does not own, which must outlive it. The summary calls the lines added
// through A problems and those added through B warnings; a line pushed straight into the list is
// not counted.
class Findings
{
public:
    explicit Findings(StringList &lines) : m_lines(lines) {}

    void A(const std::string &line)
    {
        m_lines.push_back(line);
        ++tallyA;
    }
    void B(const std::string &line)
    {
        m_lines.push_back(line);
        ++tallyB;
    }

    // CheckModel answers true only while both tallies are zero, so a single warning is enough to
    // make it answer false.
    int tallyA = 0;
    int tallyB = 0;

private:
    StringList &m_lines;
};

std::string inQuotes(const std::string &text)
{
    return "'" + text + "'";
}

// Calls report(earlier, later) for every pair of members with equal keys, in the order of two
// nested loops over the list, without comparing every pair.
template <class T, class Key, class Report>
void forEachPair(const std::vector<T *> &members, Key key, Report report)
{
    // Each group holds positions in ascending order because the list is walked from front to back.
    // With the keys X, Y, X, X the group of X is 0, 2, 3, and the reports are (0,2), (0,3) and
    // (2,3): three equal names give three lines, not one.
    std::unordered_map<std::string, std::vector<std::size_t>> groups;
    std::vector<std::string> keys;
    keys.reserve(members.size());
    for (std::size_t i = 0; i < members.size(); ++i) {
        keys.push_back(key(members[i]));
        groups[keys.back()].push_back(i);
    }
    // Walks the members and not the map, whose iteration order is unspecified; this keeps the
    // findings in list order from run to run.
    for (std::size_t i = 0; i < members.size(); ++i) {
        const auto &group = groups[keys[i]];
        for (std::size_t j : group)
            if (j > i)
                report(members[i], members[j]);
    }
}

// Copies the pointers, not the objects, so the result is valid only while the list keeps its
// members. The element type is derived from what the list's iterator yields, which has to be a
// plain pointer and not a reference to one.
template <class List> auto members(const List &list)
{
    std::vector<std::remove_pointer_t<decltype(*list.begin())> *> all;
    for (auto *member : list)
        all.push_back(member);
    return all;
}

// A constraint or foreign-key name with its placeholders filled in and cut to the column-name
// length; a name without placeholders stays as it is.
std::string expandConstraint(const tprojekt &p, const TAtribut &a, std::size_t length)
{
    // The upper-cased copy serves only the search, so "%colname%" counts as a placeholder too; the
    // name itself keeps its stored spelling.
    const std::string upper = UpperCase(a.AtrConstraint);
    if (upper.find("%COLNAME%") == std::string::npos && upper.find("%TABLENAME%") == std::string::npos)
        return a.AtrConstraint;
    const TEntita *entity = p.entities.ByOID(a.oidEnt);
    // An attribute whose entity cannot be found gets an empty table name, so a dangling reference
    // does not stop the check. The cut follows the filling because only the filled name has its
    // final length.
    return FillConstraintName(a.AtrConstraint, entity ? entity->EntTableName : "", a.AtrColName)
        .substr(0, length);
}

// Works like expandConstraint, with three placeholders. Either end of the relation may be missing
// and then contributes an empty table name.
std::string expandForeignKey(const tprojekt &p, const TRelace &r, std::size_t length)
{
    const std::string upper = UpperCase(r.ForeignKeyName);
    if (upper.find("%PARENTTABLENAME%") == std::string::npos &&
        upper.find("%CHILDTABLENAME%") == std::string::npos && upper.find("%RELNAME%") == std::string::npos)
        return r.ForeignKeyName;
    const TEntita *parent = p.entities.ByOID(r.OidEntParent);
    const TEntita *child = p.entities.ByOID(r.OidEntChild);
    return FillForeignKeyName(r.ForeignKeyName, parent ? parent->EntTableName : "",
                              child ? child->EntTableName : "", r.Name)
        .substr(0, length);
}

// A missing entity gives an empty name, which the messages show as a pair of quotes with nothing
// between them.
std::string entityName(const tprojekt &p, std::int32_t oid)
{
    const TEntita *entity = p.entities.ByOID(oid);
    return entity ? entity->Name : std::string();
}

// Both keys are taken exactly as stored, without nameKey, so "Id" and "ID" count as different
// here. Each line names the earlier item of the pair.
void checkDictionary(const tprojekt &p, Findings &f)
{
    const auto items = members(p.dictionary);
    forEachPair(
        items, [](const TDict_item *d) { return d->Name; },
        [&](const TDict_item *a, const TDict_item *) {
            f.A("The dictionary name " + inQuotes(a->Name) + " is used by more than one item.");
        });
    forEachPair(
        items, [](const TDict_item *d) { return d->PhysicalName; },
        [&](const TDict_item *a, const TDict_item *) {
            f.A("The dictionary item " + inQuotes(a->Name) + " shares its domain name with a later item.");
        });
}

// The later members of a list whose key equals that of the member at `position`.
class LaterWithSameKey
{
public:
    // Does the grouping of forEachPair once and answers for single positions later, so that
    // checkEntity can report an entity's clashes next to its other findings. Only keys and
    // positions are kept, so positions passed in must refer to the same list in the same order.
    template <class T, class Key> LaterWithSameKey(const std::vector<T *> &list, Key key)
    {
        for (std::size_t i = 0; i < list.size(); ++i) {
            m_keys.push_back(key(list[i]));
            m_groups[m_keys.back()].push_back(i);
        }
    }
    std::vector<std::size_t> operator()(std::size_t position) const
    {
        std::vector<std::size_t> later;
        // The lookup cannot miss for a valid position, since the constructor put every position
        // into the group of its own key. For a group 1, 4, 6, position 4 answers only 6, and the
        // last position answers nothing.
        for (std::size_t i : m_groups.at(m_keys[position]))
            if (i > position)
                later.push_back(i);
        return later;
    }

private:
    std::vector<std::string> m_keys;
    std::unordered_map<std::string, std::vector<std::size_t>> m_groups;
};

// The members of each list grouped by the object they belong to, in list order.
struct Groups
{
    // Built once per run from the project's lists. The maps hold unowned pointers, so the lists
    // must not lose members while this object is in use.
    explicit Groups(const tprojekt &p)
    {
        for (TAtribut *a : p.attributes) {
            attributesOf[a->oidEnt].push_back(a);
            // Zero means that the attribute did not come through a relation; such attributes are
            // left out of this map.
            if (a->oidFKRel != 0)
                attributesOfRelation[a->oidFKRel].push_back(a);
        }
        for (TIndex *index : p.indexes)
            indexesOf[index->oidEnt].push_back(index);
        // Only indexes with at least one item get an entry, which is why checkEntity can test for
        // the entry's presence instead of reading the count.
        for (const TIndex_item *item : p.indexItems)
            ++itemCount[item->oidInd];
        for (TRelace *r : p.relations)
            relationsFrom[r->OidEntParent].push_back(r);
    }

    template <class T>
    static const std::vector<T *> &of(const std::unordered_map<std::int32_t, std::vector<T *>> &map,
                                      std::int32_t oid)
    {
        // An owner without members gets this shared empty vector, so callers can loop without a
        // check and the returned reference never points to a temporary. Using find also avoids
        // adding entries to the map.
        static const std::vector<T *> none;
        auto found = map.find(oid);
        return found == map.end() ? none : found->second;
    }

    std::unordered_map<std::int32_t, std::vector<TAtribut *>> attributesOf;
    std::unordered_map<std::int32_t, std::vector<TAtribut *>> attributesOfRelation;
    std::unordered_map<std::int32_t, std::vector<TIndex *>> indexesOf;
    std::unordered_map<std::int32_t, int> itemCount;
    std::unordered_map<std::int32_t, std::vector<TRelace *>> relationsFrom;
};

// Runs all checks on one entity. The two LaterWithSameKey objects must have been built from the
// same `entities` vector, because `position` is an index into all three. The type set may be null,
// and the checks that depend on it are then skipped.
void checkEntity(const tprojekt &p, const Groups &groups, const std::vector<TEntita *> &entities,
                 std::size_t position, const LaterWithSameKey &sameName, const LaterWithSameKey &sameTable,
                 Findings &f)
{
    const TTyp_sady *set = p.typeSet;
    const TEntita &e = *entities[position];
    // One line for each later namesake: of three entities with one name, the first gives two
    // lines, the second one and the third none.
    for (std::size_t later = 0; later < sameName(position).size(); ++later)
        f.A("The entity name " + inQuotes(e.Name) + " is used more than once.");
    for (std::size_t later : sameTable(position))
        f.A("The table name " + inQuotes(e.EntTableName) + " of entity " + inQuotes(e.Name) +
            " is also the table name of entity " + inQuotes(entities[later]->Name) + ".");

    const std::vector<TAtribut *> &own = Groups::of(groups.attributesOf, e.OID);
    if (set && set->KeyImpliesNotNull)
        for (const TAtribut *a : own)
            if (a->AtrPK && !a->AtrNotNull)
                f.A("In entity " + inQuotes(e.Name) + " the key attribute " + inQuotes(a->Name) +
                    " is not NOT NULL.");
    forEachPair(
        own, [](const TAtribut *a) { return nameKey(a->AtrColName); },
        [&](const TAtribut *a, const TAtribut *) {
            f.A("The column name " + inQuotes(a->AtrColName) + " is used twice in entity " +
                inQuotes(e.Name) + ".");
        });
    // Compares the effective names, while the message shows the stored Name of the earlier
    // attribute, so the quoted text need not be the text that clashed.
    forEachPair(
        own, [](const TAtribut *a) { return nameKey(a->EffectiveName()); },
        [&](const TAtribut *a, const TAtribut *) {
            f.A("The attribute name " + inQuotes(a->Name) + " is used twice in entity " + inQuotes(e.Name) +
                ".");
        });
    // none_of is true for an empty range, so an entity without attributes gets this warning as
    // well as the problem reported next.
    if (std::none_of(own.begin(), own.end(), [](const TAtribut *a) { return a->AtrPK; }))
        f.B("The entity " + inQuotes(e.Name) + " has no primary key.");
    if (own.empty())
        f.A("The entity " + inQuotes(e.Name) + " has no attributes.");

    const std::vector<TIndex *> &indexes = Groups::of(groups.indexesOf, e.OID);
    forEachPair(
        indexes, [](const TIndex *i) { return nameKey(i->Name); },
        [&](const TIndex *a, const TIndex *) {
            f.A("The index name " + inQuotes(a->Name) + " is used twice in entity " + inQuotes(e.Name) + ".");
        });
    // Counts pairs: three clustered indexes in one entity give three warnings.
    for (std::size_t i = 0; i < indexes.size(); ++i)
        for (std::size_t j = i + 1; j < indexes.size(); ++j)
            if (indexes[i]->IndexClustered && indexes[j]->IndexClustered)
                f.B("The entity " + inQuotes(e.Name) + " has two clustered indexes, " +
                    inQuotes(indexes[i]->Name) + " and " + inQuotes(indexes[j]->Name) + ".");
    // An index on columns needs columns and one on an expression needs the expression.
    for (const TIndex *index : indexes) {
        if (set && set->ColumnIndexes && index->Kind == 1 && !groups.itemCount.contains(index->OID))
            f.A("The index " + inQuotes(index->Name) + " of entity " + inQuotes(e.Name) + " has no columns.");
        if (set && set->ExpressionIndexes && index->Kind == 0 && IsBlank(index->Expression))
            f.A("The index " + inQuotes(index->Name) + " has no expression.");
    }

    for (const TRelace *r : Groups::of(groups.relationsFrom, e.OID)) {
        if (r->RelType == kIdentifying && r->RelParcParent == 1)
            f.B("The identifying relation " + inQuotes(r->Name) + " of entity " + inQuotes(e.Name) +
                " has an optional parent.");
        // Setting the parent reference to null writes null into the attributes that came through
        // this relation, so each of them that is NOT NULL contradicts the rule. Either the update
        // or the delete rule is enough, and both together still give one line per attribute.
        if (r->RelRefParentUpdate == kSetNull || r->RelRefParentDelete == kSetNull)
            for (const TAtribut *a : Groups::of(groups.attributesOfRelation, r->OID))
                if (a->AtrNotNull)
                    f.B("The relation " + inQuotes(r->Name) + " sets " + inQuotes(a->Name) +
                        " to null, but it is " + "NOT NULL (parent " + inQuotes(e.Name) + ").");
    }
}

void checkRelationsAndConstraints(const tprojekt &p, Findings &f)
{
    const auto relations = members(p.relations);
    for (const TRelace *r : relations)
        if (IsBlank(r->Name))
            f.B("A relation from " + inQuotes(entityName(p, r->OidEntParent)) + " to " +
                inQuotes(entityName(p, r->OidEntChild)) + " has no name.");
    forEachPair(
        relations,
        [](const TRelace *r) {
            // Unnamed relations already have a warning of their own. A control character followed
            // by the OID gives each OID its own key, so two unnamed relations with different OIDs
            // are not reported as sharing a name.
            return IsBlank(r->Name) ? "\x01" + std::to_string(r->OID) : nameKey(r->Name);
        },
        [&](const TRelace *a, const TRelace *) {
            f.A("The relation name " + inQuotes(a->Name) + " is used more than once.");
        });

    // checkEntity compares index names within one entity only; this pass compares them across the
    // whole model when the type set asks for that.
    if (p.typeSet && p.typeSet->ModelWideIndexNames)
        forEachPair(
            members(p.indexes), [](const TIndex *i) { return nameKey(i->Name); },
            [&](const TIndex *a, const TIndex *b) {
                f.A("The index name " + inQuotes(a->Name) + " of entity " +
                    inQuotes(entityName(p, a->oidEnt)) + " is also used in entity " +
                    inQuotes(entityName(p, b->oidEnt)) + ".");
            });

    const std::size_t length =
        p.typeSet ? static_cast<std::size_t>(p.typeSet->ColumnNameLength) : kMaxNameLength;
    std::vector<TAtribut *> constrained;
    // The expanded names are stored before the comparison because clashes can arise from the cut:
    // at length 10, "CHK_ORDERS_A" and "CHK_ORDERS_B", when filled from placeholders, both become
    // "CHK_ORDERS". The messages then quote the shortened name.
    std::unordered_map<const TAtribut *, std::string> constraintName;
    for (TAtribut *a : p.attributes)
        if (!IsBlank(a->AtrConstraint)) {
            constrained.push_back(a);
            constraintName[a] = expandConstraint(p, *a, length);
        }
    forEachPair(
        constrained, [&](const TAtribut *a) { return nameKey(constraintName[a]); },
        [&](const TAtribut *a, const TAtribut *b) {
            f.A("The constraint name " + inQuotes(constraintName[a]) + " is used by " +
                inQuotes(entityName(p, a->oidEnt)) + "." + inQuotes(a->Name) + " and by " +
                inQuotes(entityName(p, b->oidEnt)) + "." + inQuotes(b->Name) + ".");
        });

    std::vector<TRelace *> named;
    std::unordered_map<const TRelace *, std::string> foreignKeyName;
    // Keyed by nameKey so that the constraint names below can be looked up in the same form; a raw
    // name would miss matches that differ in case or outer blanks.
    std::unordered_map<std::string, std::vector<const TRelace *>> relationsByName;
    for (TRelace *r : relations)
        if (!IsBlank(r->ForeignKeyName)) {
            named.push_back(r);
            foreignKeyName[r] = expandForeignKey(p, *r, length);
            relationsByName[nameKey(foreignKeyName[r])].push_back(r);
        }
    forEachPair(
        named, [&](const TRelace *r) { return nameKey(foreignKeyName[r]); },
        [&](const TRelace *a, const TRelace *b) {
            f.A("The foreign-key name " + inQuotes(foreignKeyName[a]) + " is used by the relations " +
                inQuotes(a->Name) + " and " + inQuotes(b->Name) + ".");
        });
    // Constraint and foreign-key names are also compared with each other. Each matching relation
    // gives a line, so one constraint name shared with two relations gives two.
    for (const TAtribut *a : constrained) {
        auto clash = relationsByName.find(nameKey(constraintName[a]));
        if (clash == relationsByName.end())
            continue;
        for (const TRelace *r : clash->second)
            f.A("The constraint name " + inQuotes(constraintName[a]) + " of " +
                inQuotes(entityName(p, a->oidEnt)) + "." + inQuotes(a->Name) +
                " is also the foreign-key name of the relation " + inQuotes(r->Name) + ".");
    }
}

// Names no script of the type set can write: longer than its limits, or needing quotes (reserved
// words, blanks, letters beyond ASCII) on a platform that has none.
void checkPlatformNames(const tprojekt &p, Findings &f)
{
    if (!p.typeSet)
        return;
    const TTyp_sady &set = *p.typeSet;
    const IdentifierQuoting quoting(set.Variables);
    // The two tests are independent, so one name can get both warnings. A limit of zero or less
    // switches off the length test, and blank names are passed over.
    const auto check = [&](const char *what, const std::string &name, std::int32_t limit,
                           const std::string &where) {
        if (IsBlank(name))
            return;
        if (limit > 0 && name.size() > static_cast<std::size_t>(limit))
            f.B("The " + std::string(what) + " " + inQuotes(name) + where + " is longer than the " +
                std::to_string(limit) + " characters of type set " + inQuotes(set.Name) + ".");
        if (quoting.Known() && !quoting.CanQuote() && quoting.NeedsQuotes(name))
            f.B("The " + std::string(what) + " " + inQuotes(name) + where +
                " is a reserved word or not a plain name, and type set " + inQuotes(set.Name) +
                " cannot quote it.");
    };
    for (const TEntita *e : p.entities)
        check("table name", e->EntTableName, set.TableNameLength, " of entity " + inQuotes(e->Name));
    for (const TAtribut *a : p.attributes)
        check("column name", a->AtrColName, set.ColumnNameLength,
              " of " + inQuotes(entityName(p, a->oidEnt)) + "." + inQuotes(a->Name));
    for (const TIndex *i : p.indexes)
        check("index name", i->Name, set.IndexNameLength, " of entity " + inQuotes(entityName(p, i->oidEnt)));
    if (set.lDomains)
        for (const TDict_item *d : p.dictionary)
            check("domain name", d->PhysicalName, set.ColumnNameLength, " of " + inQuotes(d->Name));
    // These are cut to the limit; clashes of the cut names are reported above.
    const std::size_t unlimited = std::string::npos;
    // Expanded without a cut and checked with limit 0, so only the quoting test applies to these
    // names.
    for (const TAtribut *a : p.attributes)
        check("constraint name", expandConstraint(p, *a, unlimited), 0,
              " of " + inQuotes(entityName(p, a->oidEnt)) + "." + inQuotes(a->Name));
    // Relations of type kInformative or above are passed over here and in the self-reference check
    // below.
    for (const TRelace *r : p.relations)
        if (r->RelType < kInformative)
            check("foreign-key name", expandForeignKey(p, *r, unlimited), 0,
                  " of the relation " + inQuotes(r->Name));
    // Matches the whole entry of the type set's variables, so a different value or spacing leaves
    // this check off. It concerns relations whose parent and child are the same entity and whose
    // update rule cascades or sets null.
    if (std::find(set.Variables.begin(), set.Variables.end(), "SelfUpdateCascade B 0") != set.Variables.end())
        for (const TRelace *r : p.relations)
            if (r->OidEntParent == r->OidEntChild &&
                (r->RelRefParentUpdate == kCascade || r->RelRefParentUpdate == kSetNull) &&
                r->RelType < kInformative)
                f.B("The relation " + inQuotes(r->Name) + " of " + inQuotes(entityName(p, r->OidEntParent)) +
                    " on itself carries key updates over to its rows, which type set " + inQuotes(set.Name) +
                    " can only restrict.");
}

} // namespace

bool CheckModel(tprojekt &project)
{
    // Must come first: the findings of an earlier run would otherwise stay in the list beside a
    // summary that does not count them.
    project.errors.clear();
    Findings findings(project.errors);
    checkDictionary(project, findings);
    const auto entities = members(project.entities);
    const LaterWithSameKey sameName(entities, [](const TEntita *e) { return nameKey(e->Name); });
    const LaterWithSameKey sameTable(entities, [](const TEntita *e) { return nameKey(e->EntTableName); });
    // The lookups are built after the dictionary check and shared by all the entity checks;
    // nothing in between changes the model's lists.
    const Groups groups(project);
    for (std::size_t i = 0; i < entities.size(); ++i)
        checkEntity(project, groups, entities, i, sameName, sameTable, findings);
    checkRelationsAndConstraints(project, findings);
    checkPlatformNames(project, findings);

    const std::string file = project.fileName.empty() ? "(not saved)" : project.fileName;
    if (findings.tallyA == 0 && findings.tallyB == 0)
        project.errors.push_back("Model check of " + file + ": no problems found.");
    else
        project.errors.push_back("Model check of " + file + ": " + std::to_string(findings.tallyA) +
                                 " problem(s), " + std::to_string(findings.tallyB) + " warning(s).");
    // These lines go straight into the list after the summary, so they change neither the counts
    // nor the result.
    if (Global().beta)
        AppendDamageReport(project, project.errors);
    return findings.tallyA == 0 && findings.tallyB == 0;
}

} // namespace veltrix::core
