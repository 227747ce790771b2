#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace veltrix::core {

// A file that could not be read; the message names the file and the reason.
class FileReadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The whole file as bytes. A missing file, a folder or a read error raises FileReadError.
std::string ReadFileBytes(const std::filesystem::path &path);

// "path" in double quotes, as messages name files.
std::string QuotedPath(const std::filesystem::path &path);

} // namespace veltrix::core
