/*
 * Prepares what a command works with and offers helpers for its options and models. The
 * environment's constructor reads the settings, loads the type sets if asked and installs the
 * settings globally; its destructor puts the previous ones back, so nested environments must end
 * in reverse order.
 */
#include "cli/cli_environment.h"

#include "core/model_file.h"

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
            throw CommandFailed();
    }
    // Stays last: when a constructor throws, its destructor does not run, so an earlier install
    // would leave the global pointing at freed settings.
    m_previous = core::InstallGlobal(m_settings.get());
}

CliEnvironment::~CliEnvironment()
{
    core::InstallGlobal(m_previous);
}

// Removes each occurrence with its value, and the last one wins: "a -o x b -o y" returns y and
// leaves "a b". The value is taken as it stands, even if it looks like an option.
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
            throw UsageError(option + " needs " + valueName);
        value = *(it + 1);
        it = args.erase(it, it + 2);
    }
    return value;
}

void LoadModelToRead(core::tprojekt &model, const std::string &path)
{
    core::LoadModelFile(model, path);
    model.SetFileLock(false);
}

void Dispose(const Invocation &invocation, std::unique_ptr<core::tprojekt> model)
{
    // Held through a pointer that is never freed, so that leak checkers still reach it at exit.
    static auto *const leftForExit = new std::vector<core::tprojekt *>;
    // Otherwise the model is destroyed on return, as the parameter owns it.
    if (invocation.endsProcess)
        leftForExit->push_back(model.release());
}

std::string TakeOutputOption(std::vector<std::string> &args)
{
    return TakeOption(args, "-o", "a file name").value_or(std::string());
}

} // namespace veltrix::cli
