#include "records/stock/stockwriteoff.h"

#include "platform/errors.h"
#include "platform/numbers.h"
#include "records/database.h"
#include "records/stock/stock.h"

#include <QSqlQuery>
#include <cmath>
#include <optional>

namespace stock {

namespace {

constexpr int kLastLine = itemgrid::kRows;
constexpr double kTolerance = 0.01;

// The goods lines' codes, in the order the check visits them.
QStringList goodsCodes(const InvoiceLines &lines)
{
    QStringList codes;
    for (const int row : linesToCheck(lines)) {
        if (lines[row].kind == 1)
            codes << lines[row].code;
    }
    return codes;
}

class WriteOff final
{
public:
    WriteOff(const QSqlDatabase &db, const QString &invoiceNumber, const InvoiceLines &lines,
             const WriteOffQuestions &questions)
        : m_db(db)
        , m_number(invoiceNumber)
        , m_questions(questions)
        , m_pairing(goodsOfCodes(database::tablesOf(db), goodsCodes(lines)),
                    invoicingMovements(database::tablesOf(db), invoiceNumber))
    {
    }

    // Each goods line meets its own movement of this invoice, paired as the
    // store pairs them.
    void goods(const InvoiceLine &line, int row)
    {
        const std::optional<MovementPairing::Pair> pair = m_pairing.next(line.code);
        if (!pair)
            return;
        const double q = quantity(line, row);
        if (!pair->movement) {
            if (!m_questions.writeOffMissing(line.code))
                return;
            database::exec(m_db,
                           QStringLiteral("INSERT INTO Tovar (ID_Sklad, Pohyb, Objem, Zmena, Doklad, Subjekt) "
                                          "VALUES (?, 1, ?, ?, ?, ?)"),
                           {pair->goodsId, -q, today(), m_number, invoicingSubject()});
            changeStock(pair->goodsId, -q);
            return;
        }
        reconcile(*pair->movement, q, line.code);
    }

    // A movement no line takes any more (its row left the invoice) holds
    // nothing: one already applied gives its quantity back to the stock,
    // corrected like a line of quantity 0. One not yet applied is left for
    // the next store to remove.
    void unpairedMovements()
    {
        for (const InvoicingMovement &movement : m_pairing.unpaired()) {
            if (!movement.applied)
                continue;
            const QVariant code =
                database::scalar(m_db, QStringLiteral("SELECT Cislo FROM Sklad WHERE ID_Sklad = ?"), {movement.goodsId});
            if (!code.isValid()) // its goods row was deleted: no stock to give back to
                continue;
            reconcile(movement, 0, code.isNull() ? QString() : QString::number(code.toLongLong()));
        }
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
    // Brings one movement in line with the quantity q invoiced: a recorded
    // movement is corrected silently and applied; an applied one that
    // disagrees is corrected by the difference when the user agrees.
    void reconcile(const InvoicingMovement &movement, double q, const QString &code)
    {
        const bool agrees = std::abs(movement.objem + q) <= kTolerance;
        if (!movement.applied) {
            const double objem = agrees ? movement.objem : -q;
            writeMovement(movement.id, objem);
            changeStock(movement.goodsId, objem);
            return;
        }
        if (agrees || !m_questions.correctApplied(code))
            return;
        writeMovement(movement.id, -q);
        changeStock(movement.goodsId, -(q + movement.objem));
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

    void writeMovement(qint64 id, double objem)
    {
        database::exec(m_db, QStringLiteral("UPDATE Tovar SET Objem = ?, Pohyb = 1 WHERE ID_Tovar = ?"), {objem, id});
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
    MovementPairing m_pairing;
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
    WriteOff check(db, invoiceNumber, lines, questions);
    for (const int row : linesToCheck(lines)) {
        const InvoiceLine &line = lines[row];
        if (line.kind == 1)
            check.goods(line, row);
        else if (line.kind == 2)
            check.service(line, row);
    }
    check.unpairedMovements();
    transaction.commit();
}

} // namespace stock
