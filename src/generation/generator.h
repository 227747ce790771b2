#pragma once

#include "core/identifier_quoting.h"
#include "core/projekt.h"
#include "generation/generator_context.h"
#include "generation/generator_switches.h"
#include "generation/tsablona.h"

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

namespace veltrix::gen {

// Templates nested deeper than this (a template including itself, a model text expanding
// itself) fail instead of running the stack out.
constexpr int kMaxTemplateNesting = 100;

// The error raised when templates nest too deep; the templates it passes on the way out do not
// add themselves to its message.
class ENestingError : public ECalcError
{
public:
    using ECalcError::ECalcError;
};

// Turns a model into script text by expanding the templates of its type set: supplies the
// template variables, the block directives that walk the model and the inclusion directives.
// The context the directives set persists between directives and between runs.
class Tgenerator
{
public:
    // Raises ECalcError when the model has no type set or its string delimiter is empty.
    explicit Tgenerator(core::tprojekt &project);
    ~Tgenerator();
    Tgenerator(const Tgenerator &) = delete;
    Tgenerator &operator=(const Tgenerator &) = delete;

    std::string GenerateFrom(const std::string &expression);
    core::StringList &OutputLines() { return m_sablona.OutputLines; }
    std::string ExpandTemplate(const core::StringList &lines);
    std::string ExpandLine(const std::string &line);
    void RequestStop(bool flag) { StopRequested = flag; }

    bool StopRequested = false;
    std::array<bool, 10> UserFlags{}; // flag n is UserFlags[n - 1]
    GenSwitches Switches{};
    bool DictAsDomain = false;
    char StringTerm;
    MessageHook OnProgress;
    // Called before each table of a table walk and once after its last: tables done, tables to do.
    TableHook OnTable;

private:
    friend struct VariableCatalogue;
    class Nesting;
    struct Lookups;
    enum class LineKind
    {
        Output,
        Skipped,
        Condition
    };

    LineKind expandLine(const std::string &line, bool &skip, std::string &out);
    void expandRunningText(const std::string &line, std::string &out);
    void resolveVariable(const std::string &name, TZasobnik &stack, bool &accept);
    void runDirective(const std::string &name, const std::vector<std::string> &args, std::string &res);
    std::string directive(const std::string &name, const std::vector<std::string> &args);
    void refreshModelWide();
    void refreshLookups();

    // Block directives: the passing items of each, and the context set for one item.
    template <class Item, class SetContext>
    std::string walk(const std::vector<Item *> &items, const std::vector<std::string> &args,
                     SetContext setContext);
    std::string forTable(const std::vector<std::string> &args, bool childrenFirst);
    std::string forColumns(const std::vector<std::string> &args, bool (*passes)(const core::TAtribut &));
    std::string forRelationKeys(const std::vector<std::string> &args);
    std::string forIndexes(const std::vector<std::string> &args);
    std::string forIndexColumns(const std::vector<std::string> &args);
    std::string forRelations(const std::vector<std::string> &args, bool asParent);
    std::string forDictionary(const std::vector<std::string> &args);
    std::string includeTemplate(const std::string &name);
    std::string includeMacro(const std::string &name);
    std::string setFlag(const std::vector<std::string> &args);
    // The type set's own variable of that name as text (TYPESETVAR).
    std::string typeSetVariable(const std::string &name) const;

    void setTableEntries(const core::TEntita &entity);
    void setColumnEntries(const core::TAtribut &attribute);
    void setIndexEntries(const core::TIndex &index);
    void setRelationEntries(const core::TRelace &relation, bool asParent);
    void setDictionaryEntries(const core::TDict_item &item);
    void reportUntypedAttributes() const;

    const core::TEntita *currentTable() const;
    std::string tableName() const { return m_context.text[TABLENAME]; }
    std::string cutToColumnLength(std::string name) const;
    const core::IdentifierQuoting &quoting();

    core::tprojekt &m_project;
    tsablona m_sablona;
    GenContext m_context;
    std::int32_t m_currentTable = 0;
    std::int32_t m_currentIndex = 0;
    std::int32_t m_currentRelation = 0;
    std::pair<double, double> m_datesOf{}; // the stamp dates the date texts were made from
    int m_nesting = 0;
    std::vector<std::string> m_templates; // the templates being expanded, innermost last
    std::unique_ptr<Lookups> m_lookups;
    std::unique_ptr<core::IdentifierQuoting> m_quoting;
    const core::TTyp_sady *m_quotingOf = nullptr; // the set m_quoting was read from
};

} // namespace veltrix::gen
