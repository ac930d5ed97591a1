/*
 * Checks StringGrid, a table widget addressed as (column, row) in which row 0 is the title row
 * shown as the horizontal header, so grid row r lives in table row r − 1; with the title row off,
 * row 0 is data. TitledGrid and TabWindow build small grids. The tests drive them through real
 * editors, mouse presses and key presses, and watch the editingDone and mousePressed signals,
 * whose first two arguments are column and row. Editors are found as children of the viewport, and
 * the queued commits they make are flushed with processEvents before a cell is read.
 */
#include "platform/stringgrid.h"
#include "tests/support/qtprinters.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QVBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A grid like the item grid: a title row over three data rows.
struct TitledGrid
{
    // Three table rows sit under three titles, so rows() is 4 and data rows run from 1 to 3.
    // Showing the grid at a fixed size gives visualRect and the header's section positions real
    // points for the mouse test.
    TitledGrid()
    {
        grid.setColumnCount(3);
        grid.setRowCount(3);
        grid.setHorizontalHeaderLabels({"Kód", "Názov", "Dph"});
        grid.resize(400, 200);
        grid.show();
    }
    StringGrid grid;
};

TEST(StringGrid, TitleRowIsRowZeroAndDataRowsCountFromOne)
{
    TitledGrid t;
    // rows() counts the title row (3 table rows + 1 = 4), and row 0 of cells() reads the header
    // labels.
    EXPECT_EQ(t.grid.rows(), 4);
    EXPECT_EQ(t.grid.cells(1, 0), "Názov");

    // setCells takes (col, row) while QTableWidget::item takes (row, col): grid (1, 1) is item(0,
    // 1) and grid (2, 3) is item(2, 2).
    t.grid.setCells(1, 1, "first");
    t.grid.setCells(2, 3, "last");
    EXPECT_EQ(t.grid.item(0, 1)->text(), "first");
    EXPECT_EQ(t.grid.item(2, 2)->text(), "last");
    EXPECT_EQ(t.grid.cells(1, 1), "first");
    EXPECT_EQ(t.grid.cells(2, 3), "last");
    // A cell never written has no item, yet cells() still gives an empty string.
    EXPECT_EQ(t.grid.cells(0, 2), ""); // never written

    // Writing row 0 rewrites the column's header item.
    t.grid.setCells(2, 0, "DPH");
    EXPECT_EQ(t.grid.horizontalHeaderItem(2)->text(), "DPH");
}

TEST(StringGrid, WithoutTitleRowRowZeroIsData)
{
    StringGrid grid;
    grid.setColumnCount(1);
    grid.setRowCount(2);
    // With the title row off, the header is hidden and rows() equals the table's row count, so
    // grid row 0 is table row 0.
    grid.setTitleRow(false);
    EXPECT_EQ(grid.rows(), 2);
    EXPECT_TRUE(grid.horizontalHeader()->isHidden());

    grid.setCells(0, 0, "line one");
    grid.setCells(0, 1, "line two");
    EXPECT_EQ(grid.item(0, 0)->text(), "line one");
    EXPECT_EQ(grid.cells(0, 1), "line two");
}

TEST(StringGrid, ClearCellsKeepsTitles)
{
    TitledGrid t;
    t.grid.setCells(0, 1, "A1");
    t.grid.setCells(2, 3, "19");
    // clearCells empties every data row in every column but leaves row 0, the header labels, as
    // they were.
    t.grid.clearCells();
    for (int row = 1; row < t.grid.rows(); ++row) {
        for (int col = 0; col < t.grid.columns(); ++col)
            EXPECT_EQ(t.grid.cells(col, row), "") << col << "," << row;
    }
    EXPECT_EQ(t.grid.cells(0, 0), "Kód");
}

TEST(StringGrid, PickListOffersValuesButKeepsTypedText)
{
    TitledGrid t;
    // editingDone carries the (col, row) of the committed cell, which is checked after the Return.
    QSignalSpy done(&t.grid, &StringGrid::editingDone);
    // Column 2 gets an editable combo that offers the list in the given order.
    t.grid.setPickList(2, {"0", "23", "19", "5"});
    // Grid cell (2, 2) is table row 1 of column 2.
    t.grid.setCurrentCell(2, 2);
    t.grid.editCurrentCell();

    auto *combo = t.grid.viewport()->findChild<QComboBox *>();
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->isEditable());
    QStringList offered;
    for (int i = 0; i < combo->count(); ++i)
        offered << combo->itemText(i);
    EXPECT_EQ(offered, QStringList({"0", "23", "19", "5"}));

    // A value that is not in the list is kept as typed, since the combo is editable.
    combo->setEditText("7");
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    QCoreApplication::processEvents(); // the editor commits through a queued call
    EXPECT_EQ(t.grid.cells(2, 2), "7");
    ASSERT_EQ(done.count(), 1);
    EXPECT_EQ(done.at(0).at(0).toInt(), 2);
    EXPECT_EQ(done.at(0).at(1).toInt(), 2);
}

TEST(StringGrid, PlainColumnEditsWithALineEditAligned)
{
    TitledGrid t;
    // The column's alignment is carried over to its line-edit editor.
    t.grid.setColumnAlignment(1, Qt::AlignRight);
    t.grid.setCurrentCell(1, 3);
    t.grid.editCurrentCell();
    auto *line = t.grid.viewport()->findChild<QLineEdit *>();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->alignment() & Qt::AlignRight);
    // The text is stored as typed, comma included, with no number parsing.
    line->setText("12,5");
    QTest::keyClick(line, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(t.grid.cells(1, 3), "12,5");
}

TEST(StringGrid, MousePressReportsGridCellAndTitleRow)
{
    TitledGrid t;
    QSignalSpy pressed(&t.grid, &StringGrid::mousePressed);

    // Table row 1 is grid row 2, so the press on the cell reports (2, 2). Presses on the header
    // report row 0 with the column of the pressed section.
    const QRect rect = t.grid.visualRect(t.grid.model()->index(1, 2)); // grid row 2
    QTest::mousePress(t.grid.viewport(), Qt::RightButton, {}, rect.center());
    QHeaderView *header = t.grid.horizontalHeader();
    // Five pixels into section 1, halfway down the header, the point lands inside the section.
    QTest::mousePress(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    QTest::mousePress(header->viewport(), Qt::RightButton, {},
                      QPoint(header->sectionViewportPosition(2) + 5, header->height() / 2));

    ASSERT_EQ(pressed.count(), 3) << "every button, on the cells and on the titles";
    EXPECT_EQ(pressed.at(0).at(0).toInt(), 2);
    EXPECT_EQ(pressed.at(0).at(1).toInt(), 2);
    EXPECT_EQ(pressed.at(0).at(2).value<Qt::MouseButton>(), Qt::RightButton);
    EXPECT_EQ(pressed.at(1).at(0).toInt(), 1);
    EXPECT_EQ(pressed.at(1).at(1).toInt(), 0);
    EXPECT_EQ(pressed.at(2).at(0).toInt(), 2);
    EXPECT_EQ(pressed.at(2).at(1).toInt(), 0);
    EXPECT_EQ(pressed.at(2).at(2).value<Qt::MouseButton>(), Qt::RightButton);
}

// A window with an edit before and after a grid of two columns and two data
// rows whose cell (0, 2) is fixed, as the options window's currency names.
struct TabWindow
{
    // The layout gives the Tab order before, grid, after. The grid has two columns and two data
    // rows, and table item (1, 0), which is grid cell (0, 2), is made non-editable so Tab must
    // step over it.
    TabWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        before = new QLineEdit(&window);
        grid = new StringGrid(&window);
        after = new QLineEdit(&window);
        layout->addWidget(before);
        layout->addWidget(grid);
        layout->addWidget(after);
        grid->setColumnCount(2);
        grid->setRowCount(2);
        grid->setHorizontalHeaderLabels({"A", "B"});
        grid->setCells(0, 2, "fixed");
        QTableWidgetItem *fixed = grid->item(1, 0);
        fixed->setFlags(fixed->flags() & ~Qt::ItemIsEditable);
        window.show();
        // The window is made active so that focus moves and focusWidget report real widgets. Focus
        // starts before the grid, so the first Tab enters it.
        QApplication::setActiveWindow(&window);
        before->setFocus();
    }

    // Presses a key where the focus is, as the user would.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The key goes to the focus widget, which inside the grid may be an open cell editor.
        // processEvents lets queued commits and focus moves finish before the caller looks.
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, modifiers);
        QCoreApplication::processEvents();
    }

    // The grid cell (col, row) of the focus, or (-1, -1) outside the grid.
    QPoint focusCell() const
    {
        QWidget *focus = QApplication::focusWidget();
        // An open editor is a child of the grid's viewport, so isAncestorOf counts it as inside
        // the grid.
        if (focus != grid && !grid->isAncestorOf(focus))
            return {-1, -1};
        return {grid->currentGridCol(), grid->currentGridRow()};
    }

    QWidget window;
    QLineEdit *before;
    StringGrid *grid;
    QLineEdit *after;
};

TEST(StringGrid, TabWalksTheCellsSkipsFixedOnesAndLeavesAfterTheLastCell)
{
    // The cells come in the order (0, 1), (1, 1), (0, 2), (1, 2), and (0, 2) is fixed. Tab
    // therefore takes three steps inside the grid and the fourth leaves it; Backtab walks the same
    // path back.
    TabWindow t;
    t.press(Qt::Key_Tab);
    EXPECT_EQ(t.focusCell(), QPoint(0, 1));
    t.press(Qt::Key_Tab);
    EXPECT_EQ(t.focusCell(), QPoint(1, 1));
    t.press(Qt::Key_Tab);
    EXPECT_EQ(t.focusCell(), QPoint(1, 2)) << "the fixed cell (0, 2) is skipped";
    t.press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), t.after);

    t.press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(t.focusCell(), QPoint(1, 2)) << "back in at the last cell";
    t.press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(t.focusCell(), QPoint(1, 1));
    t.press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(t.focusCell(), QPoint(0, 1));
    t.press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), t.before);
}

TEST(StringGrid, CtrlTabLeavesAtOnceAndKeepsTheTypedText)
{
    TabWindow t;
    t.press(Qt::Key_Tab);
    ASSERT_EQ(t.focusCell(), QPoint(0, 1));
    // The keys go to whatever holds focus in cell (0, 1). Ctrl+Tab must then leave the grid at
    // once, without walking the remaining cells, and still store the text.
    QTest::keyClicks(QApplication::focusWidget(), "4,20");
    t.press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), t.after);
    EXPECT_EQ(t.grid->cells(0, 1), "4,20");

    // Backtab from the after edit enters at the last cell, (1, 2). Ctrl+Shift+Backtab from there
    // leaves straight to the before edit instead of going to (1, 1).
    t.press(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(t.focusCell(), QPoint(1, 2));
    t.press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), t.before);
}

TEST(StringGrid, CommittingAnOpenEditorWritesTheCellAndReportsOnlyAChange)
{
    TabWindow t;
    QSignalSpy done(t.grid, &StringGrid::editingDone);
    // With no editor open, commitOpenCellEditors has nothing to write and must not emit
    // editingDone.
    commitOpenCellEditors(t.window);
    EXPECT_EQ(done.count(), 0) << "no editor open";

    t.grid->setCurrentCell(1, 2);
    t.grid->editCurrentCell();
    auto *line = t.grid->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(line, nullptr);
    QTest::keyClicks(line, "5,55");
    // The commit writes the typed text and emits editingDone for (1, 2), yet leaves the editor
    // open.
    commitOpenCellEditors(t.window);
    EXPECT_EQ(t.grid->cells(1, 2), "5,55");
    ASSERT_EQ(done.count(), 1);
    EXPECT_EQ(done.at(0).at(0).toInt(), 1);
    EXPECT_EQ(done.at(0).at(1).toInt(), 2);
    EXPECT_TRUE(line->isVisible()) << "the user goes on typing in the same editor";

    commitOpenCellEditors(t.window);
    EXPECT_EQ(done.count(), 1) << "nothing changed since";
}

} // namespace
