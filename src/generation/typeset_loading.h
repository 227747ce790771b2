#pragma once

#include "core/tglobal.h"
#include "core/typ_sady.h"

#include <filesystem>

namespace veltrix::gen {

// Parses the set's variable lines and takes its four switches from them (false when missing).
// Bad lines raise ECalcError naming the set.
void ReadSwitches(core::TTyp_sady &set);
// The finishing step after a definitions file has been read: every set reads its switches.
void FinishTypeSets(core::tlist_sady &sets);

enum class TypeSetLoad
{
    Loaded,
    Missing,
    Failed
};

// Loads the settings' definitions file into their type-set list at start: filedef, or
// trivane.dfa beside the program, read into memory, its records read and finished. A missing
// file sets the settings' typeSetFileMissing flag; a file that cannot be read or is damaged
// leaves the list empty. Either way the user is told, with the path, and the caller acts on the
// result (a missing file leads to the settings window, a failed one ends the program).
TypeSetLoad LoadTypeSets(core::tglobal &settings, const std::filesystem::path &programDir);

// The same for one named file, with no fallback; a missing file is a failure.
TypeSetLoad LoadTypeSetFile(const std::filesystem::path &path, core::tlist_sady &sets);

} // namespace veltrix::gen
