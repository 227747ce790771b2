#pragma once

#include <csignal>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace veltrix::test {

// While it lives, a write that would make a file larger than `bytes` fails (EFBIG) for any user,
// root included: a full disk in miniature.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_previous);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, m_previous.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_previous{};
    void (*m_handler)(int) = nullptr;
};

// The user (and group) an unprivileged run becomes when the tests run as root.
inline std::pair<uid_t, gid_t> unprivilegedUser()
{
    const passwd *nobody = ::getpwnam("nobody");
    return nobody ? std::pair{nobody->pw_uid, nobody->pw_gid} : std::pair<uid_t, gid_t>{65534, 65534};
}

inline bool runningAsRoot()
{
    return ::geteuid() == 0;
}

// Runs work as an ordinary user, so that file permissions hold: directly, or as root in a child
// process that becomes the unprivileged user first. Answers work's result (0 to 255), or -1 when
// the child could not drop its privileges or did not end normally.
inline int runUnprivileged(const std::function<int()> &work)
{
    if (!runningAsRoot())
        return work();
    const pid_t child = ::fork();
    if (child == 0) {
        const auto [user, group] = unprivilegedUser();
        if (::setgroups(0, nullptr) != 0 || ::setgid(group) != 0 || ::setuid(user) != 0)
            ::_exit(255);
        ::_exit(work());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) == 255)
        return -1;
    return WEXITSTATUS(status);
}

} // namespace veltrix::test
