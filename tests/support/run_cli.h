#pragma once

#include "cli/cli_run.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace veltrix::test {

struct CliResult
{
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string readWhole(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Runs the command line in this process with the given arguments (and optional environment
// assignments, "NAME=value", in effect for the run), capturing its exit status and both streams.
// The program's files are looked for in the build's program folder.
inline CliResult runCli(const std::vector<std::string> &args, const std::vector<std::string> &env = {})
{
    std::vector<std::pair<std::string, std::optional<std::string>>> previous;
    for (const std::string &assignment : env) {
        const std::string name = assignment.substr(0, assignment.find('='));
        const char *old = std::getenv(name.c_str());
        previous.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        ::setenv(name.c_str(), assignment.substr(name.size() + 1).c_str(), 1);
    }
    std::istringstream in;
    std::ostringstream out, err;
    CliResult result;
    result.status = cli::RunCli(args, {in, out, err, false}, VELTRIX_BIN_DIR);
    result.out = out.str();
    result.err = err.str();
    for (const auto &[name, value] : previous) {
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
    return result;
}

} // namespace veltrix::test
