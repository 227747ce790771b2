/*
 * Connects the ODBC environment to the window's source box and log, activating it around each use
 * and catching ERevError here.
 */
#include "reverse/ui/odbc_sources.h"

#include "core/reporting.h"
#include "reverse/odbc_env.h"
#include "reverse/rev_error.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPlainTextEdit>

namespace veltrix::reverse_ui {

void FillDataSources(reverse::TOdbcEnv &env, QComboBox &box, const LogLine &log)
{
    try {
        env.SetActive(true);
        // Clearing the box also loses its text, so it is saved first.
        const QString current = box.currentText();
        box.clear();
        for (const std::string &name : env.DataSources())
            box.addItem(QString::fromStdString(name));
        box.setCurrentText(current);
        env.SetActive(false);
    } catch (const reverse::ERevError &error) {
        log(QString::fromLocal8Bit(error.what()));
    }
}

void ManageDataSources(reverse::TOdbcEnv &env, QWidget *owner, QComboBox &box, const LogLine &log)
{
    try {
        env.SetActive(true);
        env.ManageDataSources(owner);
        env.SetActive(false);
    } catch (const reverse::ERevError &error) {
        core::ShowError(error.what());
    }
    // Runs even after the dialog failed, so the box still gets refreshed.
    FillDataSources(env, box, log);
}

void AppendLogLine(QPlainTextEdit &memo, const QString &line)
{
    memo.appendPlainText(line);
    // Repaints now but holds back clicks and keys, which could otherwise start another action
    // mid-read.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace veltrix::reverse_ui
