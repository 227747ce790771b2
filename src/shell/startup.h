#pragma once

#include "core/tglobal.h"
#include "generation/typeset_loading.h"

#include <QStringList>

#include <filesystem>

namespace veltrix::shell {

// How the process was started, from the automation switches anywhere on the command line
// ("/" or "-" and the word, any case); the first match in this order decides.
enum class StartMode
{
    Normal,
    Automation,
    RegisterServer,
    UnregisterServer
};
StartMode StartModeOf(const QStringList &arguments);

// The process-wide settings for one run of the program: the settings file the start file names,
// the type sets and the gallery are read at construction and the settings object installed; the
// gallery is written back at destruction.
class ShellSession
{
public:
    explicit ShellSession(const std::filesystem::path &programDir);
    ~ShellSession();
    ShellSession(const ShellSession &) = delete;
    ShellSession &operator=(const ShellSession &) = delete;

    core::tglobal &settings() { return m_settings; }
    // Missing: the main window shows the settings window and ends; Failed: the program ends.
    gen::TypeSetLoad typeSets() const { return m_typeSets; }

private:
    core::tglobal m_settings;
    gen::TypeSetLoad m_typeSets = gen::TypeSetLoad::Failed;
};

// Puts the program's windows into the hooks of the design window and the main window.
void InstallShellWindows();

} // namespace veltrix::shell
