#pragma once

#include <string>

namespace veltrix::core {

// Keeps a file open with an exclusive lock so that other instances cannot write it.
class FileLock
{
public:
    FileLock() = default;
    ~FileLock() { Release(); }
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    // Opens and locks the file; false (and no lock) when it cannot be opened or another
    // process holds the lock.
    bool Acquire(const std::string &path);
    void Release();
    bool held() const { return m_fd >= 0; }
    const std::string &path() const { return m_path; }

private:
    int m_fd = -1;
    std::string m_path;
};

} // namespace veltrix::core
