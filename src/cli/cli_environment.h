#pragma once

#include "cli/cli_command.h"

#include "core/projekt.h"
#include "core/tglobal.h"

#include <memory>
#include <optional>

namespace veltrix::cli {

// What the commands share at start, as the GUI does it: the settings, read from the file of
// --settings or the one the start file names, and the type-set definitions of --typesets or the
// file the settings lead to, installed as the process's own for as long as the environment lives.
class CliEnvironment
{
public:
    enum class Definitions
    {
        Load,
        Skip
    };

    // A definitions file that is missing, unreadable or damaged is reported to the user, naming
    // it, and raises CommandFailed.
    explicit CliEnvironment(const Invocation &invocation, Definitions definitions = Definitions::Load);
    ~CliEnvironment();
    CliEnvironment(const CliEnvironment &) = delete;
    CliEnvironment &operator=(const CliEnvironment &) = delete;

    core::tglobal &settings() { return *m_settings; }

private:
    std::unique_ptr<core::tglobal> m_settings;
    core::tglobal *m_previous = nullptr;
};

// Takes an option with a value ("--sections LIST") out of the arguments; answers the value, or
// nothing when the option is not given. valueName says what is missing when the value is.
std::optional<std::string> TakeOption(std::vector<std::string> &args, const std::string &option,
                                      const std::string &valueName);

// Takes "-o FILE" out of the arguments; answers the file or an empty string.
std::string TakeOutputOption(std::vector<std::string> &args);

// Loads a model that the command only reads and lets its lock go at once, so that the command's
// own output (or another program) may write the file. Raises core::ModelFileError naming the file
// when it cannot be loaded.
void LoadModelToRead(core::tprojekt &model, const std::string &path);

// Ends a command's use of a model. When the process ends with the run, the model is left for the
// system to reclaim: taking a big model apart object by object costs a tenth of a resave. Its file
// lock goes with the process.
void Dispose(const Invocation &invocation, std::unique_ptr<core::tprojekt> model);

} // namespace veltrix::cli
