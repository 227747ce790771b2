#pragma once

// The reader of Paradox table files: every "*.db" file of the given directories becomes an
// entity of a new model on type set 1.

#include "reverse/rvtools.h"

#include <string>
#include <vector>

namespace veltrix::reverse {

inline constexpr std::uint16_t kParadoxSet = 1;

struct TRevBdeOptions
{
    bool indexes = true;       // take over secondary indexes
    bool storagePaths = false; // each entity's storage text is its file's directory
};

class TRevBde : public TRevEngine
{
public:
    std::vector<std::string> Directories; // one per line of the window's list
    TRevBdeOptions Options;

    void Clear() override { Directories.clear(); }
    // Builds into the project set before. A directory that cannot be listed or a table file that
    // cannot be read raises ERevError naming it.
    void Run() override;
};

} // namespace veltrix::reverse
