// What a user typing into the main window meets: a cell still in its editor
// when a command runs, a rate typed with a point, the date fields and the
// grids from the keyboard.

#include "editor/TfDodavatel.h"
#include "editor/TfNastavene.h"
#include "editor/TfUdaje.h"
#include "editor/invoicestate.h"
#include "platform/textfile.h"
#include "tests/support/apptest.h"
#include "tests/support/windows.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <optional>

using dialogs::Button;

namespace {

class KeyboardTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // m_windows is optional so the windows are created only after AppTest::SetUp has run, and
        // destroyed in TearDown before AppTest::TearDown.
        writeSupplierName();
        m_windows.emplace();
        w().show();
        // The window is made active so that QApplication::focusWidget() returns one of its
        // widgets; press and typeAtFocus send their keys there and fail on a null focus.
        QApplication::setActiveWindow(&w());
        w().edFaktura->setText(QStringLiteral("2026001"));
        // Eight values fill columns 0 to 7 of item row 1. Column 4 is left empty because it is the
        // price the tests type into, and column 5 holds the rate 23.
        const QStringList cells = {"A1", "Tovar", "2", "ks", "", "23", "0", "0"};
        for (int col = 0; col < cells.size(); ++col)
            w().sgPolozky->setCells(col, 1, cells[col]);
        // Cleared after the filling so that only what a test itself does counts as a change.
        gZmena = false;
    }

    void TearDown() override
    {
        // The windows go first, before the base fixture tears down what they were built on.
        m_windows.reset();
        AppTest::TearDown();
    }

    TfUdaje &w() { return *fUdaje; }

    // Opens the editor of an item cell and types text into it, without Enter
    // or Tab: the cell itself still holds its old text.
    void typeIntoCell(int col, int row, const QString &text)
    {
        w().sgPolozky->setFocus();
        w().sgPolozky->setCurrentCell(col, row);
        w().sgPolozky->editCurrentCell();
        // editCurrentCell hands the focus to the cell's editor, so the focused widget is that
        // editor. The ASSERT ends only this helper, not the calling test.
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        // The cell must still differ from the typed text, so text must not equal what the cell
        // already holds. This is the state every command test needs: the command itself must take
        // the editor's text.
        ASSERT_NE(w().sgPolozky->cells(col, row), text);
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, modifiers);
        // Lets queued effects of the key, such as an editor committing or closing, land before the
        // caller checks anything.
        QCoreApplication::processEvents();
    }

    // Types text key by key where the focus is, as the keyboard does: the
    // first key may open a cell editor, which takes the next ones.
    void typeAtFocus(const QString &text)
    {
        for (const QChar ch : text) {
            // The focus is read again for each character because the first key may open a cell
            // editor. Keys sent to the grid after that would miss the editor.
            QWidget *focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            QTest::keyClicks(focus, QString(ch));
        }
    }

    // Makes an item cell current with its editor closed, as after Enter.
    void standOnCell(int col, int row)
    {
        StringGrid *grid = w().sgPolozky;
        grid->setFocus();
        grid->setCurrentCell(col, row);
        // An editor still open on the current cell is committed and closed with Return. The
        // asserts then require the grid itself to hold the focus.
        if (grid->indexWidget(grid->currentIndex()))
            press(Qt::Key_Return);
        ASSERT_EQ(grid->indexWidget(grid->currentIndex()), nullptr);
        ASSERT_EQ(QApplication::focusWidget(), grid);
    }

    void clickCell(int col, int row, bool twice = false)
    {
        StringGrid *grid = w().sgPolozky;
        // The grid's row numbers, as used by setCurrentCell and cells, are one above the model's
        // rows, so row 1 is model row 0.
        const QPoint at = grid->visualRect(grid->model()->index(row - 1, col)).center();
        if (twice)
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        else
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    }

    // Lets the grid's wait for a double click run out.
    static void waitPastDoubleClick() { QTest::qWait(QApplication::doubleClickInterval() + 100); }

    std::optional<StartupWindows> m_windows;
};

TEST_F(KeyboardTest, PreviewTakesTheTypedPriceInsteadOfWritingZeroOverIt)
{
    typeIntoCell(4, 1, "4,20");
    // The preview must take the 4,20 still in the editor into the cell, not leave the cell empty
    // or zero.
    w().dtVytvorClick();
    EXPECT_EQ(w().sgPolozky->cells(4, 1), "4,20");
    EXPECT_TRUE(gZmena) << "the typed cell is a change like any finished edit";
    EXPECT_TRUE(dialogs().messages().isEmpty()) << "the invoice passed its checks";
}

TEST_F(KeyboardTest, SaveAndSaveAsWriteTheTypedCell)
{
    const QString path = tempPath("typed.fak");
    typeIntoCell(4, 1, "5,55");
    // The file answer feeds the Save As dialog. Save below gets no answer, so it must write to the
    // path Save As chose.
    dialogs().answerFile(path);
    w().mnUlozAko->trigger();
    // A successful save clears gZmena.
    EXPECT_TRUE(textfile::readLines(path, 298, textfile::kInvoiceFileLimit).contains("5,55"));
    EXPECT_FALSE(gZmena);

    typeIntoCell(4, 1, "6,66");
    w().mnUloz->trigger();
    const QStringList lines = textfile::readLines(path, 298, textfile::kInvoiceFileLimit);
    EXPECT_TRUE(lines.contains("6,66"));
    // The second save replaces the file's contents, so the earlier price is gone.
    EXPECT_FALSE(lines.contains("5,55"));
}

TEST_F(KeyboardTest, StoreInRegisterSeesTheTypedCell)
{
    QString stored;
    // The register store is replaced by a lambda that reads row 2's description at the moment it
    // is called, which shows whether the typed text reached the grid first. Returning true reports
    // success.
    w().storeInvoiceInRegister = [&] {
        stored = w().sgPolozky->cells(1, 2);
        return true;
    };
    typeIntoCell(1, 2, "Druha polozka");
    // Yes answers the question btUlozFakDBClick asks before it stores the invoice.
    dialogs().answer(Button::Yes);
    w().btUlozFakDBClick();
    EXPECT_EQ(stored, "Druha polozka");
}

TEST_F(KeyboardTest, PrintAndPdfExportTakeTheTypedPrice)
{
    typeIntoCell(4, 1, "4,20");
    // The print dialog is declined; the typed price must still have been taken into the grid.
    dialogs().answerPrint(false);
    w().btTlacClick();
    EXPECT_EQ(w().sgPolozky->cells(4, 1), "4,20");

    typeIntoCell(4, 1, "5,30");
    // An empty path answers the PDF file dialog, so nothing is written. The typed price must still
    // be in the grid.
    dialogs().answerFile(QString());
    w().btPdfClick();
    EXPECT_EQ(w().sgPolozky->cells(4, 1), "5,30");
    EXPECT_TRUE(dialogs().messages().isEmpty()) << "the invoice passed its checks";
}

// Commands that drop or replace the invoice ask to save it first when a
// typed cell is the only change.
TEST_F(KeyboardTest, CommandsThatDropTheInvoiceAskToSaveATypedCell)
{
    // Each command gets its own round, and each round types a description named after its command.
    // A cell left over from an earlier round therefore cannot match.
    const struct
    {
        const char *name;
        std::function<void(TfUdaje &)> command;
    } commands[] = {
        {"new invoice", [](TfUdaje &w) { w.MenuItem20Click(); }},
        {"open", [](TfUdaje &w) { w.MenuItem2Click(); }},
        {"close", [](TfUdaje &w) { w.close(); }},
    };
    for (const auto &c : commands) {
        SCOPED_TRACE(c.name);
        gZmena = false;
        typeIntoCell(1, 3, QStringLiteral("Nova polozka %1").arg(c.name));
        // Cancel keeps the invoice: the command stops at the question.
        dialogs().expectMessage("Chcete uložiť vytvorenú faktúru?", Button::Yes);
        // The expected answers in order are: Yes to saving the invoice, Cancel to the register
        // question, and an empty path for any file dialog. verifyAllUsed then checks that each was
        // asked for.
        dialogs().expectMessage("do databázy faktúr", Button::Cancel);
        dialogs().answerFile(QString());
        c.command(w());
        EXPECT_EQ(w().sgPolozky->cells(1, 3), QStringLiteral("Nova polozka %1").arg(c.name));
        // For close, a visible window shows that the close was refused.
        EXPECT_TRUE(w().isVisible());
        dialogs().verifyAllUsed();
    }
}

TEST_F(KeyboardTest, NextNumberAndRowCommandsKeepTheTypedCell)
{
    w().lnaposledy->setText("41");
    typeIntoCell(1, 2, "Riadok dva");
    // The next-number command must neither lose the typed description nor clear the change mark.
    w().btPoradoveClick();
    EXPECT_EQ(w().sgPolozky->cells(1, 2), "Riadok dva");
    EXPECT_TRUE(gZmena);

    // Deleting row 1 moves the typed row up instead of losing it.
    typeIntoCell(1, 3, "Riadok tri");
    // gRiadok selects item row 1 for deletion, and Ok confirms it. The old rows 2 and 3 then
    // become rows 1 and 2.
    gRiadok = 1;
    dialogs().answer(Button::Ok);
    w().btVymazClick();
    EXPECT_EQ(w().sgPolozky->cells(1, 1), "Riadok dva");
    EXPECT_EQ(w().sgPolozky->cells(1, 2), "Riadok tri");
}

TEST_F(KeyboardTest, OptionsAndSupplierWindowsTakeTheirTypedCells)
{
    fNastavene->show();
    StringGrid *rates = fNastavene->sgKurzy;
    rates->setFocus();
    rates->setCurrentCell(1, 5);
    // The rate editor is found under the grid's viewport rather than through the focus.
    rates->editCurrentCell();
    auto *rateEditor = rates->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(rateEditor, nullptr);
    rateEditor->selectAll();
    QTest::keyClicks(rateEditor, "1,1");
    fNastavene->cbMena->setCurrentIndex(4);
    // With cbMena at index 4, closing the options must carry the uncommitted 1,1 into edEuro as
    // 1.1.
    fNastavene->btExitClick();
    EXPECT_DOUBLE_EQ(w().edEuro->value(), 1.1);

    // The supplier window lives on the stack with the main window as its parent, so it goes away
    // at the end of the test.
    TfDodavatel supplier(&w());
    supplier.show();
    supplier.sgPoznamky->setFocus();
    supplier.sgPoznamky->setCurrentCell(0, 1);
    supplier.sgPoznamky->editCurrentCell();
    auto *noteEditor = supplier.sgPoznamky->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(noteEditor, nullptr);
    QTest::keyClicks(noteEditor, "Zapisana v OR");
    dialogs().answer(Button::Ok); // "Osobné údaje boli zmenené! Chcete zmeny uložiť?"
    supplier.btOKClick();
    EXPECT_EQ(w().sgPoznamky->cells(0, 1), "Zapisana v OR");
    EXPECT_EQ(textfile::readLines(gDataDir + "dodavatel.ini", 22).value(16), "Zapisana v OR");
}

TEST_F(KeyboardTest, KeysTypedJustAfterAClickOnTheCurrentCellAllReachIt)
{
    // At once, and while the grid still waits for a possible double click;
    // each on a quantity cell of its own.
    const struct
    {
        int waitMs;
        int row;
    } cases[] = {{0, 1}, {50, 2}, {150, 3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.waitMs);
        w().sgPolozky->setCells(2, c.row, "2");
        // The cell is made current first, so the click lands on the cell that is already current.
        standOnCell(2, c.row);
        clickCell(2, c.row);
        QTest::qWait(c.waitMs);
        typeAtFocus("125");
        // Return comes only after the pending single-click handling has had its chance, which must
        // not replace or drop the typed 125.
        waitPastDoubleClick();
        press(Qt::Key_Return);
        EXPECT_EQ(w().sgPolozky->cells(2, c.row), "125");
    }

    // A click alone still opens the editor once no double click came.
    w().sgPolozky->setCells(2, 4, "2");
    standOnCell(2, 4);
    clickCell(2, 4);
    waitPastDoubleClick();
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "2");
}

TEST_F(KeyboardTest, TypingIntoTheRateCellReplacesItsRateAndItsListStillPicks)
{
    enum class Open { ByFirstKey, ByClick, ByDoubleClick };
    for (const Open open : {Open::ByFirstKey, Open::ByClick, Open::ByDoubleClick}) {
        // The trace shows 0, 1 or 2 for the three ways of opening the editor.
        SCOPED_TRACE(int(open));
        // Each round starts from 7, so a result of 23 can only come from the typed keys.
        w().sgPolozky->setCells(5, 1, "7");
        standOnCell(5, 1);
        if (open == Open::ByClick) {
            clickCell(5, 1);
            waitPastDoubleClick();
        } else if (open == Open::ByDoubleClick) {
            clickCell(5, 1, true);
        }
        typeAtFocus("23");
        press(Qt::Key_Return);
        EXPECT_EQ(w().sgPolozky->cells(5, 1), "23");
    }

    // The list of rates 0, 23, 19 and 5: two steps down from the first.
    w().sgPolozky->setCells(5, 1, "0");
    standOnCell(5, 1);
    // The double click opens the rate list with 0 current, so Down, Down lands on 19.
    clickCell(5, 1, true);
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_EQ(w().sgPolozky->cells(5, 1), "19");
}

// The rate cell is narrow and its list's arrow takes room: what is typed
// into it still shows whole while it is typed.
TEST_F(KeyboardTest, RateCellShowsTheWholeTypedRate)
{
    // "100" is the widest rate these cases type.
    for (const QString &typed : {QStringLiteral("19"), QStringLiteral("100")}) {
        SCOPED_TRACE(typed.toStdString());
        w().sgPolozky->setCells(5, 1, "23");
        standOnCell(5, 1);
        clickCell(5, 1, true);
        typeAtFocus(typed);
        auto *list = qobject_cast<QComboBox *>(QApplication::focusWidget());
        ASSERT_NE(list, nullptr);
        const QLineEdit *line = list->lineEdit();
        ASSERT_EQ(line->text(), typed);
        // The room is the line edit's content width less its text margins and 4 px more. The typed
        // text's advance must fit inside it.
        const int room = line->contentsRect().width() - line->textMargins().left() - line->textMargins().right() - 4;
        EXPECT_LE(line->fontMetrics().horizontalAdvance(typed), room);
        // The box stays in its cell: a click on the next cell reaches it.
        const QRect cell = w().sgPolozky->visualRect(w().sgPolozky->currentIndex());
        // One pixel of slack on each side is allowed around the cell.
        EXPECT_TRUE(cell.adjusted(-1, -1, 1, 1).contains(list->geometry()));
        press(Qt::Key_Return);
    }
}

TEST_F(KeyboardTest, RateTypedWithAPointOrTheKeypadKeyKeepsItsDecimals)
{
    const struct
    {
        QString typed;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {{"1.5", Qt::NoModifier}, {"1.5", Qt::KeypadModifier}, {"1,5", Qt::NoModifier}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString() + (c.modifiers ? " on the keypad" : ""));
        // The value is reset before each case, so 1.5 can only come from the typed keys. selectAll
        // makes the typing replace the whole value.
        w().edEuro->setValue(30.126);
        w().edEuro->setFocus();
        w().edEuro->selectAll();
        for (const QChar ch : c.typed)
            QTest::keyClick(QApplication::focusWidget(), ch.toLatin1(), c.modifiers);
        press(Qt::Key_Tab);
        EXPECT_DOUBLE_EQ(w().edEuro->value(), 1.5);
        // Whichever separator was typed, the value is shown with a comma and three decimals.
        EXPECT_EQ(w().edEuro->text(), "1,500");
    }
}

TEST_F(KeyboardTest, DateFieldOpensItsCalendarFromTheKeyboard)
{
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } openers[] = {{Qt::Key_Down, Qt::AltModifier}, {Qt::Key_F4, Qt::NoModifier}};
    for (const auto &opener : openers) {
        SCOPED_TRACE(opener.key);
        // The text and gZmena are reset each round, so the change mark can only come from picking
        // in the calendar.
        w().edDatSplat->setText("10. 3. 2026");
        gZmena = false;
        w().edDatSplat->setFocus();
        press(opener.key, opener.modifiers);
        QCalendarWidget *calendar = w().edDatSplat->calendar();
        ASSERT_TRUE(calendar->isVisible());
        EXPECT_EQ(w().edDatSplat->text(), "10. 3. 2026") << "nothing typed into the field";

        // The next day, then Enter.
        QTest::keyClick(calendar->focusWidget(), Qt::Key_Right);
        QTest::keyClick(calendar->focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(calendar->isVisible());
        EXPECT_EQ(w().edDatSplat->text(), "11. 3. 2026");
        EXPECT_TRUE(gZmena);
    }
}

TEST_F(KeyboardTest, TabWalksTheSupplierPanelRowByRowAsItsFieldsStand)
{
    const QList<QWidget *> order = {
        w().edDodavatel, w().edUlicaDod, w().edPscDod, w().edMestoDod, w().edTelDod, w().edMobilDod,
        w().edFaxDod, w().edMailDod, w().edWebDod, w().edIcoDod, w().edDicDod, w().edIcdphDod,
        w().chbNeDph, w().edBankaDod, w().edUcetDod, w().edKodDod, w().edSwiftDod, w().edIbanDod,
        w().sgPoznamky,
    };
    // The walk starts on the first field, and each Tab must reach the next entry of the list.
    order.first()->setFocus();
    for (qsizetype i = 1; i < order.size(); ++i) {
        press(Qt::Key_Tab);
        // The notes grid takes the focus into its cell.
        QWidget *focus = QApplication::focusWidget();
        EXPECT_TRUE(focus == order[i] || order[i]->isAncestorOf(focus))
            << "expected " << order[i]->objectName().toStdString() << ", got "
            << (focus ? focus->objectName().toStdString() : "nothing");
    }
}

TEST_F(KeyboardTest, TabLeavesTheItemGridAfterItsLastCellAndTheNotesAfterTheSecondLine)
{
    StringGrid *grid = w().sgPolozky;
    grid->setFocus();
    // Column 7, row 30 is the grid's last cell. Tab must leave the grid there, and Backtab must
    // come back to that same cell.
    grid->setCurrentCell(7, 30);
    press(Qt::Key_Tab);
    EXPECT_FALSE(grid->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == grid)
        << "no wrap to row 1";
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(grid->currentGridRow(), 30);
    EXPECT_EQ(grid->currentGridCol(), 7);

    grid->setCurrentCell(3, 12);
    // Ctrl+Tab leaves the grid from any cell, here column 3, row 12.
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_FALSE(grid->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == grid);

    StringGrid *notes = w().sgPoznamky;
    // The supplier panel is shown so that its notes grid can take the focus.
    w().chbZobrazDod->setChecked(true);
    notes->setFocus();
    notes->setCurrentCell(0, 0);
    press(Qt::Key_Tab);
    EXPECT_EQ(notes->currentGridRow(), 1);
    press(Qt::Key_Tab);
    // The notes have rows 0 and 1. Tab moves from row 0 to row 1, and the next Tab leaves the
    // grid.
    EXPECT_FALSE(notes->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == notes);
}

} // namespace
