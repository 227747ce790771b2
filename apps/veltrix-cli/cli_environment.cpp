#include "cli_environment.h"

#include "generation/typeset_loading.h"

namespace veltrix::cli {

CliEnvironment::CliEnvironment(const Invocation &invocation, Definitions definitions)
    : m_settings(std::make_unique<core::tglobal>())
{
    core::tglobal &settings = *m_settings;
    settings.settingsFile = invocation.settingsFile.empty()
                                ? core::ResolveSettingsFile(invocation.programDir).string()
                                : invocation.settingsFile;
    settings.ReadSettings();
    if (definitions == Definitions::Load) {
        gen::TypeSetLoad loaded;
        if (invocation.typesetsFile.empty()) {
            loaded = gen::LoadTypeSets(settings, invocation.programDir);
        } else {
            // A file named on the command line is meant as it is: no fallback.
            settings.filedef = invocation.typesetsFile;
            loaded = gen::LoadTypeSetFile(settings.filedef, settings.sady);
        }
        if (loaded != gen::TypeSetLoad::Loaded)
            throw ReportedFailure{};
    }
    core::InstallGlobal(m_settings.get());
}

CliEnvironment::~CliEnvironment()
{
    core::InstallGlobal(nullptr);
}

std::string TakeOutputOption(std::vector<std::string> &args)
{
    std::string output;
    for (auto it = args.begin(); it != args.end();) {
        if (*it != "-o") {
            ++it;
            continue;
        }
        if (it + 1 == args.end())
            throw UsageError{"-o needs a file name"};
        output = *(it + 1);
        it = args.erase(it, it + 2);
    }
    return output;
}

} // namespace veltrix::cli
