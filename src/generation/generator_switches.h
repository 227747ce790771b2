#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace veltrix::gen {

// The user's choices for a script, in the order of their variable names below. The last eight
// say, per referential rule, whether it is declared (true) or done by triggers.
enum GenSwitch
{
    LDOMAINGENER,
    LDROPDOMAINGENER,
    LTABLEGENER,
    LPKGENER,
    LDROPTABLEGENER,
    LINDEXGENER,
    LDROPINDEXGENER,
    LTRIGGERSGENER,
    LDROPTRIGGERGENER,
    LTRIGGERSUSERGENER,
    LREFINTEGGENER,
    LPKASCONSTRAINT,
    LFKASCONSTRAINT,
    LBEFORESCRIPT,
    LAFTERSCRIPT,
    LPARUPDRESTDEKL,
    LPARUPDCASCDEKL,
    LPARUPDSETNULLDEKL,
    LPARDELRESTDEKL,
    LPARDELCASCDEKL,
    LPARDELSETNULLDEKL,
    LCHILDINSRESTDEKL,
    LCHILDUPDRESTDEKL,
    kSwitchCount
};

using GenSwitches = std::array<bool, kSwitchCount>;

constexpr std::array<std::string_view, kSwitchCount> kSwitchNames = {
    "LDOMAINGENER",       "LDROPDOMAINGENER",   "LTABLEGENER",      "LPKGENER",
    "LDROPTABLEGENER",    "LINDEXGENER",        "LDROPINDEXGENER",  "LTRIGGERSGENER",
    "LDROPTRIGGERGENER",  "LTRIGGERSUSERGENER", "LREFINTEGGENER",   "LPKASCONSTRAINT",
    "LFKASCONSTRAINT",    "LBEFORESCRIPT",      "LAFTERSCRIPT",     "LPARUPDRESTDEKL",
    "LPARUPDCASCDEKL",    "LPARUPDSETNULLDEKL", "LPARDELRESTDEKL",  "LPARDELCASCDEKL",
    "LPARDELSETNULLDEKL", "LCHILDINSRESTDEKL",  "LCHILDUPDRESTDEKL"};

// The switch of that variable name (any case), or none.
std::optional<GenSwitch> SwitchNamed(std::string_view name);

} // namespace veltrix::gen
