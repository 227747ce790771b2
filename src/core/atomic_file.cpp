#include "core/atomic_file.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <system_error>
#include <unistd.h>

namespace veltrix::core {

namespace fs = std::filesystem;

namespace {

std::string quoted(const fs::path &path)
{
    return "\"" + path.string() + "\"";
}

// Creates a temporary file beside target that did not exist before, so that no other file is
// ever overwritten by it; answers its descriptor, or -1 with errno set.
int createTemporary(const fs::path &target, fs::path &temporary)
{
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target;
        temporary += "." + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool writeAll(int fd, std::string_view content)
{
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

void WriteFileAtomically(const fs::path &path, std::string_view content)
{
    std::error_code ec;
    // Replacing a symbolic link would cut it from the file it points to.
    fs::path target = path;
    if (fs::is_symlink(target, ec)) {
        auto resolved = fs::weakly_canonical(target, ec);
        if (!ec)
            target = std::move(resolved);
    }
    const auto fail = [&](const std::string &why) {
        throw FileWriteError("cannot write " + quoted(path) + ": " + why);
    };

    fs::path temporary;
    const int fd = createTemporary(target, temporary);
    if (fd < 0)
        fail(std::generic_category().message(errno));
    const bool written = writeAll(fd, content) && ::fsync(fd) == 0;
    const int writeError = errno;
    if (::close(fd) != 0 || !written) {
        const int error = written ? errno : writeError;
        fs::remove(temporary, ec);
        fail(std::generic_category().message(error));
    }

    const auto previous = fs::status(target, ec);
    if (!ec && fs::exists(previous))
        fs::permissions(temporary, previous.permissions(), ec);
    fs::rename(temporary, target, ec);
    if (ec) {
        const std::string why = ec.message();
        fs::remove(temporary, ec);
        fail(why);
    }
}

} // namespace veltrix::core
