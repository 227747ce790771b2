// Loading and saving model files: whole-file reads, atomic writes, the backup and the lock.
#include "core/model_file.h"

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

// Writes all bytes to a new file and flushes them to the disk.
void writeDurably(const std::string &path, const std::string &bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        throw ModelFileError(std::strerror(errno));
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int error = errno;
            ::close(fd);
            throw ModelFileError(std::strerror(error));
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0)
        throw ModelFileError(std::strerror(errno));
}

// True when another program holds the lock on an existing file.
bool lockedElsewhere(const std::string &name)
{
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return locked;
}

} // namespace

std::string BackupName(const std::string &name)
{
    fs::path path(name);
    if (path.has_extension())
        path.replace_extension(".bak");
    else
        path += ".bak";
    return path.string();
}

bool LoadFromFile(tprojekt &project, const std::string &name)
{
    try {
        const std::string data = ReadFileBytes(name);
        StreamReader stream(data);
        ReadModel(project, stream);
    } catch (const std::exception &error) {
        // Stream, record and file errors alike end the load with one message.
        ShowError("Cannot load the model file '" + name + "': " + error.what() + ".");
        return false;
    }
    project.RememberSourceValues();
    project.fileName = name;
    project.SetFileLock(project.fileLockFlag);
    CleanUpAfterLoad(project);
    return true;
}

void SaveToFile(tprojekt &project, const std::string &name)
{
    auto fail = [&](const std::string &why) {
        throw ModelFileError("Cannot save the model file '" + name + "': " + why + ".");
    };
    project.SetFileLock(false);
    if (lockedElsewhere(name))
        fail("another program holds it open");

    StreamWriter stream;
    WriteModel(project, stream);
    const std::string temporary = name + ".saving";
    try {
        writeDurably(temporary, stream.bytes());
    } catch (const ModelFileError &error) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        fail(error.what());
    }

    std::error_code ec;
    std::string backup;
    if (fs::exists(name, ec)) {
        // A backup that cannot be made does not stop the save.
        backup = BackupName(name);
        fs::remove(backup, ec);
        fs::rename(name, backup, ec);
        if (ec)
            backup.clear();
    }
    fs::rename(temporary, name, ec);
    if (ec) {
        const std::string why = ec.message();
        fs::remove(temporary, ec);
        if (!backup.empty())
            fs::rename(backup, name, ec);
        fail(why);
    }
    project.changed = false;
    project.SetFileLock(project.fileLockFlag);
}

} // namespace veltrix::core
