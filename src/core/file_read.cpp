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

std::string ReadFileBytes(const fs::path &path, std::uintmax_t maxSize)
{
    const auto fail = [&](const std::string &why) {
        throw FileReadError("cannot read " + QuotedPath(path) + ": " + why);
    };
    // Not blocking: a pipe without a writer must not hold the program before it is refused.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        fail(errorText(errno));
    struct Closer
    {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0)
        fail(errorText(errno));
    if (S_ISDIR(info.st_mode))
        fail("it is a folder");
    if (!S_ISREG(info.st_mode))
        fail("it is not a regular file");
    const auto size = static_cast<std::uintmax_t>(info.st_size);
    if (size > maxSize)
        fail("it holds " + std::to_string(size) + " bytes, more than the " + std::to_string(maxSize) +
             " such a file can have");
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            fail(errorText(errno));
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    // A file cut short while it was read ends where it ended.
    bytes.resize(filled);
    return bytes;
}

} // namespace veltrix::core
