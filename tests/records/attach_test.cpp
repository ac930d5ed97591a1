/*
 * Drives the main windows through attaching, creating and starting up with the customer list,
 * stock and register databases. The files may be held locked by another connection, read-only, of
 * another kind, kept in a WAL journal, or impossible to open. Each case first queues with
 * dialogs() the messages it expects, each by a part of its text together with the button that
 * answers it, and the file the picker returns; it then clicks or triggers the command and inspects
 * lastBox. Beyond the message and its icon, the tests check that previously connected databases
 * stay connected, that path files keep their contents, and, through bytesOf, that refused files
 * are left byte for byte.
 */
#include "editor/TfUdaje.h"
#include "editor/invoicestate.h"
#include "platform/recordtablemodel.h"
#include "platform/stringgrid.h"
#include "platform/textfile.h"
#include "records/register/TfFaktury.h"
#include "records/stock/TfPolozky.h"
#include "records/customers/TfZoznam.h"
#include "records/customers/customerlist.h"
#include "records/database.h"
#include "records/register/registerschema.h"
#include "records/stock/stock.h"
#include "records/stock/stockdatabase.h"
#include "tests/records/register/registerfixture.h"
#include "tests/support/databasefaults.h"
#include "tests/support/stockdatabase.h"
#include "tests/support/windows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QSqlQuery>

#include <optional>

namespace {

using dialogs::Button;
using dialogs::Icon;

// Another program holding the file in a write transaction: nobody else
// reads or writes it until the lock goes.
class FileHeldLocked
{
public:
    // The holder's connection exists before the constructor body runs. The exclusive transaction
    // it opens lasts until the destructor rolls it back, and copying is deleted so the lock is
    // released once.
    explicit FileHeldLocked(const QString &path)
    {
        m_holder.open(path);
        database::exec(m_holder.db(), QStringLiteral("BEGIN EXCLUSIVE"));
    }
    ~FileHeldLocked() { database::exec(m_holder.db(), QStringLiteral("ROLLBACK")); }
    FileHeldLocked(const FileHeldLocked &) = delete;
    FileHeldLocked &operator=(const FileHeldLocked &) = delete;

private:
    // A connection name of its own keeps the holder apart from the program's connections.
    database::Connection m_holder{QStringLiteral("another-program")};
};

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    // Returns empty bytes for a missing file; used to show that a refused file was not touched.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class AttachTest : public WindowsTest
{
protected:
    // Start::ByTest delays start-up until the test calls start(), so files, path files and
    // expected messages can be prepared first.
    AttachTest()
        : WindowsTest({QStringLiteral("Firma")}, Start::ByTest)
    {
    }

    // Creates a customer list at a temporary path with one Zoznam row per given name and returns
    // the path.
    QString customerDatabase(const QString &name, const QStringList &names = {}) const
    {
        const QString path = tempPath(name);
        database::Connection maker(QStringLiteral("maker"));
        maker.open(path, database::Connection::Mode::Create);
        customerlist::createTable(maker.db());
        for (const QString &customer : names)
            database::exec(maker.db(), QStringLiteral("INSERT INTO Zoznam (Meno) VALUES (?)"), {customer});
        return path;
    }
    QString stockDatabase(const QString &name) const
    {
        const QString path = tempPath(name);
        stock::createStockDatabase(path);
        return path;
    }
    QString registerDatabase(const QString &name) const
    {
        return createRegisterFile(tempPath(name));
    }

    void start() { WindowsTest::start(); }
    // At least one message must have been recorded before this is called.
    const dialogs::Message &lastBox() { return dialogs().messages().constLast(); }
};

TEST_F(AttachTest, ALockedListOrStockIsRefusedWithItsReasonAndThePreviousOneStays)
{
    start();
    const QString customers = QDir::toNativeSeparators(fZoznam->statusText());
    const QString stockBefore = fPolozky->database().databaseName();
    // These are second files of each kind, to attach while locked. The customer list holds one
    // row, so its later attach can be seen on the form.
    const QString otherCustomers = customerDatabase(QStringLiteral("odberatelia 2.db"), {QStringLiteral("Druhý")});
    const QString otherStock = stockDatabase(QStringLiteral("sklad 2.db"));

    const struct {
        const char *what;
        QString path;
        QString invalid;
        std::function<void()> attach;
    } cases[] = {
        {"customer list", otherCustomers, QStringLiteral("Neplatná databáza \"odberateľov\"!\n"),
         [] { fZoznam->btPripojDat->click(); }},
        {"stock", otherStock, QStringLiteral("Neplatná databáza \"skladu\"!\n"), [] { fPolozky->btPripojDat->click(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        {
            // The lock ends with this block, so the checks after it see the state once the other
            // program has let go.
            const FileHeldLocked lock(c.path);
            // Expected in order: the question to attach another file, the picked file, then the
            // refusal whose text is checked further after the click.
            dialogs().expectMessage(QStringLiteral("a pripojiť inú?"), Button::Ok);
            dialogs().answerFile(c.path);
            dialogs().expectMessage(c.invalid, Button::Ok);
            c.attach();
            // The reason follows the message: the file and SQLite's word.
            EXPECT_TRUE(lastBox().text.contains(QDir::toNativeSeparators(c.path)));
            EXPECT_TRUE(lastBox().text.contains(QStringLiteral("databázu práve používa iný program")));
            EXPECT_EQ(lastBox().icon, Icon::Error);
        }
        // The refusal leaves both windows on their previous databases, still connected.
        EXPECT_EQ(fZoznam->statusText(), customers);
        EXPECT_EQ(fPolozky->database().databaseName(), stockBefore);
        EXPECT_TRUE(fZoznam->isConnected());
        EXPECT_TRUE(fPolozky->isConnected());
    }
    // Neither path file was rewritten by the refused attaches.
    EXPECT_EQ(database::readPathFile(QStringLiteral("odberatel.ini")), dataDir() + QStringLiteral("odberatel.db"));
    EXPECT_EQ(database::readPathFile(QStringLiteral("sklad.ini")), stockBefore);

    // Once the other program lets go, the same file attaches.
    dialogs().expectMessage(QStringLiteral("a pripojiť inú?"), Button::Ok);
    dialogs().answerFile(otherCustomers);
    dialogs().expectMessage(QStringLiteral("Aktívna databáza \"odberateľov\": "), Button::Ok);
    // The window is shown before the attach; afterwards Meno shows the only row of the new list.
    fZoznam->show();
    fZoznam->btPripojDat->click();
    EXPECT_EQ(fZoznam->Meno->text(), QStringLiteral("Druhý"));
}

TEST_F(AttachTest, AStockLockedAtStartUpIsTriedAgainAndTheWriteOffWaitsForIt)
{
    const QString path = stockDatabase(QStringLiteral("sklad.db"));
    {
        database::Connection maker(QStringLiteral("maker"));
        maker.open(path);
        // addGoods leaves goods 4 at level 10, and the level still reads 10 after this movement of
        // 3 is written. The check after the lock is gone brings it to 7, which is 10 − 3.
        stock::addGoods(maker.db(), {4, QStringLiteral("Skrutka"), QStringLiteral("ks"), 0.5, 23, 10}, "-");
        stock::writeInvoicingMovements(maker.db(), QStringLiteral("2026009"), {{QStringLiteral("4"), 3}}, false);
    }
    // sklad.ini names this file, so start-up tries to connect it.
    database::writePathFile(stock::pathFileName(), path);
    const auto stockLevel = [&] {
        database::Connection look(QStringLiteral("look"));
        look.open(path);
        // The level is read through a connection of its own, independent of the program's.
        return database::scalar(look.db(), QStringLiteral("SELECT Stav FROM Sklad")).toDouble();
    };

    {
        const FileHeldLocked lock(path);
        // Start-up cannot open the stock while it is held, and its message names the file.
        dialogs().expectMessage(QDir::toNativeSeparators(path), Button::Ok);
        start();
        EXPECT_FALSE(fPolozky->isConnected());

        fUdaje->edFaktura->setText(QStringLiteral("2026009"));
        // Grid row 1 is the first data row: the code 4, the name and the quantity 3 go in columns
        // 0 to 2.
        fUdaje->sgPolozky->setCells(0, 1, QStringLiteral("4"));
        fUdaje->sgPolozky->setCells(1, 1, QStringLiteral("Skrutka"));
        fUdaje->sgPolozky->setCells(2, 1, QStringLiteral("3"));
        gRowFlag[1] = 1;
        gStavFaktury = 3;
        // Still held: the user hears that nothing was written off, and the
        // state keeps the write-off due.
        dialogs().expectMessage(QStringLiteral("odpis skladových položiek sa nevykonal"), Button::Ok);
        EXPECT_TRUE(fUdaje->KontrolaOdpisu());
        EXPECT_TRUE(lastBox().text.contains(QDir::toNativeSeparators(path)));
        EXPECT_EQ(gStavFaktury, 3);

        // The item import asks for no folder while the stock cannot be opened.
        dialogs().expectMessage(QStringLiteral("Databázu skladu nie je možné otvoriť"), Button::Ok);
        fPolozky->btImportPolozky->click();
        EXPECT_TRUE(dialogs().fileRequests().isEmpty());
    }
    // While the file was held, nothing was written off, so the level is still 10.
    EXPECT_EQ(stockLevel(), 10.0);

    // Let go: the next check connects the stock named in "sklad.ini".
    dialogs().expectMessage(QStringLiteral("Chcete vykonať kontrolu odpisu skladových položiek?"), Button::Ok);
    // The check connects the stock, brings gStavFaktury to 0 and writes off 3, leaving 7. With the
    // stock connected, btPolozky is enabled again.
    EXPECT_TRUE(fUdaje->KontrolaOdpisu());
    EXPECT_TRUE(fPolozky->isConnected());
    EXPECT_EQ(gStavFaktury, 0);
    EXPECT_EQ(stockLevel(), 7.0);
    EXPECT_TRUE(fUdaje->btPolozky->isEnabled());
}

// A stock the program cannot write to would refuse every invoice with goods
// only when it is stored: start-up says so at once and leaves it out, as the
// stock window's attach refuses it.
TEST_F(AttachTest, AReadOnlyStockIsLeftOutAtStartUpWithAWarningAndRefusedByTheAttach)
{
    const QString path = stockDatabase(QStringLiteral("sklad.db"));
    database::writePathFile(stock::pathFileName(), path);
    // These bytes are read while the file is still writable, to show later that neither start-up
    // nor the attach wrote to it.
    const QByteArray before = bytesOf(path);
    {
        const databasefaults::ReadOnlyFile readOnly(path);
        ASSERT_TRUE(readOnly.active());
        // The reason is built with the native path. Both the start-up warning and the attach
        // refusal must contain it.
        const QString reason = QStringLiteral("Chyba databázy „%1“: do databázy nemožno zapisovať (je len na čítanie)")
                                   .arg(QDir::toNativeSeparators(path));
        dialogs().expectMessage(QStringLiteral("Databáza \"skladu\" sa nepripojila: program do nej nemôže zapisovať."),
                                Button::Ok);
        start();
        ASSERT_FALSE(dialogs().messages().isEmpty());
        EXPECT_EQ(lastBox().title, QStringLiteral("Sklad"));
        EXPECT_EQ(lastBox().icon, Icon::Warning);
        // Only an Ok button is offered, since the warning asks nothing.
        EXPECT_EQ(lastBox().buttons, int(Button::Ok));
        EXPECT_TRUE(lastBox().text.contains(reason)) << lastBox().text.toStdString();
        EXPECT_FALSE(fPolozky->isConnected());
        EXPECT_FALSE(fUdaje->btPolozky->isEnabled());
        EXPECT_FALSE(fUdaje->mnSklad->isEnabled());
        // sklad.ini still names the read-only file after start-up left it out.
        EXPECT_EQ(database::readPathFile(stock::pathFileName()), path);

        // Attaching the same file through the menu is refused with the same reason and an error
        // icon.
        dialogs().answerFile(path);
        dialogs().expectMessage(QStringLiteral("Neplatná databáza \"skladu\"!\n") + reason, Button::Ok);
        fUdaje->mnPripojSklad->trigger();
        EXPECT_EQ(lastBox().icon, Icon::Error);
        EXPECT_FALSE(fPolozky->isConnected());
    }
    EXPECT_EQ(bytesOf(path), before);
}

// An invoice with goods stored while no stock is connected is stored
// without the goods' movements: the user hears that the stock did not
// change and why, and storing it again once the stock is back writes them.
TEST_F(AttachTest, GoodsStoredWithoutAConnectedStockAreReportedAndStoringAgainWritesTheirMovements)
{
    // There are three ways to be without a stock: an empty path in sklad.ini, a stock made
    // read-only, and a stock held locked while the program starts.
    enum class Fault { NoneNamed, ReadOnly, Locked };
    const struct
    {
        const char *what;
        Fault fault;
        QString atStartUp; // the start-up message
        QString why;       // the reason the store gives
    } cases[] = {
        {"no stock named", Fault::NoneNamed, QStringLiteral("Neplatná adresa databázy \"skladu\"!"),
         QStringLiteral("\nNie je pripojená databáza skladu.\n")},
        {"a read-only stock", Fault::ReadOnly, QStringLiteral("program do nej nemôže zapisovať"),
         QStringLiteral("\nDatabázu skladu nie je možné pripojiť.\nChyba databázy „%1“: do databázy nemožno zapisovať")},
        {"a stock locked at start-up", Fault::Locked, QStringLiteral("databázu práve používa iný program"),
         QStringLiteral("\nDatabázu skladu nie je možné pripojiť.\nSúbor „%1“ nie je možné otvoriť ako databázu: "
                        "databázu práve používa iný program")},
    };
    int round = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Every round has its own register and stock, numbered by round, so one round's invoice
        // and movements never meet the next. faktury.ini points the program at this round's
        // register.
        const QString registerFile = registerDatabase(QStringLiteral("faktúry %1.db").arg(++round));
        database::writePathFile(QStringLiteral("faktury.ini"), registerFile);
        const QString stockFile = stockDatabase(QStringLiteral("sklad %1.db").arg(round));
        {
            database::Connection maker(QStringLiteral("maker"));
            maker.open(stockFile);
            addScrews(maker.db());
        }
        // NoneNamed writes an empty path, so start-up finds no stock to connect.
        database::writePathFile(stock::pathFileName(), c.fault == Fault::NoneNamed ? QString() : stockFile);
        // The invoice numbers are 2026001 to 2026003, one per round.
        const QString number = QStringLiteral("202600%1").arg(round);
        // Counts the Tovar rows for this invoice through a connection of its own, so the count
        // works whether or not the program has the stock.
        const auto movements = [&] {
            database::Connection look(QStringLiteral("look"));
            look.open(stockFile);
            return database::scalar(look.db(), QStringLiteral("SELECT count(*) FROM Tovar WHERE Doklad = ?"), {number})
                .toLongLong();
        };
        {
            // The faults live in optionals inside this block, so the read-only state or the lock
            // ends before the stock is attached afterwards.
            std::optional<databasefaults::ReadOnlyFile> readOnly;
            std::optional<FileHeldLocked> lock;
            if (c.fault == Fault::ReadOnly) {
                readOnly.emplace(stockFile);
                ASSERT_TRUE(readOnly->active());
            }
            if (c.fault == Fault::Locked)
                lock.emplace(stockFile);
            dialogs().expectMessage(c.atStartUp, Button::Ok);
            start();
            ASSERT_FALSE(fPolozky->isConnected());

            putScrewsOnInvoice(number);
            dialogs().expectMessage(QStringLiteral("Chcete uložiť \"faktúru\" do zoznamu?"), Button::Yes);
            dialogs().expectMessage(QStringLiteral("Faktúra číslo %1 je uložená, ale sklad sa nezmenil").arg(number),
                                    Button::Ok);
            fUdaje->btUlozFakDB->click();
            // replace is used instead of arg because the first reason has no %1, and QString::arg
            // on a string without a placeholder would warn.
            EXPECT_TRUE(lastBox().text.contains(QString(c.why).replace(QStringLiteral("%1"), QDir::toNativeSeparators(stockFile))))
                << lastBox().text.toStdString();
            EXPECT_EQ(lastBox().icon, Icon::Warning);
            // The invoice itself is stored exactly once in the register, although the stock did
            // not change.
            EXPECT_EQ(database::scalar(fFaktury->connection().db(),
                                       QStringLiteral("SELECT count(*) FROM FAKTURY WHERE DOKLAD = ?"), {number})
                          .toLongLong(),
                      1);
        }
        // No movement reached the stock file.
        EXPECT_EQ(movements(), 0);

        // The stock attached, the same invoice stored again gets its movement.
        dialogs().answerFile(stockFile);
        dialogs().expectMessage(QStringLiteral("Aktívna databáza \"skladu\": "), Button::Ok);
        fUdaje->mnPripojSklad->trigger();
        dialogs().expectMessage(QStringLiteral("Chcete uložiť \"faktúru\" do zoznamu?"), Button::Yes);
        fUdaje->btUlozFakDB->click();
        EXPECT_EQ(movements(), 1);
        // stop() ends this program run, so the next round's start() begins afresh with its own
        // path files.
        stop();
    }
}

TEST_F(AttachTest, WithoutAnyStockNamedTheItemImportSaysSoAndAsksNothingMore)
{
    // The path file holds one empty line, which start-up reports as an invalid address.
    textfile::writeLines(dataDir() + QStringLiteral("sklad.ini"), {QString()});
    dialogs().expectMessage(QStringLiteral("Neplatná adresa databázy \"skladu\"!"), Button::Ok);
    start();
    dialogs().expectMessage(QStringLiteral("Nie je pripojená databáza skladu!"), Button::Ok);
    fPolozky->btImportPolozky->click();
    EXPECT_EQ(lastBox().text, QStringLiteral("Nie je pripojená databáza skladu!"));
    EXPECT_EQ(lastBox().icon, Icon::Warning);
    // Nothing named: printing goes on without a word.
    gStavFaktury = 3;
    // No message is queued here, and KontrolaOdpisu still returns true.
    EXPECT_TRUE(fUdaje->KontrolaOdpisu());
}

TEST_F(AttachTest, AFileOfAnotherKindIsNoOldRegisterAndIsRefusedInSlovak)
{
    // The register named in faktury.ini is connected at start, and every refusal must leave it so.
    const QString current = registerDatabase(QStringLiteral("faktúry.db"));
    database::writePathFile(QStringLiteral("faktury.ini"), current);
    start();
    const QString customers = customerDatabase(QStringLiteral("odberatelia.db"), {QStringLiteral("Alfa")});
    const QString stockFile = stockDatabase(QStringLiteral("sklad.db"));
    for (const QString &foreign : {customers, stockFile}) {
        SCOPED_TRACE(foreign.toStdString());
        // Both foreign files are valid databases of other kinds. Each must be refused as not a
        // register and left unchanged.
        const QByteArray before = bytesOf(foreign);
        dialogs().expectMessage(QStringLiteral("a pripojiť inú?"), Button::Ok);
        dialogs().answerFile(foreign);
        // No upgrade question comes first.
        dialogs().expectMessage(QStringLiteral("Neplatná databáza \"faktúr\"!\nSúbor „") + QDir::toNativeSeparators(foreign)
                                    + QStringLiteral("“ nie je databáza faktúr"),
                                Button::Ok);
        fUdaje->mnPripojFaktury->trigger();
        EXPECT_EQ(lastBox().icon, Icon::Error);
        EXPECT_EQ(fFaktury->connection().path(), current);
        EXPECT_EQ(bytesOf(foreign), before);
    }

    // A version-1 register is still offered the upgrade, with a warning.
    const QString old = tempPath(QStringLiteral("stará.db"));
    {
        database::Connection maker(QStringLiteral("maker"));
        maker.open(old, database::Connection::Mode::Create);
        // makeVersion1Register builds an older register, which is offered the upgrade instead of
        // being refused.
        makeVersion1Register(maker.db());
    }
    dialogs().expectMessage(QStringLiteral("a pripojiť inú?"), Button::Ok);
    dialogs().answerFile(old);
    // Cancel declines the upgrade, so the current register stays connected.
    dialogs().expectMessage(QStringLiteral("Staršia verzia databázy. Vykoná sa aktualizácia."), Button::Cancel);
    fUdaje->mnPripojFaktury->trigger();
    EXPECT_EQ(lastBox().icon, Icon::Warning);
    EXPECT_EQ(lastBox().buttons, int(Button::Ok) | int(Button::Cancel));
    EXPECT_EQ(fFaktury->connection().path(), current);
}

// A file another tool keeps in a WAL journal (header bytes 18 and 19 are 2):
// the window that refuses it leaves it byte for byte as it was, the window
// that takes it gives it its rollback journal back (1).
TEST_F(AttachTest, AWalFileOfAnotherKindIsLeftAsItWasAndOneTakenGetsItsRollbackJournal)
{
    database::writePathFile(QStringLiteral("faktury.ini"), registerDatabase(QStringLiteral("faktúry.db")));
    start();
    const auto inWal = [](const QString &path) {
        database::Connection tool(QStringLiteral("another-tool"));
        tool.open(path);
        EXPECT_EQ(database::scalar(tool.db(), QStringLiteral("PRAGMA journal_mode = WAL")).toString(),
                  QStringLiteral("wal"));
        return path;
    };
    // The mark is read from the file's bytes, without opening it through SQLite.
    const auto journalMark = [](const QString &path) { return bytesOf(path).mid(18, 2); };
    const QByteArray wal("\x02\x02", 2);
    const QByteArray rollback("\x01\x01", 2);
    // Each file is made and switched to WAL before any case runs.
    const QString customers = inWal(customerDatabase(QStringLiteral("odberatelia 2.db"), {QStringLiteral("Druhý")}));
    const QString stockFile = inWal(stockDatabase(QStringLiteral("sklad 2.db")));
    const QString registerFile = inWal(registerDatabase(QStringLiteral("faktúry 2.db")));

    const QString noCustomers = QStringLiteral("Neplatná databáza \"odberateľov\"!");
    const QString noStock = QStringLiteral("Neplatná databáza \"skladu\"!");
    const QString noRegister = QStringLiteral("Neplatná databáza \"faktúr\"!");
    const struct {
        const char *what;
        QString file;
        QAction *command;
        QString refusal; // empty: the window takes the file
    } cases[] = {
        {"a stock as the customer list", stockFile, fUdaje->mnPripojDBodberatel, noCustomers},
        {"a register as the customer list", registerFile, fUdaje->mnPripojDBodberatel, noCustomers},
        {"a customer list as the stock", customers, fUdaje->mnPripojSklad, noStock},
        {"a register as the stock", registerFile, fUdaje->mnPripojSklad, noStock},
        {"a customer list as the register", customers, fUdaje->mnPripojFaktury, noRegister},
        {"a stock as the register", stockFile, fUdaje->mnPripojFaktury, noRegister},
        {"the customer list", customers, fUdaje->mnPripojDBodberatel, {}},
        {"the stock", stockFile, fUdaje->mnPripojSklad, {}},
        {"the register", registerFile, fUdaje->mnPripojFaktury, {}},
    };
    // The six refusals come before the three takes, so every file is still in WAL when it is
    // refused. The last three cases leave each window on a file of its own kind, which is checked
    // after the loop.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray before = bytesOf(c.file);
        // Each case starts from a WAL file, which any earlier refusal in the loop must not have
        // changed.
        ASSERT_EQ(journalMark(c.file), wal);
        dialogs().expectMessage(QStringLiteral("a pripojiť inú?"), Button::Ok);
        dialogs().answerFile(c.file);
        // An empty refusal means the file is taken, so the active-database notice is expected
        // instead.
        dialogs().expectMessage(c.refusal.isEmpty() ? QStringLiteral("Aktívna databáza") : c.refusal, Button::Ok);
        c.command->trigger();
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(journalMark(c.file), rollback);
        } else {
            EXPECT_EQ(bytesOf(c.file), before);
        }
    }
    EXPECT_EQ(fZoznam->statusText(), QDir::toNativeSeparators(customers));
    EXPECT_EQ(fPolozky->database().databaseName(), stockFile);
    EXPECT_EQ(fFaktury->connection().path(), registerFile);
}

TEST_F(AttachTest, ANewDatabaseIsNotWrittenIntoAFileOfAnotherKind)
{
    // Neither file is named in a path file, so start-up connects no register, while the customer
    // list and the stock are connected.
    const QString registerFile = registerDatabase(QStringLiteral("faktúry.db"));
    const QString stockFile = stockDatabase(QStringLiteral("sklad.db"));
    start();
    const QString customersBefore = fZoznam->statusText();
    const QString stockBefore = fPolozky->database().databaseName();

    const struct {
        const char *what;
        QString file;
        QAction *command;
        bool asksFirst; // a database of this kind is connected
    } cases[] = {
        {"stock into the register", registerFile, fUdaje->mnNovySklad, true},
        {"customer list into the register", registerFile, fUdaje->mnNovaDBodberatel, true},
        {"register into the stock", stockFile, fUdaje->mnNoveFaktury, false},
        {"customer list into the stock", stockFile, fUdaje->mnNovaDBodberatel, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each new-database command is pointed at a file of another kind. After the replace
        // question, if any, the message names the file and says it belongs to another database.
        const QByteArray before = bytesOf(c.file);
        if (c.asksFirst)
            dialogs().expectMessage(QStringLiteral("a vytvoriť novú?"), Button::Ok);
        dialogs().answerFile(c.file);
        dialogs().expectMessage(QDir::toNativeSeparators(c.file), Button::Ok);
        c.command->trigger();
        EXPECT_TRUE(lastBox().text.contains(QStringLiteral("patrí inej databáze")));
        // Nothing is written into the foreign file and no connection changes; the register stays
        // unconnected.
        EXPECT_EQ(bytesOf(c.file), before);
        EXPECT_EQ(fZoznam->statusText(), customersBefore);
        EXPECT_EQ(fPolozky->database().databaseName(), stockBefore);
        EXPECT_FALSE(fFaktury->isConnected());
    }
    // No path file was written: sklad.ini keeps the old stock, and faktury.ini is never made.
    EXPECT_EQ(database::readPathFile(stock::pathFileName()), stockBefore);
    EXPECT_FALSE(database::pathFileExists(QStringLiteral("faktury.ini")));
}

// A file SQLite cannot open at all (its folder is missing) is refused in
// the user's language, whichever window makes it.
TEST_F(AttachTest, AFileSqliteCannotOpenIsRefusedInSlovak)
{
    start();
    // The folder in this path does not exist, so SQLite cannot create the file.
    const QString path = tempPath(QStringLiteral("chýba/nová.db"));
    const struct {
        const char *what;
        QAction *command;
        bool asksFirst; // a database of this kind is connected
    } cases[] = {
        {"register", fUdaje->mnNoveFaktury, false},
        {"customer list", fUdaje->mnNovaDBodberatel, true},
        {"stock", fUdaje->mnNovySklad, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.asksFirst)
            dialogs().expectMessage(QStringLiteral("a vytvoriť novú?"), Button::Ok);
        dialogs().answerFile(path);
        // Every window gives the same message, naming the path with native separators.
        dialogs().expectMessage(QStringLiteral("Súbor „%1“ nie je možné otvoriť ako databázu: súbor databázy sa nedá "
                                               "otvoriť")
                                    .arg(QDir::toNativeSeparators(path)),
                                Button::Ok);
        c.command->trigger();
        EXPECT_EQ(lastBox().icon, Icon::Error);
    }
    // No window creates the missing folder, and the customer list and the stock stay connected.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(path).path()));
    EXPECT_TRUE(fZoznam->isConnected());
    EXPECT_TRUE(fPolozky->isConnected());
}

TEST_F(AttachTest, AttachingAgainAndAgainLeavesNoSelectionModelBehind)
{
    const QString first = customerDatabase(QStringLiteral("prvý.db"), {QStringLiteral("Prvý")});
    const QString second = customerDatabase(QStringLiteral("druhý.db"), {QStringLiteral("Druhý")});
    start();
    fZoznam->show();
    // Counts the selection models among the grid's children; the count would grow if each attach
    // left its old one behind.
    const auto selectionModels = [] {
        return fZoznam->dbgZoznam->findChildren<QItemSelectionModel *>().size();
    };
    const qsizetype atStart = selectionModels();
    QList<qsizetype> afterRounds;
    // Three rounds of two attaches each, six in all, end on the second list.
    for (int round = 0; round < 3; ++round) {
        for (const QString &path : {first, second}) {
            dialogs().expectMessage(QStringLiteral("a pripojiť inú?"), Button::Ok);
            dialogs().answerFile(path);
            dialogs().expectMessage(QStringLiteral("Aktívna databáza \"odberateľov\": "), Button::Ok);
            fZoznam->btPripojDat->click();
        }
        afterRounds << selectionModels();
    }
    EXPECT_EQ(fZoznam->Meno->text(), QStringLiteral("Druhý"));
    // After the first round there are no more selection models than at start, and the count holds
    // through the later rounds.
    EXPECT_LE(afterRounds.first(), atStart);
    EXPECT_EQ(afterRounds.last(), afterRounds.first());
    // The grid still drives the side panel through the selection model it has.
    EXPECT_EQ(fZoznam->dbgZoznam->selectionModel()->model(), static_cast<QAbstractItemModel *>(fZoznam->model()));
}

} // namespace
