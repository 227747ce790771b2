/*
 * Turns the SQL Server catalog rows held in the engine's lists into entities, attributes, indexes,
 * relations and script text of the project. Run groups the rows by object id in a Lookups value,
 * and the build steps then run in a fixed order. The entity step stores an Entity pointer on the
 * rows of chosen tables and an Attribute pointer on their column rows; the foreign key step needs
 * the first and the constraint step needs both. Primary keys, index columns, unique columns and
 * foreign keys are asked of the data module during the run, so SetDataModule must come before Run.
 */
#include "reverse/revmssql.h"

#include "reverse/dma.h"
#include "reverse/rev_error.h"

#include "core/text.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace veltrix::reverse {

using namespace core;

namespace {

// userType and type are compared with a column's two catalog numbers; id is the value that ends up
// in oidType.
struct TypeRow
{
    std::int32_t userType, type, id;
};

// char, varchar, binary, varbinary, tinyint, smallint, int, float, numeric, money, datetime, bit,
// text, image, smallmoney, smalldatetime, real, decimal, timestamp.
constexpr TypeRow kTypes[] = {
    {1, 47, 10},   {2, 39, 20},   {3, 45, 130}, {4, 37, 140},  {5, 48, 45},   {6, 52, 40},   {7, 56, 30},
    {8, 62, 50},   {10, 63, 90},  {11, 60, 70}, {12, 61, 160}, {16, 50, 150}, {19, 35, 110}, {20, 34, 120},
    {21, 122, 80}, {22, 58, 170}, {23, 59, 60}, {24, 55, 100}, {80, 45, 180},
};

// Bits of tSpColumn::Status.
constexpr std::int32_t kNullable = 0x08, kIdentity = 0x80;
// Bits of tSysIndex::Status; the last two mark indexes that exist on behalf of a constraint.
constexpr std::int32_t kIndexUnique = 0x02, kIndexClustered = 0x10, kIndexPrimary = 0x800,
                       kIndexUniqueConstraint = 0x1000;
// Level bits of tSysConstraint::Status, tested apart from the kind in its low four bits.
constexpr std::int32_t kColumnLevel = 0x10, kTableLevel = 0x20;
// Kinds of constraint, compared with Status & 15 as whole numbers and not as bits.
constexpr std::int32_t kUnique = 2, kCheck = 4, kDefault = 5;

// The separator keeps the parts apart, so that owner "ab" with table "c" and owner "a" with table
// "bc" give different keys.
std::string TableKey(const std::string &qualifier, const std::string &owner, const std::string &name)
{
    return NameKey(qualifier) + '\x1f' + NameKey(owner) + '\x1f' + NameKey(name);
}

} // namespace

std::int32_t MssqlTypeId(std::int32_t userType, std::int32_t type)
{
    // The user type is tried over the whole table first because type alone is ambiguous: 45 stands
    // in the rows of both binary and timestamp. User type 80 with type 45 gives 180, not 130.
    for (const TypeRow &row : kTypes)
        if (row.userType == userType)
            return row.id;
    // The first row with the type wins, so the order of kTypes matters here: an unlisted user type
    // over type 45 gives 130.
    for (const TypeRow &row : kTypes)
        if (row.type == type)
            return row.id;
    return 0;
}

// Holds pointers into the engine's lists, so those lists must not gain or lose rows while a
// Lookups value is in use. Run fills it once and the build steps read it as const.
struct TRevBdeMSSQL::Lookups
{
    std::unordered_map<std::int32_t, tSpTable *> object;
    std::unordered_map<std::int32_t, std::vector<tSpColumn *>> columns;
    std::unordered_map<std::int32_t, std::vector<const tSysIndex *>> indexes;
    std::unordered_map<std::int32_t, std::string> text; // syscomments, joined per object

    // An unknown id gives a shared empty vector, so callers can loop over the result without a
    // test and without adding an entry to the map.
    const std::vector<tSpColumn *> &ColumnsOf(std::int32_t id) const
    {
        static const std::vector<tSpColumn *> none;
        const auto found = columns.find(id);
        return found == columns.end() ? none : found->second;
    }
    std::string TextOf(std::int32_t id) const
    {
        const auto found = text.find(id);
        return found == text.end() ? std::string() : found->second;
    }
};

void TRevBdeMSSQL::Clear()
{
    SpTables.Clear();
    SpColumns.Clear();
    SysTypes.Clear();
    SysIndexes.Clear();
    SysConstraints.Clear();
    SysComments.Clear();
}

// Assigns the flag instead of just setting it, so a row of another type that was chosen before is
// unmarked.
void TRevBdeMSSQL::ChooseAllTables()
{
    for (tSpTable &table : SpTables)
        table.Chosen = table.Type == "U";
}

void TRevBdeMSSQL::Run()
{
    if (!m_project || !m_module)
        throw ERevError("The SQL Server reader has no project or no data module");
    Lookups look;
    // Entity is reset so that pointers from an earlier run are not taken for results of this one.
    // The map takes objects of every type, not just tables, because buildConstraints finds the
    // names of constraints in it.
    for (tSpTable &table : SpTables) {
        table.Entity = nullptr;
        look.object.emplace(table.Id, &table);
    }
    for (tSpColumn &column : SpColumns) {
        column.Attribute = nullptr;
        look.columns[column.Id].push_back(&column);
    }
    for (const tSysIndex &index : SysIndexes)
        look.indexes[index.Id].push_back(&index);
    // The pieces are joined in list order; Number and ColID are not consulted, so the rows of one
    // object must already be in sequence.
    for (const tSysComment &comment : SysComments)
        look.text[comment.Id] += comment.Text;

    TRevModel model(*m_project);
    // Entities come first: foreign keys need both tables and their primary key marks, and
    // constraints need the attributes.
    buildEntities(model, look);
    buildForeignKeys(model);
    buildConstraints(model, look);
    buildObjects(look);
    model.Finish();
}

// For a chosen table the columns are built before the key and the indexes, since both of those
// look up attributes that must exist by then. The counter n advances for chosen tables only, so
// entity numbers have no gaps.
void TRevBdeMSSQL::buildEntities(TRevModel &model, const Lookups &look)
{
    const TGrid grid{10, 70, 70};
    int n = 0;
    for (tSpTable &table : SpTables) {
        if (!table.Chosen)
            continue;
        table.Entity = model.MakeEntity(table.Name, n++, grid);
        Progress("Table " + table.Entity->Name);
        buildColumns(model, table, look);

        TRVList<tSpPKey> keys;
        m_module->PrimaryKey(keys, table);
        for (const tSpPKey &key : keys)
            if (TAtribut *attribute = model.FindAttribute(*table.Entity, key.ColumnName))
                attribute->AtrPK = true;

        if (Options.indexes)
            buildIndexes(model, table, look);
    }
}

// Gives a column either a built-in type in oidType or a dictionary item in oidDict, and records
// the attribute on the row for buildConstraints.
void TRevBdeMSSQL::buildColumns(TRevModel &model, tSpTable &table, const Lookups &look)
{
    for (tSpColumn *column : look.ColumnsOf(table.Id)) {
        TAtribut *attribute = model.MakeAttribute(*table.Entity, column->Name);
        column->Attribute = attribute;
        // The catalog bit means that nulls are allowed, so the attribute's flag is its inverse.
        attribute->AtrNotNull = (column->Status & kNullable) == 0;
        if (column->Status & kIdentity)
            attribute->AtrDef += (Trim(attribute->AtrDef).empty() ? "" : " ") + std::string("Identity");
        std::int32_t typeId = MssqlTypeId(column->UserType, column->Type);
        // Reached when neither number is in kTypes; the column's user type is then looked up among
        // the SysTypes rows.
        if (typeId == 0) {
            const tSysType *userType = nullptr;
            for (const tSysType &type : SysTypes)
                if (type.UserType == column->UserType) {
                    userType = &type;
                    break;
                }
            if (userType) {
                TDict_item *item = nullptr;
                // An item with the same name is reused, so columns that share a user type share
                // one dictionary item.
                for (TDict_item *existing : m_project->dictionary)
                    if (SameName(existing->Name, userType->Name)) {
                        item = existing;
                        break;
                    }
                if (!item) {
                    item = m_project->AddDictItem(userType->Name, 10, userType->Length, 0);
                    item->PhysicalName = item->Name;
                }
                attribute->oidDict = item->OID;
                // The dictionary item takes the place of a built-in type, and the continue skips
                // the length step below.
                attribute->oidType = 0;
                continue;
            }
            // With no SysTypes row either, the column falls back to char and takes its length from
            // Prec.
            typeId = 10;
        }
        attribute->oidType = typeId;
        // Char, varchar, binary and varbinary take a length; numeric and decimal also take a
        // scale. A decimal(10,2) column gets AtrLength 10 and AtrDecimal 2. For other types
        // nothing is set here.
        if (typeId == 10 || typeId == 20 || typeId == 130 || typeId == 140) {
            attribute->AtrLength = column->Prec;
        } else if (typeId == 90 || typeId == 100) {
            attribute->AtrLength = column->Prec;
            attribute->AtrDecimal = column->Scale;
        }
    }
}

void TRevBdeMSSQL::buildIndexes(TRevModel &model, const tSpTable &table, const Lookups &look)
{
    const auto found = look.indexes.find(table.Id);
    if (found == look.indexes.end())
        return;
    for (const tSysIndex *sysIndex : found->second) {
        // In sysindexes, IndId 0 is the row of a table without a clustered index and 255 that of
        // its text and image data, so neither is a real index. Indexes behind primary key and
        // unique constraints are left out because those reach the model as AtrPK and AtrUnique.
        if (sysIndex->IndId == 0 || sysIndex->IndId == 255 ||
            (sysIndex->Status & (kIndexPrimary | kIndexUniqueConstraint)) != 0)
            continue;
        TIndex *index = model.MakeIndex(*table.Entity, sysIndex->Name);
        index->IndexUnique = (sysIndex->Status & kIndexUnique) != 0;
        index->IndexClustered = (sysIndex->Status & kIndexClustered) != 0;
        Progress("Index " + index->Name);
        TRVList<tSpStatistic> rows;
        m_module->IndexColumns(rows, table, sysIndex->Name);
        // The catalog rows form the outer loop, so the index items follow the column order of the
        // index and not that of the table.
        for (const tSpStatistic &row : rows)
            for (const TAtribut *attribute : model.AttributesOf(*table.Entity))
                if (SameName(attribute->AtrColName, row.ColumnName)) {
                    TIndex_item *item = model.MakeIndexItem(*index, *attribute, 0);
                    item->IndItDescend = row.Collation == "D";
                }
    }
}

// Collects the foreign key rows of the chosen tables, sorts them by table pair, splits each pair
// by key name and makes one relation per name. A relation that cannot be mapped to the parent's
// primary key is taken out again.
void TRevBdeMSSQL::buildForeignKeys(TRevModel &model)
{
    std::vector<tSpTable *> chosen;
    std::unordered_map<std::string, int> position;
    for (tSpTable &table : SpTables)
        if (table.Chosen && table.Entity) {
            position.emplace(TableKey(table.Qualifier, table.Owner, table.Name),
                             static_cast<int>(chosen.size()));
            chosen.push_back(&table);
        }
    // One list serves all the calls, and pairs keeps pointers into it, so it must be complete
    // before the grouping starts and outlive the loops below.
    TRVList<tSpFKey> rows;
    for (const tSpTable *table : chosen)
        m_module->ForeignKeys(rows, *table);

    // Rows by (parent, child) in the order of the chosen tables, each pair's rows in catalog order.
    std::map<std::pair<int, int>, std::vector<const tSpFKey *>> pairs;
    for (const tSpFKey &row : rows) {
        // A row counts only when both ends are chosen tables. A table that refers to itself gives
        // a pair such as {2, 2}.
        const auto parent = position.find(TableKey(row.PkTableQualifier, row.PkTableOwner, row.PkTableName));
        const auto child = position.find(TableKey(row.FkTableQualifier, row.FkTableOwner, row.FkTableName));
        if (parent != position.end() && child != position.end())
            pairs[{parent->second, child->second}].push_back(&row);
    }
    for (const auto &[tables, pairRows] : pairs) {
        TEntita &parent = *chosen[static_cast<std::size_t>(tables.first)]->Entity;
        TEntita &child = *chosen[static_cast<std::size_t>(tables.second)]->Entity;
        // A vector searched by name keeps the keys in order of first appearance, and two foreign
        // keys between the same tables stay separate relations.
        std::vector<std::pair<std::string, std::vector<const tSpFKey *>>> groups;
        for (const tSpFKey *row : pairRows) {
            Progress("Foreign key " + row->FkName + ": " + parent.Name + "." + row->PkColumnName + " <- " +
                     child.Name + "." + row->FkColumnName);
            auto group = std::find_if(groups.begin(), groups.end(),
                                      [&](const auto &g) { return SameName(g.first, row->FkName); });
            if (group == groups.end())
                groups.emplace_back(row->FkName, std::vector<const tSpFKey *>{row});
            else
                group->second.push_back(row);
        }
        for (const auto &[name, groupRows] : groups) {
            TRelace *relation = model.MakeRelation(parent, child, name);
            relation->RelRefParentUpdate = kRestrict;
            relation->RelRefParentDelete = kRestrict;
            bool remove = false;
            for (const tSpFKey *row : groupRows) {
                TAtribut *parentColumn = model.FindAttribute(parent, row->PkColumnName);
                TAtribut *childColumn = model.FindAttribute(child, row->FkColumnName);
                if (!parentColumn || !childColumn)
                    continue;
                // A child column that already carries a foreign key link, or a parent column
                // outside the primary key, rules out the whole relation. Removal waits until the
                // loop ends because the loop still uses the relation.
                if (childColumn->oidFKAtr != 0 || !parentColumn->AtrPK) {
                    remove = true;
                    continue;
                }
                model.MigrateColumn(*childColumn, *parentColumn, *relation);
                // Set again for each migrated column, so the last one decides. It reads AtrPK,
                // which buildEntities must have set.
                relation->RelType = childColumn->AtrPK ? kIdentifying : kNonIdentifying;
            }
            if (remove) {
                // The name is copied because the relation must not be read after DeleteRelation.
                const std::string relationName = relation->Name;
                model.DeleteRelation(*relation);
                Progress("");
                Progress(std::string(50, '*'));
                Progress("Relation " + relationName +
                         " left out: its parent columns are not the parent's primary key");
                Progress(std::string(50, '*'));
                Progress("");
            }
        }
    }
}

void TRevBdeMSSQL::buildConstraints(TRevModel &model, const Lookups &look)
{
    for (const tSysConstraint &constraint : SysConstraints) {
        // ConstId leads to the object row that carries the constraint's name, and Id to the table
        // it belongs to; both are found in the same map.
        const auto object = look.object.find(constraint.ConstId);
        const auto owner = look.object.find(constraint.Id);
        if (object == look.object.end() || owner == look.object.end())
            continue;
        const tSpTable &table = *owner->second;
        if (!table.Chosen || !table.Entity)
            continue;
        const std::string &name = object->second->Name;
        const std::string text = look.TextOf(constraint.ConstId);
        // The low four bits give the kind and higher bits the level. Status 0x14 is a check (4) at
        // column level (0x10), and 0x24 is a check at table level (0x20).
        const std::int32_t type = constraint.Status & 15;
        if (type == kCheck && (constraint.Status & kTableLevel)) {
            // A table-level check has no single column to hold it, so it is kept as a statement in
            // the entity's script text.
            AppendText(table.Entity->UserTriggers,
                       "ALTER TABLE " + table.Name + " ADD CONSTRAINT " + name + " CHECK " + text + " \ngo");
        } else if (type == kUnique) {
            TRVList<tSpStatistic> rows;
            m_module->UniqueColumns(rows, table, name);
            for (const tSpStatistic &row : rows)
                if (TAtribut *attribute = model.FindAttribute(*table.Entity, row.ColumnName))
                    attribute->AtrUnique = true;
        } else if ((type == kCheck || type == kDefault) && (constraint.Status & kColumnLevel)) {
            for (const tSpColumn *column : look.ColumnsOf(table.Id)) {
                if (column->ColId != constraint.ColId || !column->Attribute)
                    continue;
                if (type == kCheck) {
                    column->Attribute->AtrCheck = text;
                    column->Attribute->AtrConstraint = name;
                } else {
                    column->Attribute->AtrDefault = text;
                }
            }
        }
    }
}

// Appends the source of triggers, procedures and views to the project's closing script, whether or
// not the tables they use were chosen. Type is compared exactly, so "P " with a trailing blank
// would not match.
void TRevBdeMSSQL::buildObjects(const Lookups &look)
{
    const auto append = [&](const char *type, const char *heading, const char *line) {
        Progress(heading);
        for (const tSpTable &object : SpTables) {
            if (object.Type != type)
                continue;
            Progress(line + object.Name);
            // SQL Server wants each of these CREATE statements in a batch of its own, which the go
            // line ends.
            AppendText(m_project->afterScript, look.TextOf(object.Id) + "\ngo");
        }
    };
    if (Options.triggers)
        append("TR", "Triggers", "Trigger ");
    if (Options.procedures)
        append("P", "Procedures", "Procedura ");
    if (Options.views)
        append("V", "Views", "View ");
}

} // namespace veltrix::reverse
