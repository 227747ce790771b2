#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace veltrix::core {

// A file that could not be read or written; the message names the file and the reason.
class FileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The whole file as bytes. A missing file, a folder or a read error raises FileError.
std::string ReadFileBytes(const std::filesystem::path &path);

// Writes the bytes to a temporary file beside the target, flushes it and renames it over the
// target, so that a failed write leaves the previous file whole. A symbolic link is followed,
// and the previous file's permissions are kept. Raises FileError naming the file.
void WriteFileAtomically(const std::filesystem::path &path, std::string_view bytes);

// "path" in double quotes, as messages name files.
std::string QuotedPath(const std::filesystem::path &path);

} // namespace veltrix::core
