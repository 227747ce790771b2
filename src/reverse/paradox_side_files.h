#pragma once

// The files kept beside a Paradox table that pxlib does not read: the validity checks (NAME.VAL)
// and the composite secondary indexes (NAME.XGn), taken from the published layout of their
// headers. Bytes that do not fit that layout raise ERevError naming the file.

#include <string>
#include <string_view>
#include <vector>

namespace veltrix::reverse {

struct TParadoxCheck
{
    std::string field;
    bool required = false;
};

// The validity checks of a .VAL file, one per checked field.
std::vector<TParadoxCheck> ParseParadoxValidity(std::string_view bytes, const std::string &file);

// The field names in the header of a composite index file (.XGn), in key order: the indexed
// fields, then the table's primary-key fields and the hint field the index keeps.
std::vector<std::string> ParseParadoxGroupIndex(std::string_view bytes, const std::string &file);

} // namespace veltrix::reverse
