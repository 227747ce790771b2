#pragma once

#include "core/projekt.h"

#include <stdexcept>
#include <string>

namespace veltrix::core {

// A model file that cannot be written, or read.
class ModelFileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Section tags of the model file below the class ids of the model objects.
constexpr std::uint16_t kTagEndOfFile = 1;
constexpr std::uint16_t kTagProjectSection = 2;
constexpr std::uint16_t kTagStampSection = 3;
constexpr std::uint16_t kTagInheritedRelation = 112;
constexpr std::uint16_t kTagNote = 114;

// Writes the whole model, stamping the modification date first unless told not to (an in-memory
// copy of the model is no modification).
void WriteModel(tprojekt &project, StreamWriter &stream, bool stampDate = true);
// Reads a whole model into an empty project; raises StreamError or ModelReadError on a damaged
// stream and ModelFileError when its type set is unknown.
void ReadModel(tprojekt &project, StreamReader &stream);
// Drops stamp items and free texts that no submodel shows, renumbers duplicate submodel items
// and drops submodel items of missing submodels.
void CleanUpAfterLoad(tprojekt &project);

// Loads a model file into an empty project. A failure is reported (naming the file) and
// answers false; the caller then discards the half-read project.
bool LoadFromFile(tprojekt &project, const std::string &name);

// Saves the model under `name`: the new file is written completely beside it first, then the
// previous file becomes the backup and the new one takes its place. A failure raises
// ModelFileError naming the file and leaves the previous file and the changed flag as they were.
void SaveToFile(tprojekt &project, const std::string &name);

// The backup name of a model file: its extension replaced by ".bak", or ".bak" appended.
std::string BackupName(const std::string &name);

} // namespace veltrix::core
