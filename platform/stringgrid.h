#pragma once

#include <QHash>
#include <QStringList>
#include <QTableWidget>

// A grid of texts addressed as cells(col, row). With a title row, row 0 is
// the title row (shown as the column header) and the data rows count from 1;
// without one, the data rows count from 0. Every index shift lives here.
class StringGrid final : public QTableWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StringGrid)
    Q_PROPERTY(bool titleRow READ hasTitleRow WRITE setTitleRow)

public:
    explicit StringGrid(QWidget *parent = nullptr);

    // Switches the meaning of row 0; the data rows (rowCount()) stay.
    bool hasTitleRow() const { return m_titleRow; }
    void setTitleRow(bool titleRow);

    // Columns, and rows including the title row.
    int columns() const { return columnCount(); }
    int rows() const;
    void setRows(int rows);

    QString cells(int col, int row) const;
    void setCells(int col, int row, const QString &text);
    // Empties every cell below the title row; the titles stay.
    void clearCells();

    void setColumnAlignment(int col, Qt::Alignment alignment);
    Qt::Alignment columnAlignment(int col) const;

    // Values the cell editor of a column offers; typing stays free.
    void setPickList(int col, const QStringList &values);
    QStringList pickList(int col) const;

    // Grid position of a point in viewport coordinates; (-1, -1) off the cells.
    QPoint cellAt(const QPoint &viewportPos) const;
    // Opens the in-place editor of the current cell.
    void editCurrentCell();
    // Grid row of the current cell, -1 when there is none.
    int currentGridRow() const;
    int currentGridCol() const { return currentColumn(); }
    void setCurrentCell(int col, int row);

signals:
    // A mouse button went down on a cell, a title or the grid's empty area.
    void mousePressed(int col, int row, Qt::MouseButton button);
    // A cell edit was finished (the editor was closed).
    void editingDone(int col, int row);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    int tableRow(int row) const { return m_titleRow ? row - 1 : row; }
    int gridRow(int tableRow) const { return m_titleRow ? tableRow + 1 : tableRow; }
    void titlePressed(int col);

    bool m_titleRow = true;
    QHash<int, Qt::Alignment> m_alignments;
    QHash<int, QStringList> m_pickLists;
};
