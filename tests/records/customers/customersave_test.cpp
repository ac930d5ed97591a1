/*
 * Drives the invoice window (fUdaje) and the customer list window (fZoznam) over a customer file
 * seeded with two name-only rows, Alfa and Beta. The tests check which columns the program writes.
 * Setup writes the file through its own connection before starting the windows. Each test then
 * inspects the table through the program's conOdberatel connection, collecting the NULL columns of
 * a row to see whether it was written. Dialog answers are queued with dialogs() before the action
 * that raises them.
 */
#include "editor/TfUdaje.h"
#include "records/customers/TfZoznam.h"
#include "records/customers/customerlist.h"
#include "records/database.h"
#include "tests/support/dbasefixture.h"
#include "tests/support/windows.h"

#include <QDir>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <optional>

namespace {

using dialogs::Button;

// A customer list whose first customer, Alfa, has only its name: every other
// column is empty (NULL) in the file, as another tool or an import leaves it.
class CustomerSave : public WindowsTest
{
protected:
    // Start::ByTest defers starting the windows until SetUp has written the customer file.
    CustomerSave()
        : WindowsTest({QStringLiteral("Firma")}, Start::ByTest)
    {
    }

    void SetUp() override
    {
        WindowsTest::SetUp();
        // A separate connection creates the table and inserts the two names, leaving every other
        // column NULL.
        database::Connection maker(QStringLiteral("maker"));
        maker.open(dataDir() + QStringLiteral("odberatel.db"), database::Connection::Mode::Create);
        customerlist::createTable(maker.db());
        for (const char *name : {"Alfa", "Beta"})
            database::exec(maker.db(), QStringLiteral("INSERT INTO Zoznam (Meno) VALUES (?)"), {QString::fromUtf8(name)});
        // The windows start only after the file exists; the panel must then show the first
        // customer, Alfa.
        WindowsTest::start(StartupWindows::Records::AsFound);
        fZoznam->show();
        ASSERT_EQ(fZoznam->Meno->text(), QStringLiteral("Alfa"));
    }

    // The columns of a customer that hold no value at all.
    static QStringList nullColumns(const QString &name)
    {
        // Reads through the program's own connection, so it sees the same file the windows use.
        QSqlQuery query = database::exec(QSqlDatabase::database(QStringLiteral("conOdberatel")),
                                         QStringLiteral("SELECT * FROM Zoznam WHERE Meno = ?"), {name});
        EXPECT_TRUE(query.next());
        QStringList columns;
        const QSqlRecord record = query.record();
        for (int i = 0; i < record.count(); ++i) {
            // isNull separates a column never written from one holding an empty string.
            if (query.value(i).isNull())
                columns << record.fieldName(i);
        }
        return columns;
    }
};

TEST_F(CustomerSave, ACustomerOnlyShownInThePanelIsNotWrittenBySaveOrImport)
{
    const QStringList untouched = nullColumns(QStringLiteral("Alfa"));
    ASSERT_EQ(untouched.size(), 21); // all but Cislo and Meno

    // The user walks through the panel's fields without typing.
    for (QWidget *edit : {static_cast<QWidget *>(fZoznam->Ulica), static_cast<QWidget *>(fZoznam->Mesto),
                          static_cast<QWidget *>(fZoznam->Poznamka)})
        edit->setFocus();
    // Returning focus to Meno ends the walk; visiting fields without changing them must not count
    // as an edit.
    fZoznam->Meno->setFocus();

    fUdaje->edMenoOdb->setText(QStringLiteral("Beta"));
    fUdaje->edUlicaOdb->setText(QStringLiteral("Hlavná 1"));
    // Cancel first declines the overwrite of Beta, then Ok accepts it. After each, Alfa, shown in
    // the panel, must keep all 21 NULL columns.
    for (const Button answer : {Button::Cancel, Button::Ok}) {
        dialogs().answer(Button::Ok);
        dialogs().expectMessage(QStringLiteral("Odberateľ Beta sa v zozname už nachádza. Chcete ho prepísať?"), answer);
        fUdaje->btUlozOdbClick();
        EXPECT_EQ(nullColumns(QStringLiteral("Alfa")), untouched);
    }
    // The accepted overwrite did write Beta's street.
    EXPECT_FALSE(nullColumns(QStringLiteral("Beta")).contains(QStringLiteral("Ulica")));

    // An old table without customers.
    const QString old = tempPath(QStringLiteral("velmora"));
    QDir().mkpath(old);
    dbasefixture::writeOldCustomers(old + QStringLiteral("/odberatel.dbf"), {});
    // Back on Alfa before importing an empty old table, which must not write the shown customer
    // either.
    fZoznam->dbnZoznam->press(DataNavigator::Button::First);
    ASSERT_EQ(fZoznam->Meno->text(), QStringLiteral("Alfa"));
    dialogs().answerFolder(old);
    fZoznam->btImportZoznam->click();
    EXPECT_EQ(nullColumns(QStringLiteral("Alfa")), untouched);
}

TEST_F(CustomerSave, WhatTheUserTypedIntoThePanelIsWrittenAndNothingElse)
{
    // Typing, unlike moving focus, changes Mesto and Poznamka of Alfa in the panel.
    QTest::keyClicks(fZoznam->Mesto, QStringLiteral("Zilina"));
    QTest::keyClicks(fZoznam->Poznamka, QStringLiteral("plati v hotovosti"));

    fUdaje->edMenoOdb->setText(QStringLiteral("Gama"));
    dialogs().answer(Button::Ok);
    fUdaje->btUlozOdbClick();

    // Beta was never touched, so its NULL columns minus the two typed ones are what Alfa should
    // keep.
    QStringList expected = nullColumns(QStringLiteral("Beta"));
    expected.removeAll(QStringLiteral("Mesto"));
    expected.removeAll(QStringLiteral("Poznamka"));
    EXPECT_EQ(nullColumns(QStringLiteral("Alfa")), expected);
    const QSqlDatabase db = QSqlDatabase::database(QStringLiteral("conOdberatel"));
    EXPECT_EQ(database::scalar(db, QStringLiteral("SELECT Mesto || '/' || Poznamka FROM Zoznam WHERE Meno = 'Alfa'")).toString(),
              QStringLiteral("Zilina/plati v hotovosti"));
    // Gama is a new name, so it is appended exactly once.
    EXPECT_EQ(database::scalar(db, QStringLiteral("SELECT count(*) FROM Zoznam WHERE Meno = 'Gama'")).toInt(), 1);
}

TEST_F(CustomerSave, MovingThroughTheListRewritesNoValueThePanelShowsDifferently)
{
    // Written by another tool: line ends and a tab the panel shows its own way.
    const QSqlDatabase db = QSqlDatabase::database(QStringLiteral("conOdberatel"));
    // Written past the panel, so the stored text holds CR LF and a tab.
    database::exec(db, QStringLiteral("UPDATE Zoznam SET Poznamka = ?, Ulica = ? WHERE Meno = 'Alfa'"),
                   {QStringLiteral("riadok 1\r\nriadok 2"), QStringLiteral("Hlavná\t1")});
    // Refresh reloads the list so the panel shows the new text.
    fZoznam->dbnZoznam->press(DataNavigator::Button::Refresh);
    ASSERT_EQ(fZoznam->Meno->text(), QStringLiteral("Alfa"));
    // Moving away from Alfa, back and away again, then leaving the window, must leave both values
    // byte for byte as stored.
    for (const DataNavigator::Button button : {DataNavigator::Button::Next, DataNavigator::Button::Prior,
                                               DataNavigator::Button::Next})
        fZoznam->dbnZoznam->press(button);
    QTest::mouseClick(fZoznam->btExit, Qt::LeftButton);
    EXPECT_EQ(database::scalar(db, QStringLiteral("SELECT Poznamka || '|' || Ulica FROM Zoznam WHERE Meno = 'Alfa'")).toString(),
              QStringLiteral("riadok 1\r\nriadok 2|Hlavná\t1"));
}

} // namespace
