// Storing an invoice with goods writes the register and the stock's file in
// one transaction: what the two files meet on the way (another program's
// locks, a WAL journal another tool set) as the user sees it.

#include "editor/TfUdaje.h"
#include "editor/invoicestate.h"
#include "platform/stringgrid.h"
#include "records/database.h"
#include "records/register/TfFaktury.h"
#include "records/stock/TfPolozky.h"
#include "records/stock/stock.h"
#include "tests/records/register/registerfixture.h"
#include "tests/support/databasefaults.h"
#include "tests/support/stockdatabase.h"
#include "tests/support/windows.h"

#include <QDir>
#include <QFile>

namespace {

using dialogs::Button;

class StoreWithStock : public WindowsTest
{
protected:
    StoreWithStock()
        : WindowsTest({QStringLiteral("Firma")}, Start::ByTest)
    {
    }

    void SetUp() override
    {
        WindowsTest::SetUp();
        m_register = createRegisterFile(tempPath(QStringLiteral("faktúry.db")));
        database::writePathFile(QStringLiteral("faktury.ini"), m_register);
        start();
        addScrews(stockDb());
    }

    QSqlDatabase registerDb() const { return fFaktury->connection().db(); }
    QSqlDatabase stockDb() const { return fPolozky->database(); }
    QString stockPath() const { return stockDb().databaseName(); }


    // "Uložiť faktúru", with the refusal the store ends in, if any.
    void storeFromMainWindow(const QString &refusal = QString())
    {
        dialogs().expectMessage(QStringLiteral("Chcete uložiť \"faktúru\" do zoznamu?"), Button::Yes);
        if (!refusal.isEmpty())
            dialogs().expectMessage(refusal, Button::Ok);
        fUdaje->btUlozFakDB->click();
    }
    QString lastMessage() { return dialogs().messages().constLast().text; }

    qint64 count(const QSqlDatabase &db, const QString &sql) const { return database::scalar(db, sql).toLongLong(); }
    qint64 invoices(const QString &number) const
    {
        return count(registerDb(), QStringLiteral("SELECT count(*) FROM FAKTURY WHERE DOKLAD = '%1'").arg(number));
    }
    qint64 movements(const QString &number) const
    {
        return count(stockDb(), QStringLiteral("SELECT count(*) FROM Tovar WHERE Doklad = '%1'").arg(number));
    }

    // The file's own mark of its journal: 1 rollback, 2 WAL.
    static int journalMark(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? int(file.read(19).at(18)) : 0;
    }

    QString m_register;
};

// SQLite's words never reach the user in English, also when the lock may
// be on either file of the store.
TEST_F(StoreWithStock, FilesLockedByAnotherProgramAreRefusedInSlovakNamingBoth)
{
    putScrewsOnInvoice(QStringLiteral("2026009"));
    database::exec(registerDb(), QStringLiteral("PRAGMA busy_timeout = 200"));
    {
        // Another copy of the program writes both files.
        database::Connection other(QStringLiteral("another-copy"));
        other.open(m_register);
        database::exec(other.db(), QStringLiteral("ATTACH DATABASE ? AS sklad"), {stockPath()});
        database::exec(other.db(), QStringLiteral("BEGIN IMMEDIATE"));
        storeFromMainWindow(QStringLiteral("Faktúra číslo 2026009 nebola uložená: zoznam faktúr ani sklad sa nezmenili."));
        const QString message = lastMessage();
        EXPECT_TRUE(message.contains(QStringLiteral("Chyba databáz „%1“ a „%2“: databázu práve používa iný program")
                                         .arg(QDir::toNativeSeparators(m_register), QDir::toNativeSeparators(stockPath()))))
            << message.toStdString();
        EXPECT_FALSE(message.contains(QStringLiteral("locked"))) << message.toStdString();
        database::exec(other.db(), QStringLiteral("ROLLBACK"));
    }
    EXPECT_EQ(invoices(QStringLiteral("2026009")), 0);
    EXPECT_EQ(movements(QStringLiteral("2026009")), 0);

    // Let go, the same store goes through.
    storeFromMainWindow();
    EXPECT_EQ(invoices(QStringLiteral("2026009")), 1);
    EXPECT_EQ(movements(QStringLiteral("2026009")), 1);
}

// Another program only reading one of the two files keeps the store from
// committing: the message names that file alone.
TEST_F(StoreWithStock, AReadersLockOnOneFileNamesThatFileAlone)
{
    database::exec(registerDb(), QStringLiteral("PRAGMA busy_timeout = 200"));
    const struct
    {
        const char *what;
        QString held;
        QString free;
    } cases[] = {
        {"the register", m_register, stockPath()},
        {"the stock", stockPath(), m_register},
    };
    int round = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString number = QStringLiteral("202601%1").arg(++round);
        putScrewsOnInvoice(number);
        gVDatabaze = false;
        {
            database::Connection reader(QStringLiteral("another-program"));
            reader.open(c.held);
            database::exec(reader.db(), QStringLiteral("BEGIN"));
            database::scalar(reader.db(), QStringLiteral("SELECT count(*) FROM sqlite_master"));
            storeFromMainWindow(
                QStringLiteral("Faktúra číslo %1 nebola uložená: zoznam faktúr ani sklad sa nezmenili.").arg(number));
            const QString message = lastMessage();
            EXPECT_TRUE(message.contains(QStringLiteral("\nChyba databázy „%1“: databázu práve používa iný program")
                                             .arg(QDir::toNativeSeparators(c.held))))
                << message.toStdString();
            EXPECT_FALSE(message.contains(QDir::toNativeSeparators(c.free))) << message.toStdString();
            database::exec(reader.db(), QStringLiteral("ROLLBACK"));
        }
        EXPECT_EQ(invoices(number), 0);
        EXPECT_EQ(movements(number), 0);
    }
}

TEST_F(StoreWithStock, AStockAnotherToolSwitchedToWalGoesBackToItsJournalOnceTheToolIsClosed)
{
    // The tool reads the file in WAL and so holds it while it is open.
    const auto switchToWal = [&](database::Connection &tool) {
        tool.open(stockPath());
        ASSERT_EQ(database::scalar(tool.db(), QStringLiteral("PRAGMA journal_mode = WAL")).toString(),
                  QStringLiteral("wal"));
        database::scalar(tool.db(), QStringLiteral("SELECT count(*) FROM Sklad"));
    };
    {
        database::Connection tool(QStringLiteral("another-tool"));
        switchToWal(tool);
    }
    ASSERT_EQ(journalMark(stockPath()), 2);
    // The stock window reads the file in the new journal and so holds it.
    fUdaje->btPolozky->click();
    ASSERT_TRUE(fPolozky->isVisible());

    putScrewsOnInvoice(QStringLiteral("2026009"));
    storeFromMainWindow();
    EXPECT_EQ(invoices(QStringLiteral("2026009")), 1);
    EXPECT_EQ(movements(QStringLiteral("2026009")), 1);
    EXPECT_EQ(journalMark(stockPath()), 1);

    // While the other tool still holds the file in WAL, the store is refused
    // saying so, and neither file changes.
    database::Connection tool(QStringLiteral("another-tool"));
    switchToWal(tool);
    fPolozky->refresh();
    database::exec(stockDb(), QStringLiteral("PRAGMA busy_timeout = 200"));
    database::exec(registerDb(), QStringLiteral("PRAGMA busy_timeout = 200"));
    const QStringList registerBefore = databasefaults::dump(m_register);
    const double stockLevel = database::scalar(stockDb(), QStringLiteral("SELECT Stav FROM Sklad")).toDouble();
    putScrewsOnInvoice(QStringLiteral("2026010"));
    gVDatabaze = false;
    storeFromMainWindow(QStringLiteral("Faktúra číslo 2026010 nebola uložená: zoznam faktúr ani sklad sa nezmenili."));
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("Chyba databázy „%1“: súbor používa žurnál WAL a má ho otvorený iný "
                                                      "program")
                                           .arg(QDir::toNativeSeparators(stockPath()))))
        << lastMessage().toStdString();
    EXPECT_EQ(databasefaults::dump(m_register), registerBefore);
    EXPECT_EQ(movements(QStringLiteral("2026010")), 0);
    EXPECT_EQ(database::scalar(stockDb(), QStringLiteral("SELECT Stav FROM Sklad")).toDouble(), stockLevel);
}

} // namespace
