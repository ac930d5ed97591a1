/*
 * Tests the invoice register window together with the main invoice window, using the
 * RegisterWindowTest fixture, which writes "faktury.ini" in the data folder and starts the
 * program's windows on it. Each test drives the windows by setting their controls and calling
 * their click handlers. Before the action that shows a dialog, it queues the answer with
 * dialogs().expectMessage or answerFile. It then checks the widgets and also reads the register
 * database through plain SQL. Tests cover connecting, creating and upgrading registers, storing
 * and reloading invoices, overwrite questions, payment and cancel state, stock logging, sorting,
 * deletion and the overview panel.
 */
#include "records/register/TfFaktury.h"

#include "editor/TfUdaje.h"
#include "editor/invoicestate.h"
#include "page/TfNahlad.h"
#include "platform/datafolder.h"
#include "platform/errors.h"
#include "platform/textfile.h"
#include "records/stock/TfPolozky.h"
#include "records/database.h"
#include "records/register/registerschema.h"
#include "records/stock/stock.h"
#include "tests/records/register/registerfixture.h"
#include "tests/support/windows.h"

#include <QDir>
#include <QFile>
#include <QSqlQueryModel>
#include <optional>

namespace {

using dialogs::Button;
using dialogs::Icon;

// The program started on a data folder whose "faktury.ini" names a fresh
// register (unless a test starts it otherwise).
class RegisterWindowTest : public WindowsTest
{
protected:
    // Start::ByTest keeps the fixture from starting the windows itself, so each test first
    // prepares its files and then calls start, startOn or createStartupWindows.
    RegisterWindowTest()
        : WindowsTest({QStringLiteral("Firma")}, Start::ByTest)
    {
    }

    QString makeRegister(const QString &name)
    {
        // Builds a complete register file under the temp folder and returns its path, so a test
        // can start on it or attach it.
        return createRegisterFile(tempPath(name));
    }
    // Re-exposes the base start so the tests can call start() with no path, as the restart in the
    // create test does.
    void start() { WindowsTest::start(); }
    void startOn(const QString &registerPath)
    {
        // The path file has to be written before start(), because the program reads "faktury.ini"
        // while its windows start up. Writing it afterwards would leave the windows on the
        // previous register.
        database::writePathFile(QStringLiteral("faktury.ini"), registerPath);
        start();
    }
    // Reads back the register path that "faktury.ini" names now, so tests can check whether an
    // action remembered the new path or kept the old one.
    QString pathFile() { return database::readPathFile(QStringLiteral("faktury.ini")); }
    qint64 rows(const QString &sql)
    {
        // Runs one query on the register's own connection and returns its first value as a number.
        // Tests use it for counts and also for single IDs or flags.
        return database::scalar(fFaktury->connection().db(), sql).toLongLong();
    }

    // An invoice in the main window: number, customer, item rows.
    void fillInvoice(const QString &number, const QString &customer, const QList<QStringList> &items)
    {
        // The item grid is cleared first so that no rows of an earlier invoice stay below the new
        // ones. Item r goes into grid row r + 1, which is why tests read the first item with
        // cells(c, 1).
        fUdaje->edFaktura->setText(number);
        fUdaje->edMenoOdb->setText(customer);
        fUdaje->sgPolozky->clearCells();
        for (int r = 0; r < items.size(); ++r)
            for (int c = 0; c < items[r].size(); ++c)
                fUdaje->sgPolozky->setCells(c, r + 1, items[r][c]);
    }
    // "Uložiť faktúru" answered Yes.
    void storeFromMainWindow()
    {
        // The answer is queued before the click because the question appears during
        // btUlozFakDBClick. Only this first question is expected, so a store that also asked about
        // overwriting would not get the answer it needs.
        dialogs().expectMessage(QStringLiteral("Chcete uložiť \"faktúru\" do zoznamu?"), Button::Yes);
        fUdaje->btUlozFakDBClick();
    }
    QStringList listedNumbers()
    {
        QSqlQueryModel *model = fFaktury->listModel();
        // A query model loads its rows in batches. Fetching until canFetchMore is false makes
        // rowCount cover the whole list, not just the first batch.
        while (model->canFetchMore())
            model->fetchMore();
        QStringList numbers;
        for (int r = 0; r < model->rowCount(); ++r)
            numbers << model->index(r, 1).data().toString();
        return numbers;
    }
    void selectNumber(const QString &number)
    {
        const QStringList numbers = listedNumbers();
        // Selects the first listed row with that number. When two stored invoices share a number,
        // it always lands on the earlier one, which is why the renumbering test uses goTo with an
        // ID instead.
        fFaktury->dbgFaktury->setCurrentIndex(fFaktury->listModel()->index(int(numbers.indexOf(number)), 1));
    }
};

// With no path file, startup reports the missing register and disables btDatabaza and mnFaktury,
// but it leaves btUlozFakDB enabled. Pressing that button then asks the usual question and refuses
// afterwards.
TEST_F(RegisterWindowTest, WithoutPathFileStartsUnconnectedAndStoringIsRefused)
{
    dialogs().expectMessage(QStringLiteral("Nenašla sa databáza \"faktúr\"! Vytvorte novú databázu alebo pripojte existujúcu."),
                            Button::Ok);
    // This test starts the windows with createStartupWindows instead of start, so it first gives
    // the customer list and the stock their empty data itself.
    StartupWindows::putEmptyCustomerList();
    StartupWindows::putEmptyStock();
    createStartupWindows();
    // The startup message carries the title "FAKTURY". The refusal checked below has an empty
    // title.
    EXPECT_EQ(dialogs().messages().value(0).title, QStringLiteral("FAKTURY"));
    EXPECT_FALSE(fUdaje->btDatabaza->isEnabled());
    EXPECT_FALSE(fUdaje->mnFaktury->isEnabled());
    EXPECT_TRUE(fUdaje->btUlozFakDB->isEnabled());

    // A number is enough here, because the store is refused for lack of a register before the
    // invoice's content matters.
    fillInvoice(QStringLiteral("1"), QString(), {});
    // Only a fragment of the question is given, as in several tests below: an expectation can name
    // just part of a message.
    dialogs().expectMessage(QStringLiteral("Chcete uložiť"), Button::Yes);
    dialogs().expectMessage(QStringLiteral("Nie je pripojená databáza vystavených faktúr!"), Button::Ok);
    fUdaje->btUlozFakDBClick();
    EXPECT_TRUE(dialogs().messages().last().title.isEmpty());
    // lnaposledy stays empty because nothing was stored.
    EXPECT_TRUE(fUdaje->lnaposledy->text().isEmpty());
    destroyStartupWindows();
}

TEST_F(RegisterWindowTest, PathFileNamingWhatIsNoRegisterLeavesTheProgramWithoutOne)
{
    // A text file with a .db name: it exists, so it takes the second path of the check rather than
    // the missing-file message.
    QFile text(tempPath(QStringLiteral("poznámky.db")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("obyčajný text, nie databáza\r\n");
    text.close();
    // Each case pairs a path with a fragment of its expected message. For the text file the
    // message is expected to contain the file's name.
    struct Case { QString path; const char *message; };
    const QList<Case> cases{
        {tempPath(QStringLiteral("zmazaná.db")), "Neplatná adresa databázy \"faktúr\"!"},
        {tempPath(QStringLiteral("poznámky.db")), "poznámky.db"},
    };
    for (const Case &c : cases) {
        // Labels any failure with the case's message, so the two cases can be told apart.
        SCOPED_TRACE(c.message);
        database::writePathFile(QStringLiteral("faktury.ini"), c.path);
        dialogs().expectMessage(QString::fromUtf8(c.message), Button::Ok);
        StartupWindows::putEmptyCustomerList();
        StartupWindows::putEmptyStock();
        createStartupWindows();
        // In both cases the program ends up unconnected and btDatabaza stays disabled, just as it
        // does with no path file at all.
        EXPECT_FALSE(fFaktury->isConnected());
        EXPECT_FALSE(fUdaje->btDatabaza->isEnabled());
        // The windows are destroyed at the end of each case so that the next createStartupWindows
        // reads the path file afresh.
        destroyStartupWindows();
    }
}

TEST_F(RegisterWindowTest, NewRegisterFromTheMenuIsConnectedRememberedAndFoundAtTheNextStart)
{
    start();
    // The path contains spaces, non-ASCII letters and a folder made just before, to show that
    // creation keeps such a path unchanged. The status bar shows it with native separators.
    const QString path = tempPath(QStringLiteral("Moje faktúry 2026/register s medzerami.db"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    // The file dialog's answer is queued before the menu action, because the dialog opens inside
    // the trigger.
    dialogs().answerFile(path);
    dialogs().expectMessage(QStringLiteral("Aktívna databáza: ") + QDir::toNativeSeparators(path), Button::Ok);
    fUdaje->mnNoveFaktury->trigger();

    EXPECT_EQ(dialogs().fileRequests().last().title, QStringLiteral("Vytvoriť novú databázu faktúr"));
    EXPECT_TRUE(fFaktury->isConnected());
    EXPECT_TRUE(fUdaje->btDatabaza->isEnabled());
    EXPECT_TRUE(fUdaje->mnFaktury->isEnabled());
    EXPECT_EQ(pathFile(), path);
    // A new register is created at version 2. The upgrade test below starts from a version one
    // register instead.
    EXPECT_EQ(rows(QStringLiteral("SELECT VERZIA FROM INFO")), 2);
    // The first label of stbFaktury shows the connected path.
    EXPECT_EQ(fFaktury->stbFaktury->findChildren<QLabel *>().value(0)->text(), QDir::toNativeSeparators(path));

    // A second create asks first; an abandoned dialog keeps the register.
    dialogs().expectMessage(QStringLiteral("odpojiť aktívnu databázu \"faktúr\" a vytvoriť novú?"), Button::Ok);
    // An empty answer stands for a file dialog the user abandoned. Once the disconnect question is
    // answered Ok, the create fails with a message, and the path still shows the first register.
    dialogs().answerFile(QString());
    dialogs().expectMessage(QStringLiteral("Vytvorenie databázy nebolo úspešné! Zopakujte postup, alebo kontaktujte autora aplikácie."),
                            Button::Ok);
    fFaktury->btNovaFakturyClick();
    EXPECT_EQ(fFaktury->connection().path(), path);

    stop();
    // No message is queued for the restart, so the register named in "faktury.ini" must reconnect
    // without any dialog.
    start(); // silently
    EXPECT_TRUE(fFaktury->isConnected());
    EXPECT_TRUE(fUdaje->btDatabaza->isEnabled());
}

TEST_F(RegisterWindowTest, CreatingOverAFileThatHoldsARegisterKeepsTheConnectedOne)
{
    // Creating a register over a file that already holds one fails. Both the connection and the
    // path file stay on current.
    const QString current = makeRegister(QStringLiteral("current.db"));
    const QString other = makeRegister(QStringLiteral("other.db"));
    startOn(current);
    dialogs().expectMessage(QStringLiteral("vytvoriť novú?"), Button::Ok);
    dialogs().answerFile(other);
    dialogs().expectMessage(QStringLiteral("Vytvorenie databázy nebolo úspešné!"), Button::Ok);
    fFaktury->btNovaFakturyClick();
    EXPECT_EQ(fFaktury->connection().path(), current);
    EXPECT_EQ(pathFile(), current);
}

TEST_F(RegisterWindowTest, AttachingAVersionOneRegisterUpgradesItOnOkAndKeepsThePreviousOnCancel)
{
    const QString current = makeRegister(QStringLiteral("current.db"));
    const QString old = tempPath(QStringLiteral("stará.db"));
    {
        // The maker connection lives in its own block so that it goes out of scope before the
        // program opens the same file.
        database::Connection maker(QStringLiteral("maker"));
        maker.open(old, database::Connection::Mode::Create);
        makeVersion1Register(maker.db());
    }
    QFile file(old);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file's bytes are kept so the test can prove that a cancelled upgrade writes nothing to
    // the old register.
    const QByteArray before = file.readAll();
    file.close();
    startOn(current);

    dialogs().expectMessage(QStringLiteral("a pripojiť inú?"), Button::Ok);
    dialogs().answerFile(old);
    // Cancel on the upgrade question abandons the attach entirely: the connection stays on
    // current.
    dialogs().expectMessage(QStringLiteral("Staršia verzia databázy. Vykoná sa aktualizácia."), Button::Cancel);
    fFaktury->btPripojFakturyClick();
    EXPECT_EQ(fFaktury->connection().path(), current);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    file.close();

    dialogs().expectMessage(QStringLiteral("a pripojiť inú?"), Button::Ok);
    dialogs().answerFile(old);
    dialogs().expectMessage(QStringLiteral("Staršia verzia databázy."), Button::Ok);
    // After the upgrade is accepted, a second message reports the newly active register.
    dialogs().expectMessage(QStringLiteral("Aktívna databáza: "), Button::Ok);
    fFaktury->btPripojFakturyClick();
    EXPECT_EQ(dialogs().fileRequests().last().title, QStringLiteral("Pripojiť existujúcu databázu faktúr"));
    EXPECT_EQ(fFaktury->connection().path(), old);
    EXPECT_EQ(pathFile(), old);
    // The upgraded FAKTURY table has the DATUM_UHRADY column that the payment commands write.
    EXPECT_TRUE(fFaktury->connection().columns(QStringLiteral("FAKTURY")).contains(QStringLiteral("DATUM_UHRADY")));
}

TEST_F(RegisterWindowTest, AttachingWhatIsNoRegisterKeepsThePreviousConnectedAndThePathFile)
{
    const QString current = makeRegister(QStringLiteral("current.db"));
    const QString customers = tempPath(QStringLiteral("odberatelia.db"));
    {
        database::Connection maker(QStringLiteral("maker"));
        maker.open(customers, database::Connection::Mode::Create);
        // A valid SQLite database with an unrelated table, so that the check must fail on the
        // schema and not on the file format.
        database::exec(maker.db(), QStringLiteral("CREATE TABLE Zoznam (Meno VARCHAR(100))"));
    }
    const QString text = tempPath(QStringLiteral("text.db"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A non-empty file that is not a database.
    file.write(QByteArray(2048, 'x'));
    file.close();
    // A folder given a .db name, so that only its kind, not its name, tells it apart.
    const QString folder = tempPath(QStringLiteral("priečinok.db"));
    ASSERT_TRUE(QDir().mkpath(folder));
    startOn(current);

    // A customer list, text and a folder fail at once, without the upgrade.
    for (const QString &path : {customers, text, folder}) {
        SCOPED_TRACE(path.toStdString());
        dialogs().expectMessage(QStringLiteral("a pripojiť inú?"), Button::Ok);
        dialogs().answerFile(path);
        dialogs().expectMessage(QStringLiteral("Neplatná databáza \"faktúr\"!"), Button::Ok);
        fFaktury->btPripojFakturyClick();
        EXPECT_EQ(dialogs().messages().last().icon, Icon::Error);
        EXPECT_EQ(fFaktury->connection().path(), current);
        EXPECT_EQ(pathFile(), current);
    }
    // A Connection that was never opened reports no columns for any table.
    EXPECT_FALSE(database::Connection(QStringLiteral("look")).columns(QStringLiteral("x")).size());
}

TEST_F(RegisterWindowTest, ARegisterPathLongerThan255BytesIsKeptWhole)
{
    QString folder = tempPath(QStringLiteral("dlhá cesta"));
    // Folder segments are appended until the UTF-8 path is over 300 bytes. Putting the folder's
    // current length into each name keeps every segment distinct.
    while (folder.toUtf8().size() < 300)
        folder += QStringLiteral("/priečinok s dlhým názvom č. ") + QString::number(folder.size());
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/faktúry.db");
    {
        database::Connection maker(QStringLiteral("maker"));
        maker.open(path, database::Connection::Mode::Create);
        // The register tables are created directly, dated today, rather than through the window's
        // create command.
        invoiceregister::createTables(maker.db(), QDate::currentDate());
    }
    startOn(path);
    EXPECT_TRUE(fFaktury->isConnected());
    // The full path comes back unchanged, not cut at 255 bytes.
    EXPECT_EQ(fFaktury->connection().path(), path);
}

TEST_F(RegisterWindowTest, StoreChangeStoreAgainWithoutAQuestionThenLoadBackExactly)
{
    startOn(makeRegister(QStringLiteral("r.db")));
    fillInvoice(QStringLiteral("2026001"), QStringLiteral("Ďurčo s. r. o."),
                {{"A1", "Práca", "2,50", "h", "20", "23", "0", "0"}, {"", "pokračovanie názvu"}, {"T7", "Skrutky", "10", "ks", "0,5", "23", "0", "10"}});
    // Marks grid row 3. The reload below must give back the same value in gRowFlag[3].
    gRowFlag[3] = 1;
    // edKonst is left empty on purpose; it loads back as "0".
    fUdaje->edKonst->clear();
    fUdaje->chbNeDph->setChecked(false);
    storeFromMainWindow();
    // After the store the window counts as stored (gVDatabaze) and unchanged (gZmena).
    EXPECT_TRUE(gVDatabaze);
    EXPECT_FALSE(gZmena);
    EXPECT_EQ(fUdaje->lnaposledy->text(), QStringLiteral("2026001"));
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM Polozky")), 3);

    fUdaje->edMenoOdb->setText(QStringLiteral("Ďurčo a syn s. r. o."));
    // Because the window's invoice is already stored, the second store asks only the first
    // question and rewrites the same row. The count stays 1.
    storeFromMainWindow(); // no overwrite question
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM FAKTURY")), 1);
    // 2,5 x 20 = 50 + 23 % = 61,50; 10 x 0,5 = 5 less 10 % = 4,50 + 23 % = 5,535 -> 5,54.
    EXPECT_NEAR(database::scalar(fFaktury->connection().db(), QStringLiteral("SELECT Uhrada FROM FAKTURY")).toDouble(), 67.04, 1e-9);

    // A new invoice, then the stored one back.
    gZmena = false;
    fUdaje->MenuItem20Click();
    fFaktury->showRegister();
    fFaktury->btVyberClick();
    EXPECT_FALSE(fFaktury->isVisible());
    // The window title is rebuilt from the loaded number and customer name.
    EXPECT_EQ(fUdaje->windowTitle(), QStringLiteral("F A K T Ú R A  č.2026001 - Ďurčo a syn s. r. o."));
    EXPECT_EQ(fUdaje->edFaktura->text(), QStringLiteral("2026001"));
    EXPECT_EQ(fUdaje->edKonst->text(), QStringLiteral("0"));
    // "2,50" comes back as "2,5": stored numbers are shown in their shortest form with a decimal
    // comma.
    EXPECT_EQ(fUdaje->sgPolozky->cells(2, 1), QStringLiteral("2,5"));
    EXPECT_EQ(fUdaje->sgPolozky->cells(1, 2), QStringLiteral("pokračovanie názvu"));
    EXPECT_EQ(fUdaje->sgPolozky->cells(2, 2), QStringLiteral("0"));
    EXPECT_EQ(fUdaje->sgPolozky->cells(4, 3), QStringLiteral("0,5"));
    EXPECT_EQ(gRowFlag[3], 1);
    EXPECT_TRUE(gVDatabaze);
    EXPECT_FALSE(gZmena);
    // No issue date was set, so the stored one is the window's default, and the load gives back
    // today's date.
    EXPECT_EQ(fUdaje->edDatVyst->date(), QDate::currentDate());
}

TEST_F(RegisterWindowTest, EveryFieldAndRowOfAStoredInvoiceLoadsBackAsStored)
{
    startOn(makeRegister(QStringLiteral("r.db")));
    // Every text control of the invoice with a value of its own.
    const QList<std::pair<QLineEdit *, QString>> texts{
        {fUdaje->edFaktura, QStringLiteral("FA-2026/017")},
        {fUdaje->edKonst, QStringLiteral("1308")},
        {fUdaje->edVariab, QStringLiteral("2026017")},
        {fUdaje->edSpecif, QStringLiteral("00778899")},
        {fUdaje->edMenoOdb, QStringLiteral("Ďurčo & syn, s. r. o.")},
        {fUdaje->edUlicaOdb, QStringLiteral("Hlavná 1")},
        {fUdaje->edMestoOdb, QStringLiteral("Žilina")},
        {fUdaje->edPscOdb, QStringLiteral("010 01")},
        {fUdaje->edTelefonOdb, QStringLiteral("041/123")},
        {fUdaje->edMobilOdb, QStringLiteral("0905 111")},
        {fUdaje->edFaxOdb, QStringLiteral("041/124")},
        {fUdaje->edMailOdb, QStringLiteral("odb@firma.sk")},
        {fUdaje->edIcoOdb, QStringLiteral("00123456")},
        {fUdaje->edDicOdb, QStringLiteral("2020123456")},
        {fUdaje->edBankaOdb, QStringLiteral("Tatra banka")},
        {fUdaje->edUcetOdb, QStringLiteral("2612345678")},
        {fUdaje->edKodOdb, QStringLiteral("1100")},
        {fUdaje->edIcdphOdb, QStringLiteral("SK2020123456")},
        {fUdaje->edIbanOdb, QStringLiteral("SK3111000000002612345678")},
        {fUdaje->edOdbDodat, QStringLiteral("Sklad Ďurčo")},
        {fUdaje->edUlicaOdbDodat, QStringLiteral("Priemyselná 9")},
        {fUdaje->edMestoOdbDodat, QStringLiteral("Martin")},
        {fUdaje->edPscOdbDodat, QStringLiteral("036 01")},
        {fUdaje->edDodavatel, QStringLiteral("Dodávateľ, s. r. o.")},
        {fUdaje->edUlicaDod, QStringLiteral("Nová 2")},
        {fUdaje->edPscDod, QStringLiteral("811 01")},
        {fUdaje->edMestoDod, QStringLiteral("Bratislava")},
        {fUdaje->edTelDod, QStringLiteral("02/555")},
        {fUdaje->edIcoDod, QStringLiteral("00987654")},
        {fUdaje->edMobilDod, QStringLiteral("0910 222")},
        {fUdaje->edDicDod, QStringLiteral("2020987654")},
        {fUdaje->edFaxDod, QStringLiteral("02/556")},
        {fUdaje->edMailDod, QStringLiteral("dod@firma.sk")},
        {fUdaje->edBankaDod, QStringLiteral("VÚB")},
        {fUdaje->edUcetDod, QStringLiteral("123456789")},
        {fUdaje->edKodDod, QStringLiteral("0200")},
        {fUdaje->edIbanDod, QStringLiteral("SK8902000000000123456789")},
        {fUdaje->edSwiftDod, QStringLiteral("SUBASKBX")},
        {fUdaje->edIcdphDod, QStringLiteral("SK2020987654")},
        {fUdaje->edWebDod, QStringLiteral("www.firma.sk")},
        {fUdaje->edPoznamka, QStringLiteral("Ďakujeme za objednávku; tovar ostáva naším majetkom do zaplatenia.")},
    };
    const QList<QStringList> items{
        {"A1", "Práca technika", "2,75", "hod.", "33,333", "20", "10,5", "7"},
        {"", "druhý riadok názvu"},
        {"7", "Skrutky M6", "-4", "ks", "0,01", "0", "0", "0"},
        {"S2", "Doprava", "1234567,89", "km", "0,5", "10", "0", "100"},
    };
    // Number and customer go through fillInvoice together with the items. The loop below then sets
    // them again to the same values along with every other text.
    fillInvoice(texts[0].second, texts[4].second, items);
    for (const auto &[edit, text] : texts)
        edit->setText(text);
    // Rows 1 and 3 get different flags and row 2 is left at 0, so the load has to restore each row
    // separately.
    gRowFlag[1] = 2;
    gRowFlag[3] = 1;
    fUdaje->sgPoznamky->setCells(0, 0, QStringLiteral("Zapísaná v OR OS Žilina"));
    fUdaje->sgPoznamky->setCells(0, 1, QStringLiteral("oddiel Sro, vložka 123/L"));
    // Dates are typed in "d. M. yyyy" form, and later compared as QDate values.
    fUdaje->edDatVyst->setText(QStringLiteral("28. 2. 2026"));
    fUdaje->edDatSplat->setText(QStringLiteral("14. 3. 2026"));
    fUdaje->edDatPlnenie->setText(QStringLiteral("27. 2. 2026"));
    fUdaje->cbPlatba->setCurrentIndex(1);
    fUdaje->chbZalohova->setChecked(true);
    // Neither the rates nor the VAT status are what "Nová" leaves.
    fUdaje->chbNeDph->setChecked(true);
    fUdaje->chbInaMena->setChecked(true);
    fUdaje->cbMena->setCurrentIndex(4);
    fUdaje->edEuro->setValue(1.087);
    fUdaje->seDph20->setValue(20);
    fUdaje->seDph10->setValue(10);
    fUdaje->seDph5->setValue(0);
    // gVystavena is stored with the invoice and must be 1 again after loading.
    gVystavena = 1;
    storeFromMainWindow();
    ASSERT_TRUE(gVDatabaze);

    // Another invoice in the window, then the stored one back.
    gZmena = false;
    fUdaje->MenuItem20Click();
    // After MenuItem20Click these controls are set away from the stored values, so the load has to
    // set them back rather than leave them as they are.
    fUdaje->chbNeDph->setChecked(false);
    fUdaje->chbInaMena->setChecked(false);
    fUdaje->edEuro->setValue(30.126);
    // Cleared again after the edits so that loading goes ahead without a save question.
    gZmena = false;
    fFaktury->showRegister();
    fFaktury->btVyberClick();

    for (const auto &[edit, text] : texts)
        EXPECT_EQ(edit->text(), text) << edit->objectName().toStdString();
    EXPECT_EQ(fUdaje->sgPoznamky->cells(0, 0), QStringLiteral("Zapísaná v OR OS Žilina"));
    EXPECT_EQ(fUdaje->sgPoznamky->cells(0, 1), QStringLiteral("oddiel Sro, vložka 123/L"));
    EXPECT_EQ(fUdaje->edDatVyst->date(), QDate(2026, 2, 28));
    EXPECT_EQ(fUdaje->edDatSplat->date(), QDate(2026, 3, 14));
    EXPECT_EQ(fUdaje->edDatPlnenie->date(), QDate(2026, 2, 27));
    EXPECT_EQ(fUdaje->cbPlatba->currentIndex(), 1);
    EXPECT_TRUE(fUdaje->chbZalohova->isChecked());
    EXPECT_TRUE(fUdaje->chbNeDph->isChecked());
    EXPECT_TRUE(fUdaje->chbInaMena->isChecked());
    // chbDualne was never set by this test, but it is expected checked once the stored currency
    // settings load.
    EXPECT_TRUE(fUdaje->chbDualne->isChecked());
    EXPECT_EQ(fUdaje->cbMena->currentIndex(), 4);
    EXPECT_DOUBLE_EQ(fUdaje->edEuro->value(), 1.087);
    EXPECT_EQ(fUdaje->seDph20->value(), 20);
    EXPECT_EQ(fUdaje->seDph10->value(), 10);
    EXPECT_EQ(fUdaje->seDph5->value(), 0);
    EXPECT_EQ(gVystavena, 1);
    // The continuation row comes back with "0" in its number columns and empty text columns, even
    // though only two cells were filled.
    const QList<QStringList> loaded{
        {"A1", "Práca technika", "2,75", "hod.", "33,333", "20", "10,5", "7"},
        {"", "druhý riadok názvu", "0", "", "0", "0", "0", "0"},
        {"7", "Skrutky M6", "-4", "ks", "0,01", "0", "0", "0"},
        {"S2", "Doprava", "1234567,89", "km", "0,5", "10", "0", "100"},
    };
    for (int r = 0; r < loaded.size(); ++r)
        for (int c = 0; c < 8; ++c)
            EXPECT_EQ(fUdaje->sgPolozky->cells(c, r + 1), loaded[r][c]) << "row " << r + 1 << " column " << c;
    EXPECT_EQ(gRowFlag[1], 2);
    // Row 2's flag is 0, the value it had, not a value carried over from its neighbours.
    EXPECT_EQ(gRowFlag[2], 0);
    EXPECT_EQ(gRowFlag[3], 1);
    EXPECT_FALSE(gZmena);
}

// Once the window's invoice is in the register, storing it again asks
// nothing; a number that another stored invoice holds is still asked about.
TEST_F(RegisterWindowTest, AStoredInvoiceRenumberedToAnotherStoredOneAsksBeforeOverwritingIt)
{
    startOn(makeRegister(QStringLiteral("r.db")));
    fillInvoice(QStringLiteral("1"), QStringLiteral("Prvý odberateľ"), {{"A", "a", "1", "", "1", "0", "0", "0"}});
    storeFromMainWindow();
    gZmena = false;
    fUdaje->MenuItem20Click();
    fillInvoice(QStringLiteral("2"), QStringLiteral("Druhý odberateľ"), {{"B", "b", "1", "", "2", "0", "0", "0"}});
    storeFromMainWindow();
    ASSERT_TRUE(gVDatabaze);

    // The user mistypes the number of the stored invoice 2 as 1.
    fUdaje->edFaktura->setText(QStringLiteral("1"));
    dialogs().expectMessage(QStringLiteral("Chcete uložiť"), Button::Yes);
    // Cancel on the overwrite question leaves invoice 1 untouched and adds no row.
    dialogs().expectMessage(QStringLiteral("Faktúra číslo 1 sa v zozname už nachádza. Chcete ju prepísať?"), Button::Cancel);
    fUdaje->btUlozFakDBClick();
    EXPECT_EQ(database::scalar(fFaktury->connection().db(), QStringLiteral("SELECT Meno_odb FROM FAKTURY WHERE DOKLAD = '1'"))
                  .toString(),
              QStringLiteral("Prvý odberateľ"));
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM FAKTURY")), 2);

    // Back to its own number: stored again without a question, in its row.
    fUdaje->edFaktura->setText(QStringLiteral("2"));
    fUdaje->edMenoOdb->setText(QStringLiteral("Druhý, opravený"));
    storeFromMainWindow();
    EXPECT_EQ(database::scalar(fFaktury->connection().db(), QStringLiteral("SELECT Meno_odb FROM FAKTURY WHERE DOKLAD = '2'"))
                  .toString(),
              QStringLiteral("Druhý, opravený"));
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM FAKTURY")), 2);

    // Loaded from the register, an invoice is its own row too.
    selectNumber(QStringLiteral("1"));
    gZmena = false;
    fFaktury->btVyberClick();
    fUdaje->edMenoOdb->setText(QStringLiteral("Prvý, opravený"));
    storeFromMainWindow();
    EXPECT_EQ(database::scalar(fFaktury->connection().db(), QStringLiteral("SELECT Meno_odb FROM FAKTURY WHERE DOKLAD = '1'"))
                  .toString(),
              QStringLiteral("Prvý, opravený"));
}

// The register window lets the user give a stored invoice the number of
// another; the main window's invoice is still stored into its own row.
TEST_F(RegisterWindowTest, OfTwoStoredInvoicesOfOneNumberTheLoadedOneIsTheOneStoredAgain)
{
    startOn(makeRegister(QStringLiteral("r.db")));
    for (const auto &[number, customer] : {std::pair{"5", "Prvý"}, std::pair{"6", "Druhý"}}) {
        gZmena = false;
        fUdaje->MenuItem20Click();
        fillInvoice(QString::fromUtf8(number), QString::fromUtf8(customer), {{"A", "a", "1", "", "1", "0", "0", "0"}});
        storeFromMainWindow();
    }
    // 6 renumbered to 5 in the overview panel.
    fFaktury->chbPrehlad->setChecked(true);
    selectNumber(QStringLiteral("6"));
    fFaktury->DBEdit1->setText(QStringLiteral("5"));
    // QLineEdit::setText does not emit textEdited, so the signal is emitted by hand to act as if
    // the user had typed.
    emit fFaktury->DBEdit1->textEdited(fFaktury->DBEdit1->text());
    // Moving to another row stores the edit, so from here two rows hold number 5.
    selectNumber(QStringLiteral("5"));
    ASSERT_EQ(rows(QStringLiteral("SELECT count(*) FROM FAKTURY WHERE DOKLAD = '5'")), 2);
    const qint64 second = rows(QStringLiteral("SELECT ID_FAKTURY FROM FAKTURY WHERE Meno_odb = 'Druhý'"));

    // selectNumber would land on the first row numbered 5, so the second one is reached by its ID.
    fFaktury->goTo(second);
    gZmena = false;
    fFaktury->btVyberClick();
    ASSERT_EQ(fUdaje->edMenoOdb->text(), QStringLiteral("Druhý"));
    fUdaje->edMenoOdb->setText(QStringLiteral("Druhý, opravený"));
    storeFromMainWindow();
    EXPECT_EQ(database::scalar(fFaktury->connection().db(),
                               QStringLiteral("SELECT Meno_odb FROM FAKTURY WHERE ID_FAKTURY = ?"), {second})
                  .toString(),
              QStringLiteral("Druhý, opravený"));
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM FAKTURY WHERE Meno_odb = 'Prvý'")), 1);

    // Exported, it is the one marked issued.
    dialogs().answerFile(tempPath(QStringLiteral("faktura 5.pdf")));
    dialogs().expectMessage(QStringLiteral("Chcete vykonať kontrolu odpisu skladových položiek?"), Button::Cancel);
    fUdaje->btPdf->click();
    EXPECT_EQ(rows(QStringLiteral("SELECT Vystavena FROM FAKTURY WHERE ID_FAKTURY = %1").arg(second)), 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT Vystavena FROM FAKTURY WHERE Meno_odb = 'Prvý'")), 0);
}

// A text typed in the register window's overview panel is held to its
// column's length, as a store from the main window is, so that the invoice
// still loads into the main window.
TEST_F(RegisterWindowTest, AnOverviewTextLongerThanItsColumnIsRefusedAndTheInvoiceStillLoads)
{
    startOn(makeRegister(QStringLiteral("r.db")));
    fillInvoice(QStringLiteral("1"), QStringLiteral("Krátky"), {});
    storeFromMainWindow();
    fillInvoice(QStringLiteral("2"), QStringLiteral("Iný"), {});
    // Cleared so that invoice 2 is stored as a new row instead of over invoice 1, which the window
    // had just stored.
    gVDatabaze = false;
    storeFromMainWindow();
    const auto storedName = [&] {
        return database::scalar(fFaktury->connection().db(), QStringLiteral("SELECT Meno_odb FROM FAKTURY WHERE DOKLAD = '1'"))
            .toString();
    };
    fFaktury->chbPrehlad->setChecked(true);
    selectNumber(QStringLiteral("1"));
    // Two bytes a letter: the column holds 400 bytes.
    fFaktury->DBEdit8->setText(QString(201, QChar(u'Ž')));
    emit fFaktury->DBEdit8->textEdited(fFaktury->DBEdit8->text());
    dialogs().expectMessage(QStringLiteral("Pole „Meno odberateľa“ má 402 bajtov, pojme ich najviac 400"), Button::Ok);
    selectNumber(QStringLiteral("2"));
    // Lets queued events run so the grid can go back to the edited row and show the message.
    QCoreApplication::processEvents(); // the grid goes back to the edited row, then says why
    EXPECT_EQ(storedName(), QStringLiteral("Krátky"));
    // The refused edit stays unstored, and the current row is invoice 1 again, not the row that
    // was selected.
    EXPECT_EQ(fFaktury->currentId(), rows(QStringLiteral("SELECT ID_FAKTURY FROM FAKTURY WHERE DOKLAD = '1'")));

    // 200 two-byte letters make exactly 400 bytes, the largest text the column takes. It is
    // stored, and it loads into edMenoOdb whole.
    const QString longest(200, QChar(u'Ž'));
    fFaktury->DBEdit8->setText(longest);
    emit fFaktury->DBEdit8->textEdited(fFaktury->DBEdit8->text());
    selectNumber(QStringLiteral("2"));
    EXPECT_EQ(storedName(), longest);
    selectNumber(QStringLiteral("1"));
    gZmena = false;
    fFaktury->btVyberClick();
    EXPECT_EQ(fUdaje->edFaktura->text(), QStringLiteral("1"));
    EXPECT_EQ(fUdaje->edMenoOdb->text(), longest);
}

// The register window cancels an invoice or records its payment while the
// main window holds it; storing the main window's copy afterwards keeps
// what the register window recorded.
TEST_F(RegisterWindowTest, StoringTheLoadedInvoiceAgainKeepsTheStateTheRegisterWindowGaveIt)
{
    startOn(makeRegister(QStringLiteral("r.db")));
    const auto stored = [&](const char *column) {
        return database::scalar(fFaktury->connection().db(),
                                QStringLiteral("SELECT %1 FROM FAKTURY WHERE DOKLAD = '5'").arg(QLatin1String(column)));
    };
    fillInvoice(QStringLiteral("5"), QStringLiteral("Odberateľ"), {{"A", "a", "1", "", "10", "0", "0", "0"}});
    gVystavena = 1;
    storeFromMainWindow();

    // Records the payment on the current row, which is invoice 5, the only one stored. Vystavena
    // becomes 3.
    fFaktury->datedUhrada->setText(QStringLiteral("2. 4. 2026"));
    fFaktury->btnDatumUhradyClick();
    fUdaje->edMenoOdb->setText(QStringLiteral("Odberateľ, nová adresa"));
    storeFromMainWindow();
    // The window still has gVystavena 1, yet the store keeps the 3 and the payment date that the
    // register window wrote.
    EXPECT_EQ(stored("Vystavena").toInt(), 3);
    EXPECT_EQ(stored("DATUM_UHRADY").toString(), QStringLiteral("2026-04-02"));
    EXPECT_EQ(stored("Meno_odb").toString(), QStringLiteral("Odberateľ, nová adresa"));

    // Cancelling asks two questions, the second naming the invoice number, and sets Vystavena to
    // 2.
    dialogs().expectMessage(QStringLiteral("Chystáte sa stornovať"), Button::Ok);
    dialogs().expectMessage(QStringLiteral("Skutočne chcete stornovať fakrúru číslo: 5 ?"), Button::Ok);
    fFaktury->btnStornoClick();
    fUdaje->edMenoOdb->setText(QStringLiteral("Odberateľ"));
    storeFromMainWindow();
    EXPECT_EQ(stored("Vystavena").toInt(), 2);

    // Loaded cancelled, then the payment recorded and removed again in the
    // register window: the main window's stale state does not come back.
    gZmena = false;
    // Loading brings gVystavena 2 into the window. The register window then records a payment and
    // removes it, which leaves Vystavena 1 and DATUM_UHRADY null.
    fFaktury->btVyberClick();
    ASSERT_EQ(gVystavena, 2);
    fFaktury->btnDatumUhradyClick();
    dialogs().expectMessage(QStringLiteral("Odstrániť dátum úhrady"), Button::Ok);
    fFaktury->btnZmazUhraduClick();
    fUdaje->edMenoOdb->setText(QStringLiteral("Odberateľ 2"));
    storeFromMainWindow();
    EXPECT_EQ(stored("Vystavena").toInt(), 1);
    EXPECT_TRUE(stored("DATUM_UHRADY").isNull());
}

TEST_F(RegisterWindowTest, GoodsRowsOfAStoredInvoiceAreLoggedInTheStockOnceAndFollowAnOverwrite)
{
    startOn(makeRegister(QStringLiteral("r.db")));
    const QSqlDatabase stockDb = fPolozky->database();
    ASSERT_TRUE(stockDb.isOpen());
    stock::Goods goods;
    goods.code = 7;
    goods.name = QStringLiteral("Skrutky");
    goods.unit = QStringLiteral("ks");
    goods.stock = 10;
    // Goods code 7 with 10 on stock, so that the invoice row with code "7" has goods to match.
    stock::addGoods(stockDb, goods, QStringLiteral("-"));
    const auto invoicing = [&](const QString &column) {
        return database::scalar(stockDb,
                                QStringLiteral("SELECT %1 FROM Tovar WHERE Subjekt = 'Fakturácia položky'").arg(column));
    };
    const auto invoicingCount = [&] {
        return database::scalar(stockDb, QStringLiteral("SELECT count(*) FROM Tovar WHERE Subjekt = 'Fakturácia položky'"))
            .toInt();
    };

    fillInvoice(QStringLiteral("2026009"), QStringLiteral("O"),
                {{"A1", "Práca", "1", "h", "20", "23", "0", "0"}, {"7", "Skrutky", "3", "ks", "0,5", "23", "0", "0"}});
    // Marks row 2, the code 7 row, so that its quantity of 3 is logged in the stock. The work row
    // in row 1 is not logged.
    gRowFlag[2] = 1;
    storeFromMainWindow();
    ASSERT_EQ(invoicingCount(), 1);
    // One 'Fakturácia položky' row is written with Objem -3, Pohyb 0 and the invoice number as
    // Doklad.
    EXPECT_EQ(invoicing(QStringLiteral("Objem")).toDouble(), -3.0);
    EXPECT_EQ(invoicing(QStringLiteral("Pohyb")).toInt(), 0);
    EXPECT_EQ(invoicing(QStringLiteral("Doklad")).toString(), QStringLiteral("2026009"));

    // The quantity becomes 4. Storing again rewrites the same stock row to -4 and adds none.
    fUdaje->sgPolozky->setCells(2, 2, QStringLiteral("4"));
    storeFromMainWindow();
    EXPECT_EQ(invoicingCount(), 1);
    EXPECT_EQ(invoicing(QStringLiteral("Objem")).toDouble(), -4.0);
}

TEST_F(RegisterWindowTest, LoadingAskToSaveFirstAndReplacesEveryRow)
{
    startOn(makeRegister(QStringLiteral("r.db")));
    fillInvoice(QStringLiteral("3"), QStringLiteral("Traja"), {{"A", "a", "1", "", "1", "0", "0", "0"}, {"B", "b", "1", "", "1", "0", "0", "0"}, {"C", "c", "1", "", "1", "0", "0", "0"}});
    fUdaje->chbNeDph->setChecked(true);
    storeFromMainWindow();
    // Records the payment on invoice 3, so that the load below must bring back state 3.
    fFaktury->btnDatumUhradyClick(); // paid
    QList<QStringList> ten;
    for (int i = 1; i <= 10; ++i)
        ten << QStringList{QStringLiteral("K%1").arg(i), QStringLiteral("r%1").arg(i), "1", "", "1", "0", "0", "0"};
    fillInvoice(QStringLiteral("10"), QStringLiteral("Desať"), ten);
    // A flag on row 9, which the load of the three-row invoice has to clear.
    gRowFlag[9] = 2;
    gVDatabaze = false;
    // gVDatabaze false and gZmena true make the window an unsaved new invoice, so btVyberClick
    // asks to save it first.
    gZmena = true;

    dialogs().expectMessage(QStringLiteral("Chystáte sa prepísať vytvorené dáta faktúry. Uložiť vytvorenú faktúru?"), Button::Cancel);
    // Cancel on that question stops the load, and the window keeps invoice 10.
    fFaktury->btVyberClick();
    EXPECT_EQ(fUdaje->edFaktura->text(), QStringLiteral("10"));

    dialogs().expectMessage(QStringLiteral("Uložiť vytvorenú faktúru?"), Button::No);
    // No discards the window's invoice and loads invoice 3 in its place.
    fFaktury->btVyberClick();
    EXPECT_EQ(dialogs().messages().last().title, QStringLiteral("FAKTURY - potvrdenie"));
    EXPECT_EQ(dialogs().messages().last().icon, Icon::Warning);
    EXPECT_EQ(fUdaje->edFaktura->text(), QStringLiteral("3"));
    EXPECT_EQ(fUdaje->sgPolozky->cells(0, 3), QStringLiteral("C"));
    // Rows 4 to 10, which held the discarded invoice, come back empty with flag 0.
    for (int r = 4; r <= 10; ++r) {
        EXPECT_TRUE(fUdaje->sgPolozky->cells(0, r).isEmpty());
        EXPECT_EQ(gRowFlag[r], 0);
    }
    // Both gVystavena and gStavFaktury take the paid state 3, and chbStornoFaktura is cleared.
    EXPECT_EQ(gVystavena, 3);
    EXPECT_EQ(gStavFaktury, 3);
    EXPECT_FALSE(fUdaje->chbStornoFaktura->isChecked());
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM FAKTURY")), 1); // the ten rows were not stored
}

TEST_F(RegisterWindowTest, LoadingACancelledInvoiceMarksItCancelled)
{
    startOn(makeRegister(QStringLiteral("r.db")));
    fillInvoice(QStringLiteral("5"), QStringLiteral("Z"), {});
    gVystavena = 1;
    storeFromMainWindow();
    dialogs().expectMessage(QStringLiteral("Chystáte sa stornovať"), Button::Ok);
    dialogs().expectMessage(QStringLiteral("Skutočne chcete stornovať fakrúru číslo: 5 ?"), Button::Ok);
    fFaktury->btnStornoClick();
    // gZmena is already false after the store, so loading asks nothing and shows the cancelled
    // state in chbStornoFaktura.
    fFaktury->btVyberClick();
    EXPECT_TRUE(fUdaje->chbStornoFaktura->isChecked());
    EXPECT_EQ(gVystavena, 2);
    // An invoice without items shows 0 in the number columns of row 1.
    EXPECT_EQ(fUdaje->sgPolozky->cells(2, 1), QStringLiteral("0"));
}

TEST_F(RegisterWindowTest, AnEmptyRegisterLoadsNothingAndItsDateCommandsAddNoRow)
{
    startOn(makeRegister(QStringLiteral("r.db")));
    fUdaje->edFaktura->setText(QStringLiteral("rozpísaná"));
    gZmena = false;
    // With no rows, loading, the payment commands and btPrijemClick all do nothing. The window
    // keeps its text and gVDatabaze stays false.
    fFaktury->btVyberClick();
    fFaktury->btnDatumUhradyClick();
    fFaktury->btnZmazUhraduClick();
    fFaktury->btPrijemClick();
    EXPECT_EQ(fUdaje->edFaktura->text(), QStringLiteral("rozpísaná"));
    EXPECT_FALSE(gVDatabaze);
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM FAKTURY")), 0);
    // The third status label, where btPrijemClick writes its total, stays empty.
    EXPECT_TRUE(fFaktury->stbFaktury->findChildren<QLabel *>().value(2)->text().isEmpty());
    // Storno there tells that nothing was issued.
    dialogs().expectMessage(QStringLiteral("Vybraná faktúra nebola vystavená."), Button::Ok);
    fFaktury->btnStornoClick();
}

TEST_F(RegisterWindowTest, SortsTransitionsAndTheTotalOfTheAmountsDue)
{
    startOn(makeRegister(QStringLiteral("r.db")));
    const QList<std::pair<QString, QString>> invoices{{"99", "100"}, {"100", "50,50"}, {"9", "20"}};
    // VAT is off, so each invoice's amount equals its price: 100, 50,50 and 20.
    fUdaje->chbNeDph->setChecked(true);
    for (const auto &[number, price] : invoices) {
        fillInvoice(number, QStringLiteral("O"), {{"A", "a", "1", "", price, "0", "0", "0"}});
        gVDatabaze = false;
        // Each invoice is stored as a new row and marked issued, which the cancel below requires.
        gVystavena = 1;
        storeFromMainWindow();
    }
    fFaktury->rgZorad->setItemIndex(1);
    fFaktury->rgZoradSelectionChanged();
    // Item 1 sorts by number as text, which puts "100" before "9".
    EXPECT_EQ(listedNumbers(), (QStringList{"100", "9", "99"}));
    fFaktury->rgZorad->setItemIndex(5);
    fFaktury->rgZoradSelectionChanged();
    // Item 5 gives the order of ascending amounts: 9 at 20, 100 at 50,50, 99 at 100.
    EXPECT_EQ(listedNumbers(), (QStringList{"9", "100", "99"}));

    // Cancel 100: both questions; then pay and unpay 9.
    selectNumber(QStringLiteral("100"));
    dialogs().expectMessage(QStringLiteral("Chystáte sa stornovať vystavenú faktúru. Chcete pokračovať?"), Button::Ok);
    dialogs().expectMessage(QStringLiteral("fakrúru číslo: 100 ?"), Button::Ok);
    fFaktury->btnStornoClick();
    // DBrgStav shows 2 for cancelled, and the current row stays on invoice 100.
    EXPECT_EQ(fFaktury->DBrgStav->itemIndex(), 2);
    EXPECT_EQ(fFaktury->currentId(), rows(QStringLiteral("SELECT ID_FAKTURY FROM FAKTURY WHERE DOKLAD = '100'")));

    selectNumber(QStringLiteral("9"));
    fFaktury->datedUhrada->setText(QStringLiteral("2. 4. 2026"));
    fFaktury->btnDatumUhradyClick();
    // Recording a payment turns DBrgStav to 3. Removing it below turns it back to 1.
    EXPECT_EQ(fFaktury->DBrgStav->itemIndex(), 3);
    EXPECT_EQ(database::scalar(fFaktury->connection().db(), QStringLiteral("SELECT DATUM_UHRADY FROM FAKTURY WHERE DOKLAD = '9'")).toString(),
              QStringLiteral("2026-04-02"));
    dialogs().expectMessage(QStringLiteral("Odstrániť dátum úhrady z fakrúry číslo: 9 ?"), Button::Ok);
    fFaktury->btnZmazUhraduClick();
    EXPECT_EQ(fFaktury->DBrgStav->itemIndex(), 1);

    fFaktury->btPrijemClick();
    // The total leaves out cancelled invoice 100: 100 + 20 = 120,00 €.
    EXPECT_EQ(fFaktury->stbFaktury->findChildren<QLabel *>().value(2)->text(), QStringLiteral("120,00 €"));
}

TEST_F(RegisterWindowTest, DeleteWarnsThenAsksAndCancelKeepsTheInvoice)
{
    startOn(makeRegister(QStringLiteral("r.db")));
    fillInvoice(QStringLiteral("1"), QStringLiteral("O"), {{"A", "a", "1", "", "1", "0", "0", "0"}});
    storeFromMainWindow();

    dialogs().expectMessage(QStringLiteral("Chystáte sa odstrániť faktúru z databázy!"), Button::Ok);
    dialogs().expectMessage(QStringLiteral("Vymazať záznam?"), Button::Cancel);
    // Delete asks twice. The first message offers only Ok, and Cancel on the second keeps the row.
    fFaktury->dbnFaktury->press(DataNavigator::Button::Delete);
    EXPECT_EQ(dialogs().messages().value(dialogs().messages().size() - 2).buttons, int(Button::Ok));
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM FAKTURY")), 1);

    dialogs().expectMessage(QStringLiteral("Chystáte sa odstrániť faktúru z databázy!"), Button::Ok);
    dialogs().expectMessage(QStringLiteral("Vymazať záznam?"), Button::Ok);
    fFaktury->dbnFaktury->press(DataNavigator::Button::Delete);
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM FAKTURY")), 0);
    // Deleting the invoice leaves its one Polozky row in place.
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM Polozky")), 1);
    EXPECT_EQ(fFaktury->currentId(), 0);
    // With no rows left, currentId is 0 and the navigator's Insert button is hidden.
    EXPECT_FALSE(fFaktury->dbnFaktury->isButtonVisible(DataNavigator::Button::Insert));
}

TEST_F(RegisterWindowTest, ACustomerNameEditedInTheOverviewIsStoredWhenMovingToAnotherRow)
{
    startOn(makeRegister(QStringLiteral("r.db")));
    for (const QString &number : {QStringLiteral("1"), QStringLiteral("2")}) {
        fillInvoice(number, QStringLiteral("Pôvodný"), {});
        // Cleared so that invoice 2 goes into a new row and does not replace invoice 1.
        gVDatabaze = false;
        storeFromMainWindow();
    }
    fFaktury->chbPrehlad->setChecked(true);
    EXPECT_FALSE(fFaktury->pPrehlad->isHidden());
    selectNumber(QStringLiteral("1"));
    fFaktury->DBEdit8->setText(QStringLiteral("Nový názov"));
    // Emitted by hand because setText does not emit textEdited.
    emit fFaktury->DBEdit8->textEdited(fFaktury->DBEdit8->text());
    // Moving to invoice 2 stores the edited name in invoice 1's row.
    selectNumber(QStringLiteral("2"));
    EXPECT_EQ(database::scalar(fFaktury->connection().db(), QStringLiteral("SELECT Meno_odb FROM FAKTURY WHERE DOKLAD = '1'")).toString(),
              QStringLiteral("Nový názov"));
    // Fields left as they were are not rewritten.
    EXPECT_TRUE(database::scalar(fFaktury->connection().db(), QStringLiteral("SELECT Mail_odb FROM FAKTURY WHERE DOKLAD = '1'")).toString().isEmpty());
    // DBEdit8 now shows the name of the current row, invoice 2.
    EXPECT_EQ(fFaktury->DBEdit8->text(), QStringLiteral("Pôvodný"));
}

TEST_F(RegisterWindowTest, ThePreviewButtonShowsTheCurrentStoredInvoice)
{
    startOn(makeRegister(QStringLiteral("r.db")));
    fillInvoice(QStringLiteral("77"), QStringLiteral("O"), {{"A", "a", "1", "", "1", "0", "0", "0"}});
    storeFromMainWindow();
    fFaktury->showRegister();
    // The preview opens on the current row, which is the one stored invoice.
    fFaktury->btNahladFaktury->click();
    EXPECT_TRUE(fNahlad->isVisible());
}

} // namespace
