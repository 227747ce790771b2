#pragma once

#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace veltrix::core {

// A file that could not be written; the message names it.
class FileWriteError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Writes content to a new file beside path, flushes it to the disk and renames it over path, so
// that a reader sees the old file or the new one, never a part. A symbolic link is followed and
// the file it points to replaced; an existing file's permissions are kept. On failure nothing is
// left behind and FileWriteError is raised.
void WriteFileAtomically(const std::filesystem::path &path, std::string_view content);

} // namespace veltrix::core
