/*
 * Lists the tables an Oracle log-in left in the engine and turns the chosen ones into a new
 * project. A table's position in AllTables links the list item to the engine row, so that list
 * must keep its order while it is on show. A run copies the option boxes to the engine, lends it a
 * project to fill and passes the result to showProject.
 */
#include "reverse/ui/revora_window.h"

#include "core/reporting.h"
#include "reverse/rev_error.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QTime>

using namespace veltrix;

namespace {
constexpr std::uint16_t kOracleSet = 30;
}

TRevOraWindow::TRevOraWindow(QWidget *parent, const QString &title)
    : TRevServerWindow(parent, title, true, "ch_uzavrit")
{
    m_engine.OnProgress = [this](const reverse::TRevEngine &, const std::string &line) { logText(line); };
}

void TRevOraWindow::listTables()
{
    for (int i = 0; i < m_engine.AllTables.Count(); ++i)
        listTable(m_engine.AllTables.Strings(i), i);
}

void TRevOraWindow::setChosen(int table, bool chosen)
{
    if (table >= 0 && table < m_engine.AllTables.Count())
        m_engine.AllTables.Objects(table)->Chosen = chosen;
}

void TRevOraWindow::run()
{
    log(tr("Building the model"));
    QElapsedTimer timer;
    timer.start();
    reverse::TOraOptions &options = m_engine.Options;
    options.triggers = ch_triggry->isChecked();
    options.procedures = ch_procedures->isChecked();
    options.views = ch_views->isChecked();
    options.indexes = ch_indexy->isChecked();
    options.perEntity = rgTriggersEntity->isChecked();
    auto project = std::make_unique<core::tprojekt>();
    project->InitNewModel(kOracleSet);
    // The engine only borrows the project. Its pointer is reset on success and on ERevError,
    // before the project is handed on or destroyed.
    m_engine.SetProject(project.get());
    try {
        m_engine.Run();
    } catch (const reverse::ERevError &error) {
        m_engine.SetProject(nullptr);
        core::ShowError(error.what());
        return;
    }
    m_engine.SetProject(nullptr);
    project->font.name = "Arial";
    project->font.size = 8;
    // Elapsed milliseconds are added to midnight to get a clock format: 65250 ms prints as
    // 00:01:05.250.
    showProject(std::move(project),
                tr("Done in %1")
                    .arg(QTime(0, 0).addMSecs(static_cast<int>(timer.elapsed())).toString("HH:mm:ss.zzz")));
}
