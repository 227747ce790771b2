#pragma once

#include <QString>
#include <QStringList>

#include <string_view>

class QFrame;
class QPushButton;
class QTableWidget;
class QWidget;

namespace veltrix::catalogs {

// A read-only grid of the catalog windows: column 0 numbers the rows from 1, the header row
// holds the headings. Always at least one (empty) data row.
QTableWidget *MakeGrid(QWidget *parent, const char *name, const QStringList &headings);
// Clears the grid and gives it max(rows, 1) data rows, numbered.
void ResetGrid(QTableWidget &grid, int rows);
void SetCell(QTableWidget &grid, int row, int column, std::string_view ansiText);
// The text of a cell, empty when the cell was never filled.
QString CellText(const QTableWidget &grid, int row, int column);

QPushButton *MakeButton(QWidget *parent, const char *name, const QString &caption);
QFrame *MakePanel(QWidget *parent, const char *name);

} // namespace veltrix::catalogs

#include <string>

namespace veltrix::catalogs {

// A yes/no question through the reporter; true on yes.
bool Confirm(const std::string &question);

} // namespace veltrix::catalogs
