/*
 * Shows a list kept elsewhere as a read-only table with one selectable row. Callers size it with
 * Reset and fill it with SetCell; a row dragged by its header is reported and not moved. One row
 * remains at the least, so an empty list shows a blank line.
 */
#include "platform/ui/impgrid.h"

#include <QHeaderView>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

namespace {

// 1.2 times the height of "HIY" in the grid's font.
int textRowHeight(const QWidget &grid)
{
    return static_cast<int>(
        std::lround(1.2 * grid.fontMetrics().boundingRect(QStringLiteral("HIY")).height()));
}

} // namespace

TImpGrid::TImpGrid(const QStringList &titles, const QList<int> &widths, QWidget *parent)
    : QTableWidget(parent)
{
    setColumnCount(static_cast<int>(titles.size()));
    setHorizontalHeaderLabels(titles);
    // Stops at the shorter list; columns without a given width keep the default.
    for (int column = 0; column < widths.size() && column < columnCount(); ++column)
        setColumnWidth(column, widths[column]);
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(textRowHeight(*this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A dragged row header is put back and the move reported; the list behind the grid decides.
    connect(verticalHeader(), &QHeaderView::sectionMoved, this, [this](int, int from, int to) {
        // Moving the section back would emit sectionMoved again and re-enter this handler. A drag
        // from 2 to 5 is undone, then reported as RowMoved(2, 5).
        const QSignalBlocker blocker(verticalHeader());
        verticalHeader()->moveSection(to, from);
        emit RowMoved(from, to);
    });
    Reset(0);
}

void TImpGrid::Reset(int count)
{
    clearContents();
    setRowCount(std::max(count, 1));
}

void TImpGrid::ResetNumbered(int count)
{
    Reset(count);
    // Runs to count, not rowCount, so the blank row of an empty list gets no number.
    for (int row = 0; row < count; ++row)
        setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
}

void TImpGrid::SetCell(int row, int column, const QString &text)
{
    if (QTableWidgetItem *existing = item(row, column))
        existing->setText(text);
    else
        setItem(row, column, new QTableWidgetItem(text));
}

QString TImpGrid::Cell(int row, int column) const
{
    // A cell that was never set has no item and reads as empty text.
    const QTableWidgetItem *cell = item(row, column);
    return cell ? cell->text() : QString();
}

int TImpGrid::SelectedRow() const
{
    // Gives -1 when there is no current cell.
    return currentRow();
}

void TImpGrid::SelectRow(int row)
{
    // Rows out of range are ignored. Without a current cell the column is -1, so it is raised to
    // 0.
    if (row >= 0 && row < rowCount())
        setCurrentCell(row, std::max(currentColumn(), 0));
}

void TImpGrid::SetRowsMovable(bool movable)
{
    // The header is what the user drags, so it shows only while rows can move.
    verticalHeader()->setVisible(movable);
    verticalHeader()->setSectionsMovable(movable);
}
