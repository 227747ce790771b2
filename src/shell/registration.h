#pragma once

#include <filesystem>
#include <string>

namespace veltrix::shell {

// The one automated class and how the session bus finds it.
inline constexpr const char *kServiceName = "trivane.Command";
inline constexpr const char *kServerDescription = "Veltrix OLE Server";
inline constexpr const char *kServerClassId = "{6E1C3A52-9B7D-4F08-A3C1-5D2E8B4F7A16}";

// $XDG_DATA_HOME/dbus-1/services/trivane.Command.service ($HOME/.local/share when unset).
std::filesystem::path ActivationFile();

// The activation file's text: the description and class id in its comment, Exec= the program
// with the automation switch.
std::string ActivationText(const std::filesystem::path &program);

// Writes the activation file naming program; a failure raises core::FileWriteError.
void RegisterServer(const std::filesystem::path &program);
// Removes the activation file; answers false when it was there and could not be removed.
bool UnregisterServer();

} // namespace veltrix::shell
