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

int main(int argc, char **argv)
{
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
    const shell::StartMode mode = shell::StartModeOf(arguments);
    if (mode == shell::StartMode::UnregisterServer)
        return shell::UnregisterServer() ? 0 : 1;
    // Written at each start, so that a moved program registers its new place.
    try {
        shell::RegisterServer(QApplication::applicationFilePath().toStdString());
    } catch (const std::exception &error) {
        if (mode == shell::StartMode::RegisterServer) {
            std::fprintf(stderr, "veltrix: cannot register the automation server: %s\n", error.what());
            return 1;
        }
    }
    if (mode == shell::StartMode::RegisterServer)
        return 0;

    shell::ShellSession session(QApplication::applicationDirPath().toStdString());
    if (session.typeSets() == gen::TypeSetLoad::Failed)
        return 1;

    const bool automation = mode == shell::StartMode::Automation;
    Tf_mdimain window(session.settings(), arguments, automation);
    // Also when the window is hidden (automation), where closing it ends nothing by itself.
    QObject::connect(&window, &Tf_mdimain::terminateRequested, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    shell::AutomationServer server(window, session.settings(), automation);
    if (!automation)
        window.show();
    return QApplication::exec();
}
