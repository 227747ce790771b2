/*
 * Ties a SQL Server reader window to its engine: it lists the user tables found at log-in and
 * turns a run into a project. Tables are identified by their index in SpTables throughout, so the
 * rows must keep their positions while they are listed.
 */
#include "reverse/ui/revmssql_window.h"

#include "core/reporting.h"
#include "platform/ansi_text.h"
#include "reverse/rev_error.h"

#include <QCheckBox>

using namespace veltrix;

namespace {
constexpr std::uint16_t kMssqlSet = 60;
}

TRevMssqlWindow::TRevMssqlWindow(QWidget *parent, const QString &title, const char *closeName)
    : TRevServerWindow(parent, title, false, closeName)
{
    m_engine.OnProgress = [this](const reverse::TRevEngine &, const std::string &line) { logText(line); };
}

void TRevMssqlWindow::listUserTables()
{
    for (int i = 0; i < m_engine.SpTables.Count(); ++i) {
        reverse::tSpTable &table = *m_engine.SpTables.Objects(i);
        // Sets the flag on each row, listed or not. With types "S" and "U" in rows 0 and 1, row 0
        // is switched off and row 1 is listed under index 1.
        table.Chosen = table.Type == "U";
        if (table.Chosen)
            listTable(table.Qualifier + "." + table.Owner + "." + table.Name, i);
    }
}

void TRevMssqlWindow::setChosen(int table, bool chosen)
{
    if (table >= 0 && table < m_engine.SpTables.Count())
        m_engine.SpTables.Objects(table)->Chosen = chosen;
}

void TRevMssqlWindow::run()
{
    reverse::TMssqlOptions &options = m_engine.Options;
    options.triggers = ch_triggry->isChecked();
    options.procedures = ch_procedures->isChecked();
    options.indexes = ch_indexy->isChecked();
    options.views = ch_views->isChecked();
    auto project = std::make_unique<core::tprojekt>();
    project->InitNewModel(kMssqlSet);
    project->font.name = "Arial";
    project->font.size = 10;
    // The engine outlives this local project, so its pointer is reset on both ways out, before the
    // project is freed or handed over.
    m_engine.SetProject(project.get());
    try {
        m_engine.Run();
    } catch (const reverse::ERevError &error) {
        // The half-built project goes with the error.
        m_engine.SetProject(nullptr);
        log(QString::fromLocal8Bit(error.what()));
        core::ShowError(error.what());
        return;
    }
    m_engine.SetProject(nullptr);
    showProject(std::move(project), tr("Done"));
}
