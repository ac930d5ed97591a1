/*
 * Tests the stock module on a fresh StockTest database. The tests cover its four-table schema and
 * how each stored goods change writes a Tovar movement in the same step as the Sklad row. They
 * also check deletes, the batch VAT changes, lookup by code, invoicing movements, startup
 * connection through the sklad.ini path file, and refusal of files that are not a writable stock
 * database. movements() returns a goods row's log newest first, so index 0 is always the latest
 * entry.
 */
#include "records/stock/stock.h"

#include "platform/errors.h"
#include "records/stock/stockdatabase.h"
#include "tests/records/stock/stockfixture.h"
#include "tests/support/databasefaults.h"

#include <QFile>

namespace {

TEST_F(StockTest, NewDatabaseHasTheFourTablesWithTheirDefaults)
{
    // Statement order matters, since the table list below is read back in creation order through
    // sqlite_master's rowid.
    ASSERT_EQ(stock::schemaStatements().size(), 4);
    EXPECT_TRUE(stock::schemaStatements()[0].startsWith(QStringLiteral("CREATE TABLE [Sluzby] ([ID_Sluzby] INTEGER")));
    EXPECT_TRUE(stock::schemaStatements()[3].endsWith(
        QStringLiteral("[Doklad] VARCHAR(30) DEFAULT Dodávka,\n[Subjekt] VARCHAR(100) DEFAULT Admin);")));

    QStringList created;
    QSqlQuery tables = database::exec(db(), QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                           "AND name NOT LIKE 'sqlite_%' ORDER BY rowid"));
    while (tables.next())
        created << tables.value(0).toString();
    EXPECT_EQ(created, QStringList({"Sluzby", "Praca", "Sklad", "Tovar"}));

    // Inserting only ID_Sklad shows Tovar's defaults: Pohyb 0, Objem 0, Doklad "Dodávka" and
    // Subjekt "Admin".
    const qint64 id = goods(1, 0);
    database::exec(db(), QStringLiteral("INSERT INTO Tovar (ID_Sklad) VALUES (?)"), {id});
    QSqlQuery row = database::exec(db(), QStringLiteral("SELECT Pohyb, Objem, Doklad, Subjekt FROM Tovar "
                                                        "ORDER BY ID_Tovar DESC LIMIT 1"));
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.value(0).toInt(), 0);
    EXPECT_EQ(row.value(1).toDouble(), 0.0);
    EXPECT_EQ(row.value(2).toString(), QStringLiteral("Dodávka"));
    EXPECT_EQ(row.value(3).toString(), QStringLiteral("Admin"));
}

TEST_F(StockTest, EveryStoredGoodsChangeLogsItsStockChangeWithTheDescription)
{
    // addGoods logs the opening stock as a movement with Pohyb 1 and Subjekt "Vklad položky". The
    // description passed by the fixture, "založenie", is stored in Doklad.
    const qint64 id = goods(5, 12);
    ASSERT_EQ(movements(id).size(), 1);
    EXPECT_EQ(movements(id)[0].objem, 12.0);
    EXPECT_EQ(movements(id)[0].subjekt, QStringLiteral("Vklad položky"));
    EXPECT_EQ(movements(id)[0].doklad, QStringLiteral("založenie"));
    EXPECT_EQ(movements(id)[0].pohyb, 1);
    EXPECT_EQ(movements(id)[0].zmena, todayText());

    stock::Goods row{5, QStringLiteral("Tovar"), QStringLiteral("ks"), 12.5, 23, 7.0};
    // Only the fields listed as changed count. Here Stav goes from 12 to 7, so the movement's
    // Objem is 7 − 12 = −5.
    stock::updateGoods(db(), id, row, {QStringLiteral("Stav")}, QStringLiteral("inventúra"));
    row.name = QStringLiteral("Iný názov");
    // A name-only change still logs a movement, with Objem 0, and the default description is
    // stored as "-".
    stock::updateGoods(db(), id, row, {QStringLiteral("Nazov")}, stock::defaultDescription());

    const auto log = movements(id);
    ASSERT_EQ(log.size(), 3);
    EXPECT_EQ(log[1].objem, -5.0);
    EXPECT_EQ(log[1].doklad, QStringLiteral("inventúra"));
    EXPECT_EQ(log[1].subjekt, QStringLiteral("Zmena užívateľom"));
    EXPECT_EQ(log[0].objem, 0.0); // only the name changed
    EXPECT_EQ(log[0].doklad, QStringLiteral("-"));
    EXPECT_EQ(stockLevel(id), 7.0);
    // updateGoods also stamps the goods row's Zmena with today's date.
    EXPECT_EQ(database::scalar(db(), QStringLiteral("SELECT Zmena FROM Sklad")).toString(), todayText());
}

TEST_F(StockTest, AGoodsRowIsNotStoredWhenItsMovementCannotBeWritten)
{
    const qint64 id = goods(5, 12);
    // A log that refuses rows stands for a disk that fails between the two writes.
    database::exec(db(), QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Tovar BEGIN "
                                        "SELECT RAISE(FAIL, 'plný disk'); END"));
    stock::Goods row{5, QStringLiteral("Tovar"), QStringLiteral("ks"), 12.5, 23, 1.0};
    // Both the update and a new goods row fail as a whole. Stav stays 12 and the Sklad row count
    // stays 1, so no goods write survives without its movement.
    EXPECT_THROW(stock::updateGoods(db(), id, row, {QStringLiteral("Stav")}, QStringLiteral("x")), DatabaseError);
    EXPECT_THROW(goods(6, 3), DatabaseError);
    EXPECT_EQ(stockLevel(id), 12.0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Sklad")), 1);
}

TEST_F(StockTest, AStoreOfARowAnotherCopyDeletedIsRefusedAndLogsNothing)
{
    const qint64 id = goods(5, 12);
    const qint64 fitting = service(4);
    // Deleting the rows stands for another program's copy removing them after they were read.
    stock::deleteGoods(db(), id);
    stock::deleteService(db(), fitting);
    EXPECT_THROW(stock::updateGoods(db(), id, {5, QStringLiteral("Tovar"), QStringLiteral("ks"), 13, 23, 12.0},
                                    {QStringLiteral("Cena")}, QStringLiteral("x")),
                 DatabaseError);
    EXPECT_THROW(stock::updateService(db(), fitting, {4, QStringLiteral("Služba"), QStringLiteral("hod"), 25.0, 23},
                                      {QStringLiteral("Cena")}),
                 DatabaseError);
    // Only the opening movement remains, so the refused update logged nothing, and deleting the
    // goods did not delete its log.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Tovar WHERE ID_Sklad = ?"), {id}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Sklad")) + count(QStringLiteral("SELECT count(*) FROM Sluzby")), 0);
}

// Each case clears all three tables and then adds the given number of goods and services. With one
// row of each, both batch calls change nothing and return 0. With three rows, every row is changed
// and counted.
TEST_F(StockTest, BatchVatChangeNeedsTwoRowsAndLogsEachWithoutDescription)
{
    struct Case
    {
        int goodsRows;
        int changed;
    } cases[] = {{1, 0}, {3, 3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.goodsRows);
        database::exec(db(), QStringLiteral("DELETE FROM Sklad"));
        database::exec(db(), QStringLiteral("DELETE FROM Tovar"));
        database::exec(db(), QStringLiteral("DELETE FROM Sluzby"));
        for (int i = 1; i <= c.goodsRows; ++i) {
            goods(i, i);
            service(i);
        }
        // The old date proves that the batch call restamps Zmena with today.
        database::exec(db(), QStringLiteral("UPDATE Sklad SET Zmena = '2020-01-01'"));
        EXPECT_EQ(stock::setGoodsVat(db(), 19), c.changed);
        EXPECT_EQ(stock::setServicesVat(db(), 5), c.changed);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Sklad WHERE DPH = 19 AND Zmena = ?"), {todayText()}),
                  c.changed);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Sluzby WHERE DPH = 5")), c.changed);
        // Each changed goods row gets exactly one movement with Objem 0 and fixed Doklad and
        // Subjekt texts. The opening movements from addGoods do not match this filter.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Tovar WHERE Doklad = 'Hromadná zmena' "
                                       "AND Subjekt = 'Zmena sadzby DPH' AND Objem = 0 AND Pohyb = 1")),
                  c.changed);
    }
}

TEST_F(StockTest, DeletingLogRowsLeavesTheStockAndDeletingGoodsLeavesTheirLog)
{
    const qint64 id = goods(1, 10);
    const qint64 movement = database::scalar(db(), QStringLiteral("SELECT ID_Tovar FROM Tovar")).toLongLong();
    // Removing a movement does not touch Stav.
    stock::deleteMovement(db(), movement);
    EXPECT_EQ(stockLevel(id), 10.0);
    EXPECT_TRUE(movements(id).isEmpty());

    const qint64 other = goods(2, 3);
    stock::deleteGoods(db(), other);
    // Deleting a goods row keeps its movements.
    EXPECT_EQ(movements(other).size(), 1);
}

TEST_F(StockTest, ServicesAreDatedTodayWhenStored)
{
    const qint64 id = service(4);
    // The old date shows that updateService resets Predaj to today.
    database::exec(db(), QStringLiteral("UPDATE Sluzby SET Predaj = '2020-01-01'"));
    stock::updateService(db(), id, {4, QStringLiteral("Montáž"), QStringLiteral("hod"), 30.0, 23},
                         {QStringLiteral("Nazov"), QStringLiteral("Cena")});
    EXPECT_EQ(database::scalar(db(), QStringLiteral("SELECT Predaj FROM Sluzby")).toString(), todayText());
    EXPECT_EQ(database::scalar(db(), QStringLiteral("SELECT Nazov FROM Sluzby")).toString(), QStringLiteral("Montáž"));
}

TEST_F(StockTest, CodesMatchOnlyAsTheirExactDecimalText)
{
    const qint64 seven = goods(7, 1);
    goods(7, 1, QStringLiteral("Druhý s rovnakým kódom"));
    // Two rows share code 7, and the first one added is the one returned.
    EXPECT_EQ(stock::findGoods(db(), QStringLiteral("7")), seven);
    // Only the exact decimal text matches, so zero padding, a sign, a leading blank, a decimal
    // comma, empty text and letters all find nothing.
    for (const char *code : {"07", "+7", " 7", "7,0", "", "x"})
        EXPECT_FALSE(stock::findGoods(db(), QString::fromLatin1(code))) << code;
    // Goods codes are not looked up among services, and the services table is empty here.
    EXPECT_FALSE(stock::findService(db(), QStringLiteral("7")));
}

TEST_F(StockTest, InvoicingMovementsAreRecordedAndAnOverwriteRewritesOnlyUnappliedOnes)
{
    const qint64 a = goods(1, 10);
    const qint64 b = goods(2, 10);
    const QString number = QStringLiteral("2026001");
    // Codes 1 and 2 each get one movement with Pohyb 0 and the negated quantity. Code 99 matches
    // no goods, so no row is written for it, and Stav is not changed.
    stock::writeInvoicingMovements(db(), number, {{"1", 3}, {"2", 1.5}, {"99", 4}}, false);

    auto log = movements(a);
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0].pohyb, 0);
    EXPECT_EQ(log[0].objem, -3.0);
    EXPECT_EQ(log[0].doklad, number);
    EXPECT_EQ(log[0].subjekt, QStringLiteral("Fakturácia položky"));
    EXPECT_EQ(log[0].zmena, todayText());
    EXPECT_EQ(stockLevel(a), 10.0);
    // Two opening movements plus two invoicing movements make 4.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Tovar")), 4);

    // b's movement was written off meanwhile: it stays for the check to correct.
    database::exec(db(), QStringLiteral("UPDATE Tovar SET Pohyb = 1 WHERE ID_Sklad = ? AND Doklad = ?"), {b, number});
    const qint64 c = goods(3, 10);
    // With overwrite set, a's Pohyb-0 movement is rewritten in place: the count stays 2 and Objem
    // goes from −3 to −5. b's movement, already set to Pohyb 1, keeps −1.5. c, new to this
    // invoice, gets its first invoicing movement.
    stock::writeInvoicingMovements(db(), number, {{"1", 5}, {"2", 4}, {"3", 1}}, true);
    log = movements(a);
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0].objem, -5.0);
    EXPECT_EQ(log[0].pohyb, 0);
    EXPECT_EQ(movements(b)[0].objem, -1.5);
    EXPECT_EQ(movements(b)[0].pohyb, 1);
    ASSERT_EQ(movements(c).size(), 2);
    EXPECT_EQ(movements(c)[0].objem, -1.0);
}

TEST_F(StockTest, StartupTakesThePathFileOrTheDefaultFileAndWritesThePathFile)
{
    const QString programFolder = tempPath(QStringLiteral("program"));
    ASSERT_TRUE(QDir().mkpath(programFolder));
    database::Connection startup(QStringLiteral("stock-startup"));

    // With neither a path file nor the default database, startup leaves the connection closed and
    // writes no path file.
    EXPECT_EQ(stock::connectAtStartup(startup, programFolder).result, stock::StartupResult::NotFound);
    EXPECT_FALSE(startup.isOpen());
    EXPECT_FALSE(database::pathFileExists(QStringLiteral("sklad.ini")));

    const QString defaultFile = stock::defaultDatabasePath(programFolder);
    stock::createStockDatabase(defaultFile);
    // Once the default database exists, startup opens it and records its path in sklad.ini.
    EXPECT_EQ(stock::connectAtStartup(startup, programFolder).result, stock::StartupResult::Connected);
    EXPECT_EQ(startup.path(), defaultFile);
    EXPECT_EQ(database::readPathFile(QStringLiteral("sklad.ini")), defaultFile);

    // The path file wins over the default file from now on.
    database::writePathFile(QStringLiteral("sklad.ini"), path());
    EXPECT_EQ(stock::connectAtStartup(startup, programFolder).result, stock::StartupResult::Connected);
    EXPECT_EQ(startup.path(), path());

    database::writePathFile(QStringLiteral("sklad.ini"), tempPath(QStringLiteral("zmazaná.db")));
    // A path file that names a missing file gives InvalidPath and leaves the connection closed,
    // even though the default database still exists.
    EXPECT_EQ(stock::connectAtStartup(startup, programFolder).result, stock::StartupResult::InvalidPath);
    EXPECT_FALSE(startup.isOpen());
}

TEST_F(StockTest, FilesThatAreNoWritableStockDatabaseAreRefusedNamingTheFile)
{
    const QString text = tempPath(QStringLiteral("text.db"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("nie databáza");
    file.close();

    const QString other = tempPath(QStringLiteral("iná.db"));
    {
        database::Connection create(QStringLiteral("other"));
        create.open(other, database::Connection::Mode::Create);
        database::exec(create.db(), QStringLiteral("CREATE TABLE Zoznam (ID INTEGER)"));
    }
    const QString readOnly = tempPath(QStringLiteral("len na čítanie.db"));
    stock::createStockDatabase(readOnly);
    // The test stops here if the file could not be made read-only.
    const databasefaults::ReadOnlyFile readOnlyFile(readOnly);
    ASSERT_TRUE(readOnlyFile.active());

    // The candidates are plain text, an SQLite file without the stock tables, a missing file, an
    // empty name in the temp folder, and a read-only stock database. Each must be refused with a
    // message that contains its file name.
    for (const QString &candidate : {text, other, tempPath(QStringLiteral("chýba.db")), tempPath(QString()), readOnly}) {
        SCOPED_TRACE(candidate.toStdString());
        try {
            stock::checkStockDatabase(candidate);
            ADD_FAILURE() << "accepted";
        } catch (const DatabaseError &error) {
            EXPECT_TRUE(error.message().contains(QFileInfo(candidate).fileName())) << error.message().toStdString();
        }
    }
    EXPECT_NO_THROW(stock::checkStockDatabase(path()));
    // A file that already holds the tables cannot be made a new database.
    EXPECT_THROW(stock::createStockDatabase(path()), DatabaseError);
    // Neither the check nor the refused create closes the fixture's open connection.
    EXPECT_TRUE(connection.isOpen());
}

TEST_F(StockTest, AFileLockedByAnotherProgramIsRefusedNamingIt)
{
    // This connection holds the write lock as another program would.
    database::exec(db(), QStringLiteral("BEGIN IMMEDIATE"));
    try {
        stock::checkStockDatabase(path());
        ADD_FAILURE() << "accepted";
    } catch (const DatabaseError &error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("sklad – skúška.db"))) << error.message().toStdString();
    }
    // Once the lock is released, the same file is accepted.
    database::exec(db(), QStringLiteral("ROLLBACK"));
    EXPECT_NO_THROW(stock::checkStockDatabase(path()));
}

} // namespace
