#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace veltrix::cli {

// The streams of one run of the command line. Questions are asked on `in` only when interactive;
// otherwise they take the cautious answer.
struct CliStreams
{
    std::istream &in;
    std::ostream &out;
    std::ostream &err;
    bool interactive = false;
    // The process ends when the run does, so what a command built need not be taken apart.
    bool endsProcess = false;
};

// Runs the command line on its arguments (without the program name): the global options, then a
// command and its arguments. Every message goes to the error stream, the command's output to the
// output stream; answers the exit status. programDir is where Start.ini and trivane.dfa are looked
// for first.
int RunCli(const std::vector<std::string> &args, const CliStreams &streams, const std::string &programDir);

} // namespace veltrix::cli
