// veltrix-cli: the headless half of Veltrix; the commands live in the cli library.
#include "cli/cli_run.h"

#include <filesystem>
#include <iostream>
#include <unistd.h>

namespace {

std::string programDirectory(const char *argv0)
{
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        self = std::filesystem::absolute(argv0, ec);
    return self.parent_path().string();
}

} // namespace

int main(int argc, char **argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const veltrix::cli::CliStreams streams{std::cin, std::cout, std::cerr, isatty(STDIN_FILENO) != 0, true};
    return veltrix::cli::RunCli(args, streams, programDirectory(argv[0]));
}
