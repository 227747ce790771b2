#include "catalogs/catalog_grid.h"

#include "platform/ansi_text.h"

#include <QFrame>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

namespace veltrix::catalogs {

QTableWidget *MakeGrid(QWidget *parent, const char *name, const QStringList &headings)
{
    auto *grid = new QTableWidget(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setColumnCount(int(headings.size()) + 1);
    grid->setHorizontalHeaderLabels(QStringList{QString()} + headings);
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->horizontalHeader()->setStretchLastSection(true);
    ResetGrid(*grid, 0);
    return grid;
}

void ResetGrid(QTableWidget &grid, int rows)
{
    grid.clearContents();
    grid.setRowCount(rows < 1 ? 1 : rows);
    for (int row = 0; row < rows; ++row)
        grid.setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
}

void SetCell(QTableWidget &grid, int row, int column, std::string_view ansiText)
{
    grid.setItem(row, column, new QTableWidgetItem(platform::FromAnsi(ansiText)));
}

QString CellText(const QTableWidget &grid, int row, int column)
{
    const QTableWidgetItem *item = grid.item(row, column);
    return item ? item->text() : QString();
}

QPushButton *MakeButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

QFrame *MakePanel(QWidget *parent, const char *name)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    return panel;
}

} // namespace veltrix::catalogs

#include "core/reporting.h"

namespace veltrix::catalogs {

bool Confirm(const std::string &question)
{
    return core::reporter().Ask(core::MessageKind::Warning, question, core::Buttons::YesNo) ==
           core::Answer::Yes;
}

} // namespace veltrix::catalogs
