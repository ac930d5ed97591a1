/*
 * Tests the import of old dBase customer rows into the SQLite customer table without any window.
 * Each test gets a fresh odberatel.db with the real table, writes an old table through
 * dbasefixture, reads it with readOldCustomers and passes the rows to importCustomers along with a
 * callback that answers each duplicate question. Results are checked through the stored names in
 * Cislo order and through the appended and withoutName counters.
 */
#include "records/customers/customerimport.h"

#include "platform/errors.h"
#include "records/customers/customerlist.h"
#include "records/database.h"
#include "tests/support/apptest.h"
#include "tests/support/dbasefixture.h"

#include <QSqlQuery>

namespace {

using dbasefixture::oldCustomer;

// The connection is named when the fixture is built but opened only in SetUp, after the base
// fixture's own setup.
class CustomerImportTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        m_connection.open(tempPath(QStringLiteral("odberatel.db")), database::Connection::Mode::Create);
        customerlist::createTable(db());
    }

    QSqlDatabase db() const { return m_connection.db(); }

    QStringList names() const
    {
        QStringList result;
        QSqlQuery query = database::exec(db(), QStringLiteral("SELECT Meno FROM Zoznam ORDER BY Cislo"));
        while (query.next())
            result << query.value(0).toString();
        return result;
    }

    // Each call rewrites the same temp file, so only the rows from the latest call exist.
    QList<customerimport::OldCustomer> oldTable(const QList<QStringList> &rows)
    {
        const QString path = tempPath(QStringLiteral("odberatel.dbf"));
        dbasefixture::writeOldCustomers(path, rows);
        return customerimport::readOldCustomers(path);
    }

    database::Connection m_connection{QStringLiteral("customerimport_test")};
};

TEST_F(CustomerImportTest, DuplicatesAreDecidedPerOldRecordAlsoAgainstThisRunsOwn)
{
    database::exec(db(), QStringLiteral("INSERT INTO Zoznam (Meno) VALUES ('Žaba s.r.o.')"));
    // Read in name order: Beta, Beta, Žaba s.r.o.; the last is the one present.
    const auto old = oldTable({oldCustomer(QStringLiteral("Žaba s.r.o.")), oldCustomer(QStringLiteral("Beta")),
                               oldCustomer(QStringLiteral("Beta"))});

    const struct {
        bool secondBeta;
        bool zaba;
        QStringList expected;
    } cases[] = {
        {true, false, {QStringLiteral("Žaba s.r.o."), QStringLiteral("Beta"), QStringLiteral("Beta")}},
        {false, true, {QStringLiteral("Žaba s.r.o."), QStringLiteral("Beta"), QStringLiteral("Žaba s.r.o.")}},
    };
    for (const auto &c : cases) {
        // Keeps the first row, the Žaba inserted beforehand, and drops whatever the previous case
        // imported.
        database::exec(db(), QStringLiteral("DELETE FROM Zoznam WHERE Cislo > 1"));
        QStringList asked;
        QList<bool> answers{c.secondBeta, c.zaba};
        const customerimport::Result result = customerimport::importCustomers(db(), old, [&](const QString &name) {
            asked << name;
            // Answers are used in order, and once they run out the callback refuses.
            return answers.isEmpty() ? false : answers.takeFirst();
        });
        // The first Beta is not asked about because nothing of that name exists yet; the second is
        // asked because this run added the first one, and Žaba is asked because it was stored
        // beforehand.
        EXPECT_EQ(asked, (QStringList{QStringLiteral("Beta"), QStringLiteral("Žaba s.r.o.")}));
        EXPECT_EQ(names(), c.expected);
        // The pre-existing Žaba is not counted: three stored names mean two appended.
        EXPECT_EQ(result.appended, c.expected.size() - 1);
    }
}

TEST_F(CustomerImportTest, OldFieldsGoToTheirColumnsAndTheNewOnesStayEmpty)
{
    QStringList row = oldCustomer(QStringLiteral("Ďateľ"));
    // Every field but the first, the name, gets a distinct value (č1, č2, …), so a column mix-up
    // would show.
    for (int i = 1; i < row.size(); ++i)
        row[i] = QStringLiteral("č%1").arg(i);
    customerimport::importCustomers(db(), oldTable({row}), [](const QString &) { return true; });

    QSqlQuery query = database::exec(db(), QStringLiteral("SELECT * FROM Zoznam"));
    ASSERT_TRUE(query.next());
    const QStringList &columns = customerimport::oldColumns();
    for (int i = 0; i < columns.size(); ++i)
        EXPECT_EQ(query.value(columns[i]).toString(), row[i]) << columns[i].toStdString();
    // Columns with no old counterpart stay empty.
    for (const char *column : {"IBAN", "BIC", "Dod_Meno", "Dod_Ulica", "Dod_Mesto", "Dod_PSC", "Poznamka"})
        EXPECT_TRUE(query.value(QString::fromLatin1(column)).toString().isEmpty()) << column;
}

TEST_F(CustomerImportTest, NamelessOldCustomersAreCountedNotStored)
{
    // Empty and blank names are counted in withoutName and skipped: these three rows give one
    // appended and two without a name.
    const auto result = customerimport::importCustomers(
        db(), oldTable({oldCustomer(QString()), oldCustomer(QStringLiteral("Meno")), oldCustomer(QStringLiteral("  "))}),
        [](const QString &) { return true; });
    EXPECT_EQ(result.appended, 1);
    EXPECT_EQ(result.withoutName, 2);
    EXPECT_EQ(names(), QStringList{QStringLiteral("Meno")});
}

TEST_F(CustomerImportTest, ARefusedRecordTakesBackEverythingThisRunAppended)
{
    database::exec(db(), QStringLiteral("INSERT INTO Zoznam (Meno) VALUES ('Stará')"));
    // The trigger aborts only Gama's insert, the third row, after Alfa and Beta have gone in.
    database::exec(db(), QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Zoznam WHEN NEW.Meno = 'Gama' "
                                        "BEGIN SELECT RAISE(ABORT, 'odmietnuté'); END"));
    const auto old = oldTable({oldCustomer(QStringLiteral("Alfa")), oldCustomer(QStringLiteral("Beta")),
                               oldCustomer(QStringLiteral("Gama"))});
    try {
        customerimport::importCustomers(db(), old, [](const QString &) { return true; });
        ADD_FAILURE() << "imported without an error";
    } catch (const DatabaseError &error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("odmietnuté"))) << error.message().toStdString();
    }
    // Only the row present before the import remains, so Alfa and Beta were taken back along with
    // the failure.
    EXPECT_EQ(names(), QStringList{QStringLiteral("Stará")});
    // The connection is usable again at once.
    customerimport::importCustomers(db(), old.mid(0, 1), [](const QString &) { return true; });
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Stará"), QStringLiteral("Alfa")}));
}

} // namespace
