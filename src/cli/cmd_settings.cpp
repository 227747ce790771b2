// veltrix-cli settings: the settings file in use and every setting in effect.
#include "cli/cli_environment.h"

#include <ostream>

namespace veltrix::cli {

namespace {

int runSettings(Invocation &invocation)
{
    // Arguments are checked before the environment is built, so a stray one ends in UsageError
    // with nothing printed.
    if (!invocation.args.empty())
        throw UsageError("unexpected argument " + invocation.args.front());
    CliEnvironment environment(invocation, CliEnvironment::Definitions::Skip);
    const core::tglobal &settings = environment.settings();
    // The first line of output is the bare path; section/key=value lines start at the second, so a
    // script must treat line one apart.
    invocation.out << settings.settingsFile << "\n";
    for (const auto &key : core::SettingKeys())
        invocation.out << key.section << "/" << key.key << "=" << core::SettingText(settings, key) << "\n";
    return kSuccess;
}

} // namespace

Command SettingsCommand()
{
    return {"settings", "", "prints the settings file in use, then every setting as section/key=value",
            runSettings};
}

} // namespace veltrix::cli
