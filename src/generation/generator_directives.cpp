#include "generation/generator.h"

#include "core/identifier_quoting.h"
#include "core/reporting.h"
#include "core/text.h"
#include "generation/generator_lookups.h"
#include "generation/template_lines.h"
#include "generation/variables.h"

#include <algorithm>
#include <unordered_map>

namespace veltrix::gen {

namespace {

constexpr std::size_t kBlockArguments = 5;

bool anyAttribute(const core::TAtribut &)
{
    return true;
}
bool keyAttribute(const core::TAtribut &attribute)
{
    return attribute.AtrPK;
}
bool keyOrForeignAttribute(const core::TAtribut &attribute)
{
    return attribute.AtrPK || attribute.oidFKAtr != 0;
}

const std::string &argument(const std::vector<std::string> &args, std::size_t index)
{
    static const std::string none;
    return index < args.size() ? args[index] : none;
}

// Keeps the name of the template being expanded while it is.
class TemplateScope
{
public:
    TemplateScope(std::vector<std::string> &names, std::string name) : m_names(names)
    {
        m_names.push_back(std::move(name));
    }
    ~TemplateScope() { m_names.pop_back(); }
    TemplateScope(const TemplateScope &) = delete;
    TemplateScope &operator=(const TemplateScope &) = delete;

private:
    std::vector<std::string> &m_names;
};

// The tables in an order they can be dropped in where a foreign key keeps a parent while its
// child exists: every table after the tables that refer to it, otherwise in model order. Tables
// on a cycle of relations keep their model order (their keys have to go first).
std::vector<core::TEntita *> childrenBeforeParents(std::vector<core::TEntita *> tables,
                                                   const core::TList_relace &relations)
{
    std::unordered_map<std::int32_t, int> children; // relations to tables not yet placed
    for (const core::TRelace *relation : relations)
        if (relation->RelType < core::kInformative && relation->OidEntParent != relation->OidEntChild)
            ++children[relation->OidEntParent];
    std::vector<core::TEntita *> ordered;
    ordered.reserve(tables.size());
    while (!tables.empty()) {
        auto next = std::find_if(tables.begin(), tables.end(),
                                 [&](const core::TEntita *table) { return children[table->OID] == 0; });
        if (next == tables.end())
            next = tables.begin();
        core::TEntita *table = *next;
        tables.erase(next);
        ordered.push_back(table);
        for (const core::TRelace *relation : table->childRelations) // those it is the child of
            if (relation->RelType < core::kInformative && relation->OidEntParent != table->OID)
                --children[relation->OidEntParent];
    }
    return ordered;
}

} // namespace

template <class Item, class SetContext>
std::string Tgenerator::walk(const std::vector<Item *> &items, const std::vector<std::string> &args,
                             SetContext setContext)
{
    // A missing argument is an empty expression, which fails when it is evaluated.
    std::array<std::string, kBlockArguments> a;
    for (std::size_t i = 0; i < kBlockArguments; ++i)
        a[i] = argument(args, i);
    std::string result;
    const std::size_t count = items.size();
    for (std::size_t i = 1; i <= count; ++i) {
        setContext(*items[i - 1]);
        if (i == 1)
            result += m_sablona.EvaluateText(a[0]);
        else
            result += m_sablona.EvaluateText(a[1]);
        result += m_sablona.EvaluateText(a[2]);
        if (i != count)
            result += m_sablona.EvaluateText(a[3]);
        else
            result += m_sablona.EvaluateText(a[4]);
    }
    return result;
}

std::string Tgenerator::directive(const std::string &name, const std::vector<std::string> &args)
{
    if (name == "FORTABLE")
        return forTable(args, false);
    if (name == "FORTABLEDROP")
        return forTable(args, true);
    if (name == "FORCOL")
        return forColumns(args, anyAttribute);
    if (name == "FORPKCOL")
        return forColumns(args, keyAttribute);
    if (name == "FORPFKCOL")
        return forColumns(args, keyOrForeignAttribute);
    if (name == "FORRELPK")
        return forRelationKeys(args);
    if (name == "FORINDEX")
        return forIndexes(args);
    if (name == "FORINDEXCOL")
        return forIndexColumns(args);
    if (name == "FORPARENT")
        return forRelations(args, true);
    if (name == "FORCHILD")
        return forRelations(args, false);
    if (name == "FORDICT")
        return forDictionary(args);
    const std::string &first = argument(args, 0);
    if (name == "TEMPLATE")
        return includeTemplate(first);
    if (name == "TEMPLATE2")
        return ExpandLine(first);
    if (name == "MACRO")
        return includeMacro(first);
    if (name == "MACRO2")
        return m_sablona.EvaluateText(first);
    if (name == "VARIABLE")
        return ExpandLine(m_sablona.EvaluateText(first));
    if (name == "EVALCHECK2") {
        const std::string value = m_sablona.EvaluateText(first);
        return core::ReplaceNoCase(core::ReplaceNoCase(m_context.text[CHECK], "%value%", value), "%colname%",
                                   value);
    }
    if (name == "SETFLAG")
        return setFlag(args);
    if (name == "QUOTENAME")
        return quoting().Quote(m_sablona.EvaluateText(first));
    if (name == "SHORTNAME") {
        // The length is digits, not evaluated, as SETFLAG's flag number.
        const std::string length = core::Trim(argument(args, 1));
        const auto n = core::ParseDecimal(length);
        if (!n || *n < 1)
            throw ECalcError("SHORTNAME needs a length of at least 1, not '" + length + "'.");
        return core::ShortName(m_sablona.EvaluateText(first), static_cast<std::size_t>(*n));
    }
    if (name == "TYPESETVAR")
        return typeSetVariable(m_sablona.EvaluateText(first));
    if (name == "CATALOGNAME")
        return quoting().CatalogName(m_sablona.EvaluateText(first));
    if (name == "SQLTEXT")
        return core::SqlStringText(m_sablona.EvaluateText(first));
    if (name == "SQLMESSAGE")
        return core::SqlStringText(m_sablona.EvaluateText(first), true);
    return {};
}

std::string Tgenerator::forTable(const std::vector<std::string> &args, bool childrenFirst)
{
    std::vector<core::TEntita *> items(m_project.entities.begin(), m_project.entities.end());
    if (childrenFirst)
        items = childrenBeforeParents(std::move(items), m_project.relations);
    std::size_t done = 0;
    std::string result = walk(items, args, [this, &done, &items](const core::TEntita &entity) {
        if (OnTable)
            OnTable(done++, items.size());
        m_currentTable = entity.OID;
        setTableEntries(entity);
    });
    if (OnTable)
        OnTable(items.size(), items.size());
    return result;
}

std::string Tgenerator::forColumns(const std::vector<std::string> &args,
                                   bool (*passes)(const core::TAtribut &))
{
    reportUntypedAttributes();
    std::vector<core::TAtribut *> items;
    if (const core::TEntita *table = currentTable())
        for (core::TAtribut *attribute : table->ownAttributes)
            if (passes(*attribute))
                items.push_back(attribute);
    return walk(items, args, [this](const core::TAtribut &attribute) { setColumnEntries(attribute); });
}

std::string Tgenerator::forRelationKeys(const std::vector<std::string> &args)
{
    std::vector<core::TAtribut *> items;
    const auto relation = m_lookups->relations.find(m_currentRelation);
    if (relation != m_lookups->relations.end() && relation->second->child)
        for (core::TAtribut *attribute : relation->second->child->ownAttributes)
            if (attribute->oidFKRel == m_currentRelation)
                items.push_back(attribute);
    return walk(items, args, [this](const core::TAtribut &attribute) {
        setColumnEntries(attribute);
        m_context.text[PKCHILDNAME] = attribute.AtrColName;
        const auto parent = m_lookups->attributes.find(attribute.oidFKAtr);
        m_context.text[PKPARENTNAME] =
            parent == m_lookups->attributes.end() ? std::string() : parent->second->AtrColName;
    });
}

std::string Tgenerator::forIndexes(const std::vector<std::string> &args)
{
    static const std::vector<core::TIndex *> none;
    const auto found = m_lookups->indexesOfTable.find(m_currentTable);
    return walk(found == m_lookups->indexesOfTable.end() ? none : found->second, args,
                [this](const core::TIndex &index) {
                    m_currentIndex = index.OID;
                    setIndexEntries(index);
                });
}

std::string Tgenerator::forIndexColumns(const std::vector<std::string> &args)
{
    static const std::vector<core::TIndex_item *> none;
    const auto found = m_lookups->itemsOfIndex.find(m_currentIndex);
    return walk(found == m_lookups->itemsOfIndex.end() ? none : found->second, args,
                [this](const core::TIndex_item &item) {
                    m_context.text[COLNAME] = item.Name;
                    m_context.flag[INDEXCOLDESC] = item.IndItDescend;
                });
}

std::string Tgenerator::forRelations(const std::vector<std::string> &args, bool asParent)
{
    std::vector<core::TRelace *> items;
    if (const core::TEntita *table = currentTable())
        for (core::TRelace *relation : asParent ? table->childRelations : table->parentRelations)
            if (relation->RelType < core::kInformative)
                items.push_back(relation);
    return walk(items, args, [this, asParent](const core::TRelace &relation) {
        m_currentRelation = relation.OID;
        setRelationEntries(relation, asParent);
    });
}

std::string Tgenerator::forDictionary(const std::vector<std::string> &args)
{
    std::vector<core::TDict_item *> items(m_project.dictionary.begin(), m_project.dictionary.end());
    return walk(items, args, [this](const core::TDict_item &item) { setDictionaryEntries(item); });
}

std::string Tgenerator::includeTemplate(const std::string &name)
{
    const core::StringList &lines = TemplateLines(m_project.typeSet->Templates, name);
    TemplateScope scope(m_templates, core::Trim(name));
    try {
        return ExpandTemplate(lines);
    } catch (ENestingError &) {
        throw;
    } catch (ECalcError &error) {
        error.Message += "\rTemplate: " + core::Trim(name);
        throw;
    }
}

std::string Tgenerator::includeMacro(const std::string &name)
{
    std::string expression;
    for (const std::string &line : TemplateLines(m_project.typeSet->Templates, name)) {
        expression += line;
        expression += '\r';
    }
    // A macro is a template read as one expression, and may include itself as templates may.
    TemplateScope scope(m_templates, core::Trim(name));
    try {
        return GenerateFrom(expression);
    } catch (ENestingError &) {
        throw;
    } catch (ECalcError &error) {
        error.Message += "\rMakro: " + name;
        throw;
    }
}

std::string Tgenerator::typeSetVariable(const std::string &name) const
{
    TListVars vars;
    vars.LoadVars(m_project.typeSet->Variables);
    const TVariable *variable = vars.FindVar(name);
    if (!variable)
        throw ECalcError("Type set '" + m_project.typeSet->Name + "' has no variable '" + name + "'.");
    if (variable->VarKind == kVarString)
        return variable->StrValue;
    if (variable->VarKind == kVarBoolean)
        return variable->BoolValue ? "1" : "0";
    return std::to_string(variable->IntValue);
}

std::string Tgenerator::setFlag(const std::vector<std::string> &args)
{
    const bool value = m_sablona.EvaluateCondition(argument(args, 1));
    const std::string number = core::Trim(argument(args, 0));
    const auto n = core::ParseDecimal(number);
    if (!n)
        throw ECalcError("SETFLAG needs a flag number, not '" + number + "'.");
    if (*n < 1 || *n > static_cast<int>(UserFlags.size()))
        throw ECalcError("SETFLAG has no flag " + number + "; flags are numbered 1 to 10.");
    UserFlags[static_cast<std::size_t>(*n - 1)] = value;
    return {};
}

void Tgenerator::reportUntypedAttributes() const
{
    for (const core::TAtribut *attribute : m_lookups->untyped) {
        const auto owner = m_lookups->entities.find(attribute->oidEnt);
        const std::string table =
            owner == m_lookups->entities.end() ? std::string("?") : owner->second->EntTableName;
        core::ShowError("Attribute '" + attribute->Name + "' of table '" + table +
                        "' has neither a data type nor a domain.");
    }
}

} // namespace veltrix::gen
