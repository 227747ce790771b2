#pragma once

#include "core/projekt.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace veltrix::core {

// The object lists in file order, each with the tag that opens its members' records.
std::vector<std::pair<std::uint16_t, TListcleared *>> ModelSections(tprojekt &project);
// Writes the project's own settings and its stamp: what precedes the object records.
void WriteModelHead(const tprojekt &project, StreamWriter &stream);

} // namespace veltrix::core
