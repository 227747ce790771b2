// veltrix-cli: the headless half of Veltrix. Parses the global options and hands the rest
// to the command named first.
#include "cli_command.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

using namespace veltrix::cli;

namespace {

void printHelp(std::ostream &out)
{
    out << "Usage: veltrix-cli [--settings FILE] [--typesets DFA] COMMAND [ARGS...]\n"
           "       veltrix-cli --version | --help\n\n"
           "Commands:\n";
    auto sorted = commands();
    std::sort(sorted.begin(), sorted.end(), [](const Command &a, const Command &b) { return a.name < b.name; });
    for (const auto &command : sorted)
        out << "  " << command.name << (command.usage.empty() ? "" : " " + command.usage) << "\n      "
            << command.summary << "\n";
    out << "\nExit status: 0 success, 1 failure, 2 wrong usage, 3 the model check found problems.\n";
}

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
    std::vector<std::string> args(argv + 1, argv + argc);
    Invocation invocation{{}, {}, programDirectory(argv[0]), {}, std::cout, std::cerr};

    std::size_t i = 0;
    for (; i < args.size(); ++i) {
        const std::string &arg = args[i];
        if (arg == "--version") {
            std::cout << VELTRIX_VERSION << "\n";
            return kSuccess;
        }
        if (arg == "--help" || arg == "-h") {
            printHelp(std::cout);
            return kSuccess;
        }
        if (arg == "--settings" || arg == "--typesets") {
            if (i + 1 >= args.size()) {
                std::cerr << "veltrix-cli: " << arg << " needs a file name\n";
                return kUsage;
            }
            (arg == "--settings" ? invocation.settingsFile : invocation.typesetsFile) = args[++i];
            continue;
        }
        if (arg.starts_with("-")) {
            std::cerr << "veltrix-cli: unknown option " << arg << "\n";
            return kUsage;
        }
        break;
    }
    if (i >= args.size()) {
        printHelp(std::cerr);
        return kUsage;
    }

    const std::string &name = args[i];
    auto found = std::find_if(commands().begin(), commands().end(),
                              [&](const Command &command) { return command.name == name; });
    if (found == commands().end()) {
        std::cerr << "veltrix-cli: unknown command " << name << " (see veltrix-cli --help)\n";
        return kUsage;
    }
    invocation.args.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
    try {
        return found->run(invocation);
    } catch (const ReportedFailure &) {
        return kFailure;
    } catch (const UsageError &error) {
        std::cerr << "veltrix-cli " << name << ": " << error.message << "\nUsage: veltrix-cli " << name << " "
                  << found->usage << "\n";
        return kUsage;
    } catch (const std::exception &error) {
        std::cerr << "veltrix-cli " << name << ": " << error.what() << "\n";
        return kFailure;
    }
}
