// veltrix-cli check: the model check, one line of the errors list per line.
#include "cli/cli_environment.h"

#include "core/model_check.h"
#include "core/model_file.h"

#include <ostream>

namespace veltrix::cli {

namespace {

int runCheck(Invocation &invocation)
{
    if (invocation.args.size() != 1)
        throw UsageError("expects one model file");
    CliEnvironment environment(invocation);
    core::tprojekt project;
    LoadModelToRead(project, invocation.args[0]);
    const bool clean = core::CheckModel(project);
    for (const auto &line : project.errors)
        invocation.out << line << "\n";
    return clean ? kSuccess : kProblemsFound;
}

} // namespace

Command CheckCommand()
{
    return {"check", "MODEL", "runs the model check; exit status 3 when it finds problems", runCheck};
}

} // namespace veltrix::cli
