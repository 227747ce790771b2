#pragma once

// Reading what the engines' command-line clients print.

#include "engines/catalog.h"

#include <map>
#include <string>
#include <vector>

namespace veltrix::engines {

// Lines of tab-separated fields, as psql -A -t and mariadb --batch -N print rows; empty lines are
// left out.
std::vector<std::vector<std::string>> SplitRows(const std::string &text);
// "A,B,C" → {"A", "B", "C"}; "" → {}.
std::vector<std::string> SplitList(const std::string &text);
// "NAME" or "NAME DESC".
IndexColumn IndexColumnFrom(const std::string &text);
// A physical type text ("varchar(40)") with its name spelled as an engine reports it.
std::string RespelledType(const std::string &physicalType,
                          const std::map<std::string, std::string> &spelling);

} // namespace veltrix::engines
