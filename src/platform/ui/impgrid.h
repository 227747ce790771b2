#pragma once

#include <QList>
#include <QStringList>
#include <QTableWidget>

// A read-only string grid whose column titles and widths are given with the form. Data rows
// start at 0; there is always at least one, blank when the list it shows is empty.
class TImpGrid : public QTableWidget
{
    Q_OBJECT
public:
    explicit TImpGrid(const QStringList &titles, const QList<int> &widths = {}, QWidget *parent = nullptr);

    // Sets the number of rows for `count` items (at least one) and blanks every cell.
    void Reset(int count);
    // The same, with column 0 numbering the items from 1.
    void ResetNumbered(int count);
    void SetCell(int row, int column, const QString &text);
    QString Cell(int row, int column) const;
    int SelectedRow() const;
    void SelectRow(int row);
    // Shows the row headers and lets the user drag a row by its header; the grid keeps its own
    // order and reports the move through RowMoved.
    void SetRowsMovable(bool movable);

signals:
    void RowMoved(int from, int to);
};
