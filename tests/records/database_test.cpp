/*
 * Tests the database module on real SQLite files in each test's temporary folder, through one
 * named connection that the fixture holds. createDatabase opens a new file in Create mode and
 * makes a small Zoznam table. refusal opens an existing file and returns the DatabaseError
 * message, or an empty string when the open succeeds. The tests cover refused opens,
 * case-insensitive lookups, bound parameters, error messages, transactions, date conversion, the
 * path file, locking and the journal mode.
 */
#include "records/database.h"

#include "platform/errors.h"
#include "tests/support/apptest.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

namespace {

class DatabaseTest : public AppTest
{
protected:
    database::Connection connection{QStringLiteral("test")};

    // Create mode makes the file; the table gives later statements something to read and write.
    QString createDatabase(const QString &name)
    {
        const QString path = tempPath(name);
        connection.open(path, database::Connection::Mode::Create);
        database::exec(connection.db(), QStringLiteral("CREATE TABLE [Zoznam] (ID INTEGER PRIMARY KEY, Meno VARCHAR(100))"));
        return path;
    }

    void writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile file(tempPath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Uses the default open mode, the one for an existing database.
    QString refusal(const QString &path)
    {
        try {
            connection.open(path);
        } catch (const DatabaseError &error) {
            return error.message();
        }
        return {};
    }
};

TEST_F(DatabaseTest, OpenRefusesWhatIsNoDatabaseNamingTheFileAndStaysClosed)
{
    // Four things that are not databases: plain text, 4096 bytes with no SQLite header, a folder,
    // and a missing path.
    writeFile(QStringLiteral("text.db"), "Toto nie je databáza, len text.\r\n");
    writeFile(QStringLiteral("empty-header.db"), QByteArray(4096, 'x'));
    ASSERT_TRUE(QDir().mkpath(tempPath(QStringLiteral("folder.db"))));

    for (const QString &name : {QStringLiteral("text.db"), QStringLiteral("empty-header.db"),
                                QStringLiteral("folder.db"), QStringLiteral("missing.db")}) {
        SCOPED_TRACE(name.toStdString());
        const QString message = refusal(tempPath(name));
        // Each refusal names the file and leaves the connection closed with no path.
        EXPECT_TRUE(message.contains(name)) << message.toStdString();
        EXPECT_FALSE(connection.isOpen());
        EXPECT_TRUE(connection.path().isEmpty());
    }
    // Opening a missing file in the default mode must not create it.
    EXPECT_FALSE(QFile::exists(tempPath(QStringLiteral("missing.db"))));
}

TEST_F(DatabaseTest, CreateModeMakesTheFileAndExistingModeReopensIt)
{
    // A name with spaces, an en dash and diacritics must work both when created and when reopened.
    const QString path = createDatabase(QStringLiteral("Odberatelia a sklad – Žilina.db"));
    EXPECT_TRUE(connection.isOpen());
    EXPECT_EQ(connection.path(), path);
    database::exec(connection.db(), QStringLiteral("INSERT INTO Zoznam (Meno) VALUES (?)"), {QStringLiteral("Ďurčo ľ")});
    connection.close();
    EXPECT_FALSE(connection.isOpen());

    connection.open(path);
    // The table name in lower case still finds Zoznam.
    EXPECT_EQ(database::scalar(connection.db(), QStringLiteral("SELECT Meno FROM zoznam")).toString(), QStringLiteral("Ďurčo ľ"));
}

TEST_F(DatabaseTest, TablesAndColumnsAreFoundWithoutRegardToCase)
{
    createDatabase(QStringLiteral("a.db"));
    // hasTables is true only when every listed name exists, in any case.
    EXPECT_TRUE(connection.hasTables({QStringLiteral("ZOZNAM")}));
    EXPECT_FALSE(connection.hasTables({QStringLiteral("Zoznam"), QStringLiteral("Sklad")}));
    // Columns come in declared order; an absent table gives an empty list rather than an error.
    EXPECT_EQ(connection.columns(QStringLiteral("zoznam")), (QStringList{QStringLiteral("ID"), QStringLiteral("Meno")}));
    EXPECT_TRUE(connection.columns(QStringLiteral("Sklad")).isEmpty());
}

TEST_F(DatabaseTest, BoundValuesAreNeverReadAsSql)
{
    createDatabase(QStringLiteral("a.db"));
    // The value stays data: the table still exists, and the exact text reads back through a bound
    // comparison.
    const QString hostile = QStringLiteral("x'); DROP TABLE Zoznam; --");
    database::exec(connection.db(), QStringLiteral("INSERT INTO Zoznam (Meno) VALUES (?)"), {hostile});
    EXPECT_TRUE(connection.hasTables({QStringLiteral("Zoznam")}));
    EXPECT_EQ(database::scalar(connection.db(), QStringLiteral("SELECT Meno FROM Zoznam WHERE Meno = ?"), {hostile}).toString(), hostile);
}

TEST_F(DatabaseTest, FailingStatementNamesTheFileAndSqlitesTextInSlovak)
{
    const QString path = createDatabase(QStringLiteral("faktury.db"));
    try {
        database::exec(connection.db(), QStringLiteral("INSERT INTO Chyba VALUES (1)"));
        FAIL() << "no error";
    } catch (const DatabaseError &error) {
        // The message names the path with native separators and carries SQLite's missing-table
        // text in Slovak.
        EXPECT_TRUE(error.message().contains(QDir::toNativeSeparators(path)));
        EXPECT_EQ(error.message(),
                  QStringLiteral("Chyba databázy „%1“: tabuľka Chyba neexistuje").arg(QDir::toNativeSeparators(path)));
    }
    connection.close();
    // Running a statement on the closed connection throws DatabaseError too.
    EXPECT_THROW(database::exec(connection.db(), QStringLiteral("SELECT 1")), DatabaseError);
}

TEST_F(DatabaseTest, TransactionRollsBackUnlessCommitted)
{
    createDatabase(QStringLiteral("a.db"));
    const auto count = [this] { return database::scalar(connection.db(), QStringLiteral("SELECT count(*) FROM Zoznam")).toInt(); };
    // The second insert throws before commit, so the Transaction is destroyed uncommitted and the
    // first insert is rolled back, leaving count 0.
    try {
        database::Transaction transaction(connection.db());
        database::exec(connection.db(), QStringLiteral("INSERT INTO Zoznam (Meno) VALUES ('a')"));
        database::exec(connection.db(), QStringLiteral("INSERT INTO Chyba VALUES (1)"));
        transaction.commit();
    } catch (const DatabaseError &) {
    }
    EXPECT_EQ(count(), 0);

    {
        // A committed transaction keeps its row.
        database::Transaction transaction(connection.db());
        database::exec(connection.db(), QStringLiteral("INSERT INTO Zoznam (Meno) VALUES ('b')"));
        transaction.commit();
    }
    EXPECT_EQ(count(), 1);
}

TEST_F(DatabaseTest, DatesAreStoredAsIsoTextAndReadBack)
{
    // Dates go out as yyyy-MM-dd text. An invalid date becomes a null value, and a null value
    // reads back as an invalid date.
    EXPECT_EQ(database::dateValue(QDate(2026, 12, 4)).toString(), QStringLiteral("2026-12-04"));
    EXPECT_TRUE(database::dateValue(QDate()).isNull());
    EXPECT_EQ(database::dateFromValue(QStringLiteral("2026-12-04")), QDate(2026, 12, 4));
    EXPECT_FALSE(database::dateFromValue(QVariant()).isValid());
}

TEST_F(DatabaseTest, PathFileKeepsALongPathWithDiacriticsWhole)
{
    // An absent path file reports as absent and reads as an empty path.
    EXPECT_FALSE(database::pathFileExists(QStringLiteral("faktury.ini")));
    EXPECT_TRUE(database::readPathFile(QStringLiteral("faktury.ini")).isEmpty());

    // A 300-letter component and diacritics in folder and file names must survive the write and
    // read whole.
    const QString path = QStringLiteral("/home/účtovníctvo/") + QString(300, QLatin1Char('a')) + QStringLiteral("/faktúry 2026.db");
    database::writePathFile(QStringLiteral("faktury.ini"), path);
    EXPECT_TRUE(database::pathFileExists(QStringLiteral("faktury.ini")));
    EXPECT_EQ(database::readPathFile(QStringLiteral("faktury.ini")), path);
}

} // namespace

TEST_F(DatabaseTest, AWritingTransactionHoldsTheFileFromItsStartAndOthersWaitForIt)
{
    const QString path = createDatabase(QStringLiteral("a.db"));
    // The program's connection waits kBusyTimeoutMs on a locked file. The second connection waits
    // 0, so a lock shows up as an immediate error.
    EXPECT_EQ(database::scalar(connection.db(), QStringLiteral("PRAGMA busy_timeout")).toInt(), database::kBusyTimeoutMs);
    database::Connection other(QStringLiteral("other"));
    other.open(path);
    database::exec(other.db(), QStringLiteral("PRAGMA busy_timeout = 0"));
    {
        // Beginning the transaction already takes the write lock, so the other writer fails at
        // once.
        database::Transaction transaction(connection.db());
        // Before it has written anything, a second writer cannot begin.
        EXPECT_THROW(database::exec(other.db(), QStringLiteral("BEGIN IMMEDIATE")), DatabaseError);
    }
    // Once the uncommitted transaction is gone, the other connection can take the lock and release
    // it again.
    database::exec(other.db(), QStringLiteral("BEGIN IMMEDIATE"));
    database::exec(other.db(), QStringLiteral("ROLLBACK"));
}

TEST_F(DatabaseTest, AFileAnotherToolSwitchedToWalKeepsItsJournalUntilTheProgramTakesIt)
{
    const QString path = createDatabase(QStringLiteral("wal.db"));
    EXPECT_EQ(database::scalar(connection.db(), QStringLiteral("PRAGMA journal_mode = WAL")).toString(), QStringLiteral("wal"));
    connection.close();
    // Reopening leaves the file in WAL; only leaveWalJournal switches it back to the delete
    // journal.
    connection.open(path);
    EXPECT_EQ(database::scalar(connection.db(), QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    connection.leaveWalJournal();
    EXPECT_EQ(database::scalar(connection.db(), QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
}
