/*
 * Guards a file through a non-blocking advisory flock on one open descriptor.
 */
#include "core/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace veltrix::core {

bool FileLock::Acquire(const std::string &path)
{
    // Any earlier lock goes first, so a failed Acquire leaves none held.
    Release();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_path = path;
    return true;
}

void FileLock::Release()
{
    if (m_fd >= 0) {
        ::flock(m_fd, LOCK_UN);
        ::close(m_fd);
    }
    // Keeps a repeated Release from closing a reused descriptor number.
    m_fd = -1;
    m_path.clear();
}

} // namespace veltrix::core
