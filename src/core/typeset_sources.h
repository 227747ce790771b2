#pragma once

#include "core/errors.h"
#include "core/typ_sady.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace veltrix::core {

// The type sets as readable, diff-friendly text files, from which the build makes the definitions
// file and into which any definitions file can be turned back:
//
//   sets.txt                  the set folders, one per line, in the order of the file
//   <set>/typeset.txt         "key value" lines: identity, name limits, flags, texts, option blocks
//   <set>/types.txt           one type per line, its values in the order of the columns comment
//   <set>/variables.txt       the variable lines, written quoted where needed to come back unchanged
//   <set>/templates.txt       one template per line: OID, name, file and its form
//   <set>/templates/<file>    the template's lines, each ended by a line feed ("lines"), or one
//                             quoted text per line when a line holds a line feed ("quoted")
//
// Numbers are written in decimal and flags as the byte they hold, so sources made from a file
// build back to the same bytes.
struct SourceFile
{
    std::string path; // relative to the sources folder, with '/' between folders
    std::string text;
};
using SourceFiles = std::vector<SourceFile>;

// Answers the text of a source file by its relative path, or none when there is no such file.
using SourceReader = std::function<std::optional<std::string>(const std::string &path)>;

// Sources that cannot be built; the message names the file and the line.
class SourceError : public CoreError
{
public:
    using CoreError::CoreError;
};

// The sources of every set, in the order in which they are written and shown.
SourceFiles TypeSetSources(const tlist_sady &sets);

// Fills the list from the sources (raw records only: the switches are not read). Sources whose
// folder holds typeset.txt but no sets.txt are one set. Raises SourceError.
void ReadTypeSetSources(const SourceReader &read, tlist_sady &sets);

// Reads sources held in memory.
SourceReader FilesReader(const SourceFiles &files);
// Reads the files under folder; a file that exists but cannot be read raises FileReadError.
SourceReader FolderReader(const std::filesystem::path &folder);
// Writes every file under folder, making the folders they need. Raises FileWriteError.
void WriteSourceFiles(const std::filesystem::path &folder, const SourceFiles &files);

} // namespace veltrix::core
