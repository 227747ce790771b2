/*
 * Converts between the bytes of a definitions file and a list of type sets, and wraps the reading
 * in file access that reports damage under the file's path.
 */
#include "core/typeset_file.h"

#include "core/file_read.h"

namespace veltrix::core {

void ReadTypeSets(std::string_view bytes, tlist_sady &list)
{
    StreamReader stream(bytes);
    list.LoadRaw(stream);
    // Bytes past the last record mean the count is wrong or the file was damaged.
    if (!stream.AtEnd())
        throw StreamError("unexpected data after the last type set", stream.position());
}

std::string WriteTypeSets(const tlist_sady &list)
{
    StreamWriter stream;
    list.SaveRaw(stream);
    return stream.take();
}

void ReadTypeSetFile(const std::filesystem::path &path, tlist_sady &list)
{
    // Clearing comes before the file is opened, so a failure in ReadFileBytes also leaves no old
    // sets behind.
    list.Clear();
    const std::string bytes = ReadFileBytes(path);
    try {
        ReadTypeSets(bytes, list);
    } catch (const StreamError &error) {
        // Drops the sets that were read before the damage was met.
        list.Clear();
        throw FileReadError("the type-set definitions file " + QuotedPath(path) +
                            " is damaged: " + error.what());
    }
}

} // namespace veltrix::core
