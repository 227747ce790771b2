#pragma once

#include <string>

namespace veltrix::core {

enum class MessageKind
{
    Error,
    Warning,
    Information
};

// The buttons a question offers; the answer is one of them.
enum class Buttons
{
    YesNo,
    YesNoCancel,
    YesNoAllCancel
};
enum class Answer
{
    Yes,
    No,
    All,
    Cancel
};

// How the core tells the user something or asks a question. The GUI shows message boxes,
// the command-line program writes to the console, tests record and answer from a script.
class Reporter
{
public:
    virtual ~Reporter() = default;
    virtual void Message(MessageKind kind, const std::string &text) = 0;
    virtual Answer Ask(MessageKind kind, const std::string &text, Buttons buttons) = 0;
};

// The reporter in effect; a console reporter until a program or test installs its own.
Reporter &reporter();
// Installs a reporter (not owned); nullptr goes back to the console reporter. Answers the one
// installed before (nullptr for the console reporter), so that it can be put back.
Reporter *InstallReporter(Reporter *installed);

inline void ShowError(const std::string &text)
{
    reporter().Message(MessageKind::Error, text);
}
inline void ShowWarning(const std::string &text)
{
    reporter().Message(MessageKind::Warning, text);
}
inline void ShowInformation(const std::string &text)
{
    reporter().Message(MessageKind::Information, text);
}

// Long operations call this between steps so that the user interface stays responsive;
// the GUI installs its event processing, elsewhere it does nothing.
void ProcessPendingEvents();
void InstallEventProcessor(void (*processor)());

} // namespace veltrix::core
