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

CliEnvironment::~CliEnvironment()
{
    core::InstallGlobal(nullptr);
}

std::optional<std::string> TakeOption(std::vector<std::string> &args, const std::string &option,
                                      const std::string &valueName)
{
    std::optional<std::string> value;
    for (auto it = args.begin(); it != args.end();) {
        if (*it != option) {
            ++it;
            continue;
        }
        if (it + 1 == args.end())
            throw UsageError{option + " needs " + valueName};
        value = *(it + 1);
        it = args.erase(it, it + 2);
    }
    return value;
}

std::string TakeOutputOption(std::vector<std::string> &args)
{
    return TakeOption(args, "-o", "a file name").value_or(std::string());
}

} // namespace veltrix::cli
