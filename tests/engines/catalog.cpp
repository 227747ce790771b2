#include "catalog.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace veltrix::engines {

std::string RefActionText(RefAction action)
{
    switch (action) {
    case RefAction::None:
        return "";
    case RefAction::NoAction:
        return "NO ACTION";
    case RefAction::Restrict:
        return "RESTRICT";
    case RefAction::Cascade:
        return "CASCADE";
    case RefAction::SetNull:
        return "SET NULL";
    case RefAction::SetDefault:
        return "SET DEFAULT";
    }
    return "";
}

RefAction RefActionFromText(const std::string &text)
{
    std::string words;
    for (char c : text) {
        const bool separator = c == ' ' || c == '_' || c == '\t';
        if (separator) {
            if (!words.empty() && words.back() != ' ')
                words += ' ';
        } else {
            words += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    if (!words.empty() && words.back() == ' ')
        words.pop_back();
    for (RefAction action : {RefAction::NoAction, RefAction::Restrict, RefAction::Cascade, RefAction::SetNull,
                             RefAction::SetDefault})
        if (words == RefActionText(action))
            return action;
    return RefAction::None;
}

const Table *Catalog::FindTable(const std::string &name) const
{
    for (const Table &table : tables)
        if (table.name == name)
            return &table;
    return nullptr;
}

std::string NameListText(const std::vector<std::string> &names)
{
    std::string text;
    for (const std::string &name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

namespace {

std::string ForeignKeyOrder(const ForeignKey &key)
{
    return NameListText(key.columns) + "|" + key.parentTable + "|" + NameListText(key.parentColumns);
}

} // namespace

void Normalize(Catalog &catalog)
{
    auto byName = [](const auto &a, const auto &b) { return a.name < b.name; };
    std::sort(catalog.tables.begin(), catalog.tables.end(), byName);
    std::sort(catalog.domains.begin(), catalog.domains.end());
    for (Table &table : catalog.tables) {
        std::sort(
            table.foreignKeys.begin(), table.foreignKeys.end(),
            [](const ForeignKey &a, const ForeignKey &b) { return ForeignKeyOrder(a) < ForeignKeyOrder(b); });
        std::sort(table.uniqueConstraints.begin(), table.uniqueConstraints.end());
        std::sort(table.indexes.begin(), table.indexes.end(), byName);
    }
}

std::string ColumnText(const Column &column)
{
    std::string text = column.name + " " + column.type;
    if (column.notNull)
        text += " NOT NULL";
    if (column.defaultText)
        text += " DEFAULT " + *column.defaultText;
    return text;
}

std::string ForeignKeyText(const ForeignKey &key)
{
    std::string text = "FOREIGN KEY " + (key.name.empty() ? "" : key.name + " ") + "(" +
                       NameListText(key.columns) + ") REFERENCES " + key.parentTable + " (" +
                       NameListText(key.parentColumns) + ")";
    if (key.onUpdate != RefAction::None)
        text += " ON UPDATE " + RefActionText(key.onUpdate);
    if (key.onDelete != RefAction::None)
        text += " ON DELETE " + RefActionText(key.onDelete);
    return text;
}

std::string IndexText(const Index &index)
{
    std::string text = std::string(index.unique ? "UNIQUE " : "") + "INDEX " + index.name + " (";
    for (std::size_t i = 0; i < index.columns.size(); ++i)
        text += (i ? ", " : "") + index.columns[i].name + (index.columns[i].descending ? " DESC" : "");
    return text + ")";
}

std::string CatalogText(const Catalog &catalog)
{
    std::ostringstream out;
    for (const Table &table : catalog.tables) {
        out << "TABLE " << table.name << "\n";
        for (const Column &column : table.columns)
            out << "  " << ColumnText(column) << "\n";
        if (!table.primaryKey.empty())
            out << "  PRIMARY KEY (" << NameListText(table.primaryKey) << ")\n";
        for (const ForeignKey &key : table.foreignKeys)
            out << "  " << ForeignKeyText(key) << "\n";
        for (const auto &unique : table.uniqueConstraints)
            out << "  UNIQUE (" << NameListText(unique) << ")\n";
        for (const Index &index : table.indexes)
            out << "  " << IndexText(index) << "\n";
    }
    for (const std::string &domain : catalog.domains)
        out << "DOMAIN " << domain << "\n";
    return out.str();
}

} // namespace veltrix::engines
