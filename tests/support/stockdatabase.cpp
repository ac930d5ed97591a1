/*
 * Sets up stock data for tests. createStockTables makes the four stock tables on db. addScrews
 * stores one goods record through stock::addGoods, so the tables must exist first.
 * putScrewsOnInvoice fills the global invoice window fUdaje with one line for those goods, so that
 * window must already exist.
 */
#include "tests/support/stockdatabase.h"

#include "editor/TfUdaje.h"
#include "editor/invoicestate.h"
#include "records/database.h"
#include "records/stock/stock.h"

void createStockTables(const QSqlDatabase &db)
{
    // Each table is created before the table that refers to it: Praca refers to Sluzby and Tovar
    // to Sklad. Deleting or renumbering a parent row cascades to its children.
    database::exec(db, QStringLiteral(
        "CREATE TABLE [Sluzby] ([ID_Sluzby] INTEGER PRIMARY KEY AUTOINCREMENT,\n[Cislo] INTEGER,\n[Nazov] VARCHAR(100),\n"
        "[MJ] VARCHAR(10),\n[Cena] DECIMAL(10, 2) DEFAULT 0,\n[DPH] SMALLINT,\n[Predaj] DATETIME);"));
    database::exec(db, QStringLiteral(
        "CREATE TABLE [Praca] ([ID_PRACA] INTEGER PRIMARY KEY AUTOINCREMENT,\n[ID_SLUZBY] INTEGER CONSTRAINT [FK_PRACA] "
        "REFERENCES [Sluzby]([ID_Sluzby]) ON DELETE CASCADE ON UPDATE CASCADE,\n[OBJEM] DECIMAL(10, 2) DEFAULT 0,\n"
        "[DOKLAD] VARCHAR(30),\n[DATUM] DATETIME);"));
    database::exec(db, QStringLiteral(
        "CREATE TABLE [Sklad] ([ID_Sklad] INTEGER PRIMARY KEY AUTOINCREMENT,\n[Cislo] INTEGER,\n[Nazov] VARCHAR(100),\n"
        "[MJ] VARCHAR(10),\n[Cena] DECIMAL(10, 2) DEFAULT 0,\n[DPH] SMALLINT,\n[Stav] DECIMAL(10, 2),\n[Zmena] DATETIME);"));
    database::exec(db, QStringLiteral(
        "CREATE TABLE [Tovar] ([ID_Tovar] INTEGER PRIMARY KEY AUTOINCREMENT,\n[ID_Sklad] BIGINT CONSTRAINT [FK_Tovar] "
        "REFERENCES [Sklad]([ID_Sklad]) ON DELETE CASCADE ON UPDATE CASCADE,\n[Pohyb] SMALLINT DEFAULT 0,\n"
        "[Objem] DECIMAL(10, 2) DEFAULT 0,\n[Zmena] DATETIME,\n[Doklad] VARCHAR(30) DEFAULT Dodávka,\n"
        "[Subjekt] VARCHAR(100) DEFAULT Admin);"));
}

qint64 addScrews(const QSqlDatabase &db)
{
    stock::Goods screws;
    screws.code = 7;
    screws.name = QStringLiteral("Skrutky");
    screws.unit = QStringLiteral("ks");
    screws.stock = 10;
    // Code 7 with 10 in stock. Returns whatever stock::addGoods returns for the new goods.
    return stock::addGoods(db, screws, QStringLiteral("-"));
}

void putScrewsOnInvoice(const QString &number)
{
    fUdaje->edFaktura->setText(number);
    fUdaje->edMenoOdb->setText(QStringLiteral("Odberateľ"));
    // The cells of grid row 1, column by column. The first two, code 7 and "Skrutky", match the
    // goods addScrews adds.
    const QStringList cells{"7", "Skrutky", "3", "ks", "1", "23", "0", "0"};
    for (int c = 0; c < cells.size(); ++c)
        fUdaje->sgPolozky->setCells(c, 1, cells[c]);
    // Marks row 1, the row just filled, and sets gZmena.
    gRowFlag[1] = 1;
    gZmena = true;
}
