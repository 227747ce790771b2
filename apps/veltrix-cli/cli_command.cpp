#include "cli_command.h"

namespace veltrix::cli {

std::vector<Command> &commands()
{
    static std::vector<Command> registered;
    return registered;
}

} // namespace veltrix::cli
