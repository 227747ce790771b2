#include "catalog.h"

#include <algorithm>

namespace veltrix::engines {

namespace {

class Differences
{
public:
    explicit Differences(std::vector<std::string> &lines) : m_lines(lines) {}
    void Add(const std::string &where, const std::string &what) { m_lines.push_back(where + ": " + what); }

private:
    std::vector<std::string> &m_lines;
};

template <typename Item, typename Key>
const Item *FindBy(const std::vector<Item> &items, const Key &key, std::vector<bool> &taken, auto keyOf)
{
    for (std::size_t i = 0; i < items.size(); ++i)
        if (!taken[i] && keyOf(items[i]) == key) {
            taken[i] = true;
            return &items[i];
        }
    return nullptr;
}

std::string OptionalText(const std::optional<std::string> &text)
{
    return text ? "'" + *text + "'" : "none";
}

std::string ListOrNone(const std::vector<std::string> &names)
{
    return names.empty() ? "none" : "(" + NameListText(names) + ")";
}

void CompareColumns(const Table &expected, const Table &actual, const CompareOptions &options,
                    Differences &diff)
{
    const std::string where = "table " + expected.name;
    std::vector<bool> taken(actual.columns.size(), false);
    std::vector<std::string> expectedOrder;
    for (const Column &column : expected.columns) {
        const Column *found =
            FindBy(actual.columns, column.name, taken, [](const Column &c) { return c.name; });
        if (!found) {
            diff.Add(where, "column " + column.name + " missing");
            continue;
        }
        expectedOrder.push_back(column.name);
        const std::string at = where + ": column " + column.name;
        if (options.types && found->type != column.type)
            diff.Add(at, "type " + column.type + " expected, " + found->type + " found");
        if (found->notNull != column.notNull)
            diff.Add(at, column.notNull ? "NOT NULL expected, nullable found"
                                        : "nullable expected, NOT NULL found");
        if (options.defaults && found->defaultText != column.defaultText)
            diff.Add(at, "default " + OptionalText(column.defaultText) + " expected, " +
                             OptionalText(found->defaultText) + " found");
    }
    std::vector<std::string> actualOrder;
    for (std::size_t i = 0; i < actual.columns.size(); ++i) {
        if (taken[i])
            actualOrder.push_back(actual.columns[i].name);
        else
            diff.Add(where, "column " + actual.columns[i].name + " not expected");
    }
    if (actualOrder != expectedOrder)
        diff.Add(where, "columns in order " + NameListText(expectedOrder) + " expected, " +
                            NameListText(actualOrder) + " found");
}

RefAction Comparable(RefAction action, const CompareOptions &options)
{
    if (action == RefAction::None || (options.restrictMeansNoAction && action == RefAction::Restrict))
        return RefAction::NoAction;
    return action;
}

void CompareForeignKeys(const Table &expected, const Table &actual, const CompareOptions &options,
                        Differences &diff)
{
    const std::string where = "table " + expected.name;
    auto reference = [](const ForeignKey &key) {
        return "(" + NameListText(key.columns) + ") REFERENCES " + key.parentTable + " (" +
               NameListText(key.parentColumns) + ")";
    };
    std::vector<bool> taken(actual.foreignKeys.size(), false);
    for (const ForeignKey &key : expected.foreignKeys) {
        const ForeignKey *found = FindBy(actual.foreignKeys, reference(key), taken, reference);
        if (!found) {
            diff.Add(where, "foreign key " + reference(key) + " missing");
            continue;
        }
        const std::string at = where + ": foreign key " + reference(key);
        auto compareAction = [&](const char *event, RefAction want, RefAction got) {
            if (Comparable(want, options) != Comparable(got, options))
                diff.Add(at, std::string(event) + " " + RefActionText(Comparable(want, options)) +
                                 " expected, " + RefActionText(Comparable(got, options)) + " found");
        };
        compareAction("ON UPDATE", key.onUpdate, found->onUpdate);
        compareAction("ON DELETE", key.onDelete, found->onDelete);
    }
    for (std::size_t i = 0; i < actual.foreignKeys.size(); ++i)
        if (!taken[i])
            diff.Add(where, "foreign key " + reference(actual.foreignKeys[i]) + " not expected");
}

void CompareUniqueConstraints(const Table &expected, const Table &actual, Differences &diff)
{
    const std::string where = "table " + expected.name;
    std::vector<bool> taken(actual.uniqueConstraints.size(), false);
    auto self = [](const std::vector<std::string> &columns) { return columns; };
    for (const auto &columns : expected.uniqueConstraints)
        if (!FindBy(actual.uniqueConstraints, columns, taken, self))
            diff.Add(where, "UNIQUE (" + NameListText(columns) + ") missing");
    for (std::size_t i = 0; i < actual.uniqueConstraints.size(); ++i)
        if (!taken[i])
            diff.Add(where, "UNIQUE (" + NameListText(actual.uniqueConstraints[i]) + ") not expected");
}

void CompareIndexes(const Table &expected, const Table &actual, Differences &diff)
{
    const std::string where = "table " + expected.name;
    std::vector<bool> taken(actual.indexes.size(), false);
    for (const Index &index : expected.indexes) {
        const Index *found = FindBy(actual.indexes, index.name, taken, [](const Index &i) { return i.name; });
        if (!found)
            diff.Add(where, "index " + index.name + " missing");
        else if (IndexText(*found) != IndexText(index))
            diff.Add(where, IndexText(index) + " expected, " + IndexText(*found) + " found");
    }
    for (std::size_t i = 0; i < actual.indexes.size(); ++i)
        if (!taken[i])
            diff.Add(where, "index " + actual.indexes[i].name + " not expected");
}

void CompareTables(const Table &expected, const Table &actual, const CompareOptions &options,
                   Differences &diff)
{
    CompareColumns(expected, actual, options, diff);
    if (expected.primaryKey != actual.primaryKey)
        diff.Add("table " + expected.name, "primary key " + ListOrNone(expected.primaryKey) + " expected, " +
                                               ListOrNone(actual.primaryKey) + " found");
    CompareForeignKeys(expected, actual, options, diff);
    CompareUniqueConstraints(expected, actual, diff);
    CompareIndexes(expected, actual, diff);
}

} // namespace

std::vector<std::string> CompareCatalogs(const Catalog &expected, const Catalog &actual,
                                         const CompareOptions &options)
{
    std::vector<std::string> lines;
    Differences diff(lines);
    std::vector<bool> taken(actual.tables.size(), false);
    for (const Table &table : expected.tables) {
        if (const Table *found =
                FindBy(actual.tables, table.name, taken, [](const Table &t) { return t.name; }))
            CompareTables(table, *found, options, diff);
        else
            diff.Add("table " + table.name, "missing");
    }
    for (std::size_t i = 0; i < actual.tables.size(); ++i)
        if (!taken[i])
            diff.Add("table " + actual.tables[i].name, "not expected");

    for (const std::string &domain : expected.domains)
        if (std::find(actual.domains.begin(), actual.domains.end(), domain) == actual.domains.end())
            diff.Add("domain " + domain, "missing");
    for (const std::string &domain : actual.domains)
        if (std::find(expected.domains.begin(), expected.domains.end(), domain) == expected.domains.end())
            diff.Add("domain " + domain, "not expected");
    return lines;
}

} // namespace veltrix::engines
