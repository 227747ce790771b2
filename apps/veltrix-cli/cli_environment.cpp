#include "cli_environment.h"

#include "generation/typeset_loading.h"

namespace veltrix::cli {

CliEnvironment::CliEnvironment(const Invocation &invocation) : m_invocation(invocation)
{
    settings.settingsFile = invocation.settingsFile.empty()
                                ? core::ResolveSettingsFile(invocation.programDir).string()
                                : invocation.settingsFile;
    settings.ReadSettings();
    core::InstallGlobal(&settings);
}

CliEnvironment::~CliEnvironment()
{
    core::InstallGlobal(nullptr);
}

bool CliEnvironment::LoadDefinitions()
{
    if (m_invocation.typesetsFile.empty())
        return gen::LoadTypeSets(settings, m_invocation.programDir) == gen::TypeSetLoad::Loaded;
    settings.filedef = m_invocation.typesetsFile;
    return gen::LoadTypeSetFile(settings.filedef, settings.sady) == gen::TypeSetLoad::Loaded;
}

} // namespace veltrix::cli
