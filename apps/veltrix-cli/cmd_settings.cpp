// veltrix-cli settings: the settings file in use and every setting in effect.
#include "cli_command.h"

#include "core/tglobal.h"

#include <filesystem>
#include <ostream>

namespace veltrix::cli {

namespace {

int runSettings(Invocation &invocation)
{
    if (!invocation.args.empty())
        throw UsageError{"unexpected argument " + invocation.args.front()};
    core::tglobal settings;
    settings.settingsFile = invocation.settingsFile.empty()
                                ? core::ResolveSettingsFile(invocation.programDir).string()
                                : invocation.settingsFile;
    settings.ReadSettings();
    invocation.out << settings.settingsFile << "\n";
    for (const auto &key : core::SettingKeys())
        invocation.out << key.section << "/" << key.key << "=" << core::SettingText(settings, key) << "\n";
    return kSuccess;
}

const CommandRegistration registration{
    {"settings", "", "prints the settings file in use, then every setting as section/key=value",
     runSettings}};

} // namespace

} // namespace veltrix::cli
