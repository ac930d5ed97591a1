/*
 * StockTest gives each test a new stock database created with stock::createSchema, at a temp path
 * whose name contains a dash and diacritics. Its helpers add goods and services through
 * stock::addGoods and stock::addService, and read back stock levels, counts and movement logs.
 * AppTest::SetUp runs first, before tempPath is used. The connection stays open for the whole
 * test.
 */
#pragma once

#include "records/database.h"
#include "records/stock/stock.h"
#include "tests/support/apptest.h"

#include <QSqlQuery>
#include <QVariant>

// A test with a fresh goods and services database in the temporary folder.
class StockTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        m_path = tempPath(QStringLiteral("sklad – skúška.db"));
        connection.open(m_path, database::Connection::Mode::Create);
        stock::createSchema(db());
    }

    QSqlDatabase db() const { return connection.db(); }
    QString path() const { return m_path; }

    // A goods row with the given code, stock level and name, logged.
    qint64 goods(qint32 code, double stockLevel, const QString &name = QStringLiteral("Tovar"))
    {
        stock::Goods row;
        row.code = code;
        row.name = name;
        row.unit = QStringLiteral("ks");
        row.price = 12.5;
        row.vat = 23;
        row.stock = stockLevel;
        return stock::addGoods(db(), row, QStringLiteral("založenie"));
    }

    qint64 service(qint32 code, const QString &name = QStringLiteral("Služba"))
    {
        stock::Service row;
        row.code = code;
        row.name = name;
        row.unit = QStringLiteral("hod");
        row.price = 20;
        row.vat = 23;
        return stock::addService(db(), row);
    }

    // Reads Stav for the given ID. A missing row gives an invalid QVariant, which converts to 0.
    double stockLevel(qint64 goodsId) const
    {
        return database::scalar(db(), QStringLiteral("SELECT Stav FROM Sklad WHERE ID_Sklad = ?"), {goodsId})
            .toDouble();
    }

    // Returns the first column of the first row as an int, so it is meant for count(*) queries.
    int count(const QString &sql, const QVariantList &values = {}) const
    {
        return database::scalar(db(), sql, values).toInt();
    }

    // Fields follow the column order of the SELECT in movements().
    struct MovementRow
    {
        int pohyb;
        double objem;
        QString zmena;
        QString doklad;
        QString subjekt;
    };
    // The movements of a goods row, newest first.
    QList<MovementRow> movements(qint64 goodsId) const
    {
        QList<MovementRow> rows;
        QSqlQuery query = database::exec(
            db(),
            QStringLiteral("SELECT Pohyb, Objem, Zmena, Doklad, Subjekt FROM Tovar WHERE ID_Sklad = ? "
                           "ORDER BY ID_Tovar DESC"),
            {goodsId});
        while (query.next())
            rows << MovementRow{query.value(0).toInt(), query.value(1).toDouble(), query.value(2).toString(),
                                query.value(3).toString(), query.value(4).toString()};
        return rows;
    }

    // ISO date text, the form compared against stored Zmena and Predaj values.
    static QString todayText() { return QDate::currentDate().toString(Qt::ISODate); }

    // Kept outside the private section so tests can use it directly, for example to check that it
    // is still open.
    database::Connection connection{QStringLiteral("stock-test")};

private:
    QString m_path;
};
