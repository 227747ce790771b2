// veltrix-cli resave: loads a model and saves it again, over itself (with the backup) or elsewhere.
#include "cli/cli_environment.h"

#include "core/model_file.h"

#include <ostream>

namespace veltrix::cli {

namespace {

int runResave(Invocation &invocation)
{
    std::vector<std::string> args = invocation.args;
    const std::string output = TakeOutputOption(args);
    if (args.size() != 1)
        throw UsageError("expects one model file");
    CliEnvironment environment(invocation);
    core::tprojekt project;
    if (!core::LoadFromFile(project, args[0]))
        return kFailure;
    try {
        core::SaveToFile(project, output.empty() ? args[0] : output);
    } catch (const core::ModelFileError &error) {
        throw CommandFailed(error.what());
    }
    return kSuccess;
}

} // namespace

Command ResaveCommand()
{
    return {"resave", "MODEL [-o OUT]",
            "loads a model and saves it again (over itself with a backup, or to OUT)", runResave};
}

} // namespace veltrix::cli
