/*
 * Reads whole files into memory and replaces whole files through a temporary one. Both directions
 * report failure by throwing FileError, with the system's reason added where one is known.
 */
#include "core/file_io.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

namespace veltrix::core {

namespace fs = std::filesystem;

namespace {

std::string reason(int error)
{
    // Zero means no known cause, so the message then ends after the path without a dangling colon.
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
        throw FileError("cannot read " + QuotedPath(path) + ": it is a folder");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw FileError("cannot read " + QuotedPath(path) + reason(errno));
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        throw FileError("cannot read " + QuotedPath(path) + reason(errno));
    return bytes;
}

void WriteFileAtomically(const fs::path &path, std::string_view bytes)
{
    std::error_code ec;
    // Replacing a symbolic link would cut it from the file it points to.
    fs::path target = path;
    if (fs::is_symlink(target, ec)) {
        auto resolved = fs::weakly_canonical(target, ec);
        if (!ec)
            target = std::move(resolved);
    }
    // Staying in the target's folder keeps the rename within one file system; "a.dat" is written
    // as "a.dat.tmp".
    fs::path temporary = target;
    temporary += ".tmp";

    const auto fail = [&](const std::string &why) {
        fs::remove(temporary, ec);
        throw FileError("cannot write " + QuotedPath(path) + why);
    };
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            throw FileError("cannot write " + QuotedPath(path) + reason(errno));
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out)
            fail(reason(errno));
        // Closed by hand because the stream's destructor would swallow an error from the last
        // write.
        out.close();
        if (out.fail())
            fail(reason(errno));
    }
    // Permissions go on before the rename, so the new content does not appear under the target's
    // name with default ones.
    const auto previous = fs::status(target, ec);
    if (!ec && fs::exists(previous))
        fs::permissions(temporary, previous.permissions(), ec);
    fs::rename(temporary, target, ec);
    // The message text is built before `fail` runs, so the removal inside it, which reuses `ec`,
    // cannot overwrite the reason.
    if (ec)
        fail(": " + ec.message());
}

} // namespace veltrix::core
