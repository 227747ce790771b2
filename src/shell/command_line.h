#pragma once

#include <QString>
#include <QStringList>

namespace veltrix::shell {

// What the program's arguments ask for on the first tick of the main window.
struct CommandLineRequest
{
    enum Action
    {
        Nothing,
        Open,          // open file as a model
        PrintAndEnd,   // open file, print it without preview, end the program
        UnknownSwitch, // switchText is not a switch the program knows
        WrongCount
    };
    Action action = Nothing;
    QString file;
    QString switchText;
};

// Switches are compared without regard to case; the file name keeps its case.
CommandLineRequest ParseCommandLine(const QStringList &arguments);

// The text of the messages for a request that cannot be carried out.
QString CommandLineMessage(const CommandLineRequest &request);

} // namespace veltrix::shell
