#pragma once

#include <QBasicTimer>
#include <QHash>
#include <QPersistentModelIndex>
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
    // Width of a cell whose pick list's box shows three characters beside
    // its arrow.
    int pickBoxWidth() const;

    // Grid position of a point in viewport coordinates; (-1, -1) off the cells.
    QPoint cellAt(const QPoint &viewportPos) const;
    // Opens the in-place editor of the current cell.
    void editCurrentCell();
    // Grid row of the current cell, -1 when there is none.
    int currentGridRow() const;
    int currentGridCol() const { return currentColumn(); }
    void setCurrentCell(int col, int row);

    // Writes the text of an open cell editor into its cell, as finishing the
    // edit does, and reports editingDone when the cell changed. The editor
    // stays open. True when the cell changed.
    bool commitOpenEditor();

    // Moves the focus to the widget after (or before) the grid in the
    // window's tab order.
    void leaveGrid(bool forward);

signals:
    // A mouse button went down on a cell, a title or the grid's empty area.
    void mousePressed(int col, int row, Qt::MouseButton button);
    // A cell edit was finished (the editor was closed).
    void editingDone(int col, int row);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The editable cell after (or before) index in reading order; invalid
    // past the last (or before the first) one. Fixed cells are skipped.
    QModelIndex adjacentCell(const QModelIndex &index, bool forward) const;
    bool isTabStop(int tableRow, int col) const;

    int tableRow(int row) const { return m_titleRow ? row - 1 : row; }
    int gridRow(int tableRow) const { return m_titleRow ? tableRow + 1 : tableRow; }

    bool m_titleRow = true;
    // A click on the selected cell opens its editor once no double click
    // can follow; a key pressed meanwhile opens it at once with that key.
    QBasicTimer m_clickEdit;
    QPersistentModelIndex m_pressed;
    bool m_pressedSelected = false;
    bool m_releaseFromDoubleClick = false;
    QHash<int, Qt::Alignment> m_alignments;
    QHash<int, QStringList> m_pickLists;
};

// Commits the open cell editor of every grid of window (not of the windows
// it owns), so that a command reads exactly what the user sees. Every
// command that reads or writes the invoice calls this first.
void commitOpenCellEditors(QWidget &window);
