#pragma once

#include <functional>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <vector>

namespace veltrix::cli {

// Exit statuses shared by every command.
enum ExitCode : int
{
    kSuccess = 0,
    kFailure = 1,
    kUsage = 2,
    kProblemsFound = 3
};

// What a command receives: the global options, its own arguments and the stream for its output.
// Messages for the user go through the core reporter, which writes to the invocation's error
// stream while the command runs.
struct Invocation
{
    std::string settingsFile; // --settings, empty when not given
    std::string typesetsFile; // --typesets, empty when not given
    std::string programDir;   // folder of the program's shipped files
    std::vector<std::string> args;
    std::ostream &out;
    bool endsProcess = false; // see CliStreams
};

struct Command
{
    std::string name;
    std::string usage;   // one line: the arguments after the command name
    std::string summary; // one line: what it does
    std::function<int(Invocation &)> run;
};

// Every command of the program, in the order of the help text.
const std::vector<Command> &Commands();

// The errors of the command line; the message is what the user is told.
class CliError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Wrong arguments: the user is told with the command's usage line and the exit status is kUsage.
class UsageError : public CliError
{
public:
    using CliError::CliError;
};

// A command cannot go on: exit status kFailure. An empty message means the user has been told.
class CommandFailed : public CliError
{
public:
    using CliError::CliError;
    CommandFailed() : CliError(std::string()) {}
};

} // namespace veltrix::cli
