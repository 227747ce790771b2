#pragma once

#include "core/errors.h"
#include "core/projekt.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace veltrix::core {

// A model file that cannot be written, or read.
class ModelFileError : public CoreError
{
public:
    using CoreError::CoreError;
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
// WriteModel with the date stamped, handing the bytes to sink in pieces of about pieceSize, so
// that a big model is not held in memory twice while it is saved.
void WriteModelInPieces(tprojekt &project, std::size_t pieceSize,
                        const std::function<void(std::string_view)> &sink);

// Reads a whole model into an empty project; raises StreamError or ModelReadError on a damaged
// stream and ModelFileError when its type set is unknown.
void ReadModel(tprojekt &project, StreamReader &stream);
// Drops stamp items and free texts that no submodel shows, renumbers duplicate submodel items
// and drops submodel items of missing submodels.
void CleanUpAfterLoad(tprojekt &project);

// The largest model file read; a larger one is refused before it is read.
constexpr std::uintmax_t kMaxModelFileSize = std::uintmax_t{1} << 30;

// Loads a model file into an empty project; raises ModelFileError naming the file, and the caller
// discards the half-read project.
void LoadModelFile(tprojekt &project, const std::string &name);
// LoadModelFile for the windows and automation: a failure is shown to the user and answers false.
bool LoadFromFile(tprojekt &project, const std::string &name);

// Saves the model under `name`: the new file is written completely beside it first, then the
// previous file becomes the backup and the new one takes its place. A failure raises
// ModelFileError naming the file and leaves the previous file and the changed flag as they were.
void SaveToFile(tprojekt &project, const std::string &name);

// The backup name of a model file: its extension replaced by ".bak", or ".bak" appended.
std::string BackupName(const std::string &name);

} // namespace veltrix::core
