/*
 * Tests the register schema: createTables writes FAKTURY, Polozky and INFO from the
 * create*Statement texts plus one INFO row, and a second createTables on the same file throws
 * DatabaseError without losing rows. upgradeFromVersion1 turns a makeVersion1Register file into
 * one that hasVersionInfo and hasRegisterTables accept. When the upgrade fails partway, the file's
 * bytes stay as they were. Every test calls open() first, because the fixture's single connection
 * is the one every query and helper uses.
 */
#include "records/register/registerschema.h"

#include "platform/errors.h"
#include "tests/records/register/registerfixture.h"

#include <QFile>

namespace {

using namespace invoiceregister;

class RegisterSchemaTest : public AppTest
{
protected:
    database::Connection connection{QStringLiteral("schema-test")};

    // Opens the file in Create mode and returns its path, so a test can close the connection,
    // compare the file's bytes and reopen it.
    QString open(const QString &name)
    {
        const QString path = tempPath(name);
        connection.open(path, database::Connection::Mode::Create);
        return path;
    }
    // Reads the CREATE text SQLite keeps in sqlite_master for one table, so tests can compare it
    // with the statement that made it.
    QString storedSql(const QString &table)
    {
        return database::scalar(connection.db(),
                                QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"), {table})
            .toString();
    }
    QByteArray bytes(const QString &path)
    {
        QFile file(path);
        // An unreadable file yields an empty array rather than an error.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// SQLite keeps a CREATE statement without its closing semicolon and what follows it.
QString withoutSemicolon(QString statement)
{
    // Cuts at the last ';', so "CREATE TABLE t (a);\n" becomes "CREATE TABLE t (a)", dropping the
    // trailing line feed with it.
    return statement.left(statement.lastIndexOf(QLatin1Char(';')));
}

TEST_F(RegisterSchemaTest, NewRegisterHoldsTheThreeTablesAsWrittenAndOneInfoRowOfVersionTwo)
{
    open(QStringLiteral("nový register.db"));
    // This date is written to both ZMENA and VZNIK of the single INFO row, read back below as
    // "2026-03-14".
    createTables(connection.db(), QDate(2026, 3, 14));

    EXPECT_EQ(storedSql(QStringLiteral("FAKTURY")), withoutSemicolon(createFakturyStatement()));
    EXPECT_EQ(storedSql(QStringLiteral("Polozky")), withoutSemicolon(createPolozkyStatement()));
    EXPECT_EQ(storedSql(QStringLiteral("INFO")), withoutSemicolon(createInfoStatement(InfoOrigin::Created)));
    // Lines end with a line feed; only the FAKTURY statement ends with one too.
    EXPECT_TRUE(createFakturyStatement().endsWith(QStringLiteral("[Vystavena] SMALLINT DEFAULT 0);\n")));
    EXPECT_TRUE(createPolozkyStatement().endsWith(QStringLiteral("[Typ] SMALLINT DEFAULT 0);")));
    // The stored text keeps the statement's exact layout, so adding or rewrapping a column changes
    // this count of 62.
    EXPECT_EQ(createFakturyStatement().count(QLatin1Char('\n')), 62);
    EXPECT_TRUE(createFakturyStatement().contains(QStringLiteral("\n[DAT_SPLATNOST] DATE,[KONSTANTNY_S] INTEGER,\n")));
    EXPECT_TRUE(createPolozkyStatement().contains(
        QStringLiteral("\n[ID_Faktury] BIGINT CONSTRAINT [FK_POLOZKY] REFERENCES [Faktury]([ID_Faktury]) ON DELETE CASCADE "
                       "ON UPDATE CASCADE,\n")));
    // A created INFO declares POVOD as VARCHAR(30), while an upgraded one declares VARCHAR(10), so
    // the statement depends on its InfoOrigin.
    EXPECT_TRUE(createInfoStatement(InfoOrigin::Created).contains(QStringLiteral("\n[POVOD] VARCHAR(30),\n")));

    QSqlQuery info = database::exec(connection.db(), QStringLiteral("SELECT VERZIA, ZMENA, VZNIK, POVOD FROM INFO"));
    ASSERT_TRUE(info.next());
    EXPECT_EQ(info.value(0).toInt(), 2);
    EXPECT_EQ(info.value(1).toString(), QStringLiteral("2026-03-14"));
    EXPECT_EQ(info.value(2).toString(), QStringLiteral("2026-03-14"));
    // Only a non-empty POVOD is required here; its text is left open.
    EXPECT_FALSE(info.value(3).toString().isEmpty());
    EXPECT_FALSE(info.next());
    // Both checks hold for a new register; the version 1 test below shows both false before the
    // upgrade.
    EXPECT_TRUE(hasVersionInfo(connection.db()));
    EXPECT_TRUE(hasRegisterTables(connection));
}

TEST_F(RegisterSchemaTest, CreatingOverAnExistingRegisterFailsAndKeepsItsRows)
{
    open(QStringLiteral("a.db"));
    createTables(connection.db(), QDate(2026, 3, 14));
    database::exec(connection.db(), QStringLiteral("INSERT INTO FAKTURY (DOKLAD) VALUES ('1')"));
    // Had the second call got as far as INFO, a row dated the 15th would be added; a count of one
    // shows it was not.
    EXPECT_THROW(createTables(connection.db(), QDate(2026, 3, 15)), DatabaseError);
    EXPECT_EQ(database::scalar(connection.db(), QStringLiteral("SELECT count(*) FROM INFO")).toInt(), 1);
    EXPECT_EQ(database::scalar(connection.db(), QStringLiteral("SELECT count(*) FROM FAKTURY")).toInt(), 1);
}

TEST_F(RegisterSchemaTest, VersionOneRegisterIsRecognisedAndUpgradedToTheCurrentOne)
{
    open(QStringLiteral("stará verzia.db"));
    makeVersion1Register(connection.db());
    database::exec(connection.db(), QStringLiteral("INSERT INTO FAKTURY (DOKLAD, Uhrada) VALUES ('2019001', 12.5)"));
    EXPECT_FALSE(hasVersionInfo(connection.db()));
    // A version 1 file has neither the INFO table nor the full register tables.
    EXPECT_FALSE(hasRegisterTables(connection));

    upgradeFromVersion1(connection.db(), QDate(2026, 3, 14));

    EXPECT_TRUE(hasVersionInfo(connection.db()));
    EXPECT_TRUE(hasRegisterTables(connection));
    const QStringList columns = connection.columns(QStringLiteral("FAKTURY"));
    // The upgrade appends its three columns at the end of FAKTURY, in this order.
    EXPECT_EQ(columns.mid(columns.size() - 3),
              (QStringList{QStringLiteral("DPH_3"), QStringLiteral("ODPIS_SKLADU"), QStringLiteral("DATUM_UHRADY")}));
    EXPECT_EQ(storedSql(QStringLiteral("INFO")), withoutSemicolon(createInfoStatement(InfoOrigin::Upgraded)));
    EXPECT_TRUE(storedSql(QStringLiteral("INFO")).contains(QStringLiteral("[POVOD] VARCHAR(10),")));
    EXPECT_EQ(database::scalar(connection.db(), QStringLiteral("SELECT VERZIA || ' ' || ZMENA FROM INFO")).toString(),
              QStringLiteral("2 2026-03-14"));
    // The row stored before the upgrade keeps its Uhrada of 12.5.
    EXPECT_EQ(database::scalar(connection.db(), QStringLiteral("SELECT Uhrada FROM FAKTURY")).toDouble(), 12.5);
}

TEST_F(RegisterSchemaTest, UpgradeThatFailsHalfWayLeavesTheFileExactlyAsItWas)
{
    // A register whose third ALTER fails (the column is there already), and
    // a file that is no register at all (the first ALTER fails).
    struct Case { const char *name; const char *table; };
    // In "half.db" DATUM_UHRADY already exists, so the third ALTER fails; "customers.db" has no
    // FAKTURY at all, so the first one fails.
    for (const Case &c : {Case{"half.db", "v1"}, Case{"customers.db", "Zoznam"}}) {
        SCOPED_TRACE(c.name);
        const QString path = open(QString::fromLatin1(c.name));
        if (QLatin1String(c.table) == QLatin1String("v1")) {
            makeVersion1Register(connection.db());
            database::exec(connection.db(), QStringLiteral("ALTER TABLE FAKTURY ADD COLUMN DATUM_UHRADY DATE"));
        } else {
            database::exec(connection.db(), QStringLiteral("CREATE TABLE Zoznam (Meno VARCHAR(100))"));
        }
        // Closing before reading makes the bytes those on disk; reopening omits Create mode.
        connection.close();
        const QByteArray before = bytes(path);
        connection.open(path);

        EXPECT_THROW(upgradeFromVersion1(connection.db(), QDate(2026, 3, 14)), DatabaseError);

        connection.close();
        // Byte equality means nothing from the failed upgrade reached the file, neither INFO nor
        // the columns added before the failing ALTER.
        EXPECT_EQ(bytes(path), before);
        connection.open(path);
        EXPECT_FALSE(connection.hasTables({QStringLiteral("INFO")}));
        EXPECT_FALSE(connection.columns(QStringLiteral("FAKTURY")).contains(QStringLiteral("DPH_3")));
        connection.close();
    }
}

} // namespace
