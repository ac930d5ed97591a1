/*
 * Drives the customer list window and its links in the main editing window through whole
 * scenarios. Each test builds SQLite customer files in the data or temp directory, calls start(),
 * and scripts the dialogs beforehand with answer, answerFile, answerFolder and expectMessage so
 * that modal prompts resolve without a user. Startup is left to the test, so a test can place the
 * database and the path file before the windows look for them. Results are checked on the widgets,
 * directly in the table through the named connection conOdberatel, and in the path file that
 * remembers the chosen database.
 */
#include "records/customers/TfZoznam.h"

#include "editor/TfUdaje.h"
#include "editor/invoicestate.h"
#include "platform/recordtablemodel.h"
#include "platform/textfile.h"
#include "records/customers/customerlist.h"
#include "records/database.h"
#include "tests/support/dbasefixture.h"
#include "tests/support/windows.h"

#include <QDir>
#include <QHeaderView>
#include <QSqlQuery>
#include <QTest>

namespace {

using dialogs::Button;
using dialogs::Icon;

// Warning expected when startup finds neither a remembered path nor a default database file.
const QString kNotFound = QStringLiteral("Nenašla sa databáza \"odberateľov\"! Vytvorte novú databázu alebo pripojte existujúcu.");

class CustomerListWindow : public WindowsTest
{
protected:
    // Start::ByTest keeps the windows from starting in the base fixture; each test calls start()
    // once its files are in place.
    CustomerListWindow()
        : WindowsTest({QStringLiteral("Firma")}, Start::ByTest)
    {
    }

    // A customer database file with these names (Ulica "u" + name).
    QString makeDatabase(const QString &path, const QStringList &names = {}) const
    {
        // A connection name of its own keeps this helper apart from the window's conOdberatel
        // connection.
        database::Connection connection(QStringLiteral("customerlistwindow_make"));
        // Create mode lets the file be new, and the table comes from the same helper the
        // application uses, so tests see the real schema.
        connection.open(path, database::Connection::Mode::Create);
        customerlist::createTable(connection.db());
        // Each name adds one row with fixed BIC, Web and Poznamka and with Ulica built as "u" +
        // name; for example "Beta" gets the street "uBeta", which the first test reads back from
        // the side panel.
        for (const QString &name : names)
            database::exec(connection.db(), QStringLiteral("INSERT INTO Zoznam (Meno, Ulica, BIC, Web, Poznamka) VALUES (?, ?, 'BIC1', 'web', 'pozn')"),
                           {name, QStringLiteral("u") + name});
        // Returned so callers can compare it with the path the window remembers and shows.
        return path;
    }

    // Records::AsFound is passed so the windows start with whatever files the test has left in
    // place.
    void start() { WindowsTest::start(StartupWindows::Records::AsFound); }

    QStringList storedNames() const
    {
        QStringList names;
        // Reads through the window's own connection, so it sees whichever database the window is
        // attached to at that moment; ordering by Cislo rather than by name keeps the order
        // independent of the grid's sort.
        QSqlQuery query = database::exec(QSqlDatabase::database(QStringLiteral("conOdberatel")),
                                         QStringLiteral("SELECT Meno FROM Zoznam ORDER BY Cislo"));
        while (query.next())
            names << query.value(0).toString();
        return names;
    }

    // The path file in the data directory; tests read at most ten lines of it and expect exactly
    // one path.
    QString pathFile() const { return dataDir() + QStringLiteral("odberatel.ini"); }
};

// With no path file, startup falls back to odberatel.db in the data directory, writes that path
// into the path file and shows it in native form in the status.
TEST_F(CustomerListWindow, StartUpTakesTheDefaultDatabaseAndRemembersIt)
{
    const QString path = makeDatabase(dataDir() + QStringLiteral("odberatel.db"), {QStringLiteral("Beta"), QStringLiteral("alfa")});
    start();
    EXPECT_TRUE(fZoznam->isConnected());
    EXPECT_EQ(textfile::readLines(pathFile(), 10), QStringList{path});
    EXPECT_EQ(fZoznam->statusText(), QDir::toNativeSeparators(path));
    // Once connected, the list button and the save button are both enabled, and so is the menu
    // entry checked below.
    for (QWidget *w : {static_cast<QWidget *>(fUdaje->btOdberatelia), static_cast<QWidget *>(fUdaje->btUlozOdb)})
        EXPECT_TRUE(w->isEnabled());
    EXPECT_TRUE(fUdaje->mnZoznamOdber->isEnabled());
    // Sorted by name as SQLite compares it; the side panel shows the first
    // once the list is opened.
    fUdaje->btOdberatelia->click();
    EXPECT_EQ(fZoznam->model()->rowCount(), 2);
    // Beta comes before alfa because SQLite's default binary comparison puts 'B' (66) ahead of 'a'
    // (97).
    EXPECT_EQ(fZoznam->Meno->text(), QStringLiteral("Beta"));
    EXPECT_EQ(fZoznam->Ulica->text(), QStringLiteral("uBeta"));
    EXPECT_EQ(fZoznam->BIC->text(), QStringLiteral("BIC1"));
    EXPECT_EQ(fZoznam->Poznamka->toPlainText(), QStringLiteral("pozn"));
}

// Two startup failures share one set of checks: a path file naming a missing file takes precedence
// over an existing default database, and with neither file present the not-found warning appears.
TEST_F(CustomerListWindow, StartUpWarnsAndStaysDisconnected)
{
    const struct {
        const char *what;
        bool stalePathFile;
        QString warning;
    } cases[] = {
        {"stale path file beside a default database", true, QStringLiteral("Neplatná adresa databázy \"odberateľov\"!")},
        {"nothing at all", false, kNotFound},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case removes both files first, since the previous iteration leaves them behind.
        QFile::remove(pathFile());
        QFile::remove(dataDir() + QStringLiteral("odberatel.db"));
        if (c.stalePathFile) {
            makeDatabase(dataDir() + QStringLiteral("odberatel.db"));
            // The path names a temp file that is never created.
            textfile::writeLines(pathFile(), {tempPath(QStringLiteral("zmazana.db"))});
        }
        // Queued before start() because the warning box appears during startup.
        dialogs().expectMessage(c.warning, Button::Ok);
        start();
        // messages() accumulates across cases, so constLast picks out the box just shown.
        const dialogs::Message box = dialogs().messages().constLast();
        EXPECT_EQ(box.title, QStringLiteral("Odberateľ"));
        EXPECT_EQ(box.text, c.warning);
        EXPECT_EQ(box.icon, Icon::Warning);
        EXPECT_FALSE(fZoznam->isConnected());
        EXPECT_EQ(fZoznam->statusText(), QStringLiteral("Adresa databázy"));
        EXPECT_FALSE(fUdaje->btOdberatelia->isEnabled());
        // Saving stays enabled while disconnected, so the next steps check that it refuses
        // instead.
        EXPECT_TRUE(fUdaje->btUlozOdb->isEnabled());

        fUdaje->edMenoOdb->setText(QStringLiteral("Niekto"));
        // Ok answers the save question, after which the save must report that no customer database
        // is connected.
        dialogs().answer(Button::Ok);
        dialogs().expectMessage(QStringLiteral("Nie je pripojená databáza odberateľov!"), Button::Ok);
        fUdaje->btUlozOdbClick();
        // Stopping lets the next case start the windows afresh.
        stop();
    }
}

// A file that opens as SQLite but lacks the customer table is rejected at startup with a message
// naming its native path.
TEST_F(CustomerListWindow, ForeignFileAtStartUpIsReportedNamingIt)
{
    const QString foreign = tempPath(QStringLiteral("cudzi.db"));
    {
        database::Connection connection(QStringLiteral("customerlistwindow_foreign"));
        connection.open(foreign, database::Connection::Mode::Create);
        // Another table makes the file a real database that still holds no customer list.
        database::exec(connection.db(), QStringLiteral("CREATE TABLE Ine (x)"));
    }
    textfile::writeLines(pathFile(), {foreign});
    dialogs().expectMessage(QDir::toNativeSeparators(foreign), Button::Ok);
    start();
    EXPECT_FALSE(fZoznam->isConnected());
}

// Covers creating a new database: a cancelled file dialog, a declined question, a target that
// already holds a customer list, and finally a fresh file.
TEST_F(CustomerListWindow, NewDatabaseMakesTheTableAndRefusesAFileThatHasOne)
{
    const QString first = makeDatabase(dataDir() + QStringLiteral("odberatel.db"), {QStringLiteral("Prvý")});
    start();

    // Abandoned dialog.
    dialogs().answer(Button::Ok);
    // An empty file answer stands for a dialog closed without a choice.
    dialogs().answerFile(QString());
    dialogs().expectMessage(QStringLiteral("Vytvorenie databázy nebolo úspešné!"), Button::Ok);
    fZoznam->btNovaOdberatelClick();
    // Declined question.
    dialogs().answer(Button::Cancel);
    // Cancel at the question ends the action before any file dialog, so nothing further is
    // scripted.
    fZoznam->btNovaOdberatelClick();

    // A file that already holds a customer list is refused; the list stays.
    const QString other = makeDatabase(tempPath(QStringLiteral("iny.db")), {QStringLiteral("Cudzí")});
    dialogs().answer(Button::Ok);
    dialogs().answerFile(other);
    dialogs().expectMessage(QStringLiteral("už obsahuje zoznam odberateľov"), Button::Ok);
    // Triggered through the menu rather than the window's button, so both entry points are
    // exercised.
    fUdaje->mnNovaDBodberatel->trigger();
    // After the refusal the status, the stored rows and the path file all still point to the first
    // database.
    EXPECT_EQ(fZoznam->statusText(), QDir::toNativeSeparators(first));
    EXPECT_EQ(storedNames(), QStringList{QStringLiteral("Prvý")});
    EXPECT_EQ(textfile::readLines(pathFile(), 10), QStringList{first});

    const QString fresh = tempPath(QStringLiteral("nova.db"));
    dialogs().answer(Button::Ok);
    dialogs().answerFile(fresh);
    dialogs().expectMessage(QStringLiteral("Aktívna databáza \"odberateľov\": ") + fresh, Button::Ok);
    fUdaje->mnNovaDBodberatel->trigger();
    // The success note has a different title from the customer warnings, and this pins it.
    EXPECT_EQ(dialogs().messages().constLast().title, QStringLiteral("Durnel"));
    EXPECT_TRUE(storedNames().isEmpty());
    EXPECT_EQ(textfile::readLines(pathFile(), 10), QStringList{fresh});
    // Comparing the SQL stored in sqlite_master shows the table was made from the shared
    // definition itself, not merely that a table of that name exists.
    EXPECT_EQ(database::scalar(QSqlDatabase::database(QStringLiteral("conOdberatel")),
                               QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'Zoznam'")).toString(),
              customerlist::createTableSql().chopped(1)); // SQLite keeps the text without the semicolon
}

// A failed attach keeps the current database and the path file; a valid file then replaces both.
TEST_F(CustomerListWindow, FailedAttachReturnsToThePathFilesDatabase)
{
    const QString first = makeDatabase(dataDir() + QStringLiteral("odberatel.db"), {QStringLiteral("Prvý")});
    start();
    const QString noTable = tempPath(QStringLiteral("bez.db"));
    {
        database::Connection connection(QStringLiteral("customerlistwindow_notable"));
        connection.open(noTable, database::Connection::Mode::Create);
        database::exec(connection.db(), QStringLiteral("CREATE TABLE Ine (x)"));
    }
    const QString textFile = tempPath(QStringLiteral("text.db"));
    // A single line of text gives a file that cannot be opened as a database at all, alongside the
    // file with the wrong table.
    textfile::writeLines(textFile, {QStringLiteral("nie databáza")});
    for (const QString &bad : {noTable, textFile}) {
        dialogs().answer(Button::Ok);
        dialogs().answerFile(bad);
        dialogs().expectMessage(QStringLiteral("Neplatná databáza \"odberateľov\"!"), Button::Ok);
        fUdaje->mnPripojDBodberatel->trigger();
        // An invalid file is reported with an error icon, unlike the startup warnings.
        EXPECT_EQ(dialogs().messages().constLast().icon, Icon::Error);
        EXPECT_TRUE(fZoznam->isConnected());
        EXPECT_EQ(storedNames(), QStringList{QStringLiteral("Prvý")});
        EXPECT_EQ(textfile::readLines(pathFile(), 10), QStringList{first});
    }

    const QString second = makeDatabase(tempPath(QStringLiteral("druha.db")), {QStringLiteral("Druhý")});
    dialogs().answer(Button::Ok);
    dialogs().answerFile(second);
    dialogs().expectMessage(QStringLiteral("Aktívna databáza \"odberateľov\": ") + second, Button::Ok);
    // This time the attach goes through the window's own button.
    fZoznam->btPripojDatClick();
    EXPECT_EQ(dialogs().messages().constLast().title, QStringLiteral("Durnel"));
    EXPECT_EQ(storedNames(), QStringList{QStringLiteral("Druhý")});
    EXPECT_EQ(textfile::readLines(pathFile(), 10), QStringList{second});
}

// Titles are collected in visual order, so a moved header section would show up; the number and
// note columns must be hidden.
TEST_F(CustomerListWindow, GridShowsItsColumnsInOrderAndHidesNumberAndNote)
{
    makeDatabase(dataDir() + QStringLiteral("odberatel.db"));
    start();
    QStringList titles;
    const QHeaderView *header = fZoznam->dbgZoznam->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        // isColumnHidden takes the model column, so the visual position is mapped to its logical
        // index first.
        const int logical = header->logicalIndex(visual);
        if (!fZoznam->dbgZoznam->isColumnHidden(logical))
            titles << fZoznam->model()->headerData(logical, Qt::Horizontal).toString();
    }
    EXPECT_EQ(titles, (QStringList{"Meno", "Ulica", "Mesto", "PSČ", "Telefón", "FAX", "Mobil", "E-mail", "Web", "IČO", "DIČ",
                                   "IČDPH", "Banka", "Účet", "Kód", "IBAN", "BIC", "Dodacie meno", "Dodacia ulica",
                                   "Dodacie mesto", "Dod.PSČ"}));
}

// Fills one customer in every exchanged column, so that picking it shows each field landing in its
// edit in the main window.
TEST_F(CustomerListWindow, PickCopiesTheNineteenFieldsAndAnEmptyListEmptiesThem)
{
    const QString path = makeDatabase(dataDir() + QStringLiteral("odberatel.db"));
    {
        database::Connection connection(QStringLiteral("customerlistwindow_fill"));
        connection.open(path);
        QStringList values;
        // Each value is the column name plus a suffix, cut from the right to the column's
        // character limit, byteLimit divided by kBytesPerCharacter. A short column such as Dod_PSC
        // keeps only the tail: "Dod_PSC-hodnota" becomes "odnota".
        for (const QString &column : customerlist::exchangedColumns())
            values << (column + QStringLiteral("-hodnota")).right(customerlist::byteLimit(column) / columnlengths::kBytesPerCharacter);
        // The callback answers yes to any question the save may ask.
        customerlist::save(connection.db(), values, [](const QString &) { return true; });
    }
    start();
    fUdaje->btOdberatelia->click();
    EXPECT_TRUE(fZoznam->isVisible());
    // gZmena is cleared first, so finding it set proves that the pick marked a change.
    gZmena = false;
    fZoznam->btVyber->click();
    EXPECT_FALSE(fZoznam->isVisible());
    EXPECT_TRUE(gZmena);
    EXPECT_EQ(fUdaje->edMenoOdb->text(), QStringLiteral("Meno-hodnota"));
    EXPECT_EQ(fUdaje->edMailOdb->text(), QStringLiteral("Email-hodnota"));
    EXPECT_EQ(fUdaje->edOdbDodat->text(), QStringLiteral("Dod_Meno-hodnota"));
    EXPECT_EQ(fUdaje->edPscOdbDodat->text(), QStringLiteral("odnota")); // as much as Dod_PSC holds

    // The rows are deleted behind the model's back, and select() reloads it so the grid is empty.
    database::exec(QSqlDatabase::database(QStringLiteral("conOdberatel")), QStringLiteral("DELETE FROM Zoznam"));
    fZoznam->model()->select();
    // Picking from an empty list must clear all nineteen edits rather than keep the earlier pick.
    fZoznam->btVyberClick();
    for (QLineEdit *edit : {fUdaje->edMenoOdb, fUdaje->edUlicaOdb, fUdaje->edPscOdb, fUdaje->edMestoOdb, fUdaje->edTelefonOdb,
                            fUdaje->edIcoOdb, fUdaje->edMobilOdb, fUdaje->edDicOdb, fUdaje->edFaxOdb, fUdaje->edMailOdb,
                            fUdaje->edBankaOdb, fUdaje->edUcetOdb, fUdaje->edKodOdb, fUdaje->edIcdphOdb, fUdaje->edIbanOdb,
                            fUdaje->edOdbDodat, fUdaje->edUlicaOdbDodat, fUdaje->edMestoOdbDodat, fUdaje->edPscOdbDodat})
        EXPECT_TRUE(edit->text().isEmpty()) << edit->objectName().toStdString();
}

// The name is wider than the edit, which is asserted below, so the cursor position decides whether
// its beginning is visible.
TEST_F(CustomerListWindow, ALongNameShowsItsBeginningInTheSidePanelAndWhenPicked)
{
    // Two customers of one name: moving from one to the other writes the
    // same text into the panel again.
    const QString name = QStringLiteral("STAVEBNÉ DRUŽSTVO HORNÝ HRIČOV, PREVÁDZKA ŽILINA");
    makeDatabase(dataDir() + QStringLiteral("odberatel.db"), {name, name});
    start();
    fUdaje->btOdberatelia->click();
    QLineEdit *shown = fZoznam->Meno;
    // An assertion rather than an expectation: if the name fit the edit, the cursor checks would
    // prove nothing.
    ASSERT_GT(shown->fontMetrics().horizontalAdvance(name), shown->width());
    EXPECT_EQ(shown->text(), name);
    EXPECT_EQ(shown->cursorPosition(), 0);

    QTableView *grid = fZoznam->dbgZoznam;
    // Clicks a cell of the second row through the viewport, as a user would, to move the current
    // row.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(fZoznam->model()->index(1, 1)).center());
    ASSERT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(shown->cursorPosition(), 0);

    fZoznam->btVyber->click();
    EXPECT_EQ(fUdaje->edMenoOdb->text(), name);
    EXPECT_EQ(fUdaje->edMenoOdb->cursorPosition(), 0);
}

// Saving from the main window under a name already in the list asks to overwrite. Cancel keeps the
// stored row; Ok replaces its fields, and the side panel follows.
TEST_F(CustomerListWindow, SaveFromTheMainWindowOverwritesOnOkAndTheListFollows)
{
    makeDatabase(dataDir() + QStringLiteral("odberatel.db"), {QStringLiteral("Alfa"), QStringLiteral("Kováč")});
    start();
    fUdaje->btOdberatelia->click();
    fUdaje->edMenoOdb->setText(QStringLiteral("Kováč"));
    fUdaje->edUlicaOdb->setText(QStringLiteral("Nová 1"));

    dialogs().answer(Button::Ok);
    dialogs().expectMessage(QStringLiteral("Odberateľ Kováč sa v zozname už nachádza. Chcete ho prepísať?"), Button::Cancel);
    fUdaje->btUlozOdbClick();
    // The panel still shows Alfa's street, so Cancel changed nothing and the panel did not move.
    EXPECT_EQ(fZoznam->Ulica->text(), QStringLiteral("uAlfa"));

    dialogs().answer(Button::Ok);
    dialogs().expectMessage(QStringLiteral("Odberateľ Kováč sa v zozname už nachádza. Chcete ho prepísať?"), Button::Ok);
    fUdaje->btUlozOdbClick();
    // After Ok the panel moves to the overwritten row.
    EXPECT_EQ(fZoznam->Meno->text(), QStringLiteral("Kováč"));
    EXPECT_EQ(fZoznam->Ulica->text(), QStringLiteral("Nová 1"));
    // BIC keeps its stored value through the overwrite.
    EXPECT_EQ(fZoznam->BIC->text(), QStringLiteral("BIC1"));

    // The grid still moves the panel after a save.
    fZoznam->dbnZoznam->press(DataNavigator::Button::First);
    EXPECT_EQ(fZoznam->Meno->text(), QStringLiteral("Alfa"));

    // A name made only of spaces counts as missing, so the save is refused and the rows stay as
    // they were.
    fUdaje->edMenoOdb->setText(QStringLiteral("  "));
    dialogs().answer(Button::Ok);
    dialogs().expectMessage(QStringLiteral("Odberateľ nemá vyplnené meno."), Button::Ok);
    fUdaje->btUlozOdbClick();
    EXPECT_EQ(storedNames(), (QStringList{QStringLiteral("Alfa"), QStringLiteral("Kováč")}));
}

// Grid edits posted through the navigator reach the file at once, while an inserted row posted
// without any value is discarded.
TEST_F(CustomerListWindow, GridEditsAreWrittenAtOnceAndAnUntouchedNewRowIsDropped)
{
    makeDatabase(dataDir() + QStringLiteral("odberatel.db"), {QStringLiteral("Alfa")});
    start();
    fUdaje->btOdberatelia->click();
    fZoznam->dbnZoznam->press(DataNavigator::Button::Insert);
    // Posting the blank row stores nothing and also removes it from the model, leaving one row.
    fZoznam->dbnZoznam->press(DataNavigator::Button::Post);
    EXPECT_EQ(storedNames(), QStringList{QStringLiteral("Alfa")});
    EXPECT_EQ(fZoznam->model()->rowCount(), 1);

    RecordTableModel *model = fZoznam->model();
    model->setData(model->index(0, model->fieldIndex(QStringLiteral("Mesto"))), QStringLiteral("Žilina"));
    fZoznam->dbnZoznam->press(DataNavigator::Button::Post);
    EXPECT_EQ(database::scalar(QSqlDatabase::database(QStringLiteral("conOdberatel")),
                               QStringLiteral("SELECT Mesto FROM Zoznam")).toString(), QStringLiteral("Žilina"));
    EXPECT_EQ(fZoznam->Mesto->text(), QStringLiteral("Žilina"));

    // Ok confirms the delete question, which removes the only row.
    dialogs().expectMessage(QStringLiteral("Vymazať záznam?"), Button::Ok);
    fZoznam->dbnZoznam->press(DataNavigator::Button::Delete);
    EXPECT_TRUE(storedNames().isEmpty());
}

// Each import test starts connected to a list holding one customer, with an empty temp folder for
// old dBase tables.
class CustomerImportWindow : public CustomerListWindow
{
protected:
    void SetUp() override
    {
        CustomerListWindow::SetUp();
        makeDatabase(dataDir() + QStringLiteral("odberatel.db"), {QStringLiteral("Ťava")});
        start();
        // m_old is the folder that the scripted folder dialog answers with.
        m_old = tempPath(QStringLiteral("velmora"));
        QDir().mkpath(m_old);
    }
    QString m_old;
};

// Three old rows: Ťava is already stored and is not added again, while the second Ďateľ duplicates
// the one this run added and is stored after the Ok, giving three rows.
TEST_F(CustomerImportWindow, OldCustomersComeInAskingAboutEachDuplicate)
{
    dbasefixture::writeOldCustomers(m_old + QStringLiteral("/ODBERATEL.DBF"),
                                    {dbasefixture::oldCustomer(QStringLiteral("Ťava")), dbasefixture::oldCustomer(QStringLiteral("Ďateľ")),
                                     dbasefixture::oldCustomer(QStringLiteral("Ďateľ"))});
    dialogs().answerFolder(m_old);
    dialogs().expectMessage(QStringLiteral("Odberateľ Ďateľ sa v zozname už nachádza. Chcete vytvoriť ďalší záznam s rovnakým menom?"), Button::Ok);
    dialogs().expectMessage(QStringLiteral("Odberateľ Ťava sa v zozname už nachádza."), Button::None);
    fZoznam->btImportZoznam->click();
    EXPECT_EQ(storedNames(), (QStringList{QStringLiteral("Ťava"), QStringLiteral("Ďateľ"), QStringLiteral("Ďateľ")}));
    EXPECT_EQ(fZoznam->model()->rowCount(), 3);
    EXPECT_EQ(dialogs().messages().constLast().title, QStringLiteral("Odberateľ"));
}

TEST_F(CustomerImportWindow, FolderWithoutTheTableOrWithADamagedOneChangesNothing)
{
    dbasefixture::writeOldItems(m_old + QStringLiteral("/polozky.dbf"), {});
    // A snapshot of the file names shows that the failed import creates or removes nothing in the
    // folder.
    const QStringList before = QDir(m_old).entryList(QDir::Files);
    dialogs().answerFolder(m_old);
    dialogs().expectMessage(QStringLiteral("Vo vybranom priečinku sa nenachádza databáza odberateľov verzie 1.xx!"), Button::Ok);
    fZoznam->btImportZoznamClick();
    EXPECT_EQ(QDir(m_old).entryList(QDir::Files), before);

    const QString table = m_old + QStringLiteral("/odberatel.dbf");
    dbasefixture::writeOldCustomers(table, {dbasefixture::oldCustomer(QStringLiteral("Nový"))});
    QByteArray bytes = dbasefixture::readBytes(table);
    // Cutting off the file's end damages the table, so reading fails and the message names the
    // file.
    bytes.chop(20);
    dbasefixture::writeBytes(table, bytes);
    dialogs().answerFolder(m_old);
    dialogs().expectMessage(QDir::toNativeSeparators(table), Button::Ok);
    fZoznam->btImportZoznamClick();
    EXPECT_TRUE(dialogs().messages().constLast().text.contains(QStringLiteral("Žiadny odberateľ nebol importovaný.")));
    EXPECT_EQ(storedNames(), QStringList{QStringLiteral("Ťava")});

    // An empty answer stands for a cancelled folder dialog, with nothing scripted after it.
    dialogs().answerFolder(QString());
    fZoznam->btImportZoznamClick();
}

} // namespace
