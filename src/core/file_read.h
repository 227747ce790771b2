#pragma once

#include "core/errors.h"

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace veltrix::core {

// A file that could not be read; the message names the file and the reason.
class FileReadError : public CoreError
{
public:
    using CoreError::CoreError;
};

// The largest file ReadFileBytes reads unless told otherwise.
constexpr std::uintmax_t kMaxReadFileSize = std::uintmax_t{256} << 20;

// The whole file as bytes, read at once. A missing file, anything but a regular file (a folder, a
// pipe, a device), a file larger than maxSize or a read error raises FileReadError.
std::string ReadFileBytes(const std::filesystem::path &path, std::uintmax_t maxSize = kMaxReadFileSize);

// A file opened for reading after the same checks, for readers that take it piece by piece.
class FileForReading
{
public:
    explicit FileForReading(const std::filesystem::path &path, std::uintmax_t maxSize = kMaxReadFileSize);
    FileForReading(const FileForReading &) = delete;
    FileForReading &operator=(const FileForReading &) = delete;
    ~FileForReading();

    // The size when it was opened.
    std::size_t size() const { return m_size; }
    // Puts `count` bytes at `into`, fewer only where the file ends, and answers how many.
    std::size_t Read(char *into, std::size_t count);

private:
    [[noreturn]] void Fail(const std::string &why) const;

    std::filesystem::path m_path;
    int m_fd = -1;
    std::size_t m_size = 0;
};

// "path" in double quotes, as messages name files.
std::string QuotedPath(const std::filesystem::path &path);

} // namespace veltrix::core
