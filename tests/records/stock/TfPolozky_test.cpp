/*
 * Drives the stock window and the main window against a stock database file. The tests cover
 * connecting at start and through New and Attach, editing goods and services in the grids, and the
 * movement log kept for goods changes. They also cover batch DPH changes, sorting, stores racing
 * with another connection on the same file, putting goods and services on the invoice's item
 * lines, and the write-off check the main window runs. Messages, inputs and file choices are
 * answered from what each test queued on dialogs() before the action that raises them. The fixture
 * writes sklad.ini naming an empty stock database before the windows start.
 */
#include "records/stock/TfPolozky.h"

#include "editor/TfUdaje.h"
#include "editor/invoicestate.h"
#include "platform/datanavigator.h"
#include "records/database.h"
#include "records/stock/stockdatabase.h"
#include "records/stock/stockmodels.h"
#include "records/stock/TdlgImportPolozky.h"
#include "tests/support/dbasefixture.h"
#include "tests/support/recordgrid.h"
#include "tests/support/windows.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

using dialogs::Button;
using dialogs::Icon;

// The windows on a data folder with a supplier file and an empty stock
// database named in "sklad.ini".
class StockWindow : public WindowsTest
{
protected:
    // Start::ByTest leaves starting the windows to SetUp, which first writes sklad.ini so the
    // start reads the new path.
    StockWindow()
        : WindowsTest({QStringLiteral("Firma")}, Start::ByTest)
    {
    }

    void SetUp() override
    {
        WindowsTest::SetUp();
        // The name holds a space and a non-ASCII letter, and later checks compare it exactly with
        // the connection's name and with sklad.ini.
        m_path = tempPath(QStringLiteral("môj sklad.db"));
        stock::createStockDatabase(m_path);
        database::writePathFile(QStringLiteral("sklad.ini"), m_path);
        WindowsTest::start();
        // A fatal failure in SetUp skips the test body, so no test runs on an unconnected window.
        ASSERT_TRUE(fPolozky->isConnected());
        // Open, as the user has it while working with the stock.
        fPolozky->show();
    }

    QSqlDatabase db() const { return fPolozky->database(); }
    GoodsModel &goods() const { return *fPolozky->goodsModel(); }
    int column(const char *name) const { return goods().fieldIndex(QString::fromLatin1(name)); }

    // Types a goods row into the grid's model and stores it.
    void typeGoods(const QString &code, const QString &name, const QString &stockLevel,
                   const QString &description)
    {
        ASSERT_TRUE(goods().insertRow(0));
        // The price uses a decimal comma, as the grid expects; unit and DPH are fixed for every
        // row typed here.
        const QStringList values{code, name, QStringLiteral("ks"), QStringLiteral("12,50"), QStringLiteral("23"),
                                 stockLevel};
        const char *columns[] = {"Cislo", "Nazov", "MJ", "Cena", "DPH", "Stav"};
        for (int i = 0; i < values.size(); ++i)
            ASSERT_TRUE(goods().setData(goods().index(0, column(columns[i])), values[i]));
        // Storing a goods row asks for a description, so the answer must be queued before
        // submitAll.
        dialogs().answerInput(description);
        ASSERT_TRUE(goods().submitAll());
    }

    void addService(qint32 code, const QString &name)
    {
        // Written straight to the file past the model, so refresh is needed for the grid to show
        // it.
        stock::addService(db(), {code, name, QStringLiteral("hod"), 20.0, 10});
        fPolozky->refresh();
    }

    qint64 addGoods(qint32 code, double stockLevel, const QString &name = QStringLiteral("Skrutka"))
    {
        // The "-" description matches the default the grid's description box offers; each call
        // logs one movement.
        const qint64 id = stock::addGoods(db(), {code, name, QStringLiteral("ks"), 0.5, 23, stockLevel}, "-");
        fPolozky->refresh();
        return id;
    }

    // Selecting a row in the goods grid is what makes the movement grid show that row's log.
    void selectGoods(int row) { fPolozky->dbGrid1->setCurrentIndex(goods().index(row, column("Nazov"))); }

    // One line per movement in insertion order, as "Objem Doklad Subjekt". QString::arg on a
    // double uses the shortest form, so 12.0 prints as "12" and -5.0 as "-5".
    QStringList movementTexts()
    {
        QStringList texts;
        QSqlQuery query = database::exec(
            db(), QStringLiteral("SELECT Objem, Doklad, Subjekt FROM Tovar ORDER BY ID_Tovar"));
        while (query.next())
            texts << QStringLiteral("%1 %2 %3").arg(query.value(0).toDouble()).arg(query.value(1).toString(),
                                                                                 query.value(2).toString());
        return texts;
    }

    QString cell(int col, int row) const { return fUdaje->sgPolozky->cells(col, row); }

    // Clicks the cell and types the text over what it holds: the first key
    // opens the cell's editor, which takes the rest.
    static void typeIntoCell(QTableView &grid, const QModelIndex &index, const QString &text)
    {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(index).center());
        QTest::keyClicks(&grid, text.left(1));
        QLineEdit *editor = cellEditor(grid);
        // A fatal assertion here returns only from this helper, so the caller goes on without the
        // text typed.
        ASSERT_NE(editor, nullptr) << "no cell editor open";
        QTest::keyClicks(editor, text.mid(1));
    }

    QString m_path;
};

TEST_F(StockWindow, FreshStartWarnsAndTheStockCommandsWaitForADatabase)
{
    // Stops the windows SetUp started so they can start again on a path file naming a database
    // that does not exist.
    stop();
    QFile::remove(dataDir() + QStringLiteral("sklad.ini"));
    database::writePathFile(QStringLiteral("sklad.ini"), tempPath(QStringLiteral("zmazaný.db")));
    dialogs().expectMessage(QStringLiteral("Neplatná adresa databázy \"skladu\"!"), Button::Ok);
    WindowsTest::start();
    EXPECT_FALSE(fPolozky->isConnected());
    EXPECT_FALSE(fUdaje->btPolozky->isEnabled());
    EXPECT_FALSE(fUdaje->mnSklad->isEnabled());

    // Neither a path file nor a default file next to the program.
    QFile::remove(dataDir() + QStringLiteral("sklad.ini"));
    const QString programFolder = tempPath(QStringLiteral("program"));
    ASSERT_TRUE(QDir().mkpath(programFolder));
    dialogs().expectMessage(QStringLiteral("Nenašla sa databáza \"skladu\"! Vytvorte novú databázu alebo "
                                           "pripojte existujúcu."),
                            Button::Ok);
    // FormCreate is called directly with an empty program folder, so the default file is looked
    // for there and not found.
    fPolozky->FormCreate(programFolder);
    EXPECT_FALSE(fUdaje->btPolozky->isEnabled());
    EXPECT_EQ(dialogs().messages().last().title, QStringLiteral("Sklad"));
    EXPECT_EQ(dialogs().messages().last().icon, Icon::Warning);

    // The main window's menu creates one: both commands come alive.
    const QString created = tempPath(QStringLiteral("nový sklad.db"));
    dialogs().answerFile(created);
    dialogs().expectMessage(QStringLiteral("Aktívna databáza \"skladu\": ") + QDir::toNativeSeparators(created),
                            Button::Ok);
    // Creating through the main window's menu also connects the stock window and writes the new
    // path to sklad.ini.
    fUdaje->mnNovySklad->trigger();
    EXPECT_TRUE(fPolozky->isConnected());
    EXPECT_TRUE(fUdaje->btPolozky->isEnabled());
    EXPECT_TRUE(fUdaje->mnSklad->isEnabled());
    EXPECT_EQ(database::readPathFile(QStringLiteral("sklad.ini")), created);

    // The default file is taken silently when there is no path file.
    QFile::remove(dataDir() + QStringLiteral("sklad.ini"));
    stock::createStockDatabase(stock::defaultDatabasePath(programFolder));
    // With no path file, the default file in the program folder is opened with no message, none
    // being queued, and its path is written back to sklad.ini.
    fPolozky->FormCreate(programFolder);
    EXPECT_EQ(fPolozky->database().databaseName(), stock::defaultDatabasePath(programFolder));
    EXPECT_EQ(database::readPathFile(QStringLiteral("sklad.ini")), stock::defaultDatabasePath(programFolder));
}

TEST_F(StockWindow, NewAndAttachRefuseBadFilesAndKeepThePreviousDatabase)
{
    // One goods row, so a failed attach that dropped or switched the database would show in
    // rowCount.
    addGoods(1, 5);
    const QString text = tempPath(QStringLiteral("poznámky.db"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("nie je to databáza");
    file.close();

    // Attach: a text file, a folder, another program's database.
    const QString foreign = tempPath(QStringLiteral("cudzia.db"));
    {
        // The scope closes this connection before the window tries the file.
        database::Connection other(QStringLiteral("foreign"));
        other.open(foreign, database::Connection::Mode::Create);
        database::exec(other.db(), QStringLiteral("CREATE TABLE Zoznam (ID INTEGER)"));
    }
    // A text file with a database name, the temporary folder itself, and a database without the
    // stock tables.
    for (const QString &bad : {text, tempPath(QString()), foreign}) {
        SCOPED_TRACE(bad.toStdString());
        // Each attempt first asks to confirm leaving the active database, then asks for the file,
        // then reports the error.
        dialogs().expectMessage(QStringLiteral("Skutočne chcete odpojiť aktívnu databázu \"Skladu\" a pripojiť inú?"),
                                Button::Ok);
        dialogs().answerFile(bad);
        dialogs().expectMessage(QStringLiteral("Neplatná databáza \"skladu\"!"), Button::Ok);
        fPolozky->btPripojDatClick();
        EXPECT_EQ(dialogs().messages().last().icon, Icon::Error);
        // After each refusal, the connection, the grid and sklad.ini all still point at the first
        // database.
        EXPECT_EQ(fPolozky->database().databaseName(), m_path);
        EXPECT_EQ(goods().rowCount(), 1);
        EXPECT_EQ(database::readPathFile(QStringLiteral("sklad.ini")), m_path);
    }

    // New over a file that already is a stock database: the error names it.
    dialogs().expectMessage(QStringLiteral("vytvoriť novú"), Button::Ok);
    dialogs().answerFile(m_path);
    // Expected texts here are fragments of the full message; this one is the chosen file's name.
    dialogs().expectMessage(QStringLiteral("môj sklad.db"), Button::Ok);
    fUdaje->mnNovySklad->trigger();
    EXPECT_EQ(fPolozky->database().databaseName(), m_path);

    // Cancelled dialogs.
    dialogs().expectMessage(QStringLiteral("vytvoriť novú"), Button::Ok);
    // An empty file answer is a cancelled file dialog: New reports that it failed and the database
    // stays.
    dialogs().answerFile(QString());
    dialogs().expectMessage(QStringLiteral("Vytvorenie databázy nebolo úspešné!"), Button::Ok);
    fPolozky->btNovaSkladClick();
    // Cancelling the confirmation ends Attach before any file is asked for, so no file answer is
    // queued.
    dialogs().expectMessage(QStringLiteral("pripojiť inú"), Button::Cancel);
    fUdaje->mnPripojSklad->trigger();
    EXPECT_EQ(fPolozky->database().databaseName(), m_path);

    // A good one: connected, reported, remembered.
    const QString second = tempPath(QStringLiteral("druhý sklad.db"));
    stock::createStockDatabase(second);
    dialogs().expectMessage(QStringLiteral("pripojiť inú"), Button::Ok);
    dialogs().answerFile(second);
    dialogs().expectMessage(QStringLiteral("Aktívna databáza \"skladu\": ") + QDir::toNativeSeparators(second),
                            Button::Ok);
    fPolozky->btPripojDatClick();
    // The attached database is empty, so the grid now shows no rows.
    EXPECT_EQ(goods().rowCount(), 0);
    EXPECT_EQ(database::readPathFile(QStringLiteral("sklad.ini")), second);
}

TEST_F(StockWindow, GoodsTypedInTheGridAreLoggedWithTheirDescription)
{
    // Stock level 12 and description "dodávka 1" give the first movement, +12.
    typeGoods(QStringLiteral("12"), QStringLiteral("Klinec"), QStringLiteral("12"), QStringLiteral("dodávka 1"));
    EXPECT_EQ(dialogs().inputRequests().last().title, QStringLiteral("Durnel"));
    EXPECT_EQ(dialogs().inputRequests().last().label, QStringLiteral("Zadajte popis zmeny položky"));
    EXPECT_EQ(dialogs().inputRequests().last().text, QStringLiteral("-"));

    ASSERT_EQ(goods().rowCount(), 1);
    // Changing the level from 12 to 7 logs the difference, 7 − 12 = −5, with the description
    // answered for this store.
    ASSERT_TRUE(goods().setData(goods().index(0, column("Stav")), QStringLiteral("7")));
    dialogs().answerInput(QStringLiteral("inventúra"));
    ASSERT_TRUE(goods().submitAll());
    // A rename leaves the level as it is, so its movement is 0.
    ASSERT_TRUE(goods().setData(goods().index(0, column("Nazov")), QStringLiteral("Klinec 50 mm")));
    dialogs().answerInput(QStringLiteral("-")); // the box cancelled gives its default
    ASSERT_TRUE(goods().submitAll());

    EXPECT_EQ(movementTexts(), QStringList({"12 dodávka 1 Vklad položky", "-5 inventúra Zmena užívateľom",
                                            "0 - Zmena užívateľom"}));
    // Levels are shown with two decimals and a decimal comma.
    EXPECT_EQ(goods().data(goods().index(0, column("Stav"))).toString(), QStringLiteral("7,00"));
    // The typed "12,50" is stored as the number 12.5.
    EXPECT_EQ(database::scalar(db(), QStringLiteral("SELECT Cena FROM Sklad")).toDouble(), 12.5);
    // Storing a change sets Zmena to today's date.
    EXPECT_EQ(goods().data(goods().index(0, column("Zmena"))).toString(),
              QDate::currentDate().toString(QStringLiteral("d. M. yyyy")));
    // The movement grid shows the selected row's log, newest first.
    selectGoods(0);
    ASSERT_EQ(fPolozky->movementModel()->rowCount(), 3);
    // Newest first, so row 0 is the rename's 0 movement, shown as "0,00" in column 4.
    const QModelIndex newest = fPolozky->movementModel()->index(0, 4);
    EXPECT_EQ(newest.data().toString(), QStringLiteral("0,00"));
}

TEST_F(StockWindow, BadValuesAndMissingFieldsAreRefusedBeforeAnythingIsWritten)
{
    typeGoods(QStringLiteral("1"), QStringLiteral("Klinec"), QStringLiteral("3"), QStringLiteral("x"));
    // "1.5" uses a point, "abc" is no number, and "1e999" overflows a double; each is refused with
    // the same message and nothing is set.
    for (const QString &typed : {QStringLiteral("1.5"), QStringLiteral("abc"), QStringLiteral("1e999")}) {
        dialogs().expectMessage(QStringLiteral("Zadajte číselný údaj!"), Button::Ok);
        EXPECT_FALSE(goods().setData(goods().index(0, column("Cena")), typed));
    }
    dialogs().expectMessage(QStringLiteral("Zadajte číselný údaj!"), Button::Ok);
    EXPECT_FALSE(goods().setData(goods().index(0, column("Cislo")), QStringLiteral("99999999999")));
    // No refused value leaves the model with a pending change.
    EXPECT_FALSE(goods().isDirty());

    // A new row left empty is dropped without a word.
    DataNavigator &navigator = *fPolozky->dbnPolozky;
    // Insert then Post with nothing typed drops the new row with no message, none being queued.
    navigator.press(DataNavigator::Button::Insert);
    navigator.press(DataNavigator::Button::Post);
    EXPECT_FALSE(goods().isDirty());
    EXPECT_EQ(goods().rowCount(), 1);

    // One with fields missing is refused naming them, and stays unstored
    // until cancelled.
    navigator.press(DataNavigator::Button::Insert);
    // Insert moves the grid's current index to the new row, so its position is read from there.
    const int row = fPolozky->dbGrid1->currentIndex().row();
    goods().setData(goods().index(row, column("Cislo")), QStringLiteral("2"));
    // The message lists the fields still empty.
    dialogs().expectMessage(QStringLiteral("Položka sa neuloží: vyplňte Názov, M.J., Cena."), Button::Ok);
    navigator.press(DataNavigator::Button::Post);
    // The refused row stays pending until Cancel drops it.
    EXPECT_TRUE(goods().isDirty());
    navigator.press(DataNavigator::Button::Cancel);
    EXPECT_FALSE(goods().isDirty());
    // Only typeGoods' movement and row exist, so nothing of the refused rows reached the file.
    EXPECT_EQ(movementTexts().size(), 1);
    EXPECT_EQ(database::scalar(db(), QStringLiteral("SELECT count(*) FROM Sklad")).toInt(), 1);
}

TEST_F(StockWindow, BatchVatChangeAsksThenChangesEveryRowOfTheList)
{
    addGoods(1, 1);
    fPolozky->seDphTovaru->setValue(19);
    dialogs().expectMessage(QStringLiteral("zmeniť sadzbu DPH vo všetkých položkách tovaru?"), Button::Ok);
    fPolozky->btZmenaDphTovaru->click();
    EXPECT_EQ(database::scalar(db(), QStringLiteral("SELECT DPH FROM Sklad")).toInt(), 23); // one row: nothing

    addGoods(2, 1);
    addGoods(3, 1);
    // Cancel changes nothing; the second click, answered with OK, sets all three rows to 19.
    dialogs().expectMessage(QStringLiteral("tovaru?"), Button::Cancel);
    fPolozky->btZmenaDphTovaru->click();
    dialogs().expectMessage(QStringLiteral("tovaru?"), Button::Ok);
    fPolozky->btZmenaDphTovaru->click();
    EXPECT_EQ(database::scalar(db(), QStringLiteral("SELECT count(*) FROM Sklad WHERE DPH = 19")).toInt(), 3);
    // The first three movements are addGoods'; each changed row then logs a 0 movement with fixed
    // texts.
    EXPECT_EQ(movementTexts().mid(3),
              QStringList(3, QStringLiteral("0 Hromadná zmena Zmena sadzby DPH")));

    addService(1, QStringLiteral("A"));
    addService(2, QStringLiteral("B"));
    fPolozky->seDphSluzby->setValue(5);
    dialogs().expectMessage(QStringLiteral("Skutočne chcete zmeniť sadzbu DPH vo všetkých položkách služieb?"),
                            Button::Ok);
    fPolozky->btZmenaDphSluzby->click();
    EXPECT_EQ(database::scalar(db(), QStringLiteral("SELECT count(*) FROM Sluzby WHERE DPH = 5")).toInt(), 2);
}

TEST_F(StockWindow, DeletingAMovementAsksAndLeavesTheStockLevel)
{
    addGoods(1, 10);
    selectGoods(0);
    // addGoods logged one movement; this selects it in the movement grid.
    fPolozky->DBGrid2->setCurrentIndex(fPolozky->movementModel()->index(0, 1));
    dialogs().expectMessage(QStringLiteral("Chcete odstrániť záznam zmeny skladovej položky?"), Button::Cancel);
    fPolozky->btZmazTovar->click();
    EXPECT_EQ(fPolozky->movementModel()->rowCount(), 1);
    dialogs().expectMessage(QStringLiteral("Chcete odstrániť záznam zmeny skladovej položky?"), Button::Ok);
    fPolozky->btZmazTovar->click();
    EXPECT_EQ(fPolozky->movementModel()->rowCount(), 0);
    // Deleting the log entry leaves the stock level at the 10 it had.
    EXPECT_EQ(database::scalar(db(), QStringLiteral("SELECT Stav FROM Sklad")).toDouble(), 10.0);
}

TEST_F(StockWindow, SortingFollowsTheChosenColumnAndGoesBackToTheFirstRow)
{
    // Codes run opposite to names, and the levels 5 and 9 follow the names, so each sort gives a
    // known first row.
    addGoods(2, 5, QStringLiteral("Alfa"));
    addGoods(1, 9, QStringLiteral("Beta"));
    EXPECT_EQ(goods().record(0).value("Nazov").toString(), QStringLiteral("Beta")); // by code
    // Radio buttons are found by object name; rgZorad_1 sorts by name and moves the current row
    // back to the first.
    fPolozky->findChild<QRadioButton *>(QStringLiteral("rgZorad_1"))->click();
    EXPECT_EQ(goods().record(0).value("Nazov").toString(), QStringLiteral("Alfa"));
    EXPECT_EQ(fPolozky->dbGrid1->currentIndex().row(), 0);
    // rgZorad_3 sorts by stock level.
    fPolozky->findChild<QRadioButton *>(QStringLiteral("rgZorad_3"))->click();
    EXPECT_EQ(goods().record(0).value("Nazov").toString(), QStringLiteral("Alfa")); // stock 5 before 9
}

// Another copy writes a goods row off (an invoice of 5) and renames it
// between the grid showing the row and the user storing a change typed into
// it: the store keeps what the other copy wrote, and its movement is what it
// changed in the file, so the log still adds up to the stock level.
TEST_F(StockWindow, AStoreKeepsWhatAnotherCopyChangedAndLogsWhatItChangedInTheFile)
{
    struct Case
    {
        const char *column;
        const char *typed;
        double price;
        double stockLevel; // the user's typed level wins over the other copy's
        double logged;
    } cases[] = {{"Cena", "0,75", 0.75, 40, 0}, {"Stav", "50", 0.5, 50, 10}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.column);
        // Both tables are emptied in each case so the new row's log holds only its own movements.
        database::exec(db(), QStringLiteral("DELETE FROM Sklad"));
        database::exec(db(), QStringLiteral("DELETE FROM Tovar"));
        const qint64 id = addGoods(7, 45);
        ASSERT_EQ(goods().data(goods().index(0, column("Stav"))).toString(), QStringLiteral("45,00"));
        {
            // A second connection on the same file stands for another copy; its scope closes it
            // before the user's store.
            database::Connection other(QStringLiteral("another-copy"));
            other.open(m_path);
            database::exec(other.db(), QStringLiteral("UPDATE Sklad SET Stav = Stav - 5, Nazov = 'Skrutka M8' WHERE ID_Sklad = ?"),
                           {id});
            database::exec(other.db(),
                           QStringLiteral("INSERT INTO Tovar (ID_Sklad, Pohyb, Objem, Doklad, Subjekt) "
                                          "VALUES (?, 1, -5, '2026001', 'Fakturácia položky')"),
                           {id});
        }
        // The grid still holds the row as it read it before the other copy's update.
        typeIntoCell(*fPolozky->dbGrid1, goods().index(0, column(c.column)), QString::fromUtf8(c.typed));
        dialogs().answerInput(QStringLiteral("oprava"));
        click(*fPolozky->dbnPolozky, DataNavigator::Button::Post);
        dialogs().verifyAllUsed();

        const auto stored = [&](const char *sql) { return database::scalar(db(), QString::fromLatin1(sql), {id}); };
        EXPECT_EQ(stored("SELECT Stav FROM Sklad WHERE ID_Sklad = ?").toDouble(), c.stockLevel);
        EXPECT_EQ(stored("SELECT Cena FROM Sklad WHERE ID_Sklad = ?").toDouble(), c.price);
        EXPECT_EQ(stored("SELECT Nazov FROM Sklad WHERE ID_Sklad = ?").toString(), QStringLiteral("Skrutka M8"));
        EXPECT_EQ(movementTexts().last(), QStringLiteral("%1 oprava Zmena užívateľom").arg(c.logged));
        // The log sums to the stored level, the rule both cases keep.
        EXPECT_EQ(stored("SELECT sum(Objem) FROM Tovar WHERE ID_Sklad = ?").toDouble(), c.stockLevel);
        // The grid shows the row as the file now holds it.
        EXPECT_FALSE(goods().isDirty());
        // After storing, the grid is read again: the level and the other copy's name both show.
        EXPECT_EQ(goods().data(goods().index(0, column("Stav"))).toString(),
                  QStringLiteral("%1,00").arg(c.stockLevel));
        EXPECT_EQ(goods().data(goods().index(0, column("Nazov"))).toString(), QStringLiteral("Skrutka M8"));
    }

    // A service likewise keeps what another copy changed in it.
    addService(3, QStringLiteral("Montáž"));
    fPolozky->pgcPolozky->setCurrentWidget(fPolozky->tshSluzby);
    ServicesModel &services = *fPolozky->servicesModel();
    const auto serviceCell = [&](const char *name) { return services.index(0, services.fieldIndex(QLatin1String(name))); };
    ASSERT_EQ(serviceCell("Nazov").data().toString(), QStringLiteral("Montáž"));
    {
        database::Connection other(QStringLiteral("another-copy"));
        other.open(m_path);
        // The other copy changes the name and DPH while the user changes only the price; all three
        // survive the store.
        database::exec(other.db(), QStringLiteral("UPDATE Sluzby SET Nazov = 'Montáž okien', DPH = 5"));
    }
    typeIntoCell(*fPolozky->dbgSluzby, serviceCell("Cena"), QStringLiteral("25"));
    // Unlike goods, the service store is posted with no description answer queued.
    click(*fPolozky->dbnPolozky1, DataNavigator::Button::Post);
    dialogs().verifyAllUsed();
    EXPECT_EQ(database::scalar(db(), QStringLiteral("SELECT Nazov || ' ' || DPH FROM Sluzby")).toString(),
              QStringLiteral("Montáž okien 5"));
    EXPECT_EQ(database::scalar(db(), QStringLiteral("SELECT Cena FROM Sluzby")).toDouble(), 25.0);
    EXPECT_EQ(serviceCell("Nazov").data().toString(), QStringLiteral("Montáž okien"));
}

// ---- Putting items on the invoice ---------------------------------------

TEST_F(StockWindow, AGoodsItemGoesOnTheFirstFreeLineWithItsQuantity)
{
    addGoods(7, 10, QStringLiteral("Skrutka M6"));
    selectGoods(0);

    dialogs().expectMessage(QStringLiteral("Zadajte najprv číslo faktúry!!!"), Button::Ok);
    fPolozky->btVlozTovar->click();
    EXPECT_TRUE(cell(1, 1).isEmpty());

    fUdaje->edFaktura->setText(QStringLiteral("2026001"));
    // Cleared so the check below shows that putting an item on the invoice leaves gZmena false.
    gZmena = false;
    // Letters ask again; a point is no decimal comma.
    dialogs().answerInput(QStringLiteral("dva"));
    dialogs().expectMessage(QStringLiteral("Zadajte číselný údaj!"), Button::Ok);
    dialogs().answerInput(QStringLiteral("2.5"));
    dialogs().expectMessage(QStringLiteral("Zadajte číselný údaj!"), Button::Ok);
    dialogs().answerInput(QStringLiteral("2,5"));
    fPolozky->btVlozTovar->click();
    EXPECT_EQ(dialogs().inputRequests().last().label, QStringLiteral("Zadajte množstvo tovaru"));
    EXPECT_EQ(dialogs().inputRequests().last().text, QStringLiteral("1"));
    EXPECT_EQ(QStringList({cell(0, 1), cell(1, 1), cell(2, 1), cell(3, 1), cell(4, 1), cell(5, 1)}),
              QStringList({"7", "Skrutka M6", "2,5", "ks", "0,5", "23"}));
    // Goods lines get flag 1, where a service line gets 2, and gStavFaktury becomes 3.
    EXPECT_EQ(gRowFlag[1], 1);
    EXPECT_EQ(gStavFaktury, 3);
    EXPECT_FALSE(gZmena);
    // Putting goods on the invoice does not write them off: the level is still 10.
    EXPECT_EQ(database::scalar(db(), QStringLiteral("SELECT Stav FROM Sklad")).toDouble(), 10.0);

    // More than in stock asks; Cancel writes nothing, OK writes the line.
    dialogs().answerInput(QStringLiteral("11"));
    // 11 is above the level of 10.
    dialogs().expectMessage(QStringLiteral("Nedostatočné množstvo na sklade!"), Button::Cancel);
    fPolozky->btVlozTovar->click();
    EXPECT_TRUE(cell(1, 2).isEmpty());
    dialogs().answerInput(QStringLiteral("11"));
    dialogs().expectMessage(QStringLiteral("Nedostatočné množstvo na sklade!"), Button::Ok);
    fPolozky->btVlozTovar->click();
    EXPECT_EQ(cell(2, 2), QStringLiteral("11"));

    // Quantity 0 stops silently; equal to the stock asks nothing.
    dialogs().answerInput(QStringLiteral("0"));
    fPolozky->btVlozTovar->click();
    EXPECT_TRUE(cell(1, 3).isEmpty());
    // The check compares with the stored level, 10, which the 2.5 + 11 = 13.5 already on the
    // invoice has not lowered, so 10 passes without a question.
    dialogs().answerInput(QStringLiteral("10"));
    fPolozky->btVlozTovar->click();
    EXPECT_EQ(cell(2, 3), QStringLiteral("10"));
}

TEST_F(StockWindow, AServiceNeedsNoInvoiceNumberAndKeepsAnIssuedState)
{
    addService(3, QStringLiteral("Montáž"));
    fPolozky->dbgSluzby->setCurrentIndex(fPolozky->servicesModel()->index(0, 1));
    // A name-less line with other text counts as free: its columns 6 and 7 stay.
    fUdaje->sgPolozky->setCells(0, 1, QStringLiteral("x"));
    fUdaje->sgPolozky->setCells(6, 1, QStringLiteral("5"));
    // gStavFaktury starts at 1 and is still 1 after the service goes in, where goods set it to 3.
    gStavFaktury = 1;
    // No invoice number is set, yet the service goes in.
    dialogs().answerInput(QStringLiteral("1,5"));
    fPolozky->btVlozSluzbu->click();
    EXPECT_EQ(dialogs().inputRequests().last().label, QStringLiteral("Zadajte množstvo:"));
    EXPECT_EQ(QStringList({cell(0, 1), cell(1, 1), cell(2, 1), cell(3, 1), cell(4, 1), cell(5, 1), cell(6, 1)}),
              QStringList({"3", "Montáž", "1,5", "hod", "20", "10", "5"}));
    EXPECT_EQ(gRowFlag[1], 2);
    EXPECT_EQ(gStavFaktury, 1);
}

TEST_F(StockWindow, LongNamesTakeTwoLinesAndAFullTableTakesNothing)
{
    // 39 a's, a space and 13 b's make 53 characters, split at the space onto two lines.
    const QString longName = QString(39, QLatin1Char('a')) + QStringLiteral(" ") + QString(13, QLatin1Char('b'));
    addGoods(1, 100, longName);
    selectGoods(0);
    fUdaje->edFaktura->setText(QStringLiteral("1"));
    for (int row = 1; row <= 3; ++row)
        fUdaje->sgPolozky->setCells(1, row, QStringLiteral("riadok %1").arg(row));
    // Cleared so the check below shows the continuation line gets flag 0.
    gRowFlag[5] = 0;
    dialogs().answerInput(QStringLiteral("1"));
    fPolozky->btVlozTovar->click();
    EXPECT_EQ(cell(1, 4), QString(39, QLatin1Char('a')));
    EXPECT_EQ(cell(1, 5), QString(13, QLatin1Char('b')));
    EXPECT_TRUE(cell(0, 5).isEmpty());
    EXPECT_EQ(gRowFlag[5], 0);
    dialogs().answerInput(QStringLiteral("1"));
    fPolozky->btVlozTovar->click();
    EXPECT_EQ(cell(0, 6), QStringLiteral("1"));

    // On the last line the rest of the name is dropped.
    for (int row = 8; row <= 29; ++row)
        fUdaje->sgPolozky->setCells(1, row, QStringLiteral("plný"));
    dialogs().answerInput(QStringLiteral("1"));
    fPolozky->btVlozTovar->click();
    EXPECT_EQ(cell(1, 30), QString(39, QLatin1Char('a')));

    dialogs().expectMessage(QStringLiteral("Tabuľka položiek je naplnená! Položka nebude vložená do faktúry."),
                            Button::Ok);
    // Every line now holds a name, so no quantity is asked and the message is the refusal.
    fPolozky->btVlozTovar->click();
    EXPECT_FALSE(fPolozky->isVisible());
}

// ---- The write-off check from the main window ----------------------------

TEST_F(StockWindow, WriteOffCheckRunsFromTheMainWindowAndClearsTheState)
{
    // Movements for 3 of code 4 are written for invoice 2026009 before the check; the invoice line
    // below has the same quantity.
    const qint64 id = addGoods(4, 10);
    stock::writeInvoicingMovements(db(), QStringLiteral("2026009"), {{QStringLiteral("4"), 3}}, false);
    fUdaje->edFaktura->setText(QStringLiteral("2026009"));
    fUdaje->sgPolozky->setCells(0, 1, QStringLiteral("4"));
    fUdaje->sgPolozky->setCells(1, 1, QStringLiteral("Skrutka"));
    fUdaje->sgPolozky->setCells(2, 1, QStringLiteral("3"));
    gRowFlag[1] = 1;
    gStavFaktury = 3;

    dialogs().expectMessage(QStringLiteral("Chcete vykonať kontrolu odpisu skladových položiek?"), Button::Cancel);
    // Declining the check still lets printing go on: true, with gStavFaktury kept.
    EXPECT_TRUE(fUdaje->KontrolaOdpisu());
    EXPECT_EQ(gStavFaktury, 3);
    EXPECT_EQ(dialogs().messages().last().title, QStringLiteral("Durnel"));

    // Printing runs the check with the stock window closed.
    fPolozky->hide();
    dialogs().expectMessage(QStringLiteral("kontrolu odpisu"), Button::Ok);
    EXPECT_TRUE(fUdaje->KontrolaOdpisu());
    // Accepting clears gStavFaktury and leaves the level at 10 − 3 = 7.
    EXPECT_EQ(gStavFaktury, 0);
    EXPECT_EQ(database::scalar(db(), QStringLiteral("SELECT Stav FROM Sklad WHERE ID_Sklad = ?"), {id}).toDouble(),
              7.0);
    // The window shows the new level once it is shown again.
    fPolozky->show();
    EXPECT_EQ(goods().data(goods().index(0, column("Stav"))).toString(), QStringLiteral("7,00"));

    // Quantity raised to 5 after the write-off: the question names the code.
    fUdaje->sgPolozky->setCells(2, 1, QStringLiteral("5"));
    dialogs().expectMessage(QStringLiteral("kontrolu odpisu"), Button::Ok);
    dialogs().expectMessage(QStringLiteral("Fakturované možstvo položky \"4\" nezodpovedá odpisu! Má sa vykonať oprava?"),
                            Button::Ok);
    EXPECT_TRUE(fUdaje->KontrolaOdpisu());
    EXPECT_EQ(dialogs().messages().last().icon, Icon::Warning);
    EXPECT_EQ(dialogs().messages().last().title, QStringLiteral("Durnel"));
    // The correction follows the line's quantity: 10 − 5 = 5.
    EXPECT_EQ(database::scalar(db(), QStringLiteral("SELECT Stav FROM Sklad")).toDouble(), 5.0);
}

TEST_F(StockWindow, AFailedWriteOffCheckChangesNothingAndAnswersFalse)
{
    addGoods(4, 10);
    addGoods(5, 10);
    fUdaje->edFaktura->setText(QStringLiteral("2026010"));
    const QStringList quantities{QStringLiteral("2"), QStringLiteral("1E999")};
    for (int row = 1; row <= 2; ++row) {
        // row + 3 gives codes 4 and 5, one per line.
        fUdaje->sgPolozky->setCells(0, row, QString::number(row + 3));
        fUdaje->sgPolozky->setCells(1, row, QStringLiteral("Tovar"));
        fUdaje->sgPolozky->setCells(2, row, quantities[row - 1]);
        gRowFlag[row] = 1;
    }
    gStavFaktury = 3;
    dialogs().expectMessage(QStringLiteral("kontrolu odpisu"), Button::Ok);
    dialogs().expectMessage(QStringLiteral("Položka \"4\" nemá záznam o pohybe! Má sa vykonať odpis zo skladu?"),
                            Button::Ok);
    dialogs().expectMessage(QStringLiteral("Počet položky \"5\" v riadku 2 nie je číslo"), Button::Ok);
    EXPECT_FALSE(fUdaje->KontrolaOdpisu());
    EXPECT_EQ(dialogs().messages().last().icon, Icon::Error);
    EXPECT_EQ(gStavFaktury, 3);
    EXPECT_EQ(database::scalar(db(), QStringLiteral("SELECT sum(Stav) FROM Sklad")).toDouble(), 20.0);
    EXPECT_EQ(movementTexts().size(), 2);
}

TEST_F(StockWindow, WithoutAStockDatabaseTheCheckLetsPrintingGoOn)
{
    stop();
    // The named file does not exist, so the start warns and the window stays unconnected.
    database::writePathFile(QStringLiteral("sklad.ini"), tempPath(QStringLiteral("chýba.db")));
    dialogs().expectMessage(QStringLiteral("Neplatná adresa"), Button::Ok);
    WindowsTest::start();
    gStavFaktury = 3;
    // The stock named cannot be opened: printing goes on, the write-off waits.
    dialogs().expectMessage(QStringLiteral("odpis skladových položiek sa nevykonal"), Button::Ok);
    // The check answers true so printing goes on, and gStavFaktury keeps its 3.
    EXPECT_TRUE(fUdaje->KontrolaOdpisu());
    EXPECT_EQ(gStavFaktury, 3);
}

TEST_F(StockWindow, TheMainWindowShowsTheStockWindowModeless)
{
    fUdaje->show();
    // Opened from the main window's button or menu, the stock window is not modal; btExit only
    // hides it, so the menu can show it again.
    fUdaje->btPolozky->click();
    EXPECT_TRUE(fPolozky->isVisible());
    EXPECT_FALSE(fPolozky->isModal());
    fPolozky->btExit->click();
    EXPECT_FALSE(fPolozky->isVisible());
    fUdaje->mnSklad->trigger();
    EXPECT_TRUE(fPolozky->isVisible());
    EXPECT_EQ(fPolozky->windowTitle(), QStringLiteral("SKLAD - databáza poskytovaných tovarov a služieb"));
    EXPECT_EQ(fPolozky->width(), 850);
}

TEST_F(StockWindow, ImportedGoodsAreLoggedLikeGoodsAddedByHand)
{
    // The stock is empty here, so neither code is skipped and no notice is queued.
    const QString folder = tempPath(QStringLiteral("velmora"));
    ASSERT_TRUE(QDir().mkpath(folder));
    dbasefixture::writeOldItems(folder + QStringLiteral("/polozky.dbf"),
                                {{QStringLiteral("12"), QStringLiteral("Kľúč"), QStringLiteral("ks"),
                                  QStringLiteral("2"), QStringLiteral("20")},
                                 {QStringLiteral("13"), QStringLiteral("Lano"), QStringLiteral("m"),
                                  QStringLiteral("1.5"), QStringLiteral("20")}});
    dialogs().answerFolder(folder);
    // OK without touching the choice keeps index 0, which takes the goods path.
    dialogs().onModal([](QDialog &dialog) {
        dynamic_cast<TdlgImportPolozky &>(dialog).btOK->click();
        return dialog.result();
    });
    // One description per imported goods row, asked as when a row is typed by hand.
    dialogs().answerInput(QStringLiteral("import 1"));
    dialogs().answerInput(QStringLiteral("import 2"));
    fPolozky->btImportPolozky->click();

    // Imported rows log 0 movements.
    EXPECT_EQ(movementTexts(), QStringList({"0 import 1 Vklad položky", "0 import 2 Vklad položky"}));
    EXPECT_EQ(goods().rowCount(), 2);
}

TEST_F(StockWindow, TheNavigatorDeletesAGoodsRowAndKeepsItsLog)
{
    addGoods(1, 10);
    selectGoods(0);
    // The Ok answer confirms the navigator's delete question.
    dialogs().answer(Button::Ok);
    fPolozky->dbnPolozky->press(DataNavigator::Button::Delete);
    EXPECT_EQ(database::scalar(db(), QStringLiteral("SELECT count(*) FROM Sklad")).toInt(), 0);
    // The row's single movement stays after its goods row is gone.
    EXPECT_EQ(movementTexts().size(), 1);
}

} // namespace
