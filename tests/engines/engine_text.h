#pragma once

// Reading what the engines report, and writing the SQL the tests send them.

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
// The first value of the first row as a number, as SELECT COUNT(*) gives it; DatabaseError naming
// the query when there is none.
long long FirstNumber(const std::vector<std::vector<std::string>> &rows, const std::string &query);
// A text in the quotes of SQL, each quote inside doubled: Quoted(name, '"') is an identifier,
// Quoted(text, '\'') a string literal.
std::string Quoted(const std::string &text, char quote);
// "NAME" or "NAME DESC".
IndexColumn IndexColumnFrom(const std::string &text);
// A physical type text ("varchar(40)") with its name spelled as an engine reports it.
std::string RespelledType(const std::string &physicalType,
                          const std::map<std::string, std::string> &spelling);

} // namespace veltrix::engines
