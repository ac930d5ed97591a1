// The grids of the customer list and the stock driven as the user drives
// them: the navigator's real buttons, typing into the open cell, leaving the
// row, and the files compared afterwards.

#include "editor/TfUdaje.h"
#include "editor/invoicestate.h"
#include "platform/datanavigator.h"
#include "platform/recordtablemodel.h"
#include "records/stock/TfPolozky.h"
#include "records/customers/TfZoznam.h"
#include "records/customers/customerlist.h"
#include "records/database.h"
#include "records/stock/stock.h"
#include "records/stock/stockdatabase.h"
#include "records/stock/stockmodels.h"
#include "records/stock/TdlgImportPolozky.h"
#include "tests/support/dbasefixture.h"
#include "tests/support/recordgrid.h"
#include "tests/support/windows.h"

#include <QApplication>
#include <QDir>

#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

using B = DataNavigator::Button;
using dialogs::Button;

// This refusal text is matched whole by every test that empties a customer's name.
const QString kNoName = QStringLiteral("Odberateľ nemá vyplnené meno. Bez mena ho nie je možné uložiť do zoznamu.");

// Clicks the centre of the cell's rectangle in viewport coordinates, as a mouse would. The cell
// must be scrolled into view, because an off-screen cell's rectangle lies outside the viewport.
void clickRow(QTableView &view, int row, int column)
{
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(view.model()->index(row, column)).center());
}

// Types into the open cell editor (replacing its text); tab moves on to the
// next cell's editor.
void typeCell(QTableView &view, const QString &text, bool tab = false)
{
    QLineEdit *editor = cellEditor(view);
    // A failed ASSERT returns only from this helper; the calling test goes on.
    ASSERT_NE(editor, nullptr) << "no cell editor open";
    // Selecting all and pressing Backspace clears the text through key events. The editor
    // therefore sees an edit even when the new text is empty.
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, text);
    if (tab)
        QTest::keyClick(editor, Qt::Key_Tab);
}

// Runs the SQL and collects the first column of each result row as a string. An empty result gives
// an empty list. A real value of 2.5 comes back as "2.5".
QStringList column(const QSqlDatabase &db, const QString &sql)
{
    QStringList values;
    QSqlQuery query = database::exec(db, sql);
    while (query.next())
        values << query.value(0).toString();
    return values;
}

// The start-up windows on a customer list and a stock made by the test, the
// record windows shown.
class RecordGrids : public WindowsTest
{
protected:
    RecordGrids()
        : WindowsTest({QStringLiteral("Firma")}, Start::ByTest)
    {
    }

    void SetUp() override
    {
        WindowsTest::SetUp();
        m_customers = dataDir() + QStringLiteral("odberatel.db");
        m_stock = tempPath(QStringLiteral("sklad.db"));
        // This connection stays open until SetUp returns. It is closed before any test starts the
        // windows.
        database::Connection connection(QStringLiteral("recordgrids_make"));
        connection.open(m_customers, database::Connection::Mode::Create);
        customerlist::createTable(connection.db());
        stock::createStockDatabase(m_stock);
        database::writePathFile(stock::pathFileName(), m_stock);
    }

    // Can be called again after stop() within one test. Each case of a loop can therefore start on
    // files that were reset in between.
    void start()
    {
        WindowsTest::start(StartupWindows::Records::AsFound);
        ASSERT_TRUE(fZoznam->isConnected());
        ASSERT_TRUE(fPolozky->isConnected());
        fZoznam->show();
        fPolozky->show();
    }

    // A second connection of its own on a file, as another copy of the
    // program has it.
    class OtherCopy
    {
    public:
        // A zero busy timeout makes any lock clash fail at once instead of waiting.
        explicit OtherCopy(const QString &path)
            : m_name(QStringLiteral("recordgrids_other"))
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
            db.setDatabaseName(path);
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
            db.open();
        }
        // Closes and removes the named connection. run() fetches the connection by name each time,
        // so no QSqlDatabase copy is kept in this object.
        ~OtherCopy()
        {
            QSqlDatabase::database(m_name).close();
            QSqlDatabase::removeDatabase(m_name);
        }
        bool run(const QString &sql) { return QSqlQuery(QSqlDatabase::database(m_name)).exec(sql); }

    private:
        QString m_name;
    };

    // All names are inserted in one transaction. Each customer gets the street "u" followed by the
    // name, which customers() reports as, for example, "Alfa/uAlfa".
    void addCustomers(const QStringList &names)
    {
        database::Connection connection(QStringLiteral("recordgrids_fill"));
        connection.open(m_customers);
        database::Transaction transaction(connection.db());
        for (const QString &name : names)
            database::exec(connection.db(), QStringLiteral("INSERT INTO Zoznam (Meno, Ulica) VALUES (?, ?)"),
                           {name, QStringLiteral("u") + name});
        transaction.commit();
    }
    // This is the program's own connection, found by name, so reads see exactly what the window
    // has committed.
    QSqlDatabase customersDb() const { return QSqlDatabase::database(QStringLiteral("conOdberatel")); }
    // Returns each row as name/street in storage order. A NULL street gives an empty part, for
    // example "Novy/".
    QStringList customers() const
    {
        return column(customersDb(), QStringLiteral("SELECT Meno || '/' || ifnull(Ulica, '') FROM Zoznam ORDER BY Cislo"));
    }
    int nameColumn() const { return fZoznam->model()->fieldIndex(QStringLiteral("Meno")); }

    QString m_customers;
    QString m_stock;
};

TEST_F(RecordGrids, InsertTypesANewCustomerIntoAnEmptyOrAFilledList)
{
    enum class Leave { Post, OtherRow, Exit };
    const struct
    {
        const char *what;
        QStringList before;
        Leave leave;
    } cases[] = {
        {"empty list, posted", {}, Leave::Post},
        {"empty list, window closed", {}, Leave::Exit},
        {"three customers, another row clicked", {"Alfa", "Beta", "Gama"}, Leave::OtherRow},
        {"three customers, posted", {"Alfa", "Beta", "Gama"}, Leave::Post},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        {
            // The table is wiped first, so each case begins with only its own customers.
            database::Connection wipe(QStringLiteral("recordgrids_wipe"));
            wipe.open(m_customers);
            database::exec(wipe.db(), QStringLiteral("DELETE FROM Zoznam"));
        }
        addCustomers(c.before);
        start();
        QStringList expected;
        for (const QString &name : c.before)
            expected << name + "/u" + name;

        click(*fZoznam->dbnZoznam, B::Insert);
        // The new row is in the model before anything is typed.
        ASSERT_EQ(fZoznam->model()->rowCount(), c.before.size() + 1);
        // The new row's editor is already open on the name, so no click is needed.
        typeCell(*fZoznam->dbgZoznam, QStringLiteral("Novy"));
        // Each way of leaving the row must store it: Post, closing the window with Exit, or
        // clicking row 2.
        switch (c.leave) {
        case Leave::Post: click(*fZoznam->dbnZoznam, B::Post); break;
        case Leave::Exit: QTest::mouseClick(fZoznam->btExit, Qt::LeftButton); break;
        case Leave::OtherRow: clickRow(*fZoznam->dbgZoznam, 2, nameColumn()); break;
        }
        // The new customer is stored last, with no street.
        EXPECT_EQ(customers(), expected + QStringList{QStringLiteral("Novy/")});
        EXPECT_FALSE(fZoznam->model()->isDirty());
        // The side panel shows the row the grid has.
        const QModelIndex current = fZoznam->dbgZoznam->currentIndex();
        EXPECT_EQ(fZoznam->Meno->text(), fZoznam->model()->index(current.row(), nameColumn()).data().toString());
        // verifyAllUsed checks that every queued dialog answer was consumed before the next case
        // queues its own answers.
        stop();
        dialogs().verifyAllUsed();
    }
}

TEST_F(RecordGrids, AnUntouchedNewCustomerRowIsDroppedAndTheCellEditorStaysOnIt)
{
    addCustomers({QStringLiteral("Alfa"), QStringLiteral("Beta")});
    start();
    DataNavigator &navigator = *fZoznam->dbnZoznam;
    click(navigator, B::Insert);
    // The editor is on the new row, not on a stored customer.
    EXPECT_EQ(fZoznam->dbgZoznam->currentIndex().row(), 0);
    EXPECT_TRUE(fZoznam->model()->index(0, nameColumn()).data().toString().isEmpty());
    // Moving on from an untouched new row drops it, leaving two rows again.
    click(navigator, B::Next);
    EXPECT_EQ(fZoznam->model()->rowCount(), 2);
    // A second Insert while an untouched new row is open does not add another row, so the count is
    // 3, not 4.
    click(navigator, B::Insert);
    click(navigator, B::Insert);
    EXPECT_EQ(fZoznam->model()->rowCount(), 3);
    // Cancel drops the open new row, and the file never received it.
    click(navigator, B::Cancel);
    EXPECT_EQ(fZoznam->model()->rowCount(), 2);
    EXPECT_EQ(customers(), (QStringList{"Alfa/uAlfa", "Beta/uBeta"}));
}

// "Vložiť" first stores the cell still being typed into (its editor open, no
// Enter pressed): the typed value is in the file by the time the new row
// appears, and a value the file refuses keeps the user on that row, told why.
TEST_F(RecordGrids, InsertStoresTheCellBeingTypedFirstOrStaysOnTheRefusedRow)
{
    addCustomers({QStringLiteral("Alfa"), QStringLiteral("Beta"), QStringLiteral("Gama")});
    start();
    QTableView &grid = *fZoznam->dbgZoznam;
    RecordTableModel &model = *fZoznam->model();
    QStringList storedWhenTheRowAppeared;
    // Records the file's content at the moment the model inserts the new row. This proves the
    // typed street was stored before the row appeared, not after.
    const QMetaObject::Connection watch = QObject::connect(
        &model, &QAbstractItemModel::rowsInserted, [&] { storedWhenTheRowAppeared = customers(); });

    clickRow(grid, 1, model.fieldIndex(QStringLiteral("Ulica")));
    click(*fZoznam->dbnZoznam, B::Edit);
    // The text is typed without Enter, so the editor is still open when Insert is clicked.
    typeCell(grid, QStringLiteral("Hlavna 1"));
    click(*fZoznam->dbnZoznam, B::Insert);
    const QStringList edited{"Alfa/uAlfa", "Beta/Hlavna 1", "Gama/uGama"};
    EXPECT_EQ(storedWhenTheRowAppeared, edited);
    EXPECT_EQ(customers(), edited);
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_TRUE(model.index(grid.currentIndex().row(), nameColumn()).data().toString().isEmpty());
    click(*fZoznam->dbnZoznam, B::Cancel);
    ASSERT_EQ(model.rowCount(), 3);
    // Disconnecting stops later inserted rows from overwriting the recorded content.
    QObject::disconnect(watch);

    // A name emptied in the cell: the message, no new row, and the user
    // still on that row with its editor open.
    clickRow(grid, 0, nameColumn());
    click(*fZoznam->dbnZoznam, B::Edit);
    // Empties the name with the editor still open.
    typeCell(grid, QString());
    // The answer is queued before the click that triggers the message.
    dialogs().expectMessage(kNoName, Button::Ok);
    click(*fZoznam->dbnZoznam, B::Insert);
    dialogs().verifyAllUsed();
    EXPECT_EQ(model.rowCount(), 3);
    // The user stays on row 0, in the name column, with the editor still open.
    EXPECT_EQ(grid.currentIndex().row(), 0);
    EXPECT_EQ(grid.currentIndex().column(), nameColumn());
    EXPECT_NE(cellEditor(grid), nullptr);
    EXPECT_EQ(customers(), edited);
    // Cancel reverts the open row only; the street stored earlier stays in the file.
    click(*fZoznam->dbnZoznam, B::Cancel);
    EXPECT_EQ(customers(), edited);
}

// The new row opens on "Meno" whichever column the user was in, its editor
// has the focus, and what is typed at once becomes the customer's name.
TEST_F(RecordGrids, AfterInsertTheNameIsTypedAtOnceAndStoredOnLeavingTheRow)
{
    enum class Leave { Enter, ArrowDown, NextButton };
    const struct
    {
        const char *what;
        const char *fromColumn;
        Leave leave;
    } cases[] = {
        {"from PSČ, Enter", "PSC", Leave::Enter},
        {"from Mesto, arrow down", "Mesto", Leave::ArrowDown},
        {"from Telefón, next button", "Telefon", Leave::NextButton},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        {
            database::Connection wipe(QStringLiteral("recordgrids_wipe"));
            wipe.open(m_customers);
            database::exec(wipe.db(), QStringLiteral("DELETE FROM Zoznam"));
        }
        addCustomers({QStringLiteral("Alfa"), QStringLiteral("Beta")});
        start();
        // The window must be active for the focus check below. Otherwise the application's focus
        // widget would not be the cell editor.
        fZoznam->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(fZoznam));
        QTableView &grid = *fZoznam->dbgZoznam;
        // Each case starts from a different column, to show that Insert always moves to the name
        // column.
        clickRow(grid, 1, fZoznam->model()->fieldIndex(QString::fromLatin1(c.fromColumn)));

        click(*fZoznam->dbnZoznam, B::Insert);
        EXPECT_EQ(grid.currentIndex().column(), nameColumn());
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus, cellEditor(grid));
        // The keys go to whatever widget has the focus. This proves that typing after Insert
        // reaches the name editor.
        QTest::keyClicks(focus, QStringLiteral("Novy"));
        switch (c.leave) {
        case Leave::Enter:
            // The cell's delegate takes the text on the next pass of the
            // event loop.
            QTest::keyClick(focus, Qt::Key_Return);
            QCoreApplication::processEvents();
            break;
        case Leave::ArrowDown: QTest::keyClick(focus, Qt::Key_Down); break;
        case Leave::NextButton: click(*fZoznam->dbnZoznam, B::Next); break;
        }
        // The new customer is stored with only a name, whichever way the row was left.
        EXPECT_EQ(customers(), (QStringList{"Alfa/uAlfa", "Beta/uBeta", "Novy/"}));
        EXPECT_FALSE(fZoznam->model()->isDirty());
        stop();
        dialogs().verifyAllUsed();
    }
}

TEST_F(RecordGrids, AnEmptyCustomerNameIsRefusedInTheGridAndInThePanelAndTheRowKept)
{
    addCustomers({QStringLiteral("Alfa"), QStringLiteral("Beta")});
    start();
    QTableView &grid = *fZoznam->dbgZoznam;
    // In the grid: the user stays on the row with the message.
    clickRow(grid, 0, nameColumn());
    click(*fZoznam->dbnZoznam, B::Edit);
    typeCell(grid, QString());
    dialogs().expectMessage(kNoName, Button::Ok);
    // Clicking another row does not leave the refused row.
    clickRow(grid, 1, nameColumn());
    EXPECT_EQ(grid.currentIndex().row(), 0);
    EXPECT_EQ(customers(), (QStringList{"Alfa/uAlfa", "Beta/uBeta"}));
    // Cancel restores the stored name in the model.
    click(*fZoznam->dbnZoznam, B::Cancel);
    EXPECT_EQ(fZoznam->model()->index(0, nameColumn()).data().toString(), QStringLiteral("Alfa"));

    // In the side panel: "Exit" tells why and leaves the window open.
    fZoznam->Meno->selectAll();
    QTest::keyClick(fZoznam->Meno, Qt::Key_Backspace);
    dialogs().expectMessage(kNoName, Button::Ok);
    // The refusal comes from the side panel as well, and the window stays open.
    QTest::mouseClick(fZoznam->btExit, Qt::LeftButton);
    EXPECT_TRUE(fZoznam->isVisible());
    EXPECT_EQ(customers(), (QStringList{"Alfa/uAlfa", "Beta/uBeta"}));
    // A name typed there is stored on Exit.
    QTest::keyClicks(fZoznam->Meno, QStringLiteral("Alfa s.r.o."));
    QTest::mouseClick(fZoznam->btExit, Qt::LeftButton);
    EXPECT_FALSE(fZoznam->isVisible());
    EXPECT_EQ(customers(), (QStringList{"Alfa s.r.o./uAlfa", "Beta/uBeta"}));
}

// A typed text is held to the bytes its column holds, as the main window's
// customer is when it is saved into the list.
TEST_F(RecordGrids, ACustomerTextBeyondItsColumnIsRefusedAndTheRowKept)
{
    addCustomers({QStringLiteral("Alfa")});
    start();
    QTableView &grid = *fZoznam->dbgZoznam;
    const int street = fZoznam->model()->fieldIndex(QStringLiteral("Ulica"));
    clickRow(grid, 0, street);
    click(*fZoznam->dbnZoznam, B::Edit);
    // 201 ASCII letters take 201 bytes, one over the street's limit of 200.
    typeCell(grid, QString(201, QLatin1Char('u')));
    dialogs().expectMessage(QStringLiteral("Odberateľa nie je možné zmeniť: pole „Ulica“ má 201 bajtov, pojme ich najviac 200"),
                            Button::Ok);
    click(*fZoznam->dbnZoznam, B::Post);
    dialogs().verifyAllUsed();
    // The refused edit stays in the model and is not stored.
    EXPECT_TRUE(fZoznam->model()->isDirty());
    EXPECT_EQ(customers(), QStringList{"Alfa/uAlfa"});
    click(*fZoznam->dbnZoznam, B::Cancel);
    clickRow(grid, 0, street);
    click(*fZoznam->dbnZoznam, B::Edit);
    // 200 bytes is exactly at the limit and is accepted.
    typeCell(grid, QString(200, QLatin1Char('u')));
    click(*fZoznam->dbnZoznam, B::Post);
    EXPECT_EQ(customers(), QStringList{QStringLiteral("Alfa/") + QString(200, QLatin1Char('u'))});

    click(*fZoznam->dbnZoznam, B::Insert);
    // 401 bytes on the name of a new row is one over its limit of 400. The row is not stored, so
    // the file keeps only Alfa.
    typeCell(grid, QString(401, QLatin1Char('m')));
    dialogs().expectMessage(QStringLiteral("Odberateľa nie je možné uložiť: pole „Meno“ má 401 bajtov, pojme ich najviac 400"),
                            Button::Ok);
    click(*fZoznam->dbnZoznam, B::Post);
    dialogs().verifyAllUsed();
    EXPECT_EQ(customers().size(), 1);
}

TEST_F(RecordGrids, ACustomerRowTheLockedFileRefusesIsReportedAndStoredOnceItIsFree)
{
    addCustomers({QStringLiteral("Alfa"), QStringLiteral("Beta")});
    start();
    QTableView &grid = *fZoznam->dbgZoznam;
    const int street = fZoznam->model()->fieldIndex(QStringLiteral("Ulica"));
    clickRow(grid, 0, street);
    click(*fZoznam->dbnZoznam, B::Edit);
    typeCell(grid, QStringLiteral("Hlavna 1"));
    {
        // The block scope ends the outside connection, and with it the lock, before the checks
        // below.
        OtherCopy other(m_customers);
        // The outside transaction holds the file, so the program's write must fail while it lasts.
        ASSERT_TRUE(other.run(QStringLiteral("BEGIN EXCLUSIVE")));
        dialogs().expectMessage(QStringLiteral("databázu práve používa iný program"), Button::Ok);
        // Leaving the row tries to store it. The lock refuses the write, so the user stays on row
        // 0 with the edit kept.
        clickRow(grid, 1, street);
        EXPECT_EQ(grid.currentIndex().row(), 0);
        EXPECT_TRUE(fZoznam->model()->isDirty());
        other.run(QStringLiteral("ROLLBACK"));
    }
    // Nothing was stored while the file was locked.
    EXPECT_EQ(customers(), (QStringList{"Alfa/uAlfa", "Beta/uBeta"}));
    // Post stores the kept edit now that the file is free.
    click(*fZoznam->dbnZoznam, B::Post);
    EXPECT_EQ(customers(), (QStringList{"Alfa/Hlavna 1", "Beta/uBeta"}));
    // Deleting asks first.
    dialogs().expectMessage(QStringLiteral("Vymazať záznam?"), Button::Ok);
    click(*fZoznam->dbnZoznam, B::Delete);
    EXPECT_EQ(customers(), QStringList{"Beta/uBeta"});
}

// The navigator's buttons and "Vybrať odberateľa" take no focus: what the
// user is still typing, in the side panel or in an open cell, is the row's.
TEST_F(RecordGrids, WhatIsBeingTypedIntoACustomerIsStoredWhenTheUserMovesOnOrPicksIt)
{
    enum class Typed { Panel, Cell };
    enum class Then { Next, Pick };
    const struct
    {
        const char *what;
        Typed typed;
        Then then;
    } cases[] = {
        {"panel, next", Typed::Panel, Then::Next},
        {"panel, pick", Typed::Panel, Then::Pick},
        {"open cell, pick", Typed::Cell, Then::Pick},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        {
            database::Connection wipe(QStringLiteral("recordgrids_wipe"));
            wipe.open(m_customers);
            database::exec(wipe.db(), QStringLiteral("DELETE FROM Zoznam"));
        }
        addCustomers({QStringLiteral("Alfa"), QStringLiteral("Beta"), QStringLiteral("Gama")});
        start();
        QTableView &grid = *fZoznam->dbgZoznam;
        clickRow(grid, 1, fZoznam->model()->fieldIndex(QStringLiteral("Ulica")));
        // The street is typed either in the side panel or in an open cell, and in neither case is
        // the edit confirmed.
        if (c.typed == Typed::Panel) {
            fZoznam->Ulica->selectAll();
            QTest::keyClicks(fZoznam->Ulica, QStringLiteral("Hlavna 1"));
        } else {
            click(*fZoznam->dbnZoznam, B::Edit);
            typeCell(grid, QStringLiteral("Hlavna 1"));
        }
        if (c.then == Then::Next) {
            click(*fZoznam->dbnZoznam, B::Next);
            // Next stores Beta's street and moves on, and the panel shows the following customer.
            EXPECT_EQ(fZoznam->Meno->text(), QStringLiteral("Gama"));
            EXPECT_EQ(fZoznam->Ulica->text(), QStringLiteral("uGama"));
        } else {
            QTest::mouseClick(fZoznam->btVyber, Qt::LeftButton);
            EXPECT_FALSE(fZoznam->isVisible());
            // The main window gets Beta with the new street, so the pick uses what was just
            // stored.
            EXPECT_EQ(fUdaje->edMenoOdb->text(), QStringLiteral("Beta"));
            EXPECT_EQ(fUdaje->edUlicaOdb->text(), QStringLiteral("Hlavna 1"));
        }
        EXPECT_EQ(customers(), (QStringList{"Alfa/uAlfa", "Beta/Hlavna 1", "Gama/uGama"}));
        EXPECT_FALSE(fZoznam->model()->isDirty());
        stop();
        dialogs().verifyAllUsed();
    }
}

TEST_F(RecordGrids, CancelTakesBackWhatWasTypedIntoThePanelAndARefusedOrEmptyRowPicksNoCustomer)
{
    addCustomers({QStringLiteral("Alfa"), QStringLiteral("Beta")});
    start();
    fZoznam->Ulica->selectAll();
    QTest::keyClicks(fZoznam->Ulica, QStringLiteral("Omyl"));
    // Cancel takes the panel back to the stored street.
    click(*fZoznam->dbnZoznam, B::Cancel);
    EXPECT_EQ(fZoznam->Ulica->text(), QStringLiteral("uAlfa"));
    QTest::mouseClick(fZoznam->btExit, Qt::LeftButton);
    EXPECT_EQ(customers(), (QStringList{"Alfa/uAlfa", "Beta/uBeta"}));

    // A customer whose name was wiped stays in the list, unpicked.
    fZoznam->show();
    // The main window holds a name that a refused pick must not overwrite.
    fUdaje->edMenoOdb->setText(QStringLiteral("Fakturovany"));
    fZoznam->Meno->selectAll();
    QTest::keyClick(fZoznam->Meno, Qt::Key_Backspace);
    dialogs().expectMessage(kNoName, Button::Ok);
    // The pick is refused because the name is empty. The window stays open, and the main window's
    // name is unchanged.
    QTest::mouseClick(fZoznam->btVyber, Qt::LeftButton);
    EXPECT_TRUE(fZoznam->isVisible());
    EXPECT_EQ(fUdaje->edMenoOdb->text(), QStringLiteral("Fakturovany"));
    EXPECT_EQ(customers(), (QStringList{"Alfa/uAlfa", "Beta/uBeta"}));

    // A new row left empty is dropped; the pick takes its empty customer,
    // not the customer next to it.
    click(*fZoznam->dbnZoznam, B::Cancel);
    clickRow(*fZoznam->dbgZoznam, 1, nameColumn());
    // The new row is inserted after row 1 has been clicked. The pick below must take this empty
    // new row, not the customer that row 1 held.
    click(*fZoznam->dbnZoznam, B::Insert);
    QTest::mouseClick(fZoznam->btVyber, Qt::LeftButton);
    EXPECT_FALSE(fZoznam->isVisible());
    EXPECT_TRUE(fUdaje->edMenoOdb->text().isEmpty());
    EXPECT_TRUE(fUdaje->edUlicaOdb->text().isEmpty());
    EXPECT_EQ(customers(), (QStringList{"Alfa/uAlfa", "Beta/uBeta"}));
    // The empty new row was dropped when it was picked.
    EXPECT_EQ(fZoznam->model()->rowCount(), 2);
}

TEST_F(RecordGrids, ClosingTheMainWindowStoresTheCustomerBeingTypedOrStaysOpen)
{
    addCustomers({QStringLiteral("Alfa"), QStringLiteral("Beta")});
    start();
    fUdaje->show();
    // A wiped name is refused: the program goes on with the message.
    fZoznam->Meno->selectAll();
    QTest::keyClick(fZoznam->Meno, Qt::Key_Backspace);
    dialogs().expectMessage(kNoName, Button::Ok);
    // close() returns false while the panel holds a refused name.
    EXPECT_FALSE(fUdaje->close());
    EXPECT_TRUE(fUdaje->isVisible());

    // Meno was emptied above, so typing gives "Alfa 2".
    QTest::keyClicks(fZoznam->Meno, QStringLiteral("Alfa 2"));
    fZoznam->Ulica->selectAll();
    QTest::keyClicks(fZoznam->Ulica, QStringLiteral("Hlavna 1"));
    // Closing the main window stores the panel's edits before it closes.
    EXPECT_TRUE(fUdaje->close());
    EXPECT_EQ(customers(), (QStringList{"Alfa 2/Hlavna 1", "Beta/uBeta"}));
}

// The goods and services pages of the stock window.
struct StockPage
{
    const char *what;
    bool goods;
};

// Goods come first, so kPages[0] is the goods page and kPages[1] is the services page.
const StockPage kPages[] = {{"goods", true}, {"services", false}};

struct PageParts
{
    DataNavigator *navigator;
    QTableView *grid;
    StockTableModel *model;
};

// The goods and services pages each have their own navigator, grid and model.
PageParts parts(const StockPage &page)
{
    if (page.goods)
        return {fPolozky->dbnPolozky, fPolozky->dbGrid1, fPolozky->goodsModel()};
    return {fPolozky->dbnPolozky1, fPolozky->dbgSluzby, fPolozky->servicesModel()};
}

QString table(const StockPage &page)
{
    return page.goods ? QStringLiteral("Sklad") : QStringLiteral("Sluzby");
}

TEST_F(RecordGrids, InsertAddsGoodsAndServicesByHandOnEmptyAndFilledPages)
{
    for (const StockPage &page : kPages) {
        for (const bool filled : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(page.what, filled ? "filled" : "empty").toStdString());
            start();
            const QSqlDatabase db = fPolozky->database();
            if (filled) {
                // Rows are added straight into the file, and refresh() makes the models read them.
                stock::addGoods(db, {5, QStringLiteral("Skrutka"), QStringLiteral("ks"), 0.5, 23, 10.0}, "-");
                stock::addService(db, {5, QStringLiteral("Montáž"), QStringLiteral("hod"), 20.0, 10});
                fPolozky->refresh();
            }
            // The navigator and grid used below belong to the page shown here.
            fPolozky->pgcPolozky->setCurrentWidget(page.goods ? fPolozky->tshTovar : fPolozky->tshSluzby);
            const PageParts p = parts(page);
            const int before = p.model->rowCount();

            click(*p.navigator, B::Insert);
            ASSERT_EQ(p.model->rowCount(), before + 1);
            // The cells are typed in column order, code, name, unit and price, with Tab moving the
            // editor on. The price has no Tab, so its editor is still open when Post is clicked.
            typeCell(*p.grid, QStringLiteral("7"), true);
            typeCell(*p.grid, QStringLiteral("Novy"), true);
            typeCell(*p.grid, QStringLiteral("ks"), true);
            typeCell(*p.grid, QStringLiteral("2,50"));
            if (page.goods)
                dialogs().answerInput(QStringLiteral("príjem"));
            click(*p.navigator, B::Post);

            // The price typed as "2,50" is stored as the real number 2.5, and SQL concatenation
            // shows it as "2.5".
            EXPECT_EQ(column(db, QStringLiteral("SELECT Cislo || ' ' || Nazov || ' ' || MJ || ' ' || Cena FROM %1 "
                                                "WHERE Cislo = 7").arg(table(page))),
                      QStringList{QStringLiteral("7 Novy ks 2.5")});
            EXPECT_EQ(database::scalar(db, QStringLiteral("SELECT count(*) FROM %1").arg(table(page))).toInt(),
                      before + 1);
            if (page.goods) {
                EXPECT_EQ(column(db, QStringLiteral("SELECT Doklad || ' ' || Subjekt FROM Tovar ORDER BY ID_Tovar DESC LIMIT 1")),
                          QStringList{QStringLiteral("príjem Vklad položky")});
            }
            EXPECT_FALSE(p.model->isDirty());
            EXPECT_EQ(p.model->rowCount(), before + 1);
            // The grid stays on the stored row, wherever it sorts.
            const int name = p.model->fieldIndex(QStringLiteral("Nazov"));
            EXPECT_EQ(p.model->index(p.grid->currentIndex().row(), name).data().toString(), QStringLiteral("Novy"));

            // Deleting asks, then the row leaves the file.
            clickRow(*p.grid, 0, p.model->fieldIndex(QStringLiteral("Nazov")));
            dialogs().expectMessage(QStringLiteral("Vymazať záznam?"), Button::Ok);
            click(*p.navigator, B::Delete);
            EXPECT_EQ(database::scalar(db, QStringLiteral("SELECT count(*) FROM %1").arg(table(page))).toInt(), before);
            stop();
            dialogs().verifyAllUsed();
            // The wipe runs after stop(), so the next case starts the windows on an empty table.
            database::Connection wipe(QStringLiteral("recordgrids_wipe"));
            wipe.open(m_stock);
            database::exec(wipe.db(), QStringLiteral("DELETE FROM %1").arg(table(page)));
        }
    }
}

TEST_F(RecordGrids, AStockRowLeftEmptyIsDroppedAndAnIncompleteOneKeepsTheUserOnIt)
{
    start();
    const QSqlDatabase db = fPolozky->database();
    stock::addGoods(db, {5, QStringLiteral("Skrutka"), QStringLiteral("ks"), 0.5, 23, 10.0}, "-");
    stock::addService(db, {5, QStringLiteral("Montáž"), QStringLiteral("hod"), 20.0, 10});
    fPolozky->refresh();
    for (const StockPage &page : kPages) {
        SCOPED_TRACE(page.what);
        fPolozky->pgcPolozky->setCurrentWidget(page.goods ? fPolozky->tshTovar : fPolozky->tshSluzby);
        const PageParts p = parts(page);
        const int name = p.model->fieldIndex(QStringLiteral("Nazov"));
        // Insert followed by Last drops the untouched new row.
        click(*p.navigator, B::Insert);
        click(*p.navigator, B::Last);
        EXPECT_EQ(p.model->rowCount(), 1);
        // Clicking the second row also drops the untouched new row. Row 1 held the stored item,
        // which is row 0 once the new row has gone.
        click(*p.navigator, B::Insert);
        clickRow(*p.grid, 1, name);
        EXPECT_EQ(p.model->rowCount(), 1);
        EXPECT_EQ(p.grid->currentIndex().row(), 0);
        EXPECT_FALSE(p.model->isDirty());
    }
    // Goods need their code, unit and price: the user stays on the row. The
    // new row's editor opens on the code, wherever the user was.
    const PageParts goods = parts(kPages[0]);
    fPolozky->pgcPolozky->setCurrentWidget(fPolozky->tshTovar);
    click(*goods.navigator, B::Insert);
    EXPECT_EQ(goods.grid->currentIndex().column(), goods.model->fieldIndex(QStringLiteral("Cislo")));
    // Empties the code and tabs on to the name, leaving the code, unit and price missing.
    typeCell(*goods.grid, QString(), true);
    typeCell(*goods.grid, QStringLiteral("Klinec"));
    dialogs().expectMessage(QStringLiteral("Položka sa neuloží: vyplňte Kód, M.J., Cena."), Button::Ok);
    clickRow(*goods.grid, 1, goods.model->fieldIndex(QStringLiteral("Nazov")));
    EXPECT_EQ(goods.grid->currentIndex().row(), 0);
    EXPECT_TRUE(goods.model->isDirty());
    // Closing the window tells the same and keeps it open.
    dialogs().expectMessage(QStringLiteral("Položka sa neuloží"), Button::Ok);
    // Exit is refused with the same message, and the window stays open.
    QTest::mouseClick(fPolozky->btExit, Qt::LeftButton);
    EXPECT_TRUE(fPolozky->isVisible());
    click(*goods.navigator, B::Cancel);
    EXPECT_FALSE(goods.model->isDirty());
    // Only the rows that addGoods wrote remain: one goods item and its single movement row.
    EXPECT_EQ(database::scalar(db, QStringLiteral("SELECT count(*) FROM Sklad")).toInt(), 1);
    EXPECT_EQ(database::scalar(db, QStringLiteral("SELECT count(*) FROM Tovar")).toInt(), 1);
    QTest::mouseClick(fPolozky->btExit, Qt::LeftButton);
    EXPECT_FALSE(fPolozky->isVisible());
}

TEST_F(RecordGrids, AServiceRowTheLockedFileRefusesIsReportedAndKeptUntilStored)
{
    start();
    const QSqlDatabase db = fPolozky->database();
    stock::addService(db, {5, QStringLiteral("Montáž"), QStringLiteral("hod"), 20.0, 10});
    fPolozky->refresh();
    fPolozky->pgcPolozky->setCurrentWidget(fPolozky->tshSluzby);
    const PageParts p = parts(kPages[1]);
    clickRow(*p.grid, 0, p.model->fieldIndex(QStringLiteral("Nazov")));
    click(*p.navigator, B::Edit);
    typeCell(*p.grid, QStringLiteral("Oprava"));
    {
        OtherCopy other(m_stock);
        ASSERT_TRUE(other.run(QStringLiteral("BEGIN EXCLUSIVE")));
        dialogs().expectMessage(QStringLiteral("databázu práve používa iný program"), Button::Ok);
        // Post is refused while the outside lock lasts, and the edit stays in the model.
        click(*p.navigator, B::Post);
        EXPECT_TRUE(p.model->isDirty());
        other.run(QStringLiteral("ROLLBACK"));
    }
    // The file still holds the old name.
    EXPECT_EQ(column(db, QStringLiteral("SELECT Nazov FROM Sluzby")), QStringList{QStringLiteral("Montáž")});
    click(*p.navigator, B::Post);
    EXPECT_EQ(column(db, QStringLiteral("SELECT Nazov FROM Sluzby")), QStringList{QStringLiteral("Oprava")});
    // After storing, the model shows the name from the file.
    EXPECT_EQ(p.model->index(0, p.model->fieldIndex(QStringLiteral("Nazov"))).data().toString(), QStringLiteral("Oprava"));
}

TEST_F(RecordGrids, AnotherCopyCanWriteWhileTheListsShowMoreRowsThanOneFetch)
{
    QStringList names;
    // The names are zero-padded to three digits, "000" to "299", so name order follows number
    // order.
    for (int i = 0; i < 300; ++i)
        names << QStringLiteral("Odberateľ %1").arg(i, 3, 10, QLatin1Char('0'));
    addCustomers(names);
    {
        database::Connection connection(QStringLiteral("recordgrids_fill"));
        connection.open(m_stock);
        database::Transaction transaction(connection.db());
        // Writes 300 goods and 300 services, plus 300 movement rows that all belong to goods item
        // 1.
        for (int i = 1; i <= 300; ++i) {
            database::exec(connection.db(),
                           QStringLiteral("INSERT INTO Sklad (Cislo, Nazov, MJ, Cena, Stav) VALUES (?, 'Tovar', 'ks', 1, 1)"),
                           {i});
            database::exec(connection.db(), QStringLiteral("INSERT INTO Sluzby (Cislo, Nazov) VALUES (?, 'Služba')"), {i});
            // The first goods item has a log longer than one fetch.
            database::exec(connection.db(), QStringLiteral("INSERT INTO Tovar (ID_Sklad, Pohyb, Objem) VALUES (1, 1, 1)"));
        }
        transaction.commit();
    }
    start();
    // All 300 rows are in each model, not just the first fetch.
    EXPECT_EQ(fZoznam->model()->rowCount(), 300);
    EXPECT_EQ(fPolozky->movementModel()->rowCount(), 300);
    const struct
    {
        const char *what;
        std::function<void()> action;
    } steps[] = {
        {"shown", [] {}},
        {"goods sorted by name", [] { fPolozky->findChild<QRadioButton *>(QStringLiteral("rgZorad_1"))->click(); }},
        {"refreshed", [] {
             click(*fZoznam->dbnZoznam, B::Refresh);
             click(*fPolozky->dbnPolozky, B::Refresh);
             click(*fPolozky->dbnPolozky1, B::Refresh);
         }},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.what);
        step.action();
        // After each step, both files are written from outside. This shows that no read left a
        // lock behind.
        for (const QString &path : {m_customers, m_stock}) {
            OtherCopy other(path);
            ASSERT_TRUE(other.run(QStringLiteral("BEGIN IMMEDIATE")));
            EXPECT_TRUE(other.run(path == m_customers ? QStringLiteral("INSERT INTO Zoznam (Meno) VALUES ('Iný')")
                                                      : QStringLiteral("INSERT INTO Sluzby (Nazov) VALUES ('Iná')")));
            EXPECT_TRUE(other.run(QStringLiteral("COMMIT"))) << path.toStdString();
            // The rollback only ends the transaction if the commit failed.
            other.run(QStringLiteral("ROLLBACK"));
        }
    }
}

// Sorting, the batch VAT change and the import read the list again; putting
// an item on the invoice takes it as stored. The row being typed into (its
// cell editor still open: the buttons take no focus) is stored first.
TEST_F(RecordGrids, AStockRowBeingTypedIntoIsStoredBeforeTheListIsReadAgainOrInvoiced)
{
    const QString oldFolder = tempPath(QStringLiteral("velmora"));
    // An old-format items file with one item, code 40, is the source for the import case.
    ASSERT_TRUE(QDir().mkpath(oldFolder));
    dbasefixture::writeOldItems(oldFolder + QStringLiteral("/polozky.dbf"),
                                {{QStringLiteral("40"), QStringLiteral("Lano"), QStringLiteral("m"),
                                  QStringLiteral("1.5"), QStringLiteral("20")}});
    enum class Command { SortByName, VatChange, Import, Invoice };
    const struct
    {
        const char *what;
        bool goods;
        Command command;
    } cases[] = {
        {"goods sorted", true, Command::SortByName},
        {"services sorted", false, Command::SortByName},
        {"goods VAT changed", true, Command::VatChange},
        {"services VAT changed", false, Command::VatChange},
        {"goods, items imported as services", true, Command::Import},
        {"goods invoiced", true, Command::Invoice},
        {"service invoiced", false, Command::Invoice},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const StockPage page{c.what, c.goods};
        start();
        const QSqlDatabase db = fPolozky->database();
        // The tables are reset for each case. Two rows per table let the test tell the edited row
        // from the untouched one.
        database::exec(db, QStringLiteral("DELETE FROM Sklad"));
        database::exec(db, QStringLiteral("DELETE FROM Sluzby"));
        stock::addGoods(db, {5, QStringLiteral("Skrutka"), QStringLiteral("ks"), 0.5, 23, 10.0}, "-");
        stock::addGoods(db, {6, QStringLiteral("Klinec"), QStringLiteral("ks"), 0.5, 23, 10.0}, "-");
        stock::addService(db, {5, QStringLiteral("Montáž"), QStringLiteral("hod"), 0.5, 10});
        stock::addService(db, {6, QStringLiteral("Doprava"), QStringLiteral("km"), 0.5, 10});
        fPolozky->refresh();
        fPolozky->pgcPolozky->setCurrentWidget(c.goods ? fPolozky->tshTovar : fPolozky->tshSluzby);
        const PageParts p = parts(page);
        // The edit goes to row 0's price, with the editor left open.
        clickRow(*p.grid, 0, p.model->fieldIndex(QStringLiteral("Cena")));
        click(*p.navigator, B::Edit);
        typeCell(*p.grid, QStringLiteral("0,75"));
        // Goods ask for a text when the price changes.
        if (c.goods)
            dialogs().answerInput(QStringLiteral("nová cena"));

        switch (c.command) {
        case Command::SortByName:
            QTest::mouseClick(fPolozky->findChild<QRadioButton *>(c.goods ? QStringLiteral("rgZorad_1")
                                                                          : QStringLiteral("rgZoradSluzby_1")),
                              Qt::LeftButton);
            break;
        case Command::VatChange:
            dialogs().expectMessage(QStringLiteral("Skutočne chcete zmeniť sadzbu DPH"), Button::Ok);
            QTest::mouseClick(c.goods ? fPolozky->btZmenaDphTovaru : fPolozky->btZmenaDphSluzby, Qt::LeftButton);
            break;
        case Command::Import:
            dialogs().answerFolder(oldFolder);
            dialogs().onModal([](QDialog &dialog) {
                auto &choice = dynamic_cast<TdlgImportPolozky &>(dialog);
                choice.rbSluzby->setChecked(true);
                choice.btOK->click();
                return choice.result();
            });
            QTest::mouseClick(fPolozky->btImportPolozky, Qt::LeftButton);
            // The imported item is stored as a service.
            EXPECT_EQ(column(db, QStringLiteral("SELECT Nazov FROM Sluzby WHERE Cislo = 40")), QStringList{"Lano"});
            break;
        case Command::Invoice:
            fUdaje->edFaktura->setText(QStringLiteral("2026001"));
            dialogs().answerInput(QStringLiteral("2"));
            QTest::mouseClick(c.goods ? fPolozky->btVlozTovar : fPolozky->btVlozSluzbu, Qt::LeftButton);
            // The invoice line's code, quantity and price show that the typed price, 0,75, was
            // stored before the item was read.
            EXPECT_EQ(QStringList({fUdaje->sgPolozky->cells(0, 1), fUdaje->sgPolozky->cells(2, 1),
                                   fUdaje->sgPolozky->cells(4, 1)}),
                      QStringList({"5", "2", "0,75"}));
            break;
        }
        // The filter Cislo < 10 leaves out the imported item, code 40, and keeps only the two
        // reset rows.
        EXPECT_EQ(column(db, QStringLiteral("SELECT Cislo || ' ' || Cena FROM %1 WHERE Cislo < 10 ORDER BY Cislo")
                                 .arg(table(page))),
                  (QStringList{"5 0.75", "6 0.5"}));
        EXPECT_FALSE(p.model->isDirty());
        stop();
        dialogs().verifyAllUsed();
    }
}

// A goods name is held to the bytes its column holds, four for each
// character it declares: 120 plain letters are typed, stored, shown and put
// on the invoice whole, over two lines; 401 bytes are refused as typed.
TEST_F(RecordGrids, AGoodsNameTheColumnHoldsIsStoredShownAndInvoicedWholeALongerOneRefused)
{
    start();
    const QSqlDatabase db = fPolozky->database();
    const PageParts p = parts(kPages[0]);
    const int nameColumn = p.model->fieldIndex(QStringLiteral("Nazov"));
    // The phrase has 29 characters, and five copies make 145. Cut to 120, all ASCII, the name is
    // 120 bytes.
    const QString name = QStringLiteral("Skrutka so zapustenou hlavou ").repeated(5).left(120);
    ASSERT_EQ(name.toUtf8().size(), 120);

    click(*p.navigator, B::Insert);
    // Five cells are typed with Tab; the last cell is typed without it, so its editor is still
    // open when Post is clicked.
    for (const QString &cell : {QStringLiteral("9"), name, QStringLiteral("ks"), QStringLiteral("0,50"), QStringLiteral("23")})
        typeCell(*p.grid, cell, true);
    typeCell(*p.grid, QStringLiteral("10"));
    // The answer for the new goods' movement text.
    dialogs().answerInput(QStringLiteral("príjem"));
    click(*p.navigator, B::Post);
    EXPECT_EQ(column(db, QStringLiteral("SELECT Nazov FROM Sklad WHERE Cislo = 9")), QStringList{name});
    // The grid stays on the stored row and shows the whole name.
    EXPECT_EQ(p.model->index(p.grid->currentIndex().row(), nameColumn).data().toString(), name);

    // Another field of the row is stored, the name as it is.
    clickRow(*p.grid, p.grid->currentIndex().row(), p.model->fieldIndex(QStringLiteral("Cena")));
    click(*p.navigator, B::Edit);
    typeCell(*p.grid, QStringLiteral("0,75"));
    dialogs().answerInput(QStringLiteral("nová cena"));
    click(*p.navigator, B::Post);
    EXPECT_EQ(column(db, QStringLiteral("SELECT Cena || ' ' || Nazov FROM Sklad WHERE Cislo = 9")),
              QStringList{QStringLiteral("0.75 ") + name});

    fUdaje->edFaktura->setText(QStringLiteral("2026001"));
    dialogs().answerInput(QStringLiteral("2"));
    QTest::mouseClick(fPolozky->btVlozTovar, Qt::LeftButton);
    dialogs().verifyAllUsed();
    const QString first = fUdaje->sgPolozky->cells(1, 1);
    // The name is split over two invoice lines joined by a space, and the first line is held to a
    // byte limit.
    EXPECT_LE(first.toUtf8().size(), 52);
    EXPECT_EQ(first + QLatin1Char(' ') + fUdaje->sgPolozky->cells(1, 2), name);
    EXPECT_EQ(fUdaje->sgPolozky->cells(2, 1), QStringLiteral("2"));

    // One letter beyond what the column holds.
    clickRow(*p.grid, p.grid->currentIndex().row(), nameColumn);
    click(*p.navigator, B::Edit);
    // The message is queued before the typing, because it appears as soon as Tab leaves the cell.
    dialogs().expectMessage(QStringLiteral("Pole „Názov“ má 401 bajtov, pojme ich najviac 400"), Button::Ok);
    typeCell(*p.grid, QString(401, QLatin1Char('x')), true);
    click(*p.navigator, B::Post);
    dialogs().verifyAllUsed();
    // The stored name is unchanged.
    EXPECT_EQ(column(db, QStringLiteral("SELECT Nazov FROM Sklad WHERE Cislo = 9")), QStringList{name});
}

TEST_F(RecordGrids, ARefusedStockRowKeepsTheSortAndPutsNothingOnTheInvoice)
{
    start();
    const QSqlDatabase db = fPolozky->database();
    stock::addGoods(db, {5, QStringLiteral("Skrutka"), QStringLiteral("ks"), 0.5, 23, 10.0}, "-");
    fPolozky->refresh();
    const PageParts p = parts(kPages[0]);
    const int name = p.model->fieldIndex(QStringLiteral("Nazov"));
    fUdaje->edFaktura->setText(QStringLiteral("2026001"));
    // The quantity for the one item that goes on the invoice, at the end.
    dialogs().answerInput(QStringLiteral("3"));

    // A new row left empty is no item: nothing is asked or written.
    clickRow(*p.grid, 0, name);
    // The new row left empty is no item. Clicking the invoice button asks for nothing, and the
    // queued quantity is still waiting.
    click(*p.navigator, B::Insert);
    QTest::mouseClick(fPolozky->btVlozTovar, Qt::LeftButton);
    ASSERT_TRUE(dialogs().inputRequests().isEmpty());

    // Without its code, unit and price the row is refused: the order stays,
    // and the row with what was typed.
    typeCell(*p.grid, QString(), true);
    typeCell(*p.grid, QStringLiteral("Klinec"));
    QRadioButton *byCode = fPolozky->findChild<QRadioButton *>(QStringLiteral("rgZorad_0"));
    dialogs().expectMessage(QStringLiteral("Položka sa neuloží"), Button::Ok);
    // The sort click is refused. The by-code button stays checked, and the row and what was typed
    // stay as they were.
    QTest::mouseClick(fPolozky->findChild<QRadioButton *>(QStringLiteral("rgZorad_1")), Qt::LeftButton);
    EXPECT_TRUE(byCode->isChecked());
    EXPECT_TRUE(p.model->isDirty());
    ASSERT_EQ(p.grid->currentIndex().row(), 0);
    EXPECT_EQ(p.model->index(0, name).data().toString(), QStringLiteral("Klinec"));
    dialogs().expectMessage(QStringLiteral("Položka sa neuloží"), Button::Ok);
    // The invoice button is refused for the incomplete row, and the invoice state stays at 0.
    QTest::mouseClick(fPolozky->btVlozTovar, Qt::LeftButton);
    ASSERT_TRUE(dialogs().inputRequests().isEmpty());
    EXPECT_EQ(gStavFaktury, 0);

    // Cancel drops the new row. Skrutka then goes on the invoice with the queued quantity of 3.
    click(*p.navigator, B::Cancel);
    clickRow(*p.grid, 0, name);
    QTest::mouseClick(fPolozky->btVlozTovar, Qt::LeftButton);
    EXPECT_EQ(QStringList({fUdaje->sgPolozky->cells(0, 1), fUdaje->sgPolozky->cells(1, 1), fUdaje->sgPolozky->cells(2, 1)}),
              QStringList({"5", "Skrutka", "3"}));
    // A short name fits on one line, so the second line stays empty.
    EXPECT_TRUE(fUdaje->sgPolozky->cells(1, 2).isEmpty());
    EXPECT_EQ(column(db, QStringLiteral("SELECT Nazov FROM Sklad")), QStringList{"Skrutka"});
}

// The rows being edited belong to the database they were typed into, also
// when the user attaches another one from the main window's menu.
TEST_F(RecordGrids, RowsBeingTypedAreStoredIntoTheirOwnDatabaseBeforeAnotherIsAttached)
{
    addCustomers({QStringLiteral("Alfa")});
    start();
    const QString otherCustomers = tempPath(QStringLiteral("druhy_odberatel.db"));
    {
        database::Connection connection(QStringLiteral("recordgrids_other_customers"));
        connection.open(otherCustomers, database::Connection::Mode::Create);
        customerlist::createTable(connection.db());
    }
    const QString otherStock = tempPath(QStringLiteral("druhy_sklad.db"));
    stock::createStockDatabase(otherStock);
    stock::addGoods(fPolozky->database(), {5, QStringLiteral("Skrutka"), QStringLiteral("ks"), 0.5, 23, 10.0}, "-");
    fPolozky->refresh();

    // This panel edit is still pending when the other customer list is attached.
    fZoznam->Ulica->selectAll();
    QTest::keyClicks(fZoznam->Ulica, QStringLiteral("Hlavna 1"));
    dialogs().expectMessage(QStringLiteral("a pripojiť inú?"), Button::Ok);
    dialogs().answerFile(otherCustomers);
    dialogs().expectMessage(QStringLiteral("Aktívna databáza"), Button::Ok);
    fUdaje->mnPripojDBodberatel->trigger();

    const PageParts p = parts(kPages[0]);
    clickRow(*p.grid, 0, p.model->fieldIndex(QStringLiteral("Nazov")));
    click(*p.navigator, B::Edit);
    typeCell(*p.grid, QStringLiteral("Matica"));
    dialogs().expectMessage(QStringLiteral("a pripojiť inú?"), Button::Ok);
    // Renaming goods asks for a text, and the attach then goes ahead.
    dialogs().answerInput(QStringLiteral("premenovanie"));
    dialogs().answerFile(otherStock);
    dialogs().expectMessage(QStringLiteral("Aktívna databáza"), Button::Ok);
    fUdaje->mnPripojSklad->trigger();

    // A separate connection checks the first files, which received the pending edits.
    database::Connection first(QStringLiteral("recordgrids_first"));
    first.open(m_customers);
    EXPECT_EQ(column(first.db(), QStringLiteral("SELECT Meno || '/' || Ulica FROM Zoznam")), QStringList{"Alfa/Hlavna 1"});
    first.close();
    first.open(m_stock);
    EXPECT_EQ(column(first.db(), QStringLiteral("SELECT Nazov FROM Sklad")), QStringList{"Matica"});
    // The newly attached files are empty and have not been read yet.
    EXPECT_EQ(fZoznam->model()->rowCount(), 0);
    EXPECT_EQ(fPolozky->goodsModel()->rowCount(), 0);
}

// Storing a goods row reads the list again, in its order: the row the user
// clicked is still the one the grid goes to, and what is typed next is its.
TEST_F(RecordGrids, ClickingAnotherGoodsRowStoresTheEditedOneAndGoesToTheClickedOne)
{
    start();
    const QSqlDatabase db = fPolozky->database();
    for (const auto &[code, name] : {std::pair{1, "Alfa"}, std::pair{2, "Beta"}, std::pair{3, "Cyril"}})
        stock::addGoods(db, {code, QString::fromLatin1(name), QStringLiteral("ks"), 0.5, 23, 10.0}, "-");
    fPolozky->refresh();
    // Sorting by name gives the order Alfa, Beta, Cyril.
    QTest::mouseClick(fPolozky->findChild<QRadioButton *>(QStringLiteral("rgZorad_1")), Qt::LeftButton);
    const PageParts p = parts(kPages[0]);
    const int name = p.model->fieldIndex(QStringLiteral("Nazov"));

    clickRow(*p.grid, 0, name);
    click(*p.navigator, B::Edit);
    typeCell(*p.grid, QStringLiteral("Zeta"));
    dialogs().answerInput(QStringLiteral("premenovanie"));
    // Storing Zeta re-sorts the list to Beta, Cyril, Zeta. Beta was row 1 when clicked and is now
    // row 0, yet the grid lands on Beta.
    clickRow(*p.grid, 1, name);
    EXPECT_EQ(p.model->index(p.grid->currentIndex().row(), name).data().toString(), QStringLiteral("Beta"));

    click(*p.navigator, B::Edit);
    typeCell(*p.grid, QStringLiteral("Beta 2"));
    dialogs().answerInput(QStringLiteral("premenovanie"));
    click(*p.navigator, B::Post);
    // Each rename went to its own row.
    EXPECT_EQ(column(db, QStringLiteral("SELECT Nazov FROM Sklad ORDER BY Cislo")), (QStringList{"Zeta", "Beta 2", "Cyril"}));
}

} // namespace
