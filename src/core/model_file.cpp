// Loading and saving model files: whole-file reads, atomic writes, the backup and the lock.
#include "core/model_file.h"

#include "core/atomic_file.h"
#include "core/file_read.h"
#include "core/reporting.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

namespace veltrix::core {

namespace fs = std::filesystem;

namespace {

// True when another program holds the lock on an existing file.
bool lockedElsewhere(const std::string &name)
{
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return false;
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return locked;
}

// Bytes handed to the file at a time while saving.
constexpr std::size_t kSavePieceSize = std::size_t{1} << 20;

} // namespace

std::string BackupName(const std::string &name)
{
    return BackupPath(name).string();
}

bool LoadFromFile(tprojekt &project, const std::string &name)
{
    try {
        LoadModelFile(project, name);
    } catch (const ModelFileError &error) {
        ShowError(error.what());
        return false;
    }
    return true;
}

void LoadModelFile(tprojekt &project, const std::string &name)
{
    try {
        // Piece by piece: a big model's bytes need not all be in memory beside the model.
        FileForReading file(name, kMaxModelFileSize);
        StreamReader stream([&](char *into, std::size_t count) { return file.Read(into, count); },
                            file.size());
        ReadModel(project, stream);
        CleanUpAfterLoad(project);
    } catch (const std::exception &error) {
        // Stream, record and file errors alike end the load with one message.
        throw ModelFileError("Cannot load the model file '" + name + "': " + error.what() + ".");
    }
    project.RememberSourceValues();
    project.fileName = name;
    project.SetFileLock(project.fileLockFlag);
}

void SaveToFile(tprojekt &project, const std::string &name)
{
    auto fail = [&](const std::string &why) {
        throw ModelFileError("Cannot save the model file '" + name + "': " + why + ".");
    };
    project.SetFileLock(false);
    if (lockedElsewhere(name))
        fail("another program holds it open");

    try {
        AtomicFile file(name, {.backup = true, .inPlaceFallback = true});
        WriteModelInPieces(project, kSavePieceSize, [&](std::string_view bytes) { file.Write(bytes); });
        file.Commit();
    } catch (const FileWriteError &error) {
        fail(error.reason());
    }
    project.changed = false;
    project.SetFileLock(project.fileLockFlag);
}

} // namespace veltrix::core
