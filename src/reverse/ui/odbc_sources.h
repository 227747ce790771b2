#pragma once

#include <QString>

#include <functional>

class QComboBox;
class QPlainTextEdit;
class QWidget;

namespace veltrix::reverse {
class TOdbcEnv;
}

namespace veltrix::reverse_ui {

using LogLine = std::function<void(const QString &line)>;

// Lists the driver manager's data sources in the box, keeping what was typed there; a driver
// manager that cannot be reached is reported on the log.
void FillDataSources(reverse::TOdbcEnv &env, QComboBox &box, const LogLine &log);
// The driver manager's own data-source dialog; the box lists the sources again afterwards.
void ManageDataSources(reverse::TOdbcEnv &env, QWidget *owner, QComboBox &box, const LogLine &log);
// A line of a reader's log, shown at once: long reads keep the window alive between lines.
void AppendLogLine(QPlainTextEdit &memo, const QString &line);

} // namespace veltrix::reverse_ui
