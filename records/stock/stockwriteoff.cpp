#include "records/stock/stockwriteoff.h"

#include "platform/errors.h"
#include "platform/numbers.h"
#include "records/database.h"
#include "records/stock/stock.h"

#include <QHash>
#include <QSqlQuery>
#include <cmath>
#include <optional>

namespace stock {

namespace {

constexpr int kLastLine = itemgrid::kRows;
constexpr double kTolerance = 0.01;

struct Movement
{
    qint64 id = 0;
    bool applied = false;
    double quantity = 0;
};

class WriteOff final
{
public:
    WriteOff(const QSqlDatabase &db, const QString &invoiceNumber, const WriteOffQuestions &questions)
        : m_db(db)
        , m_number(invoiceNumber)
        , m_questions(questions)
    {
        loadGoods();
        loadMovements();
    }

    void goods(const InvoiceLine &line, int row)
    {
        const auto goodsId = m_goods.constFind(line.code);
        if (goodsId == m_goods.cend())
            return;
        const double q = quantity(line, row);
        auto found = m_movements.find(*goodsId);
        if (found == m_movements.end()) {
            if (!m_questions.writeOffMissing(line.code))
                return;
            const QSqlQuery insert = database::exec(
                m_db,
                QStringLiteral("INSERT INTO Tovar (ID_Sklad, Pohyb, Objem, Zmena, Doklad, Subjekt) "
                               "VALUES (?, 1, ?, ?, ?, ?)"),
                {*goodsId, -q, today(), m_number, invoicingSubject()});
            m_movements.insert(*goodsId, {insert.lastInsertId().toLongLong(), true, -q});
            changeStock(*goodsId, -q);
            return;
        }

        Movement &movement = found.value();
        const bool agrees = std::abs(movement.quantity + q) <= kTolerance;
        if (!movement.applied) {
            if (!agrees)
                movement.quantity = -q;
            writeMovement(movement);
            changeStock(*goodsId, movement.quantity);
            return;
        }
        if (agrees || !m_questions.correctApplied(line.code))
            return;
        const double former = movement.quantity;
        movement.quantity = -q;
        writeMovement(movement);
        changeStock(*goodsId, -(q + former));
    }

    void service(const InvoiceLine &line, int row)
    {
        const std::optional<qint64> serviceId = findService(m_db, line.code);
        if (!serviceId)
            return;
        const double q = quantity(line, row);
        const QVariant delivery = database::scalar(
            m_db,
            QStringLiteral("SELECT ID_PRACA FROM Praca WHERE ID_SLUZBY = ? AND DOKLAD = ? "
                           "ORDER BY DATUM DESC, ID_PRACA DESC LIMIT 1"),
            {*serviceId, m_number});
        if (delivery.isValid())
            database::exec(m_db, QStringLiteral("UPDATE Praca SET OBJEM = ?, DATUM = ?, DOKLAD = ? WHERE ID_PRACA = ?"),
                           {q, today(), m_number, delivery});
        else
            database::exec(m_db,
                           QStringLiteral("INSERT INTO Praca (ID_SLUZBY, OBJEM, DOKLAD, DATUM) VALUES (?, ?, ?, ?)"),
                           {*serviceId, q, m_number, today()});
    }

private:
    // The key of the oldest goods row of each code, read in one pass; the
    // codes are the rows' numbers as decimal text, as the lines hold them.
    void loadGoods()
    {
        QSqlQuery query = database::exec(m_db, QStringLiteral("SELECT ID_Sklad, Cislo FROM Sklad ORDER BY ID_Sklad"));
        while (query.next()) {
            if (query.value(1).isNull())
                continue;
            const QString code = QString::number(query.value(1).toLongLong());
            if (!m_goods.contains(code))
                m_goods.insert(code, query.value(0).toLongLong());
        }
    }

    // The newest movement of this invoice for each goods row, read in one
    // pass: the log may hold many thousand rows.
    void loadMovements()
    {
        QSqlQuery query = database::exec(
            m_db,
            QStringLiteral("SELECT ID_Tovar, ID_Sklad, Pohyb, Objem FROM Tovar WHERE Doklad = ? ORDER BY ID_Tovar DESC"),
            {m_number});
        while (query.next()) {
            const qint64 goodsId = query.value(1).toLongLong();
            if (!m_movements.contains(goodsId))
                m_movements.insert(goodsId, {query.value(0).toLongLong(), query.value(2).toInt() != 0,
                                             query.value(3).toDouble()});
        }
    }

    double quantity(const InvoiceLine &line, int row) const
    {
        double value = 0;
        if (!numbers::tryToDouble(line.quantity, value))
            throw ConversionError(QStringLiteral("Počet položky \"%1\" v riadku %2 nie je číslo: '%3'.")
                                      .arg(line.code)
                                      .arg(row)
                                      .arg(line.quantity));
        return value;
    }

    void writeMovement(Movement &movement)
    {
        movement.applied = true;
        database::exec(m_db, QStringLiteral("UPDATE Tovar SET Objem = ?, Pohyb = 1 WHERE ID_Tovar = ?"),
                       {movement.quantity, movement.id});
    }

    void changeStock(qint64 goodsId, double change)
    {
        database::exec(m_db,
                       QStringLiteral("UPDATE Sklad SET Stav = COALESCE(Stav, 0) + ?, Zmena = ? WHERE ID_Sklad = ?"),
                       {change, today(), goodsId});
    }

    QSqlDatabase m_db;
    QString m_number;
    const WriteOffQuestions &m_questions;
    QHash<QString, qint64> m_goods;
    QHash<qint64, Movement> m_movements;
};

} // namespace

QList<int> linesToCheck(const InvoiceLines &lines)
{
    QList<int> rows;
    int i = 0;
    while (true) {
        do {
            ++i;
        } while (i < kLastLine && lines[i].code.isEmpty());
        if (!lines[i].code.isEmpty())
            rows << i;
        if (i >= kLastLine || lines[i].name.isEmpty())
            break;
    }
    return rows;
}

void writeOff(const QSqlDatabase &db, const QString &invoiceNumber, const InvoiceLines &lines,
              const WriteOffQuestions &questions)
{
    database::Transaction transaction(db);
    WriteOff check(db, invoiceNumber, questions);
    for (const int row : linesToCheck(lines)) {
        const InvoiceLine &line = lines[row];
        if (line.kind == 1)
            check.goods(line, row);
        else if (line.kind == 2)
            check.service(line, row);
    }
    transaction.commit();
}

} // namespace stock
