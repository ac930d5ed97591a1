/*
 * Tests the register window and the invoice editor storing invoices into a SQLite register that
 * each test builds, next to the stock database the windows start with. startWith fills the
 * register with generated invoices, writes its path into "faktury.ini" and only then starts the
 * windows. The helpers count invoices, and count stock movements of document 2026009, through the
 * windows' own connections. anotherCopyWrites checks that the windows hold no lock at that moment.
 * The tests cover a stock that refuses the movements, writes by another connection while a long
 * list is shown, the stored invoice becoming the current row in each sort order, and a second
 * process of this same test binary storing at the same time.
 */
#include "records/register/TfFaktury.h"

#include "editor/TfUdaje.h"
#include "editor/invoicestate.h"
#include "platform/stringgrid.h"
#include "records/stock/TfPolozky.h"
#include "records/database.h"
#include "records/register/registerschema.h"
#include "records/stock/stock.h"
#include "tests/records/register/registerfixture.h"
#include "tests/support/stockdatabase.h"
#include "tests/support/windows.h"

#include <QApplication>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <optional>

namespace {

using dialogs::Button;

// The program started on a register of its own and the empty stock start-up
// puts in the data folder.
class RegisterWindowStore : public WindowsTest
{
protected:
    // Start::ByTest lets startWith create the register and faktury.ini before it calls
    // WindowsTest::start() itself.
    RegisterWindowStore()
        : WindowsTest({QStringLiteral("Firma")}, Start::ByTest)
    {
    }

    // A register of invoiceCount invoices, named in "faktury.ini", and the
    // windows started on it.
    void startWith(int invoiceCount)
    {
        m_register = tempPath(QStringLiteral("faktúry.db"));
        {
            // The maker connection lives only inside this block, so it is closed before the
            // windows open the same file.
            database::Connection maker(QStringLiteral("maker"));
            maker.open(m_register, database::Connection::Mode::Create);
            invoiceregister::createTables(maker.db(), QDate::currentDate());
            // All inserts share one transaction, committed at once below.
            database::Transaction transaction(maker.db());
            // The modulo steps make many rows share a customer, town and date, which matters for
            // the sort tests. For example, i = 350 gives DOKLAD 100350, issued 2026-02-20 (350 %
            // 300 = 50 days after 1 January), "Odberateľ 0", "Mesto 0" and Uhrada 350.
            for (int i = 1; i <= invoiceCount; ++i)
                database::exec(maker.db(),
                               QStringLiteral("INSERT INTO FAKTURY (DOKLAD, DAT_VZNIK, DAT_SPLATNOST, Meno_odb, Mesto_odb, "
                                              "Uhrada) VALUES (?, ?, ?, ?, ?, ?)"),
                               {QString::number(100000 + i), QDate(2026, 1, 1).addDays(i % 300).toString(Qt::ISODate),
                                QDate(2026, 1, 15).addDays(i % 300).toString(Qt::ISODate),
                                QStringLiteral("Odberateľ %1").arg(i % 70), QStringLiteral("Mesto %1").arg(i % 50),
                                i % 1000});
            transaction.commit();
        }
        database::writePathFile(QStringLiteral("faktury.ini"), m_register);
        WindowsTest::start();
    }

    // The register is read through the register window's own connection, and the stock through the
    // stock window's.
    QSqlDatabase registerDb() const { return fFaktury->connection().db(); }
    QSqlDatabase stockDb() const { return fPolozky->database(); }
    qint64 invoices() const { return database::scalar(registerDb(), QStringLiteral("SELECT count(*) FROM FAKTURY")).toLongLong(); }
    qint64 invoicingMovements() const
    {
        return database::scalar(stockDb(), QStringLiteral("SELECT count(*) FROM Tovar WHERE Doklad = '2026009'")).toLongLong();
    }

    // Another copy of the program writes the register at once, or fails.
    void anotherCopyWrites(const QString &number)
    {
        database::Connection another(QStringLiteral("another-copy"));
        another.open(m_register);
        // With busy_timeout 0, BEGIN IMMEDIATE fails at once if this process still holds any lock.
        // The tests wrap the call in EXPECT_NO_THROW, so a lock that was left held shows up as a
        // thrown error.
        database::exec(another.db(), QStringLiteral("PRAGMA busy_timeout = 0"));
        database::exec(another.db(), QStringLiteral("BEGIN IMMEDIATE"));
        database::exec(another.db(), QStringLiteral("INSERT INTO FAKTURY (DOKLAD) VALUES (?)"), {number});
        database::exec(another.db(), QStringLiteral("COMMIT"));
    }

    QString m_register;
};

TEST_F(RegisterWindowStore, AStockThatRefusesTheMovementsLeavesTheRegisterWithoutTheInvoiceAndSaysSo)
{
    startWith(0);
    addScrews(stockDb());
    // The trigger aborts every movement for this number, so the store fails at the stock. Its text
    // is looked for in the last message.
    database::exec(stockDb(), QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Tovar WHEN NEW.Doklad = '2026009' "
                                             "BEGIN SELECT RAISE(ABORT, 'pohyb odmietnutý'); END"));
    putScrewsOnInvoice(QStringLiteral("2026009"));

    // "Uložiť faktúru".
    dialogs().expectMessage(QStringLiteral("Chcete uložiť \"faktúru\" do zoznamu?"), Button::Yes);
    // Answers are queued before the click, in the order the store asks its questions.
    dialogs().expectMessage(QStringLiteral("Faktúra číslo 2026009 nebola uložená: zoznam faktúr ani sklad sa nezmenili."),
                            Button::Ok);
    fUdaje->btUlozFakDB->click();
    EXPECT_TRUE(dialogs().messages().last().text.contains(QStringLiteral("pohyb odmietnutý")));
    EXPECT_EQ(invoices(), 0);
    EXPECT_EQ(invoicingMovements(), 0);
    // A failed store leaves no old-number file, no last-stored number and no stored flag.
    EXPECT_FALSE(QFileInfo::exists(gOldCisloPath));
    EXPECT_TRUE(fUdaje->lnaposledy->text().isEmpty());
    EXPECT_FALSE(gVDatabaze);

    // Printing: the store is refused the same way, the page still prints.
    fUdaje->printer().setOutputFormat(QPrinter::PdfFormat);
    fUdaje->printer().setOutputFileName(tempPath(QStringLiteral("tlač.pdf")));
    // Printing asks to store first. That store is refused, a second message says the stock
    // write-off is skipped, and the PDF is still written.
    dialogs().answerPrint(true);
    dialogs().expectMessage(QStringLiteral("nebola uložená: zoznam faktúr ani sklad sa nezmenili."), Button::Ok);
    dialogs().expectMessage(QStringLiteral("Faktúra nebola uložená. Odpis skladových položiek sa nevykoná."), Button::Ok);
    fUdaje->btTlac->click();
    EXPECT_TRUE(QFileInfo::exists(tempPath(QStringLiteral("tlač.pdf"))));
    EXPECT_EQ(invoices(), 0);
    EXPECT_EQ(invoicingMovements(), 0);
    EXPECT_FALSE(QFileInfo::exists(gOldCisloPath));

    // Once the stock takes it, both files hold the invoice.
    database::exec(stockDb(), QStringLiteral("DROP TRIGGER refuse"));
    // With the trigger dropped, the same unchanged invoice stores into both files, and lnaposledy
    // shows its number.
    dialogs().expectMessage(QStringLiteral("Chcete uložiť \"faktúru\" do zoznamu?"), Button::Yes);
    fUdaje->btUlozFakDB->click();
    EXPECT_EQ(invoices(), 1);
    EXPECT_EQ(invoicingMovements(), 1);
    EXPECT_EQ(fUdaje->lnaposledy->text(), QStringLiteral("2026009"));
}

TEST_F(RegisterWindowStore, AnotherCopyWritesWhileTheRegisterWindowShowsALongList)
{
    // More invoices than one fetch of a list reads.
    startWith(300);
    fFaktury->showRegister();
    QApplication::processEvents();
    // A row count of 300 shows the model read the whole result, so the next write must not meet a
    // read that is still open.
    EXPECT_EQ(fFaktury->listModel()->rowCount(), 300);
    EXPECT_NO_THROW(anotherCopyWrites(QStringLiteral("A1")));

    // Sorted by customer, standing on the last invoice, its items shown.
    fFaktury->rgZorad->findChildren<QRadioButton *>().at(3)->click();
    fFaktury->dbgFaktury->setCurrentIndex(fFaktury->listModel()->index(fFaktury->listModel()->rowCount() - 1, 1));
    QApplication::processEvents();
    // 301 counts A1, which shows that the new sort read the file again.
    EXPECT_EQ(fFaktury->listModel()->rowCount(), 301);
    EXPECT_NO_THROW(anotherCopyWrites(QStringLiteral("A2")));

    // And this copy stores while the other has just written.
    fUdaje->edFaktura->setText(QStringLiteral("B1"));
    fUdaje->edMenoOdb->setText(QStringLiteral("Odberateľ"));
    dialogs().expectMessage(QStringLiteral("Chcete uložiť \"faktúru\" do zoznamu?"), Button::Yes);
    fUdaje->btUlozFakDB->click();
    // 303 = 300 generated + A1 + A2 + B1.
    EXPECT_EQ(invoices(), 303);
    EXPECT_NO_THROW(anotherCopyWrites(QStringLiteral("A3")));
}

TEST_F(RegisterWindowStore, AStoredInvoiceIsTheCurrentRowAmongItsNeighboursInEveryOrder)
{
    // Many pages of invoices; each new one lands inside the list.
    startWith(700);
    fFaktury->showRegister();
    QApplication::processEvents();
    const QList<QRadioButton *> choices = fFaktury->rgZorad->findChildren<QRadioButton *>();
    ASSERT_EQ(choices.size(), 6);
    for (int choice = 0; choice < 6; ++choice) {
        SCOPED_TRACE(choices[choice]->text().toStdString());
        choices[choice]->click();
        // "100350-0" sorts as text just after 100350, and its date, customer and town also sit
        // inside the generated ranges, so in any order it lands between other rows.
        const QString number = QStringLiteral("100350-%1").arg(choice);
        fUdaje->edFaktura->setText(number);
        fUdaje->edDatVyst->setDate(QDate(2026, 5, 1));
        fUdaje->edDatSplat->setDate(QDate(2026, 5, 15));
        fUdaje->edMenoOdb->setText(QStringLiteral("Odberateľ 35"));
        fUdaje->edMestoOdb->setText(QStringLiteral("Mesto 25"));
        // The five cells fill row 1 of the item grid, one per column 0 to 4.
        const QStringList item{"A", "Práca", "1", "350", "0"};
        for (int c = 0; c < item.size(); ++c)
            fUdaje->sgPolozky->setCells(c, 1, item[c]);
        dialogs().expectMessage(QStringLiteral("Chcete uložiť \"faktúru\" do zoznamu?"), Button::Yes);
        fUdaje->btUlozFakDB->click();
        QApplication::processEvents();

        // The rows around it as the list's order has them.
        const QString order = invoiceregister::orderBy(fFaktury->sortOrder());
        QStringList numbers;
        QSqlQuery query = database::exec(registerDb(), QStringLiteral("SELECT DOKLAD FROM FAKTURY ORDER BY ") + order);
        while (query.next())
            numbers << query.value(0).toString();
        // Resetting the query ends this test's own read, which would otherwise block
        // anotherCopyWrites below.
        query = QSqlQuery();
        const int row = int(numbers.indexOf(number));
        // The row must lie strictly inside the list, so that it has neighbours on both sides.
        ASSERT_GT(row, 0);
        ASSERT_LT(row, numbers.size() - 1);
        const QModelIndex current = fFaktury->dbgFaktury->currentIndex();
        EXPECT_EQ(current.row(), row);
        EXPECT_EQ(current.siblingAtColumn(1).data().toString(), number);
        QAbstractItemModel *list = fFaktury->dbgFaktury->model();
        EXPECT_EQ(list->rowCount(), numbers.size());
        // Indexes that fall outside the list are skipped. For example, row 5 skips 5 - 70 = -65.
        for (const int r : {row - 70, row - 1, row + 1, row + 70, 0, int(numbers.size()) - 1}) {
            if (r >= 0 && r < numbers.size()) {
                EXPECT_EQ(list->index(r, 1).data().toString(), numbers[r]) << "row " << r;
            }
        }
        // The window's current id must be the stored invoice's ID_FAKTURY, not only the current
        // row.
        EXPECT_EQ(fFaktury->currentId(), database::scalar(registerDb(), QStringLiteral("SELECT ID_FAKTURY FROM FAKTURY "
                                                                                         "WHERE DOKLAD = ?"), {number})
                                             .toLongLong());
        EXPECT_NO_THROW(anotherCopyWrites(QStringLiteral("A%1").arg(choice)));
    }
}

// The second copy of the program that the next test starts: stores
// invoices into the register the first copy has open.
class SecondCopy : public RegisterTest
{
};

TEST_F(SecondCopy, StoresIntoTheRegisterOfTheFirst)
{
    // The variable is set only by AnotherProcessStoresWhileThisOneHoldsItsWindowsOpen when it
    // starts this binary. Otherwise the test skips.
    const QString path = qEnvironmentVariable("DURNEL_SECOND_COPY_REGISTER");
    if (path.isEmpty())
        GTEST_SKIP() << "started by AnotherProcessStoresWhileThisOneHoldsItsWindowsOpen";
    database::Connection theirs(QStringLiteral("second-copy"));
    theirs.open(path);
    for (int i = 1; i <= 20; ++i) {
        invoiceregister::StoreContext context;
        const invoiceregister::InvoiceInput input = invoice(QStringLiteral("D%1").arg(i), {row("A", "Práca")});
        // Each of the 20 stores must return Stored while the first process keeps storing into the
        // same file.
        EXPECT_EQ(invoiceregister::store(theirs.db(), invoiceregister::convert(input), context).result,
                  invoiceregister::StoreResult::Stored);
    }
}

TEST_F(RegisterWindowStore, AnotherProcessStoresWhileThisOneHoldsItsWindowsOpen)
{
    startWith(300);
    fFaktury->showRegister();
    QApplication::processEvents();
    fUdaje->edMenoOdb->setText(QStringLiteral("Odberateľ"));

    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DURNEL_SECOND_COPY_REGISTER"), m_register);
    second.setProcessEnvironment(environment);
    second.setProcessChannelMode(QProcess::MergedChannels);
    // The same test binary, filtered to SecondCopy, runs as a separate process on the same
    // register.
    second.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=SecondCopy.*")});
    ASSERT_TRUE(second.waitForStarted());
    // This copy stores as long as the other runs.
    int stored = 0;
    // The loop stores until the other process ends, or at most 300 times, and handles events after
    // each store.
    while (second.state() != QProcess::NotRunning && stored < 300) {
        fUdaje->edFaktura->setText(QStringLiteral("P%1").arg(++stored));
        dialogs().expectMessage(QStringLiteral("Chcete uložiť \"faktúru\" do zoznamu?"), Button::Yes);
        fUdaje->btUlozFakDB->click();
        QApplication::processEvents();
    }
    if (second.state() != QProcess::NotRunning) {
        // It waits at most 60 seconds for a second process that is still running.
        ASSERT_TRUE(second.waitForFinished(60000));
    }
    const QString output = QString::fromLocal8Bit(second.readAll());
    EXPECT_EQ(second.exitCode(), 0) << output.toStdString();
    // A skipped SecondCopy would not print "1 test" passed, so this proves the stores really ran.
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
    // Every store of both processes must have landed: for example, 12 stores here give 300 + 12 +
    // 20 = 332.
    EXPECT_EQ(invoices(), 300 + stored + 20);
}

} // namespace
