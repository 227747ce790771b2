#include "core/file_read.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

namespace veltrix::core {

namespace fs = std::filesystem;

namespace {

std::string reason(int error)
{
    return error ? ": " + std::generic_category().message(error) : std::string();
}

} // namespace

std::string QuotedPath(const fs::path &path)
{
    return "\"" + path.string() + "\"";
}

std::string ReadFileBytes(const fs::path &path)
{
    std::error_code ec;
    if (fs::is_directory(path, ec))
        throw FileReadError("cannot read " + QuotedPath(path) + ": it is a folder");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw FileReadError("cannot read " + QuotedPath(path) + reason(errno));
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        throw FileReadError("cannot read " + QuotedPath(path) + reason(errno));
    return bytes;
}

} // namespace veltrix::core
