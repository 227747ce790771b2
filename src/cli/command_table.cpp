/*
 * Builds the list of commands the program offers from one macro list. The list is expanded twice:
 * first into a declaration of each command function, then into a call of each, whose results fill
 * the table. Both expansions read the same names, so adding a line there is enough to declare and
 * register a command, and the order of the lines is the order of the table.
 */
#include "cli/cli_command.h"

namespace veltrix::cli {

// One line per command; each is described by the function of that name in its cmd_*.cpp.
#define VELTRIX_CLI_COMMANDS(X)                                                                              \
    X(CheckCommand)                                                                                          \
    X(ConvertCommand)                                                                                        \
    X(DumpCommand)                                                                                           \
    X(EvalCommand)                                                                                           \
    X(GenerateCommand)                                                                                       \
    X(RenderCommand)                                                                                         \
    X(ReportCommand)                                                                                         \
    X(ResaveCommand)                                                                                         \
    X(ReverseCommand)                                                                                        \
    X(SettingsCommand)                                                                                       \
    X(TypesetsCommand)

// X(CheckCommand) turns into "Command CheckCommand();" in this namespace, so each definition must
// have external linkage here or the link fails.
#define VELTRIX_DECLARE_COMMAND(function) Command function();
VELTRIX_CLI_COMMANDS(VELTRIX_DECLARE_COMMAND)

const std::vector<Command> &Commands()
{
#define VELTRIX_COMMAND_ENTRY(function) function(),
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The comma after the last entry is allowed in a braced list.
    static const std::vector<Command> table{VELTRIX_CLI_COMMANDS(VELTRIX_COMMAND_ENTRY)};
    return table;
}

} // namespace veltrix::cli
