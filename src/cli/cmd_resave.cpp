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
    auto project = std::make_unique<core::tprojekt>();
    core::LoadModelFile(*project, args[0]);
    core::SaveToFile(*project, output.empty() ? args[0] : output);
    Dispose(invocation, std::move(project));
    return kSuccess;
}

} // namespace

Command ResaveCommand()
{
    return {"resave", "MODEL [-o OUT]",
            "loads a model and saves it again (over itself with a backup, or to OUT)", runResave};
}

} // namespace veltrix::cli
