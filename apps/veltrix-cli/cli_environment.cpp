#include "cli_environment.h"

#include "core/model_file.h"

#include <fstream>
#include <sstream>

namespace veltrix::cli {

CliEnvironment::CliEnvironment(const Invocation &invocation) : m_settings(std::make_unique<core::tglobal>())
{
    core::tglobal &settings = *m_settings;
    settings.settingsFile = invocation.settingsFile.empty()
                                ? core::ResolveSettingsFile(invocation.programDir).string()
                                : invocation.settingsFile;
    settings.ReadSettings();

    std::string path = invocation.typesetsFile;
    if (path.empty())
        path = settings.ResolveTypeSetFile(invocation.programDir).path;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("the definitions file '" + path + "' cannot be opened");
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string data = buffer.str();
    try {
        core::StreamReader stream(data);
        settings.sady.LoadRaw(stream);
    } catch (const core::StreamError &error) {
        throw std::runtime_error("the definitions file '" + path + "' is damaged: " + error.what());
    }
    core::InstallGlobal(m_settings.get());
}

CliEnvironment::~CliEnvironment() { core::InstallGlobal(nullptr); }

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
