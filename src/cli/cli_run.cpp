/*
 * Turns the argument list into one command run and an exit status. The console reporter goes in
 * first, so that a bad option is already reported on the run's own streams; then the global
 * options are read up to the first argument without a leading dash, which is the command name.
 * What follows it reaches the command through the Invocation. Exceptions derived from
 * std::exception that a command raises become a message and a status, and the output stream is
 * flushed before that status is answered.
 */
#include "cli/cli_run.h"

#include "cli/cli_command.h"
#include "core/console_reporter.h"
#include "core/errors.h"
#include "core/reporting.h"
#include "reports/report_error.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ostream>

namespace veltrix::cli {

namespace {

void printHelp(std::ostream &out)
{
    out << "Usage: veltrix-cli [--settings FILE] [--typesets DFA] COMMAND [ARGS...]\n"
           "       veltrix-cli --version | --help\n\n"
           "Commands:\n";
    // The sort needs a vector of its own, so the list is taken by value here, while RunCli
    // searches it through a const reference.
    auto sorted = Commands();
    std::sort(sorted.begin(), sorted.end(),
              [](const Command &a, const Command &b) { return a.name < b.name; });
    for (const auto &command : sorted)
        out << "  " << command.name << (command.usage.empty() ? "" : " " + command.usage) << "\n      "
            << command.summary << "\n";
    out << "\nExit status: 0 success, 1 failure, 2 wrong usage, 3 the model check found problems.\n";
}

// The console reporter on the run's own streams, in place for the run.
class ReporterScope
{
public:
    explicit ReporterScope(const CliStreams &streams)
        : m_reporter(streams.in, streams.err, streams.interactive),
          m_previous(core::InstallReporter(&m_reporter))
    {
    }
    ~ReporterScope() { core::InstallReporter(m_previous); }
    ReporterScope(const ReporterScope &) = delete;
    ReporterScope &operator=(const ReporterScope &) = delete;

private:
    // Declared before m_previous because members are built in this order: the reporter must exist
    // before its address is installed. The destructor puts the former reporter back while this one
    // is still alive.
    core::ConsoleReporter m_reporter;
    core::Reporter *m_previous;
};

int usage(const std::string &message)
{
    core::ShowError("veltrix-cli: " + message);
    return kUsage;
}

int runCommand(const Command &command, Invocation &invocation)
{
    // Handlers are tried from top to bottom, so std::exception stands last; placed higher it would
    // take the kinds derived from it and lose their own wording and status. UsageError alone
    // answers 2, the others 1.
    try {
        return command.run(invocation);
    } catch (const UsageError &error) {
        core::ShowError("veltrix-cli " + command.name + ": " + error.what() + "\nUsage: veltrix-cli " +
                        command.name + " " + command.usage);
        return kUsage;
    } catch (const CommandFailed &error) {
        // A CommandFailed with an empty text prints nothing more and still fails the run.
        if (*error.what())
            core::ShowError(error.what());
        return kFailure;
    } catch (const core::CoreError &error) {
        // The core's messages name the file or object already.
        core::ShowError(error.what());
        return kFailure;
    } catch (const reports::ReportError &error) {
        core::ShowError(error.what());
        return kFailure;
    } catch (const std::exception &error) {
        core::ShowError("veltrix-cli " + command.name + ": " + error.what());
        return kFailure;
    }
}

// Output that could not be written (a full disk, a closed pipe) fails the run.
int checkOutput(int status, std::ostream &out)
{
    // Cleared first, so that an error number left by some earlier call is not given as the reason.
    // When the stream had already failed before the flush, errno stays 0 and the message carries
    // no reason.
    errno = 0;
    out.flush();
    if (out)
        return status;
    const int error = errno;
    core::ShowError(std::string("veltrix-cli: cannot write the output") +
                    (error ? std::string(": ") + std::strerror(error) : std::string()));
    return kFailure;
}

} // namespace

int RunCli(const std::vector<std::string> &args, const CliStreams &streams, const std::string &programDir)
{
    ReporterScope reporting(streams);
    Invocation invocation{{}, {}, programDir, {}, streams.out, streams.endsProcess};

    std::size_t i = 0;
    for (; i < args.size(); ++i) {
        const std::string &arg = args[i];
        if (arg == "--version") {
            streams.out << VELTRIX_VERSION << "\n";
            return checkOutput(kSuccess, streams.out);
        }
        if (arg == "--help" || arg == "-h") {
            printHelp(streams.out);
            return checkOutput(kSuccess, streams.out);
        }
        if (arg == "--settings" || arg == "--typesets") {
            if (i + 1 >= args.size())
                return usage(arg + " needs a file name");
            (arg == "--settings" ? invocation.settingsFile : invocation.typesetsFile) = args[++i];
            continue;
        }
        if (arg.starts_with("-"))
            return usage("unknown option " + arg);
        break;
    }
    // With no command left the help goes to the error stream and the status is 2, unlike --help,
    // which prints to the output and succeeds.
    if (i >= args.size()) {
        printHelp(streams.err);
        return kUsage;
    }

    const std::string &name = args[i];
    const auto &commands = Commands();
    const auto found = std::find_if(commands.begin(), commands.end(),
                                    [&](const Command &command) { return command.name == name; });
    if (found == commands.end())
        return usage("unknown command " + name + " (see veltrix-cli --help)");
    // With "--settings a.ini check m" the loop stops at i = 2, and the command receives just "m".
    invocation.args.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
    return checkOutput(runCommand(*found, invocation), streams.out);
}

} // namespace veltrix::cli
