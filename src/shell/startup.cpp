/*
 * Sorts the command line into a start mode and ties the process-wide settings to the life of one
 * ShellSession. Its constructor fills the settings object and then installs it globally; its
 * destructor saves the gallery and uninstalls it. InstallShellWindows fills the hooks, and has to
 * run before a window calls one.
 */
#include "shell/startup.h"
#include "shell/shipped_windows.h"

#include "designer/ui/design_hooks.h"
#include "shell/projekt_zahajeni.h"

#include "core/reporting.h"

namespace veltrix::shell {

StartMode StartModeOf(const QStringList &arguments)
{
    bool automation = false, regserver = false, unregserver = false;
    for (const QString &argument : arguments) {
        if (!argument.startsWith('/') && !argument.startsWith('-'))
            continue;
        // One leading character is dropped: "-Automation" matches, while "--automation" leaves
        // "-AUTOMATION" and does not.
        const QString word = argument.mid(1).toUpper();
        automation |= word == "AUTOMATION" || word == "EMBEDDING";
        regserver |= word == "REGSERVER";
        unregserver |= word == "UNREGSERVER";
    }
    if (automation)
        return StartMode::Automation;
    if (regserver)
        return StartMode::RegisterServer;
    if (unregserver)
        return StartMode::UnregisterServer;
    return StartMode::Normal;
}

ShellSession::ShellSession(const std::filesystem::path &programDir)
{
    // The file name must be set before ReadSettings, and the type sets are loaded from settings
    // already read.
    m_settings.settingsFile = core::ResolveSettingsFile(programDir).string();
    m_settings.ReadSettings();
    m_typeSets = gen::LoadTypeSets(m_settings, programDir);
    m_settings.LoadGallery(programDir);
    core::InstallGlobal(&m_settings);
}

ShellSession::~ShellSession()
{
    // An empty gallery that never had a file gets none: the fallback lies beside the program,
    // where an installed program may not write.
    const bool nothingToKeep =
        m_settings.galerie.Count() == 0 && !std::filesystem::exists(m_settings.filegaller);
    if (!nothingToKeep) {
        // An exception must not leave a destructor, so a failed save is only shown.
        try {
            m_settings.SaveGallery();
        } catch (const std::exception &error) {
            core::ShowError(error.what());
        }
    }
    // Uninstalled before m_settings is destroyed, so the global pointer does not outlive it.
    core::InstallGlobal(nullptr);
}

void InstallShellWindows()
{
    designHooks().chooseTypeSet = [](QWidget *owner) { return Tf_vyber_cil_datab(owner).Choose(); };
    InstallShippedWindows();
}

} // namespace veltrix::shell
