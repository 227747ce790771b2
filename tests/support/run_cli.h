#pragma once

#include "support/shell_quote.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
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

// Runs the built veltrix-cli with the given arguments (and optional environment assignments,
// "NAME=value"), capturing its exit status and both output streams.
inline CliResult runCli(const std::vector<std::string> &args, const std::vector<std::string> &env = {})
{
    namespace fs = std::filesystem;
    static int counter = 0;
    const fs::path dir = fs::temp_directory_path() / ("veltrix-cli-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path out = dir / ("out" + std::to_string(counter));
    const fs::path err = dir / ("err" + std::to_string(counter++));
    std::string command = "env";
    for (const auto &assignment : env)
        command += " " + shellQuote(assignment);
    command += " " + shellQuote(std::string(VELTRIX_BIN_DIR) + "/veltrix-cli");
    for (const auto &arg : args)
        command += " " + shellQuote(arg);
    command += " </dev/null >" + shellQuote(out.string()) + " 2>" + shellQuote(err.string());
    const int raw = std::system(command.c_str());
    CliResult result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = readWhole(out);
    result.err = readWhole(err);
    fs::remove(out);
    fs::remove(err);
    return result;
}

} // namespace veltrix::test
