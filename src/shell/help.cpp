/*
 * Finds the user guide's start page from the program's folder and hands it to the desktop to open,
 * or reports the path when no file is there.
 */
#include "shell/help.h"

#include "core/reporting.h"
#include "core/tglobal.h"
#include "platform/ansi_text.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace veltrix::shell {

QString UserGuidePath()
{
    const auto dir = QCoreApplication::applicationDirPath().toStdString();
    return QString::fromStdString(core::ProgramFile(dir, "guide/index.html").string());
}

void ShowUserGuide(const QString &section)
{
    const QString path = UserGuidePath();
    if (!QFileInfo::exists(path)) {
        core::ShowError("The user guide is missing: " + platform::ToAnsi(path));
        return;
    }
    QUrl url = QUrl::fromLocalFile(path);
    // Set separately, since fromLocalFile takes a '#' as part of the file name; "start" gives
    // index.html#start.
    if (!section.isEmpty())
        url.setFragment(section);
    QDesktopServices::openUrl(url);
}

} // namespace veltrix::shell
