#include "generation/generator.h"

#include "core/text.h"
#include "generation/generator_lookups.h"

#include <unordered_map>

namespace veltrix::gen {

// The template variables: stored context values, the switches, and the values computed when
// they are read.
struct VariableCatalogue
{
    enum class Source
    {
        Text,
        Flag,
        Switch,
        Computed
    };
    using Compute = void (*)(Tgenerator &generator, TZasobnik &stack);
    struct Entry
    {
        Source source;
        int slot;
        Compute compute;
    };

    static const std::unordered_map<std::string_view, Entry> &Entries();

    static void beforeScript(Tgenerator &g, TZasobnik &stack) { pushLines(g.m_project.beforeScript, stack); }
    static void afterScript(Tgenerator &g, TZasobnik &stack) { pushLines(g.m_project.afterScript, stack); }
    static void indexExists(Tgenerator &g, TZasobnik &stack)
    {
        stack.PushBoolean(g.m_project.indexes.Count() > 0);
    }
    static void keyExists(Tgenerator &g, TZasobnik &stack)
    {
        const core::TEntita *table = g.currentTable();
        bool any = false;
        if (table)
            for (const core::TAtribut *attribute : table->ownAttributes)
                any = any || attribute->AtrPK;
        stack.PushBoolean(any);
    }
    static void checkValue(Tgenerator &g, TZasobnik &stack)
    {
        stack.PushString(g.ExpandLine(g.m_context.text[CHECK]));
    }
    static void evalCheck(Tgenerator &g, TZasobnik &stack)
    {
        // The check names its column as the script does.
        const std::string column = g.quoting().QuoteWhenNeeded(g.m_context.text[COLNAME]);
        stack.PushString(core::ReplaceNoCase(core::ReplaceNoCase(g.m_context.text[CHECK], "%value%", column),
                                             "%colname%", column));
    }
    static void filterExists(Tgenerator &g, TZasobnik &stack)
    {
        stack.PushBoolean(!core::IsBlank(g.m_context.text[INDEXFILTER]));
    }
    static void updateDeclared(Tgenerator &g, TZasobnik &stack)
    {
        const GenSwitches &s = g.Switches;
        stack.PushBoolean(s[LPARUPDRESTDEKL] || s[LPARUPDCASCDEKL] || s[LPARUPDSETNULLDEKL] ||
                          s[LCHILDUPDRESTDEKL]);
    }
    static void updateByTrigger(Tgenerator &g, TZasobnik &stack)
    {
        const GenSwitches &s = g.Switches;
        stack.PushBoolean(
            !(s[LPARUPDRESTDEKL] && s[LPARUPDCASCDEKL] && s[LPARUPDSETNULLDEKL] && s[LCHILDUPDRESTDEKL]));
    }
    static void deleteByTrigger(Tgenerator &g, TZasobnik &stack)
    {
        const GenSwitches &s = g.Switches;
        stack.PushBoolean(!(s[LPARDELRESTDEKL] && s[LPARDELCASCDEKL] && s[LPARDELSETNULLDEKL]));
    }
    static void insertByTrigger(Tgenerator &g, TZasobnik &stack)
    {
        stack.PushBoolean(!g.Switches[LCHILDINSRESTDEKL]);
    }
    template <int N> static void userFlag(Tgenerator &g, TZasobnik &stack)
    {
        stack.PushBoolean(g.UserFlags[N - 1]);
    }
    template <char C> static void character(Tgenerator &, TZasobnik &stack)
    {
        stack.PushString(std::string(1, C));
    }

    static void pushLines(const core::StringList &lines, TZasobnik &stack)
    {
        std::string text;
        for (const std::string &line : lines) {
            text += line;
            text += '\r';
        }
        stack.PushString(text);
    }
};

namespace {

using Catalogue = std::unordered_map<std::string_view, VariableCatalogue::Entry>;
using Source = VariableCatalogue::Source;

struct TextName
{
    const char *name;
    ContextText slot;
};
struct FlagName
{
    const char *name;
    ContextFlag slot;
};

// Every stored value under its own name, plus the names that read the same value.
constexpr TextName kTextNames[] = {
    {"PROJECTNAME", PROJECTNAME},
    {"MODELNAME", MODELNAME},
    {"AUTHORNAME", AUTHORNAME},
    {"COMPANY", COMPANY},
    {"VERSION", VERSION},
    {"CREATEDDATE", CREATEDDATE},
    {"MODIFIEDDATE", MODIFIEDDATE},
    {"DATABASETYPE", DATABASETYPE},
    {"TABLENAME", TABLENAME},
    {"USERTRIGGER", USERTRIGGER},
    {"TABLESTORAGE", TABLESTORAGE},
    {"ATRNAME", ATRNAME},
    {"COLNAME", COLNAME},
    {"TYPE", TYPE},
    {"TYPSQL", TYPSQL},
    {"LENGTH", LENGTH},
    {"DECIMAL", DECIMAL},
    {"DEFAULT", DEFAULT},
    {"DEFAULTVALUE", DEFAULT},
    {"CHECK", CHECK},
    {"DEF", DEF},
    {"DEFVALUE", DEF},
    {"DEF2VALUE", DEF2VALUE},
    {"CONSTRAINT", CONSTRAINT},
    {"DICTNAME", DICTNAME},
    {"PKCHILDNAME", PKCHILDNAME},
    {"PKPARENTNAME", PKPARENTNAME},
    {"INDEXNAME", INDEXNAME},
    {"INDEXEXPR", INDEXEXPR},
    {"INDEXFILTER", INDEXFILTER},
    {"INDEXSTORAGE", INDEXSTORAGE},
    {"RELNAME", RELNAME},
    {"PARENTTABLENAME", PARENTTABLENAME},
    {"CHILDTABLENAME", CHILDTABLENAME},
    {"FRELNAME", FRELNAME},
    {"PARENTKEYS", PARENTKEYS},
    {"CHILDKEYS", CHILDKEYS},
};

constexpr FlagName kFlagNames[] = {
    {"LENTPARUPDREST", LENTPARUPDREST},
    {"LENTPARUPDCASC", LENTPARUPDCASC},
    {"LENTPARUPDSETNULL", LENTPARUPDSETNULL},
    {"LENTPARDELREST", LENTPARDELREST},
    {"LENTPARDELCASC", LENTPARDELCASC},
    {"LENTPARDELSETNULL", LENTPARDELSETNULL},
    {"LENTCHILDINSREST", LENTCHILDINSREST},
    {"LENTCHILDUPDREST", LENTCHILDUPDREST},
    {"LENTPARUPD", LENTPARUPD},
    {"LENTPARDEL", LENTPARDEL},
    {"LENTCHILDUPD", LENTCHILDUPD},
    {"LENTCHILDINS", LENTCHILDINS},
    {"LENTPARUPDTRIG", LENTPARUPDTRIG},
    {"LENTPARDELTRIG", LENTPARDELTRIG},
    {"LENTCHILDUPDTRIG", LENTCHILDUPDTRIG},
    {"LENTCHILDINSTRIG", LENTCHILDINSTRIG},
    {"NOTNULL", NOTNULL},
    {"UNIQUEATR", UNIQUEATR},
    {"DEFAULTEXIST", DEFAULTEXIST},
    {"CHECKEXIST", CHECKEXIST},
    {"DEFEXIST", DEFEXIST},
    {"DEF2EXIST", DEF2EXIST},
    {"CONSTRAINTEXIST", CONSTRAINTEXIST},
    {"ATRISDICT", ATRISDICT},
    {"UNIQUE", UNIQUE},
    {"CLUSTERED", CLUSTERED},
    {"DESC", DESC},
    {"INDEXCOLDESC", INDEXCOLDESC},
    {"ISPARENT", ISPARENT},
    {"ISCHILD", ISCHILD},
    {"PARUPDNONE", PARUPDNONE},
    {"PARUPDSETNULL", PARUPDSETNULL},
    {"PARUPDRESTRICT", PARUPDRESTRICT},
    {"PARUPDCASCADE", PARUPDCASCADE},
    {"PARDELNONE", PARDELNONE},
    {"PARDELSETNULL", PARDELSETNULL},
    {"PARDELRESTRICT", PARDELRESTRICT},
    {"PARDELCASCADE", PARDELCASCADE},
    {"CHILDINSNONE", CHILDINSNONE},
    {"CHILDINSSETNULL", CHILDINSSETNULL},
    {"CHILDINSRESTRICT", CHILDINSRESTRICT},
    {"CHILDUPDNONE", CHILDUPDNONE},
    {"CHILDUPDSETNULL", CHILDUPDSETNULL},
    {"CHILDUPDRESTRICT", CHILDUPDRESTRICT},
    {"LRELPARUPDRESTDEKL", LRELPARUPDRESTDEKL},
    {"LRELPARUPDCASCDEKL", LRELPARUPDCASCDEKL},
    {"LRELPARUPDSETNULLDEKL", LRELPARUPDSETNULLDEKL},
    {"LRELPARDELRESTDEKL", LRELPARDELRESTDEKL},
    {"LRELPARDELCASCDEKL", LRELPARDELCASCDEKL},
    {"LRELPARDELSETNULLDEKL", LRELPARDELSETNULLDEKL},
    {"LRELCHILDINSRESTDEKL", LRELCHILDINSRESTDEKL},
    {"LRELCHILDUPDRESTDEKL", LRELCHILDUPDRESTDEKL},
    {"LRELPARUPDDEKL", LRELPARUPDDEKL},
    {"LRELUPDDEKL", LRELPARUPDDEKL},
    {"LRELPARDELDEKL", LRELPARDELDEKL},
    {"LRELDELDEKL", LRELPARDELDEKL},
    {"LDELDEKL", LRELPARDELDEKL},
    {"LRELCHILDUPDDEKL", LRELCHILDUPDDEKL},
    {"LRELCHILDINSDEKL", LRELCHILDINSDEKL},
    {"LRELANYDEKL", LRELANYDEKL},
    {"LRELUPDTRIG", LRELUPDTRIG},
    {"LRELDELTRIG", LRELDELTRIG},
    {"LRELINSTRIG", LRELINSTRIG},
};

Catalogue buildCatalogue()
{
    using C = VariableCatalogue;
    Catalogue catalogue;
    for (const TextName &entry : kTextNames)
        catalogue.emplace(entry.name, C::Entry{Source::Text, entry.slot, nullptr});
    for (const FlagName &entry : kFlagNames)
        catalogue.emplace(entry.name, C::Entry{Source::Flag, entry.slot, nullptr});
    for (int i = 0; i < kSwitchCount; ++i)
        catalogue.emplace(kSwitchNames[static_cast<std::size_t>(i)], C::Entry{Source::Switch, i, nullptr});
    const std::pair<const char *, C::Compute> computed[] = {
        {"BEFORESCRIPT", C::beforeScript},
        {"AFTERSCRIPT", C::afterScript},
        {"LINDEXEXIST", C::indexExists},
        {"EXISTPK", C::keyExists},
        {"CHECKVALUE", C::checkValue},
        {"EVALCHECK", C::evalCheck},
        {"INDEXFILTEREXIST", C::filterExists},
        {"LUPDDEKL", C::updateDeclared},
        {"LUPDTRIG", C::updateByTrigger},
        {"LDELTRIG", C::deleteByTrigger},
        {"LINSTRIG", C::insertByTrigger},
        {"FLAG1", C::userFlag<1>},
        {"FLAG2", C::userFlag<2>},
        {"FLAG3", C::userFlag<3>},
        {"TR", C::character<'\''>},
        {"C1", C::character<'@'>},
        {"C2", C::character<'%'>},
        {"C3", C::character<'{'>},
        {"C4", C::character<'}'>},
    };
    for (const auto &[name, compute] : computed)
        catalogue.emplace(name, C::Entry{Source::Computed, 0, compute});
    return catalogue;
}

} // namespace

const std::unordered_map<std::string_view, VariableCatalogue::Entry> &VariableCatalogue::Entries()
{
    static const Catalogue catalogue = buildCatalogue();
    return catalogue;
}

void Tgenerator::resolveVariable(const std::string &name, TZasobnik &stack, bool &accept)
{
    const auto &entries = VariableCatalogue::Entries();
    auto found = entries.find(name);
    if (found == entries.end()) {
        found = entries.find(core::UpperCase(name));
        if (found == entries.end())
            return;
    }
    const VariableCatalogue::Entry &entry = found->second;
    const auto slot = static_cast<std::size_t>(entry.slot);
    switch (entry.source) {
    case VariableCatalogue::Source::Text:
        stack.PushString(m_context.text[slot]);
        break;
    case VariableCatalogue::Source::Flag:
        stack.PushBoolean(m_context.flag[slot]);
        break;
    case VariableCatalogue::Source::Switch:
        stack.PushBoolean(Switches[slot]);
        break;
    case VariableCatalogue::Source::Computed:
        entry.compute(*this, stack);
        break;
    }
    accept = true;
}

std::optional<GenSwitch> SwitchNamed(std::string_view name)
{
    const std::string wanted = core::UpperCase(core::Trim(name));
    for (std::size_t i = 0; i < kSwitchNames.size(); ++i)
        if (kSwitchNames[i] == wanted)
            return static_cast<GenSwitch>(i);
    return std::nullopt;
}

} // namespace veltrix::gen
