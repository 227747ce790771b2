/*
 * Turns a model's stored options into the choices of a script run, performs the run and writes its
 * lines. Loading and storing go through one table indexed by switch, and missingFeature decides
 * for both loading and refusals which switches a type set supports. GenerateScript expands the
 * template, cleans up the text as a whole and then splits it into the lines that WriteScript puts
 * into the file.
 */
#include "generation/generation_run.h"

#include "core/ansi_case.h"
#include "core/ansi_utf8.h"
#include "core/atomic_file.h"
#include "core/text.h"
#include "generation/generator.h"
#include "generation/variables.h"

namespace veltrix::gen {

namespace {

// The stored option behind each switch.
constexpr std::array<core::GenOption, kSwitchCount> kStoredOption = {
    core::kDomains,       core::kDropDomains,      core::kTables,          core::kPrimaryKeys,
    core::kDropTables,    core::kIndexes,          core::kDropIndexes,     core::kTriggers,
    core::kDropTriggers,  core::kUserTriggers,     core::kRefInteg,        core::kPkConstraint,
    core::kFkConstraint,  core::kBeforeScript,     core::kAfterScript,     core::kParUpdRestrict,
    core::kParUpdCascade, core::kParUpdSetNull,    core::kParDelRestrict,  core::kParDelCascade,
    core::kParDelSetNull, core::kChildInsRestrict, core::kChildUpdRestrict};

// What the type set lacks for the switch to be on, or nullptr when it lacks nothing.
const char *missingFeature(const core::TTyp_sady &set, GenSwitch which)
{
    switch (which) {
    case LTRIGGERSGENER:
    case LDROPTRIGGERGENER:
        return set.Triggers ? nullptr : "triggers";
    case LREFINTEGGENER:
        return set.ReferentialIntegrity ? nullptr : "referential integrity";
    case LDOMAINGENER:
    case LDROPDOMAINGENER:
        return set.lDomains ? nullptr : "domains";
    case LPKASCONSTRAINT:
        return set.lConstraintPK ? nullptr : "primary-key constraints";
    case LFKASCONSTRAINT:
        return set.lConstraintFK ? nullptr : "foreign-key constraints";
    // The remaining switches depend on no feature of the type set.
    default:
        return nullptr;
    }
}

} // namespace

GenerationChoices StoredChoices(const core::tprojekt &project)
{
    GenerationChoices choices;
    for (std::size_t i = 0; i < kSwitchCount; ++i)
        choices.switches[i] = project.options[kStoredOption[i]];
    choices.dictAsDomain = project.options[core::kDictAsDomain];
    choices.scriptFile = project.scriptFile;
    // Without a type set the switches stay as stored and utf8 stays false.
    if (const core::TTyp_sady *set = project.typeSet) {
        for (std::size_t i = 0; i < kSwitchCount; ++i)
            if (missingFeature(*set, static_cast<GenSwitch>(i)))
                choices.switches[i] = false;
        // Not one of the switches, so the loop above does not cover it, yet it needs domains as
        // well.
        choices.dictAsDomain = choices.dictAsDomain && set->lDomains;
        choices.utf8 = ScriptInUtf8(*set);
    }
    return choices;
}

bool ScriptInUtf8(const core::TTyp_sady &typeSet)
{
    TListVars vars;
    vars.LoadVars(typeSet.Variables);
    // A missing variable means no UTF-8. Blanks around the value and its letter case do not
    // matter, so " utf-8 " counts.
    const TVariable *encoding = vars.FindVar("ScriptEncoding");
    return encoding && core::UpperCase(core::Trim(encoding->StrValue)) == "UTF-8";
}

std::string SwitchRefusal(const core::TTyp_sady &typeSet, GenSwitch which, bool wanted)
{
    const std::string name(kSwitchNames[which]);
    // Switching off is not refused for a missing feature, but the test below can still refuse it.
    if (const char *missing = missingFeature(typeSet, which); missing && wanted)
        return "type set '" + typeSet.Name + "' has no " + missing + ", so " + name + " stays off";
    // The bound comes first because DeclaredChoices and DeclaredDefaults are read just for options
    // below kDeclaredOptionCount. For example, with no declared choice and a default of 1, wanting
    // false is refused with "at 1", while wanting true passes.
    const auto option = static_cast<std::size_t>(kStoredOption[which]);
    if (option < core::kDeclaredOptionCount && !typeSet.DeclaredChoices[option] &&
        (typeSet.DeclaredDefaults[option] != 0) != wanted)
        return "type set '" + typeSet.Name + "' fixes " + name + " at " +
               (typeSet.DeclaredDefaults[option] ? "1" : "0");
    return {};
}

// Writes the switches as they stand in choices, so one that StoredChoices turned off for the type
// set is stored as off.
void StoreChoices(core::tprojekt &project, const GenerationChoices &choices)
{
    for (std::size_t i = 0; i < kSwitchCount; ++i)
        project.options[kStoredOption[i]] = choices.switches[i];
    project.options[core::kDictAsDomain] = choices.dictAsDomain;
    project.scriptFile = choices.scriptFile;
    project.changed = true;
}

bool SwitchChangeable(const core::TTyp_sady &typeSet, GenSwitch which)
{
    // Both directions must be open: a missing feature refuses true, and a fixed choice refuses the
    // value that differs from its default.
    return SwitchRefusal(typeSet, which, true).empty() && SwitchRefusal(typeSet, which, false).empty();
}

core::StringList GenerateScript(core::tprojekt &project, const GenerationChoices &choices,
                                const MessageHook &progress)
{
    Tgenerator generator(project);
    // Set before the run starts, so that messages from the first template on reach progress.
    generator.OnProgress = progress;
    return GenerateScript(generator, choices);
}

core::StringList GenerateScript(Tgenerator &generator, const GenerationChoices &choices)
{
    generator.Switches = choices.switches;
    generator.DictAsDomain = choices.dictAsDomain;
    // Lines and a stop request left from an earlier run on the same generator must not leak into
    // this one.
    generator.OutputLines().clear();
    generator.StopRequested = false;
    std::string text = generator.GenerateFrom("template(createdatabase)");
    if (choices.removeTabs) {
        std::string spaced;
        spaced.reserve(text.size());
        for (char c : text)
            if (c == '\t')
                spaced += "   ";
            else
                spaced += c;
        text.swap(spaced);
    }
    // The case change works on the single-byte text and therefore has to precede the UTF-8
    // conversion, after which one character can take several bytes.
    if (choices.letterCase == LetterCase::Upper)
        core::MakeUpperAnsi(text);
    else if (choices.letterCase == LetterCase::Lower)
        core::MakeLowerAnsi(text);
    if (choices.utf8)
        text = core::AnsiToUtf8(text);
    core::StringList &lines = generator.OutputLines();
    // Splitting after the conversion is fine, because in UTF-8 the byte of '\r' occurs in no other
    // character. "A\rB\r" gives "A", "B" and an empty last line; an empty text gives one empty
    // line.
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\r', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    // lines is a reference into the generator, so without the move the whole list would be copied.
    // Its content there is not to be relied on afterwards; the next run clears it.
    return std::move(lines);
}

void WriteScript(const core::StringList &lines, const std::string &file)
{
    std::size_t size = 0;
    // The 2 is for the CR LF added to each line, so content is allocated once.
    for (const std::string &line : lines)
        size += line.size() + 2;
    std::string content;
    content.reserve(size);
    for (const std::string &line : lines) {
        content += line;
        content += "\r\n";
    }
    core::WriteFileAtomically(file, content);
}

} // namespace veltrix::gen
