#pragma once

// The command line as the script tests drive it: the shipped definitions, the bundled example
// models, converting a model to another type set and generating its script with chosen switches.

#include "core/typ_sady.h"
#include "support/run_cli.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace veltrix::test {

inline const std::string kDefinitions = std::string(VELTRIX_BIN_DIR) + "/trivane.dfa";

// The bundled example model of that name, as the build makes it.
inline std::string exampleModel(const std::string &name)
{
    return std::string(VELTRIX_BIN_DIR) + "/../examples/" + name + ".vtx";
}

// Generation switches by their variable names, each on or off.
using Switches = std::vector<std::pair<std::string, bool>>;

// The switches that create the script's objects and those that drop them.
inline constexpr const char *kBuildingSwitches[] = {"LDOMAINGENER",   "LTABLEGENER",     "LPKGENER",
                                                    "LINDEXGENER",    "LTRIGGERSGENER",  "LTRIGGERSUSERGENER",
                                                    "LREFINTEGGENER", "LPKASCONSTRAINT", "LFKASCONSTRAINT",
                                                    "LBEFORESCRIPT",  "LAFTERSCRIPT"};
inline constexpr const char *kDroppingSwitches[] = {"LDROPDOMAINGENER", "LDROPTABLEGENER", "LDROPINDEXGENER",
                                                    "LDROPTRIGGERGENER"};
// The referential-rule switches (declared or by trigger) with their places among a type set's ten
// declared/trigger choices.
inline constexpr std::pair<const char *, int> kRuleSwitches[] = {
    {"LPARUPDRESTDEKL", 0}, {"LPARUPDCASCDEKL", 1},    {"LPARUPDSETNULLDEKL", 2}, {"LPARDELRESTDEKL", 4},
    {"LPARDELCASCDEKL", 5}, {"LPARDELSETNULLDEKL", 6}, {"LCHILDINSRESTDEKL", 8},  {"LCHILDUPDRESTDEKL", 9}};

// The switches of a run, as far as the type set offers them: every rule declared or every rule
// by trigger; building, dropping or both.
inline Switches SwitchesFor(const core::TTyp_sady &set, bool declared, bool build, bool drop)
{
    Switches switches;
    for (const auto &[name, place] : kRuleSwitches)
        if (set.DeclaredChoices[place])
            switches.emplace_back(name, declared);
    for (const char *name : {"LTABLEGENER", "LPKGENER", "LINDEXGENER", "LBEFORESCRIPT", "LAFTERSCRIPT"})
        switches.emplace_back(name, build);
    switches.emplace_back("LDROPTABLEGENER", drop);
    switches.emplace_back("LDROPINDEXGENER", drop);
    if (set.Triggers) {
        switches.emplace_back("LTRIGGERSGENER", build);
        switches.emplace_back("LTRIGGERSUSERGENER", build);
        switches.emplace_back("LDROPTRIGGERGENER", drop);
    }
    if (set.ReferentialIntegrity)
        switches.emplace_back("LREFINTEGGENER", build);
    if (set.lDomains) {
        switches.emplace_back("LDOMAINGENER", build);
        switches.emplace_back("LDROPDOMAINGENER", drop);
    }
    if (set.lConstraintPK)
        switches.emplace_back("LPKASCONSTRAINT", true);
    if (set.lConstraintFK)
        switches.emplace_back("LFKASCONSTRAINT", true);
    return switches;
}

// Converts a model to the type set, keeping its indexes and referential rules, and its user
// triggers when asked (their text is written for one platform). Throws std::runtime_error with
// the command's message when the conversion fails.
inline void convertModel(const std::string &model, int typeSet, const std::string &output, bool keepTriggers)
{
    std::vector<std::string> args = {
        "--typesets", kDefinitions, "convert",        model,      "--to", std::to_string(typeSet),
        "-o",         output,       "--keep-indexes", "--keep-ri"};
    if (keepTriggers)
        args.push_back("--keep-triggers");
    const auto result = runCli(args);
    if (result.status != 0)
        throw std::runtime_error("converting " + model + " to " + std::to_string(typeSet) + ": " +
                                 result.err);
}

// Generates the model's script with --set NAME=0|1 for each (name, on) of the switches.
inline CliResult generateScript(const std::string &model, const std::string &output, const auto &switches)
{
    std::vector<std::string> args = {"--typesets", kDefinitions, "generate", model, "-o", output};
    for (const auto &[name, on] : switches) {
        args.push_back("--set");
        args.push_back(std::string(name) + (on ? "=1" : "=0"));
    }
    return runCli(args);
}

} // namespace veltrix::test
