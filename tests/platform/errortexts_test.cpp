/*
 * Checks that errortexts turns Qt file error texts and SQLite error messages into Slovak phrases.
 * A file text it knows maps to its own phrase, and an unknown text falls back to a phrase for the
 * QFileDevice error kind. Qt texts already translated by the Slovak catalogue are still
 * recognized. The database messages are produced by a real SQLite connection, first to an
 * in-memory database and then to a file that holds no database, and a few plain strings are
 * checked at the end.
 */
#include "platform/application.h"
#include "platform/errortexts.h"
#include "tests/support/qtprinters.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

TEST(ErrorTexts, FileFailuresReadInSlovak)
{
    // Each case pairs a Qt error text and its error kind with the expected phrase; the EROFS and
    // EISDIR texts come from strerror, so they match whatever the C library writes.
    const struct
    {
        QString qtText;
        QFileDevice::FileError kind;
        QString slovak;
    } cases[] = {
        {"Existing file /data/oldcislo.ini is not writable", QFileDevice::WriteError,
         "existujúci súbor nie je možné prepísať"},
        {"Filename refers to a directory", QFileDevice::WriteError, "názov patrí priečinku"},
        {"Permission denied", QFileDevice::OpenError, "prístup zamietnutý"},
        {"No space left on device", QFileDevice::ResourceError, "na disku nie je voľné miesto"},
        {QString::fromLocal8Bit(std::strerror(EROFS)), QFileDevice::OpenError, "disk je len na čítanie"},
        {QString::fromLocal8Bit(std::strerror(EISDIR)), QFileDevice::OpenError, "je to priečinok"},
        {"file to open is a directory", QFileDevice::OpenError, "je to priečinok"},
        // Texts the program does not know give the kind of the failure.
        {"Something went wrong", QFileDevice::RenameError, "súbor sa nedá premenovať"},
        {"Something went wrong", QFileDevice::WriteError, "chyba pri zápise"},
        {"", QFileDevice::UnspecifiedError, "neznáma chyba"},
    };
    // The Qt text goes into the failure message, so a failing case names itself.
    for (const auto &c : cases)
        EXPECT_EQ(errortexts::fileError(c.qtText, c.kind), c.slovak) << c.qtText.toStdString();
}

TEST(ErrorTexts, QtFileTextsTheCatalogueTranslatedStaySlovak)
{
    installSlovakTranslation(*QCoreApplication::instance());
    const char *source = "Existing file %1 is not writable";
    const QString translated = QCoreApplication::translate("QSaveFile", source).arg("/data/f.ini");
    // Without a differing translation the check below would only repeat an English case from the
    // previous test, so the test stops here.
    ASSERT_NE(translated, QString::fromLatin1(source).arg("/data/f.ini")) << "the catalogue has the text";
    EXPECT_EQ(errortexts::fileError(translated, QFileDevice::WriteError), "existujúci súbor nie je možné prepísať");
}

TEST(ErrorTexts, SqliteMessagesReadInSlovakAndTheProgramsOwnStay)
{
    QTemporaryDir dir;
    // 4096 bytes of 'x': SQLite opens such a file without complaint, and the error only shows at
    // the first query below.
    const QString notADatabase = dir.filePath("zoznam.txt");
    {
        QFile file(notADatabase);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
    }
    {
        // A named connection keeps the default connection untouched; it is removed only after the
        // block ends, once no QSqlDatabase handle to it is alive.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "errortexts");
        db.setDatabaseName(":memory:");
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        // A missing table; the phrase names the table from the SQLite message.
        EXPECT_FALSE(query.exec("SELECT * FROM Faktury"));
        EXPECT_EQ(errortexts::databaseError(query.lastError()), "tabuľka Faktury neexistuje");
        ASSERT_TRUE(query.exec("CREATE TABLE Zoznam (ICO TEXT UNIQUE)"));
        ASSERT_TRUE(query.exec("INSERT INTO Zoznam VALUES ('12345678')"));
        // A second equal value in the UNIQUE column; the phrase names the table and column as
        // Zoznam.ICO.
        EXPECT_FALSE(query.exec("INSERT INTO Zoznam VALUES ('12345678')"));
        EXPECT_EQ(errortexts::databaseError(query.lastError()), "hodnota v Zoznam.ICO už v databáze je");
        // What attaching a second file for a store may meet.
        EXPECT_FALSE(query.exec("DETACH DATABASE sklad"));
        EXPECT_EQ(errortexts::databaseError(query.lastError()), "databáza sklad nie je pripojená");
        ASSERT_TRUE(query.exec("ATTACH DATABASE ':memory:' AS sklad"));
        EXPECT_FALSE(query.exec("ATTACH DATABASE ':memory:' AS sklad"));
        EXPECT_EQ(errortexts::databaseError(query.lastError()), "databáza sklad sa už používa");
        // The query is released before close so that no statement holds the connection open.
        query = QSqlQuery();
        db.close();

        db.setDatabaseName(notADatabase);
        // Opening succeeds even though the file is not a database; only the query fails.
        ASSERT_TRUE(db.open());
        query = QSqlQuery(db);
        EXPECT_FALSE(query.exec("SELECT count(*) FROM sqlite_master"));
        EXPECT_EQ(errortexts::databaseError(query.lastError()), "súbor nie je databáza");
        query = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase("errortexts");

    // Plain strings: a known SQLite text is translated, a text already in Slovak passes unchanged,
    // and an empty one gives the generic database phrase.
    EXPECT_EQ(errortexts::databaseError("database is locked"), "databázu práve používa iný program");
    EXPECT_EQ(errortexts::databaseError("databáza nie je pripojená."), "databáza nie je pripojená.");
    EXPECT_EQ(errortexts::databaseError(""), "neznáma chyba databázy");
}

} // namespace
