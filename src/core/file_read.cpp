/*
 * Reads regular files through a POSIX descriptor, refusing other kinds and files over a size
 * limit. The constructor opens and checks, Read fetches the bytes, and the destructor closes;
 * ReadFileBytes runs all three in one call. Failures go through Fail, which throws FileReadError.
 */
#include "core/file_read.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace veltrix::core {

namespace fs = std::filesystem;

namespace {

std::string errorText(int error)
{
    return std::generic_category().message(error);
}

} // namespace

std::string QuotedPath(const fs::path &path)
{
    return "\"" + path.string() + "\"";
}

FileForReading::FileForReading(const fs::path &path, std::uintmax_t maxSize) : m_path(path)
{
    // Not blocking: a pipe without a writer must not hold the program before it is refused.
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (m_fd < 0)
        Fail(errorText(errno));
    // The destructor does not run for an object whose constructor throws, so the descriptor has to
    // be closed here.
    try {
        struct stat info
        {
        };
        // Asking the open descriptor, not the path, checks the very file that will be read, even
        // if the path is replaced meanwhile.
        if (::fstat(m_fd, &info) != 0)
            Fail(errorText(errno));
        if (S_ISDIR(info.st_mode))
            Fail("it is a folder");
        if (!S_ISREG(info.st_mode))
            Fail("it is not a regular file");
        const auto size = static_cast<std::uintmax_t>(info.st_size);
        if (size > maxSize)
            Fail("it holds " + std::to_string(size) + " bytes, more than the " + std::to_string(maxSize) +
                 " such a file can have");
        m_size = static_cast<std::size_t>(size);
    } catch (...) {
        ::close(m_fd);
        throw;
    }
}

FileForReading::~FileForReading()
{
    ::close(m_fd);
}

std::size_t FileForReading::Read(char *into, std::size_t count)
{
    std::size_t filled = 0;
    // One read may bring less than asked: for 10 bytes it may give 4, then 6. Only 0 means the end
    // of the file, and a call interrupted by a signal is repeated.
    while (filled < count) {
        const ssize_t got = ::read(m_fd, into + filled, count - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            Fail(errorText(errno));
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    return filled;
}

void FileForReading::Fail(const std::string &why) const
{
    throw FileReadError("cannot read " + QuotedPath(m_path) + ": " + why);
}

std::string ReadFileBytes(const fs::path &path, std::uintmax_t maxSize)
{
    FileForReading file(path, maxSize);
    std::string bytes(file.size(), '\0');
    // A file cut short while it was read ends where it ended.
    bytes.resize(file.Read(bytes.data(), bytes.size()));
    return bytes;
}

} // namespace veltrix::core
