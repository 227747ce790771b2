/*
 * Shows the core's messages and questions as modal message boxes and translates between the core's
 * enums and Qt's. InstallQtReporting must run before the core's reports can reach these boxes;
 * after that, Message and Ask block until the user closes the box.
 */
#include "platform/ui/qt_reporter.h"

#include "platform/ansi_text.h"

#include <QApplication>
#include <QMessageBox>

namespace veltrix::platform {

namespace {

// Information is also the result for a value outside the enum, since the switch falls through to
// the last return.
QMessageBox::Icon IconOf(core::MessageKind kind)
{
    switch (kind) {
    case core::MessageKind::Error:
        return QMessageBox::Critical;
    case core::MessageKind::Warning:
        return QMessageBox::Warning;
    case core::MessageKind::Information:
        break;
    }
    return QMessageBox::Information;
}

QMessageBox::StandardButtons ButtonsOf(core::Buttons buttons)
{
    switch (buttons) {
    case core::Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case core::Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case core::Buttons::YesNoAllCancel:
        break;
    }
    return QMessageBox::Yes | QMessageBox::No | QMessageBox::YesToAll | QMessageBox::Cancel;
}

// QApplication::processEvents is overloaded, so this gives the core a plain function without
// parameters. User input is handled during the call, in the middle of the long operation.
void ProcessEvents()
{
    QApplication::processEvents();
}

} // namespace

void QtReporter::Message(core::MessageKind kind, const std::string &text)
{
    QMessageBox box(IconOf(kind), QApplication::applicationDisplayName(), FromAnsi(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setObjectName("ReporterMessage");
    box.exec();
}

core::Answer QtReporter::Ask(core::MessageKind kind, const std::string &text, core::Buttons buttons)
{
    QMessageBox box(IconOf(kind), QApplication::applicationDisplayName(), FromAnsi(text), ButtonsOf(buttons),
                    QApplication::activeWindow());
    box.setObjectName("ReporterQuestion");
    // The Cancel button has no case of its own and takes the default branch.
    switch (box.exec()) {
    case QMessageBox::Yes:
        return core::Answer::Yes;
    case QMessageBox::No:
        return core::Answer::No;
    case QMessageBox::YesToAll:
        return core::Answer::All;
    default:
        // Closing the box is no answer: the cautious one where there is a choice.
        return buttons == core::Buttons::YesNo ? core::Answer::No : core::Answer::Cancel;
    }
}

void InstallQtReporting()
{
    // Static because the core is given only its address, which must stay valid after this function
    // returns.
    static QtReporter installed;
    core::InstallReporter(&installed);
    core::InstallEventProcessor(&ProcessEvents);
}

} // namespace veltrix::platform
