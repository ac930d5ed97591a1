/*
 * Builds a text grid on QTableWidget. Grid row 0 is the header when there is a title row. Column
 * alignments and pick lists are kept by the grid and applied by a private delegate. A single click
 * on an already selected cell opens the editor only after the double-click interval, timed by a
 * basic timer; a double click or a key stops that timer. Tab walks the editable cells in reading
 * order and leaves the grid at either end. Ctrl+Tab leaves at once, from the view or from an open
 * editor. editingDone reports the cell of each editor that is closed or committed.
 */
#include "platform/stringgrid.h"

#include "platform/lineedits.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QTimerEvent>

namespace {

// The editor of a column with a pick list: a box that takes any text and
// leaves room for three characters beside its list's arrow.
void preparePickBox(QComboBox &box)
{
    // pickBoxWidth measures a box prepared here too, so the width it reports matches the editors.
    box.setEditable(true);
    // NoInsert keeps typed text out of the list; the text still reaches the cell through
    // currentText.
    box.setInsertPolicy(QComboBox::NoInsert);
    box.setMinimumContentsLength(3);
    box.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
}

// Draws and edits cells with the column's alignment; a column with a pick
// list gets an editable combo box, so the list offers values but any text
// may still be typed.
class CellDelegate final : public QStyledItemDelegate
{
public:
    explicit CellDelegate(StringGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        const QStringList values = m_grid->pickList(index.column());
        // A column without a pick list, or with an empty one, gets the base delegate's editor.
        if (!values.isEmpty()) {
            auto *combo = new QComboBox(parent);
            preparePickBox(*combo);
            combo->addItems(values);
            combo->lineEdit()->setAlignment(m_grid->columnAlignment(index.column()));
            lineedits::holdWholeTexts(*combo->lineEdit());
            return combo;
        }
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            line->setAlignment(m_grid->columnAlignment(index.column()));
            // A cell holds any text; editing it must not cut it.
            lineedits::holdWholeTexts(*line);
        }
        return editor;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            // Setting the edit text, rather than choosing a list entry, shows a cell text that is
            // not in the list just as it is.
            combo->setEditText(index.data(Qt::EditRole).toString());
            // Typing replaces the cell's text, as in the other columns.
            combo->lineEdit()->selectAll();
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override
    {
        if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            // For an editable box currentText is the edited text, so text that is in no list entry
            // is still stored.
            model->setData(index, combo->currentText(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

protected:
    // Ctrl+Tab leaves the grid at once, also from an open editor; plain Tab
    // is the view's, which moves to the next cell.
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
            auto *editor = qobject_cast<QWidget *>(object);
            // The qobject_cast makes sure the filtered object is a widget before it is treated as
            // an editor.
            if (tab && editor && (key->modifiers() & Qt::ControlModifier)) {
                const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
                // Committing before closing keeps what was typed. The cell is closed with NoHint
                // so that the view does not step to another cell before the focus leaves.
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                m_grid->leaveGrid(forward);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Only the horizontal part is kept per column; vertical centring is added here for every
        // cell.
        option->displayAlignment = m_grid->columnAlignment(index.column()) | Qt::AlignVCenter;
    }

private:
    StringGrid *m_grid;
};

} // namespace

StringGrid::StringGrid(QWidget *parent) : QTableWidget(parent)
{
    setItemDelegate(new CellDelegate(this));
    // The view's own click edit drops the keys typed while it waits for a
    // possible double click; the grid waits its own way.
    setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked
                    | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // One cell at a time is selected, which the click-to-edit check in the mouse handlers relies
    // on.
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(true);
    setWordWrap(false);
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    // A press on a title is a press on row 0, not a column selection. The
    // header reports only the left button; watch its presses of any button.
    disconnect(horizontalHeader(), &QHeaderView::sectionPressed, this, &QTableView::selectColumn);
    horizontalHeader()->viewport()->installEventFilter(this);
}

bool StringGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto *press = static_cast<QMouseEvent *>(event);
        // logicalIndexAt gives -1 for a press beyond the last section, so the column is -1 there.
        emit mousePressed(horizontalHeader()->logicalIndexAt(press->position().toPoint()), 0, press->button());
    }
    // The press is passed on, so the header still handles it as usual.
    return QTableWidget::eventFilter(watched, event);
}

void StringGrid::setTitleRow(bool titleRow)
{
    m_titleRow = titleRow;
    horizontalHeader()->setVisible(titleRow);
}

int StringGrid::rows() const
{
    return gridRow(rowCount());
}

void StringGrid::setRows(int rows)
{
    // qMax keeps the table's row count from going below zero.
    setRowCount(qMax(0, tableRow(rows)));
}

QString StringGrid::cells(int col, int row) const
{
    // With a title row, grid row 0 reads the header item, and a missing header item reads as
    // empty.
    if (m_titleRow && row == 0) {
        const QTableWidgetItem *title = horizontalHeaderItem(col);
        return title ? title->text() : QString();
    }
    const QTableWidgetItem *cell = item(tableRow(row), col);
    return cell ? cell->text() : QString();
}

void StringGrid::setCells(int col, int row, const QString &text)
{
    Q_ASSERT(col >= 0 && col < columns() && row >= 0 && row < rows());
    // Out-of-range writes stop debug builds at the assertion and are ignored otherwise.
    if (col < 0 || col >= columns() || row < 0 || row >= rows())
        return;
    if (m_titleRow && row == 0) {
        QTableWidgetItem *title = horizontalHeaderItem(col);
        if (!title) {
            // Items are created on their first write, so cells never written read as empty text.
            title = new QTableWidgetItem;
            setHorizontalHeaderItem(col, title);
        }
        title->setText(text);
        return;
    }
    QTableWidgetItem *cell = item(tableRow(row), col);
    if (!cell) {
        cell = new QTableWidgetItem;
        setItem(tableRow(row), col, cell);
    }
    cell->setText(text);
}

void StringGrid::clearCells()
{
    // The title row is skipped, so column titles survive clearing.
    for (int row = m_titleRow ? 1 : 0; row < rows(); ++row) {
        for (int col = 0; col < columns(); ++col)
            setCells(col, row, QString());
    }
}

void StringGrid::setColumnAlignment(int col, Qt::Alignment alignment)
{
    // Vertical bits are dropped because the delegate adds its own vertical centring; the repaint
    // shows the change at once.
    m_alignments.insert(col, alignment & Qt::AlignHorizontal_Mask);
    viewport()->update();
}

Qt::Alignment StringGrid::columnAlignment(int col) const
{
    return m_alignments.value(col, Qt::AlignLeft);
}

void StringGrid::setPickList(int col, const QStringList &values)
{
    m_pickLists.insert(col, values);
}

QStringList StringGrid::pickList(int col) const
{
    return m_pickLists.value(col);
}

int StringGrid::pickBoxWidth() const
{
    // A temporary box prepared like the editors, in the grid's font, measures the width a pick
    // column needs.
    QComboBox box;
    preparePickBox(box);
    box.setFont(font());
    return box.sizeHint().width();
}

QPoint StringGrid::cellAt(const QPoint &viewportPos) const
{
    const QModelIndex index = indexAt(viewportPos);
    // A point outside every cell gives (-1, -1), as column and row.
    if (!index.isValid())
        return {-1, -1};
    return {index.column(), gridRow(index.row())};
}

void StringGrid::editCurrentCell()
{
    // Nothing happens while an editor is open, so a running edit is not reopened.
    if (currentIndex().isValid() && state() != QAbstractItemView::EditingState)
        edit(currentIndex());
}

int StringGrid::currentGridRow() const
{
    return currentRow() < 0 ? -1 : gridRow(currentRow());
}

void StringGrid::setCurrentCell(int col, int row)
{
    QTableWidget::setCurrentCell(tableRow(row), col);
}

void StringGrid::mousePressEvent(QMouseEvent *event)
{
    const QPoint cell = cellAt(event->position().toPoint());
    emit mousePressed(cell.x(), cell.y(), event->button());
    // A new press cancels a pending click edit. It also records whether the pressed cell was
    // already selected before the view changes the selection.
    m_clickEdit.stop();
    m_releaseFromDoubleClick = false;
    m_pressed = indexAt(event->position().toPoint());
    m_pressedSelected = m_pressed.isValid() && selectionModel()->isSelected(m_pressed);
    QTableWidget::mousePressEvent(event);
}

void StringGrid::mouseReleaseEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // Only a release on the same cell, which was selected before its press and is not the release
    // that ends a double click, starts the delayed edit.
    const bool clickOnSelected =
        index.isValid() && index == m_pressed && m_pressedSelected && !m_releaseFromDoubleClick;
    QTableWidget::mouseReleaseEvent(event);
    if (clickOnSelected && state() != EditingState)
        m_clickEdit.start(QApplication::doubleClickInterval(), this);
}

void StringGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The double click opens the editor itself.
    m_clickEdit.stop();
    // The release that follows this double click must not start the delayed edit.
    m_releaseFromDoubleClick = true;
    QTableWidget::mouseDoubleClickEvent(event);
}

void StringGrid::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_clickEdit.timerId()) {
        QTableWidget::timerEvent(event);
        return;
    }
    m_clickEdit.stop();
    // The editor opens only when the current cell is still the cell that was pressed.
    if (currentIndex() == m_pressed)
        editCurrentCell();
}

void StringGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Read the cell before the base class moves to the next one (Tab).
    const int col = currentColumn();
    const int row = currentGridRow();
    const bool forward = hint == QAbstractItemDelegate::EditNextItem;
    // Tab past the last tab stop, or Backtab before the first, counts as leaving. The hint is then
    // dropped so that the base class stays on the cell, and the focus leaves only after
    // editingDone.
    const bool leaving = (forward || hint == QAbstractItemDelegate::EditPreviousItem)
                         && !adjacentCell(currentIndex(), forward).isValid();
    QTableWidget::closeEditor(editor, leaving ? QAbstractItemDelegate::NoHint : hint);
    emit editingDone(col, row);
    if (leaving)
        leaveGrid(forward);
}

bool StringGrid::commitOpenEditor()
{
    const QModelIndex index = currentIndex();
    QWidget *editor = index.isValid() ? indexWidget(index) : nullptr;
    if (!editor)
        return false;
    // Comparing the text before and after the commit shows whether anything changed. An unchanged
    // cell reports nothing and gives false.
    const QString before = index.data(Qt::EditRole).toString();
    commitData(editor);
    if (index.data(Qt::EditRole).toString() == before)
        return false;
    emit editingDone(index.column(), gridRow(index.row()));
    return true;
}

void StringGrid::leaveGrid(bool forward)
{
    // QWidget's version is called so that the grid's own override does not move to another cell
    // instead of leaving.
    QWidget::focusNextPrevChild(forward);
}

bool StringGrid::isTabStop(int tableRow, int col) const
{
    // Hidden cells are skipped by Tab, and so are cells that are not both editable and enabled.
    if (isRowHidden(tableRow) || isColumnHidden(col))
        return false;
    const Qt::ItemFlags flags = model()->flags(model()->index(tableRow, col));
    return (flags & Qt::ItemIsEditable) && (flags & Qt::ItemIsEnabled);
}

QModelIndex StringGrid::adjacentCell(const QModelIndex &index, bool forward) const
{
    const int cols = columnCount();
    const int cells = rowCount() * cols;
    // Cells are numbered in reading order; in 3 columns, row 1 column 2 is number 5. With no
    // current index the walk starts just before the first cell or just after the last.
    int at = index.isValid() ? index.row() * cols + index.column() : (forward ? -1 : cells);
    for (at += forward ? 1 : -1; at >= 0 && at < cells; at += forward ? 1 : -1) {
        // Dividing by the column count turns the number back into a row, and the remainder into a
        // column.
        if (isTabStop(at / cols, at % cols))
            return model()->index(at / cols, at % cols);
    }
    // An invalid index means there is no tab stop in that direction, which the callers take as
    // leaving the grid.
    return {};
}

QModelIndex StringGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    // Tab walks the cells in reading order and stops at the ends, so that
    // the focus can leave the grid instead of wrapping around.
    if (cursorAction == MoveNext || cursorAction == MovePrevious)
        return adjacentCell(currentIndex(), cursorAction == MoveNext);
    return QTableWidget::moveCursor(cursorAction, modifiers);
}

bool StringGrid::focusNextPrevChild(bool next)
{
    if (tabKeyNavigation()) {
        const QModelIndex target = adjacentCell(currentIndex(), next);
        if (target.isValid()) {
            setCurrentIndex(target);
            return true;
        }
    }
    // When no cell follows, QWidget's version moves the focus out of the grid instead of letting
    // the view step through its cells.
    return QWidget::focusNextPrevChild(next);
}

void StringGrid::keyPressEvent(QKeyEvent *event)
{
    // The key decides; a typed character opens the editor with itself.
    m_clickEdit.stop();
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    // Ctrl+Tab leaves forward and Ctrl+Shift+Tab, or Ctrl+Backtab, leaves backward, even where a
    // cell follows.
    if (tab && (event->modifiers() & Qt::ControlModifier)) {
        leaveGrid(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void StringGrid::focusInEvent(QFocusEvent *event)
{
    // Tabbing in starts at the first cell, tabbing back in at the last one.
    const bool tabbedIn = event->reason() == Qt::TabFocusReason;
    if (tabbedIn || event->reason() == Qt::BacktabFocusReason) {
        // Entering by Tab starts at the first tab stop, and entering by Backtab starts at the
        // last. Other reasons, such as a click, keep the current cell.
        const QModelIndex start = adjacentCell(QModelIndex(), tabbedIn);
        if (start.isValid() && start != currentIndex())
            setCurrentIndex(start);
    }
    QTableWidget::focusInEvent(event);
}

void commitOpenCellEditors(QWidget &window)
{
    for (StringGrid *grid : window.findChildren<StringGrid *>()) {
        // findChildren also finds grids inside dialogs parented to this window. The window check
        // keeps only the grids that this window itself shows.
        if (grid->window() == &window)
            grid->commitOpenEditor();
    }
}
