/*
 * Fills register and stock tables with many rows for the benchmarks, each table through one
 * prepared insert reused per row. It also supplies a message-box answer that ends the run.
 */
#include "bench/benchdata.h"

#include <QDate>
#include <QSqlQuery>
#include <QVariant>

namespace benchdata {

void fillRegister(const QSqlDatabase &db, int invoices, int itemsEach)
{
    QSqlQuery invoice(db);
    // Kurz is fixed in the statement; the other eight columns are bound per invoice in placeholder
    // order.
    invoice.prepare(QStringLiteral("INSERT INTO FAKTURY (DOKLAD, DAT_VZNIK, DAT_SPLATNOST, Meno_odb, Mesto_odb, "
                                   "Uhrada, DPH, Vystavena, Kurz) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 30.126)"));
    QSqlQuery item(db);
    item.prepare(QStringLiteral("INSERT INTO Polozky (ID_Faktury, Kod, Nazov, Pocet, MJ, Cena_MJ, DPH, Zaloha, ZLAVA, Typ) "
                                "VALUES (?, 'K1', 'Položka faktúry', 2.5, 'ks', 120.5, 23, 0, 0, 0)"));
    for (int i = 1; i <= invoices; ++i) {
        // Dates cycle through 9000 days from 1 January 2000; each due date falls 14 days later.
        const QDate day = QDate(2000, 1, 1).addDays(i % 9000);
        // Shuffles the numbers: with three invoices, i = 1, 2, 3 give 1000002, 1000001, 1000000.
        // They stay distinct only when the count shares no factor with 7919.
        invoice.addBindValue(QString::number(1000000 + (i * 7919) % invoices));
        invoice.addBindValue(day.toString(Qt::ISODate));
        invoice.addBindValue(day.addDays(14).toString(Qt::ISODate));
        invoice.addBindValue(QStringLiteral("Odberateľ č. %1").arg(i % 5000));
        invoice.addBindValue(QStringLiteral("Mesto %1").arg(i % 300));
        invoice.addBindValue(double(i % 10000) + 0.5);
        invoice.addBindValue(double(i % 100));
        invoice.addBindValue(i % 4);
        invoice.exec();
        // The new row's id links each of its itemsEach items to it.
        const qint64 id = invoice.lastInsertId().toLongLong();
        for (int k = 0; k < itemsEach; ++k) {
            item.addBindValue(id);
            item.exec();
        }
    }
}

void fillGoods(const QSqlDatabase &db, int goods, int movements)
{
    QSqlQuery item(db);
    item.prepare(QStringLiteral("INSERT INTO Sklad (Cislo, Nazov, MJ, Cena, DPH, Stav, Zmena) "
                                "VALUES (?, ?, 'ks', ?, 23, 1000, '2026-01-01')"));
    for (int i = 1; i <= goods; ++i) {
        // Uses the same stride as the register's numbers, shifted to start at 1.
        item.addBindValue((i * 7919) % goods + 1);
        item.addBindValue(QStringLiteral("Položka skladu číslo %1").arg(i));
        item.addBindValue(i % 500 + 0.25);
        item.exec();
    }
    QSqlQuery movement(db);
    movement.prepare(QStringLiteral("INSERT INTO Tovar (ID_Sklad, Pohyb, Objem, Zmena, Doklad, Subjekt) "
                                    "VALUES (?, 1, -1, '2026-01-01', ?, 'Fakturácia položky')"));
    for (int i = 0; i < movements; ++i) {
        movement.addBindValue(i % goods + 1);
        // Ten consecutive movements share one document number: movements 0 to 9 give 20250.
        movement.addBindValue(QStringLiteral("2025%1").arg(i / 10));
        movement.exec();
    }
}

dialogs::Button noBoxExpected(const dialogs::Message &m)
{
    // qFatal ends the process, so nothing is returned.
    qFatal("box: %s", qPrintable(m.text));
}

} // namespace benchdata
