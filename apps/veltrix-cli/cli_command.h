#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace veltrix::cli {

// Exit statuses shared by every command.
enum ExitCode : int { kSuccess = 0, kFailure = 1, kUsage = 2, kProblemsFound = 3 };

// What a command receives: the global options and its own arguments.
struct Invocation
{
    std::string settingsFile; // --settings, empty when not given
    std::string typesetsFile; // --typesets, empty when not given
    std::string programDir;   // folder of the running program
    std::vector<std::string> args;
    std::ostream &out;
    std::ostream &err;
};

struct Command
{
    std::string name;
    std::string usage;   // one line: the arguments after the command name
    std::string summary; // one line: what it does
    std::function<int(Invocation &)> run;
};

// Each command file registers itself with a static CommandRegistration.
std::vector<Command> &commands();

struct CommandRegistration
{
    explicit CommandRegistration(Command command) { commands().push_back(std::move(command)); }
};

// Thrown by argument parsing; main reports it and exits with kUsage.
struct UsageError
{
    std::string message;
};

// Thrown once the user has been told why a command cannot go on; main exits with kFailure.
struct ReportedFailure
{
};

} // namespace veltrix::cli
