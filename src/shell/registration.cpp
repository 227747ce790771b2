/*
 * Builds, writes and removes the D-Bus service file that lets the session bus start the program.
 * RegisterServer and UnregisterServer both take the location from ActivationFile, so they must run
 * with the same environment to meet at one file.
 */
#include "shell/registration.h"

#include "core/atomic_file.h"

#include <cstdlib>
#include <string>

namespace veltrix::shell {

namespace {

// The bus daemon splits Exec= like a shell; a path with blanks or quotes is quoted.
std::string quoted(const std::string &text)
{
    if (text.find_first_of(" \t'\"\\$`") == std::string::npos)
        return text;
    std::string result = "'";
    // A quote cannot be escaped inside single quotes, so it closes them, adds \' and reopens: it's
    // becomes 'it'\''s'.
    for (char c : text)
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}

} // namespace

std::filesystem::path ActivationFile()
{
    std::filesystem::path data;
    // A variable that is set but empty counts as unset.
    if (const char *xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        data = xdg;
    else if (const char *home = std::getenv("HOME"); home && *home)
        data = std::filesystem::path(home) / ".local" / "share";
    else
        data = std::filesystem::temp_directory_path();
    return data / "dbus-1" / "services" / (std::string(kServiceName) + ".service");
}

std::string ActivationText(const std::filesystem::path &program)
{
    return std::string("# ") + kServerDescription + ", class id " + kServerClassId + "\n" +
           "[D-BUS Service]\n" + "Name=" + kServiceName + "\n" + "Exec=" + quoted(program.string()) +
           " -AUTOMATION\n";
}

void RegisterServer(const std::filesystem::path &program)
{
    const std::filesystem::path file = ActivationFile();
    std::error_code error;
    // The error is not looked at here: without the directory the write below fails and raises.
    std::filesystem::create_directories(file.parent_path(), error);
    core::WriteFileAtomically(file, ActivationText(std::filesystem::absolute(program)));
}

bool UnregisterServer()
{
    std::error_code error;
    std::filesystem::remove(ActivationFile(), error);
    // Removing a file that does not exist sets no error, so that answers true.
    return !error;
}

} // namespace veltrix::shell
