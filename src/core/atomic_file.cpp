/*
 * Saves a file by writing a temporary one beside it and renaming that over the target, so a
 * failure before the rename leaves the previous content in place. The constructor chooses the way:
 * temporary file and rename for a regular or new file, direct output for a pipe or device, or
 * overwriting in place when the folder refuses new files and the options allow it. Write appends
 * to the open descriptor and Commit completes the save. An object destroyed without a successful
 * Commit removes its temporary file.
 */
#include "core/atomic_file.h"

#include "core/file_read.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace veltrix::core {

namespace fs = std::filesystem;

namespace {

// Bounds the walk in FollowLinks, so links that point at each other end in an ELOOP error instead
// of an endless loop.
constexpr int kMaxLinkDepth = 40;

std::string errorText(int error)
{
    return std::generic_category().message(error);
}

fs::path folderOf(const fs::path &file)
{
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// A name beside target that nobody is likely to have chosen; O_EXCL makes sure of it.
fs::path temporaryName(const fs::path &target)
{
    // Seeded once per process. The temporary file shares the target's folder because rename cannot
    // cross file systems.
    static std::mt19937_64 random{std::random_device{}()};
    fs::path name = target;
    name += "." + std::to_string(::getpid()) + "-" + std::to_string(random() % 1000000000) + ".tmp";
    return name;
}

// One write may take only part of the bytes, so the loop goes on with the rest. On false, errno
// holds the reason for the caller.
bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A write of zero bytes sets no errno, so one is supplied for the message.
            if (written == 0)
                errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The folder's entries (the rename) reach the disk as the file's bytes did.
void syncFolder(const fs::path &folder)
{
    // Failure is ignored: the rename has already happened and the new file is in place.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

FileWriteError::FileWriteError(const fs::path &path, const std::string &reason)
    : std::runtime_error("cannot write " + QuotedPath(path) + ": " + reason), m_reason(reason)
{
}

fs::path BackupPath(const fs::path &path)
{
    // Both "plan.dat" and "plan" give "plan.bak".
    fs::path backup(path);
    if (backup.has_extension())
        backup.replace_extension(".bak");
    else
        backup += ".bak";
    return backup;
}

// Links are resolved first because a rename onto a link would replace the link and not the file
// behind it. The final name need not exist.
fs::path FollowLinks(const fs::path &path)
{
    fs::path current = path;
    for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(current, ec)))
            return current;
        const fs::path next = fs::read_symlink(current, ec);
        if (ec)
            return current;
        // A relative link counts from the folder that holds it: /a/link pointing to "f" gives
        // /a/f.
        current = next.is_absolute() ? next : (folderOf(current) / next).lexically_normal();
    }
    throw FileWriteError(path, errorText(ELOOP));
}

AtomicFile::AtomicFile(const fs::path &path, SaveOptions options)
    : m_path(path), m_target(FollowLinks(path)), m_options(options)
{
    struct stat existing
    {
    };
    if (::stat(m_target.c_str(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode))
            fail("it is a folder");
        if (!S_ISREG(existing.st_mode)) {
            // A pipe or a terminal takes the bytes as they come; nothing is replaced.
            m_mode = Mode::Direct;
            // O_NONBLOCK keeps the open from waiting for a pipe's reader; it is cleared right
            // after so that writes block as usual.
            m_fd = ::open(m_target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
            if (m_fd < 0)
                failWithErrno(errno);
            ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) & ~O_NONBLOCK);
            return;
        }
        m_targetExists = true;
    }

    // Only a name already taken leads to another try; any other error ends the loop at once.
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        m_temporary = temporaryName(m_target);
        // Private until it has the target's owner and permissions.
        const mode_t mode = m_targetExists ? 0600 : 0666;
        m_fd = ::open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (m_fd < 0 && errno != EEXIST)
            break;
    }
    if (m_fd < 0) {
        const int error = errno;
        // No file was created under this name, so it is cleared before discard could unlink it.
        m_temporary.clear();
        const bool folderClosed = error == EACCES || error == EPERM;
        // Overwriting in place needs all of these: a permission error, the caller's consent, an
        // existing target and write access to it.
        if (!(folderClosed && m_options.inPlaceFallback && m_targetExists &&
              ::access(m_target.c_str(), W_OK) == 0))
            failWithErrno(error);
        m_mode = Mode::InPlace;
        // Opened without O_TRUNC, so the old length remains until Commit cuts it.
        m_fd = ::open(m_target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (m_fd < 0)
            failWithErrno(errno);
        return;
    }
    if (m_targetExists) {
        // The owner can be given away only by a privileged process; the group where we belong to it.
        const bool owned = ::fchown(m_fd, existing.st_uid, existing.st_gid) == 0 ||
                           ::fchown(m_fd, static_cast<uid_t>(-1), existing.st_gid) == 0;
        // A refused change of owner is tolerated. Permissions are set after it because changing
        // the owner can clear the set-ID bits.
        static_cast<void>(owned);
        ::fchmod(m_fd, existing.st_mode & 07777);
    }
}

AtomicFile::~AtomicFile()
{
    discard();
}

// May run repeatedly, as each step resets its own state. Outside the temporary-file mode
// m_temporary is empty, so the target itself is never unlinked.
void AtomicFile::discard()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_temporary.empty())
        ::unlink(m_temporary.c_str());
    m_temporary.clear();
}

// Cleans up before throwing because the destructor does not run when the constructor throws. The
// message carries the path the caller gave, not the resolved target.
void AtomicFile::fail(const std::string &why)
{
    discard();
    throw FileWriteError(m_path, why);
}

void AtomicFile::failWithErrno(int error)
{
    fail(errorText(error));
}

void AtomicFile::Write(std::string_view bytes)
{
    // The descriptor is -1 after Commit or any failure, so further writes are refused.
    if (m_fd < 0)
        fail("the file is closed");
    if (!writeAll(m_fd, bytes))
        failWithErrno(errno);
}

void AtomicFile::keepBackup()
{
    const fs::path backup = BackupPath(m_target);
    std::error_code ec;
    if (fs::is_directory(fs::symlink_status(backup, ec)))
        return;
    // link fails if the name exists, so the older backup has to go first.
    fs::remove(backup, ec);
    // A second name for the previous file keeps the target in place until the rename replaces it.
    if (::link(m_target.c_str(), backup.c_str()) != 0)
        ::rename(m_target.c_str(), backup.c_str());
}

void AtomicFile::Commit()
{
    if (m_fd < 0)
        fail("the file is closed");
    if (m_mode == Mode::Direct) {
        // The descriptor is given up before close, so a failing close cannot lead discard to close
        // it a second time.
        const int fd = std::exchange(m_fd, -1);
        if (::close(fd) != 0)
            failWithErrno(errno);
        return;
    }
    if (m_mode == Mode::InPlace) {
        // The position equals the number of bytes written: 4 new bytes over an old file of 10
        // leave a file of 4.
        const off_t end = ::lseek(m_fd, 0, SEEK_CUR);
        if (end < 0 || ::ftruncate(m_fd, end) != 0 || ::fsync(m_fd) != 0)
            failWithErrno(errno);
        const int fd = std::exchange(m_fd, -1);
        if (::close(fd) != 0)
            failWithErrno(errno);
        return;
    }
    // The bytes must reach the disk before the rename, or a crash could leave the target's name on
    // incomplete content.
    if (::fsync(m_fd) != 0)
        failWithErrno(errno);
    const int fd = std::exchange(m_fd, -1);
    if (::close(fd) != 0)
        failWithErrno(errno);
    if (m_options.backup && m_targetExists)
        keepBackup();
    if (::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        const int error = errno;
        // A backup made by moving the previous file goes back to its name.
        const fs::path backup = BackupPath(m_target);
        // The target is missing only if keepBackup had to move it instead of linking it; a linked
        // backup needs no return.
        if (m_options.backup && m_targetExists && ::access(m_target.c_str(), F_OK) != 0)
            ::rename(backup.c_str(), m_target.c_str());
        failWithErrno(error);
    }
    // The temporary name no longer exists after the rename, so the destructor must not try to
    // unlink it.
    m_temporary.clear();
    syncFolder(folderOf(m_target));
}

// If Write or Commit throws, the exception reaches the caller after the AtomicFile has cleaned up.
void WriteFileAtomically(const fs::path &path, std::string_view content, SaveOptions options)
{
    AtomicFile file(path, options);
    file.Write(content);
    file.Commit();
}

} // namespace veltrix::core
