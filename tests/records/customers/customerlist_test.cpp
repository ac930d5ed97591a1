/*
 * Tests the customer list table against a fresh SQLite file made in each test's temporary folder.
 * It covers creating and recognising the table, saving a customer by name with an overwrite
 * question, and the per-column byte limits that refuse a save. Each test builds its exchanged
 * values with customer(), seeds rows directly with store(), and checks the table through rows(),
 * so the effect of save is seen in plain SQL. The ask callback passed to save is the overwrite
 * question; tests count or record its calls to show when it is asked and when it is not.
 */
#include "records/customers/customerlist.h"

#include "platform/errors.h"
#include "records/database.h"
#include "tests/support/apptest.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

class CustomerListTest : public AppTest
{
protected:
    // Opens the file in Create mode and makes the Zoznam table before each test, so every test
    // starts from an empty list.
    void SetUp() override
    {
        AppTest::SetUp();
        m_connection.open(tempPath(QStringLiteral("odberatel.db")), database::Connection::Mode::Create);
        customerlist::createTable(db());
    }

    QSqlDatabase db() const { return m_connection.db(); }

    // The 19 exchanged values: the name, then the column's name and a suffix,
    // cut from the left to the characters the column declares.
    static QStringList customer(const QString &name, const QString &suffix = QStringLiteral("1"))
    {
        // Each non-name value is the column name plus the suffix, keeping only its rightmost
        // characters up to the declared width. For example, Dod_PSC with suffix N gives Dod_PSCN,
        // eight characters, cut to d_PSCN, which is what the overwrite test below expects back for
        // that column.
        QStringList values;
        for (const QString &column : customerlist::exchangedColumns())
            values << (column == QStringLiteral("Meno") ? name : (column + suffix).right(customerlist::byteLimit(column) / columnlengths::kBytesPerCharacter));
        return values;
    }

    // Inserts a row with only Meno, Ulica fixed to stará, and BIC, Web and Poznamka as kept plus
    // B, W or P; every other column stays NULL. customer() never fills these three columns, so the
    // tests use them to see what save leaves alone.
    void store(const QString &name, const QString &kept = QString())
    {
        database::exec(db(), QStringLiteral("INSERT INTO Zoznam (Meno, Ulica, BIC, Web, Poznamka) VALUES (?, 'stará', ?, ?, ?)"),
                       {name, kept + QStringLiteral("B"), kept + QStringLiteral("W"), kept + QStringLiteral("P")});
    }

    // Returns the chosen columns of all rows in Cislo order. toString turns NULL into an empty
    // string, so an unset column compares equal to QString().
    QList<QStringList> rows(const QString &columns = QStringLiteral("Cislo, Meno, Ulica, BIC, Web, Poznamka")) const
    {
        QList<QStringList> result;
        QSqlQuery query = database::exec(db(), QStringLiteral("SELECT %1 FROM Zoznam ORDER BY Cislo").arg(columns));
        while (query.next()) {
            QStringList row;
            for (int i = 0; i < query.record().count(); ++i)
                row << query.value(i).toString();
            result << row;
        }
        return result;
    }

    // Named connection that every helper reaches through db().
    database::Connection m_connection{QStringLiteral("customerlist_test")};
};

TEST_F(CustomerListTest, NewTableIsRecognisedAndAForeignOneIsNot)
{
    // A freshly created table is recognised and has exactly the full column list, in order.
    EXPECT_TRUE(customerlist::isCustomerDatabase(m_connection));
    EXPECT_EQ(m_connection.columns(QStringLiteral("Zoznam")), customerlist::allColumns());

    database::Connection other(QStringLiteral("customerlist_other"));
    other.open(tempPath(QStringLiteral("ine.db")), database::Connection::Mode::Create);
    // A table called Zoznam with only two of the columns is not taken for the customer list, and
    // neither is the file once the table is dropped.
    database::exec(other.db(), QStringLiteral("CREATE TABLE Zoznam (Cislo INTEGER, Meno TEXT)"));
    EXPECT_FALSE(customerlist::isCustomerDatabase(other));
    database::exec(other.db(), QStringLiteral("DROP TABLE Zoznam"));
    EXPECT_FALSE(customerlist::isCustomerDatabase(other));
}

TEST_F(CustomerListTest, NamesDifferingInCaseOrTrailingBlankAreNewCustomersWithoutAQuestion)
{
    store(QStringLiteral("Kováč s.r.o."));
    int questions = 0;
    // Counts every overwrite question; returning true would allow the overwrite had one been
    // asked.
    const auto ask = [&](const QString &) { ++questions; return true; };
    EXPECT_EQ(customerlist::save(db(), customer(QStringLiteral("kováč s.r.o.")), ask), customerlist::SaveResult::Appended);
    EXPECT_EQ(customerlist::save(db(), customer(QStringLiteral("Kováč s.r.o. ")), ask), customerlist::SaveResult::Appended);
    EXPECT_EQ(questions, 0);
    // The first row keeps its seeded values, and the two new rows get empty BIC, Web and Poznamka.
    // So the name match is exact in case and in trailing blanks.
    EXPECT_EQ(rows(QStringLiteral("Meno, BIC, Web, Poznamka")),
              (QList<QStringList>{{QStringLiteral("Kováč s.r.o."), QStringLiteral("B"), QStringLiteral("W"), QStringLiteral("P")},
                                  {QStringLiteral("kováč s.r.o."), QString(), QString(), QString()},
                                  {QStringLiteral("Kováč s.r.o. "), QString(), QString(), QString()}}));
}

TEST_F(CustomerListTest, OverwriteChangesTheExchangedColumnsOfTheFirstOfEqualNamesOnly)
{
    // Cislo 1 is Zeta; 2 and 3 are two Alfa rows with different kept prefixes.
    store(QStringLiteral("Zeta"));
    store(QStringLiteral("Alfa"), QStringLiteral("prvý-"));
    store(QStringLiteral("Alfa"), QStringLiteral("druhý-"));
    QStringList asked;
    EXPECT_EQ(customerlist::save(db(), customer(QStringLiteral("Alfa"), QStringLiteral("N")),
                                 [&](const QString &name) { asked << name; return true; }),
              customerlist::SaveResult::Overwritten);
    // The question is asked exactly once, with the name, even though two rows share it.
    EXPECT_EQ(asked, QStringList{QStringLiteral("Alfa")});

    // after[1] is Cislo 2, the first Alfa. Its exchanged Ulica and Dod_PSC take the N values while
    // BIC, Web and Poznamka keep prvý-. The second Alfa and Zeta keep Ulica stará.
    const QList<QStringList> after = rows(QStringLiteral("Cislo, Meno, Ulica, Dod_PSC, BIC, Web, Poznamka"));
    ASSERT_EQ(after.size(), 3);
    EXPECT_EQ(after[1], (QStringList{QStringLiteral("2"), QStringLiteral("Alfa"), QStringLiteral("UlicaN"), QStringLiteral("d_PSCN"),
                                     QStringLiteral("prvý-B"), QStringLiteral("prvý-W"), QStringLiteral("prvý-P")}));
    EXPECT_EQ(after[2][2], QStringLiteral("stará"));
    EXPECT_EQ(after[0][2], QStringLiteral("stará"));
}

TEST_F(CustomerListTest, DeclinedOverwriteAndEmptyNameWriteNothing)
{
    store(QStringLiteral("Alfa"));
    const QList<QStringList> before = rows();
    // A refused question yields Declined. A null name and an all-blank name both give NoName
    // before any question, and the final comparison shows that none of the three calls wrote
    // anything.
    EXPECT_EQ(customerlist::save(db(), customer(QStringLiteral("Alfa")), [](const QString &) { return false; }),
              customerlist::SaveResult::Declined);
    for (const QString &name : {QString(), QStringLiteral("   ")}) {
        EXPECT_EQ(customerlist::save(db(), customer(name), [](const QString &) {
                      ADD_FAILURE() << "asked about a nameless customer";
                      return true;
                  }),
                  customerlist::SaveResult::NoName);
    }
    EXPECT_EQ(rows(), before);
}

TEST_F(CustomerListTest, SaveIntoAnEmptyListAppendsEveryExchangedColumn)
{
    // With no rows there is nothing to overwrite, so a callback that fails the test if called
    // shows that no question is asked.
    EXPECT_EQ(customerlist::save(db(), customer(QStringLiteral("Nový")), [](const QString &) {
                  ADD_FAILURE() << "asked on an empty list";
                  return false;
              }),
              customerlist::SaveResult::Appended);
    // Reading back exactly the exchanged columns must give the same values that were saved, in the
    // same order.
    const QString columns = customerlist::exchangedColumns().join(QStringLiteral(", "));
    EXPECT_EQ(rows(columns), QList<QStringList>{customer(QStringLiteral("Nový"))});
}

// A column holds four bytes per character it declares, whatever the letters;
// the refusal names the field by the list's grid title, not by its column.
TEST_F(CustomerListTest, ATextBeyondTheBytesItsColumnHoldsIsRefusedByTheListsTitle)
{
    // One code point outside the basic plane: four UTF-8 bytes but two QChar units, so the limit
    // is counted in encoded bytes, not in string length.
    const QString wide = QString::fromUcs4(U"\U0001D400"); // four bytes, two UTF-16 units
    // Each case sets one column; field is a piece of the expected refusal. PSC holds 24 bytes, so
    // 24 digits pass and 25 fail. 41 ž take 82 bytes against Telefon's 80, while 40 ž fit Email.
    // 100 wide characters are 400 bytes, and one more letter makes 401. A NUL character is refused
    // whatever the length.
    const struct {
        const char *column;
        QString value;
        const char *field; // nullptr: stored
    } cases[] = {
        {"PSC", QString(24, u'9'), nullptr},
        {"PSC", QString(25, u'9'), "pole „PSČ“ má 25 bajtov, pojme ich najviac 24 (písmeno s diakritikou zaberá viac ako jeden bajt)."},
        {"Telefon", QString(41, u'ž'), "pole „Telefón“ má 82 bajtov, pojme ich najviac 80"},
        {"Email", QString(40, u'ž'), nullptr},
        {"Dod_Meno", wide.repeated(100), nullptr},
        {"Dod_Meno", wide.repeated(100) + u'x', "pole „Dodacie meno“ má 401 bajtov"},
        {"Telefon", QStringLiteral("0900") + QChar(0) + QStringLiteral("1"), "pole „Telefón“ obsahuje neplatný znak (s kódom 0)."},
    };
    // Numbers the names so that every case appends its own row instead of meeting an earlier one.
    int name = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column);
        const QString column = QLatin1String(c.column);
        QStringList values = customer(QStringLiteral("Dlhý %1").arg(++name));
        // Replaces only the tested column's value, found by its position among the exchanged
        // columns.
        values[customerlist::exchangedColumns().indexOf(column)] = c.value;
        // Row count before the save, used to show that a refusal adds nothing.
        const qsizetype before = rows().size();
        try {
            customerlist::save(db(), values, [](const QString &) { return true; });
            EXPECT_EQ(c.field, nullptr) << "saved";
            // A stored value must read back unchanged from its own column.
            EXPECT_EQ(database::scalar(db(), QStringLiteral("SELECT %1 FROM Zoznam WHERE Meno = ?").arg(column),
                                       {values.first()})
                          .toString(),
                      c.value);
        } catch (const ConversionError &error) {
            // On refusal the case must have expected one. The message opens with the fixed prefix,
            // names the field by its title, and must not contain the column name. Each column name
            // differs from the title used here: PSC from PSČ, Telefon from Telefón, Dod_Meno from
            // Dodacie meno.
            ASSERT_NE(c.field, nullptr) << error.message().toStdString();
            EXPECT_TRUE(error.message().startsWith(QStringLiteral("Odberateľa nie je možné uložiť do zoznamu: pole „")))
                << error.message().toStdString();
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.field))) << error.message().toStdString();
            EXPECT_FALSE(error.message().contains(column)) << error.message().toStdString();
            EXPECT_EQ(rows().size(), before);
        }
    }
}

} // namespace
