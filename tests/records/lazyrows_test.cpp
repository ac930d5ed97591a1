// The customer list and the stock leave their rows unread at start-up; a
// window never shown still serves every command that needs its rows.

#include "editor/TfUdaje.h"
#include "editor/invoicestate.h"
#include "page/itemgrid.h"
#include "platform/recordtablemodel.h"
#include "platform/stringgrid.h"
#include "records/customers/TfZoznam.h"
#include "records/customers/customerlist.h"
#include "records/database.h"
#include "records/stock/TfPolozky.h"
#include "records/stock/stock.h"
#include "records/stock/stockdatabase.h"
#include "records/stock/stockmodels.h"
#include "tests/support/windows.h"

#include <QSqlQuery>

namespace {

using dialogs::Button;

// The customers are inserted out of order (Gama, Alfa, Beta), and Skrutka (code 7) is added before
// Matica (code 3). This way the expected first rows, Alfa and Matica, are not the rows that were
// stored first.
class LazyRows : public WindowsTest
{
protected:
    LazyRows()
        : WindowsTest({QStringLiteral("Firma")}, Start::ByTest)
    {
    }

    void SetUp() override
    {
        WindowsTest::SetUp();
        m_customers = dataDir() + QStringLiteral("odberatel.db");
        {
            database::Connection connection(QStringLiteral("lazyrows_make"));
            connection.open(m_customers, database::Connection::Mode::Create);
            customerlist::createTable(connection.db());
            for (const QString &name : {QStringLiteral("Gama"), QStringLiteral("Alfa"), QStringLiteral("Beta")})
                database::exec(connection.db(), QStringLiteral("INSERT INTO Zoznam (Meno, Ulica) VALUES (?, ?)"),
                               {name, QStringLiteral("u") + name});
        }
        m_stock = tempPath(QStringLiteral("sklad.db"));
        stock::createStockDatabase(m_stock);
        {
            database::Connection connection(QStringLiteral("lazyrows_make"));
            connection.open(m_stock);
            stock::addGoods(connection.db(), {7, QStringLiteral("Skrutka"), QStringLiteral("ks"), 0.5, 23, 10.0}, "-");
            stock::addGoods(connection.db(), {3, QStringLiteral("Matica"), QStringLiteral("ks"), 0.25, 23, 10.0}, "-");
            stock::addService(connection.db(), {5, QStringLiteral("Montáž"), QStringLiteral("hod"), 20.0, 23});
        }
        database::writePathFile(stock::pathFileName(), m_stock);
        // Starting here means each test begins with both windows connected but not shown. The
        // asserts stop the test if either file failed to open.
        WindowsTest::start(StartupWindows::Records::AsFound);
        ASSERT_TRUE(fZoznam->isConnected());
        ASSERT_TRUE(fPolozky->isConnected());
    }

    // Another copy of the program writes the file at once (no busy wait).
    static bool otherCopyWrites(const QString &path, const QString &sql)
    {
        const QString name = QStringLiteral("lazyrows_other");
        bool written = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(path);
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
            // The checks short-circuit: if the open or the BEGIN fails, no statement runs and the
            // result stays false.
            written = db.open() && QSqlQuery(db).exec(QStringLiteral("BEGIN IMMEDIATE"));
            written = written && QSqlQuery(db).exec(sql) && QSqlQuery(db).exec(QStringLiteral("COMMIT"));
            db.close();
        }
        // The QSqlDatabase handle goes out of scope before this call. Otherwise Qt would warn that
        // the connection is still in use.
        QSqlDatabase::removeDatabase(name);
        return written;
    }

    double stockLevel(qint32 code) const
    {
        // The level is read through the program's own connection, so it sees what the window has
        // written.
        return database::scalar(fPolozky->database(), QStringLiteral("SELECT Stav FROM Sklad WHERE Cislo = ?"), {code})
            .toDouble();
    }

    // The arguments are in the grid's order, column first, then row.
    QString line(int column, int row) const { return fUdaje->sgPolozky->cells(column, row); }

    QString m_customers;
    QString m_stock;
};

TEST_F(LazyRows, TheCustomerListNeverShownPicksItsFirstCustomerAndFollowsASave)
{
    EXPECT_FALSE(fZoznam->isVisible());
    EXPECT_EQ(fZoznam->model()->rowCount(), 0); // start-up read no row

    // Picking while the list is hidden makes the list read its rows first. Alfa, not Gama (which
    // was stored first), ends up in the main window's fields.
    fZoznam->btVyber->click();
    EXPECT_EQ(fUdaje->edMenoOdb->text(), QStringLiteral("Alfa"));
    EXPECT_EQ(fUdaje->edUlicaOdb->text(), QStringLiteral("uAlfa"));
    EXPECT_FALSE(fZoznam->isVisible());
    // This shows that the pick left no lock on the customer file.
    EXPECT_TRUE(otherCopyWrites(m_customers, QStringLiteral("INSERT INTO Zoznam (Meno) VALUES ('Iný')")));

    // Saved from the main window while the list is hidden: shown, it stands
    // on that customer among all the rows.
    fUdaje->edMenoOdb->setText(QStringLiteral("Delta"));
    // Saving asks first, and Ok answers yes.
    dialogs().expectMessage(QStringLiteral("Chcete uložiť odberateľa do zoznamu?"), Button::Ok);
    fUdaje->btUlozOdb->click();
    // This outside insert comes after the save. The row count below therefore shows that the list
    // reads the file when it is shown, rather than reusing what the pick read.
    EXPECT_TRUE(otherCopyWrites(m_customers, QStringLiteral("INSERT INTO Zoznam (Meno) VALUES ('Iná')")));
    fUdaje->btOdberatelia->click();
    EXPECT_TRUE(fZoznam->isVisible());
    EXPECT_EQ(fZoznam->model()->rowCount(), 5);
    // The current row follows the saved customer rather than the first customer in order.
    EXPECT_EQ(fZoznam->Meno->text(), QStringLiteral("Delta"));
}

TEST_F(LazyRows, TheCustomerListReadsItsRowsWhenFirstShown)
{
    EXPECT_EQ(fZoznam->model()->rowCount(), 0);
    fUdaje->btOdberatelia->click();
    EXPECT_EQ(fZoznam->model()->rowCount(), 3);
    // When the list is shown, it stands on the first row in its order.
    EXPECT_EQ(fZoznam->Meno->text(), QStringLiteral("Alfa"));
    EXPECT_EQ(fZoznam->Ulica->text(), QStringLiteral("uAlfa"));
    EXPECT_TRUE(otherCopyWrites(m_customers, QStringLiteral("INSERT INTO Zoznam (Meno) VALUES ('Iný')")));
}

TEST_F(LazyRows, TheStockNeverShownPutsItsFirstGoodsAndServiceOnTheInvoice)
{
    EXPECT_FALSE(fPolozky->isVisible());
    EXPECT_EQ(fPolozky->goodsModel()->rowCount(), 0); // start-up read no row
    EXPECT_EQ(fPolozky->servicesModel()->rowCount(), 0);
    fUdaje->edFaktura->setText(QStringLiteral("F1"));

    // The answer is queued before the click, because the click asks for a quantity. The answer "2"
    // then appears in the quantity cell.
    dialogs().answerInput(QStringLiteral("2"));
    fPolozky->btVlozTovar->click();
    // Row 1 is the first item line. Matica (code 3) comes first even though it was stored after
    // Skrutka (code 7).
    EXPECT_EQ(line(itemgrid::Code, 1), QStringLiteral("3"));
    EXPECT_EQ(line(itemgrid::Name, 1), QStringLiteral("Matica"));
    EXPECT_EQ(line(itemgrid::Quantity, 1), QStringLiteral("2"));
    // The flag records the line's kind: 1 for goods here and 2 for the service below.
    EXPECT_EQ(gRowFlag[1], 1);

    // The quantity is typed with a decimal comma, as a user would type it.
    dialogs().answerInput(QStringLiteral("1,5"));
    fPolozky->btVlozSluzbu->click();
    EXPECT_EQ(line(itemgrid::Code, 2), QStringLiteral("5"));
    EXPECT_EQ(line(itemgrid::Name, 2), QStringLiteral("Montáž"));
    EXPECT_EQ(line(itemgrid::Unit, 2), QStringLiteral("hod"));
    EXPECT_EQ(gRowFlag[2], 2);
    // Putting items on the invoice never shows the stock window.
    EXPECT_FALSE(fPolozky->isVisible());
    EXPECT_TRUE(otherCopyWrites(m_stock, QStringLiteral("INSERT INTO Sluzby (Nazov) VALUES ('Iná')")));
}

TEST_F(LazyRows, TheWriteOffOnAStockNeverShownWritesTheFileAndTheWindowShowsIt)
{
    fUdaje->edFaktura->setText(QStringLiteral("F1"));
    // This builds an invoice line by hand for Matica, code 3, with a quantity of 4.
    fUdaje->sgPolozky->setCells(itemgrid::Code, 1, QStringLiteral("3"));
    fUdaje->sgPolozky->setCells(itemgrid::Name, 1, QStringLiteral("Matica"));
    fUdaje->sgPolozky->setCells(itemgrid::Quantity, 1, QStringLiteral("4"));
    gRowFlag[1] = 1;
    gStavFaktury = 3;
    // The two questions are answered in the order they appear: first the confirmation of the
    // check, then the notice about the line's missing movement record.
    dialogs().expectMessage(QStringLiteral("Chcete vykonať kontrolu odpisu skladových položiek?"), Button::Ok);
    dialogs().expectMessage(QStringLiteral("nemá záznam o pohybe"), Button::Ok);
    EXPECT_TRUE(fUdaje->KontrolaOdpisu());
    // The check brings the invoice state from 3 down to 0.
    EXPECT_EQ(gStavFaktury, 0);
    // Worked number: Matica was stored with 10.0, and the line takes 4, so the file holds 6 after
    // the write-off.
    EXPECT_EQ(stockLevel(3), 6.0);

    fUdaje->btPolozky->click();
    GoodsModel &goods = *fPolozky->goodsModel();
    ASSERT_EQ(goods.rowCount(), 2);
    // The grid shows the level with two decimals and a comma, so 6 becomes "6,00".
    EXPECT_EQ(goods.index(0, goods.fieldIndex(QStringLiteral("Stav"))).data().toString(), QStringLiteral("6,00"));
    // The first row's log is shown with the rows: its start and the write-off.
    EXPECT_EQ(fPolozky->movementModel()->rowCount(), 2);
    EXPECT_TRUE(otherCopyWrites(m_stock, QStringLiteral("INSERT INTO Sluzby (Nazov) VALUES ('Iná')")));
}

TEST_F(LazyRows, AStockAttachedFromTheMainWindowShowsItsOwnRowsWhenOpened)
{
    // The attached path contains a space and an accented letter.
    const QString other = tempPath(QStringLiteral("iný sklad.db"));
    stock::createStockDatabase(other);
    {
        database::Connection connection(QStringLiteral("lazyrows_make"));
        connection.open(other);
        stock::addGoods(connection.db(), {9, QStringLiteral("Klinec"), QStringLiteral("kg"), 1.0, 23, 4.0}, "-");
    }
    // Three dialogs are answered in order: the confirmation to switch, the file to attach, and the
    // notice naming the active stock.
    dialogs().expectMessage(QStringLiteral("a pripojiť inú?"), Button::Ok);
    dialogs().answerFile(other);
    dialogs().expectMessage(QStringLiteral("Aktívna databáza \"skladu\": "), Button::Ok);
    fUdaje->mnPripojSklad->trigger();
    // Attaching reads no rows either, just as start-up does.
    EXPECT_EQ(fPolozky->goodsModel()->rowCount(), 0);

    fUdaje->btPolozky->click();
    GoodsModel &goods = *fPolozky->goodsModel();
    ASSERT_EQ(goods.rowCount(), 1);
    EXPECT_EQ(goods.index(0, goods.fieldIndex(QStringLiteral("Nazov"))).data().toString(), QStringLiteral("Klinec"));
    // The grid's current row is set to the first goods item, so commands that act on the current
    // row have a row to act on.
    EXPECT_EQ(fPolozky->dbGrid1->currentIndex().row(), 0);
    // The attached stock has no services, and none are carried over from the first stock.
    EXPECT_EQ(fPolozky->servicesModel()->rowCount(), 0);
    EXPECT_TRUE(otherCopyWrites(other, QStringLiteral("INSERT INTO Sluzby (Nazov) VALUES ('Iná')")));
}

} // namespace
