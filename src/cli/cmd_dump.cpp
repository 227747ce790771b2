// veltrix-cli dump: the debug listing of a model.
#include "cli/cli_environment.h"

#include "core/model_file.h"

#include <ostream>

namespace veltrix::cli {

namespace {

// Counts the arguments before the settings and definitions are read, so wrong usage is answered at
// once. The model fills the whole list of lines before the first one is printed.
int runDump(Invocation &invocation)
{
    if (invocation.args.size() != 1)
        throw UsageError("expects one model file");
    CliEnvironment environment(invocation);
    core::tprojekt project;
    LoadModelToRead(project, invocation.args[0]);
    core::StringList lines;
    project.DumpTo(lines);
    for (const auto &line : lines)
        invocation.out << line << "\n";
    return kSuccess;
}

} // namespace

Command DumpCommand()
{
    return {"dump", "MODEL", "prints the model's debug listing", runDump};
}

} // namespace veltrix::cli
