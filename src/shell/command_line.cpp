/*
 * Turns the program's arguments into a CommandLineRequest and words the message for one that
 * cannot be carried out. Only the text is looked at, so a file that does not exist still gives an
 * Open request.
 */
#include "shell/command_line.h"

namespace veltrix::shell {

// The list must come without the program name, since an empty list means Nothing. The count
// decides first: a single argument is taken as a file name, even if it starts with a dash.
CommandLineRequest ParseCommandLine(const QStringList &arguments)
{
    CommandLineRequest request;
    switch (arguments.size()) {
    case 0:
        break;
    case 1:
        request.action = CommandLineRequest::Open;
        request.file = arguments[0];
        break;
    case 2: {
        const QString option = arguments[0].trimmed().toUpper();
        if (option == "/P" || option == "-P") {
            request.action = CommandLineRequest::PrintAndEnd;
            request.file = arguments[1].trimmed();
        } else {
            request.action = CommandLineRequest::UnknownSwitch;
            request.switchText = arguments[0].trimmed();
        }
        break;
    }
    case 5: {
        // The print-to switch with its three further arguments is accepted and does nothing.
        const QString option = arguments[0].trimmed().toUpper();
        if (option != "/PT" && option != "-PT") {
            request.action = CommandLineRequest::UnknownSwitch;
            request.switchText = arguments[0].trimmed();
        }
        break;
    }
    default:
        request.action = CommandLineRequest::WrongCount;
        break;
    }
    return request;
}

QString CommandLineMessage(const CommandLineRequest &request)
{
    switch (request.action) {
    case CommandLineRequest::UnknownSwitch:
        return QString("Unrecognised switch \"%1\". Use: veltrix [MODEL] or veltrix -P MODEL.")
            .arg(request.switchText);
    case CommandLineRequest::WrongCount:
        return QString("Wrong number of arguments. Use: veltrix [MODEL] or veltrix -P MODEL.");
    // Nothing, Open and PrintAndEnd have no message, so an empty text comes back for them.
    default:
        return {};
    }
}

} // namespace veltrix::shell
