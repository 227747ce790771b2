// veltrix: the desktop program. Reads the settings, type sets and gallery, then runs the main
// window; the command line is handled by the main window once it runs.
#include "platform/ui/qt_reporter.h"
#include "shell/automation_server.h"
#include "shell/mdi.h"
#include "shell/registration.h"
#include "shell/startup.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>

using namespace veltrix;

namespace {

bool registerProgram()
{
    try {
        shell::RegisterServer(QCoreApplication::applicationFilePath().toStdString());
        return true;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "veltrix: cannot register the automation server: %s\n", error.what());
        return false;
    }
}

} // namespace

int main(int argc, char **argv)
{
    QStringList commandLine;
    for (int i = 1; i < argc; ++i)
        commandLine << QString::fromLocal8Bit(argv[i]);
    const shell::StartMode startMode = shell::StartModeOf(commandLine);
    // Registration opens no window, so it needs no display.
    if (startMode == shell::StartMode::RegisterServer || startMode == shell::StartMode::UnregisterServer) {
        QCoreApplication core(argc, argv);
        if (startMode == shell::StartMode::UnregisterServer)
            return shell::UnregisterServer() ? 0 : 1;
        return registerProgram() ? 0 : 1;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName("Veltrix");
    QApplication::setApplicationDisplayName("Veltrix");
    QApplication::setApplicationVersion(VELTRIX_VERSION);
    QApplication::setOrganizationName("Veltrix");
    QApplication::setDesktopFileName("veltrix");
    QApplication::setWindowIcon(QIcon(":/veltrix/veltrix.svg"));
    platform::InstallQtReporting();
    shell::InstallShellWindows();

    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    // Written at each start, so that a moved program registers its new place.
    registerProgram();

    shell::ShellSession session(QApplication::applicationDirPath().toStdString());
    if (session.typeSets() == gen::TypeSetLoad::Failed)
        return 1;

    const bool automation = startMode == shell::StartMode::Automation;
    Tf_mdimain window(session.settings(), arguments, automation);
    // Also when the window is hidden (automation), where closing it ends nothing by itself.
    QObject::connect(&window, &Tf_mdimain::terminateRequested, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    shell::AutomationServer server(window, session.settings(), automation);
    if (!automation)
        window.show();
    return QApplication::exec();
}
