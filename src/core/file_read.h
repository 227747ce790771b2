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

// "path" in double quotes, as messages name files.
std::string QuotedPath(const std::filesystem::path &path);

} // namespace veltrix::core
