#pragma once

#include "core/typ_sady.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace veltrix::core {

// The type-set definitions file: an int32 count, then that many raw type-set records, and nothing
// after them. Reading fills the list with the raw records only; the variables are parsed by the
// finishing step of the layer that knows them.
void ReadTypeSets(std::string_view bytes, tlist_sady &list); // StreamError when damaged
std::string WriteTypeSets(const tlist_sady &list);

// Reads the whole file into memory, then the records. A file that cannot be read or is damaged
// raises FileReadError naming the path, and leaves the list empty.
void ReadTypeSetFile(const std::filesystem::path &path, tlist_sady &list);

} // namespace veltrix::core
