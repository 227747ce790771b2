#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace veltrix::core {

// A file that could not be written; the message names it and says why.
class FileWriteError : public std::runtime_error
{
public:
    FileWriteError(const std::filesystem::path &path, const std::string &reason);
    const std::string &reason() const { return m_reason; }

private:
    std::string m_reason;
};

// How a save treats what is already there.
struct SaveOptions
{
    // Keep the previous file under BackupPath's name (an older backup is replaced); a backup that
    // cannot be made does not stop the save.
    bool backup = false;
    // Where no new file can be made beside the target (a folder the user may not write) but the
    // target itself may be written, write it in place instead of failing.
    bool inPlaceFallback = false;
};

// Writes one file in two steps, so that a reader sees the old file or the new one, never a part:
// the bytes go to a temporary file made beside the target (never an existing one) with the
// target's permissions, and Commit flushes it to the disk, keeps the backup when asked, moves it
// into place and syncs the folder. Destroyed without Commit, it leaves the target untouched.
// A symbolic link is followed and the file it points to replaced (its backup beside it); a target
// that is a folder is refused; a pipe or a device is written directly. Every failure raises
// FileWriteError naming the file and leaves nothing behind.
class AtomicFile
{
public:
    explicit AtomicFile(const std::filesystem::path &path, SaveOptions options = {});
    ~AtomicFile();
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    void Write(std::string_view bytes);
    void Commit();

    // The file that is written: the path given, or what its links lead to.
    const std::filesystem::path &target() const { return m_target; }

private:
    enum class Mode
    {
        Replace,
        InPlace,
        Direct
    };

    [[noreturn]] void fail(const std::string &why);
    [[noreturn]] void failWithErrno(int error);
    void discard();
    void keepBackup();

    std::filesystem::path m_path;
    std::filesystem::path m_target;
    std::filesystem::path m_temporary;
    SaveOptions m_options;
    Mode m_mode = Mode::Replace;
    bool m_targetExists = false;
    int m_fd = -1;
};

// The whole content written by an AtomicFile and committed.
void WriteFileAtomically(const std::filesystem::path &path, std::string_view content,
                         SaveOptions options = {});

// The backup name of a file: its extension replaced by ".bak", or ".bak" appended.
std::filesystem::path BackupPath(const std::filesystem::path &path);

// Where a path leads once every symbolic link in its last part is followed; the path itself when
// it is no link. Relative links are taken from the link's own folder.
std::filesystem::path FollowLinks(const std::filesystem::path &path);

} // namespace veltrix::core
