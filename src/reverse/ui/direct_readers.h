#pragma once

#include "reverse/direct_reader.h"

#include <functional>
#include <memory>
#include <vector>

namespace veltrix::reverse_ui {

// A reader the direct-reader window offers: its key (as the menu names it) and how it is made.
struct DirectReaderEntry
{
    const char *key;
    std::function<std::unique_ptr<reverse::TDirectReader>()> make;
};

// The readers in the order the window lists them; a new platform is one entry in the table.
const std::vector<DirectReaderEntry> &DirectReaders();

} // namespace veltrix::reverse_ui
