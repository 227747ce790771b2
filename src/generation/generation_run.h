#pragma once

#include "core/projekt.h"
#include "generation/generator.h"
#include "generation/generator_switches.h"
#include "generation/tsablona.h"

#include <string>

namespace veltrix::gen {

enum class LetterCase
{
    Keep,
    Upper,
    Lower
};

// What a script run is asked to do: the switches, the domain reporting, the text clean-up and
// the file. Made from the model's stored choices by StoredChoices.
struct GenerationChoices
{
    GenSwitches switches{};
    bool dictAsDomain = false;
    bool removeTabs = false;
    LetterCase letterCase = LetterCase::Keep;
    // The script is written in UTF-8 rather than the model's code page (the type set's
    // ScriptEncoding says which its platform's tools read).
    bool utf8 = false;
    std::string scriptFile;
};

// Whether the type set's scripts are written in UTF-8 (its variable ScriptEncoding).
bool ScriptInUtf8(const core::TTyp_sady &typeSet);

// The model's stored choices as the generation window shows them: a switch the type set cannot
// honour (triggers, referential integrity, domains, key constraints) is off.
GenerationChoices StoredChoices(const core::tprojekt &project);

// Stores the switches, the domain reporting and the script file into the model, which becomes
// changed; the text clean-up is not stored.
void StoreChoices(core::tprojekt &project, const GenerationChoices &choices);

// Whether the user may change the switch on this type set: false for a feature the set lacks and
// for a declared-or-trigger choice the set fixes (the rules of SwitchRefusal).
bool SwitchChangeable(const core::TTyp_sady &typeSet, GenSwitch which);

// Why the type set does not let the switch be set as wanted, or empty when it does: switches of
// features the set lacks stay off, and a declared-or-trigger choice the set fixes keeps the
// set's value.
std::string SwitchRefusal(const core::TTyp_sady &typeSet, GenSwitch which, bool wanted);

// Expands the type set's template createdatabase and returns the script's lines: tabs replaced
// by three spaces when asked, the letter case changed when asked, in UTF-8 when asked, split at
// carriage returns.
// SHOWMESSAGE texts go to progress. Template errors raise ECalcError; a silent stop raises EAbort.
core::StringList GenerateScript(core::tprojekt &project, const GenerationChoices &choices,
                                const MessageHook &progress);
// The same run on a generator the caller keeps (with its hooks set), so that it can ask it to
// stop while the run lets the caller process events.
core::StringList GenerateScript(Tgenerator &generator, const GenerationChoices &choices);

// Writes the lines, each followed by CR LF, replacing the file at once; raises core::FileWriteError.
void WriteScript(const core::StringList &lines, const std::string &file);

} // namespace veltrix::gen
